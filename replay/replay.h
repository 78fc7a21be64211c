// Replays: everything that decides a battle (the mission, the menus'
// choices, the options that change the simulation, the generators' states
// when the battle is set up) and the player's input of every frame, with a
// checksum of the unit table every 60 frames to prove that playback stays
// on the recorded course.
//
// Recording a battle (runner::BattleRunner does it for every battle):
//   replay::ReplayRecorder recorder(header);       // before the set-up
//   for every UpdateBattle call, the set-up's first frame included:
//     const world::PlayerInput in = recorder.Record(live, viewToggled);
//     world::UpdateBattle(ctx, in);               // the read-back record
//     if (recorder.ChecksumDue()) recorder.AddChecksum(runner::HashUnits(world));
//   recorder.Finish(runner::HashUnits(world));
//   replay::SaveReplayFile(path, recorder.replay(), error);
//
// Playing one back: replay::LoadReplayFile, check the header (program
// version, mission file hash), restore the set-up, then feed
// ReplayPlayer::Next() to each frame and compare ExpectedChecksum() after it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/update.h"

namespace avn::replay {

// Every replay file begins with these eight bytes.
inline constexpr std::array<char, 8> kMagic = {'A', 'V', 'N', 'R', 'P', 'L', 'Y', '\x1a'};
inline constexpr std::uint16_t kFormatVersion = 2;
// A checksum of the unit table after every this many frames.
inline constexpr std::int64_t kChecksumInterval = 60;
// About nineteen hours at 62 frames a second: no battle lasts longer, and
// it bounds what a file can make the reader hold.
inline constexpr std::int64_t kMaxFrames = std::int64_t{1} << 22;
// Larger files are refused before they are read.
inline constexpr std::int64_t kMaxFileBytes = 32 << 20;
inline constexpr std::size_t kMaxTextBytes = 4096;

// The sub-weapon names in the menus' order (none, bombs, rockets, torpedo,
// repair pack), as simulate --sub takes them.
inline constexpr std::array<const char*, 5> kSubWeaponNames = {"none", "bomb", "rocket", "torpedo",
                                                               "rpack"};

struct DemoSide {
  std::string TypeName;
  int Count = 0;  // 1-120
  int Skill = 0;  // 0-4
  bool RandomPlacement = false;
  bool operator==(const DemoSide&) const = default;
};

struct ReplayHeader {
  // The program that recorded it; another program's replay is refused.
  std::string ProgramVersion;
  int Mission = 0;  // 0-1000; 899 is a user mission file
  // The user mission file as it was opened, and an FNV-1a hash of its
  // bytes (0 for a built-in mission).
  std::string MissionFile;
  std::uint64_t MissionFileHash = 0;
  std::string Plane;  // empty: the mission's default aircraft
  int SubWeapon = 1;  // index into kSubWeaponNames
  std::array<DemoSide, 2> DemoSides{};
  bool DemoNoObserver = false;
  // The options that change the simulation, as world::BattleSettings
  // holds them.
  int EasyMode = 1;
  int HScrollOn = 0;
  int RevControl = 1;
  bool Autopilot = false;
  // The seed the run was given, and the generators' states when the
  // battle was set up (what the menus drew before does not matter).
  std::uint64_t Seed = 0;
  std::uint64_t RngState = 0;
  std::uint64_t CosmeticState = 0;
  // Buttons 1 and 2 held as the battle began (world::InputLatches): a
  // button held into a battle counts as held, not as a new press.
  std::uint8_t SubButtonHeld = 0;
  std::uint8_t JettisonButtonHeld = 0;

  bool operator==(const ReplayHeader&) const = default;
};

// The battle's options as the header keeps them; the player's durability
// is the game's fixed value.
world::BattleSettings BattleSettingsOf(const ReplayHeader& header);

// One frame's input in 11 bits: the two axes (each -1, 0, +1), five
// buttons, the view adjustment hot key pressed before the frame, and the
// player taking the aircraft from the autopilot.
struct FrameInput {
  std::uint16_t Bits = 0;

  static constexpr std::uint16_t kViewToggle = 1u << 9;
  static constexpr std::uint16_t kTakeControl = 1u << 10;
  static constexpr std::uint16_t kValidBits = (1u << 11) - 1;

  static FrameInput From(const world::PlayerInput& in, bool viewToggle);
  world::PlayerInput ToPlayerInput() const;
  bool ViewToggle() const { return (Bits & kViewToggle) != 0; }
  // Both axes in range and no unknown bit.
  bool Valid() const;
  bool operator==(const FrameInput&) const = default;
};

// A stretch of frames with the same input.
struct InputRun {
  FrameInput Input;
  std::int64_t Frames = 0;
  bool operator==(const InputRun&) const = default;
};

struct Replay {
  ReplayHeader Header;
  std::vector<InputRun> Runs;  // Frames > 0 each; at most kMaxFrames in all
  // Checksums[k] is the unit table's hash after frame (k + 1) * 60.
  std::vector<std::uint64_t> Checksums;
  // The hash after the last frame.
  std::uint64_t FinalHash = 0;

  std::int64_t FrameCount() const;
  bool operator==(const Replay&) const = default;
};

// The file's bytes. A replay with more than kMaxFrames frames is cut there.
std::string EncodeReplay(const Replay& replay);
// Any bytes: false with a one-line reason for anything that is not a
// complete replay of this format (truncated, another format version, junk
// after the end, values out of range); nothing is sized by the file before
// it is checked against the limits.
bool DecodeReplay(std::span<const std::uint8_t> bytes, Replay& replay, std::string& error);

// Written whole and atomically; false with a reason.
bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error);
// Refuses files larger than kMaxFileBytes before reading them.
bool LoadReplayFile(const std::string& path, Replay& replay, std::string& error);

// No mission file is read beyond its first megabyte, so no more of it is
// hashed: the byte after it tells a longer file from one that ends there.
inline constexpr std::size_t kMaxHashedBytes = (1u << 20) + 1;

// FNV-1a of a file's bytes (its first kMaxHashedBytes), for the user
// mission a replay was recorded on; nullopt when it is no regular file or
// cannot be read.
std::optional<std::uint64_t> HashFileBytes(const std::string& path);

// Builds a replay frame by frame.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(ReplayHeader header) { replay_.Header = std::move(header); }

  // Stores the input of the next frame and gives it back as the world must
  // see it, read back from the record, so live play and playback see the
  // same input. Past kMaxFrames nothing more is stored.
  world::PlayerInput Record(const world::PlayerInput& in, bool viewToggle = false);
  // Whether the frame just recorded ends a 60-frame stretch whose checksum
  // is still to come.
  bool ChecksumDue() const;
  void AddChecksum(std::uint64_t hash) { replay_.Checksums.push_back(hash); }
  // The hash after the last frame.
  void Finish(std::uint64_t finalHash) { replay_.FinalHash = finalHash; }

  std::int64_t frames() const { return frames_; }
  const Replay& replay() const { return replay_; }

 private:
  Replay replay_;
  std::int64_t frames_ = 0;
};

// Hands a replay's input out frame by frame.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(replay), total_(replay.FrameCount()) {}

  bool Done() const { return played_ >= total_; }
  // The next frame's input; an idle frame once Done.
  FrameInput Next();
  // After the frame just handed out: the checksum recorded for it, or null
  // when none was.
  const std::uint64_t* ExpectedChecksum() const;
  std::int64_t played() const { return played_; }

 private:
  const Replay& replay_;
  std::int64_t total_ = 0;
  std::size_t run_ = 0;
  std::int64_t inRun_ = 0;
  std::int64_t played_ = 0;
};

}  // namespace avn::replay
