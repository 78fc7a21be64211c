/*
 * Checks the arithmetic behind the results screen. ComputeSideFigures condenses one side's TCamp
 * record into aircraft and ground totals, and ComputeReward turns the mission outcome, the
 * player's aircraft type and the player's side figures into itemised RewardLines with a total.
 * DamageRate gives a whole percentage of hit points lost, and ResultsScreenLeaves decides when the
 * screen may close. Each table case runs under SCOPED_TRACE so that a failure names the case.
 */
#include "world/results.h"

#include <gtest/gtest.h>

namespace avn::world {
namespace {

// Side 1 of a small raid: two fighters and two bombers, of which one
// fighter escaped, one was shot down and one bomber did not come back;
// three ground units, of which a tank and a ship were destroyed.
TCamp RaidSide() {
  TCamp c;
  c.FightersTotal = 2;
  c.FightersAlive = 0;
  c.FightersEscaped = 1;
  c.BombersTotal = 2;
  c.BombersAlive = 1;
  c.BombersEscaped = 0;
  c.GroundTotal = 5;
  c.GroundAlive = 2;
  c.GroundEscaped = 1;
  c.VehiclesTotal = 3;
  c.VehiclesAlive = 1;
  c.VehiclesEscaped = 1;
  c.ShipsTotal = 2;
  c.ShipsAlive = 1;
  c.LostOnGround = 1;
  return c;
}

// The expected values add alive and escaped units as returned. Aircraft returned is 0+1 fighters
// plus 1+0 bombers, which makes 2 of 4, so 2 are lost. Ground survivors are 2 alive plus 1
// escaped, which makes 3 of 5. Vehicles lost are 3-1-1=1 and ships lost are 2-1=1.
TEST(SideFigures, CountsWhatReturnedAndWhatWasLost) {
  const SideFigures f = ComputeSideFigures(RaidSide());
  EXPECT_EQ(f.AircraftTotal, 4);
  EXPECT_EQ(f.AircraftReturned, 2);
  EXPECT_EQ(f.AircraftLost(), 2);
  EXPECT_EQ(f.GroundTotal, 5);
  EXPECT_EQ(f.GroundSurvivors, 3);
  EXPECT_EQ(f.GroundLost(), 2);
  EXPECT_EQ(f.VehiclesLost, 1);
  EXPECT_EQ(f.ShipsLost, 1);
  EXPECT_EQ(f.LostOnGround, 1);
}

// Builds a catalogue entry carrying only a name, a role and, on request, the Special flag, since
// these are the only type fields the reward cases vary.
units::TFig Type(const char* name, int role, bool special) {
  units::TFig t;
  t.Name = name;
  t.Role = role;
  if (special) t.TypeFlags.add(units::TypeFlag::Special);
  return t;
}

TEST(Reward, EveryBonusAndPenalty) {
  struct Case {
    const char* what;
    RewardInput input;
    units::TFig type;
    SideFigures own;
    RewardLines want;
  };
  const units::TFig fighter = Type("A6M2", units::kRoleFighter, false);
  // Every aircraft came back, so no case that uses it can carry a loss penalty.
  const SideFigures allBack{.AircraftTotal = 3, .AircraftReturned = 3};
  // The expectations trace these rules. The mission reward is paid only when TimeResult is 1.
  // KillBonus equals KillScore. GroundBonus is GroundDamage halved and truncated toward zero, so
  // 31 gives 15 and -7 gives -3. For a non-fighter role both bonuses are doubled after halving, so
  // 31 gives 30 and 3 gives 2. Each lost aircraft costs 25, so 4 sent and 1 back gives -75.
  // Friendly fire costs twice the damage, so 120 gives -240.
  const Case cases[] = {
      {"success pays the mission reward and the kills",
       {.TimeResult = 1, .MissionReward = 500, .KillScore = 40, .GroundDamage = 31},
       fighter,
       allBack,
       {.Mission = 500, .KillBonus = 40, .GroundBonus = 15, .Total = 555}},
      {"shot down: the player's own aircraft is a loss",
       {.TimeResult = -1, .MissionReward = 500, .KillScore = 10},
       fighter,
       {.AircraftTotal = 3, .AircraftReturned = 2},
       {.KillBonus = 10, .LossPenalty = -25, .Total = -15}},
      {"a failed mission pays nothing for itself but keeps the bonuses",
       {.TimeResult = -1, .MissionReward = 800, .KillScore = 30, .GroundDamage = 9},
       fighter,
       allBack,
       {.KillBonus = 30, .GroundBonus = 4, .Total = 34}},
      {"an undecided battle pays no mission reward",
       {.TimeResult = 0, .MissionReward = 800},
       fighter,
       allBack,
       {}},
      {"friendly fire can make the total negative",
       {.TimeResult = 1, .MissionReward = 100, .FriendlyFireDamage = 120},
       fighter,
       {.AircraftTotal = 4, .AircraftReturned = 1},
       {.Mission = 100, .LossPenalty = -75, .FriendlyFirePenalty = -240, .Total = -215}},
      {"an attacker is paid double for kills and ground damage",
       {.TimeResult = 1, .MissionReward = 200, .KillScore = 40, .GroundDamage = 31},
       Type("IL2", units::kRoleAttacker, false),
       allBack,
       {.Mission = 200, .KillBonus = 80, .GroundBonus = 30, .Total = 310}},
      {"any role but fighter is doubled",
       {.TimeResult = 1, .KillScore = 5, .GroundDamage = 3},
       Type("B17", units::kRoleAntiAir, false),
       allBack,
       {.KillBonus = 10, .GroundBonus = 2, .Total = 12}},
      {"the cheaper special type costs 2500",
       {.TimeResult = 1, .MissionReward = 3000},
       Type("DIDOZU0", units::kRoleFighter, true),
       allBack,
       {.Mission = 3000, .SpecialAircraftPenalty = -2500, .Total = 500}},
      {"any other special type costs 10000",
       {.TimeResult = 1, .MissionReward = 3000},
       Type("DIDOZU1", units::kRoleFighter, true),
       allBack,
       {.Mission = 3000, .SpecialAircraftPenalty = -10000, .Total = -7000}},
      {"the name alone does not make a type special",
       {.TimeResult = 1, .MissionReward = 3000},
       Type("DIDOZU0", units::kRoleFighter, false),
       allBack,
       {.Mission = 3000, .Total = 3000}},
      {"odd negative ground damage halves toward zero",
       {.TimeResult = 1, .GroundDamage = -7},
       fighter,
       allBack,
       {.GroundBonus = -3, .Total = -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ComputeReward(c.input, c.type, c.own), c.want);
  }
}

// From the cases, the result is (maxHp-hp)*100/maxHp, truncated and capped at 100. For example, 1
// of 3 left is 200/3, which truncates to 66. A maxHp of 0 yields 0.
TEST(DamageRate, WholePercentOfHitPointsLost) {
  struct Case {
    int hp, maxHp, want;
  };
  const Case cases[] = {
      {100, 100, 0},  {0, 100, 100},  // shot down
      {-35, 100, 100},                // a wreck below zero still reads 100
      {2, 3, 33},     {1, 3, 66},     // truncated, not rounded
      {5, 0, 0},                      // no hit points to lose: no division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHp);
    EXPECT_EQ(DamageRate(c.hp, c.maxHp), c.want);
  }
}

// A button closes the screen only from frame 91 onward, and frame 1201 closes it without one.
// Frames 90 and 1200 are the last frames that still hold the screen.
TEST(ResultsScreenLeaves, AButtonAfterNinetyFramesOrTheTimeout) {
  struct Case {
    int frames;
    bool button;
    bool leaves;
  };
  const Case cases[] = {
      {90, true, false},    {91, true, true},     {91, false, false},
      {1200, false, false}, {1201, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << (c.button ? " with button" : ""));
    EXPECT_EQ(ResultsScreenLeaves(c.frames, c.button), c.leaves);
  }
}

}  // namespace
}  // namespace avn::world
