// Where the game reads its data and writes the player's files: the one
// place that decides a path to a file the game writes.
//
// Portable (run from the build folder, with --data-dir, or with a file
// named "portable" beside the program): everything beside the program, as
// the build leaves it. Installed (the program in PREFIX/bin with its data in
// PREFIX/share/aerovane): the data is read from there and never written;
// the options go to $XDG_CONFIG_HOME/aerovane, the play log, replays,
// snapshots, exports and the player's own missions to
// $XDG_DATA_HOME/aerovane, the boot log to $XDG_STATE_HOME/aerovane, the
// battle reports opened from the play data window to
// $XDG_CACHE_HOME/aerovane.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace avn::shell {

enum class FolderMode { Portable, Installed };

struct GameFolders {
  FolderMode mode = FolderMode::Portable;
  // Each ends in '/'.
  std::string data;    // the shipped data
  std::string config;  // the options
  std::string saves;   // the play log, replays, snapshots, exports, own missions
  std::string state;   // the boot log
  std::string cache;   // pages made again whenever asked for (battle reports)

  std::string OptionsFile() const;
  // The player's gamepad mappings, SDL's gamecontrollerdb.txt format.
  std::string ControllerMappingsFile() const;
  std::string PlayLogFile() const;
  std::string LastBattleFile() const;
  // The play history and the replays of its last battles.
  std::string PlayHistoryFile() const;
  std::string HistoryReplayFolder() const;
  std::string BootLogFile() const;
  // Where the play data window writes the battle reports it opens.
  std::string ReportFolder() const;
  std::string MissionDatabaseFile() const;
  std::string SnapshotFolder() const;
  // The rule quiz keeps the player's progress in the file of its
  // questions: the player's copy once there is one, else the shipped file,
  // is read; progress is saved to the player's copy.
  std::string RuleQuizFile() const;
  std::string RuleQuizProgressFile() const;
  // The folders whose "Append" holds mission files: the shipped examples
  // first, the player's own last (their file wins over an example of the
  // same name).
  std::vector<std::string> UserMissionParents() const;
  // The player's own "Append", where new mission files go.
  std::string OwnMissionFolder() const;
  // The folders the game writes into, each once, with the names of the
  // files it saves there.
  struct Written {
    std::string folder;
    std::vector<std::string> files;
  };
  std::vector<Written> WrittenFolders() const;
};

// A variable of the environment, or nullptr (getenv in the game).
using Environment = std::function<const char*(const char*)>;

// Everything in one folder.
GameFolders PortableFolders(const std::string& folder);

// The folders of this run. executableFolder is the program's own folder;
// dataDir is --data-dir ("" when not given). Installed when the program
// has ../share/aerovane beside its folder, no --data-dir and no "portable"
// file beside it. XDG variables that are empty or not absolute are
// ignored, as the XDG rules say; so is such a HOME, for the user's home
// folder from the password database.
GameFolders ChooseGameFolders(const std::string& executableFolder, const std::string& dataDir,
                              const Environment& environment);

// The lines of --print-paths: each file and folder, and what is done with it.
std::string DescribeGameFolders(const GameFolders& folders);

// Makes a folder the game writes into, with its missing parents (mode
// 0700, as the XDG rules ask), and checks that it can be written. false,
// with the reason, when it cannot.
bool MakeWritableFolder(const std::string& folder, std::string& why);

}  // namespace avn::shell
