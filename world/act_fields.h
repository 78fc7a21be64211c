// The one list of the unit record's fields, in record order, each with its
// name. Whatever must see every field of a unit (the replay checksum, dumps)
// walks this list, so a field added to TAct but not here is caught by the
// test that counts the record's fields against it.
#pragma once

#include "world/act.h"

namespace avn::world {

// Calls visit(name, field) for every field of `u`; Unit is TAct or const TAct.
template <typename Unit, typename Visit>
void ForEachField(Unit& u, Visit&& visit) {
  visit("Name", u.Name);
  visit("TypeIndex", u.TypeIndex);
  visit("Picture", u.Picture);
  visit("State", u.State);
  visit("AIRole", u.AIRole);
  visit("WreckShown", u.WreckShown);
  visit("X", u.X);
  visit("Y", u.Y);
  visit("ActiveSince", u.ActiveSince);
  visit("RefitFrame", u.RefitFrame);
  visit("Vx", u.Vx);
  visit("Vy", u.Vy);
  visit("MoveVx", u.MoveVx);
  visit("MoveVy", u.MoveVy);
  visit("MaxSpeed", u.MaxSpeed);
  visit("StickX", u.StickX);
  visit("StickY", u.StickY);
  visit("GroundY", u.GroundY);
  visit("StepX", u.StepX);
  visit("HitPoints", u.HitPoints);
  visit("RollGauge", u.RollGauge);
  visit("MaxHitPoints", u.MaxHitPoints);
  visit("RollGaugeMax", u.RollGaugeMax);
  visit("DamagedLevel", u.DamagedLevel);
  visit("RepairableDamage", u.RepairableDamage);
  visit("Fuel", u.Fuel);
  visit("GunAmmo", u.GunAmmo);
  visit("SubCount", u.SubCount);
  visit("SubWeapon", u.SubWeapon);
  visit("SubWeaponId", u.SubWeaponId);
  visit("WreckFrames", u.WreckFrames);
  visit("RollTimer", u.RollTimer);
  visit("DX", u.DX);
  visit("CentreDX", u.CentreDX);
  visit("DY", u.DY);
  visit("Reloads", u.Reloads);
  visit("HostileToPlayer", u.HostileToPlayer);
  visit("DropX", u.DropX);
  visit("ResetOnly", u.ResetOnly);
  visit("Side", u.Side);
  visit("Skill", u.Skill);
  visit("TargetUnit", u.TargetUnit);
  visit("GunnerTarget", u.GunnerTarget);
  visit("HeadOnPass", u.HeadOnPass);
  visit("Pursuers", u.Pursuers);
  visit("Turning", u.Turning);
  visit("Threat", u.Threat);
  visit("RunPhase", u.RunPhase);
  visit("ExitDirection", u.ExitDirection);
  visit("Wandering", u.Wandering);
  visit("AimOffset", u.AimOffset);
  visit("Returning", u.Returning);
  visit("Spacing", u.Spacing);
  visit("Faster", u.Faster);
  visit("Outguns", u.Outguns);
  visit("MoreAgile", u.MoreAgile);
  visit("OutgunNotAgile", u.OutgunNotAgile);
  visit("FasterNotAgile", u.FasterNotAgile);
  visit("GroundTarget", u.GroundTarget);
  visit("TargetAttacks", u.TargetAttacks);
  visit("PlayerDamage", u.PlayerDamage);
  visit("EnemyFighterNear", u.EnemyFighterNear);
  visit("Stalled", u.Stalled);
  visit("TargetLocked", u.TargetLocked);
  visit("Escaping", u.Escaping);
  visit("ZoneLeft", u.ZoneLeft);
  visit("ZoneRight", u.ZoneRight);
  visit("HalfWidth", u.HalfWidth);
  visit("HalfHeight", u.HalfHeight);
  visit("FireRequest", u.FireRequest);
  visit("SubRequest", u.SubRequest);
  visit("RollRequest", u.RollRequest);
  visit("JettisonRequest", u.JettisonRequest);
  visit("RollStep", u.RollStep);
  visit("RollCost", u.RollCost);
  visit("HitFlash", u.HitFlash);
  visit("Factors", u.Factors);
  visit("AIFactors", u.AIFactors);
  visit("Facing", u.Facing);
  visit("Temperament", u.Temperament);
  visit("SightAngle", u.SightAngle);
  visit("GunAngle", u.GunAngle);
  visit("Wave", u.Wave);
  visit("Carried", u.Carried);
  visit("CarrierUnit", u.CarrierUnit);
  visit("CaptureTarget", u.CaptureTarget);
  visit("HomeBase", u.HomeBase);
}

}  // namespace avn::world
