#pragma once

#include <string>

#include "shell/command_line.h"

namespace avn::shell {

// Runs the program as the command line asks; returns the exit status.
// executablePath names the running program (its folder is the default
// program folder).
int RunGame(const CommandLine& commandLine, const std::string& executablePath);

}  // namespace avn::shell
