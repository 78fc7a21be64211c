// A battle report from a replay: the battle is played back headless on the
// runner, without drawing, and watched frame by frame.
#pragma once

#include <string>
#include <vector>

#include "replay/replay.h"
#include "report/battle_report.h"
#include "runner/battle_runner.h"

namespace avn::report {

// Plays `replay` back to its end (or to where it leaves its recorded
// course, which the report tells) and reports the battle. A replay whose
// battle cannot be set up gives a report with only its Error.
BattleReport ReportOfReplay(const runner::BattleTables& tables, const replay::Replay& replay);

// Reads the replay file first (checked as simulate checks it, a user
// mission's file looked for in the Append folders of missionParents and
// beside the replay); a file that cannot be read gives a report with only
// its Error.
BattleReport ReportOfReplayFile(const runner::BattleTables& tables, const std::string& path,
                                const std::vector<std::string>& missionParents);

}  // namespace avn::report
