// A battle report written where the play data window can open it: the
// HTML page of a kept replay, in the report folder, named after the replay.
#pragma once

#include <string>

#include "common/text_catalogue.h"
#include "runner/battle_runner.h"
#include "shell/game_folders.h"

namespace avn::shell {

// Plays the replay file back and writes its report in the language of
// `texts`; the page's path, or "" with the reason in `error` (a replay that
// cannot be read or played, a folder or file that cannot be written).
std::string WriteReportPage(const runner::BattleTables& tables, const GameFolders& folders,
                            const std::string& replayPath, const common::TextCatalogue& texts,
                            std::string& error);

}  // namespace avn::shell
