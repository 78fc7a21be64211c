/*
 * Implements the shared judgements every aircraft pilot uses: weapon look-up, bearings, whether a
 * half loop or a pull-up is needed, vertical stick rules, evasion, flying on and landing at the
 * home base. They mostly write StickX and StickY on the unit record, and a later assignment in a
 * function overrides an earlier one, so the final checks in each routine take priority. FlyHome
 * runs NearHomeBase and then ApproachBase, and FlyOn hands the vertical stick to EvadeWhileLeaving
 * or HoldAltitude. Y grows downward, so the height above the ground is GroundY minus Y.
 */
#include "ai/aircraft/pilot.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "common/portable_math.h"
#include "ai/aircraft/aircraft_ai.h"
#include "world/flight.h"

namespace avn::ai {

namespace {

using world::Sign;

// Deck height a landing aims for: ships' decks, runways.
constexpr int kShipDeckLevel = 427;
constexpr int kRunwayLevel = 439;

}  // namespace

const units::TBulS& Pilot::Weapon(int index) const {
  static const units::TBulS kNoWeapon{};
  // An out-of-range index returns a shared default-constructed record instead of reading past the
  // weapon table.
  if (index < 0 || index >= units::kWeaponCount) return kNoWeapon;
  return ctx.weapons[index];
}

bool Pilot::CarriesDroppedWeapon() const {
  return u.SubCount > 0 && Weapon(u.SubWeapon).WeaponKind == units::kKindDropped;
}

Bearing BearingOf(const Pilot& p, int k) {
  p.Measure(k);
  Bearing b;
  b.dx = p.u.CentreDX[k];
  b.dy = p.u.DY[k];
  // The directions are the negated signs of the distances: dx = 120 gives dirX = -1.
  b.dirX = -Sign(b.dx);
  b.dirY = -Sign(b.dy);
  // Every negative dx counts, as does any dx below twice the target's half width.
  b.closeOrRight = b.dx < 2 * p.Unit(k).HalfWidth;
  return b;
}

bool CanTurn(const Pilot& p, int minHeight) {
  const TAct& u = p.u;
  const TFig& t = p.t;
  const int h = p.Height();
  if (u.Stalled != 0 || h < minHeight) return false;
  const std::int64_t vy = u.Vy;
  const int dive = std::max(1, t.DiveAccel);
  // A bomber uses a smaller divisor, which gives a larger estimate of the height lost in a turn.
  const int d = (t.MoveClass == units::kMoveBomber ? 65 : 95) - 2 * p.Temper();
  // Example: vy 100, DiveAccel 10, TurnSpan 20, TurnSpanTime 10, temperament 0 gives 100 × 40 / 95
  // = 42 by integer division, plus TurnDrop, and this must be less than the height.
  return vy * (vy / dive + t.TurnSpan + t.TurnSpanTime) / d + t.TurnDrop < h;
}

bool MustPullUp(const Pilot& p) {
  const std::int64_t vy = p.u.Vy;
  // Uses 64-bit products to avoid overflow. At 30 pixels or less above the ground the right side
  // is zero or negative, so the result is always true.
  return vy * vy >= std::int64_t{p.Height() - 30} * p.t.DiveAccel * (170 - 2 * p.Temper());
}

bool DivingTooFast(const Pilot& p) {
  const std::int64_t vy = p.u.Vy;
  // Only a descent (vy ≥ 1) counts.
  return vy >= 1 && vy * vy >= std::int64_t{p.Height()} * p.t.DiveAccel * 200;
}

long double AtanDegrees(long double num, long double den) {
  if (den == 0) return 90.0L * SignOf(num);
  // Double precision is far finer than any angle the pilots compare.
  const double ratio = static_cast<double>(num / den);
  return common::Atan(ratio) * 180.0 / std::numbers::pi;
}

void HoldAltitude(Pilot& p) {
  TAct& u = p.u;
  if (u.StickY == 0 && p.Random(30) == 0) u.StickY = p.RandomStick();
  if (std::abs(u.MoveVy) <= p.t.Accel && p.Random(10) < 9) u.StickY = 0;
  if (u.StickY != 0 && u.StickY == Sign(u.MoveVy) && std::abs(u.MoveVy) > 200) u.StickY = 0;
  // Last two checks win: too low climbs, too high or returning below 100 dives.
  if (u.Y > 250 - 10 * p.Temper()) u.StickY = -1;
  if (u.Y < -10 * p.t.ClimbRating - 50 || (u.Y < 100 && u.Returning != 0)) u.StickY = 1;
}

void JinkOnApproach(Pilot& p) {
  TAct& u = p.u;
  if (u.StickY == 0 || u.Vy == 0) u.StickY = p.RandomStick();
  if (std::abs(u.Vy) > 150 * p.Skill() + 100) u.StickY = -Sign(u.Vy);
  if (p.Random(1000) < p.Temper() + 5 && u.StickY != 0 && u.StickY == Sign(u.Vy)) {
    u.StickY = -u.StickY;
  }
  if (u.Y > 250) u.StickY = -1;
  if (p.Skill() > 3 && !p.Reversing() && u.Stalled == 0 && CanTurn(p, 151) && p.Random(500) < 5) {
    p.StartReversal();
  }
}

void EvadeWhileLeaving(Pilot& p, int dirX) {
  TAct& u = p.u;
  u.StickY = std::abs(u.Vy) < 100 * p.Skill() + 100 ? Sign(u.Vy) : Sign(p.Random(300) - u.Y);
  if (p.Skill() > 2 && !p.Reversing() && !p.InRoll() && u.Stalled == 0 && CanTurn(p, 51) &&
      p.Random(500) < 5) {
    p.StartReversal();
  } else if (u.Facing == dirX && p.Random(500) < 3 * p.Skill() + 10) {
    u.RollRequest = 1;
  }
}

void FlyOn(Pilot& p, int dirX, int minTurnHeight) {
  TAct& u = p.u;
  u.StickX = u.Facing;
  if (dirX != 0 && u.Facing != dirX && !p.Reversing() && CanTurn(p, minTurnHeight)) {
    p.StartReversal();
  }
  if (u.EnemyFighterNear != 0) {
    EvadeWhileLeaving(p, dirX);
  } else {
    HoldAltitude(p);
  }
  if (p.Reversing()) {
    u.StickX = -u.Facing;
    u.StickY = -1;
  }
}

bool NearHomeBase(const Pilot& p) {
  const TAct& u = p.u;
  if (u.Returning == 0 || u.HomeBase < 0 || u.HomeBase >= world::kUnitSlots) return false;
  p.Measure(u.HomeBase);
  const int dx = u.CentreDX[u.HomeBase];
  const bool ahead = -Sign(dx) == u.Facing;
  // The reach is 960 when the base lies the way it faces, otherwise 240.
  return (ahead && std::abs(dx) <= 960) || std::abs(dx) <= 240;
}

bool FlyHome(Pilot& p) {
  // ApproachBase runs only when near, and it may clear Returning when the base is gone.
  if (!NearHomeBase(p) || !ApproachBase(p)) return false;
  if (p.OnTurn(30)) DecideLeave(p.ctx, p.slot);
  return true;
}

bool ApproachBase(Pilot& p) {
  TAct& u = p.u;
  const TAct& base = p.Unit(u.HomeBase);
  if (base.State != world::stGround) {
    u.Returning = 0;
    return false;
  }
  p.Measure(u.HomeBase);
  const bool ship = p.TypeOf(base).TypeFlags.has(TypeFlag::Ship);
  const int dy = u.Y - (ship ? kShipDeckLevel : kRunwayLevel);
  // Each approach aims at a slightly different point of the runway.
  const int dx = u.CentreDX[u.HomeBase] + (p.Random(120) - 20) * u.Facing;
  const int airspeed = std::abs(u.MoveVx);
  u.StickX = airspeed < world::kLandingSpeed - 2 * p.t.Accel ? u.Facing : -u.Facing;
  if (u.Y >= 300) {
    if (std::abs(dx) <= base.HalfWidth) {
      u.StickY = u.Vy < airspeed - p.t.Accel ? 1 : -1;
      return true;
    }
    // The dy != 0 test guards the integer division. Example: dx 400, dy -100 gives |-4| < 5, so it
    // pushes down.
    u.StickY = dy != 0 && std::abs(dx / dy) < 5 ? 1 : -1;
    if (u.Vy >= std::abs(u.Vx) / 2) u.StickY = -Sign(u.Vy);
  } else {
    u.StickY = 1;
    const int e = p.Temper() + 6 < p.t.Accel ? 1 : 0;
    if (std::abs(u.Vy) > (5 + e) * (world::kGroundY - u.Y - p.t.Height) / 2) u.StickY = -Sign(u.Vy);
  }
  return true;
}

int FallTime(int y, int vy) {
  const int drop = world::kGroundY - y;
  const long double last = std::sqrt(std::max<long double>(0, 1400.0L * drop + vy + 50));
  // Example: drop 100, vy 0 gives sqrt(140050) truncated to 374, mean (50 + 374) / 200 = 2.12, and
  // 47 frames.
  const long double mean = (vy + 50 + std::trunc(last)) / 2.0L / 100.0L;
  if (mean <= 0 || drop <= 0) return 0;
  return static_cast<int>(std::trunc(drop / mean));
}

void EndReversal(Pilot& p) {
  if (p.u.Turning != 0 && p.u.StickX != 0 && p.u.StickX == p.u.Facing) p.u.Turning = 0;
}

}  // namespace avn::ai
