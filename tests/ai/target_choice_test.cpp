#include <gtest/gtest.h>

#include "ai_fixture.h"

namespace avn::ai::testing {
namespace {

class TargetChoiceTest : public AIFixture {};

// Which of a fighter's candidates it picks, by its AI factors.
TEST_F(TargetChoiceTest, FactorsDecideWhichKindOfTargetAFighterTakes) {
  struct Case {
    const char* name;
    std::vector<TAIFactor> factors;
    bool bomber;   // an enemy bomber 900 pixels ahead
    bool fighter;  // an enemy fighter 300 pixels ahead
    bool tank;     // an enemy tank 400 pixels ahead
    bool friendFighter;  // a fighter of its own side 200 pixels ahead
    int expected;        // slot, or -1 for no target
  };
  const std::vector<Case> cases = {
      {"fighter over bomber-free sky", {}, false, true, false, false, 2},
      {"interceptor ignores fighters", {TAIFactor::ICOnly}, false, true, false, false, -1},
      {"interceptor takes the bomber", {TAIFactor::ICOnly}, true, true, false, false, 1},
      {"a found bomber ends the search", {}, true, true, false, false, 1},
      {"dogfighter still takes the nearer fighter", {TAIFactor::PreferDF}, true, true, false, false,
       2},
      {"ground attacker still strafes the nearer tank", {TAIFactor::PreferGA}, true, false, true,
       false, 3},
      {"without PreferGA the bomber stays", {}, true, false, true, false, 1},
      {"berserker turns on its own side", {TAIFactor::Berserker}, false, false, false, true, 4},
      {"friends are no targets", {}, false, false, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    for (TAIFactor f : c.factors) u.AIFactors.add(f);
    if (c.bomber) Fly(1, "B17E", 2, 3900, 100, 300);
    if (c.fighter) Fly(2, "F6F5", 2, 3300, 100, -400);
    if (c.tank) Place(3, "Tiger", 2, 3400);
    if (c.friendFighter) Fly(4, "ZERO52", 1, 3200, 100, 400);
    Camp(1).Aggression = 2;
    ChooseFighterTarget(Ctx(), 10);
    if (c.expected < 0) {
      EXPECT_EQ(u.TargetLocked, 0);
      EXPECT_EQ(u.Escaping, 1);
    } else {
      EXPECT_EQ(u.TargetLocked, 1);
      EXPECT_EQ(u.TargetUnit, c.expected);
      EXPECT_EQ(u.Escaping, 0);
    }
  }
}

// An enemy fighter takes aggression + 1 pursuers; its previous pursuer gets
// one place more.
TEST_F(TargetChoiceTest, PursuerCapsLeaveTheSurplusFreeButKeepThePreviousTarget) {
  struct Case {
    int aggression;
    int pursuers;
    bool previous;
    bool chosen;
  };
  const Case cases[] = {
      {0, 0, false, true},  {0, 1, false, false}, {0, 1, true, true},  {0, 2, true, false},
      {2, 2, false, true},  {2, 3, false, false}, {2, 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "aggression " << c.aggression << " pursuers "
                                      << c.pursuers << (c.previous ? " previous" : ""));
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    u.EnemyFighterNear = 1;  // no lowering of the side's aggression
    TAct& e = Fly(2, "F6F5", 2, 3300, 100, -400);
    e.Pursuers = c.pursuers;
    u.TargetUnit = c.previous ? 2 : world::kNoTarget;
    Camp(1).Aggression = c.aggression;
    ChooseFighterTarget(Ctx(), 10);
    EXPECT_EQ(u.TargetLocked, c.chosen ? 1 : 0);
    if (c.chosen) {
      EXPECT_EQ(e.Pursuers, c.pursuers + 1);
    }
  }
}

// A bomber flying out is chased only when it is near, turns toward the
// pursuer, or a faster pursuer catches it within 600 frames (100 x distance
// over the speed difference) and before it reaches the edge.
TEST_F(TargetChoiceTest, EscapingBomberIsChasedOnlyWhenItCanBeCaught) {
  struct Case {
    const char* name;
    const char* chaser;
    int fromRightEdge;  // where the chaser flies; 0: the map's middle
    int distance;
    int bomberVx;
    bool chosen;
  };
  // F6F5 612 against the B17E's 510: 102 of difference, 600 frames cover 612 pixels.
  const Case cases[] = {
      {"near", "F6F5", 0, 450, 300, true},
      {"caught", "F6F5", 0, 580, 300, true},
      {"too slow a chaser", "ZERO21", 0, 580, 300, false},
      {"too far to catch", "F6F5", 0, 700, 300, false},
      {"over the edge first", "F6F5", 780, 580, 300, false},
      {"turning back toward us", "F6F5", 0, 2000, -300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸陸陸陸陸陸陸陸");
    const int x = c.fromRightEdge > 0 ? MapWidth() - c.fromRightEdge : MapWidth() / 2;
    TAct& u = Fly(10, c.chaser, 1, x, 100, 400);
    TAct& b = Fly(1, "B17E", 2, x + c.distance, 100, c.bomberVx);
    b.ExitDirection = 1;
    Camp(1).Aggression = 1;
    ChooseFighterTarget(Ctx(), 10);
    EXPECT_EQ(u.TargetLocked != 0, c.chosen);
  }
}

// Bombs go to the ground targets the unit's factors prefer, beyond the
// release distance; the cap follows the side's bombing allowance.
TEST_F(TargetChoiceTest, AttackersChooseAmongThePreferredGroundTargets) {
  struct Case {
    const char* name;
    std::vector<TAIFactor> factors;
    int pursuersOnShip;
    int expected;
  };
  const std::vector<Case> cases = {
      {"nearest beyond release distance", {}, 0, 2},
      {"naval bombing skips the tank", {TAIFactor::BombNavalEnemy}, 0, 3},
      {"land bombing skips the ship", {TAIFactor::BombLandEnemy}, 0, 2},
      // Restricted choices get a cap of allowance + 1 + 1 + 2 = 4.
      {"a full ship is left alone", {TAIFactor::BombNavalEnemy}, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset("陸陸海海海");
    TAct& u = Fly(10, "SUISEI", 1, 1000, 100, 400);
    for (TAIFactor f : c.factors) u.AIFactors.add(f);
    Place(1, "Tiger", 2, 1200);  // too close to bomb on this pass
    Place(2, "Tiger", 2, 1700);
    TAct& ship = Place(3, "Destroyer", 2, 4200);
    ship.Pursuers = c.pursuersOnShip;
    ChooseAttackTarget(Ctx(), 10);
    if (c.expected < 0) {
      EXPECT_EQ(u.TargetLocked, 0);
    } else {
      EXPECT_EQ(u.TargetUnit, c.expected);
      EXPECT_EQ(u.AIRole, units::kRoleAttacker);
    }
  }
}

// A dive bomber with TouchDown learns its base when it picks a target, so
// that once its bombs are gone it flies back to rearm instead of leaving.
TEST_F(TargetChoiceTest, TouchDownAttackersKnowTheirBaseAndReturnToRearm) {
  for (const bool touchDown : {true, false}) {
    SCOPED_TRACE(touchDown ? "TouchDown" : "no TouchDown");
    Reset("陸陸陸陸陸");
    // The right edge is nearer; the base lies far to the left.
    TAct& u = Fly(10, "SUISEI", 1, 7000, 100, 400);
    if (touchDown) u.AIFactors.add(TAIFactor::TouchDown);
    Place(20, "AirPort", 1, 1500);
    Place(2, "Tiger", 2, 8500);
    ChooseAttackTarget(Ctx(), 10);
    EXPECT_EQ(u.TargetUnit, 2);
    EXPECT_EQ(u.HomeBase, touchDown ? 20 : -1);

    u.SubCount = 0;
    DecideLeave(Ctx(), 10);
    EXPECT_EQ(u.Returning, touchDown ? 1 : 0);
    EXPECT_EQ(u.ExitDirection, touchDown ? -1 : 1);
  }
}

// With nothing left to bomb, a loaded aircraft drops its load to fight.
TEST_F(TargetChoiceTest, NoGroundTargetsMeansJettisoningBombs) {
  TAct& u = Fly(10, "ZERO21", 1, 1000, 100, 400);
  ASSERT_GT(u.SubCount, 0);
  Fly(2, "F6F5", 2, 1300, 100, -400);
  ChooseFighterTarget(Ctx(), 10);
  EXPECT_EQ(u.TargetUnit, 2);
  EXPECT_EQ(u.JettisonRequest, 1);

  Place(3, "Tiger", 2, 2000);
  u.JettisonRequest = 0;
  ChooseFighterTarget(Ctx(), 10);
  EXPECT_EQ(u.JettisonRequest, 0);
}

TEST_F(TargetChoiceTest, SideLevelsFollowTheBalanceAndKeepTheirValueOverZero) {
  Camp(1).FightersInCombat = 10;
  Camp(1).BombersInCombat = 6;
  Camp(2).FightersInCombat = 4;
  Camp(2).BombersInCombat = 1;
  Camp(2).GroundAlive = 3;
  Camp(1).GroundAlive = 0;
  Camp(2).BombingAllowance = 7;
  ComputeSideAILevels(*world_);
  EXPECT_EQ(Camp(1).Aggression, 2);         // 10 / (4 + 1)
  EXPECT_EQ(Camp(2).Aggression, 0);         // 4 / (10 + 6)
  EXPECT_EQ(Camp(1).BombingAllowance, 2);   // 6 / 3
  EXPECT_EQ(Camp(2).BombingAllowance, 7);   // no ground units of side 1: unchanged
}

}  // namespace
}  // namespace avn::ai::testing
