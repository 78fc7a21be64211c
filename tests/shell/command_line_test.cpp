/*
 * Tests ParseCommandLine as main calls it: each word list gets the program name put in front,
 * stdout and stderr are captured around the call, and the outcome, the filled CommandLine and both
 * texts are checked. The outcome says whether the program runs and, if not, its exit status: 0
 * after help, 1 for bad words to the game, simulate, soak or dump, and 2 for bad words to check
 * and report. Errors go to stderr as one line that starts with the program name, followed by the
 * subcommand when there is one.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace avn::shell {
namespace {

// The program's command line read as main reads it, with what it printed.
struct Parsed {
  ParseOutcome outcome;
  CommandLine line;
  std::string out;
  std::string err;
};

// The strings stay owned by words, whose c_str pointers fill argv, so argv is valid only while
// words lives, which covers the parse call.
Parsed Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "aerovane");
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  Parsed parsed;
  // Both streams are captured so that help text can be checked on stdout and errors on stderr;
  // both captures are ended whatever the parse returns.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  parsed.outcome = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.line);
  parsed.err = testing::internal::GetCapturedStderr();
  parsed.out = testing::internal::GetCapturedStdout();
  return parsed;
}

TEST(CommandLine, HelpShowsDefaultsOnlyWhereThereAreSome) {
  const Parsed p = Parse({"--help"});
  EXPECT_FALSE(p.outcome.run);
  EXPECT_EQ(p.outcome.exitStatus, 0);
  // The seed comes from the clock, the mission and the frame count are
  // absent unless given: none of them may read as if 0 were chosen.
  for (const char* shown : {"INT=0", "UINT=0", "=0 "}) {
    EXPECT_EQ(p.out.find(shown), std::string::npos) << shown << " in\n" << p.out;
  }
  // The one option that has a default must still show it, 1 in its range of 1 to 16, so the check
  // above cannot pass just because no defaults are printed at all.
  EXPECT_NE(p.out.find("--threads INT:INT in [1 - 16]=1"), std::string::npos) << p.out;
}

TEST(CommandLine, EachSubcommandsHelpListsItsOwnOptionsAndTheCommonOnes) {
  // Each subcommand is paired with words its help must contain; options with a default are written
  // with it, as "--frames F=3600", so the defaults are checked too.
  const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
      {"simulate", {"--mission", "--mission-file", "--sub", "--frames F=3600", "--replay", "--units"}},
      {"report", {"FILE.avr", "-o"}},
      {"check", {"FILE.apm", "--json"}},
      {"soak", {"--battles N=100", "--frames F=20000", "--faults DIR=soak-faults"}},
      {"dump", {"TABLE"}},
  };
  for (const auto& [name, options] : commands) {
    const Parsed p = Parse({name, "--help"});
    EXPECT_FALSE(p.outcome.run) << name;
    EXPECT_EQ(p.outcome.exitStatus, 0) << name;
    EXPECT_NE(p.out.find("aerovane " + name), std::string::npos) << p.out;
    for (const std::string& option : options) {
      EXPECT_NE(p.out.find(option), std::string::npos) << option << " in\n" << p.out;
    }
    // --data-dir is a common option, so every subcommand's help must list it.
    EXPECT_NE(p.out.find("--data-dir"), std::string::npos) << name << "\n" << p.out;
    // The game's own options are not the subcommand's.
    EXPECT_EQ(p.out.find("--fullscreen"), std::string::npos) << name << "\n" << p.out;
  }
}

TEST(CommandLine, NumbersAreAbsentUnlessGiven) {
  // With no words the game runs with no subcommand and every number unset.
  const Parsed none = Parse({});
  ASSERT_TRUE(none.outcome.run);
  EXPECT_FALSE(none.line.seed.has_value());
  EXPECT_FALSE(none.line.mission.has_value());
  EXPECT_FALSE(none.line.frames.has_value());
  EXPECT_EQ(none.line.subcommand, "");

  // Zeros given on the line must come back as set values of 0, which tells a chosen 0 apart from
  // an absent number.
  const Parsed given = Parse({"--seed", "0", "--mission", "0", "--frames", "0"});
  ASSERT_TRUE(given.outcome.run) << given.err;
  EXPECT_EQ(given.line.seed, 0u);
  EXPECT_EQ(given.line.mission, 0);
  EXPECT_EQ(given.line.frames, 0);
  // Numbers are decimal, whatever their leading zeros.
  EXPECT_EQ(Parse({"--seed", "010"}).line.seed, 10u);
}

TEST(CommandLine, BadWordsEndTheRunWithStatusOneAndNameTheWord) {
  // Each case pairs bad words with text the error must contain: a mission of 1001 or -1, two
  // window modes together, zero threads, negative frames or seed, an unknown option, a demo side
  // count of 200 outside 1 to 120, and a replay with a mission.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--mission", "1001"}, "--mission"},      {{"--mission", "-1"}, "--mission"},
      {{"--window", "--fullscreen"}, "--window"}, {{"--threads", "0"}, "--threads"},
      {{"--frames", "-5"}, "--frames"},           {{"--seed", "-1"}, "--seed"},
      {{"--no-such-option"}, "--no-such-option"}, {{"--demo-side1", "F6F5,200,3"}, "COUNT 1-120"},
      {{"--replay", "r.avr", "--mission", "3"}, "--replay"},
  };
  for (const auto& [words, named] : bad) {
    const Parsed p = Parse(words);
    EXPECT_FALSE(p.outcome.run) << words.front();
    EXPECT_EQ(p.outcome.exitStatus, 1) << words.front();
    // rfind from position 0 checks only the start, so the message must begin with "aerovane: ".
    EXPECT_EQ(p.err.rfind("aerovane: ", 0), 0u) << p.err;
    EXPECT_NE(p.err.find(named), std::string::npos) << p.err;
  }
}

TEST(CommandLine, TheCommonOptionsAreReadBeforeAndAfterTheSubcommand) {
  const Parsed before = Parse({"--data-dir", "/a", "dump", "catalogue"});
  ASSERT_TRUE(before.outcome.run) << before.err;
  EXPECT_EQ(before.line.common.dataDir, "/a");
  EXPECT_EQ(before.line.subcommand, "dump");
  EXPECT_EQ(before.line.dumpTable, "catalogue");
  for (const char* command : {"simulate", "report", "check", "soak", "dump"}) {
    // Each subcommand gets the least it needs to run, since simulate, report, check and dump all
    // refuse to run without it, so only where --data-dir stands is under test.
    std::vector<std::string> words = {command, "--data-dir", "/b"};
    if (std::string(command) == "simulate") words.insert(words.end(), {"--mission", "1"});
    if (std::string(command) == "report") words.push_back("r.avr");
    if (std::string(command) == "check") words.push_back("a.apm");
    if (std::string(command) == "dump") words.push_back("weapons");
    const Parsed p = Parse(words);
    ASSERT_TRUE(p.outcome.run) << command << ": " << p.err;
    EXPECT_EQ(p.line.subcommand, command);
    EXPECT_EQ(p.line.common.dataDir, "/b") << command;
  }
}

TEST(CommandLine, SimulateReadsItsOptionsAndRefusesBadOnesByName) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorPart;
  };
  // The cases cover required and mutually exclusive options, missing or out-of-range values,
  // unknown options and stray words; errorPart only has to occur somewhere in the message.
  const Case cases[] = {
      {{"--mission", "915"}, true, ""},
      {{"--mission", "0", "--plane", "Zero21", "--sub", "rpack", "--frames", "10", "--seed", "7",
        "--script", "s.txt"},
       true,
       ""},
      {{}, false, "--mission N or --mission-file FILE.apm is required"},
      {{"--mission-file", "a.apm", "--autopilot"}, true, ""},
      {{"--mission", "915", "--to-end", "--frames", "100"}, true, ""},
      {{"--mission-file", "a.apm", "--mission", "915"}, false, "exclude each other"},
      {{"--mission-file"}, false, "--mission-file needs a value"},
      {{"--mission", "1001"}, false, "0-1000"},
      {{"--mission", "-1"}, false, "0-1000"},
      {{"--mission", "9x"}, false, "0-1000"},
      {{"--mission", "915", "--sub", "napalm"}, false, "--sub: bad value 'napalm'"},
      {{"--mission", "915", "--frames", "0"}, false, "--frames: bad value '0'"},
      {{"--mission", "915", "--seed"}, false, "--seed needs a value"},
      {{"--mission", "915", "--turbo", "1"}, false, "unknown option --turbo"},
      {{"--mission", "915", "stray"}, false, "unexpected argument 'stray'"},
      {{"--autopilot", "--mission", "999", "--demo-side2", "F6F5,20,3,random"}, true, ""},
      {{"--mission", "999", "--demo-side1", "F6F5,200,3"}, false, "--demo-side1: "},
      {{"--mission", "999", "--demo-side1", "F6F5,200,3"}, false, "COUNT 1-120"},
      {{"--mission", "915", "--record", "r.avr"}, true, ""},
      {{"--replay", "r.avr", "--record", "again.avr"}, true, ""},
      {{"--mission", "915", "--units"}, true, ""},
      {{"--replay", "r.avr", "--units", "--data-dir", "/d"}, true, ""},
      {{"--replay", "r.avr", "--seed", "2"}, false, "--replay takes no --seed"},
      {{"--mission", "915", "--replay", "r.avr"}, false, "--replay takes no --mission"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.args;
    words.insert(words.begin(), "simulate");
    const Parsed p = Parse(words);
    EXPECT_EQ(p.outcome.run, c.ok) << p.err;
    // Accepted cases stop here; the values of a few accepted lines are checked after the loop.
    if (c.ok) continue;
    EXPECT_EQ(p.outcome.exitStatus, 1) << p.err;
    // One line, the command named once before the message.
    EXPECT_EQ(p.err.rfind("aerovane simulate: ", 0), 0u) << p.err;
    // The first newline must be the last character, so the message is exactly one line.
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << p.err;
    EXPECT_EQ(p.err.find("simulate: simulate"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(c.errorPart), std::string::npos) << p.err;
  }

  // The seed 12345678901 is larger than 4294967295, so it comes back whole only if the seed is
  // held in an unsigned type wider than 32 bits.
  Parsed p = Parse({"simulate", "--mission", "915", "--frames", "99", "--seed", "12345678901"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.line.subcommand, "simulate");
  EXPECT_EQ(p.line.simulate.mission, 915);
  EXPECT_EQ(p.line.simulate.frames, 99);
  EXPECT_EQ(p.line.simulate.seed, 12345678901u);
  EXPECT_FALSE(p.line.simulate.autopilot);
  EXPECT_FALSE(p.line.simulate.toEnd);
  EXPECT_FALSE(p.line.simulate.units);

  // With a mission file the mission becomes world::kUserMission, and frames and seed, left unset,
  // take simulate's defaults 3600 and 1, while the game's own line leaves them absent.
  p = Parse({"simulate", "--mission-file", "a.apm"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.line.simulate.mission, world::kUserMission);
  EXPECT_EQ(p.line.simulate.frames, 3600);
  EXPECT_EQ(p.line.simulate.seed, 1u);

  // "F4U1,8,4" fills Sides[1] with type, count and skill in that order, and Sides[0] keeps the
  // DogfightSide default type.
  p = Parse({"simulate", "--mission", "999", "--autopilot", "--demo-side2", "F4U1,8,4"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_TRUE(p.line.simulate.autopilot);
  EXPECT_EQ(p.line.simulate.dogfight.Sides[1].TypeName, "F4U1");
  EXPECT_EQ(p.line.simulate.dogfight.Sides[1].Count, 8);
  EXPECT_EQ(p.line.simulate.dogfight.Sides[1].Skill, 4);
  EXPECT_EQ(p.line.simulate.dogfight.Sides[0].TypeName, missions::DogfightSide{}.TypeName);
  EXPECT_FALSE(p.line.simulate.dogfight.NoObserver);

  p = Parse({"simulate", "--mission", "999", "--demo-no-observer"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_TRUE(p.line.simulate.dogfight.NoObserver);
}

TEST(CommandLine, SoakReadsEveryOptionAndRefusesBadOnes) {
  const Parsed p = Parse(
      {"soak", "--battles", "1000", "--frames", "3000", "--seed", "77", "--faults", "out"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.line.soak.battles, 1000);
  EXPECT_EQ(p.line.soak.frames, 3000);
  EXPECT_EQ(p.line.soak.seed, 77u);
  EXPECT_EQ(p.line.soak.faultFolder, "out");

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each soak error names the option, quotes the bad value, even an empty one, and says what was
  // expected.
  const Case kBad[] = {
      {{"--battles", "0"}, "--battles: bad value '0' (a whole number from 1)"},
      {{"--battles", "ten"}, "--battles: bad value 'ten' (a whole number from 1)"},
      {{"--frames", "-5"}, "--frames: bad value '-5' (a whole number from 1)"},
      {{"--seed", "1x"}, "--seed: bad value '1x' (a whole number from 0)"},
      {{"--faults", ""}, "--faults: bad value '' (a folder)"},
      {{"--battles"}, "--battles needs a value"},
      {{"--speed", "2"}, "unknown option --speed"},
  };
  for (const Case& c : kBad) {
    std::vector<std::string> words = c.args;
    words.insert(words.begin(), "soak");
    const Parsed bad = Parse(words);
    EXPECT_FALSE(bad.outcome.run) << c.error;
    EXPECT_EQ(bad.outcome.exitStatus, 1) << c.error;
    // Compared in full: the whole of stderr is "aerovane soak: ", the message and one newline.
    EXPECT_EQ(bad.err, std::string("aerovane soak: ") + c.error + "\n");
  }
}

TEST(CommandLine, CheckReportAndDumpRefuseBadWordsWithTheirStatus) {
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* error;
  };
  // check and report refuse bad words with status 2, dump with no table exits with 1, and each
  // message is compared in full, newline included.
  const Case kBad[] = {
      {{"check"}, 2, "aerovane check: no mission file given (FILE.apm... [--json])\n"},
      {{"check", "a.apm", "--yaml"}, 2, "aerovane check: unknown option --yaml\n"},
      {{"report"}, 2, "aerovane report: no replay given (FILE.avr [-o PAGE.html])\n"},
      {{"report", "a.avr", "b.avr"}, 2, "aerovane report: one replay at a time\n"},
      {{"report", "a.avr", "-x"}, 2, "aerovane report: unknown option -x\n"},
      {{"report", "a.avr", "-o"}, 2, "aerovane report: -o needs a value\n"},
      {{"dump"}, 1, "aerovane dump: which table? (catalogue, weapons, missions or selection)\n"},
  };
  for (const Case& c : kBad) {
    const Parsed p = Parse(c.words);
    EXPECT_FALSE(p.outcome.run) << c.error;
    EXPECT_EQ(p.outcome.exitStatus, c.status) << c.error;
    EXPECT_EQ(p.err, c.error);
  }
  // Options and files may mix: "--json" between two files keeps both files in order and sets json.
  Parsed p = Parse({"check", "a.apm", "--json", "b.apm"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.line.check.files, (std::vector<std::string>{"a.apm", "b.apm"}));
  EXPECT_TRUE(p.line.check.json);
  p = Parse({"report", "a.avr", "-o", "page.html"});
  ASSERT_TRUE(p.outcome.run) << p.err;
  EXPECT_EQ(p.line.report.replay, "a.avr");
  EXPECT_EQ(p.line.report.page, "page.html");
}

}  // namespace
}  // namespace avn::shell
