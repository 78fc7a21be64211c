/*
 * Parses the arguments; when the outcome does not ask for a run, the process exits with its
 * status, otherwise the game runs with argv[0].
 */
#include "shell/command_line.h"
#include "shell/run_game.h"

int main(int argc, char** argv) {
  avn::shell::CommandLine commandLine;
  const avn::shell::ParseOutcome outcome = avn::shell::ParseCommandLine(argc, argv, commandLine);
  if (!outcome.run) return outcome.exitStatus;
  return avn::shell::RunGame(commandLine, argv[0]);
}
