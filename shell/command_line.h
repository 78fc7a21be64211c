// The program's command line: the game's own options, or one of its
// subcommands with its options, read through CLI11.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "missions/builtin/builtin_missions.h"
#include "shell/command_options.h"
#include "shell/commands.h"
#include "shell/simulate.h"
#include "shell/soak.h"

namespace avn::shell {

struct CommandLine {
  // What every command takes.
  CommonOptions common;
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
  // One: a battle frame takes well under a millisecond, and a second
  // thread's share of every flush costs more CPU than it saves time.
  int threads = 1;
  // How the frame reaches the window: "auto", "texture" or "surface".
  std::string present = "auto";
  std::optional<int> mission;
  std::string plane;
  std::string missionFile;
  bool autopilot = false;
  // --record: where each battle's replay is written too; --replay: a
  // replay to play back at once.
  std::string record;
  std::string replay;
  // The demonstration's two sides, when given.
  std::array<std::optional<missions::DogfightSide>, 2> demoSides;
  // The demonstration without its observer: the player flies side 1's first aircraft.
  bool demoNoObserver = false;
  // "simulate", "report", "soak", "check" or "dump"; empty: the game.
  std::string subcommand;
  // The subcommand's options: only the one named above is read.
  SimulateOptions simulate;
  ReportOptions report;
  SoakOptions soak;
  CheckOptions check;
  std::string dumpTable;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out);

}  // namespace avn::shell
