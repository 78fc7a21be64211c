// The play log's values in the mission records: read for every built-in
// mission at start-up, stored after every battle that counts.
#pragma once

#include <string>

#include "missions/mission.h"
#include "settings/play_log.h"

namespace avn::shell {

// Every titled mission record except the user mission's gets its three
// values from the log.
void ReadPlayRecords(const settings::PlayLog& log, missions::MissionTable& missions);

// One battle of a built-in mission: the log and the mission's record count
// it. Returns the message to show when the log could not be written (only
// the first time), else "". User missions are recorded under their file's
// name by the user mission list, not here.
std::string StorePlay(settings::PlayLog& log, missions::MissionTable& missions, int number,
                      bool won, int total);

}  // namespace avn::shell
