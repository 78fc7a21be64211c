// The evacuation script on a small battle: a marked rear-guard vehicle of
// side 1 and, where the case wants one, a convoy ship that is its Target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/battle_fixture.h"
#include "world/activation.h"
#include "world/scripted_events.h"

namespace avn::world {
namespace {

using testing::BattleFixture;

// These are the slots used for the rear guard and the convoy ship, both on side 1. The two texts
// are compared verbatim with what Texts() collects.
constexpr int kRearGuard = 1;
constexpr int kConvoy = 2;
const std::string kBoarding = "仏軍後衛部隊、乗船開始！";
const std::string kConvoyLost = "輸送船団第三陣、全滅！";

class ScriptedEventsTest : public BattleFixture {
 protected:
  // HasEvents together with EventNumber 1 selects the evacuation script that RunMissionEvents acts
  // on.
  void SetUp() override {
    Reset("陸陸陸港海");
    mission_.MissionFlags.add(world::MissionFlag::HasEvents);
    mission_.EventNumber = 1;
  }

  // Places a side-1 "Track" unit and marks it with UnDoneUE, which the script clears once it has
  // dealt with the unit. The unit is made an Escaper heading right and can also be made a Target.
  // Activate is called so that the side records count the unit before the script runs.
  TAct& RearGuard(int slot, int x, bool target = false) {
    TAct& u = Put(slot, "Track", 1, x);
    u.Factors.add(TActFactor::UnDoneUE);
    if (target) u.Factors.add(TActFactor::Target);
    u.AIFactors.add(TAIFactor::Escaper);
    u.AIFactors.add(TAIFactor::GoRight);
    Activate(slot);
    return u;
  }
  // The convoy's Target flag is what lets side 1 still hold a Target while the rear guard is
  // ashore.
  void Convoy() {
    Put(kConvoy, "S35", 1, 6000).Factors.add(TActFactor::Target);
    Activate(kConvoy);
  }

  // Camps[2] holds the opposing side's view of side 1, and its EnemyGround and EnemyTargets sets
  // list side-1 slots.
  TCamp& Listing() { return world_->Camps[2]; }
  // The big centre message, if any, then the message lines, oldest first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    if (!world_->Messages.centre().Text.empty()) texts.push_back(world_->Messages.centre().Text);
    for (const std::string& line : testing::MessageTexts(*world_)) texts.push_back(line);
    return texts;
  }
  // Reports each broken side-record rule as its own non-fatal failure so that a case can continue.
  void ExpectSoundRecords() {
    for (const std::string& broken : CheckSideInvariants(*world_)) ADD_FAILURE() << broken;
  }
};

TEST_F(ScriptedEventsTest, EachCallBoardsStoppedVehiclesOrOrdersAStandWhenTheConvoyIsGone) {
  enum Outcome { Waits, Boards, Stands };
  struct Case {
    const char* name;
    int eventNumber;
    bool convoyAfloat;
    int targetsEscaped;
    int state;  // of the rear guard
    int vx;
    int eventStateBefore;
    Outcome outcome;
    int eventStateAfter;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"still driving", 1, true, 0, stGround, 80, 0, Waits, 0, {}},
      {"stopped at the harbour", 1, true, 0, stGround, 0, 0, Boards, 1, {kBoarding}},
      {"stopped after others boarded", 1, true, 0, stGround, 0, 1, Boards, 1, {}},
      {"burning wreck", 1, true, 0, stDestroyed, 0, 0, Waits, 0, {}},
      {"finished wreck", 1, true, 0, stEmpty, 0, 0, Waits, 0, {}},
      {"convoy sunk", 1, false, 0, stGround, 80, 0, Stands, 2, {kConvoyLost}},
      {"convoy sunk while boarding", 1, false, 0, stGround, 0, 1, Stands, 2, {kConvoyLost}},
      {"convoy got away", 1, false, 1, stGround, 0, 0, Boards, 1, {kBoarding}},
      {"script finished", 1, false, 0, stGround, 0, 2, Waits, 2, {}},
      {"no script", 0, false, 0, stGround, 0, 0, Waits, 0, {}},
      {"unknown script", 2, false, 0, stGround, 0, 0, Waits, 0, {}},
  };
  // EventState goes from 0 to 1 when a stopped, live vehicle boards, and the boarding message is
  // posted only on that step. It goes to 2 when side 1 has no Target left afloat and none escaped.
  // State 2, or an EventNumber other than 1, leaves the units untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh battle because the previous case's units and script state would
    // otherwise remain.
    Reset("陸陸陸港海");
    mission_.EventNumber = c.eventNumber;
    TAct& u = RearGuard(kRearGuard, 5000);
    if (c.convoyAfloat) Convoy();
    world_->Camps[1].TargetsEscaped = c.targetsEscaped;
    u.State = static_cast<std::int8_t>(c.state);
    u.Vx = c.vx;
    world_->EventState = c.eventStateBefore;
    // This value is taken before the call, so the last check shows that boarding moves a vehicle
    // to stHeld without counting it as lost.
    const int vehiclesAlive = world_->Camps[1].VehiclesAlive;

    RunMissionEvents(*ctx_);

    EXPECT_EQ(world_->EventState, c.eventStateAfter);
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_EQ(u.Factors.has(TActFactor::UnDoneUE), c.outcome == Waits);
    EXPECT_EQ(u.State, c.outcome == Boards ? stHeld : c.state);
    EXPECT_EQ(Listing().EnemyGround.contains(kRearGuard), c.outcome != Boards);
    EXPECT_EQ(Rec().Count("HideMarks 1"), c.outcome == Boards ? 1 : 0);
    EXPECT_EQ(u.AIFactors.has(TAIFactor::Escaper), c.outcome != Stands);
    if (c.outcome == Stands) {
      EXPECT_EQ(u.ZoneLeft, 5000 - 320);
      EXPECT_EQ(u.ZoneRight, 5000 + 10);
    }
    // Aboard is neither lost nor escaped.
    EXPECT_EQ(world_->Camps[1].VehiclesAlive, vehiclesAlive);
    // Wreck states are left out here, presumably because the case forces a wreck state directly
    // onto a live record.
    if (c.state == stGround) ExpectSoundRecords();
  }
}

TEST_F(ScriptedEventsTest, TheBoardingMessageComesOnceAndTheStandOrdersOnce) {
  TAct& first = RearGuard(1, 4000, true);
  TAct& second = RearGuard(3, 4500);
  TAct& third = RearGuard(4, 4200);
  Convoy();
  first.Vx = 0;
  second.Vx = 0;
  third.Vx = 60;
  // The first two vehicles have stopped and board. The third is still moving, so it waits, and the
  // message appears only once.
  RunMissionEvents(*ctx_);
  EXPECT_EQ(first.State, stHeld);
  EXPECT_EQ(second.State, stHeld);
  EXPECT_EQ(Texts(), std::vector<std::string>{kBoarding});
  // A boarded vehicle stays a Target: the convoy is not wiped out while
  // the rear guard is aboard.
  EXPECT_TRUE(Listing().EnemyTargets.contains(1));
  ExpectSoundRecords();

  // The convoy is sunk and every Target of side 1 is gone: the vehicle
  // still ashore stands, once.
  Listing().EnemyTargets.clear();
  RunMissionEvents(*ctx_);
  // The stand sets ZoneRight to the vehicle's X plus 10, which is 4200+10. After the vehicle is
  // moved to 3000, the zone keeps 4210, which shows that the stand is ordered only once.
  EXPECT_EQ(third.ZoneRight, 4210);
  third.X = 3000;
  RunMissionEvents(*ctx_);
  EXPECT_EQ(third.ZoneRight, 4210);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kBoarding, kConvoyLost}));
}

TEST_F(ScriptedEventsTest, ABurningVehicleThatStoppedGoesOnToCountAsDestroyed) {
  Place(0, "ZERO21", 1, 1000);
  TAct& u = RearGuard(kRearGuard, 5000);
  Convoy();
  u.State = stDestroyed;
  u.Vx = 0;
  const int destroyed = world_->Camps[1].Destroyed;
  RunMissionEvents(*ctx_);
  // The script skips a burning vehicle, and the ordinary wreck handling turns it into stEmpty
  // after twelve frames and counts it once.
  Frames(12);
  EXPECT_EQ(u.State, stEmpty);
  EXPECT_EQ(u.WreckShown, 1);
  EXPECT_EQ(world_->Camps[1].Destroyed, destroyed + 1);
  EXPECT_EQ(world_->EventState, 0);
}

TEST_F(ScriptedEventsTest, TheEndOfTheBattleResetsTheScriptsProgress) {
  world_->EventState = 2;
  ClearCombatState(*world_);
  EXPECT_EQ(world_->EventState, 0);
}

}  // namespace
}  // namespace avn::world
