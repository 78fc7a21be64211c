#include <gtest/gtest.h>

#include <fstream>

#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

using Snapshot = GameFixture;

void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

TEST_F(Snapshot, TakesTheFirstFreeNumber) {
  Start();
  std::filesystem::create_directories(folder_ / "snapshot");
  Touch(folder_ / "snapshot" / "snap0.bmp");
  Touch(folder_ / "snapshot" / "snap1.bmp");
  Touch(folder_ / "snapshot" / "snap3.bmp");
  EXPECT_EQ(game_->SnapshotPath(), (folder_ / "snapshot" / "snap2.bmp").string());
}

TEST_F(Snapshot, F3WritesTheScreenAsABitmap) {
  Start();
  std::filesystem::create_directories(folder_ / "snapshot");
  Run(3);
  game_->FormKeyDown(input::Key::F3, 0);
  game_->FormKeyDown(input::Key::F3, 0);
  const auto first = folder_ / "snapshot" / "snap0.bmp";
  ASSERT_TRUE(std::filesystem::exists(first));
  ASSERT_TRUE(std::filesystem::exists(folder_ / "snapshot" / "snap1.bmp"));
  // 640 x 480 at 24 bits, rows already a multiple of four bytes.
  EXPECT_EQ(std::filesystem::file_size(first), 54u + 640u * 480u * 3u);
  std::ifstream file(first, std::ios::binary);
  char magic[2];
  file.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
}

TEST_F(Snapshot, MissingFolderIsNotCreatedAndTheGameGoesOn) {
  Start();
  Run(2);
  game_->FormKeyDown(input::Key::F3, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "snapshot"));
  Run(2);
  EXPECT_FALSE(game_->terminateRequested());
}

TEST_F(Snapshot, AllNumbersTakenOverwritesTheLast) {
  Start();
  std::filesystem::create_directories(folder_ / "snapshot");
  for (int n = 0; n <= 9999; ++n) {
    std::ofstream(folder_ / "snapshot" / ("snap" + std::to_string(n) + ".bmp")).put('x');
  }
  EXPECT_EQ(game_->SnapshotPath(), (folder_ / "snapshot" / "snap9999.bmp").string());
}

}  // namespace
}  // namespace avn::shell::testing
