#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "missions/builtin/builtin_missions.h"

namespace avn::shell {

struct CommandLine {
  std::string dataDir;  // empty: the executable's folder
  // --print-paths: say where each file is read and written, and end.
  bool printPaths = false;
  bool window = false;
  bool fullScreen = false;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::string screenshot;
  std::string script;
  bool trace = false;
  int threads = 2;
  // How the frame reaches the window: "auto", "texture" or "surface".
  std::string present = "auto";
  std::optional<int> mission;
  std::string plane;
  std::string missionFile;
  bool autopilot = false;
  // --record: where each battle's replay is written too; --replay: a
  // replay to play back at once.
  std::string record;
  std::string language;  // --lang: empty for the options' "Language"
  std::string replay;
  // The demonstration's two sides, when given.
  std::array<std::optional<missions::DogfightSide>, 2> demoSides;
  // The demonstration without its observer: the player flies side 1's first aircraft.
  bool demoNoObserver = false;
  // "simulate", "soak", "check" or "dump", with the words that follow it.
  std::string subcommand;
  std::vector<std::string> subcommandArgs;
};

// run is false when the program must end at once (help shown, or a bad
// option) with exitStatus.
struct ParseOutcome {
  bool run = true;
  int exitStatus = 0;
};

ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace avn::shell
