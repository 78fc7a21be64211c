/*
 * Tests the win/lose evaluation at two levels. SideWinScore is checked as a pure function over
 * hand-built side records, and each case runs once for side 1 and once for side 2 with the own and
 * enemy records swapped. CheckWinorLose is then driven inside a BattleFixture world over several
 * evaluations in a row. Each evaluation checks the result in TimeResult, the number of centre
 * messages posted and the sounds recorded. The fixture gives both sides the SplashOne condition,
 * so Meet decides which sides hold by setting the opponent's Destroyed count.
 */
#include "world/win_lose.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace avn::world {
namespace {

using testing::BattleFixture;

// Builds a UnitSet by passing each listed slot number to add, in the order given.
UnitSet Slots(std::initializer_list<int> slots) {
  UnitSet set;
  for (const int s : slots) set.add(s);
  return set;
}

// The expected scores are 0 or 1 for plain conditions, but under OrCheck the score counts the met
// conditions, so it can reach 2.
TEST(SideWinScore, EachConditionAgainstSmallSideRecords) {
  struct Case {
    const char* what;
    std::function<void(TCamp& own, TCamp& enemy)> setUp;
    int score;
  };
  using F = TcampFactor;
  const Case cases[] = {
      {"no condition never wins", [](TCamp&, TCamp&) {}, 0},
      {"only unevaluated elements never win",
       [](TCamp& o, TCamp&) {
         // Per the expected score, these elements contribute nothing on their own, so a condition
         // made only of them never scores.
         o.WinCond = {F::NoEnemyTarget, F::MoreHead, F::PCheckEnable};
       },
       0},
      {"no enemy fighter left", [](TCamp& o, TCamp&) { o.WinCond = {F::NoEnemyFighter}; }, 1},
      {"an enemy fighter left",
       [](TCamp& o, TCamp&) {
         o.WinCond = {F::NoEnemyFighter};
         o.EnemyFighters.add(9);
       },
       0},
      {"every present condition must be met",
       [](TCamp& o, TCamp&) {
         // SplashOne needs an enemy loss, and the enemy's Destroyed is still zero, so the combined
         // condition fails even though NoEnemyFighter holds.
         o.WinCond = {F::NoEnemyFighter, F::SplashOne};
       },
       0},
      {"OrCheck: one met of two",
       [](TCamp& o, TCamp&) {
         o.WinCond = {F::OrCheck, F::NoEnemyFighter, F::SplashOne};
       },
       1},
      {"OrCheck counts the met conditions",
       [](TCamp& o, TCamp& e) {
         o.WinCond = {F::OrCheck, F::NoEnemyFighter, F::SplashOne};
         // One enemy loss also meets SplashOne, so with OrCheck both conditions count and the
         // score is 2 rather than 1.
         e.Destroyed = 1;
       },
       2},
      {"OrCheck alone is no condition", [](TCamp& o, TCamp&) { o.WinCond = {F::OrCheck}; }, 0},
      {"TemporaryVoid holds every win back",
       [](TCamp& o, TCamp&) {
         o.WinCond = {F::TemporaryVoid, F::NoEnemyFighter};
       },
       0},
      {"Splash80Per against nothing fielded",
       [](TCamp& o, TCamp&) { o.WinCond = {F::Splash80Per}; }, 1},
      {"Splash80Per: 3 of 4 is short",
       [](TCamp& o, TCamp& e) {
         // 3 destroyed of 4 fielded is 75%, under the 80% bar, so the score is 0.
         o.WinCond = {F::Splash80Per};
         e.Fielded = 4;
         e.Destroyed = 3;
       },
       0},
      {"Splash80Per: 4 of 5",
       [](TCamp& o, TCamp& e) {
         // 4 of 5 is exactly 80%, and it scores, so the bar counts as met when the share is equal
         // to it, not only above it.
         o.WinCond = {F::Splash80Per};
         e.Fielded = 5;
         e.Destroyed = 4;
       },
       1},
      {"Splash50Per: 1 of 3 is short",
       [](TCamp& o, TCamp& e) {
         // 1 of 3 is about 33%, under 50%.
         o.WinCond = {F::Splash50Per};
         e.Fielded = 3;
         e.Destroyed = 1;
       },
       0},
      {"SplashEnemyPer against nothing fielded", [](TCamp& o, TCamp&) { o.SplashEnemyPer = 100; },
       1},
      {"SplashEnemyPer 34: 1 of 3 is short",
       [](TCamp& o, TCamp& e) {
         // 1 of 3 is 33.3%, which stays under a threshold of 34, so the share is not rounded up to
         // meet it.
         o.SplashEnemyPer = 34;
         e.Fielded = 3;
         e.Destroyed = 1;
       },
       0},
      {"SplashTargetPer against no enemy target", [](TCamp& o, TCamp&) { o.SplashTargetPer = 50; },
       1},
      {"SplashTargetPer: escaped targets are not destroyed",
       [](TCamp& o, TCamp& e) {
         // Of 4 targets, 1 is alive and 2 escaped, leaving 1 destroyed: 25%, under 50%. Counting
         // the escaped targets as destroyed would give 75% and score 1.
         o.SplashTargetPer = 50;
         e.TargetsTotal = 4;
         e.TargetsAlive = 1;
         e.TargetsEscaped = 2;
       },
       0},
      {"EscFriendTargetPer against no own target",
       [](TCamp& o, TCamp&) { o.EscFriendTargetPer = 50; }, 1},
      {"EscFriendTargetPer: 1 of 2 escaped",
       [](TCamp& o, TCamp&) {
         // 1 escaped of 2 own targets is 50%, which meets a threshold of 50.
         o.EscFriendTargetPer = 50;
         o.TargetsTotal = 2;
         o.TargetsEscaped = 1;
       },
       1},
      {"SplashAllTarget fails for good once an enemy target escaped",
       [](TCamp& o, TCamp& e) {
         o.WinCond = {F::SplashAllTarget};
         // An escaped enemy target can never be destroyed, so SplashAllTarget scores 0 here even
         // though no other target is recorded.
         e.TargetsEscaped = 1;
       },
       0},
      {"TargetEscape: an own command unit left",
       [](TCamp& o, TCamp&) {
         o.WinCond = {F::TargetEscape};
         o.CommandEscaped = 1;
       },
       1},
      {"TargetEscape: nothing of ours left",
       [](TCamp& o, TCamp&) { o.WinCond = {F::TargetEscape}; }, 0},
      {"NoEnemyUnrelease ignores frozen aircraft and troops aboard",
       [](TCamp& o, TCamp&) {
         // Slot 5 is excluded as frozen from the start and slot 6 as aboard, so no slot counts as
         // still waiting.
         o.WinCond = {F::NoEnemyUnrelease};
         o.EnemyWaiting = Slots({5, 6});
         o.EnemyFrozenFromStart = Slots({5});
         o.EnemyAboard = Slots({6});
       },
       1},
      {"NoEnemyUnrelease: a later wave still waits",
       [](TCamp& o, TCamp&) {
         o.WinCond = {F::NoEnemyUnrelease};
         // Slot 7 is in neither exclusion set, so it keeps the enemy counted as unreleased.
         o.EnemyWaiting = Slots({5, 7});
         o.EnemyFrozenFromStart = Slots({5});
       },
       0},
      {"PassDestined",
       [](TCamp& o, TCamp&) {
         // With DestinationReached set, PassDestined together with these No* elements scores 1 on
         // otherwise empty records.
         o.WinCond = {F::PassDestined, F::NoEnemyEmbark, F::NoEnemyHead,
                      F::NoEnemyFleet, F::NoEnemyTank,   F::NoEnemyBomber};
         o.DestinationReached = 1;
       },
       1},
  };
  // The own record sits at index side and the enemy's at 3 - side, so side 1 reads records 1 and 2
  // and side 2 reads 2 and 1.
  for (const Case& c : cases) {
    for (const int side : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + ", side " + std::to_string(side));
      // Fresh default records for each run keep a case's set-up from leaking into the next case or
      // the other side's run.
      auto camps = std::make_unique<SideRecords>();
      c.setUp((*camps)[static_cast<std::size_t>(side)],
              (*camps)[static_cast<std::size_t>(3 - side)]);
      EXPECT_EQ(SideWinScore(*camps, side), c.score);
    }
  }
}

class WinLoseTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Both sides win on the same condition but with distinct comments, so the centre text shows
    // which side's win was announced.
    world_->Camps[1].WinCond = {TcampFactor::SplashOne};
    world_->Camps[1].WinComment = "W1";
    world_->Camps[2].WinCond = {TcampFactor::SplashOne};
    world_->Camps[2].WinComment = "W2";
  }
  // Side 1's condition holds while side 2 has lost a unit, and the other
  // way round.
  void Meet(bool side1, bool side2) {
    world_->Camps[2].Destroyed = side1 ? 1 : 0;
    world_->Camps[1].Destroyed = side2 ? 1 : 0;
  }
};

// In the first case, side 1 wins at step 0 and stays silent on the repeat at step 1. Side 2 then
// overturns it at step 2, and the result stays at -1 even after side 2's condition lapses at steps
// 3 and 4.
TEST_F(WinLoseTest, PriorityAndSilentRepeats) {
  struct Step {
    bool side1, side2;
    int result;
    // The centre messages this evaluation shows, in order; the list keeps
    // only the last, so the count and the last text are checked.
    std::vector<std::string> messages;
    std::vector<int> sounds;
  };
  struct Case {
    const char* what;
    bool reversePrior;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"side 2 overturns side 1 and its win is final",
       false,
       {{true, false, 1, {"W1"}, {37}},
        {true, false, 1, {}, {}},
        {true, true, -1, {"W2"}, {38}},
        {true, false, -1, {}, {}},
        {false, false, -1, {}, {}}}},
      {"both at once: side 1 speaks first, side 2 decides",
       false,
       {{true, true, -1, {"W1", "W2"}, {37, 38}}, {true, true, -1, {}, {}}}},
      {"ReversePrior: side 1 overturns side 2 and then holds",
       true,
       {{false, true, -1, {"W2"}, {38}},
        {true, true, 1, {"W1"}, {37}},
        {true, true, 1, {}, {}},
        {false, true, -1, {"W2"}, {38}}}},
      {"ReversePrior: both at once, side 1 wins", true, {{true, true, 1, {"W1"}, {37}}}},
      {"nothing met leaves the battle undecided", false, {{false, false, 0, {}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp is run again for each case so that every sequence starts from the fixture's state
    // rather than from where the last case ended.
    SetUp();
    if (c.reversePrior) mission_.MissionFlags.add(world::MissionFlag::ReversePrior);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      // centresPosted is a running count, so the difference gives what this evaluation posted. The
      // centre keeps only the last message, so only the last expected text can be compared.
      const std::int64_t shownBefore = world_->Messages.centresPosted();
      // Cleared before each evaluation so the comparison sees only the sounds of this step.
      Rec().sounds.clear();
      Meet(s.side1, s.side2);
      CheckWinorLose(*ctx_);
      EXPECT_EQ(world_->TimeResult, s.result);
      EXPECT_EQ(world_->Messages.centresPosted() - shownBefore,
                static_cast<std::int64_t>(s.messages.size()));
      if (!s.messages.empty()) {
        EXPECT_EQ(world_->Messages.centre().Text, s.messages.back());
      }
      EXPECT_EQ(Rec().sounds, s.sounds);
    }
  }
}

// With an empty comment the win is still decided and its sound still plays, but no centre message
// is posted.
TEST_F(WinLoseTest, AnEmptyCommentGivesTheSoundAlone) {
  world_->Camps[1].WinComment.clear();
  Meet(true, false);
  CheckWinorLose(*ctx_);
  EXPECT_EQ(world_->TimeResult, 1);
  EXPECT_EQ(world_->Messages.centresPosted(), 0);
  EXPECT_EQ(Rec().sounds, std::vector<int>{37});
}

TEST_F(WinLoseTest, TheTimeLimitAndTheConditionsNeverOverturnEachOther) {
  // Decided by conditions before the limit: the limit passes it by.
  mission_.MissionFlags.add(world::MissionFlag::LoseAtLimit);
  mission_.TimeLimit = {1, "時間切れ"};
  // The unit placed here is not explained in this test; the second scenario shows that 150 frames
  // with it in place reach the one-unit limit.
  Place(0, "ZERO21", 1, 1000);
  Meet(true, false);
  CheckWinorLose(*ctx_);
  // The frames would pass the limit, yet TimeOver stays 0 because the result was already decided
  // by conditions.
  Frames(150);
  EXPECT_EQ(world_->TimeResult, 1);
  EXPECT_EQ(world_->TimeOver, 0);

  // Decided by the limit: conditions met later change nothing.
  SetUp();
  mission_.MissionFlags.add(world::MissionFlag::WinAtLimit);
  mission_.TimeLimit = {1, "時間切れ"};
  Place(0, "ZERO21", 1, 1000);
  Frames(150);
  ASSERT_EQ(world_->TimeOver, 1);
  ASSERT_EQ(world_->TimeResult, 1);
  Rec().sounds.clear();
  // Side 2 now meets its condition, which without a limit result would overturn side 1 as in
  // PriorityAndSilentRepeats. Here the result stays 1 and no sound plays.
  Meet(false, true);
  CheckWinorLose(*ctx_);
  EXPECT_EQ(world_->TimeResult, 1);
  EXPECT_TRUE(Rec().sounds.empty());
}

}  // namespace
}  // namespace avn::world
