// The mission records as JSON, for players and mission authors.
#pragma once

#include <string>

#include "missions/mission.h"

namespace avn::missions {

// Every mission that has a title, in number order: a JSON array of
// records, each with its number, every field and the derived values (menu
// category, whether the game can play it).
std::string MissionsJson(const world::MissionTable& missions);

}  // namespace avn::missions
