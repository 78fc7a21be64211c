#include "world/flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/text_catalogue.h"
#include "world/battle_effects.h"

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

// Where the altitude drag is full (the ceiling) over the height it grows on.
constexpr int kDragHeight = 480;
constexpr int kRollSpeedBound = 999;
constexpr int kFallAccel = 5;
// A dive this steep and this low strikes what stands on the ground.
constexpr int kRamDiveSpeed = 500;
constexpr int kRamDiveMargin = 16;
constexpr int kRamHeight = 423;
// Aircraft stand this far above the level of their base.
constexpr int kStandHeight = 4;
// The landing test on a deck reaches this far past the carrier's left end.
constexpr int kDeckReach = 16;
constexpr int kExtraFuel = 5000;
constexpr int kSubWeaponCycleLength = 5;

constexpr int kMinImpactDamage = 30;
constexpr int kImpactRepairablePercent = 70;
constexpr int kImpactPuffs = 5;
constexpr int kParkedReach = 32;
constexpr int kFlameHeight = 410;

constexpr int kSoundImpact = 12;
constexpr int kSoundRoll = 14;
constexpr int kSoundRefit = 15;
constexpr int kSoundHit = 16;
constexpr int kSoundSwitchSub = 30;

constexpr int kRepairColour = 8388736;
constexpr int kFuelColour = 0xF0FBFF;
constexpr const char* kRepaired = common::N_("機体を応急修理しました");
constexpr const char* kOutOfFuel = common::N_("燃料が切れました");

int SubStockOf(const TFig& t, int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(t.SubStock.size())) return 0;
  return t.SubStock[weapon];
}

int DragOf(const BattleContext& ctx, int weapon) {
  if (weapon < 0 || weapon >= units::kWeaponCount) return 0;
  return ctx.weapons[weapon].Drag;
}

// Nearest integer, a half going to the even neighbour.
int RoundHalfEven(long double v) {
  if (!(std::fabs(v) < 0x1p52L)) {
    const long double low = std::floor(v);
    const long double rest = v - low;
    long double r = low;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(low, 2.0L) != 0)) r = low + 1;
    return static_cast<int>(r);
  }
  // The floor found through a double (within one of it) and put right by
  // exact comparisons: the same whole part as std::floor, without the two
  // switches of the x87 rounding mode that floor and a conversion cost.
  long long low = static_cast<long long>(static_cast<double>(v));
  while (static_cast<long double>(low) > v) --low;
  while (static_cast<long double>(low + 1) <= v) ++low;
  const long double rest = v - static_cast<long double>(low);
  if (rest > 0.5L || (rest == 0.5L && low % 2 != 0)) ++low;
  return static_cast<int>(low);
}

// The part of a speed the thin air takes away at height y.
int AltitudeLoss(int y, int speed, const TFig& t) {
  if (y >= 0 || t.TopSpeed <= 0) return 0;
  const long double f = (-static_cast<long double>(y) / kDragHeight) * t.AltitudeDrag;
  return RoundHalfEven(f * speed / t.TopSpeed);
}

TAct* CarrierOf(World& w, const TAct& u) {
  if (u.CarrierUnit < 0 || u.CarrierUnit >= kUnitSlots) return nullptr;
  return &w.Units[u.CarrierUnit];
}

// Whether an aircraft of sprite width `width` at offset `d` from a base's
// left end lies over a base `baseWidth` long, both ends included.
bool OverDeck(int d, int width, int baseWidth) {
  return d + kDeckReach >= -(width / 2) && d + kDeckReach <= baseWidth;
}

bool SlowEnoughToLand(const TAct& u) {
  return std::abs(u.Vx) < kLandingSpeed && std::abs(u.Vx) > u.Vy && u.RollTimer == 0;
}

int NextSubWeapon(int id) {
  switch (id) {
    case units::kWeaponApBomb: return units::kWeaponRocket;
    case units::kWeaponRocket: return units::kWeaponTorpedo;
    case units::kWeaponTorpedo: return units::kWeaponRepairPack;
    case units::kWeaponRepairPack: return units::kWeaponApBomb;
    default: return id;
  }
}

bool ShouldLeaveBase(BattleContext& ctx, const TAct& u, const TFig& t) {
  if (u.State == stOnGround && (u.Y < u.GroundY || std::abs(u.Vx) > kLandingSpeed ||
                                ctx.terrain.CodeAt(u.X + u.HalfWidth) < terrain::kCodeBank)) {
    return true;
  }
  if (static_cast<long long>(u.StickX) * u.MoveVx < 0) return true;
  if (u.State == stOnDeck) {
    const TAct* carrier = CarrierOf(ctx.world, u);
    const int deckWidth = carrier ? TypeOf(ctx, *carrier).Width : 0;
    const bool overDeck = carrier && OverDeck(u.X - carrier->X, t.Width, deckWidth);
    if (!overDeck || u.Stalled == 0) return true;
  }
  return false;
}

}  // namespace

int LoadedTopSpeed(const BattleContext& ctx, const TAct& unit) {
  const TFig& t = TypeOf(ctx, unit);
  return t.TopSpeed - DragOf(ctx, unit.SubWeapon) * unit.SubCount * t.Accel;
}

void FlightStep(BattleContext& ctx, int slot) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);

  u.MaxSpeed = LoadedTopSpeed(ctx, u);
  u.Stalled = std::abs(u.MoveVx) < t.StallSpeed || u.MoveVx == 0 ? 1 : 0;
  const bool stalled = u.Stalled != 0;

  u.Vx += t.Accel * u.StickX;
  if (std::abs(u.Vx) > u.MaxSpeed) u.Vx -= t.Accel * u.StickX;

  u.Vy += t.ClimbAccel * u.StickY;
  // A dive bomber pulls out of its dive twice as hard.
  if (t.DiveBomber != 0 && !stalled && u.Vy > 0 && u.StickY == -1) u.Vy += t.ClimbAccel * u.StickY;

  if (u.RollTimer > 0) {
    // A roll accelerates past the top speed while the command is held.
    if (std::abs(u.Vx) + t.Accel < kRollSpeedBound && u.Vx != 0) u.Vx += t.Accel * u.StickX;
    if (u.Vy > 0 && u.StickY == -1) u.Vy += t.ClimbAccel * u.StickY;
  } else if (std::abs(u.Vx) > u.MaxSpeed) {
    u.Vx -= u.Facing * t.Accel;
  }

  if (u.Vy < t.MaxClimbSpeed || (stalled && u.StickY < 0) ||
      (u.Vy > t.MaxDiveSpeed && u.StickY == 1) || (u.State != stFlying && u.StickY == 1)) {
    u.Vy -= t.ClimbAccel * u.StickY;
  }

  u.MoveVx = u.Vx - AltitudeLoss(u.Y, u.Vx, t);
  u.MoveVy = u.Vy - AltitudeLoss(u.Y, u.Vy, t);

  u.StepX = HorizontalStep(u.MoveVx, ctx.rng);
  u.X += u.StepX;

  if (t.MoveClass == units::kMoveFighter) {
    EvasiveRoll(ctx, slot);
  } else if (t.MoveClass == units::kMoveBomber) {
    ctx.view.DrawUnit(slot);
  }

  // Felt from the next frame on: this frame's climb is already fixed.
  if ((stalled && u.State == stFlying && u.RollTimer == 0) || u.State == stFalling) {
    u.Vy += kFallAccel;
  }

  u.Y += VerticalStep(u.MoveVy, ctx.rng);

  if (u.Y < kCeilingY) {
    u.Y = kCeilingY;
    u.Vy = 0;
  }

  if (u.Y >= u.GroundY) {
    if (u.State == stFlying || u.State == stFalling) {
      TryAirfieldLanding(ctx, slot);
    } else if (u.State == stOnGround) {
      if (u.StickY < 0 && !stalled) {
        u.State = stFlying;
        u.Y -= 1;
      } else {
        u.Y = u.GroundY;
        u.Vy = 0;
      }
    }
  }

  // A wreck stays a wreck, whatever the stick says.
  if (u.State != stDestroyed && ShouldLeaveBase(ctx, u, t)) LeaveBase(w, slot);

  if ((slot == 0 || u.Returning == 1) && u.State != stOnDeck &&
      u.Y >= kDeckY - t.Height / 2 - kStandHeight) {
    TryCarrierLanding(ctx, slot);
  }

  if (u.HitPoints <= 0 && u.State != stDestroyed) {
    if (u.State != stFalling) u.RollStep = 2 * ctx.rng.below(3);
    u.State = stFalling;
    u.StickX = 0;
    u.StickY = 0;
    return;
  }

  if (u.Vy > std::min(kRamDiveSpeed, t.MaxDiveSpeed - kRamDiveMargin) && u.Y > kRamHeight) {
    ctx.steps.RamGroundUnits(slot);
  }

  if (!u.Factors.has(TActFactor::runout)) {
    if (std::abs(u.Vx) >= kLandingSpeed && !u.Factors.has(TActFactor::CinematicStar)) {
      u.Fuel -= std::abs(u.Vx) / 100;
    }
    if (u.Fuel <= 0) OutOfFuel(ctx, slot);
  }
}

void EvasiveRoll(BattleContext& ctx, int slot) {
  TAct& u = ctx.world.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  if (u.RollRequest == 1) {
    u.RollRequest = 0;
    if (u.RollTimer == 0 && u.SubCount <= 0 && u.RollGauge >= u.RollCost && u.State == stFlying &&
        std::abs(u.Vx) <= t.TopSpeed) {
      u.RollGauge -= u.RollCost;
      u.RollTimer = kRollFrames;
      u.RollStep = 1;
      ctx.view.PlaySound(kSoundRoll);
    }
  }
  // A falling aircraft spins for as long as it falls.
  if (u.State == stFalling && u.RollTimer <= 0 && u.RollStep > 0) u.RollTimer = kRollFrames;
  if (u.RollTimer > 0) {
    u.FireRequest = 0;
    u.SubRequest = 0;
    u.RollTimer -= u.RollStep;
  }
  ctx.view.DrawUnit(slot);
}

void TryAirfieldLanding(BattleContext& ctx, int slot) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  if (t.IsAircraft != 0) {
    const int last = std::min(w.HighestUnit, kUnitSlots - 1);
    for (int j = 0; j <= last; ++j) {
      TAct& base = w.Units[j];
      const TFig& bt = TypeOf(ctx, base);
      if (IsEmptySlot(base) || !bt.TypeFlags.has(TypeFlag::Runway) || base.Side != u.Side) continue;
      const int d = u.X - base.X;
      u.DX[j] = d;
      if (-(t.Width / 2) < d && d < bt.Width && SlowEnoughToLand(u)) {
        base.Carried.add(slot);
        u.CarrierUnit = static_cast<std::int16_t>(j);
        Refit(ctx, slot, kGroundY, stOnGround);
        return;
      }
    }
  }
  GroundImpact(ctx, slot, kGroundY);
}

void TryCarrierLanding(BattleContext& ctx, int slot) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int j = 0; j <= last; ++j) {
    TAct& carrier = w.Units[j];
    const TFig& ct = TypeOf(ctx, carrier);
    if (IsEmptySlot(carrier) || !ct.TypeFlags.has(TypeFlag::Airfield) ||
        !ct.TypeFlags.has(TypeFlag::Ship) || carrier.Side != u.Side || carrier.WreckShown != 0) {
      continue;
    }
    const int d = u.X - carrier.X;
    u.DX[j] = d;
    // After a landing or a strike Vy is no longer downward, so no later
    // carrier is tested.
    if (!OverDeck(d, t.Width, ct.Width) || u.Vy <= 0) continue;
    if (SlowEnoughToLand(u)) {
      carrier.Carried.add(slot);
      u.CarrierUnit = static_cast<std::int16_t>(j);
      Refit(ctx, slot, kDeckY, stOnDeck);
    } else {
      GroundImpact(ctx, slot, kDeckY);
    }
  }
}

void OutOfFuel(BattleContext& ctx, int slot) {
  TAct& u = ctx.world.Units[slot];
  u.Factors.add(TActFactor::runout);
  u.GunAmmo = 0;
  u.SubCount = 0;
  u.Fuel = 0;
  if (slot == 0) NewMessage(ctx.world, kOutOfFuel, kFuelColour, true);
}

void SwitchSubWeapon(BattleContext& ctx, int slot) {
  TAct& u = ctx.world.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  ctx.view.PlaySound(kSoundSwitchSub);
  int id = u.SubWeaponId;
  // The last advance is taken without looking at the stock.
  for (int k = 1; k <= kSubWeaponCycleLength; ++k) {
    id = NextSubWeapon(id);
    if (k < kSubWeaponCycleLength && SubStockOf(t, id) > 0) break;
  }
  u.SubWeaponId = static_cast<std::uint8_t>(id);
  u.SubWeapon = id;
  u.SubCount = SubStockOf(t, id);
}

void LeaveBase(World& world, int slot) {
  TAct& u = world.Units[slot];
  u.State = stFlying;
  if (TAct* base = CarrierOf(world, u)) base->Carried.remove(slot);
}

void Refit(BattleContext& ctx, int slot, int level, int newState) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  u.ExitDirection = 0;
  u.Wandering = 0;
  u.Returning = 0;
  u.RollTimer = 0;
  u.RefitFrame = w.BattleFrame;
  u.GunAmmo = t.Ammo;
  const int stock = SubStockOf(t, u.SubWeapon);
  if (stock > 0) u.SubCount = stock;
  u.Fuel = t.Fuel + kExtraFuel;
  u.Factors.remove(TActFactor::runout);
  u.Y = level - t.Height / 2 - kStandHeight;
  u.Vx = u.Vy = u.MoveVx = u.MoveVy = 0;
  u.State = static_cast<std::int8_t>(newState);
  const int repaired = static_cast<int>(u.RepairableDamage);
  u.HitPoints = std::min(u.MaxHitPoints, u.HitPoints + repaired);
  ctx.view.SpawnEffect(ekRepairNumber, SpriteX(ctx, u), SpriteY(ctx, u), 0, repaired);
  u.RepairableDamage = 0;
  if (slot == 0) NewMessage(w, kRepaired, kRepairColour, false);
  PlayUnitSound(ctx, kSoundRefit, slot);
  // Landing once the battle is decided brings the player home.
  if (slot == 0 && w.TimeResult != 0) w.BattleOver = 1;
}

void GroundImpact(BattleContext& ctx, int slot, int level) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  const int d = std::max(u.Vy / 4, kMinImpactDamage);

  if (d < u.HitPoints) {
    // The bounce starts from the surface: an aircraft left below it would
    // strike again on every frame until it climbed out.
    if (IsAircraftType(t)) u.Y = level - t.Height / 2 - kStandHeight;
    u.RepairableDamage += d * kImpactRepairablePercent / 100;
    u.HitPoints -= d;
    u.Vy = std::max(-std::max(u.Vy / 2, 10 * t.Accel), t.MaxClimbSpeed);
    PlayUnitSound(ctx, kSoundHit, slot);
    const int x = SpriteX(ctx, u) + u.HalfWidth;
    const int y = SpriteY(ctx, u) + u.HalfHeight;
    for (int k = 0; k < kImpactPuffs; ++k) {
      ctx.view.SpawnSmokeAt(x, y);
      ctx.view.SpawnEffect(ekSpark, x, y, u.Vx, 0);
    }
    return;
  }

  ctx.steps.LoseUnit(slot, false);
  if (t.TypeFlags.has(TypeFlag::Airfield)) LoseParkedAircraft(ctx, slot);
  // The player's view drifts to a stop over the wreck instead.
  if (slot != 0) u.Vx = 0;
  u.State = stDestroyed;
  u.RollTimer = 0;
  u.Vy = 0;
  u.HitPoints = 0;
  u.Factors.remove(TActFactor::PassingBridge);
  if (!t.TypeFlags.has(TypeFlag::NoDamagedLevel)) {
    const int x = SpriteX(ctx, u) + u.HalfWidth / 2;
    for (int k = 0; k < t.Width / 10; ++k) {
      ctx.view.SpawnEffect(ekFlame, x + ctx.cosmetic.below(u.HalfWidth), kFlameHeight, 0, 0);
    }
  }
  PlayUnitSound(ctx, kSoundImpact, slot);
}

void LoseParkedAircraft(BattleContext& ctx, int slot) {
  World& w = ctx.world;
  const TAct& base = w.Units[slot];
  const int from = base.X - kParkedReach;
  const int to = base.X + TypeOf(ctx, base).Width;
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int j = 0; j <= last; ++j) {
    TAct& u = w.Units[j];
    if (u.State != stOnGround && u.State != stOnDeck && u.State != stGround) continue;
    if (TypeOf(ctx, u).IsAircraft == 0 || u.X < from || u.X > to) continue;
    u.State = stFlying;
    u.HitPoints = 0;
  }
}

}  // namespace avn::world
