// A battle that counts goes into the play history: its line appended to
// the history file, its replay kept in the history's replay folder, the
// oldest kept replays beyond the limit deleted.
#pragma once

#include <ctime>
#include <string>

#include "runner/battle_runner.h"
#include "settings/play_history.h"
#include "shell/game_folders.h"

namespace avn::shell {

// The history's line for the battle `battle` runs, as it stands (the
// results screen left, its total in the world), ended at `when`; the
// replay's name is left empty.
settings::HistoryEntry HistoryEntryOf(const runner::BattleRunner& battle, std::time_t when);

// Keeps the battle: the replay first, so that the line names only a replay
// that was written. Returns "" or why the line or the replay could not be
// saved.
std::string KeepBattleInHistory(const GameFolders& folders, const runner::BattleRunner& battle,
                                std::time_t when);

}  // namespace avn::shell
