// Whole battles through the program on the headless platform: the results
// screen over the running battle, the battle's end with its play record,
// and the way back into the menus.
#include <algorithm>
#include <string>
#include <vector>

#include "menus/tstmenu.h"
#include "presentation/battle/results_lines.h"
#include "report/report_pager.h"
#include "settings/play_history.h"
#include "settings/play_log.h"
#include "tests/shell/game_fixture.h"
#include "world/results.h"

namespace avn::shell::testing {
namespace {

// Tutorial 1 in battle frames: take off to the right, climb, fly past the
// watch tower, turn back, level off and sink gently onto the runway, where
// the aircraft is refitted and the battle is over (near frame 2690).
struct Step {
  int frame;
  const char* key;
  const char* action;
};
constexpr Step kTutorialOneFlight[] = {
    {76, "right", "down"}, {95, "up", "down"},   {115, "up", "up"},      {215, "down", "down"},
    {235, "down", "up"},   {240, "right", "up"}, {1080, "left", "down"}, {1131, "left", "up"},
    {1131, "up", "down"},  {1139, "up", "up"},   {2266, "down", "down"}, {2271, "down", "up"},
};

// The flight as script lines for a battle whose frame 0 is program frame
// `offset`.
std::string Flight(int offset) {
  std::string script;
  for (const Step& s : kTutorialOneFlight) {
    script += std::to_string(s.frame + offset) + " " + s.key + " " + s.action + "\n";
  }
  return script;
}

std::string Press(int frame, const char* key = "z") {
  return std::to_string(frame) + " " + key + " down\n" + std::to_string(frame + 1) + " " + key +
         " up\n";
}

// From the top menu shown at frame `start`: game modes, tutorials,
// tutorial 1's briefing, the aircraft page and into the battle.
std::string TopMenuToTutorialOne(int start) {
  return Press(start + 25) + Press(start + 45) + Press(start + 65) + Press(start + 95) +
         Press(start + 155);
}

class BattleEnd : public GameFixture {
 protected:
  // The texts of the results screen as it stands.
  std::vector<std::string> ResultsTexts() const {
    const world::World& w = *game_->Battle.World;
    const world::ResultsFigures figures =
        world::CurrentResults(w, (*game_->Records.Missions)[static_cast<std::size_t>(w.CurrentMission)],
                              game_->Records.Tables->Catalogue);
    std::vector<std::string> texts;
    for (const battle::ResultsLine& line :
         battle::ResultsScreenLines(battle::ResultsInput(figures, w), common::TextCatalogue{})) {
      texts.push_back(line.Text);
    }
    return texts;
  }
  settings::PlayRecord LoggedPlays(int mission) const {
    return settings::PlayLog::Load((folder_ / "appendlog.avn").string())
        .Read(settings::BuiltInPlaySection(mission, (*game_->Records.Missions)[mission].Title));
  }
  bool Changed(std::int64_t frame, int from, int to) const {
    return std::find(changes_.begin(), changes_.end(), SceneChange{frame, from, to}) !=
           changes_.end();
  }
  // Whether anything of a battle is left in the world between battles.
  void ExpectNothingLeftOfTheBattle() {
    const world::World& w = *game_->Battle.World;
    EXPECT_EQ(w.TimeResult, 0);
    EXPECT_EQ(w.BattleOver, 0);
    EXPECT_EQ(w.TimeOver, 0);
    EXPECT_EQ(w.BattleFrame, 0);
    EXPECT_EQ(w.BattleTotal, 0);
    EXPECT_EQ(w.ResultsFrames, 0);
    EXPECT_EQ(w.PlayerUntargeted, 0);
    EXPECT_EQ(w.Counters, world::BattleCounters{});
    EXPECT_EQ(w.Messages.posted(), 0);
    EXPECT_EQ(w.Messages.centresPosted(), 0);
    EXPECT_TRUE(std::all_of(w.Projectiles.begin(), w.Projectiles.end(),
                            [](const world::TProjectile& p) { return p.Weapon == 0; }));
    EXPECT_TRUE(std::all_of(w.Units.begin(), w.Units.end(),
                            [](const world::TAct& u) { return world::IsEmptySlot(u); }));
  }
};

TEST_F(BattleEnd, TutorialOneFlownHomeSucceedsCountsInThePlayLogAndTheNextBattleStartsClean) {
  // The battle's frame 0 is program frame 74; the results screen comes up
  // near 2760 and a button leaves it at 2900; the menus are back by 2980.
  Start(Flight(74) + Press(2900) + TopMenuToTutorialOne(3000), 16, 1);
  Run(2850);
  ASSERT_EQ(game_->Scene, SceneBattle);
  ASSERT_EQ(game_->Battle.World->BattleOver, 1);
  EXPECT_EQ(game_->Battle.World->TimeResult, 1);
  EXPECT_GT(game_->Battle.World->ResultsFrames, 0);
  const int reward = (*game_->Records.Missions)[1].Reward;
  ASSERT_GT(reward, 0);
  const std::vector<std::string> texts = ResultsTexts();
  for (const std::string& expected :
       {std::string("任務成功"), std::string("自機被害率：0％"),
        std::string("自軍機：生還1　未帰還0　地上撃破0"), "任務成功報酬：" + std::to_string(reward),
        std::string("敵機撃墜:0"), std::string("対地攻撃:0"), std::string("友軍機損失:0"),
        std::string("誤爆・誤射:0"), "獲得報酬合計：" + std::to_string(reward) + "Cr"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  // Under the screen the battle runs on.
  const int frame = game_->Battle.World->BattleFrame;
  Run(10);
  EXPECT_EQ(game_->Battle.World->BattleFrame, frame + 10);

  Run(100);
  EXPECT_TRUE(Changed(2900, SceneBattle, SceneBattleEnd));
  ExpectNothingLeftOfTheBattle();
  const settings::PlayRecord logged = LoggedPlays(1);
  EXPECT_EQ(logged.PlayCount, 1);
  EXPECT_EQ(logged.Success, 1);
  EXPECT_EQ(logged.HighScore, reward);
  EXPECT_EQ((*game_->Records.Missions)[1].PlayCount, 1);
  // The play history has the battle's line, and its replay is kept.
  const settings::PlayHistory history =
      settings::ReadPlayHistory((folder_ / settings::kPlayHistoryFileName).string());
  ASSERT_EQ(history.Entries.size(), 1u);
  EXPECT_EQ(history.Unreadable, 0);
  const settings::HistoryEntry& line = history.Entries[0];
  EXPECT_EQ(line.Mission, 1);
  EXPECT_EQ(line.MissionTitle, (*game_->Records.Missions)[1].Title);
  EXPECT_EQ(line.Result, 1);
  EXPECT_EQ(line.Score, reward);
  EXPECT_GT(line.Frames, 2690);
  EXPECT_TRUE(std::filesystem::exists(folder_ / settings::kHistoryReplayFolder / line.Replay))
      << line.Replay;

  // The second battle: nothing of the first in it.
  Run(400);
  ASSERT_EQ(game_->Scene, SceneBattle);
  ASSERT_EQ(game_->Battle.World->CurrentMission, 1);
  const world::World& w = *game_->Battle.World;
  EXPECT_EQ(w.TimeResult, 0);
  EXPECT_EQ(w.BattleOver, 0);
  EXPECT_EQ(w.ResultsFrames, 0);
  EXPECT_EQ(w.Counters, world::BattleCounters{});
  // Only the new battle's own orders.
  EXPECT_LE(w.Messages.centresPosted(), 1);
  EXPECT_EQ(w.Messages.centre().Text.find("訓練課程修了"), std::string::npos);
  for (int n = 1; n <= world::MessageList::kLines; ++n) {
    EXPECT_EQ(w.Messages.line(n).Text.find("訓練課程修了"), std::string::npos) << n;
  }
  EXPECT_TRUE(std::all_of(w.Projectiles.begin(), w.Projectiles.end(),
                          [](const world::TProjectile& p) { return p.Weapon == 0; }));
  EXPECT_EQ(w.Camps[1].Destroyed, 0);
  EXPECT_EQ(w.Camps[1].DestinationReached, 0);
}

TEST_F(BattleEnd, TheReportButtonShowsTheBattlesReportWhoseButtonsLeaveWhereTheResultsGo) {
  // The results screen is up near 2760. The keyboard and a gamepad, each
  // through the default bindings: the menus' A opens the report page, a
  // direction turns it, OK or cancel leaves it.
  struct Way {
    const char* name;
    const char* open;
    const char* turn;
    const char* leave;
  };
  for (const Way& way : {Way{"keys", "a", "right", "z"}, Way{"keys, cancel", "a", "left", "x"},
                         Way{"pad", "pad y", "pad dpright", "pad a"},
                         Way{"pad, cancel", "pad y", "pad dpleft", "pad b"}}) {
    SCOPED_TRACE(way.name);
    TearDown();
    SetUp();
    changes_.clear();
    Start(Flight(74) + Press(2800, way.open) + Press(2900, way.turn) + Press(2950, way.leave), 16,
          1);
    Run(2801);
    ASSERT_EQ(game_->Scene, SceneBattleReport);
    const int frame = game_->Battle.World->BattleFrame;
    // The battle stands still under the page while its replay is played
    // back for the report.
    Run(60);
    EXPECT_EQ(game_->Battle.World->BattleFrame, frame);
    ASSERT_TRUE(game_->Battle.ReportView);
    ASSERT_TRUE(game_->Battle.ReportView->reporter().done());
    const report::BattleReport& r = game_->Battle.ReportView->reporter().report();
    const int reward = (*game_->Records.Missions)[1].Reward;
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Mission, 1);
    EXPECT_TRUE(r.Over);
    EXPECT_EQ(r.TimeResult, 1);
    EXPECT_EQ(r.Frames, frame);
    EXPECT_EQ(r.Results.Reward.Total, reward);
    EXPECT_FALSE(r.Path.empty());

    Run(50);
    ASSERT_TRUE(game_->Battle.ReportView);
    EXPECT_EQ(game_->Battle.ReportView->pager().page(), std::string_view(way.turn).ends_with("right")
                                                     ? report::ReportPage::Flight
                                                     : report::ReportPage::Tally);
    Run(100);
    EXPECT_TRUE(Changed(2950, SceneBattleReport, SceneBattleEnd));
    EXPECT_FALSE(game_->Battle.ReportView);
    ExpectNothingLeftOfTheBattle();
    // The battle counts as a battle whose results screen was left.
    EXPECT_EQ(LoggedPlays(1).HighScore, reward);
    const settings::PlayHistory history =
        settings::ReadPlayHistory((folder_ / settings::kPlayHistoryFileName).string());
    ASSERT_EQ(history.Entries.size(), 1u);
    EXPECT_EQ(history.Entries[0].Score, reward);
  }
}

TEST(ChooseReplay, AReplayChosenBeforeTheGameStartsIsItsBattleAndOneThatIsGoneIsTold) {
  RunSettings settings;
  settings.folders = PortableFolders(AVN_PROGRAM_DIR);
  std::string error;
  EXPECT_FALSE(ChooseReplay(settings, "/nonexistent/battle-1.avr", error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(settings.playback);
  EXPECT_EQ(settings.startMission, -1);

  error.clear();
  const std::string stored = std::string(AVN_SOURCE_DIR) + "/tests/replays/mission907.avr";
  ASSERT_TRUE(ChooseReplay(settings, stored, error)) << error;
  ASSERT_TRUE(settings.playback);
  EXPECT_EQ(settings.startMission, 907);
  EXPECT_EQ(settings.replayFile, stored);
  EXPECT_EQ(settings.plane, settings.playback->Header.Plane);
}

TEST_F(BattleEnd, F5AbandonsTheBattleWithoutTheResultsAndStoresATotalOfNothing) {
  Start(Press(300, "f5"), 16, 1);
  Run(310);
  // The key comes before the frame's scene handler, so the battle's end
  // runs in the same frame.
  EXPECT_TRUE(Changed(300, SceneBattle, SceneMenuEnter));
  ExpectNothingLeftOfTheBattle();
  const settings::PlayRecord logged = LoggedPlays(1);
  EXPECT_EQ(logged.PlayCount, 1);
  EXPECT_EQ(logged.Success, 0);
  EXPECT_EQ(logged.HighScore, 0);
}

TEST_F(BattleEnd, ABattleChosenFromTheTutorialListReturnsToItWithTheNewPlayCount) {
  // Title at 100, the top menu from 175; the battle's frame 0 is program
  // frame 520.
  Start(Press(100) + TopMenuToTutorialOne(175) + Flight(520) + Press(3350));
  Run(3500);
  EXPECT_TRUE(Changed(3350, SceneBattle, SceneBattleEnd));
  ASSERT_EQ(game_->Scene, SceneMenu);
  const menus::TMenuI& menu = game_->Menus.Pages->state();
  EXPECT_EQ(menu.Kind, menus::PageKind::Tutorials);
  EXPECT_EQ(menu.Cursor, 0);
  // The list shows the mission's records (its golden frame shows the line).
  const world::TMissionData& tutorial = (*game_->Records.Missions)[1];
  EXPECT_EQ(tutorial.PlayCount, 1);
  EXPECT_EQ(tutorial.SuccessCount, 1);
  EXPECT_EQ(tutorial.HighScore, tutorial.Reward);
}

}  // namespace
}  // namespace avn::shell::testing
