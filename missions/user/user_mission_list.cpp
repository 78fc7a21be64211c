// The user mission list: the files of the "Append" folders, their sort
// keys and play records.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <numeric>
#include <system_error>

#include "common/cp932.h"
#include "common/file_read.h"
#include "missions/user/user_missions.h"

namespace avn::missions {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kUpdateKeyBase = 10000000000LL;
constexpr std::int64_t kLatestStamp = 9000000000LL;
constexpr int kMostPlays = 9999;

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWithApm(const std::string& name) {
  return name.size() > kUserMissionExtension.size() &&
         Folded(name.substr(name.size() - kUserMissionExtension.size())) == kUserMissionExtension;
}

struct FoundFile {
  std::string name;
  std::string path;
  std::int64_t stamp = 0;  // seconds since 1970
};

// A line break or another control character in a file's name cannot stand
// in the play log's section name, whose line it would break: such a file
// could never have its plays counted.
bool NameFitsThePlayLog(const std::string& name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Adds the mission files of one folder; a file of an earlier folder with
// the same name (in any letter case) gives way to this folder's. Names the
// play log cannot hold go to `refused` instead.
void FindMissionFiles(const fs::path& folder, std::vector<FoundFile>& files,
                      std::vector<std::string>& refused) {
  if (folder.empty()) return;
  std::vector<FoundFile> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code fileError;
    if (!EndsWithApm(name) || !it->is_regular_file(fileError)) continue;
    if (!NameFitsThePlayLog(name)) {
      refused.push_back(name);
      continue;
    }
    const auto written = it->last_write_time(fileError);
    std::int64_t stamp = 0;
    if (!fileError) {
      const auto system = std::chrono::file_clock::to_sys(written);
      stamp = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    }
    found.push_back({name, it->path().string(), stamp});
  }
  std::erase_if(files, [&found](const FoundFile& earlier) {
    return std::any_of(found.begin(), found.end(), [&earlier](const FoundFile& f) {
      return Folded(f.name) == Folded(earlier.name);
    });
  });
  files.insert(files.end(), found.begin(), found.end());
}

std::vector<FoundFile> FindMissionFiles(const std::vector<std::string>& parents,
                                        std::vector<std::string>& refused) {
  std::vector<FoundFile> files;
  refused.clear();
  for (const std::string& parent : parents) {
    FindMissionFiles(UserMissionFolder(parent), files, refused);
  }
  std::sort(refused.begin(), refused.end());
  // The order Windows lists a folder in, so the same 100 files are taken
  // on every machine.
  std::sort(files.begin(), files.end(), [](const FoundFile& a, const FoundFile& b) {
    const std::string fa = Folded(a.name), fb = Folded(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
  });
  std::sort(refused.begin(), refused.end());
  if (files.size() > static_cast<std::size_t>(kMaxUserMissions)) files.resize(kMaxUserMissions);
  return files;
}

TSortKeys MakeSortKeys(const TAppend& entry, std::int64_t stamp) {
  TSortKeys keys;
  keys[kKeyFileName] = common::Utf8ToCp932(entry.FileName);
  keys[kKeyMissionName] = common::Utf8ToCp932(entry.MisName);
  // Fixed widths, so that comparing the texts compares the numbers.
  const std::int64_t age = kUpdateKeyBase - std::clamp<std::int64_t>(stamp, 0, kLatestStamp);
  keys[kKeyUpdate] = std::to_string(age);
  const int plays = std::clamp(entry.PlayCount, 0, kMostPlays);
  std::string down = std::to_string(kMostPlays - plays);
  keys[kKeyPlaysDown] = std::string(4 - down.size(), '0') + down;
  keys[kKeyPlaysUp] = std::to_string(10000 + plays);
  return keys;
}

}  // namespace

std::string_view SortOrderName(int order) {
  static constexpr std::string_view kNames[kSortOrders] = {
      common::N_("名前順"), common::N_("更新日順"), common::N_("プレイ数順"), common::N_("プレイ数逆順")};
  return order >= 0 && order < kSortOrders ? kNames[order] : kNames[0];
}

std::string UserMissionFolder(const std::string& parent) {
  std::error_code error;
  const fs::path exact = fs::path(parent) / kUserMissionFolder;
  if (fs::is_directory(exact, error)) return exact.string();
  for (fs::directory_iterator it(parent, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kindError;
    if (Folded(it->path().filename().string()) == Folded(kUserMissionFolder) &&
        it->is_directory(kindError)) {
      return it->path().string();
    }
  }
  return {};
}

std::string MissionNameOf(const common::IniFile& file) {
  std::string name = file.ReadString("Mission", "Name");
  return name.empty() ? std::string(kUntitledMission) : name;
}

std::string MissionCommentOf(const common::IniFile& file) {
  return "#" + file.ReadString("Mission", "Message", kNoComment);
}

std::string PlayLogSection(const TAppend& entry) {
  // The mission being played carries its full path; the list, which reads
  // the records back, knows the file by its name in "Append".
  return fs::path(entry.FileName).filename().string() + entry.MisName;
}

MissionFile LoadMissionFile(const std::string& path) {
  MissionFile file;
  file.Path = path;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return file;
  // One byte past the limit tells a file that is cut from one that fits.
  std::optional<std::string> bytes = common::ReadFileUpTo(path, kMaxMissionFileBytes + 1);
  if (!bytes) return file;
  file.Readable = true;
  if (bytes->size() > kMaxMissionFileBytes) {
    bytes->resize(kMaxMissionFileBytes);
    file.Cut = true;
  }
  file.Ini = common::IniFile::FromText(*bytes);
  return file;
}

void ListUserMissions(UserMissionList& list, const std::vector<std::string>& parents,
                      const common::IniFile& playLog) {
  const std::vector<FoundFile> files = FindMissionFiles(parents, list.Refused);
  list.Entries.fill(TAppend{});
  list.Keys.fill(TSortKeys{});
  list.Count = static_cast<int>(files.size());
  for (int i = 0; i < list.Count; ++i) {
    const MissionFile file = LoadMissionFile(files[i].path);
    TAppend& entry = list.Entries[i];
    entry.Present = 1;
    entry.FileName = files[i].name;
    entry.Path = files[i].path;
    entry.MisName = MissionNameOf(file.Ini);
    entry.Comment = MissionCommentOf(file.Ini);
    const std::string section = PlayLogSection(entry);
    entry.PlayCount = playLog.ReadInteger(section, "PlayCount", 0);
    entry.SuccessCount = playLog.ReadInteger(section, "Success", 0);
    entry.HighScore = playLog.ReadInteger(section, "HighScore", 0);
    list.Keys[i] = MakeSortKeys(entry, files[i].stamp);
  }
  SortUserMissions(list);
}

void SortUserMissions(UserMissionList& list) {
  if (list.SortOrder < 0 || list.SortOrder >= kSortOrders) list.SortOrder = 0;
  const int key = list.SortOrder + kKeyMissionName;
  std::vector<int> order(static_cast<std::size_t>(list.Count));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const TSortKeys& ka = list.Keys[a];
    const TSortKeys& kb = list.Keys[b];
    if (ka[key] != kb[key]) return ka[key] < kb[key];
    return ka[kKeyFileName] < kb[kKeyFileName];
  });
  std::array<TAppend, kUserMissionEntries> entries{};
  std::array<TSortKeys, kUserMissionEntries> keys{};
  for (int i = 0; i < list.Count; ++i) {
    entries[i] = std::move(list.Entries[order[i]]);
    keys[i] = std::move(list.Keys[order[i]]);
    entries[i].Index = i;
  }
  for (int i = list.Count; i < kUserMissionEntries; ++i) entries[i].Index = i;
  list.Entries = std::move(entries);
  list.Keys = std::move(keys);
}

}  // namespace avn::missions
