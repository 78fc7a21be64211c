#include "shell/battle_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "report/replay_report.h"
#include "shell/battle_tables.h"
#include "shell/report_file.h"
#include "shell/simulate.h"
#include "tests/test_files.h"

namespace avn::shell {
namespace {

// Ten headless battles in a row, each kept as the game keeps a battle when
// it ends, leave ten lines and ten replays that play back to the same
// battle.
TEST(BattleHistory, TenBattlesInARowLeaveTenLinesAndTheirReplays) {
  test_files::ScratchFolder dir("battle_history");
  const GameFolders folders = PortableFolders(dir.path().string());
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  const std::time_t when = 1797000000;
  std::vector<int> frames;
  for (int n = 0; n < 10; ++n) {
    SimulateOptions o;
    o.mission = n % 2 ? 907 : 915;
    o.seed = 1 + n;
    o.frames = 300 + 30 * n;
    o.autopilot = true;
    Simulation sim(tables->simulation());
    std::string error;
    ASSERT_TRUE(sim.SetUp(o, error)) << error;
    sim.Run();
    // Two battles end in the same second: their replays still differ.
    EXPECT_EQ(KeepBattleInHistory(folders, sim.battle(), when + n / 2), "");
    frames.push_back(sim.world().BattleFrame);
  }
  const settings::PlayHistory history = settings::ReadPlayHistory(folders.PlayHistoryFile());
  ASSERT_EQ(history.Entries.size(), 10u);
  EXPECT_EQ(history.Unreadable, 0);
  for (int n = 0; n < 10; ++n) {
    const settings::HistoryEntry& e = history.Entries[static_cast<std::size_t>(n)];
    EXPECT_EQ(e.Mission, n % 2 ? 907 : 915);
    EXPECT_EQ(e.MissionTitle, tables->missions[static_cast<std::size_t>(e.Mission)].Title);
    EXPECT_EQ(e.Frames, frames[static_cast<std::size_t>(n)]);
    EXPECT_EQ(e.When, settings::HistoryTime(when + n / 2));
    EXPECT_FALSE(e.Plane.empty());
    ASSERT_FALSE(e.Replay.empty());
    const report::BattleReport r =
        report::ReportOfReplayFile(tables->simulation(), folders.HistoryReplayFolder() + e.Replay,
                                   folders.UserMissionParents());
    EXPECT_EQ(r.Error, "") << e.Replay;
    EXPECT_EQ(r.Frames, e.Frames) << e.Replay;
  }
}

// A folder for the replays that cannot be made: the line is still written,
// naming no replay, and the reason is told.
TEST(BattleHistory, AReplayThatCannotBeKeptLeavesTheLineWithoutIt) {
  test_files::ScratchFolder dir("battle_history");
  const GameFolders folders = PortableFolders(dir.path().string());
  std::ofstream(folders.HistoryReplayFolder().substr(0, folders.HistoryReplayFolder().size() - 1))
      << "a file where the folder should be";
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  SimulateOptions o;
  o.mission = 915;
  o.frames = 120;
  Simulation sim(tables->simulation());
  std::string error;
  ASSERT_TRUE(sim.SetUp(o, error)) << error;
  sim.Run();
  EXPECT_NE(KeepBattleInHistory(folders, sim.battle(), 1797000000), "");
  const settings::PlayHistory history = settings::ReadPlayHistory(folders.PlayHistoryFile());
  ASSERT_EQ(history.Entries.size(), 1u);
  EXPECT_EQ(history.Entries[0].Replay, "");
}

// The play data window's report of a kept battle: written into the report
// folder under the replay's name; a replay that is gone or a folder that
// cannot be made gives the reason instead.
TEST(BattleHistory, AKeptBattlesReportIsWrittenIntoTheReportFolder) {
  test_files::ScratchFolder dir("battle_history");
  GameFolders folders = PortableFolders(dir.path().string());
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  SimulateOptions o;
  o.mission = 907;
  o.frames = 240;
  o.autopilot = true;
  Simulation sim(tables->simulation());
  std::string error;
  ASSERT_TRUE(sim.SetUp(o, error)) << error;
  sim.Run();
  ASSERT_EQ(KeepBattleInHistory(folders, sim.battle(), 1797000000), "");
  const settings::HistoryEntry kept =
      settings::ReadPlayHistory(folders.PlayHistoryFile()).Entries.at(0);
  const std::string replay = settings::KeptReplayPath(folders.PlayHistoryFile(), kept.Replay);

  const std::string page = WriteReportPage(tables->simulation(), folders, replay, {}, error);
  EXPECT_EQ(page, folders.ReportFolder() + std::filesystem::path(kept.Replay).stem().string() +
                      ".html");
  const std::string html = test_files::ReadWholeFile(page);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find(tables->missions[907].Title), std::string::npos);

  error.clear();
  EXPECT_EQ(WriteReportPage(tables->simulation(), folders, replay + ".gone", {}, error), "");
  EXPECT_NE(error, "");

  error.clear();
  folders.cache = (dir.path() / "history.txt").string() + "/";
  EXPECT_EQ(WriteReportPage(tables->simulation(), folders, replay, {}, error), "");
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace avn::shell
