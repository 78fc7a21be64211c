/*
 * Puts shots into the world's projectile pool and keeps the counters that gate them. FireGuns
 * walks the four gun mounts in order and skips any mount that has no weapon, is still reloading,
 * has no ammunition or is barred by the fire mode. For each other mount it takes a free pool slot,
 * charges ammunition, sets the mount's reload, then lets a launcher chosen by weapon kind set the
 * shot's position and speed. ReleaseSubWeapon does the same for the single sub-weapon under the
 * Reloads counter kSubWeaponReload, except that a repair pack is used on the spot.
 * CountDownReloads, run each frame, brings every counter back toward 0, and a mount fires again
 * only once its counter reads 0.
 */
#include "world/weapons_fire.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/portable_math.h"
#include "common/text_catalogue.h"
#include "world/battle_effects.h"
#include "world/flight.h"

namespace avn::world {

namespace {

using units::kKindAimed;
using units::kKindCannon;
using units::kKindDropped;
using units::kKindForward;
using units::TBulS;
using units::TFig;
using units::TypeFlag;

// One per Reloads counter 0..3 and per GunSlots entry.
constexpr int kGunMounts = 4;

// Ballistic fire of a flying gunner is lobbed slightly downward.
constexpr int kAirborneShellDrop = 50;
// Negative y is up (the ceiling lies at y -480), so this sends a shot straight up.
constexpr int kUpwardSpeed = -1200;
// Below this vertical speed (climbing) nothing can be dropped.
constexpr int kDropClimbLimit = -49;
// A heavy bomber's drop leaves at a random x offset of -16 to 15 from its centre.
constexpr int kHeavyBomberSpread = 16;
// In easy mode the player's guns use ammunition on 100 shots in 150.
constexpr int kEasyAmmoOdds = 150;
constexpr int kEasyAmmoUse = 100;
// A repair pack fills fuel up to the type's Fuel plus this, adding half of that total.
constexpr int kExtraFuel = 5000;
// Negative HitFlash values count up by one per frame in CountDownReloads, so the repair blink
// lasts 60 frames, or 6 for a CinematicStar unit.
constexpr int kRepairBlink = -60;
constexpr int kStarRepairBlink = -6;

constexpr int kSoundDrop = 10;
constexpr int kSoundRocket = 11;
constexpr int kSoundTorpedo = 17;
constexpr int kSoundJettison = 30;
constexpr int kSoundRepairPack = 32;

constexpr const char* kRepaired = common::N_("機体を応急修理しました");
constexpr const char* kJettisoned = common::N_("副武装を全て放棄しました");

// Aimed guns fire in the aimed and all modes; every other kind, cannon and dropped included, fires
// in the forward and all modes.
bool ModeAllows(int mode, int kind) {
  if (kind == kKindAimed) return mode == kFireAimed || mode == kFireAll;
  return mode == kFireForward || mode == kFireAll;
}

// A bomb or torpedo leaves the aircraft's belly with its motion.
void LaunchDropped(BattleContext& ctx, TProjectile& p, const TAct& u, const TFig& t) {
  // With Vx 450 this gives 1 + 4 = 5; the Sign term keeps a drop from an aircraft slower than 100
  // moving its way.
  p.Vx = Sign(u.Vx) + u.Vx / 100;
  p.Vy = u.Vy + 50;
  p.X = SpriteX(ctx, u) + t.HalfWidth;
  if (t.TypeFlags.has(TypeFlag::HeavyBomber)) {
    p.X += ctx.rng.below(2 * kHeavyBomberSpread) - kHeavyBomberSpread;
  }
  // The drop starts at the sprite's bottom edge, centred in x.
  p.Y = SpriteY(ctx, u) + t.Height;
}

void LaunchForward(BattleContext& ctx, TProjectile& p, const TAct& u, const TFig& t, const TBulS& b,
                   int mount, bool byPlayer, int slot) {
  // One sound per volley: every unit sounds on mount 1, and the player also on mount 2.
  if (mount == 1 || (mount == 2 && byPlayer)) {
    PlayUnitSound(ctx, b.FireSound, slot, b.RifleFire != 0 && !byPlayer);
  }
  const int hw = t.HalfWidth;
  const int sx = SpriteX(ctx, u);
  p.Vx = u.Facing * b.Speed + u.Vx / 200;
  // Mount 0 aims 50 up, mount 1 level, mounts 2 and 3 50 down, plus a share of the climb or dive:
  // mount 0 with MoveVy 16 and Speed 10 gets -50 + 20 = -30.
  const int spread = mount == 0 ? -1 : (mount == 1 ? 0 : 1);
  p.Vy = static_cast<int>(std::trunc(spread * 50 + static_cast<double>(u.MoveVy) * b.Speed / 8.0));
  // The muzzle sits just ahead of the nose: with HalfWidth 20 facing right, at sx + 48.
  p.X = sx + hw + Sign(p.Vx) * (hw + 8);
  // Mounts sit 6 pixels apart: +23, +17, +11 and +5.
  p.Y = SpriteY(ctx, u) + 23 - 6 * mount;
  if (b.WeaponFlags & units::wfFiredUpward) {
    p.Vy = kUpwardSpeed;
    p.X = sx + hw;
  }
}

// Any target index outside the unit table, negative ones included, reads slot 0 or the last slot
// instead.
int TargetOf(int target) {
  return std::clamp(target, 0, kUnitSlots - 1);
}

// Aimed fire leads the target by its speed over a random 3..9.
void LaunchAimed(BattleContext& ctx, TProjectile& p, TAct& u, const TFig& t, const TBulS& b,
                 int mount, int slot) {
  if (mount == 0) PlayUnitSound(ctx, b.FireSound, slot, b.RifleFire != 0 && slot != 0);
  // Fixed guns shoot at TargetUnit, any other gunner at GunnerTarget.
  const int target = TargetOf(t.MoveClass == units::kMoveFixedGun ? u.TargetUnit : u.GunnerTarget);
  const TAct& aim = ctx.world.Units[target];
  const int d = 3 + ctx.rng.below(7);
  // The lead takes the target's speed over d off the horizontal distance: DX 200, half-widths 20
  // and 10, target Vx 300 and d 3 give 200 + 26 - 100 = 126.
  const double lead = u.DX[target] + (t.HalfWidth - aim.HalfWidth + 16) - aim.Vx / d;
  // A target straight above or below is a quarter turn off the vertical.
  const double a = common::Atan2(lead, std::abs(static_cast<double>(u.DY[target])));
  p.Vx = -static_cast<int>(std::trunc(common::Sin(a) * b.Speed));
  // The vertical part is scaled by 100 more than the horizontal part.
  p.Vy = -static_cast<int>(std::trunc(common::Cos(a) * b.Speed * 100));
  p.X = SpriteX(ctx, u) + t.HalfWidth;
  p.Y = SpriteY(ctx, u) + 8;
}

// A shell aimed by the distance to the target, or at the gun's elevation.
void LaunchCannon(BattleContext& ctx, TProjectile& p, TAct& u, const TFig& t, const TBulS& b,
                  int slot) {
  PlayUnitSound(ctx, b.FireSound, slot, b.RifleFire != 0 && slot != 0);
  const TAct& aim = ctx.world.Units[TargetOf(u.TargetUnit)];
  int d = (u.X + u.HalfWidth) - (aim.X + aim.HalfWidth);
  const int k = Sign(u.Vx) != Sign(aim.Vx) ? 1 : -1;
  // The distance is divided by 95 to 109 percent: d 400, k +1 and a roll of 4 give 400 * 100 / 109
  // = 366.
  d = d * 100 / (k * 5 + ctx.rng.below(10) + 100);
  p.Vx = u.Facing * b.Speed + u.Vx / 200;
  if (b.WeaponFlags & units::wfAimedByRange) {
    // The shell rises by the larger of ten times the elevation and seven times the distance, over
    // twice the speed: elevation 30, d 366 and speed 10 give -(2562 / 20) = -128. max(1, Speed)
    // keeps a zero speed from dividing by zero.
    p.Vy = -(std::max(b.Elevation * 10, 7 * std::abs(d)) / (2 * std::max(1, b.Speed)));
  } else {
    p.Vy = -10 * b.Elevation;
  }
  // A gunner in the air overrides both aims and lobs the shell downward.
  if (u.State == stFlying) p.Vy = kAirborneShellDrop;
  // The muzzle falls anywhere from 0 to HalfWidth + 7 ahead of the centre.
  p.X = SpriteX(ctx, u) + t.HalfWidth + Sign(p.Vx) * ctx.rng.below(t.HalfWidth + 8);
  p.Y = SpriteY(ctx, u) + t.Height / 2;
}

}  // namespace

int FreeProjectileSlot(const World& world, int from) {
  // A slot whose Weapon is 0 is free; the scan starts at from, clamped to 0.
  for (int k = std::max(0, from); k < kShotSlots; ++k) {
    if (world.Projectiles[k].Weapon == 0) return k;
  }
  return -1;
}

void FireGuns(BattleContext& ctx, int slot, int mode) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  const bool byPlayer = slot == 0;
  // Each mount's scan resumes at the slot the previous mount took instead of at 0.
  int search = 0;
  for (int mount = 0; mount < kGunMounts; ++mount) {
    const TBulS* b = WeaponOf(ctx, t.GunSlots[mount]);
    // All mounts draw on the one GunAmmo count, so a unit with none left fires nothing.
    if (!b || u.Reloads[mount] != 0 || u.GunAmmo <= 0 || !ModeAllows(mode, b->WeaponKind)) {
      continue;
    }
    const int k = FreeProjectileSlot(w, search);
    // A full pool swallows the shot: no ammunition or reload is spent.
    if (k < 0) continue;
    search = k;
    // The second mount's shots count for the whole gun load.
    if (mount == 1 &&
        (!byPlayer || w.NormalMode != 0 || ctx.rng.below(kEasyAmmoOdds) < kEasyAmmoUse)) {
      // In easy mode (NormalMode 0) the player's shot spends a round only when the roll out of 150
      // falls below 100; computer units always spend one.
      --u.GunAmmo;
    }
    TProjectile& p = w.Projectiles[k];
    p.OwnerSide = u.Side;
    p.Owner = slot;
    p.Weapon = t.GunSlots[mount];
    // The mount waits its weapon's Reload plus 0 to 2 frames before CountDownReloads frees it.
    u.Reloads[mount] = b->Reload + ctx.rng.below(3);
    switch (b->WeaponKind) {
      case kKindForward: LaunchForward(ctx, p, u, t, *b, mount, byPlayer, slot); break;
      case kKindAimed: LaunchAimed(ctx, p, u, t, *b, mount, slot); break;
      case kKindCannon: LaunchCannon(ctx, p, u, t, *b, slot); break;
      // Any other kind leaves the belly as a drop.
      default:
        LaunchDropped(ctx, p, u, t);
        PlayUnitSound(ctx, kSoundTorpedo, slot);
        break;
    }
    p.Life = b->Life;
  }
}

void ReleaseSubWeapon(BattleContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  // On the ground the player's button cycles the sub-weapon, so nothing is released and no reload
  // starts.
  if (slot == 0 && (u.State == stOnGround || u.State == stOnDeck)) {
    SwitchSubWeapon(ctx, slot);
    return;
  }
  if (u.Reloads[kSubWeaponReload] > 0) return;
  const TFig& t = TypeOf(ctx, u);
  const TBulS* b = WeaponOf(ctx, u.SubWeapon);
  // Nothing is released that is not carried.
  if (!b || u.SubCount < 1) return;
  if (IsAircraftType(t)) {
    // An aircraft standing still releases nothing.
    if (u.Vx == 0) return;
    // Bombs and torpedoes need level or falling flight (Vy of -49 or more) and at least stall
    // speed: climbing at Vy -60 blocks the drop.
    if (b->WeaponKind == kKindDropped &&
        (u.Vy < kDropClimbLimit || std::abs(u.Vx) < t.StallSpeed)) {
      return;
    }
  }
  const int k = FreeProjectileSlot(w);
  if (k < 0) return;
  // The count is spent only once a pool slot is found, so a full pool costs nothing.
  --u.SubCount;
  TProjectile& p = w.Projectiles[k];
  p.OwnerSide = u.Side;
  p.Owner = slot;
  p.Weapon = u.SubWeapon;
  u.Reloads[kSubWeaponReload] = b->Reload + ctx.rng.below(3);

  if (b->WeaponKind == kKindAimed) {
    // A repair pack: the slot only marks the moment, it flies nowhere.
    PlayUnitSound(ctx, kSoundRepairPack, slot);
    // Half a load of ammunition is added, never beyond full: Ammo 200 with 150 left gives 200.
    u.GunAmmo = std::min(t.Ammo, u.GunAmmo + t.Ammo / 2);
    const int fuel = t.Fuel + kExtraFuel;
    // With Fuel 10000 the cap is 15000 and 7500 is added.
    u.Fuel = std::min(fuel, u.Fuel + fuel / 2);
    u.Factors.remove(TActFactor::runout);
    const int repaired = static_cast<int>(u.RepairableDamage);
    // Only the RepairableDamage comes back, up to MaxHitPoints; it is zeroed below, so a second
    // pack at once restores nothing more.
    u.HitPoints = std::min(u.MaxHitPoints, u.HitPoints + repaired);
    p.X = SpriteX(ctx, u) + t.HalfWidth;
    p.Y = SpriteY(ctx, u);
    ctx.view.SpawnEffect(ekRepairNumber, SpriteX(ctx, u), SpriteY(ctx, u), 0, repaired);
    u.RepairableDamage = 0;
    if (slot == 0) NewMessage(w, kRepaired, kPurple, false);
    u.HitFlash = u.Factors.has(TActFactor::CinematicStar) ? kStarRepairBlink : kRepairBlink;
  } else if (b->WeaponKind == kKindDropped) {
    LaunchDropped(ctx, p, u, t);
    PlayUnitSound(ctx, (b->WeaponFlags & units::wfTorpedo) ? kSoundTorpedo : kSoundDrop, slot);
  } else {
    // A rocket leaves slowly and speeds up in flight.
    p.Vx = u.Facing;
    p.Vy = static_cast<int>(std::trunc(u.MoveVy / 1.6));
    p.X = SpriteX(ctx, u) + t.HalfWidth;
    p.Y = SpriteY(ctx, u) + t.Height;
    PlayUnitSound(ctx, kSoundRocket, slot);
  }
  p.Life = b->Life;
}

void JettisonSubWeapons(BattleContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  TAct& u = ctx.world.Units[slot];
  // SubWeapon keeps its type; only the count goes.
  u.SubCount = 0;
  // Clearing the request keeps it from being handled again.
  u.JettisonRequest = 0;
  PlayUnitSound(ctx, kSoundJettison, slot);
  if (slot == 0) NewMessage(ctx.world, kJettisoned, kCream, false);
}

void CountDownReloads(BattleContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  TAct& u = ctx.world.Units[slot];
  // For these units mount 0 counts down by two per frame; the clamp below keeps it from going
  // under 0.
  if (u.Factors.has(TActFactor::GreatGeneral) || u.Factors.has(TActFactor::CinematicStar)) {
    --u.Reloads[0];
  }
  // Heavy bombers reload the sub-weapon at double speed.
  if (TypeOf(ctx, u).TypeFlags.has(TypeFlag::HeavyBomber)) --u.Reloads[kSubWeaponReload];
  for (int& r : u.Reloads) r = std::max(0, r - 1);
  // The flash of a hit fades, and the blink after a repair runs out.
  u.HitFlash -= Sign(u.HitFlash);
}

}  // namespace avn::world
