// The stored replays of tests/replays played back headless: every one must
// keep to its recorded checksums and end with its recorded hash and result.
// A change that alters battles on purpose records the corpus again
// (tools/record_replays.sh) and says why in its commit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/unit_hash.h"
#include "shell/battle_tables.h"
#include "shell/simulate.h"

namespace avn::shell {
namespace {

// One line of tests/replays/manifest.txt: the replay's name and what its
// battle came to when it was recorded.
struct StoredReplay {
  std::string name;
  std::int64_t frames = 0;
  std::string hash;
  int timeResult = 0;
  int battleOver = 0;
};

void PrintTo(const StoredReplay& stored, std::ostream* out) { *out << stored.name; }

std::string CorpusFolder() { return std::string(AVN_SOURCE_DIR) + "/tests/replays/"; }

std::string ProgramFolder() {
  const char* dir = std::getenv("AVN_PROGRAM_DIR");
  return std::string(dir != nullptr ? dir : AVN_PROGRAM_DIR) + "/";
}

std::vector<StoredReplay> ReadManifest() {
  std::vector<StoredReplay> list;
  std::ifstream in(CorpusFolder() + "manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    StoredReplay r;
    if (fields >> r.name >> r.frames >> r.hash >> r.timeResult >> r.battleOver) list.push_back(r);
  }
  return list;
}

std::string Hex(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

class ReplayCorpus : public testing::TestWithParam<StoredReplay> {
 protected:
  static void SetUpTestSuite() {
    // User missions are named as the game opened them, from its folder.
    ASSERT_EQ(::chdir(ProgramFolder().c_str()), 0) << ProgramFolder();
    tables_ = BuildBattleTables(PortableFolders(ProgramFolder())).release();
  }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }
  static BattleTables* tables_;
};

BattleTables* ReplayCorpus::tables_ = nullptr;

TEST_P(ReplayCorpus, PlaysBackToItsRecordedHashAndResult) {
  const StoredReplay& stored = GetParam();
  replay::Replay replay;
  std::string error;
  // The corpus outlives version numbers: what it checks is the battle.
  ASSERT_TRUE(runner::LoadCheckedReplay(CorpusFolder() + stored.name + ".avr", "",
                                        {ProgramFolder()}, replay, error))
      << error;
  if (replay.Header.Mission == world::kUserMission) {
    missions::MissionErrorScope errors({});
    missions::MissionFile file;
    ASSERT_TRUE(OpenUserMission(*tables_, replay.Header.MissionFile, file, errors));
  }
  auto simulation = std::make_unique<Simulation>(tables_->simulation());
  ASSERT_TRUE(simulation->SetUp(OptionsOfReplay(replay.Header), error, &replay)) << error;
  simulation->Run();
  EXPECT_EQ(simulation->divergence(), "") << stored.name << " left its recorded battle";
  const world::World& w = simulation->world();
  EXPECT_EQ(w.BattleFrame, stored.frames);
  EXPECT_EQ(Hex(runner::HashUnits(w)), stored.hash);
  EXPECT_EQ(w.TimeResult, stored.timeResult);
  EXPECT_EQ(w.BattleOver, stored.battleOver);
}

INSTANTIATE_TEST_SUITE_P(Stored, ReplayCorpus, testing::ValuesIn(ReadManifest()),
                         [](const testing::TestParamInfo<StoredReplay>& stored) {
                           return stored.param.name;
                         });

}  // namespace
}  // namespace avn::shell
