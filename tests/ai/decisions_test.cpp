/*
 * Tests the air AI's decision routines, each on a small battle built by hand. A test sets up units
 * and sides with the AIFixture helpers (Reset, Fly, Place, Camp), sets the fields that matter,
 * calls one routine on a slot and checks the request fields that routine writes. Table-driven
 * tests call Reset at the start of each case, so no unit or side setting carries over into the
 * next case. Where a home base matters, FindHomeBase runs before DecideLeave, because DecideLeave
 * steers by the HomeBase field it sets.
 */
#include <gtest/gtest.h>

#include "ai_fixture.h"

namespace avn::ai::testing {
namespace {

using world::TCampEscFactor;

class DecisionsTest : public AIFixture {};

// Who leaves once the battle is decided, and which way.
TEST_F(DecisionsTest, DecidedBattleSendsTheWinnersEIEAircraftOut) {
  // The cases are read this way: a positive timeResult is a win for side 1, a negative one a win
  // for side 2, and 0 leaves the battle undecided. That is why side 2 with 1 stays and side 2 with
  // -1 leaves.
  struct Case {
    const char* name;
    int side;
    int timeResult;
    bool eie;
    bool leaves;
  };
  const Case cases[] = {
      {"winner with EIE", 1, 1, true, true},
      {"winner without EIE stays", 1, 1, false, false},
      {"undecided battle", 1, 0, true, false},
      {"side 2 wins, seen from side 2", 2, -1, true, true},
      {"loser keeps fighting", 2, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸陸陸陸");
    // Both sides get the same escape set, so the result depends only on side, EIE and TimeResult.
    for (int s : {1, 2}) Camp(s).Escape = {TCampEscFactor::Succeed};
    TAct& u = Fly(10, "ZERO21", c.side, 3000, 100, 400);
    if (c.eie) u.AIFactors.add(TAIFactor::EIE);
    // The unit is locked on a target, so any departure here comes from the battle result and not
    // from the unit being free.
    u.TargetLocked = 1;
    world_->TimeResult = c.timeResult;
    DecideLeave(Ctx(), 10);
    EXPECT_EQ(u.ExitDirection != 0, c.leaves);
    EXPECT_EQ(u.JettisonRequest != 0, c.leaves);
    if (c.leaves) {
      // The exit is the sign of the unit's offset from the map's middle. A unit left of the middle
      // gets -1 and leaves by the left edge.
      EXPECT_EQ(u.ExitDirection, world::Sign(u.X - MapWidth() / 2));
      EXPECT_EQ(u.Wandering, 0);
    }
  }
}

TEST_F(DecisionsTest, ExitAvoidsABarredEdgeAndTouchDownUnitsGoHome) {
  // The unit is empty of gun ammunition, and that alone is enough to make it leave.
  TAct& u = Fly(10, "ZERO21", 1, 1000, 100, 400);  // the left edge is nearer
  u.GunAmmo = 0;
  DecideLeave(Ctx(), 10);
  EXPECT_EQ(u.ExitDirection, -1);

  // NoL bars the left edge, so the same unit turns to the farther right edge.
  Camp(1).Escape.add(TCampEscFactor::NoL);
  DecideLeave(Ctx(), 10);
  EXPECT_EQ(u.ExitDirection, 1);

  // A base far to the right of the unit, though the left edge is nearer.
  TAct& base = Place(20, "AirPort", 1, 8000);
  ASSERT_TRUE(Type(base).TypeFlags.has(units::TypeFlag::Airfield));
  u.AIFactors.add(TAIFactor::TouchDown);
  // The escape set goes back to the default, so the rightward exit checked below comes from the
  // base at 8000 and not from a barred edge.
  Camp(1).Escape = world::kDefaultEscape;
  FindHomeBase(Ctx(), 10);
  EXPECT_EQ(u.HomeBase, 20);
  DecideLeave(Ctx(), 10);
  EXPECT_EQ(u.ExitDirection, 1);
  EXPECT_EQ(u.Returning, 1);
}

// The autopilot takes the player's aircraft home to be repaired once it is
// badly hurt, where a computer pilot without EID fights on.
TEST_F(DecisionsTest, HurtAutopilotGoesHomeForRepair) {
  struct Case {
    const char* name;
    int slot;
    bool autopilot;
    int hitPercent;
    bool repairPack;
    bool baseStands;
    int repairablePercent;
    bool returns;
  };
  const Case cases[] = {
      {"below half", 0, true, 40, false, true, 10, true},
      {"above half", 0, true, 60, false, true, 10, false},
      {"too little a landing would mend", 0, true, 40, false, true, 9, false},
      {"the player at the stick", 0, false, 40, false, true, 10, false},
      {"a computer pilot", 10, true, 40, false, true, 10, false},
      {"a repair pack left", 0, true, 40, true, true, 10, false},
      {"the base is gone", 0, true, 40, false, false, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸陸陸陸");
    Ctx().settings.Autopilot = c.autopilot;
    // The right edge is nearer; the base lies far to the left.
    TAct& u = Fly(c.slot, "ZERO21", 1, 7000, 100, 400);
    u.AIFactors.add(TAIFactor::TouchDown);
    u.TargetLocked = 1;
    // The percentage uses integer arithmetic: 40 percent of MaxHitPoints 400 gives HitPoints 160.
    u.HitPoints = u.MaxHitPoints * c.hitPercent / 100;
    // The long double keeps the fraction. The cases set the threshold: 10 percent of repairable
    // damage sends the unit home, 9 percent does not.
    u.RepairableDamage = u.MaxHitPoints * c.repairablePercent / 100.0L;
    if (c.repairPack) {
      u.Factors.add(TActFactor::HaveRPack);
      // A repair pack in hand, HaveRPack with one unit in SubCount, keeps the unit fighting
      // instead of going home.
      u.SubCount = 1;
    }
    TAct& base = Place(20, "AirPort", 1, 1500);
    // The base is looked up before it is destroyed, so HomeBase is 20 in every case. The "base is
    // gone" case therefore tests DecideLeave's own check of the base's state.
    FindHomeBase(Ctx(), c.slot);
    ASSERT_EQ(u.HomeBase, 20);
    if (!c.baseStands) base.State = world::stDestroyed;
    DecideLeave(Ctx(), c.slot);
    EXPECT_EQ(u.Returning, c.returns ? 1 : 0);
    // -1 points at the base on the left, even though the right edge is nearer to x 7000.
    EXPECT_EQ(u.ExitDirection, c.returns ? -1 : 0);
  }
}

TEST_F(DecisionsTest, FreeUnitsWanderAndANewLockEndsIt) {
  TAct& u = Fly(10, "ZERO21", 1, 9000, 100, 400);
  // The unit is escaping with no lock, so it is free. It is expected to wander toward the nearer
  // right edge without jettisoning anything.
  u.Escaping = 1;
  DecideLeave(Ctx(), 10);
  EXPECT_EQ(u.Wandering, 1);
  EXPECT_EQ(u.JettisonRequest, 0);
  EXPECT_EQ(u.ExitDirection, 1);
  // ClearRunState keeps the exit while the unit is still free. Once TargetLocked is set, it clears
  // both ExitDirection and Wandering.
  ClearRunState(u);
  EXPECT_EQ(u.ExitDirection, 1);  // still free
  u.TargetLocked = 1;
  ClearRunState(u);
  EXPECT_EQ(u.ExitDirection, 0);
  EXPECT_EQ(u.Wandering, 0);
}

// The gun solution fires only when the guns bear on the target.
TEST_F(DecisionsTest, GunSolutionFiresAlongTheLineOfSight) {
  struct Case {
    int dx;
    int dy;  // target above (+) or below (-) the shooter's y
    bool fires;
  };
  // Only the first two fields fire in line. A target 200 pixels ahead but 120 off the line is
  // missed, one only 10 ahead is too close, and 300 ahead and 20 below still fires.
  const Case cases[] = {{200, 0, true}, {200, 120, false}, {10, 0, false}, {300, -20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    // The target is placed at 100 - dy, so a positive dy puts it above the shooter. It flies at
    // the shooter's speed.
    TAct& t = Fly(2, "F6F5", 2, 3000 + c.dx, 100 - c.dy, 400);
    u.TargetUnit = 2;
    CheckGunSolution(Ctx(), 10);
    EXPECT_EQ(u.FireRequest != 0, c.fires);
    // The target's Threat becomes 3 when the guns bear on it and stays 0 otherwise.
    EXPECT_EQ(t.Threat, c.fires ? 3 : 0);
  }
}

// A friend nearer in the cone holds the fire; an enemy nearer draws it.
TEST_F(DecisionsTest, FireDecisionHoldsForFriendsInTheCone) {
  for (bool friendFirst : {true, false}) {
    SCOPED_TRACE(friendFirst ? "friend nearer" : "enemy nearer");
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    // The friend and the enemy swap places between 120 and 250 pixels ahead, both on the line of
    // fire.
    Fly(2, "F6F5", 2, 3000 + (friendFirst ? 250 : 120), 100, 400);
    Fly(3, "ZERO52", 1, 3000 + (friendFirst ? 120 : 250), 100, 400);
    u.TargetUnit = 2;
    // FireRequest is set beforehand, so the test checks whether DecideFire withdraws it.
    u.FireRequest = 1;
    DecideFire(Ctx(), 10);
    EXPECT_EQ(u.FireRequest != 0, !friendFirst);
  }
}

TEST_F(DecisionsTest, RepairPacksGoOnWhenHurtDryOrJettisoned) {
  struct Case {
    const char* name;
    int hitPercent;
    long double repairable;
    int ammo;
    bool jettison;
    bool uses;
  };
  const Case cases[] = {
      {"healthy", 100, 0, 50, false, false},
      {"hurt with damage to mend", 20, 50, 50, false, true},
      {"hurt with nothing to mend", 20, 10, 50, false, false},
      {"no rounds left", 100, 0, 0, false, true},
      {"jettison turns into a repair", 100, 0, 50, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    u.Factors.add(TActFactor::HaveRPack);
    u.SubCount = 1;
    u.HitPoints = u.MaxHitPoints * c.hitPercent / 100;
    u.RepairableDamage = c.repairable;
    u.GunAmmo = c.ammo;
    u.JettisonRequest = c.jettison ? 1 : 0;
    UseRepairPack(Ctx(), 10);
    EXPECT_EQ(u.SubRequest != 0, c.uses);
    // The jettison request is cleared in every case, whether or not the pack is used.
    EXPECT_EQ(u.JettisonRequest, 0);
  }
}

}  // namespace
}  // namespace avn::ai::testing
