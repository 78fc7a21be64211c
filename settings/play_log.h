// The play log "appendlog.avn": per mission, how often it was played and
// won and the best total reward. Read once at start-up; every battle that
// counts stores its result and saves the whole file atomically.
#pragma once

#include <string>
#include <string_view>

#include "common/ini_file.h"

namespace avn::settings {

inline constexpr const char* kPlayLogName = "appendlog.avn";

struct PlayRecord {
  int PlayCount = 0;
  int Success = 0;
  int HighScore = 0;
};

// "Single" + the number + the mission's name, nothing between.
std::string BuiltInPlaySection(int number, std::string_view title);

class PlayLog {
 public:
  PlayLog() = default;

  // A missing file is an empty log. A damaged one (too large, binary
  // bytes, neither Shift-JIS nor UTF-8, values that are not numbers) is
  // read as far as it goes, its unreadable values as 0, and damage() says
  // what is wrong. One that is there but cannot be read at all (no
  // permission, no regular file) is an empty log that is never saved:
  // unreadable() says so.
  static PlayLog Load(const std::string& path);
  static PlayLog FromBytes(std::string_view bytes, std::string path);

  // Empty for a sound file; otherwise one line for the player.
  const std::string& damage() const { return damage_; }
  // Empty unless the file could not be read; then one line for the player.
  const std::string& unreadable() const { return unreadable_; }
  const common::IniFile& ini() const { return ini_; }

  PlayRecord Read(std::string_view section) const;

  struct StoreResult {
    bool saved = false;
    PlayRecord record;  // the values now stored
    // The first failure of the run says why; later ones stay quiet.
    std::string message;
  };
  // A built-in mission: all three values are written, the high score the
  // larger of the stored one and `total`.
  StoreResult StoreBuiltIn(std::string_view section, bool won, int total);
  // A user mission: the success count only when won, the high score only
  // when `total` beats it.
  StoreResult StoreUser(std::string_view section, bool won, int total);

 private:
  StoreResult Save(PlayRecord record);

  std::string path_;
  common::IniFile ini_;
  std::string damage_;
  std::string unreadable_;
  bool failureReported_ = false;
};

}  // namespace avn::settings
