#include "settings/play_log.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "common/cp932.h"
#include "common/file_read.h"

namespace avn::settings {

namespace {

constexpr const char* kKeys[] = {"PlayCount", "Success", "HighScore"};

// A count read from the file may already be the largest there is: it stays
// there rather than turning negative.
int OneMore(int count) {
  return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

bool IsBinaryByte(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// What is wrong with the bytes of a play log, or "".
std::string DamageOf(std::string_view bytes, bool cut, const common::IniFile& ini) {
  if (cut) return "it is larger than 16 MB; only its start was read";
  if (std::any_of(bytes.begin(), bytes.end(),
                  [](char c) { return IsBinaryByte(static_cast<unsigned char>(c)); })) {
    return "it holds binary bytes";
  }
  // Bytes that are no Shift-JIS (or UTF-8) character come out as '?'.
  const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
  if (marks(common::TextFileToUtf8(bytes)) != marks(bytes)) return "it is not Shift-JIS text";
  for (const std::string& section : ini.Sections()) {
    for (const char* key : kKeys) {
      const bool given = !ini.ReadString(section, key).empty();
      if (given && ini.ReadInteger(section, key, 0) == 0 && ini.ReadInteger(section, key, 1) == 1) {
        return "the value of " + std::string(key) + " in [" + section + "] is not a number";
      }
    }
  }
  return "";
}

}  // namespace

std::string BuiltInPlaySection(int number, std::string_view title) {
  return "Single" + std::to_string(number) + std::string(title);
}

PlayLog PlayLog::Load(const std::string& path) {
  // One byte more than is kept tells a file that is too large.
  const common::FileRead read = common::ReadRegularFile(path, common::IniFile::kMaxFileBytes + 1);
  PlayLog log = FromBytes(read.bytes, path);
  if (read.unreadable()) {
    log.unreadable_ =
        read.error + "; plays are not recorded in it, so that none of its records is lost";
  }
  return log;
}

PlayLog PlayLog::FromBytes(std::string_view bytes, std::string path) {
  PlayLog log;
  log.path_ = std::move(path);
  const bool cut = bytes.size() > common::IniFile::kMaxFileBytes;
  if (cut) bytes = bytes.substr(0, common::IniFile::kMaxFileBytes);
  log.ini_ = common::IniFile::FromText(bytes);
  log.damage_ = DamageOf(bytes, cut, log.ini_);
  return log;
}

PlayRecord PlayLog::Read(std::string_view section) const {
  return {ini_.ReadInteger(section, kKeys[0], 0), ini_.ReadInteger(section, kKeys[1], 0),
          ini_.ReadInteger(section, kKeys[2], 0)};
}

PlayLog::StoreResult PlayLog::StoreBuiltIn(std::string_view section, bool won, int total) {
  PlayRecord r = Read(section);
  r.PlayCount = OneMore(r.PlayCount);
  if (won) r.Success = OneMore(r.Success);
  r.HighScore = std::max(r.HighScore, total);
  ini_.WriteInteger(section, kKeys[0], r.PlayCount);
  ini_.WriteInteger(section, kKeys[1], r.Success);
  ini_.WriteInteger(section, kKeys[2], r.HighScore);
  return Save(r);
}

PlayLog::StoreResult PlayLog::StoreUser(std::string_view section, bool won, int total) {
  PlayRecord r = Read(section);
  r.PlayCount = OneMore(r.PlayCount);
  ini_.WriteInteger(section, kKeys[0], r.PlayCount);
  if (won) {
    r.Success = OneMore(r.Success);
    ini_.WriteInteger(section, kKeys[1], r.Success);
  }
  if (total > r.HighScore) {
    r.HighScore = total;
    ini_.WriteInteger(section, kKeys[2], r.HighScore);
  }
  return Save(r);
}

PlayLog::StoreResult PlayLog::Save(PlayRecord record) {
  StoreResult result;
  result.record = record;
  // What could not be read is not replaced; start-up has said so.
  if (!unreadable_.empty()) return result;
  std::string why;
  result.saved = ini_.Save(path_, why);
  if (result.saved) {
    // Written whole from what was read, so any damage is gone.
    damage_.clear();
  } else if (!failureReported_) {
    failureReported_ = true;
    result.message = why + "; plays are not recorded";
  }
  return result;
}

}  // namespace avn::settings
