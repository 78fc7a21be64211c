/*
 * Decides every path the game reads from or writes to. ChooseGameFolders picks one of two layouts:
 * portable, with one folder for everything, or installed, with the shipped data read from
 * ../share/aerovane and the player's files under the XDG base folders. The GameFolders accessors
 * join those folders with fixed file names. WrittenFolders groups the written files by folder so
 * that each folder can be made once with MakeWritableFolder, which gives every missing parent mode
 * 0700. DescribeGameFolders prints the chosen layout.
 */
#include "shell/game_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "missions/user/user_missions.h"
#include "settings/mission_database.h"
#include "settings/options.h"
#include "settings/play_history.h"
#include "settings/play_log.h"
#include "settings/rule_quiz.h"
#include "shell/battle_replay.h"

namespace avn::shell {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBootLogName = "bootlog.txt";
constexpr const char* kSnapshotFolder = "snapshot/";
constexpr const char* kPortableMarker = "portable";
constexpr const char* kGameFolderName = "aerovane/";
// The installed data beside the program's bin/.
constexpr const char* kInstalledData = "../share/aerovane";

// Adds '/' only when it is missing, so "a" and "a/" both give "a/", and an empty string gives "/".
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

// HOME counts only when it is absolute. Otherwise the password database entry of the real user id
// is tried, and the fixed path is the last resort.
std::string HomeFolder(const Environment& environment) {
  const char* home = environment("HOME");
  if (IsAbsolute(home)) return home;
  const passwd* entry = ::getpwuid(::getuid());
  if (entry != nullptr && IsAbsolute(entry->pw_dir)) return entry->pw_dir;
  // Nowhere to save: every save fails and says so.
  return "/nonexistent";
}

// $NAME, or the home folder's default for it, with the game's folder in it.
std::string XdgFolder(const Environment& environment, const char* name, const std::string& home,
                      const char* underHome) {
  const char* value = environment(name);
  // A relative or unset variable falls back to the home default. With XDG_DATA_HOME unset and home
  // "/home/p", this gives "/home/p/.local/share/aerovane/".
  const std::string base = IsAbsolute(value) ? std::string(value) : home + "/" + underHome;
  return WithSlash(base) + kGameFolderName;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool Exists(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling symlink still counts as existing. Errors
  // read as "does not exist".
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

std::string GameFolders::OptionsFile() const { return config + settings::kOptionsFileName; }
std::string GameFolders::ControllerMappingsFile() const { return config + "gamecontrollerdb.txt"; }
std::string GameFolders::PlayLogFile() const { return saves + settings::kPlayLogName; }
std::string GameFolders::LastBattleFile() const { return saves + kLastBattleReplay; }
std::string GameFolders::PlayHistoryFile() const { return saves + settings::kPlayHistoryFileName; }
std::string GameFolders::HistoryReplayFolder() const {
  return saves + settings::kHistoryReplayFolder;
}
std::string GameFolders::BootLogFile() const { return state + kBootLogName; }
std::string GameFolders::ReportFolder() const { return cache + "reports/"; }
std::string GameFolders::MissionDatabaseFile() const {
  return saves + settings::kMissionDatabaseFile;
}
std::string GameFolders::SnapshotFolder() const { return saves + kSnapshotFolder; }

std::string GameFolders::RuleQuizFile() const {
  const std::string own = RuleQuizProgressFile();
  // A portable run and an installed run whose player already has a copy both read the saves copy.
  // Only an installed run without that copy reads the shipped file from data.
  return mode == FolderMode::Installed && !Exists(own) ? data + settings::kRuleTestFileName : own;
}
std::string GameFolders::RuleQuizProgressFile() const {
  return saves + settings::kRuleTestFileName;
}

std::vector<std::string> GameFolders::UserMissionParents() const {
  // In portable mode saves equals data, so the folder is listed once rather than twice.
  if (saves == data) return {data};
  return {data, saves};
}

std::string GameFolders::OwnMissionFolder() const {
  // A portable folder keeps the letter case its "Append" was made in.
  const std::string existing = missions::UserMissionFolder(saves);
  // An empty result from UserMissionFolder means no folder was found, so the default name under
  // saves is used.
  return existing.empty() ? saves + std::string(missions::kUserMissionFolder) + "/"
                          : WithSlash(existing);
}

// Each file is paired with the folder it is written in. The result keeps the order in which
// folders are first seen.
std::vector<GameFolders::Written> GameFolders::WrittenFolders() const {
  const std::vector<std::pair<std::string, std::string>> files = {
      {config, settings::kOptionsFileName},     {saves, settings::kPlayLogName},
      {saves, kLastBattleReplay},               {saves, settings::kPlayHistoryFileName},
      {saves, settings::kRuleTestFileName},     {saves, settings::kMissionDatabaseFile},
      {saves, kSnapshotFolder},                 {state, kBootLogName}};
  std::vector<Written> folders;
  for (const auto& file : files) {
    const std::string& folder = file.first;
    auto it = std::find_if(folders.begin(), folders.end(),
                           [&folder](const Written& w) { return w.folder == folder; });
    // A new folder is appended at the end, so in portable mode, where all five folders are equal,
    // the result is one entry holding all eight names.
    if (it == folders.end()) it = folders.insert(folders.end(), Written{folder, {}});
    it->files.push_back(file.second);
  }
  return folders;
}

GameFolders PortableFolders(const std::string& folder) {
  const std::string f = WithSlash(folder);
  return {FolderMode::Portable, f, f, f, f, f};
}

GameFolders ChooseGameFolders(const std::string& executableFolder, const std::string& dataDir,
                              const Environment& environment) {
  if (!dataDir.empty()) return PortableFolders(dataDir);
  const std::string own = WithSlash(executableFolder);
  // Resolves the dots lexically without touching the disk. For example, "/usr/bin/" gives
  // "/usr/share/aerovane".
  const std::string installed =
      (fs::path(own) / kInstalledData).lexically_normal().string();
  // A "portable" marker beside the program, or no installed data folder, keeps everything in the
  // program's own folder.
  if (Exists(own + kPortableMarker) || !IsFolder(installed)) return PortableFolders(own);
  const std::string home = HomeFolder(environment);
  GameFolders folders;
  folders.mode = FolderMode::Installed;
  folders.data = WithSlash(installed);
  folders.config = XdgFolder(environment, "XDG_CONFIG_HOME", home, ".config");
  folders.saves = XdgFolder(environment, "XDG_DATA_HOME", home, ".local/share");
  folders.state = XdgFolder(environment, "XDG_STATE_HOME", home, ".local/state");
  folders.cache = XdgFolder(environment, "XDG_CACHE_HOME", home, ".cache");
  return folders;
}

std::string DescribeGameFolders(const GameFolders& folders) {
  std::string out;
  const auto line = [&out](const char* what, const std::string& where) {
    out += what;
    // Pads each label to 18 columns, so "mode" (4 characters) gets 14 spaces. The longest label,
    // "rule quiz (saved)", has 17 characters and gets 1.
    out += std::string(18 - std::strlen(what), ' ') + where + "\n";
  };
  line("mode", folders.mode == FolderMode::Installed ? "installed" : "portable");
  line("data (read)", folders.data);
  line("options", folders.OptionsFile());
  line("gamepad mappings", folders.ControllerMappingsFile());
  line("play log", folders.PlayLogFile());
  line("last battle", folders.LastBattleFile());
  line("play history", folders.PlayHistoryFile());
  line("history replays", folders.HistoryReplayFolder());
  std::string missionFolders;
  for (const std::string& parent : folders.UserMissionParents()) {
    if (!missionFolders.empty()) missionFolders += " ";
    // The saves parent is shown through OwnMissionFolder, so an existing folder appears with its
    // own letter case.
    missionFolders += parent == folders.saves
                          ? folders.OwnMissionFolder()
                          : parent + std::string(missions::kUserMissionFolder) + "/";
  }
  line("user missions", missionFolders);
  line("snapshots", folders.SnapshotFolder());
  line("mission database", folders.MissionDatabaseFile());
  line("rule quiz (read)", folders.RuleQuizFile());
  line("rule quiz (saved)", folders.RuleQuizProgressFile());
  line("boot log", folders.BootLogFile());
  line("battle reports", folders.ReportFolder());
  return out;
}

bool MakeWritableFolder(const std::string& folder, std::string& why) {
  // Each missing parent is made in turn, so that every one gets mode 0700
  // (create_directories would give the parents the default mode).
  fs::path made;
  // Builds the path one component at a time. The empty last component of a path with a trailing
  // slash is skipped, and so is every component that is already a folder, such as the root "/".
  for (const fs::path& part : fs::path(folder).lexically_normal()) {
    made /= part;
    if (part.empty() || IsFolder(made.string())) continue;
    // EEXIST is tolerated in case something else made the entry between the check and mkdir. The
    // check below then decides whether it is usable.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot make the folder " + made.string() + ": " + std::strerror(errno);
      return false;
    }
    // Catches an existing entry at this spot that is a file rather than a folder.
    if (!IsFolder(made.string())) {
      why = made.string() + " is not a folder";
      return false;
    }
  }
  // Even when every part already existed, the final folder must allow both writing and entering,
  // or the function fails with errno's reason.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    why = "cannot write in the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace avn::shell
