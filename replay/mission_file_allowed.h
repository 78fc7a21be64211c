// Replays travel with bug reports, and a replay of a user mission names
// the mission file it was flown on, which is opened and hashed before the
// battle is played again. A replay from someone else must not make the
// game read any file it names: only a user mission file lying in a folder
// of user missions may be opened.
#pragma once

#include <string>
#include <vector>

namespace avn::replay {

// True when `missionFile` ends in ".apm" (any letter case) and lies
// directly in one of `folders` (the user missions folder, the replay's own
// folder), links followed; decided from the names alone, before anything
// is opened. False with a one-line reason otherwise. Empty folders are
// skipped.
bool MissionFileAllowed(const std::string& missionFile, const std::vector<std::string>& folders,
                        std::string& error);

}  // namespace avn::replay
