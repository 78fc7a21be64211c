// The play log's values in the mission records: read for every built-in
// mission at start-up, stored after every battle that counts.
#pragma once

#include <string>

#include "missions/mission.h"
#include "settings/play_log.h"

namespace avn::shell {

// Every titled mission record except the user mission's gets its three
// values from the log.
void ReadPlayRecords(const settings::PlayLog& log, world::MissionTable& missions);

// One battle that counts. A built-in mission's record and section count
// it; the user mission (899) is counted in `userSection`, its file's
// section, and its list entry is read again with the list. Returns the
// message to show when the log could not be written (only the first
// time), else "".
std::string StorePlay(settings::PlayLog& log, world::MissionTable& missions, int number,
                      const std::string& userSection, bool won, int total);

}  // namespace avn::shell
