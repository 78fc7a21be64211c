// A fresh program folder per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/cp932.h"

namespace avn::settings {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/avn_settings_XXXXXX";
    folder_ = std::string(mkdtemp(pattern)) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return folder_ + name; }

  // Test texts are UTF-8; the game's files are CP932.
  void WriteUtf8(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << common::Utf8ToCp932(text);
  }
  std::string ReadUtf8(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return common::Cp932ToUtf8(s.str());
  }

  std::string folder_;
};

}  // namespace avn::settings
