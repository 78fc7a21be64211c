// The program's subcommands for players, modders and tests, which run
// without a window: "simulate", "report", "check" and "dump".
#pragma once

#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "shell/game_folders.h"

namespace avn::shell {

// "simulate --mission N | --mission-file FILE.apm [--plane NAME] [--sub ...]
// [--frames F] [--seed S]
// [--script FILE]": sets the battle up, runs it headless without drawing
// and prints a JSON summary. Returns the exit status.
int RunSimulate(const std::vector<std::string>& args, const GameFolders& folders);

// "report FILE.avr [-o PAGE.html]": plays the replay back headless and
// writes its battle report as one HTML page (by default beside the replay,
// named as it with .html). Returns 1 with one line for a replay that cannot
// be played or a page that cannot be written. The page is in the language
// of `texts`.
int RunReport(const std::vector<std::string>& args, const GameFolders& folders,
              const common::TextCatalogue& texts);

// "check FILE... [--json]": reads each mission file as the game would and
// prints its messages, "file.apm:12: [UnitSet3] ...", or with --json one
// JSON document. Returns 1 when any file has a message or cannot be read,
// 2 for a bad argument, else 0. The messages are in the language of `texts`.
int RunCheck(const std::vector<std::string>& args, const GameFolders& folders,
             const common::TextCatalogue& texts);

// "dump catalogue|weapons|missions|selection": that table as JSON. Returns
// the exit status.
int RunDump(const std::string& what, const GameFolders& folders);

}  // namespace avn::shell
