// What every command line of the program is read with (CLI11): the options
// the game and all its subcommands share, whole numbers as the options
// write them, the demonstration's sides, and the one-line error a bad
// command line ends with.
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <limits>
#include <string>

#include "missions/builtin/builtin_missions.h"

namespace avn::shell {

// The options the game and every subcommand take (the soak's own program
// too), each command adding them with AddCommonOptions: an option that
// every command reads is added there and kept here, and nowhere else.
struct CommonOptions {
  // Run portable from this folder; empty: the executable's folder.
  std::string dataDir;
  // --lang: "auto", "ja" or "en"; empty for the options' "Language".
  std::string language;
};

// The heading the common options are listed under in each command's help.
inline constexpr const char* kCommonOptionsGroup = "Options of every command";

void AddCommonOptions(CLI::App& command, CommonOptions& options);

// Makes `command` read as the game's commands read: a value given twice
// counts the last time, and a word the command does not know is refused by
// name by RefuseUnknownWords (call it first in the command's callback).
void PrepareCommand(CLI::App& command);
// A subcommand of `program`, prepared so.
CLI::App* AddSubcommand(CLI::App& program, const std::string& name, const std::string& description);
// Throws the error for the first word `command` did not know: "unknown
// option --x" or "unexpected argument 'x'".
void RefuseUnknownWords(const CLI::App& command);

// A whole number in plain decimal digits from `least` to `most`; anything
// else, a sign, a base prefix or an exponent, is a bad value
// ("--frames: bad value '0' (a whole number from 1)"). A transform, not a
// check: it hands CLI11 the number without its leading zeros.
template <typename T>
CLI::Validator WholeNumber(T least, T most = std::numeric_limits<T>::max()) {
  const std::string range = most == std::numeric_limits<T>::max()
                                ? "a whole number from " + std::to_string(least)
                                : "a whole number from " + std::to_string(least) + " to " +
                                      std::to_string(most);
  return CLI::Validator(
      [least, most, range](std::string& text) -> std::string {
        T value{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < least ||
            value > most || text.front() == '-') {
          return "bad value '" + text + "' (" + range + ")";
        }
        // CLI11 reads "010" as octal; the game reads decimal.
        text = std::to_string(value);
        return {};
      },
      "");
}

// A mission number, 0 to 1000; a transform as WholeNumber is.
CLI::Validator MissionNumber();

// --demo-side1 and --demo-side2, each handed to `store` once it has been
// read: TYPE,COUNT,SKILL[,random].
void AddDemoSideOptions(CLI::App& command,
                        const std::function<void(int side, const missions::DogfightSide&)>& store);

// How a command line ended its parse: run is false when the program must
// end at once (help or the version shown, or a bad command line) with
// exitStatus.
struct ParseOutcome {
  bool run = true;
  int exitStatus = 0;
};

// Parses `argv` with `program`. Help and the version go to stdout with
// status 0. A bad command line is one line on stderr naming the command
// and what is wrong ("aerovane simulate: --frames: bad value '0' (...)"),
// with the status badStatus gives for the command it was given to.
ParseOutcome ParseCommand(CLI::App& program, int argc, const char* const* argv,
                          const std::function<int(const CLI::App& command)>& badStatus);

}  // namespace avn::shell
