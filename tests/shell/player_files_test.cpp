// An installed game: what it writes goes to the player's folders only, and
// a folder it cannot make costs the files saved there, not the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/cp932.h"
#include "tests/shell/game_fixture.h"
#include "tests/test_files.h"

namespace avn::shell::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game in installed mode with the test folder as its data folder. The player's config,
// saves and state folders lie under a home inside it, laid out as .config, .local/share and
// .local/state.
class PlayerFiles : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    home_ = folder_ / "home";
    GameFolders folders;
    folders.mode = FolderMode::Installed;
    folders.data = folder_.string() + "/";
    folders.config = (home_ / ".config" / "aerovane").string() + "/";
    folders.saves = (home_ / ".local" / "share" / "aerovane").string() + "/";
    folders.state = (home_ / ".local" / "state" / "aerovane").string() + "/";
    folders_ = folders;
  }

  // Every file of the data folder (the home inside it left out) with its
  // contents.
  std::map<std::string, std::string> DataTree() const {
    std::map<std::string, std::string> files;
    // Directories map to "/", so a folder that appears without files still changes the tree. The
    // prefix test on "home" drops the player's folders.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      const std::string name = fs::relative(entry.path(), folder_).string();
      if (name.rfind("home", 0) == 0) continue;
      files[name] = entry.is_regular_file() ? test_files::ReadWholeFile(entry.path()) : "/";
    }
    return files;
  }

  fs::path home_;
};

TEST_F(PlayerFiles, AnInstalledGameWritesOnlyInThePlayersFolders) {
  fs::create_directories(folder_ / "Append");
  std::ofstream(folder_ / "Append" / "example.apm") << "[Mission]\r\nName=example\r\n";
  const auto dataBefore = DataTree();
  Start();
  Run(3);
  // F3 is pressed between frames and takes a snapshot, which is expected as snap0.bmp in the saves
  // folder.
  game_->FormKeyDown(input::Key::F3, 0);
  Run(1);
  game_->Shutdown();
  // The data tree, including the shipped Append example, is byte for byte as it was before Start.
  EXPECT_EQ(DataTree(), dataBefore);
  for (const fs::path& made :
       {home_ / ".config" / "aerovane" / "Options.avn",
        home_ / ".local" / "state" / "aerovane" / "bootlog.txt",
        home_ / ".local" / "share" / "aerovane" / "snapshot" / "snap0.bmp",
        home_ / ".local" / "share" / "aerovane" / "Append"}) {
    EXPECT_TRUE(fs::exists(made)) << made;
  }
  // The config folder is made for its owner alone: read, write and search for the owner, and
  // nothing for group or others.
  EXPECT_EQ(fs::status(home_ / ".config" / "aerovane").permissions() & fs::perms::all,
            fs::perms::owner_all);
  // The shipped example is listed beside the player's own files.
  ASSERT_EQ(game_->Records.UserMissions.Count, 1);
  EXPECT_EQ(game_->Records.UserMissions.Entries[0].FileName, "example.apm");
}

TEST_F(PlayerFiles, AFolderThatCannotBeMadeIsToldOnceAndTheGamePlays) {
  fs::create_directories(home_);
  // A plain file named .config stands where the config folder must go, so that folder cannot be
  // made.
  std::ofstream(home_ / ".config") << "not a folder";
  ::testing::internal::CaptureStderr();
  Start();
  Run(30);
  game_->Shutdown();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game_->terminateRequested());
  const std::string told = "aerovane: cannot save Options.avn: " + (home_ / ".config").string() +
                           " is not a folder\n";
  EXPECT_NE(stderrText.find(told), std::string::npos) << stderrText;
  // The first and last matches being at the same place means the message was written exactly once.
  EXPECT_EQ(stderrText.find(told), stderrText.rfind(told)) << stderrText;
  // The boot log is stored in CP932. Converting it to UTF-8 lets it be searched for the Japanese
  // failure line, which ends with a CRLF.
  const std::string log = common::Cp932ToUtf8(
      test_files::ReadWholeFile(home_ / ".local" / "state" / "aerovane" / "bootlog.txt"));
  EXPECT_NE(log.find("：保存できないファイル：Options.avn（" + (home_ / ".config").string() +
                     " is not a folder）...失敗\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(test_files::ReadWholeFile(home_ / ".config"), "not a folder");
}

// The data folder blocked: its files are named together once, and neither
// the player's mission folder in it nor a later save says it again.
TEST_F(PlayerFiles, EachFileIsToldOnce) {
  fs::create_directories(home_ / ".local");
  // A file at .local/share blocks the saves folder and every file the game keeps there.
  std::ofstream(home_ / ".local" / "share") << "not a folder";
  ::testing::internal::CaptureStderr();
  Start();
  // A later report about the play log file, made after the start-up report has already named the
  // folder's files.
  game_->ReportUnsaved({game_->settings.folders.PlayLogFile()}, "the disk is full");
  game_->Shutdown();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  const std::string told = "aerovane: cannot save appendlog.avn, lastbattle.avr, history.txt, "
                           "ruletest.avn, Misdat.html, snapshot/: " +
                           (home_ / ".local" / "share").string() + " is not a folder\n";
  EXPECT_NE(stderrText.find(told), std::string::npos) << stderrText;
  // appendlog.avn appears only once in all of stderr, so the later report added no line.
  EXPECT_EQ(stderrText.find("appendlog.avn"), stderrText.rfind("appendlog.avn")) << stderrText;
  EXPECT_EQ(stderrText.find("Append"), std::string::npos) << stderrText;
  EXPECT_EQ(test_files::ReadWholeFile(home_ / ".local" / "share"), "not a folder");
}

}  // namespace
}  // namespace avn::shell::testing
