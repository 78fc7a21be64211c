/*
 * Applies hits to units and settles what follows from them: hit points, repairable damage,
 * effects, the player's credit, and kill scoring. ApplyDamage is the entry point for a hit. It
 * calls CreditKill once, on the frame a unit's hit points first drop to zero or below.
 * RamGroundUnits feeds collision damage through ApplyDamage and then destroys the ramming aircraft
 * with GroundImpact. CheckBridges keeps the PassingBridge factor current from one call to the
 * next, and uses the previous call's value to decide whether a unit falls.
 */
#include "world/damage.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_catalogue.h"
#include "world/battle_effects.h"
#include "world/flight.h"

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

constexpr int kMaxFlash = 60;
constexpr int kSparks = 10;
constexpr int kBridgeFallLevel = 455;

constexpr int kSoundExplosion = 13;
constexpr int kSoundHit = 16;

constexpr const char* kSharedKill = common::N_("敵機一機、共同撃墜！");
constexpr const char* kSoloKill = common::N_("敵機一機、単独撃墜！");
constexpr const char* kFriendlyFire = common::N_("味方を攻撃しました");
// "{0}" is the side's name.
constexpr const char* kSelfDestruct = common::N_("{0}機一機、自爆！");

bool Valid(int slot) {
  return slot >= 0 && slot < kUnitSlots;
}

}  // namespace

void ApplyDamage(BattleContext& ctx, int slot, int amount, const DamageSource& source) {
  // A zero or negative amount returns before anything happens. A hit absorbed by invulnerability
  // below still flashes, sounds and shows its number.
  if (!Valid(slot) || amount <= 0) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  int d = amount;

  // The flash grows by a third of the damage, up to kMaxFlash: a flash of 50 hit for 45 becomes
  // min(60, 65) = 60.
  u.HitFlash = std::min(kMaxFlash, u.HitFlash + d / 3);
  // The flash shows even when the hit does nothing.
  if (u.Factors.has(TActFactor::InVulnerable) ||
      (u.Factors.has(TActFactor::GreatGeneral) && ctx.rng.below(3) == 0)) {
    d = 0;
  }
  // This uses d after any absorption, so an absorbed hit adds nothing. With d 100 and Agility 4, a
  // collision adds 100*5*5/100 = 25 and a shot adds 4*100*6/100 = 24.
  if (source.collision) {
    u.RepairableDamage += d * (t.Agility + 1) * 5 / 100;
  } else {
    u.RepairableDamage += t.Agility * d * 6 / 100;
  }

  const int x = SpriteX(ctx, u) + u.HalfWidth;
  const int y = SpriteY(ctx, u) + u.HalfHeight;
  PlayUnitSound(ctx, kSoundHit, slot);
  if (source.explosive || source.collision) {
    PlayUnitSound(ctx, kSoundExplosion, slot);
    ctx.view.SpawnEffect(ekExplosion, x, y, 0, std::min(d, 100) / 2);
    for (int k = 0; k < d / 5 + 1; ++k) ctx.view.SpawnSmokeAt(x, y);
  }
  ctx.view.SpawnEffect(ekDamageNumber, x - 16, std::min(kGroundY, y + 16), 0, d);

  TAct& player = Player(w);
  // Credit is read before hit points drop and is capped at what the unit has left: with 30 hit
  // points and a 50 hit, 30 is credited, or 60 for a torpedo.
  if (source.byPlayer && u.HitPoints > 0) {
    const int credit = std::min(d, u.HitPoints);
    u.PlayerDamage += source.torpedo ? 2 * credit : credit;
    if (u.Side != player.Side) player.TargetUnit = slot;
    if (source.collision && u.State == stGround) u.Vx = 0;
  }

  // Kill credit goes only to the hit that crosses from positive to non-positive, so later hits on
  // a wreck are not counted again.
  const int before = u.HitPoints;
  u.HitPoints -= d;
  if (before > 0 && u.HitPoints <= 0) CreditKill(ctx, slot, source.byPlayer);
}

void CreditKill(BattleContext& ctx, int slot, bool finishedByPlayer) {
  if (!Valid(slot)) return;
  World& w = ctx.world;
  const TAct& u = w.Units[slot];
  // Units of the player's side and of side 0 earn nothing.
  if (u.Side == Player(w).Side || u.Side == 0) return;
  const TFig& t = TypeOf(ctx, u);
  BattleCounters& c = w.Counters;
  if (IsAircraftType(t)) {
    // One point for having dealt more than half the maximum hit points, and one for the finishing
    // blow. With MaxHitPoints 100 and PlayerDamage 60, a player kill scores 2, a solo kill. A
    // share of 0 scores nothing.
    const int share = (u.PlayerDamage > u.MaxHitPoints / 2 ? 1 : 0) + (finishedByPlayer ? 1 : 0);
    int value = t.MoveClass == units::kMoveFighter ? u.Skill : 4;
    if (u.State == stGround) value = 2;
    if (share == 1) {
      ++c.SharedKills;
      // Only value % 128 counts: a Skill of 130 scores as 2, giving 80 for a shared kill.
      c.KillScore += 40 * (value % 128);
      NewMessage(w, kSharedKill, kYellow, false);
    } else if (share == 2) {
      ++c.SoloKills;
      c.KillScore += 80 * (value % 128);
      NewMessage(w, kSoloKill, kWhite, true);
    }
    return;
  }
  // Move classes 2 to 6 count the player's damage as it is, and the surface class counts half
  // again, so 40 becomes 60. Other classes add nothing.
  if (t.MoveClass >= 2 && t.MoveClass <= 6) {
    c.GroundDamage += u.PlayerDamage;
  } else if (t.MoveClass == units::kMoveSurface) {
    c.GroundDamage += u.PlayerDamage * 3 / 2;
  }
}

void FriendlyFire(BattleContext& ctx, int damage) {
  NewMessage(ctx.world, kFriendlyFire, kRed, false);
  ctx.world.Counters.FriendlyFireDamage += damage;
}

void RamGroundUnits(BattleContext& ctx, int slot) {
  if (!Valid(slot)) return;
  World& w = ctx.world;
  TAct& a = w.Units[slot];
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  bool struck = false;
  int lastAmount = 0;
  for (int g = 0; g <= last; ++g) {
    TAct& ground = w.Units[g];
    if (g == slot || ground.State != stGround) continue;
    // Overlap uses the ground unit's half extents only: both centre distances must be smaller than
    // them.
    if (std::abs(ground.X + ground.HalfWidth - a.X - a.HalfWidth) >= ground.HalfWidth ||
        std::abs(ground.Y + ground.HalfHeight - a.Y - a.HalfHeight) >= ground.HalfHeight) {
      continue;
    }
    const int x = SpriteX(ctx, a) + a.HalfWidth;
    const int y = SpriteY(ctx, a) + a.HalfHeight;
    // The smoke grows with height: at Y 100 there are 6 puffs.
    for (int k = 0; k < a.Y / 20 + 1; ++k) ctx.view.SpawnSmokeAt(x, y);
    for (int k = 0; k < kSparks; ++k) ctx.view.SpawnEffect(ekSpark, x, y, a.Vx, 0);
    // A climbing aircraft gives a negative amount. It deals 0 damage, which ApplyDamage ignores,
    // and is kept to spare the aircraft at the end. The credit goes to the player only when slot 0
    // rams.
    lastAmount = a.Vy / 4;
    const int damage = std::max(lastAmount, 0);
    ApplyDamage(ctx, g, damage, DamageSource{slot == 0, false, false, true});
    if (slot == 0 && ground.Side == a.Side) FriendlyFire(ctx, damage);
    struck = true;
  }
  // Setting hit points to 0 makes GroundImpact take its destruction branch, since its damage is
  // never below 0.
  if (!struck || lastAmount <= 0) return;
  a.HitPoints = 0;
  GroundImpact(ctx, slot, a.Y + TypeOf(ctx, a).Height / 2 + 4);
  // Only computer aircraft whose side has a record in Camps are announced.
  if (slot != 0 && a.Side >= 0 && a.Side < kSideRecords) {
    NewMessage(w, common::LocalText{kSelfDestruct, {w.Camps[a.Side].SideName}}, kRed, false);
  }
}

void CheckBridges(BattleContext& ctx, int slot) {
  if (!Valid(slot)) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  // The factor is cleared on each call and set again only over an intact bridge, so wasOnBridge
  // carries the previous call's answer.
  const bool wasOnBridge = u.Factors.has(TActFactor::PassingBridge);
  u.Factors.remove(TActFactor::PassingBridge);
  const int centre = u.X + u.HalfWidth;
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int b = 0; b <= last; ++b) {
    const TAct& bridge = w.Units[b];
    if (b == slot || !TypeOf(ctx, bridge).TypeFlags.has(TypeFlag::IsBridge)) continue;
    // The span includes both ends, X through X + 2 * HalfWidth.
    if (centre < bridge.X || centre > bridge.X + 2 * bridge.HalfWidth) continue;
    if (bridge.State == stGround) {
      u.Factors.add(TActFactor::PassingBridge);
    } else if (wasOnBridge && u.State != stDestroyed) {
      const int loss = ctx.rng.below(3 * u.MaxHitPoints) / 2;
      u.HitPoints -= loss;
      ctx.view.SpawnEffect(ekDamageNumber, SpriteX(ctx, u) + u.HalfWidth - 16,
                           std::min(kGroundY, SpriteY(ctx, u) + u.HalfHeight + 16), 0, loss);
      // Hit points are already lowered by the random loss, so the impact's own damage of at least
      // 30 is weighed against what remains.
      GroundImpact(ctx, slot, kBridgeFallLevel);
    }
  }
}

}  // namespace avn::world
