// The program's subcommands for players, modders and tests, which run
// without a window: "simulate", "report", "check" and "dump". Each one's
// options are added to its CLI11 subcommand by its Add...Options; a bad
// argument is refused there, by name, before the command runs.
#pragma once

#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "shell/game_folders.h"
#include "shell/simulate.h"

namespace CLI {
class App;
}

namespace avn::shell {

// "simulate" (shell/simulate.h has its options): sets the battle up, runs
// it headless without drawing and prints a JSON summary. Returns the exit
// status.
int RunSimulate(SimulateOptions options, const GameFolders& folders, const common::TextCatalogue& texts);

// "report FILE.avr [-o PAGE.html]".
struct ReportOptions {
  std::string replay;
  // Empty: beside the replay, named as it with .html.
  std::string page;
};
void AddReportOptions(CLI::App& command, ReportOptions& options);
// Plays the replay back headless and writes its battle report as one HTML
// page, in the language of `texts`. Returns 1 with one line for a replay
// that cannot be played or a page that cannot be written.
int RunReport(const ReportOptions& options, const GameFolders& folders,
              const common::TextCatalogue& texts);

// "check FILE... [--json]".
struct CheckOptions {
  std::vector<std::string> files;
  bool json = false;
};
void AddCheckOptions(CLI::App& command, CheckOptions& options);
// Reads each mission file as the game would and prints its messages,
// "file.apm:12: [UnitSet3] ...", or with --json one JSON document, in the
// language of `texts`. Returns 1 when any file has a message or cannot be
// read, else 0.
int RunCheck(const CheckOptions& options, const GameFolders& folders,
             const common::TextCatalogue& texts);

// "dump catalogue|weapons|missions|selection".
void AddDumpOptions(CLI::App& command, std::string& table);
// That table as JSON. Returns the exit status.
int RunDump(const std::string& what, const GameFolders& folders, const common::TextCatalogue& texts);

}  // namespace avn::shell
