/*
 * Tests ReadFileUpTo and ReadRegularFile against files written into a scratch folder. ReadFileUpTo
 * gives the first limit bytes or nothing on failure, while ReadRegularFile reports a status, so a
 * missing file can be told from one that is not a regular file. Counting fills each test file so
 * that a piece read twice or skipped would change the comparison.
 */
#include "common/file_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/test_files.h"

namespace avn::common {
namespace {

// Bytes whose order shows: a piece read twice or skipped changes them.
std::string Counting(std::size_t size) {
  std::string bytes(size, '\0');
  // i % 251 gives a sequence that, 251 being prime, does not repeat on power-of-two boundaries.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST(ReadFileUpTo, GivesTheFileUpToTheLimitAcrossItsPieces) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t limit;
  };
  const Case cases[] = {
      {"empty", 0, 10},
      {"shorter than the limit", 3, 10},
      {"no limit left", 3, 0},
      {"longer, cut inside the second piece", 150000, 100000},
      {"exactly the limit, over two pieces", 100001, 100001},
      {"one byte over the limit", 100002, 100001},
  };
  test_files::ScratchFolder folder("avn_fileread");
  const std::string path = (folder.path() / "file.bin").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string whole = Counting(c.size);
    // Truncating rewrites the same path for each case, so no earlier, longer file can show
    // through.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
    const std::optional<std::string> bytes = ReadFileUpTo(path, c.limit);
    ASSERT_TRUE(bytes);
    // substr stops at the string's end, so this expects the whole file when it is shorter than the
    // limit, and an empty result for limit 0.
    EXPECT_EQ(*bytes, whole.substr(0, c.limit));
  }
  EXPECT_FALSE(ReadFileUpTo((folder.path() / "missing.bin").string(), 10));
  // A folder opens but cannot be read.
  EXPECT_FALSE(ReadFileUpTo(folder.path().string(), 10));
}

TEST(ReadRegularFile, RefusesWhatIsNoRegularFileAndStopsAtTheLimitOfAHugeOne) {
  test_files::ScratchFolder folder("avn_fileread");
  for (const test_files::SpecialFile kind : test_files::kSpecialFiles) {
    SCOPED_TRACE(test_files::SpecialFileName(kind));
    const std::filesystem::path path = folder.path() / "special";
    std::filesystem::remove(path);
    ASSERT_TRUE(test_files::MakeSpecialFile(kind, path));
    const FileRead read = ReadRegularFile(path.string(), 1000);
    // A sparse 4 GB file is regular, so it is read, but only its first 1000 bytes, all zero.
    if (kind == test_files::SpecialFile::kSparse4GB) {
      // Read up to the limit and no further.
      ASSERT_TRUE(read.ok());
      EXPECT_EQ(read.bytes, std::string(1000, '\0'));
    } else {
      EXPECT_EQ(read.status, ReadStatus::kNotRegular);
      EXPECT_TRUE(read.unreadable());
      // The error text must name the path.
      EXPECT_NE(read.error.find(path.string()), std::string::npos) << read.error;
      EXPECT_FALSE(ReadFileUpTo(path.string(), 1000));
    }
  }
  EXPECT_EQ(ReadRegularFile(folder.path().string(), 10).status, ReadStatus::kNotRegular);
  const FileRead missing = ReadRegularFile((folder.path() / "missing").string(), 10);
  EXPECT_EQ(missing.status, ReadStatus::kMissing);
  // A missing file does not count as unreadable, unlike the special files.
  EXPECT_FALSE(missing.unreadable());
}

}  // namespace
}  // namespace avn::common
