/*
 * Writes and reads the play history, one tab-separated line per battle, and manages the kept
 * replay files beside it. FormatHistoryLine and ParseHistoryLine mirror each other: the writer
 * flattens tabs and line breaks in texts and closes each line with its own length, and the parser
 * checks that length along with the field count and mark. AppendPlayHistory adds one formatted
 * line per call and cuts a failed write back off, while ReadPlayHistory passes the whole file to
 * ParsePlayHistory. Replay names come from NewHistoryReplayName, are resolved by KeptReplayPath
 * and FindKeptReplay, and are thinned by PruneHistoryReplays.
 */
#include "settings/play_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "common/file_read.h"

namespace avn::settings {

namespace {

constexpr std::string_view kMark = "AVH1";
// The mark, thirteen entry fields and the closing length; FormatHistoryLine must emit exactly this
// many or none of its lines parse.
constexpr std::size_t kFields = 15;
constexpr std::string_view kReplayPrefix = "battle-";
constexpr std::string_view kReplayExtension = ".avr";

// A tab or a line break inside a text would break the line apart.
std::string Field(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// Accepts only a whole decimal int: empty text, trailing bytes, a leading '+' or a value out of
// int's range all give false.
bool Number(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

// Always yields at least one field, and n tabs give n + 1 fields, empty ones included, so a tab
// too many or too few fails the count check.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Loops over partial writes and retries a write interrupted by a signal; a write of zero bytes
// counts as failure so the loop cannot spin.
bool WriteAll(int fd, const std::string& bytes, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing was written";
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool IsKeptReplay(const std::string& name) {
  // Strictly longer than prefix plus extension, so "battle-.avr" does not count; only names
  // passing this test are ever pruned.
  return name.size() > kReplayPrefix.size() + kReplayExtension.size() &&
         name.compare(0, kReplayPrefix.size(), kReplayPrefix) == 0 &&
         name.compare(name.size() - kReplayExtension.size(), kReplayExtension.size(),
                      kReplayExtension) == 0;
}

}  // namespace

std::string FormatHistoryLine(const HistoryEntry& e) {
  std::string line(kMark);
  for (const std::string& field :
       {e.When, std::to_string(e.Mission), Field(e.MissionTitle), Field(e.MissionFile),
        Field(e.Plane), Field(e.SubWeapon), std::to_string(e.Result), std::to_string(e.Score),
        std::to_string(e.SoloKills), std::to_string(e.SharedKills), std::to_string(e.Losses),
        std::to_string(e.Frames), Field(e.Replay)}) {
    line += '\t';
    line += Field(field);
  }
  // The line's own length closes it: a line cut short anywhere, even
  // between fields, does not parse.
  line += '\t';
  // The count is taken after the closing tab is appended, so it includes that tab but not the
  // digits themselves.
  line += std::to_string(line.size());
  return line + '\n';
}

bool ParseHistoryLine(std::string_view line, HistoryEntry& entry) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // Our lines carry no carriage return: the writer turns them to spaces.
  if (line.find('\r') != std::string_view::npos) return false;
  const std::vector<std::string_view> f = SplitTabs(line);
  if (f.size() != kFields || f[0] != kMark) return false;
  int length = 0;
  // The line here has lost its line break, so its size minus the digits must equal the writer's
  // count: 82 bytes ending in "\t80" give 82 - 2 = 80.
  if (!Number(f[14], length) || length != static_cast<int>(line.size() - f[14].size())) {
    return false;
  }
  // Fields go into a scratch entry, so `entry` is left untouched by any line that fails.
  HistoryEntry e;
  e.When = f[1];
  e.MissionTitle = f[3];
  e.MissionFile = f[4];
  e.Plane = f[5];
  e.SubWeapon = f[6];
  e.Replay = f[13];
  if (!Number(f[2], e.Mission) || !Number(f[7], e.Result) || !Number(f[8], e.Score) ||
      !Number(f[9], e.SoloKills) || !Number(f[10], e.SharedKills) || !Number(f[11], e.Losses) ||
      !Number(f[12], e.Frames) || e.Result < -1 || e.Result > 1) {
    return false;
  }
  entry = std::move(e);
  return true;
}

PlayHistory ReadPlayHistory(const std::string& path) {
  PlayHistory history;
  std::error_code ec;
  // An error while checking existence also lands here and reads as an empty history, not as
  // Failed.
  if (!std::filesystem::exists(path, ec)) return history;
  const std::optional<std::string> text = common::ReadFileUpTo(path, kHistoryReadLimit);
  if (!text) {
    history.Failed = true;
    return history;
  }
  return ParsePlayHistory(*text);
}

PlayHistory ParsePlayHistory(std::string_view text) {
  PlayHistory history;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // A last line without its line break was torn by a crash.
    const bool whole = end != std::string_view::npos;
    const std::string_view line = rest.substr(0, whole ? end : rest.size());
    rest.remove_prefix(whole ? end + 1 : rest.size());
    // Empty lines are skipped and not counted as unreadable.
    if (line.empty()) continue;
    HistoryEntry entry;
    if (whole && ParseHistoryLine(line, entry)) {
      history.Entries.push_back(std::move(entry));
    } else {
      ++history.Unreadable;
    }
  }
  return history;
}

bool AppendPlayHistory(const std::string& path, const HistoryEntry& entry, std::string& error) {
  // O_APPEND makes each write land at the current end; a new file is readable and writable by its
  // owner only.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string bytes = FormatHistoryLine(entry);
  // The size before writing, kept in st, is used both to peek at the last byte and to cut a failed
  // write back to it.
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && st.st_size > 0) {
    // A line torn by a crash is ended first, so the new one starts a line.
    char last = '\n';
    ok = ::pread(fd, &last, 1, st.st_size - 1) == 1;
    if (ok && last != '\n') bytes.insert(bytes.begin(), '\n');
  }
  if (!ok) {
    error = path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // fsync is part of success: the line counts as written only once it has been flushed to storage.
  if (!WriteAll(fd, bytes, error) || ::fsync(fd) != 0) {
    if (error.empty()) error = std::strerror(errno);
    error = path + ": " + error;
    // What was written of the line goes again; the lines before it stay.
    if (::ftruncate(fd, st.st_size) != 0) error += " (and the part written stays)";
    ::close(fd);
    return false;
  }
  // A failing close still returns false but leaves `error` as it was.
  return ::close(fd) == 0;
}

std::string HistoryTime(std::time_t when) {
  std::tm local{};
  // localtime_r fills a tm owned here, so no static buffer is shared with other conversions.
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string NewHistoryReplayName(const std::string& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  // The stamp is 15 characters for four-digit years, the length PruneHistoryReplays compares.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name;
  std::error_code ec;
  for (int n = 1;; ++n) {
    name = std::string(kReplayPrefix) + stamp + (n > 1 ? "-" + std::to_string(n) : "") +
           std::string(kReplayExtension);
    // The name is joined to `folder` with no separator, so the folder must end in '/' as
    // kHistoryReplayFolder does; an error while checking counts as a free name.
    if (!std::filesystem::exists(folder + name, ec)) return name;
  }
}

std::string KeptReplayPath(const std::string& historyFile, const std::string& replayName) {
  // Anything but one plain file name is refused, so a name from the file cannot climb out of the
  // replay folder or cut the path short at a NUL.
  if (replayName.empty() || replayName == "." || replayName == ".." ||
      replayName.find('/') != std::string::npos || replayName.find('\0') != std::string::npos) {
    return {};
  }
  const std::filesystem::path folder = std::filesystem::path(historyFile).parent_path();
  return (folder / kHistoryReplayFolder / replayName).string();
}

KeptReplay FindKeptReplay(const std::string& historyFile, const HistoryEntry& entry) {
  KeptReplay found;
  if (entry.Replay.empty()) {
    found.Message = common::N_("この戦闘のリプレイは保存されていません");
    return found;
  }
  const std::string path = KeptReplayPath(historyFile, entry.Replay);
  std::error_code error;
  // A refused name, a missing or non-regular file and a failed check all give the not-found
  // message with the name; Path stays empty.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    found.Message = {common::N_("リプレイ「{0}」が見つかりません（古いリプレイは新しい戦闘の分だけ消されます）"),
                     {entry.Replay}};
    return found;
  }
  found.Path = path;
  return found;
}

void PruneHistoryReplays(const std::string& folder, std::size_t keep) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (IsKeptReplay(name)) names.push_back(name);
  }
  if (names.size() <= keep) return;
  // "battle-20261213-175107.avr" sorts before "battle-20261213-175107-2.avr"
  // only by luck of the characters; compare the stamp, then the number.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Prefix plus 15 characters is the whole YYYYMMDD-HHMMSS stamp.
    const std::string_view sa = std::string_view(a).substr(0, kReplayPrefix.size() + 15);
    const std::string_view sb = std::string_view(b).substr(0, kReplayPrefix.size() + 15);
    if (sa != sb) return sa < sb;
    // Within one second the unsuffixed name is shortest and goes first, and "-9" precedes "-10"
    // because it is one character shorter.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  // Deletes the first names.size() - keep names, oldest first, with folder + name again needing
  // the trailing '/'; keep 0 removes every kept replay, and removal errors are ignored.
  for (std::size_t i = 0; i + keep < names.size(); ++i) {
    std::filesystem::remove(folder + names[i], ec);
  }
}

}  // namespace avn::settings
