#include "common/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/test_files.h"

namespace avn::common {
namespace {

using test_files::ReadWholeFile;

class FileWriteTest : public ::testing::Test {
 protected:
  test_files::ScratchFolder scratch_{"avn_filewrite"};
  const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(FileWriteTest, ReplacesTheWholeFile) {
  const auto path = (dir_ / "Options.avn").string();
  ASSERT_TRUE(WriteFileAtomically(path, "a long old content\r\n"));
  ASSERT_TRUE(WriteFileAtomically(path, "new\r\n"));
  EXPECT_EQ(ReadWholeFile(path), "new\r\n");
  EXPECT_FALSE(FileExists(path + ".tmp"));
}

TEST_F(FileWriteTest, FailedWriteLeavesTheOldFile) {
  const auto path = (dir_ / "Options.avn").string();
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  // A read-only folder refuses the temporary file (root ignores the mode,
  // so the test only proves something for ordinary users).
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST_F(FileWriteTest, FailedRenameLeavesNoTemporary) {
  // The target is a folder: the rename fails after the temporary was written.
  const auto path = dir_ / "taken";
  std::filesystem::create_directories(path / "inside");
  EXPECT_FALSE(WriteFileAtomically(path.string(), "data"));
  EXPECT_FALSE(FileExists(path.string() + ".tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(FileWriteTest, AppendAddsToTheEnd) {
  const auto path = (dir_ / "log.txt").string();
  ASSERT_TRUE(AppendToFile(path, "1\r\n"));
  ASSERT_TRUE(AppendToFile(path, "2\r\n"));
  EXPECT_EQ(ReadWholeFile(path), "1\r\n2\r\n");
  EXPECT_FALSE(AppendToFile((dir_ / "no" / "log.txt").string(), "x"));
}

}  // namespace
}  // namespace avn::common
