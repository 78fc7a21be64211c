/*
 * Records a 150-frame sample battle with ReplayRecorder and checks it from several sides. It tests
 * how the recorder packs frames into runs and places checksums, and how ReplayPlayer hands them
 * back frame by frame. It checks that EncodeReplay and DecodeReplay round-trip every field and
 * refuse damaged bytes with a reason. The file functions are tested for saving, loading, refusing
 * oversized files and hashing bytes, each in its own temporary folder that is removed afterwards.
 */
#include "replay/replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace avn::replay {
namespace {

world::PlayerInput Input(int x, int y, std::initializer_list<int> buttons = {}) {
  world::PlayerInput in;
  in.AxisX = x;
  in.AxisY = y;
  // Button numbers index Buttons directly, so each must be below its size, which the recorder test
  // expects to be five.
  for (int b : buttons) in.Buttons[static_cast<std::size_t>(b)] = true;
  return in;
}

// A recorded battle of 150 frames: idle, a climb to the right with the
// gun, idle again with a view toggle and the player taking the aircraft
// from the autopilot; two checksums and a final hash.
Replay SampleReplay() {
  ReplayHeader h;
  h.ProgramVersion = "-Version 1.02 for Linux-";
  h.Mission = 899;
  h.MissionFile = "/home/pilot/Append/東京.apm";
  h.MissionFileHash = 0x1234567890ABCDEFull;
  h.Plane = "ZERO21";
  h.SubWeapon = 2;
  h.DemoSides[0] = {"P51D", 12, 4, true};
  h.DemoSides[1] = {"BF109G", 3, 0, false};
  h.DemoNoObserver = true;
  h.EasyMode = 0;
  h.HScrollOn = 1;
  h.RevControl = 0;
  h.Autopilot = true;
  h.Seed = 915;
  h.RngState = 0xFEDCBA9876543210ull;
  h.CosmeticState = 42;
  ReplayRecorder recorder(h);
  std::uint64_t hash = 1;
  // Frames 0 to 39 are idle, 40 to 99 climb with button 0, and 100 to 149 are idle, with frame 120
  // also flagged as a view toggle and a take-control. The recorder test expects this to pack into
  // runs of 40, 60, 20, 1 and 29 frames.
  for (int frame = 0; frame < 150; ++frame) {
    const bool climbing = frame >= 40 && frame < 100;
    world::PlayerInput in = climbing ? Input(1, -1, {0}) : Input(0, 0);
    in.TakeControl = frame == 120;
    recorder.Record(in, frame == 120);
    // Each due checksum multiplies the running value by 31, so the two checksums due within 150
    // frames are 31 and 961.
    if (recorder.ChecksumDue()) recorder.AddChecksum(hash *= 31);
  }
  recorder.Finish(0xABCDEF);
  return recorder.replay();
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ReplayRecorder, StoresRunsChecksumsAndGivesTheRecordBack) {
  ReplayRecorder recorder({});
  // A stick pushed hard still reads as one step, as the device reports it.
  const world::PlayerInput seen = recorder.Record(Input(5, -3, {1, 4}));
  EXPECT_EQ(seen.AxisX, 1);
  EXPECT_EQ(seen.AxisY, -1);
  EXPECT_EQ(seen.Buttons, (std::array<bool, 5>{false, true, false, false, true}));

  const Replay r = SampleReplay();
  ASSERT_EQ(r.Runs.size(), 5u);
  EXPECT_EQ(r.Runs[0].Frames, 40);
  EXPECT_EQ(r.Runs[1].Frames, 60);
  EXPECT_EQ(r.Runs[2].Frames, 20);
  EXPECT_TRUE(r.Runs[3].Input.ViewToggle());
  EXPECT_TRUE(r.Runs[3].Input.ToPlayerInput().TakeControl);
  EXPECT_FALSE(r.Runs[4].Input.ToPlayerInput().TakeControl);
  // 40 + 60 + 20 + 1 + 29 = 150, so the single flagged frame at 120 splits the last idle stretch
  // in two.
  EXPECT_EQ(r.Runs[4].Frames, 29);
  EXPECT_EQ(r.FrameCount(), 150);
  EXPECT_EQ(r.Checksums, (std::vector<std::uint64_t>{31, 961}));
}

TEST(ReplayPlayer, HandsOutEveryFrameAndTheChecksumsWhereTheyFall) {
  const Replay r = SampleReplay();
  ReplayPlayer player(r);
  for (int frame = 0; frame < 150; ++frame) {
    ASSERT_FALSE(player.Done());
    const world::PlayerInput in = player.Next().ToPlayerInput();
    EXPECT_EQ(in.AxisX, frame >= 40 && frame < 100 ? 1 : 0) << frame;
    const std::uint64_t* expected = player.ExpectedChecksum();
    // The checksums are expected after frames 59 and 119, that is after every 60 frames played.
    // ExpectedChecksum gives null on every other frame.
    const std::uint64_t recorded = frame == 59 ? 31 : frame == 119 ? 961 : 0;
    EXPECT_EQ(expected ? *expected : 0, recorded) << frame;
  }
  EXPECT_TRUE(player.Done());
  // Past the end, Next still answers, giving the empty input with no view toggle.
  EXPECT_EQ(player.Next(), FrameInput::From({}, false));
}

TEST(ReplayFormat, RoundTripsEveryField) {
  const Replay r = SampleReplay();
  Replay back;
  std::string error;
  ASSERT_TRUE(DecodeReplay(Bytes(EncodeReplay(r)), back, error)) << error;
  EXPECT_EQ(back, r);
}

TEST(ReplayFormat, RefusesDamagedFilesWithAReason) {
  const std::string good = EncodeReplay(SampleReplay());
  // Offsets from the end: the final hash (8), the two checksums and their
  // count (20), the runs and their counts.
  const std::size_t inputEnd = good.size() - 8 - 20;
  // Overwrites bytes of the good encoding in place and keeps its length, so each case damages
  // exactly one field.
  auto patched = [&](std::size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The frame count, the run count, then five runs of three bytes each.
  const std::size_t runsAt = inputEnd - 5 * 3 - 8;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The first 8 bytes alone count as the magic, so offset 8 is the format field. runsAt holds the
  // frame count, runsAt + 4 the run count, and runsAt + 8 the first run.
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"junk", std::string(200, 'x'), "not a replay file"},
      {"magic only", good.substr(0, 8), "ends inside the header"},
      {"another format", patched(8, std::string("\x01\x00", 2)), "replay format 1"},
      {"cut in the header", good.substr(0, 40), "ends inside the header"},
      {"cut in the input", good.substr(0, inputEnd - 2), "cut short"},
      {"cut in the checksums", good.substr(0, good.size() - 12), "ends inside the checksums"},
      {"cut before the final hash", good.substr(0, good.size() - 3), "before the final hash"},
      {"junk after the end", good + "??", "junk after the end"},
      {"more frames than allowed", patched(runsAt, std::string("\x01\x00\x40\x00", 4)),
       "more than a replay may hold"},
      {"a billion stretches", patched(runsAt + 4, std::string("\x00\xCA\x9A\x3B", 4)),
       "too many stretches"},
      {"an axis out of range", patched(runsAt + 8, std::string("\x03\x00", 2)),
       "bad input at frame 0"},
      {"frames and runs disagree", patched(runsAt, std::string("\x97\x00\x00\x00", 4)),
       "the header says 151"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(DecodeReplay(Bytes(c.bytes), r, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // Every cut is refused, none crashes.
  for (std::size_t size = 0; size < good.size(); ++size) {
    // Every prefix, the empty one included, must give false.
    Replay r;
    std::string error;
    EXPECT_FALSE(DecodeReplay(Bytes(good.substr(0, size)), r, error)) << size;
  }
}

class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id, so test processes running side by side get separate
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("avn_replay_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(ReplayFileTest, SavesAndLoads) {
  const Replay r = SampleReplay();
  std::string error;
  ASSERT_TRUE(SaveReplayFile(Path("a.avr"), r, error)) << error;
  Replay back;
  ASSERT_TRUE(LoadReplayFile(Path("a.avr"), back, error)) << error;
  EXPECT_EQ(back, r);
}

TEST_F(ReplayFileTest, RefusesMissingFoldersAndHugeFilesWithoutReadingThem) {
  Replay r;
  std::string error;
  EXPECT_FALSE(LoadReplayFile(Path("none.avr"), r, error));
  EXPECT_NE(error.find("no such replay file"), std::string::npos) << error;
  // The folder itself is not a replay file and is refused as well.
  EXPECT_FALSE(LoadReplayFile(dir_.string(), r, error));
  // A sparse gigabyte costs no disk.
  std::filesystem::resize_file((std::ofstream(Path("big.avr")), Path("big.avr")), 1ull << 30);
  // The temporary ofstream creates the empty file inside the comma expression, and resize_file
  // then extends it to 1 << 30 bytes. The load must refuse it by its size alone.
  EXPECT_FALSE(LoadReplayFile(Path("big.avr"), r, error));
  EXPECT_NE(error.find("larger than any replay"), std::string::npos) << error;
}

TEST_F(ReplayFileTest, HashesAFileByItsBytes) {
  std::ofstream(Path("m.apm"), std::ios::binary) << "[Mission]\r\n";
  const auto first = HashFileBytes(Path("m.apm"));
  ASSERT_TRUE(first);
  // A single trailing space must change the hash, and a missing file must give an empty result.
  std::ofstream(Path("m.apm"), std::ios::binary) << "[Mission]\r\n ";
  EXPECT_NE(HashFileBytes(Path("m.apm")), first);
  EXPECT_FALSE(HashFileBytes(Path("none.apm")));
}

}  // namespace
}  // namespace avn::replay
