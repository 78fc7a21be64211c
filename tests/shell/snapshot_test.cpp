/*
 * Tests the screen snapshot through the shared game fixture: choosing the next free file name in
 * the snapshot folder, writing the back buffer as a 24-bit bitmap on F3, waiting for a frame that
 * is drawn, making a missing folder, and telling of a folder that cannot be made without stopping
 * the game. Each test calls Start before it uses game_, then Run to move the game on by frames so
 * that a key press takes effect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "presentation/kit/bmp_writer.h"
#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

using Snapshot = GameFixture;

// Writes one byte, "x", so the file exists and is not empty; the folder test later checks that
// this byte is still there.
void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

// The number is not the highest plus one: with 0, 1 and 3 taken, the gap at 2 is chosen.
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
  // Two presses before a single Run give two pictures, snap0 and snap1, so neither press is lost.
  game_->FormKeyDown(input::Key::F3, 0);
  Run(1);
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

// Reads the whole file as raw bytes so that two bitmaps can be compared exactly.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Under load the pacer skips drawing: nothing is drawn into the back buffer
// on such a frame, so the picture waits for the next drawn frame.
TEST_F(Snapshot, WaitsForAFrameThatIsDrawn) {
  Start();
  std::filesystem::create_directories(folder_ / "snapshot");
  Run(3);
  // With SkipCounter at 2 the next frame skips drawing, as the drawingSkipped assertion below
  // confirms.
  game_->Pacer.SkipCounter = 2;
  game_->FormKeyDown(input::Key::F3, 0);
  Run(1);
  ASSERT_TRUE(game_->Pacer.drawingSkipped());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "snapshot" / "snap0.bmp"));
  Run(1);
  ASSERT_FALSE(game_->Pacer.drawingSkipped());
  const auto drawn = folder_ / "drawn.bmp";
  // The back buffer of the drawn frame is written with the same BMP writer, so the snapshot must
  // match it byte for byte.
  ASSERT_TRUE(kit::WriteBmp24(game_->BackBuffer, drawn.string()));
  EXPECT_EQ(FileText(folder_ / "snapshot" / "snap0.bmp"), FileText(drawn));
  // One press still gives one picture, even though it waited a frame.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "snapshot" / "snap1.bmp"));
}

// The player pressed the key: a missing folder is made, and the message
// line says where the picture went.
TEST_F(Snapshot, MissingFolderIsMadeAndTheMessageLineSaysWhere) {
  Start();
  Run(2);
  game_->FormKeyDown(input::Key::F3, 0);
  Run(1);
  const auto written = folder_ / "snapshot" / "snap0.bmp";
  EXPECT_TRUE(std::filesystem::exists(written));
  EXPECT_EQ(game_->NoticeText, "スナップショット：" + written.string());
  EXPECT_GT(game_->NoticeFrames, 0);
}

TEST_F(Snapshot, AFolderThatCannotBeMadeIsToldAndTheGameGoesOn) {
  // A plain file named snapshot stands where the folder should be, so the folder cannot be made.
  Touch(folder_ / "snapshot");
  Start();
  Run(2);
  ::testing::internal::CaptureStderr();
  game_->FormKeyDown(input::Key::F3, 0);
  Run(2);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(game_->NoticeText,
            "スナップショットを保存できません：" + (folder_ / "snapshot").string() + " is not a folder");
  EXPECT_NE(stderrText.find("aerovane: cannot save a snapshot: "), std::string::npos) << stderrText;
  // The file in the way keeps its one byte and is not replaced.
  EXPECT_EQ(FileText(folder_ / "snapshot"), "x");
  // The failure is told, but the game is not asked to end.
  EXPECT_FALSE(game_->terminateRequested());
}

TEST_F(Snapshot, AllNumbersTakenOverwritesTheLast) {
  Start();
  std::filesystem::create_directories(folder_ / "snapshot");
  // All 10000 names from snap0 to snap9999 are taken, so no number is free and the last one is
  // reused.
  for (int n = 0; n <= 9999; ++n) {
    std::ofstream(folder_ / "snapshot" / ("snap" + std::to_string(n) + ".bmp")).put('x');
  }
  EXPECT_EQ(game_->SnapshotPath(), (folder_ / "snapshot" / "snap9999.bmp").string());
}

}  // namespace
}  // namespace avn::shell::testing
