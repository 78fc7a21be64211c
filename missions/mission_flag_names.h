// The names of a mission's flags and campaign flags, as the dumps and the
// mission database show them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "missions/mission.h"

namespace avn::missions {

struct MissionFlagName {
  world::MissionFlag flag;
  std::string_view name;
};

// Every flag a mission can set, in bit order.
std::span<const MissionFlagName> MissionFlagNames();

// The campaign flags in declaration order (Win1 ... NGM).
std::span<const std::string_view> CampaignFlagNames();

// "[" + the member names in declaration order, joined by ", " + "]"; "[]"
// when empty.
std::string CampaignFlagSetText(const world::CampaignFlagSet& set);

}  // namespace avn::missions
