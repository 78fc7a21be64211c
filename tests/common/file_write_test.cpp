/*
 * Tests WriteFileAtomically, AppendToFile and WriteFailureReason in a scratch folder.
 * FileWriteTest lists the folder after writes, so a temporary file left beside the target fails
 * the test. The cases cover replacing a file whole, keeping the old content when writing fails,
 * two processes saving at once, writing through symbolic links, refusing FIFOs and devices,
 * keeping permissions, and turning errno values into reasons.
 */
#include "common/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_files.h"

namespace avn::common {
namespace {

using test_files::ReadWholeFile;

class FileWriteTest : public ::testing::Test {
 protected:
  // The names in the scratch folder: a temporary left behind shows here.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  test_files::ScratchFolder scratch_{"avn_filewrite"};
  // dir_ must stay declared after scratch_: members initialise in declaration order, and this
  // reference is bound to scratch_'s path.
  const std::filesystem::path& dir_ = scratch_.path();
};

using Names = std::vector<std::string>;

TEST_F(FileWriteTest, ReplacesTheWholeFile) {
  const auto path = (dir_ / "Options.avn").string();
  ASSERT_TRUE(WriteFileAtomically(path, "a long old content\r\n"));
  // The old content is longer, so any leftover tail would show in the read.
  ASSERT_TRUE(WriteFileAtomically(path, "new\r\n"));
  EXPECT_EQ(ReadWholeFile(path), "new\r\n");
  EXPECT_EQ(FolderNames(), Names{"Options.avn"});
}

TEST_F(FileWriteTest, FailedWriteLeavesTheOldFile) {
  const auto path = (dir_ / "Options.avn").string();
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  // A read-only folder refuses the temporary file (root ignores the mode,
  // so the test only proves something for ordinary users).
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The skip comes after the mode change; as root the write would succeed and prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST_F(FileWriteTest, FailedRenameLeavesNoTemporary) {
  // The target is a folder: it is refused, and nothing is left beside it.
  const auto path = dir_ / "taken";
  std::filesystem::create_directories(path / "inside");
  EXPECT_FALSE(WriteFileAtomically(path.string(), "data"));
  // The failure leaves errno set to EISDIR for the caller to read.
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(FolderNames(), Names{"taken"});
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(FileWriteTest, TwoProgramsSavingAtOnceLeaveOneWholeFile) {
  // Two copies of the game saving the play log over and over: every state
  // the file passes through is one writer's whole text.
  const auto path = (dir_ / "appendlog.avn").string();
  // Different sizes and letters, so a torn or mixed file matches neither text.
  const std::string parents(256 * 1024, 'p');
  const std::string childs(128 * 1024, 'c');
  constexpr int kSaves = 40;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child ignores the results and leaves with _exit, which skips the exit handlers and test
    // teardown that belong to the parent.
    for (int i = 0; i < kSaves; ++i) WriteFileAtomically(path, childs);
    ::_exit(0);
  }
  int mixed = 0;
  for (int i = 0; i < kSaves; ++i) {
    ASSERT_TRUE(WriteFileAtomically(path, parents));
    const std::string seen = ReadWholeFile(path);
    // A read right after a save must see one writer's whole text, whichever of them saved last.
    if (seen != parents && seen != childs) ++mixed;
  }
  int status = 0;
  // Waiting for the child first makes the final read and folder listing see all its saves
  // finished.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(mixed, 0);
  const std::string last = ReadWholeFile(path);
  EXPECT_TRUE(last == parents || last == childs);
  EXPECT_EQ(FolderNames(), Names{"appendlog.avn"});
}

TEST_F(FileWriteTest, WritesThroughALinkToTheFileItNames) {
  const auto kept = dir_ / "elsewhere" / "Options.avn";
  std::filesystem::create_directories(kept.parent_path());
  ASSERT_TRUE(WriteFileAtomically(kept.string(), "old"));
  const auto link = dir_ / "Options.avn";
  // The link's target is relative, so it resolves from the link's own folder.
  std::filesystem::create_symlink("elsewhere/Options.avn", link);
  ASSERT_TRUE(WriteFileAtomically(link.string(), "new"));
  // The write replaces the file the link names and leaves the link in place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(kept), "new");
  // A link whose file is not there yet makes it.
  const auto dangling = dir_ / "appendlog.avn";
  std::filesystem::create_symlink("elsewhere/appendlog.avn", dangling);
  ASSERT_TRUE(WriteFileAtomically(dangling.string(), "log"));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(ReadWholeFile(dir_ / "elsewhere" / "appendlog.avn"), "log");
}

TEST_F(FileWriteTest, RefusesToReplaceWhatIsNoRegularFile) {
  using test_files::SpecialFile;
  for (const SpecialFile kind :
       {SpecialFile::kFifo, SpecialFile::kLinkToDevZero, SpecialFile::kDeviceNode}) {
    SCOPED_TRACE(test_files::SpecialFileName(kind));
    const auto path = dir_ / "target";
    std::filesystem::remove(path);
    ASSERT_TRUE(test_files::MakeSpecialFile(kind, path));
    // The entry's kind is taken without following links, so a replaced link would show as a
    // change.
    const auto type = std::filesystem::symlink_status(path).type();
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path.string(), "data", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(FolderNames(), Names{"target"});
    // Appending neither blocks on the FIFO nor writes to the device.
    EXPECT_FALSE(AppendToFile(path.string(), "data"));
  }
  // Confirms the link case pointed at a real character device.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

TEST_F(FileWriteTest, KeepsThePermissionsOfTheFileItReplaces) {
  const auto path = (dir_ / "appendlog.avn").string();
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ::chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The replacement keeps 0600 rather than the mode a newly created file would get.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFailureReason, TellsAFullDiskFromAFolderThatMayNotBeWritten) {
  struct Case {
    int error;
    const char* reason;
  };
  const Case cases[] = {
      {ENOSPC, "the disk is full"},
      {EDQUOT, "the disk is full"},
      {EROFS, "the disk is read-only"},
      {EACCES, "its folder may not be written to"},
      {ENOENT, "its folder does not exist"},
  };
  // EDQUOT reads as a full disk, like ENOSPC.
  for (const Case& c : cases) EXPECT_EQ(WriteFailureReason(c.error), c.reason) << c.error;
}

TEST_F(FileWriteTest, AppendAddsToTheEnd) {
  const auto path = (dir_ / "log.txt").string();
  ASSERT_TRUE(AppendToFile(path, "1\r\n"));
  ASSERT_TRUE(AppendToFile(path, "2\r\n"));
  EXPECT_EQ(ReadWholeFile(path), "1\r\n2\r\n");
  // Appending does not create a missing folder.
  EXPECT_FALSE(AppendToFile((dir_ / "no" / "log.txt").string(), "x"));
}

}  // namespace
}  // namespace avn::common
