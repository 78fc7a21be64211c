#include "shell/boot_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/cp932.h"

namespace avn::shell {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream out;
  out << file.rdbuf();
  return out.str();
}

class BootLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("avn_bootlog_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = dir_ / "bootlog.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

TEST_F(BootLogTest, NumberedLinesInCp932WithCrlf) {
  BootLog log(path_.string());
  ASSERT_TRUE(log.write("格納フォルダ：/games/avn/"));
  ASSERT_TRUE(log.write("Direct3Dの初期化"));
  EXPECT_EQ(log.lines(), 2);
  const std::string expected = common::Utf8ToCp932(
      "1：格納フォルダ：/games/avn/...成功\r\n2：Direct3Dの初期化...成功\r\n");
  EXPECT_EQ(ReadAll(path_), expected);
}

TEST_F(BootLogTest, FirstLineOfARunReplacesTheOldFile) {
  {
    BootLog earlier(path_.string());
    earlier.write("a");
    earlier.write("b");
    earlier.write("c");
  }
  BootLog run(path_.string());
  run.write("x");
  EXPECT_EQ(ReadAll(path_), common::Utf8ToCp932("1：x...成功\r\n"));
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
