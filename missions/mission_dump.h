// The mission records as JSON, for players and mission authors.
#pragma once

#include <string>

#include "common/text_catalogue.h"
#include "missions/mission.h"

namespace avn::missions {

// Every mission that has a title, in number order: a JSON array of
// records, each with its number, every field and the derived values (menu
// category, whether the game can play it). The texts a player reads
// (title, win and lose texts, the limit's and the states' texts) are in the
// catalogue's language; keys and names stay as the tables write them.
std::string MissionsJson(const world::MissionTable& missions, const common::TextCatalogue& texts);

}  // namespace avn::missions
