/*
 * Tests how ChooseGameFolders picks between one portable folder and an installed layout, working
 * from the executable's folder, an optional data folder and an environment lookup passed in. Each
 * test gets its own scratch tree, and its environment comes only from a map. Checks cover each
 * derived file path, the XDG and HOME fallbacks and the description text. They also cover how
 * MakeWritableFolder sets permissions and reports errors.
 */
#include "shell/game_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/test_files.h"

namespace avn::shell {
namespace {

namespace fs = std::filesystem;

// An installed tree (PREFIX/bin beside PREFIX/share/aerovane) and a build
// folder, with an environment of the test's own.
class GameFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "usr" / "bin");
    fs::create_directories(root_ / "usr" / "share" / "aerovane");
    fs::create_directories(root_ / "build");
  }

  // The lookup reads environment_ only, so the real environment never takes part; a name missing
  // from the map reads as null, like an unset variable.
  GameFolders Choose(const std::string& executableFolder, const std::string& dataDir = "") const {
    return ChooseGameFolders(executableFolder, dataDir, [this](const char* name) -> const char* {
      const auto it = environment_.find(name);
      return it == environment_.end() ? nullptr : it->second.c_str();
    });
  }
  // The executable folder is root/usr/bin with a trailing slash, beside the
  // root/usr/share/aerovane tree that SetUp makes.
  GameFolders InstalledFolders() const { return Choose((root_ / "usr" / "bin").string() + "/"); }

  test_files::ScratchFolder scratch_{"avn_game_folders"};
  // root_ binds to scratch_'s path and is declared after scratch_, so scratch_ is already built
  // when it is bound.
  const fs::path& root_ = scratch_.path();
  // HOME starts as /home/pilot; tests replace or erase it.
  std::map<std::string, std::string> environment_{{"HOME", "/home/pilot"}};
};

// root/build has no share/aerovane beside it, so every folder is the executable's own folder,
// trailing slash kept.
TEST_F(GameFoldersTest, TheBuildFolderIsPortable) {
  const std::string build = (root_ / "build").string() + "/";
  const GameFolders folders = Choose(build);
  EXPECT_EQ(folders.mode, FolderMode::Portable);
  for (const std::string& folder : {folders.data, folders.config, folders.saves, folders.state}) {
    EXPECT_EQ(folder, build);
  }
  EXPECT_EQ(folders.OptionsFile(), build + "Options.avn");
  EXPECT_EQ(folders.PlayLogFile(), build + "appendlog.avn");
  EXPECT_EQ(folders.LastBattleFile(), build + "lastbattle.avr");
  EXPECT_EQ(folders.BootLogFile(), build + "bootlog.txt");
  EXPECT_EQ(folders.ReportFolder(), build + "reports/");
  EXPECT_EQ(folders.MissionDatabaseFile(), build + "Misdat.html");
  EXPECT_EQ(folders.SnapshotFolder(), build + "snapshot/");
  EXPECT_EQ(folders.RuleQuizFile(), build + "ruletest.avn");
  // In portable mode the quiz and its progress are one file.
  EXPECT_EQ(folders.RuleQuizProgressFile(), build + "ruletest.avn");
  EXPECT_EQ(folders.UserMissionParents(), std::vector<std::string>{build});
  ASSERT_EQ(folders.WrittenFolders().size(), 1u);
  EXPECT_EQ(folders.WrittenFolders()[0].folder, build);
}

TEST_F(GameFoldersTest, InstalledReadsTheSharedDataAndWritesTheUsersFolders) {
  const GameFolders folders = InstalledFolders();
  EXPECT_EQ(folders.mode, FolderMode::Installed);
  EXPECT_EQ(folders.data, (root_ / "usr" / "share" / "aerovane").string() + "/");
  EXPECT_EQ(folders.OptionsFile(), "/home/pilot/.config/aerovane/Options.avn");
  EXPECT_EQ(folders.PlayLogFile(), "/home/pilot/.local/share/aerovane/appendlog.avn");
  EXPECT_EQ(folders.LastBattleFile(), "/home/pilot/.local/share/aerovane/lastbattle.avr");
  EXPECT_EQ(folders.MissionDatabaseFile(), "/home/pilot/.local/share/aerovane/Misdat.html");
  EXPECT_EQ(folders.SnapshotFolder(), "/home/pilot/.local/share/aerovane/snapshot/");
  EXPECT_EQ(folders.BootLogFile(), "/home/pilot/.local/state/aerovane/bootlog.txt");
  EXPECT_EQ(folders.ReportFolder(), "/home/pilot/.cache/aerovane/reports/");
  EXPECT_EQ(folders.OwnMissionFolder(), "/home/pilot/.local/share/aerovane/Append/");
  EXPECT_EQ(folders.UserMissionParents(),
            (std::vector<std::string>{folders.data, "/home/pilot/.local/share/aerovane/"}));
  // Nothing the game writes goes to the data folder.
  for (const GameFolders::Written& written : folders.WrittenFolders()) {
    // rfind with position 0 returning 0 means the folder starts with the home prefix.
    EXPECT_EQ(written.folder.rfind("/home/pilot/", 0), 0u) << written.folder;
  }
  EXPECT_EQ(folders.WrittenFolders().size(), 3u);
}

// An absolute value gives the same path with or without a trailing slash. An empty, relative,
// dot-relative or tilde value falls back to the default under HOME.
TEST_F(GameFoldersTest, XdgVariablesThatAreEmptyOrRelativeAreIgnored) {
  struct Case {
    const char* value;
    const char* config;
  };
  const Case cases[] = {
      {"/srv/pilot/cfg", "/srv/pilot/cfg/aerovane/Options.avn"},
      {"/srv/pilot/cfg/", "/srv/pilot/cfg/aerovane/Options.avn"},
      {"", "/home/pilot/.config/aerovane/Options.avn"},
      {"cfg", "/home/pilot/.config/aerovane/Options.avn"},
      {"./cfg", "/home/pilot/.config/aerovane/Options.avn"},
      {"~/cfg", "/home/pilot/.config/aerovane/Options.avn"},
  };
  for (const Case& c : cases) {
    environment_["XDG_CONFIG_HOME"] = c.value;
    EXPECT_EQ(InstalledFolders().OptionsFile(), c.config) << "XDG_CONFIG_HOME=" << c.value;
  }
  environment_["XDG_DATA_HOME"] = "/data";
  environment_["XDG_STATE_HOME"] = "/state";
  EXPECT_EQ(InstalledFolders().PlayLogFile(), "/data/aerovane/appendlog.avn");
  EXPECT_EQ(InstalledFolders().BootLogFile(), "/state/aerovane/bootlog.txt");
}

// An empty, relative or missing HOME is replaced by the current user's home from the password
// database.
TEST_F(GameFoldersTest, WithoutAUsableHomeThePasswordDatabaseNamesIt) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  const std::string expected = std::string(entry->pw_dir) + "/.config/aerovane/Options.avn";
  for (const char* home : {"", "relative/home"}) {
    environment_["HOME"] = home;
    EXPECT_EQ(InstalledFolders().OptionsFile(), expected) << "HOME=" << home;
  }
  environment_.erase("HOME");
  EXPECT_EQ(InstalledFolders().OptionsFile(), expected);
}

// A data folder argument makes the layout portable even from an installed tree, and a slash is
// added to it. A file named portable in the executable folder does the same, with that folder as
// data.
TEST_F(GameFoldersTest, APortableFileOrDataDirKeepsEverythingInOneFolder) {
  const std::string other = (root_ / "elsewhere").string();
  const GameFolders given = Choose((root_ / "usr" / "bin").string() + "/", other);
  EXPECT_EQ(given.mode, FolderMode::Portable);
  EXPECT_EQ(given.data, other + "/");
  EXPECT_EQ(given.OptionsFile(), other + "/Options.avn");

  std::ofstream(root_ / "usr" / "bin" / "portable") << "";
  const GameFolders marked = InstalledFolders();
  EXPECT_EQ(marked.mode, FolderMode::Portable);
  EXPECT_EQ(marked.data, (root_ / "usr" / "bin").string() + "/");
  EXPECT_EQ(marked.BootLogFile(), (root_ / "usr" / "bin" / "bootlog.txt").string());
}

// Which quiz file is read is decided at each call: the same folders object answers data's copy
// until a copy exists in saves, then that one.
TEST_F(GameFoldersTest, TheRuleQuizIsReadFromThePlayersCopyOnceThereIsOne) {
  const fs::path home = root_ / "home";
  environment_["HOME"] = home.string();
  const GameFolders folders = InstalledFolders();
  EXPECT_EQ(folders.RuleQuizFile(), folders.data + "ruletest.avn");
  EXPECT_EQ(folders.RuleQuizProgressFile(), folders.saves + "ruletest.avn");
  fs::create_directories(folders.saves);
  std::ofstream(folders.RuleQuizProgressFile()) << "[Status]\r\n";
  EXPECT_EQ(folders.RuleQuizFile(), folders.saves + "ruletest.avn");
}

// Each named path must appear in the text, including data's Append folder and the user's own
// mission folder.
TEST_F(GameFoldersTest, DescriptionNamesEveryFile) {
  const GameFolders folders = InstalledFolders();
  const std::string text = DescribeGameFolders(folders);
  for (const std::string& path :
       {std::string("installed"), folders.data, folders.OptionsFile(), folders.PlayLogFile(),
        folders.LastBattleFile(), folders.BootLogFile(), folders.MissionDatabaseFile(),
        folders.SnapshotFolder(), folders.data + "Append/", folders.OwnMissionFolder(),
        folders.RuleQuizFile(), folders.RuleQuizProgressFile()}) {
    EXPECT_NE(text.find(path), std::string::npos) << path << " in\n" << text;
  }
}

// Missing parents are made too, each with mode 0700, as stat shows at three levels. The folder is
// accepted with or without a trailing slash.
TEST_F(GameFoldersTest, FoldersAreMadeWithTheirParentsForTheUserAlone) {
  const fs::path made = root_ / "home" / ".local" / "share" / "aerovane";
  std::string why;
  ASSERT_TRUE(MakeWritableFolder(made.string() + "/", why)) << why;
  for (const fs::path& folder : {made, made.parent_path(), made.parent_path().parent_path()}) {
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  // A folder that is there already is left as it is.
  fs::permissions(made, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_TRUE(MakeWritableFolder(made.string(), why)) << why;
  EXPECT_EQ(fs::status(made).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A regular file in the path fails the call with "<path> is not a folder", and the file's content
// is left unchanged.
TEST_F(GameFoldersTest, AFileWhereAFolderShouldBeIsReportedAndKept) {
  const fs::path config = root_ / "home" / ".config";
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "a file";
  std::string why;
  EXPECT_FALSE(MakeWritableFolder((config / "aerovane").string() + "/", why));
  EXPECT_EQ(why, config.string() + " is not a folder");
  EXPECT_EQ(test_files::ReadWholeFile(config), "a file");
}

// Running as root skips the test, since root ignores permission bits. Making a folder inside a
// read-only one gives the system's "Permission denied". The read-only folder itself, which exists,
// fails with "cannot write in the folder", so existing folders are checked for writing too.
TEST_F(GameFoldersTest, AReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  const fs::path locked = root_ / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string why;
  EXPECT_FALSE(MakeWritableFolder((locked / "aerovane").string(), why));
  EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
  EXPECT_FALSE(MakeWritableFolder(locked.string(), why));
  EXPECT_NE(why.find("cannot write in the folder"), std::string::npos) << why;
}

}  // namespace
}  // namespace avn::shell
