// The play history: one line for every battle that counts (as the play log
// counts them: outside EASY mode, and not a replay watched), appended to a
// file in the player's data folder, with the replays of the last battles
// kept in a folder beside it.
//
// The file is UTF-8 text, one battle a line, its fields separated by tabs,
// each line starting with the mark "AVH1". A line is written with a single
// append, so a crash leaves the lines before it whole; a write that fails
// (a full disk) is cut off again, and a line torn by a crash is ended
// before the next line is appended. Reading keeps every line that parses
// and counts the others.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_catalogue.h"

namespace avn::settings {

inline constexpr const char* kPlayHistoryFileName = "history.txt";
// The kept replays' folder, beside the history file.
inline constexpr const char* kHistoryReplayFolder = "history/";
// How many replays of the last battles are kept.
inline constexpr std::size_t kKeptReplays = 50;
// More than this is not read (a few hundred thousand battles).
inline constexpr std::size_t kHistoryReadLimit = 32u << 20;

struct HistoryEntry {
  // Local time the battle ended, "YYYY-MM-DD HH:MM:SS".
  std::string When;
  int Mission = 0;
  std::string MissionTitle;
  // A user mission's file name; empty for a built-in mission.
  std::string MissionFile;
  std::string Plane;
  // Empty for none.
  std::string SubWeapon;
  // +1 won, -1 lost, 0 undecided (the battle was left before the end).
  int Result = 0;
  int Score = 0;
  int SoloKills = 0;
  int SharedKills = 0;
  // The player's side's aircraft lost, the player's own included.
  int Losses = 0;
  // The battle's length in frames.
  int Frames = 0;
  // The kept replay's file name in the replay folder; empty when none.
  std::string Replay;

  bool operator==(const HistoryEntry&) const = default;
};

std::string FormatHistoryLine(const HistoryEntry& entry);
// False for a line that is not one of ours or is damaged.
bool ParseHistoryLine(std::string_view line, HistoryEntry& entry);

struct PlayHistory {
  // In the file's order, oldest first.
  std::vector<HistoryEntry> Entries;
  // Lines that could not be read (damaged, foreign, torn by a crash).
  int Unreadable = 0;
  // The file exists but could not be read at all.
  bool Failed = false;
};

// A missing file is an empty history.
PlayHistory ReadPlayHistory(const std::string& path);
// The history in a file's bytes.
PlayHistory ParsePlayHistory(std::string_view text);

// Appends the battle's line; false with a one-line reason when it could not
// be written whole, leaving the file as it was.
bool AppendPlayHistory(const std::string& path, const HistoryEntry& entry, std::string& error);

// "YYYY-MM-DD HH:MM:SS" of `when` in local time.
std::string HistoryTime(std::time_t when);

// A new replay's file name for a battle that ended at `when`, not yet used
// in `folder`: "battle-YYYYMMDD-HHMMSS.avr", with "-2", "-3"... when two
// battles end in one second.
std::string NewHistoryReplayName(const std::string& folder, std::time_t when);

// The kept replay a history line names, in the replay folder beside the
// history file: "" when the line keeps none, or when the name is anything
// but a plain file name (the file is the player's to edit, and a line
// must not reach outside the folder).
std::string KeptReplayPath(const std::string& historyFile, const std::string& replayName);

// A history line's replay as the play data window's buttons find it: its
// path when the file is there, else what to tell the player.
struct KeptReplay {
  std::string Path;
  common::LocalText Message;
};
KeptReplay FindKeptReplay(const std::string& historyFile, const HistoryEntry& entry);

// Deletes the oldest replays of `folder` (by name, which is by time) so that
// `keep` are left. Files of other names are left alone.
void PruneHistoryReplays(const std::string& folder, std::size_t keep);

}  // namespace avn::settings
