/*
 * Tests BootLog, which writes numbered start-up lines to a file: each write adds "n：text...成功" in
 * CP932 ending in CRLF, a new BootLog's first write replaces any older file, and a write that
 * fails is still counted. Each test gets its own scratch folder.
 */
#include "shell/boot_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cp932.h"
#include "tests/test_files.h"

namespace avn::shell {
namespace {

using avn::test_files::ReadWholeFile;

class BootLogTest : public ::testing::Test {
 protected:
  avn::test_files::ScratchFolder scratch_{"avn_bootlog"};
  const std::filesystem::path& dir_ = scratch_.path();
  const std::filesystem::path path_ = dir_ / "bootlog.txt";
};

TEST_F(BootLogTest, NumberedLinesInCp932WithCrlf) {
  BootLog log(path_.string());
  ASSERT_TRUE(log.write("格納フォルダ：/games/avn/"));
  ASSERT_TRUE(log.write("Direct3Dの初期化"));
  EXPECT_EQ(log.lines(), 2);
  const std::string expected = common::Utf8ToCp932(
      "1：格納フォルダ：/games/avn/...成功\r\n2：Direct3Dの初期化...成功\r\n");
  EXPECT_EQ(ReadWholeFile(path_), expected);
}

// The inner block ends the earlier log before the new one starts, and one write of the new log
// must leave none of its three lines.
TEST_F(BootLogTest, FirstLineOfARunReplacesTheOldFile) {
  {
    BootLog earlier(path_.string());
    earlier.write("a");
    earlier.write("b");
    earlier.write("c");
  }
  BootLog run(path_.string());
  run.write("x");
  EXPECT_EQ(ReadWholeFile(path_), common::Utf8ToCp932("1：x...成功\r\n"));
}

TEST_F(BootLogTest, UnwritableFileIsReportedNotFatal) {
  BootLog log((dir_ / "missing" / "bootlog.txt").string());
  EXPECT_FALSE(log.write("a"));
  EXPECT_FALSE(log.write("b"));
  EXPECT_EQ(log.lines(), 2);
}

TEST(BootLogFormat, LineShape) {
  EXPECT_EQ(BootLog::FormatLine(12, "wavファイル読み込み"), "12：wavファイル読み込み...成功");
}

}  // namespace
}  // namespace avn::shell
