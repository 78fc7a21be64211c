/*
 * Drives surface movers. DriveSurfaceUnit sets the stick, fire request and facing from the locked
 * target, the capture target and the unit's zone. SurfaceUnitStep dispatches each surface unit by
 * move class to driving, gunnery or anti-aircraft aiming. It sets the world-wide FireMode before
 * GunnerStep reads it, so the order of calls within a step matters.
 */
#include <algorithm>
#include <cstdlib>

#include "ai/aircraft/pilot.h"
#include "ai/surface/surface_ai.h"
#include "world/captures.h"
#include "world/flight.h"

namespace avn::ai {

namespace {

using world::Sign;

constexpr int kFormationPeriod = 10;

// Aim range of the weapon in gun slot 1, or 0 when the slot holds no valid weapon index.
int MainGunReach(const Pilot& p) {
  const int weapon = p.t.GunSlots[1];
  if (weapon < 0 || weapon >= static_cast<int>(p.ctx.weapons.size())) return 0;
  return p.ctx.weapons[weapon].AimRange;
}

bool Between(int v, int a, int b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}

// Patrolling: toward the far end of the zone, or away for a fleeing unit;
// a troop ship with troops aboard (it has no guns, so it counts as fleeing)
// turns back rather than sail off the map.
int PatrolDirection(world::BattleContext& ctx, Pilot& p) {
  TAct& u = p.u;
  // Example: a zone from 100 to 500 with X 400 gives middle 300, so the unit heads for 100.
  const int middle = u.ZoneLeft + (u.ZoneRight - u.ZoneLeft) / 2;
  const int end = u.X > middle ? u.ZoneLeft : u.ZoneRight;
  int dir = p.Has(TAIFactor::Escaper) ? EscapeDirection(ctx, p.slot) : Sign(end - u.X);
  if (p.t.TypeFlags.has(TypeFlag::TroopCarrier) && !u.Carried.empty()) {
    if (dir < 0 && u.ZoneLeft < 0) dir = 1;
    if (dir > 0 && u.ZoneRight > ctx.terrain.MapWidth - p.t.Width) dir = -1;
  }
  return dir;
}

}  // namespace

void DriveSurfaceUnit(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;

  // Once there is a time result, an EIE unit turns escaper for good and drops its target, EID and
  // Occupy.
  if (p.Has(TAIFactor::EIE) && p.w.TimeResult != 0 && !p.Has(TAIFactor::Escaper)) {
    u.TargetLocked = 0;
    u.AIFactors.add(TAIFactor::Escaper);
    u.AIFactors.remove(TAIFactor::EID);
    u.AIFactors.remove(TAIFactor::Occupy);
  }

  const int target = p.TargetSlot();
  const TAct& tu = p.Unit(target);
  // A target that changed sides or whose slot emptied is dropped.
  if (tu.Side == u.Side || world::IsEmptySlot(tu)) u.TargetLocked = 0;
  u.Stalled = std::abs(u.MoveVx) < p.t.StallSpeed ? 1 : 0;
  if (u.GunAmmo <= 0) u.AIFactors.add(TAIFactor::Escaper);

  const bool capturing = p.Has(TAIFactor::Occupy) && u.CaptureTarget != 0;
  p.Measure(target);
  const int dx = u.CentreDX[target];
  const int dirX = -Sign(dx);
  const bool escaper = p.Has(TAIFactor::Escaper);

  // A fleeing unit still engages when frozen or already moving in dirX.
  if (u.TargetLocked != 0 && (!escaper || p.Has(TAIFactor::freeze) || Sign(u.Vx) == dirX)) {
    u.StickX = dirX;
    // Reach is signed by Facing, so only a target on the facing side draws fire. Example: half
    // widths 10 and 12 and a gun range of 200 give 222; within 177, which is 80 percent of that, a
    // moving unit brakes against its velocity.
    const int reach = (tu.HalfWidth + u.HalfWidth + MainGunReach(p)) * u.Facing;
    if (Between(-dx, 0, reach)) {
      u.FireRequest = 1;
      if (u.Stalled == 0 && Between(-dx, 0, reach * 8 / 10)) u.StickX = -Sign(u.Vx);
    } else if (capturing) {
      world::CaptureStep(ctx, slot);
    }
  } else if (capturing) {
    world::CaptureStep(ctx, slot);
  } else if (p.Has(TAIFactor::NoTargNoMove)) {
    u.StickX = -Sign(u.Vx);
  } else if (u.Vx == 0 || escaper) {
    u.StickX = PatrolDirection(ctx, p);
  } else {
    u.StickX = Sign(u.Vx);
  }

  // Outside its zone, unless crossing a bridge, the unit heads back in, or brakes instead while
  // firing.
  const bool outside = u.X < u.ZoneLeft || u.X > u.ZoneRight;
  if (outside && !p.Has(TActFactor::PassingBridge)) {
    if (u.FireRequest != 0) {
      u.StickX = -Sign(u.Vx);
    } else {
      u.StickX = u.X < u.ZoneLeft ? 1 : -1;
    }
  }

  // A frozen unit only turns: the stick sets its facing, then stick and speed are zeroed.
  if (p.Has(TAIFactor::freeze)) {
    if (u.StickX != 0) u.Facing = static_cast<std::int8_t>(u.StickX);
    u.StickX = 0;
    u.Vx = 0;
  }

  // Every 10th frame, a nonzero formation spacing overrides the stick of a unit that is not
  // stalled.
  if (p.OnTurn(kFormationPeriod)) {
    KeepFormation(p);
    if (u.Stalled == 0 && u.Spacing != 0) u.StickX = u.Spacing;
  }
}

void SurfaceUnitStep(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  switch (p.t.MoveClass) {
    case units::kMoveStructure: GunnerStep(ctx, slot); break;
    case units::kMoveFixedGun:
      AimAntiAircraft(ctx, slot);
      // FireMode is world-wide: fixed guns set it to 1, and movers clear it before their gunners
      // look for a target.
      p.w.FireMode = 1;
      break;
    case units::kMoveSurface:
      DriveSurfaceUnit(ctx, slot);
      p.w.FireMode = 0;
      if (p.u.GunAmmo > 0) GunnerStep(ctx, slot);
      break;
    default: break;
  }
  // Damage dealt since the last step: the unit is wrecked where it stands.
  if (p.u.HitPoints < 1) world::GroundImpact(ctx, slot, world::kGroundY);
}

}  // namespace avn::ai
