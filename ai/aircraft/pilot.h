// The current aircraft as its computer pilot sees it: its record, its type,
// the battle's tables and the simulation's random source, with the small
// judgements every manoeuvre shares.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "world/activation.h"
#include "world/update.h"

namespace avn::ai {

using world::TActFactor;
using world::TAct;
using world::TAIFactor;
using units::TFig;
using units::TypeFlag;

class Pilot {
 public:
  // Inline, as is the type look-up: every step of every pilot makes one.
  Pilot(world::BattleContext& battle, int unit)
      : ctx(battle),
        w(battle.world),
        slot(unit),
        u(battle.world.Units[unit]),
        t(TypeOf(battle.world.Units[unit])) {
    // The distance tables are kept for the current unit.
    w.CurrentUnit = unit;
  }

  world::BattleContext& ctx;
  world::World& w;
  const int slot;
  TAct& u;
  const TFig& t;

  // Uniform draws from the simulation's generator: 0 .. n-1, -1..+1, -1 or +1.
  int Random(int n) const { return ctx.rng.below(n); }
  int RandomStick() const { return Random(3) - 1; }
  int RandomSign() const { return Random(2) == 0 ? -1 : 1; }

  TAct& Unit(int k) const { return w.Units[k]; }
  const TFig& TypeOf(const TAct& unit) const { return world::TypeOf(ctx.catalogue, unit); }
  const units::TBulS& Weapon(int index) const;

  // The target as a slot of the distance tables; "no target" is the last
  // slot, which the tables have room for.
  int TargetSlot() const { return std::clamp(u.TargetUnit, 0, world::kUnitSlots - 1); }

  // Brings this unit's distance tables up to date for slot k.
  void Measure(int k) const { world::GetRX(w, k); }

  bool Has(TAIFactor f) const { return u.AIFactors.has(f); }
  bool Has(TActFactor f) const { return u.Factors.has(f); }
  bool Flying() const { return u.State == world::stFlying; }
  bool Reversing() const { return u.Turning != 0; }
  bool InRoll() const { return u.RollTimer > 0; }
  int Height() const { return u.GroundY - u.Y; }
  // Skill 1 (trainee) to 5 (ace); a stray value from mission data reads as
  // the nearest of them. After FlyByCrew, the crew's steadiness instead.
  int Skill() const { return crewSkill_ != 0 ? crewSkill_ : std::clamp(u.Skill, 1, 5); }
  // A torpedo bomber's crew flies its run, jinks and evades by its
  // steadiness, (temperament + 6) / 3, in place of the pilot's skill.
  void FlyByCrew() { crewSkill_ = (Temper() + 6) / 3; }
  int Temper() const { return u.Temperament; }
  // Runs on this unit's turn of a k-frame cycle.
  bool OnTurn(int k) const { return w.BattleFrame % k == slot % k; }
  bool AtTopSpeed() const { return std::abs(u.Vx) >= u.MaxSpeed; }
  // A loaded dropped weapon (bombs and torpedoes).
  bool CarriesDroppedWeapon() const;
  bool CarriesRockets() const { return Has(TActFactor::HaveRocket) && u.SubCount > 0; }

  // A half loop: pull the other way until the aircraft faces it.
  void StartReversal() {
    u.Turning = 1;
    u.StickX = -u.Facing;
  }

 private:
  int crewSkill_ = 0;
};

// Where the target lies: centre distance, direction toward it (dirY +1
// when it is lower) and whether it is close or to the right.
struct Bearing {
  int dx = 0;
  int dy = 0;
  int dirX = 0;
  int dirY = 0;
  bool closeOrRight = false;
};

// Measures slot k and reads the bearing of it.
Bearing BearingOf(const Pilot& p, int k);

// Room to fly a half loop: `minHeight` is the least height above the ground
// (51 for fighters and bombers, 151 for attackers and torpedo aircraft).
bool CanTurn(const Pilot& p, int minHeight);
// The dive must end now or the aircraft strikes the ground.
bool MustPullUp(const Pilot& p);
// A fighter diving faster than it can pull out of.
bool DivingTooFast(const Pilot& p);

// Degrees of arctan(num / den); a zero denominator gives the vertical.
long double AtanDegrees(long double num, long double den);

// The vertical commands shared by the manoeuvres.
void HoldAltitude(Pilot& p);
// Every 10 frames: too close to another unit of its kind going the same
// way, it drops back or pulls ahead (Spacing).
void KeepFormation(Pilot& p);
void JinkOnApproach(Pilot& p);
// `dirX` is the way the unit wants to go.
void EvadeWhileLeaving(Pilot& p, int dirX);
// Level flight toward `dirX` (0: on as it faces), turning about when it
// faces away and is at least `minTurnHeight` up, evading enemy fighters.
void FlyOn(Pilot& p, int dirX, int minTurnHeight);
// Flies toward the home base and onto its runway or deck. False when the
// base is gone (the unit stops returning) and the caller flies on.
bool ApproachBase(Pilot& p);
// A returning unit near its base: ahead within 960 pixels, or within 240.
bool NearHomeBase(const Pilot& p);
// A returning unit near its base flies onto it, deciding every 30 frames
// whether to land; true when it did so and the frame's flying is done.
bool FlyHome(Pilot& p);

// Frames a bomb released at height y with vertical speed vy takes to reach
// the ground: the height over the mean of its first and last speed.
int FallTime(int y, int vy);

// A reversal is over once the aircraft faces the way it pulled.
void EndReversal(Pilot& p);

// The sign of a real value.
inline int SignOf(long double v) {
  return (v > 0) - (v < 0);
}

}  // namespace avn::ai
