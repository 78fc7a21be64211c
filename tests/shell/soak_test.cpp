/*
 * Tests the soak runner, which plays many seeded headless battles drawn from the built-in missions
 * and the example user missions, and adds up their results. ReproduceCommand turns one battle's
 * options into a simulate command line. RunSoak plays the battles, keeps a record of each faulty
 * one in the fault folder and returns SoakTotals. SoakSummary formats those totals as text. The
 * fixture builds the battle tables once for the suite from the program folder, and each test gets
 * its own emptied temporary fault folder.
 */
#include "shell/soak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace avn::shell {
namespace {

TEST(ReproduceCommand, GivesSimulateEverythingTheBattleWasRunWith) {
  SoakBattle battle;
  // In the expected line the plane name is quoted, the sub-weapon is not, and autopilot is a bare
  // flag.
  battle.options.mission = 12;
  battle.options.plane = "ZERO52";
  battle.options.sub = "rocket";
  battle.options.seed = 4242;
  battle.options.frames = 3000;
  battle.options.autopilot = true;
  EXPECT_EQ(ReproduceCommand(battle),
            "aerovane simulate --mission 12 --plane 'ZERO52' --sub rocket --seed 4242 --frames "
            "3000 --autopilot");

  SoakBattle user;
  // With kUserMission the command uses --mission-file in place of --mission, leaves out the plane
  // and sub-weapon that were not set, and quotes the script path.
  user.options.mission = world::kUserMission;
  user.options.missionFile = "Append/kouka.apm";
  user.options.seed = 9;
  user.options.frames = 50;
  user.options.script = "soak-faults/battle-3.input";
  EXPECT_EQ(ReproduceCommand(user),
            "aerovane simulate --mission-file 'Append/kouka.apm' --seed 9 --frames 50 --script "
            "'soak-faults/battle-3.input'");
}

class SoakTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // release hands the owned tables to the raw static pointer, which TearDownTestSuite deletes.
    tables_ = BuildBattleTables(PortableFolders(AVN_PROGRAM_DIR)).release();
  }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }

  void SetUp() override {
    // The folder name carries the test's name so no two tests share a fault folder; remove_all
    // clears anything an earlier run left behind.
    folder_ =
        std::filesystem::path(::testing::TempDir()) /
        ("soak-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
  }

  SoakTotals Soak(int battles, std::int64_t frames, std::uint64_t seed) {
    SoakOptions options;
    options.battles = battles;
    options.frames = frames;
    options.seed = seed;
    options.faultFolder = folder_.string();
    // The missions are listed from the program folder with a trailing slash, the same way the
    // mission-list test lists them.
    return RunSoak(*tables_, ListSoakMissions(*tables_, std::string(AVN_PROGRAM_DIR) + "/"),
                   options, stderr);
  }

  static inline BattleTables* tables_ = nullptr;
  std::filesystem::path folder_;
};

TEST_F(SoakTest, DrawsFromEveryBuiltInMissionAndTheExampleUserMissions) {
  const SoakMissions missions = ListSoakMissions(*tables_, std::string(AVN_PROGRAM_DIR) + "/");
  EXPECT_GT(missions.builtIn.size(), 10u);
  // kUserMission marks a battle read from a file, so it must never appear among the built-in
  // numbers.
  for (int n : missions.builtIn) EXPECT_NE(n, world::kUserMission);
  ASSERT_EQ(missions.files.size(), 3u);
  EXPECT_EQ(std::filesystem::path(missions.files[0]).filename(), "jouriku.apm");
}

// Many short battles: every mission, aircraft and sub-weapon the soak
// draws must be one the battle set-up accepts, and a sound battle leaves
// nothing behind in the fault folder.
TEST_F(SoakTest, EveryDrawnBattleSetsUpAndRunsWithoutFault) {
  // 80 battles of 2 frames each with seed 5: short enough to run quickly, and enough draws to
  // reach many missions, aircraft and sub-weapons.
  const SoakTotals t = Soak(80, 2, 5);
  EXPECT_EQ(t.battles, 80);
  for (const std::string& f : t.faults) ADD_FAILURE() << f;
  // Each battle ends in exactly one of the four outcomes, so together they add up to the battle
  // count.
  EXPECT_EQ(t.succeeded + t.failed + t.airBattlesOver + t.undecided, 80);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A faulty battle leaves the command that plays it again, its input and
// its faults; the soak goes on with the next battle.
TEST_F(SoakTest, AFaultyBattleLeavesWhatPlaysItAgain) {
  SoakMissions missions;
  // The only mission is a file that does not exist, so every battle drawn fails at set-up.
  missions.files = {(folder_ / "missing.apm").string()};
  SoakOptions options;
  options.battles = 2;
  options.frames = 50;
  options.seed = 3;
  options.faultFolder = folder_.string();
  const SoakTotals t = RunSoak(*tables_, missions, options, stderr);
  EXPECT_EQ(t.battles, 2);
  // Both battles are faulty, which shows the soak goes on past the first fault.
  EXPECT_EQ(t.faultyBattles, 2);
  ASSERT_EQ(t.faults.size(), 2u);
  EXPECT_EQ(t.faults[0], "battle 1: the mission file cannot be read");
  // Each faulty battle keeps battle-N.txt, numbered from 1, with the command on the first line and
  // its fault on the next.
  std::ifstream kept(folder_ / "battle-1.txt");
  std::string command, fault;
  std::getline(kept, command);
  std::getline(kept, fault);
  // rfind at position 0 returns 0 only when the command begins with this prefix.
  EXPECT_EQ(command.rfind("aerovane simulate --mission-file '" + missions.files[0] + "'", 0), 0u)
      << command;
  EXPECT_NE(command.find(" --frames 50 "), std::string::npos) << command;
  EXPECT_EQ(fault, "battle 1: the mission file cannot be read");
  // An input file is expected only when the kept command names a script.
  if (command.find("--script") != std::string::npos) {
    EXPECT_TRUE(std::filesystem::exists(folder_ / "battle-1.input"));
  }
}

// The same seed gives the same battles, so a soak's fault is found again.
TEST_F(SoakTest, ASeedGivesTheSameBattlesEveryRun) {
  // Two soaks share seed 11; 400 frames give the battles time to lose units and score kills that
  // can then be compared.
  const SoakTotals first = Soak(4, 400, 11);
  const SoakTotals again = Soak(4, 400, 11);
  EXPECT_TRUE(first.faults.empty());
  // More than one frame a battle on average shows the battles did run and did not end at once.
  EXPECT_GT(first.frames, 4);
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_EQ(first.unitsLost, again.unitsLost);
  EXPECT_EQ(first.playerKills, again.playerKills);
  EXPECT_EQ(first.undecided, again.undecided);
}

TEST(SoakSummary, ShowsEveryFigure) {
  SoakTotals t;
  t.battles = 3;
  t.frames = 9000;
  t.succeeded = 1;
  t.failed = 1;
  t.undecided = 1;
  t.unitsLost = 40;
  t.playerKills = 7;
  t.slowestFrameMs = 1.25;
  t.slowestBattle = 2;
  t.slowestFrame = 812;
  // Slowest frame is shown to three decimals and wall time to one, so 12.34 s is printed as 12.3;
  // air battles over and both fault figures are 0 because they were left unset.
  EXPECT_EQ(
      SoakSummary(t, 12.34),
      "battles        3\n"
      "frames         9000\n"
      "results        1 succeeded, 1 failed, 0 air battles over, 1 undecided at the frame limit\n"
      "units lost     40 (the player's kills 7)\n"
      "slowest frame  1.250 ms (battle 2, frame 812)\n"
      "faults         0 in 0 battles\n"
      "wall time      12.3 s\n");
}

}  // namespace
}  // namespace avn::shell
