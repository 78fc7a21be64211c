// Target choice: which enemy aircraft or ground unit each computer aircraft
// goes after, and what it makes of its chosen target.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"

namespace avn::ai {

namespace {

using common::UnitSet;
using world::Sign;
using world::TCamp;

// Picks the unit each computer aircraft pursues and records what it makes of that target.
// ComputeSideAILevels turns each side's combat counts into Aggression and BombingAllowance, which
// ChooseFighterTarget and ChooseAttackTarget read as pursuer caps. GroundTargetsOf narrows the
// enemy ground units to those the aircraft's AI factors allow. Every candidate is measured and
// then passed to a Choice, which keeps the nearest live unit with room for another pursuer. Lock
// adds the pursuer, Assess fills in the comparison flags for a fighter's target, and an aircraft
// left without a lock is marked Escaping.
constexpr int kFarAway = 100000;
constexpr int kFighterSenseRange = 350;
constexpr int kMinRoundsForBombers = 5;
constexpr int kBomberNearRange = 500;
constexpr int kFighterNearRange = 600;
constexpr int kCatchFrames = 600;
constexpr int kStrafeReach = 960;
constexpr int kBombReach = 640;

// Camp record of a side, or null for a side outside the camp table; callers then use empty unit
// sets.
const TCamp* CampOf(const world::World& w, int side) {
  if (side < 0 || side >= world::kSideRecords) return nullptr;
  return &w.Camps[side];
}

// A new target: no bombing run under way, no head-on pass decided.
void ClearRunBookkeeping(TAct& u) {
  u.RunPhase = 0;
  u.AimOffset = 0;
  u.HeadOnPass = 0;
}

// The candidate scan shared by every step of a choice: the nearest unit
// that is alive and still has room for one more pursuer wins.
struct Choice {
  Pilot& p;
  // Target held before this choice. It gets one extra pursuer place, because Lock counted this
  // aircraft among that unit's Pursuers.
  int previous;
  // Distance of the current choice. Callers pass it as the limit, so a later candidate wins only
  // when strictly nearer and ties keep the earlier one; callers may raise it to let a farther
  // class of target compete.
  int best = kFarAway;
  // Stays -1 while nothing qualifies.
  int chosen = -1;

  // True when `i` became the choice.
  bool Consider(int i, int cap, int limit) {
    // DX[i] must be fresh, so every caller calls p.Measure(i) first. The aircraft itself and units
    // outside the stFlying..stGround states never qualify. Example: with cap 2, a unit with 2
    // pursuers is rejected, but the same unit as previous gets cap 3 and passes.
    const TAct& c = p.Unit(i);
    if (i == p.slot || c.State < world::stFlying || c.State > world::stGround) return false;
    if (i == previous) ++cap;
    const int d = std::abs(p.u.DX[i]);
    if (d >= limit || c.HitPoints <= 0 || c.Pursuers >= cap) return false;
    best = d;
    chosen = i;
    return true;
  }
};

bool IsEscaping(const TAct& c) {
  return c.ExitDirection != 0 && c.Wandering == 0;
}

// Room for a pursuer on an aircraft flying out of the battle: one, when it
// is near, turns toward U, or U can catch it before it reaches the edge.
int EscapingCap(const Pilot& p, int i, int nearRange, int aggression) {
  const TAct& c = p.Unit(i);
  // With aggression 0, only a unit flagged as a target keeps a place.
  if (aggression == 0 && !c.Factors.has(TActFactor::Target)) return 0;
  const int dx = p.u.DX[i];
  if (std::abs(dx) < nearRange || (c.Vx != 0 && Sign(c.Vx) == Sign(dx))) return 1;
  // Otherwise U must be faster and close the gap in time. Example: dx 200 and a speed gain of 50
  // give 400 frames, under the 600 limit; but a target at X 300 with Vx 100 reaches the edge in
  // 300 frames, so the cap is 0. The 64-bit products keep 100 times a large distance from
  // overflowing.
  const int gain = p.t.TopSpeed - p.TypeOf(c).TopSpeed;
  if (gain <= 0) return 0;
  const std::int64_t catchFrames = std::int64_t{100} * std::abs(dx) / gain;
  const int mapWidth = p.ctx.terrain.MapWidth;
  // Distance to whichever map edge is nearer, whatever the target's heading; a stationary target
  // never reaches it.
  const int toEdge = std::max(0, std::min(c.X, mapWidth - c.X));
  const std::int64_t edgeFrames =
      c.Vx == 0 ? INT64_MAX : std::int64_t{100} * toEdge / std::abs(c.Vx);
  return catchFrames < kCatchFrames && catchFrames < edgeFrames ? 1 : 0;
}

// Armour indexes the firepower table, clamped to its ends.
int FirepowerAt(const TFig& t, int armour) {
  return t.Firepower[std::clamp(armour, 0, static_cast<int>(t.Firepower.size()) - 1)];
}

// Faster and Outguns carry a random term and a temper term, so the same pair can come out
// differently on each call. Example: a top speed of 300 against 320 counts as Faster only when
// Random(100) returns 30 or less. Each point of Temper takes 9 off this aircraft's firepower in
// the Outguns comparison.
void Assess(Pilot& p, int k, const TargetSets& sets) {
  TAct& u = p.u;
  const TAct& c = p.Unit(k);
  const TFig& ct = p.TypeOf(c);
  u.GroundTarget = sets.ground.contains(k) ? 1 : 0;
  u.TargetAttacks = c.AIRole == units::kRoleAttacker ? 1 : 0;
  u.Faster = p.t.TopSpeed + 50 - p.Random(100) >= ct.TopSpeed ? 1 : 0;
  u.Outguns = FirepowerAt(p.t, ct.Armour) + 50 - 9 * p.Temper() > FirepowerAt(ct, p.t.Armour);
  u.MoreAgile = p.t.Accel + 1 >= ct.Accel ? 1 : 0;
  u.OutgunNotAgile = !u.Outguns && u.MoreAgile;
  u.FasterNotAgile = !u.MoreAgile && u.Faster;
}

// Each lock adds one to the target's Pursuers, which the caps in Choice::Consider read.
void Lock(Pilot& p, int k) {
  ++p.Unit(k).Pursuers;
  p.u.TargetUnit = k;
  p.u.TargetLocked = 1;
}

// Nothing left to bomb: a loaded bomb or torpedo only slows the aircraft.
void JettisonWithoutTargets(Pilot& p, const TargetSets& sets) {
  if (sets.attackable.empty() && p.CarriesDroppedWeapon() && p.Flying() && p.u.Returning == 0) {
    p.u.JettisonRequest = 1;
  }
}

// A restricted target set raises the cap by one and an open set lowers it by one. With allowance
// 1, a restricted set gives 3 and an open one gives 1; callers add 2 or 4 on top.
int BombingCap(const TCamp& camp, const TargetSets& sets) {
  return camp.BombingAllowance + 1 + (sets.restricted ? 1 : -1);
}

}  // namespace

// Runs for sides 1 and 2 only, with integer ratios: 6 fighters against 4 enemy aircraft give
// Aggression 1. A ratio with a zero divisor leaves the old value in place.
void ComputeSideAILevels(world::World& w) {
  for (int s = 1; s <= 2; ++s) {
    TCamp& own = w.Camps[s];
    const TCamp& other = w.Camps[3 - s];
    const int opponents = other.FightersInCombat + other.BombersInCombat;
    if (opponents != 0) own.Aggression = own.FightersInCombat / opponents;
    if (other.GroundAlive != 0) own.BombingAllowance = own.BombersInCombat / other.GroundAlive;
  }
}

// Ground holds frozen enemies plus enemy ground units that are not waiting. Each AI factor narrows
// one of three filters that start as every unit, and where two factors set the same filter the
// later one wins: BombStillEnemy overrides BombMobileEnemy, and the naval factor or carried
// torpedoes override the land one.
TargetSets GroundTargetsOf(const world::World& w, int slot) {
  TargetSets s;
  const TAct& u = w.Units[slot];
  const TCamp* camp = CampOf(w, u.Side);
  if (!camp) return s;
  s.ground = camp->EnemyFrozen | (camp->EnemyGround - camp->EnemyWaiting);
  const UnitSet moving = camp->EnemyShips | camp->EnemyVehicles;
  const UnitSet all = UnitSet::all();
  UnitSet first = all, second = all, third = all;
  if (u.AIFactors.has(TAIFactor::BombMobileEnemy)) first = moving;
  if (u.AIFactors.has(TAIFactor::BombStillEnemy)) first = s.ground - moving;
  if (u.AIFactors.has(TAIFactor::BombLandEnemy)) {
    second = s.ground - (camp->EnemyShips | camp->EnemyWaterStructures);
  }
  const bool torpedoes = u.SubWeapon == units::kWeaponTorpedo && u.SubCount > 0;
  if (u.AIFactors.has(TAIFactor::BombNavalEnemy) || torpedoes) {
    second = camp->EnemyWaterStructures | camp->EnemyShips;
  }
  if (u.AIFactors.has(TAIFactor::BombTargetenemy)) third = camp->EnemyTargets;
  s.preferred = first & second & third;
  s.attackable = s.ground & s.preferred;
  s.pinPoint = camp->EnemyCommand & s.preferred;
  s.restricted = s.preferred != all;
  return s;
}

// Only horizontal distance counts, and only enemy fighters whose slot lies below HighestUnit.
void SenseEnemyFighters(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  p.u.EnemyFighterNear = 0;
  const TCamp* camp = CampOf(p.w, p.u.Side);
  if (!camp) return;
  camp->EnemyFighters.forEach([&](int i) {
    if (i < p.w.HighestUnit && std::abs(p.u.X - p.Unit(i).X) < kFighterSenseRange) {
      p.u.EnemyFighterNear = 1;
    }
  });
}

// Nearest own airfield by centre distance, or -1 when there is none; ties keep the lower slot.
void FindHomeBase(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  p.u.HomeBase = -1;
  int best = INT_MAX;
  const int last = std::min(p.w.HighestUnit, world::kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const TAct& c = p.Unit(i);
    if (i == slot || c.State <= world::stEmpty || c.Side != p.u.Side) continue;
    if (!p.TypeOf(c).TypeFlags.has(TypeFlag::Airfield)) continue;
    p.Measure(i);
    const int d = std::abs(p.u.CentreDX[i]);
    if (d < best) {
      best = d;
      p.u.HomeBase = static_cast<std::int16_t>(i);
    }
  }
}

void ChooseFighterTarget(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TCamp* camp = CampOf(p.w, u.Side);
  UnitSet fighters, bombers;
  if (camp) {
    fighters = camp->EnemyFighters;
    bombers = camp->EnemyBombers;
  }
  // A Berserker also takes the fighter and bomber sets of the record at ListingSide.
  if (p.Has(TAIFactor::Berserker) && world::HasSideRecords(u.Side)) {
    const TCamp& own = p.w.Camps[world::ListingSide(u.Side)];
    fighters |= own.EnemyFighters;
    bombers |= own.EnemyBombers;
  }
  fighters.remove(slot);
  bombers.remove(slot);

  ClearRunBookkeeping(u);
  u.AIRole = units::kRoleFighter;
  u.TargetLocked = 0;
  const bool rockets = p.CarriesRockets();
  // With no enemy fighter nearby, aggression is capped at 2 when carrying sub-weapons or below
  // half hit points, and at 4 otherwise. Example: Aggression 5 with 40 of 100 hit points gives 2.
  int a = camp ? camp->Aggression : 0;
  if (u.EnemyFighterNear == 0) {
    a = u.SubCount > 0 || 2 * u.HitPoints < u.MaxHitPoints ? std::min(a, 2) : std::min(a, 4);
  }
  if (p.Has(TAIFactor::TouchDown)) FindHomeBase(ctx, slot);

  const TargetSets sets = GroundTargetsOf(p.w, slot);
  Choice choice{p, u.TargetUnit};
  const bool icOnly = p.Has(TAIFactor::ICOnly);

  // Bombers come first and need at least 5 rounds. A bomber flying out with nothing aboard gets
  // the escaping cap; others get 2 + a, plus one under ICOnly and minus one otherwise, so a = 2
  // gives 3, or 5 with ICOnly.
  if (!bombers.empty() && u.GunAmmo >= kMinRoundsForBombers) {
    bombers.forEach([&](int i) {
      p.Measure(i);
      const TAct& c = p.Unit(i);
      const int cap = IsEscaping(c) && c.Carried.empty() ? EscapingCap(p, i, kBomberNearRange, a)
                                                          : 2 + a + (icOnly ? 1 : -1);
      choice.Consider(i, cap, choice.best);
    });
  }
  const bool foundBomber = choice.chosen >= 0;
  // Fighters are searched unless ICOnly is set, and after a bomber was found only with PreferDF or
  // PreferGA; even then a fighter must be nearer than that bomber to replace it.
  const bool searchOn = !icOnly && (!foundBomber || p.Has(TAIFactor::PreferDF) ||
                                    p.Has(TAIFactor::PreferGA));
  if (searchOn && !fighters.empty()) {
    fighters.forEach([&](int i) {
      p.Measure(i);
      const int cap = IsEscaping(p.Unit(i)) ? EscapingCap(p, i, kFighterNearRange, a) : a + 1;
      choice.Consider(i, cap, choice.best);
    });
  }

  // With sub-weapons aboard this holds for a >= 0; without them, only for a >= 2.
  const bool mayAttack = a >= 1 - (u.SubCount > 0 ? 1 : -1);
  if (searchOn && (choice.chosen < 0 || mayAttack || p.Has(TAIFactor::PreferGA)) &&
      !sets.ground.empty()) {
    const bool bombs = u.SubCount > 0 && u.SubWeapon != units::kWeaponRocket &&
                       u.SubWeapon != units::kWeaponRepairPack;
    if (!bombs) {
      if (!p.Has(TAIFactor::NoStrafe)) {
        // PreferGA raises the bar to at least 960, so a ground target within that distance can
        // displace a nearer aircraft already chosen.
        if (p.Has(TAIFactor::PreferGA)) choice.best = std::max(choice.best, kStrafeReach);
        const bool weak = 3 * u.HitPoints <= u.MaxHitPoints;
        sets.attackable.forEach([&](int i) {
          const TFig& ct = p.TypeOf(p.Unit(i));
          // Without rockets, twice the maximum gun damage must exceed armour + 6, so damage 5
          // against armour 4 is skipped. Below a third of its hit points, the aircraft leaves
          // anti-aircraft units alone.
          if (!rockets && 2 * p.t.MaxGunDamage <= ct.Armour + 6) return;
          if (weak && ct.TypeFlags.has(TypeFlag::AntiAir)) return;
          p.Measure(i);
          choice.Consider(i, rockets ? 4 : 2, choice.best);
        });
      }
    } else if (camp) {
      // Bombing targets may win out to 640 even when a chosen aircraft lies nearer. Pinpoint
      // targets within 200 and area targets within 350 are passed over.
      choice.best = std::max(choice.best, kBombReach);
      const int cap = BombingCap(*camp, sets);
      bool pinned = false;
      if (p.Has(TAIFactor::PinPointBomb)) {
        sets.pinPoint.forEach([&](int i) {
          p.Measure(i);
          if (std::abs(u.DX[i]) > 200 && choice.Consider(i, cap + 4, choice.best)) pinned = true;
        });
      }
      if (pinned) {
        u.AIRole = units::kRoleAttacker;
      } else {
        // BombAbout allows at least 3 pursuers per area target.
        const int areaCap = p.Has(TAIFactor::BombAbout) ? std::max(3, cap + 2) : cap + 2;
        sets.attackable.forEach([&](int i) {
          p.Measure(i);
          if (std::abs(u.DX[i]) > 350 && choice.Consider(i, areaCap, choice.best)) {
            u.AIRole = units::kRoleAttacker;
          }
        });
      }
    }
  }

  // TargetLocked was cleared above, so Escaping ends up 1 exactly when nothing qualified.
  if (choice.chosen >= 0) {
    Lock(p, choice.chosen);
    Assess(p, choice.chosen, sets);
  }
  JettisonWithoutTargets(p, sets);
  u.Escaping = u.TargetLocked == 0 ? 1 : 0;
}

void ChooseAttackTarget(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  ClearRunBookkeeping(u);
  u.GroundTarget = 1;
  u.AIRole = units::kRoleAttacker;
  u.TargetLocked = 0;
  // Carrying a repair pack counts as having no bombs; gun attackers still search with guns alone.
  const bool noBombs = u.SubCount <= 0 || p.Has(TActFactor::HaveRPack);
  const bool gunAttacker = p.t.TypeFlags.has(TypeFlag::GunAttacker);
  const TargetSets sets = GroundTargetsOf(p.w, slot);
  const TCamp* camp = CampOf(p.w, u.Side);
  // Attackers and bombers return to refit as fighters do: without a home
  // base they would leave the battle once their bombs are gone.
  if (p.Has(TAIFactor::TouchDown)) FindHomeBase(ctx, slot);

  if (camp && !sets.attackable.empty() && (!noBombs || gunAttacker)) {
    // Bombers (350) and others (0) shift the distance floors below: a pinpoint target must lie
    // beyond range + 200 and an area target beyond range + 350. An aircraft that is not flying
    // ignores both floors.
    const int range = p.t.MoveClass == units::kMoveBomber ? 350 : 0;
    const int cap = BombingCap(*camp, sets);
    const bool flying = p.Flying();
    Choice choice{p, u.TargetUnit};
    if (p.Has(TAIFactor::PinPointBomb)) {
      sets.pinPoint.forEach([&](int i) {
        p.Measure(i);
        if (std::abs(u.DX[i]) > range + 200 || !flying) choice.Consider(i, cap + 4, choice.best);
      });
    }
    if (choice.chosen < 0) {
      sets.attackable.forEach([&](int i) {
        p.Measure(i);
        const int dx = u.DX[i];
        // Targets on the side the aircraft faces get three times the limit, so they win while less
        // than three times as far as the best so far: with best 400, such a target at 1000 beats
        // it. The previous target is exempt from the distance floor.
        const bool behind = range > 0 && Sign(dx) == u.Facing;
        const int limit = behind ? 3 * choice.best : choice.best;
        if (std::abs(dx) > range + 350 || i == choice.previous || !flying) {
          choice.Consider(i, cap + 2, limit);
        }
      });
    }
    if (choice.chosen >= 0) {
      Lock(p, choice.chosen);
      // A gun attacker without bombs keeps the lock but flies its target as a fighter.
      if (gunAttacker && noBombs) u.AIRole = units::kRoleFighter;
    }
  }
  JettisonWithoutTargets(p, sets);
  u.Escaping = u.TargetLocked == 0 ? 1 : 0;
}

}  // namespace avn::ai
