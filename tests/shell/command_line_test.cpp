#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace avn::shell {
namespace {

ParseOutcome Parse(std::vector<std::string> words, CommandLine& out) {
  words.insert(words.begin(), "aerovane");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(CommandLine, HelpShowsDefaultsOnlyWhereThereAreSome) {
  CommandLine out;
  testing::internal::CaptureStdout();
  const ParseOutcome outcome = Parse({"--help"}, out);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.exitStatus, 0);
  // The seed comes from the clock, the mission and the frame count are
  // absent unless given: none of them may read as if 0 were chosen.
  for (const char* shown : {"INT=0", "UINT=0", "=0 "}) {
    EXPECT_EQ(help.find(shown), std::string::npos) << shown << " in\n" << help;
  }
  EXPECT_NE(help.find("--threads INT:INT in [1 - 16]=2"), std::string::npos) << help;
}

TEST(CommandLine, NumbersAreAbsentUnlessGiven) {
  CommandLine none;
  ASSERT_TRUE(Parse({}, none).run);
  EXPECT_FALSE(none.seed.has_value());
  EXPECT_FALSE(none.mission.has_value());
  EXPECT_FALSE(none.frames.has_value());

  CommandLine given;
  ASSERT_TRUE(Parse({"--seed", "0", "--mission", "0", "--frames", "0"}, given).run);
  EXPECT_EQ(given.seed, 0u);
  EXPECT_EQ(given.mission, 0);
  EXPECT_EQ(given.frames, 0);
}

TEST(CommandLine, BadWordsEndTheRunWithStatusOne) {
  const std::vector<std::vector<std::string>> bad = {
      {"--mission", "1001"}, {"--mission", "-1"}, {"--window", "--fullscreen"},
      {"--threads", "0"},    {"--frames", "-5"},  {"--no-such-option"}};
  for (const auto& words : bad) {
    CommandLine out;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const ParseOutcome outcome = Parse(words, out);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.run) << words.front();
    EXPECT_NE(outcome.exitStatus, 0) << words.front();
  }
}

}  // namespace
}  // namespace avn::shell
