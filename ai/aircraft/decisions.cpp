// The decisions of a computer pilot: whether the guns bear, whether to fire
// at what lies in the gun cone, how threatened it is, rockets, repair packs,
// and when to leave the battle or fly home.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>

#include "common/portable_math.h"
#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"

namespace avn::ai {

namespace {

using world::Sign;
using world::TCampEscFactor;

constexpr int kObliqueRise = -1200;
constexpr int kGunAttackerRise = 50;
constexpr int kFireConeRange = 350;
constexpr int kRocketRange = 320;
constexpr int kRocketMinRange = 150;
constexpr int kPlayerThreatRange = 329;
constexpr int kTargetSwitchRange = 640;
constexpr int kLowRounds = 5;
constexpr int kLowFuel = 1000;
constexpr int kRepairableWorthAPack = 20;

// Muzzle speed of the aircraft's guns in pixels per frame: its second mount,
// or the first mount that has a gun when the second is empty.
int GunSpeed(const Pilot& p) {
  const int second = p.Weapon(p.t.GunSlots[1]).Speed;
  if (second > 0) return second;
  for (int w : p.t.GunSlots) {
    if (p.Weapon(w).Speed > 0) return p.Weapon(w).Speed;
  }
  return 0;
}

bool Oblique(const Pilot& p) {
  return p.t.TypeFlags.has(TypeFlag::ObliqueGuns);
}

// How far the bullets rise over their flight, in the units of a pitch.
int BulletRise(const Pilot& p, int speed) {
  return Oblique(p) ? kObliqueRise : speed * p.u.MoveVy / 8;
}

long double LineOfSight(const Pilot& p, int k) {
  return p.u.Facing * AtanDegrees(p.u.DY[k] + 8, p.u.CentreDX[k]);
}

// Where bullets of `speed` with `rise` go against a unit pitching at `pitch`.
long double GunAngleAt(const Pilot& p, int rise, int speed, int pitch) {
  const int lift = p.t.TypeFlags.has(TypeFlag::GunAttacker) ? kGunAttackerRise : 0;
  return p.u.Facing * AtanDegrees(rise + lift - pitch, Sign(p.u.Vx) * speed * 100);
}

// Whether arctan(a) and arctan(b) lie less than the angle whose tangent is
// `limitTan` (below 90 degrees) apart, without taking either arctan: their
// difference has the tangent (a - b) / (1 + ab), and 1 + ab <= 0 means they
// lie 90 degrees or more apart.
bool AnglesWithin(double a, double b, double limitTan) {
  const double across = 1 + a * b;
  return across > 0 && std::abs(a - b) < limitTan * across;
}

// The tangent of a fire cone of `degrees`, a whole number: the cone is
// 5 degrees either side of 9 + skill, and the pilots' skills run 1 to 5.
// The tangents are worked out once, as each decision would.
double ConeTan(long double degrees) {
  constexpr int kWidestCone = 5 + 5 + 9;
  static const std::array<double, kWidestCone + 1> kTans = [] {
    std::array<double, kWidestCone + 1> tans{};
    for (int d = 0; d <= kWidestCone; ++d) {
      tans[d] = common::Tan(static_cast<double>(d) * std::numbers::pi / 180);
    }
    return tans;
  }();
  const int d = static_cast<int>(degrees);
  if (d == degrees && d >= 0 && d <= kWidestCone) return kTans[d];
  return common::Tan(static_cast<double>(degrees) * std::numbers::pi / 180);
}

// The unit lies in front of the nose within `range` pixels.
bool Ahead(const Pilot& p, int k, int range) {
  const int dx = p.u.CentreDX[k];
  return -Sign(dx) == p.u.Facing && std::abs(dx) <= range;
}

void RaiseThreat(const Pilot& p, TAct& other, int sameFacing, int otherwise) {
  other.Threat += other.Facing == p.u.Facing ? sameFacing : otherwise;
}

// The player's own aircraft reacts to nobody's decisions but its pilot's.
bool FlownByAI(const Pilot& p, int k) {
  return k > 0 || p.ctx.settings.Autopilot;
}

// The autopilot flies the player's aircraft as a careful player would: badly
// hurt and with no repair pack left, it goes home to be repaired while its
// base still stands, since losing the aircraft ends the battle. Landing
// mends only the repairable part of the damage, so it goes once that part
// is worth a tenth of the aircraft, not straight back after every landing.
bool AutopilotGoesForRepair(const Pilot& p) {
  const TAct& u = p.u;
  if (p.slot != 0 || !p.ctx.settings.Autopilot || !p.Has(TAIFactor::TouchDown)) return false;
  if (u.HomeBase < 0 || u.HomeBase >= world::kUnitSlots) return false;
  if (p.Unit(u.HomeBase).State != world::stGround) return false;
  if (p.Has(TActFactor::HaveRPack) && u.SubCount > 0) return false;
  return 2 * u.HitPoints < u.MaxHitPoints && 10 * u.RepairableDamage >= u.MaxHitPoints;
}

}  // namespace

void ClearRunState(TAct& u) {
  if (u.TargetLocked == 0) return;
  u.ExitDirection = 0;
  u.Wandering = 0;
  u.Returning = 0;
}

void MeasureAim(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  const int k = p.TargetSlot();
  p.Measure(k);
  const int speed = GunSpeed(p);
  p.u.SightAngle = LineOfSight(p, k);
  p.u.GunAngle = GunAngleAt(p, BulletRise(p, speed), speed, p.Unit(k).MoveVy);
}

void CheckGunSolution(world::BattleContext& ctx, int slot) {
  MeasureAim(ctx, slot);
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const int k = p.TargetSlot();
  TAct& target = p.Unit(k);
  if (GunSpeed(p) == 0) return;
  const bool oblique = Oblique(p);
  const int dx = u.CentreDX[k];
  const int dy = u.DY[k];
  if (std::abs(u.SightAngle - u.GunAngle) < (oblique ? 15 : 7) && std::abs(dx) > 15 &&
      (oblique || std::abs(dy) <= 239)) {
    u.FireRequest = 1;
    RaiseThreat(p, target, 3, 1);
  }
}

void DecideFire(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  if (u.FireRequest == 0 && u.EnemyFighterNear == 0) return;
  const int speed = GunSpeed(p);
  const int rise = BulletRise(p, speed);
  const bool oblique = Oblique(p);
  const bool berserker = p.Has(TAIFactor::Berserker);
  const int lowestState = p.t.TypeFlags.has(TypeFlag::GunAttacker) ? 1 : 0;
  const long double cone = 5 * (oblique ? 1 : -1) + p.Skill() + 9;
  const double coneTan = ConeTan(cone);
  const int lift = p.t.TypeFlags.has(TypeFlag::GunAttacker) ? kGunAttackerRise : 0;
  const int bulletRun = Sign(u.Vx) * speed * 100;

  // Most units are far or behind: only those ahead in range are measured,
  // those whose centre distance dx has -Sign(dx) == Facing and |dx| within
  // the cone's range, one interval of dx for each way the unit faces.
  int aheadSpan = 0;
  int aheadFrom = 0;
  if (u.Facing == 1) {
    aheadFrom = -kFireConeRange;
    aheadSpan = kFireConeRange - 1;
  } else if (u.Facing == -1) {
    aheadFrom = 1;
    aheadSpan = kFireConeRange - 1;
  } else if (u.Facing != 0) {
    return;
  }
  const int centre = u.X + u.HalfWidth;
  // They are picked out in a pass of their own, which keeps the scan of
  // every unit short: the measuring that follows moves no unit and changes
  // no unit's State. dx - aheadFrom is worked out modulo 2^32, as unsigned.
  const unsigned fromCentre = static_cast<unsigned>(centre) - static_cast<unsigned>(aheadFrom);
  std::array<int, world::kUnitSlots> ahead;
  int aheadCount = 0;
  const auto pick = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      const TAct& c = p.Unit(i);
      if (c.State <= lowestState) continue;
      if (fromCentre - static_cast<unsigned>(c.X) - static_cast<unsigned>(c.HalfWidth) <=
          static_cast<unsigned>(aheadSpan)) {
        ahead[aheadCount++] = i;
      }
    }
  };
  const int last = std::min(p.w.HighestUnit, world::kUnitSlots - 1);
  pick(0, std::min(slot - 1, last));
  pick(slot + 1, last);

  int nearest = -1;
  int nearestDistance = INT_MAX;
  int balance = 0;  // enemies minus friends in the cone
  for (int n = 0; n < aheadCount; ++n) {
    const int i = ahead[n];
    TAct& c = p.Unit(i);
    const int dx = centre - (c.X + c.HalfWidth);
    p.Measure(i);
    const int dy = u.DY[i];
    bool inCone = std::abs(dx) < 100 && std::abs(dy) < 32;
    if (!inCone && bulletRun != 0 && dx != 0) {
      // Line of sight against the line of the guns, as in the gun solution.
      inCone = AnglesWithin(static_cast<double>(dy + 8) / dx,
                            static_cast<double>(rise + lift - c.MoveVy) / bulletRun, coneTan);
    } else if (!inCone) {
      const long double error = LineOfSight(p, i) - GunAngleAt(p, rise, speed, c.MoveVy);
      inCone = error < cone && error > -cone;
    }
    if (!inCone) continue;
    const bool enemy = c.Side != u.Side || berserker;
    balance += enemy ? 1 : -1;
    // A friend who sees guns pointed at him may break off.
    if (!enemy && FlownByAI(p, i) && p.Random(50) == 0) {
      c.TargetLocked = 0;
      if (c.SubCount <= 0) c.RollRequest = 1;
    }
    if (std::abs(dx) < nearestDistance) {
      nearestDistance = std::abs(dx);
      nearest = i;
    }
  }
  if (nearest < 0) return;
  TAct& c = p.Unit(nearest);
  const bool enemy = c.Side != u.Side || berserker;
  if (enemy && c.Side == 0 && !berserker) return;
  if (!enemy || balance < 0) {
    if (u.FireRequest != 0) u.Threat -= 2;
    u.FireRequest = 0;
    return;
  }
  if (p.Skill() > 1) {
    u.FireRequest = 1;
    RaiseThreat(p, c, 3, 1);
  }
  const int target = p.TargetSlot();
  if (nearest != target && Sign(c.Vx) == Sign(u.Vx) &&
      std::abs(u.CentreDX[target]) > kTargetSwitchRange && u.AIRole == units::kRoleFighter &&
      !p.Has(TAIFactor::ICOnly)) {
    const bool keep = c.AIRole != u.AIRole && p.Random(15) >= p.Temper();
    if (!keep) {
      u.TargetUnit = nearest;
      u.TargetLocked = 1;
      ++c.Pursuers;
      u.GroundTarget = c.State == world::stGround ? 1 : 0;
      u.TargetAttacks = c.AIRole == units::kRoleAttacker ? 1 : 0;
    }
  }
}

void SenseThreat(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TAct& player = p.Unit(0);
  if (u.HostileToPlayer == 0 || slot == 0 || player.State != world::stFlying) return;
  p.Measure(0);
  const int dx = u.CentreDX[0];
  if (std::abs(dx) > kPlayerThreatRange || Sign(dx) != player.Facing) return;
  // The player's aim at U, seen from the player's seat.
  const TFig& pt = p.TypeOf(player);
  int speed = p.Weapon(pt.GunSlots[1]).Speed;
  for (int w : pt.GunSlots) {
    if (speed == 0) speed = p.Weapon(w).Speed;
  }
  const long double sight = player.Facing * AtanDegrees(-u.DY[0] + 8, -dx);
  const long double gun = player.Facing * AtanDegrees(speed * player.MoveVy / 8 - u.MoveVy,
                                                      Sign(player.Vx) * speed * 100);
  const long double error = sight - gun;
  if (error >= 12 || error <= -12 || std::abs(u.Vy - player.Vy) > 299) return;
  const bool same = u.Facing == player.Facing;
  const bool gunReloading = std::any_of(player.Reloads.begin(), player.Reloads.begin() + 4,
                                        [](int r) { return r > 0; });
  if (gunReloading) u.Threat += same ? 6 : 2;
  if (p.Has(TActFactor::HaveRocket) && player.Reloads[4] > 0 && std::abs(dx) > 100) {
    u.Threat += same ? 12 : 4;
  }
}

void FireRockets(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  if (!p.CarriesRockets()) return;
  const TargetSets sets = GroundTargetsOf(p.w, slot);
  const int speed = p.Weapon(u.SubWeapon).Speed;
  int nearest = -1;
  int nearestDistance = INT_MAX;
  const int last = std::min(p.w.HighestUnit, world::kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const TAct& c = p.Unit(i);
    if (i == slot || c.State <= world::stEmpty) continue;
    if (sets.ground.contains(i) && !sets.preferred.contains(i)) continue;
    p.Measure(i);
    if (!Ahead(p, i, kRocketRange)) continue;
    const long double error =
        std::abs(LineOfSight(p, i) - GunAngleAt(p, 2 * u.MoveVy, speed, c.MoveVy));
    // Never with a friend in the way.
    if (c.Side == u.Side && error < 45) return;
    const int d = std::abs(u.CentreDX[i]);
    if (c.Side != u.Side && c.Side > 0 && d > kRocketMinRange && error < p.Skill() + 2 &&
        d < nearestDistance) {
      nearestDistance = d;
      nearest = i;
    }
  }
  if (nearest < 0) return;
  u.SubRequest = 1;
  RaiseThreat(p, p.Unit(nearest), 8, 2);
}

void UseRepairPack(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  if (!p.Has(TActFactor::HaveRPack) || u.SubCount <= 0) return;
  const bool badlyHurt = 100 * u.HitPoints < (2 * p.Temper() + 30) * u.MaxHitPoints &&
                         u.RepairableDamage > kRepairableWorthAPack;
  if (u.JettisonRequest != 0) {
    u.JettisonRequest = 0;
    u.SubRequest = 1;
  } else if (u.GunAmmo <= 0 || u.Fuel < kLowFuel || badlyHurt) {
    u.SubRequest = 1;
  }
}

void DecideLeave(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TFig& t = p.t;
  const world::CampEscFactorSet escape =
      u.Side >= 0 && u.Side < world::kSideRecords ? p.w.Camps[u.Side].Escape : world::kDefaultEscape;
  const int result = u.Side == world::kPlayerSide ? p.w.TimeResult : -p.w.TimeResult;
  const bool mayGo = (escape.has(TCampEscFactor::Succeed) && result == 1) ||
                     (escape.has(TCampEscFactor::fail) && result == -1);
  const bool htf = escape.has(TCampEscFactor::HTF);
  const int staying = 2 * p.Temper() + 20;  // percent of full strength

  u.Wandering = 0;
  bool go = p.Flying() &&
            ((p.Has(TAIFactor::EID) && 100 * u.HitPoints < staying * u.MaxHitPoints && htf) ||
             (p.Has(TAIFactor::EIE) && mayGo) || AutopilotGoesForRepair(p));
  if (!go && (htf || mayGo)) {
    if (t.MoveClass == units::kMoveFighter && t.Role == units::kRoleFighter) {
      go = u.GunAmmo <= kLowRounds;
    } else if (t.Role == units::kRoleAttacker) {
      go = u.SubCount <= 0 && (!t.TypeFlags.has(TypeFlag::GunAttacker) || u.GunAmmo <= 0);
    } else if (t.MoveClass == units::kMoveBomber) {
      go = u.SubCount <= 0;
    } else if (t.MoveClass == units::kMoveSurface) {
      go = p.Has(TAIFactor::Escaper);
    }
  }
  if (!go && !(p.Flying() && u.Escaping != 0)) return;

  if (go) {
    u.JettisonRequest = 1;
  } else {
    u.Wandering = 1;
  }
  const int mapWidth = ctx.terrain.MapWidth;
  int direction = Sign(u.X - mapWidth / 2);
  if ((direction < 0 && escape.has(TCampEscFactor::NoL)) ||
      (direction > 0 && escape.has(TCampEscFactor::NoR))) {
    direction = -direction;
  }
  if (t.TypeFlags.has(TypeFlag::Transport) && !u.Carried.empty()) direction = Sign(u.DropX - u.X);

  const bool beyondRepair =
      p.Has(TAIFactor::EID) &&
      static_cast<long double>(u.MaxHitPoints) * staying / 100 >= u.HitPoints + u.RepairableDamage;
  const bool baseKnown = u.HomeBase >= 0 && u.HomeBase < world::kUnitSlots;
  if (p.Has(TAIFactor::TouchDown) && baseKnown && p.Flying() && !beyondRepair) {
    direction = Sign(p.Unit(u.HomeBase).X - u.X);
    u.Returning = 1;
  } else {
    u.Returning = 0;
  }
  u.ExitDirection = direction != 0 ? direction : u.Facing;
}

}  // namespace avn::ai
