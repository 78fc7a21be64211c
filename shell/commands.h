// The program's subcommands for players, modders and tests, which run
// without a window: "simulate" and "dump".
#pragma once

#include <string>
#include <vector>

namespace avn::shell {

// "simulate --mission N [--plane NAME] [--sub ...] [--frames F] [--seed S]
// [--script FILE]": sets the battle up, runs it headless without drawing
// and prints a JSON summary. Returns the exit status.
int RunSimulate(const std::vector<std::string>& args, const std::string& programFolder);

// "dump catalogue": every unit type as JSON. Returns the exit status.
int RunDump(const std::string& what, const std::string& programFolder);

}  // namespace avn::shell
