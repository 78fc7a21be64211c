/*
 * Builds a scratch tree with two user folders, Append and reports, and one private folder, then
 * checks MissionFileAllowed against a table of cases. An .apm name in any letter case that
 * resolves, through links and "..", into a user folder must be accepted, even when no such file
 * exists yet. Everything else must be refused with an error containing "is no user mission file".
 */
#include "replay/mission_file_allowed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/test_files.h"

namespace avn::replay {
namespace {

namespace fs = std::filesystem;

TEST(MissionFileAllowed, OnlyMissionFilesInTheUserFoldersOrBesideTheReplay) {
  test_files::ScratchFolder scratch("avn_missionfile");
  const fs::path append = scratch.path() / "Append";
  const fs::path replays = scratch.path() / "reports";
  const fs::path elsewhere = scratch.path() / "private";
  for (const fs::path& folder : {append, replays, elsewhere}) fs::create_directories(folder);
  std::ofstream(append / "kouka.apm") << "[Mission]\n";
  std::ofstream(replays / "bug.APM") << "[Mission]\n";
  std::ofstream(elsewhere / "secret.apm") << "key\n";
  std::ofstream(append / "notes.txt") << "text\n";
  // The links test resolution: one leads out of Append to a private file, one to a device, and one
  // from reports into Append.
  fs::create_symlink(elsewhere / "secret.apm", append / "link.apm");
  fs::create_symlink("/dev/zero", append / "zero.apm");
  fs::create_symlink(append / "kouka.apm", replays / "linked.apm");

  struct Case {
    fs::path file;
    bool allowed;
  };
  const Case cases[] = {
      {append / "kouka.apm", true},
      {replays / "bug.APM", true},
      {replays / "linked.apm", true},  // the link leads into Append
      {append / ".." / "Append" / "kouka.apm", true},
      {append / "missing.apm", true},  // the reader then finds nothing
      {elsewhere / "secret.apm", false},
      {append / ".." / "private" / "secret.apm", false},
      {append / "link.apm", false},  // a link out of the folder
      {append / "zero.apm", false},
      {append / "notes.txt", false},
      {"/dev/zero", false},
      {"/etc/passwd", false},
      {append, false},
      {"", false},
  };
  // The empty entry in the folder list must not let the empty path, or any other path, through.
  const std::vector<std::string> folders = {append.string(), replays.string(), ""};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(MissionFileAllowed(c.file.string(), folders, error), c.allowed) << c.file;
    if (!c.allowed) {
      EXPECT_NE(error.find("is no user mission file"), std::string::npos) << error;
    }
  }
  std::string error;
  // With no folders at all, even a mission file inside Append is refused.
  EXPECT_FALSE(MissionFileAllowed((append / "kouka.apm").string(), {}, error));
}

}  // namespace
}  // namespace avn::replay
