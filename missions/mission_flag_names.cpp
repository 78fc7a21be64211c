/*
 * Holds the fixed name tables for mission flags and campaign flags and hands them out as spans
 * into static storage. CampaignFlagSetText turns a campaign flag set into a bracketed list of
 * those names for messages.
 */
#include "missions/mission_flag_names.h"

#include <iterator>

namespace avn::missions {

namespace {

// The dump walks this table front to back, so its order is the order in which a mission's flags
// appear in the JSON.
constexpr MissionFlagName kMissionFlags[] = {
    {world::MissionFlag::DogfightMode, "DogfightMode"}, {world::MissionFlag::PlaneSelectable, "PlaneSelectable"},
    {world::MissionFlag::HasEvents, "HasEvents"},       {world::MissionFlag::Tutorial, "Tutorial"},
    {world::MissionFlag::ReversePrior, "ReversePrior"}, {world::MissionFlag::SubSelectable, "SubSelectable"},
    {world::MissionFlag::CampaignFlag, "CampaignFlag"}, {world::MissionFlag::SpecialMission, "SpecialMission"},
    {world::MissionFlag::WinAtLimit, "WinAtLimit"},     {world::MissionFlag::LoseAtLimit, "LoseAtLimit"},
};

constexpr std::string_view kCampaignFlagNames[] = {
    "Win1",       "Win2",    "Win3",    "Win4",       "Win5",       "Win6",       "Win7",
    "Win8",       "Win9",    "Win10",   "Win11",      "Win12",      "Lose1",      "Lose2",
    "Lose3",      "Lose4",   "Lose5",   "Lose6",      "Lose7",      "Occupy1",    "Occupy2",
    "Occupy3",    "Occupy4", "Occupy5", "MakePeace1", "MakePeace2", "MakePeace3", "MakePeace4",
    "MakePeace5", "Flag1",   "Flag2",   "Flag3",      "NGM",
};
// Ties the table's length to kCampaignFlags, so adding a campaign flag without adding its name
// here stops the build.
static_assert(std::size(kCampaignFlagNames) == world::kCampaignFlags);

}  // namespace

std::span<const MissionFlagName> MissionFlagNames() {
  return kMissionFlags;
}

std::span<const std::string_view> CampaignFlagNames() {
  return kCampaignFlagNames;
}

std::string CampaignFlagSetText(const world::CampaignFlagSet& set) {
  std::string text = "[";
  // Bit i is named by entry i, so a set holding only the first and the last flag gives [Win1,
  // NGM].
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!set.test(i)) continue;
    if (text.size() > 1) text += ", ";
    text += kCampaignFlagNames[i];
  }
  return text + "]";
}

}  // namespace avn::missions
