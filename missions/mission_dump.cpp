/*
 * Builds the JSON dump of the mission table by hand. MissionsJson walks every mission number,
 * skips records without a title, and hands each remaining record to MissionJson, which streams its
 * fields in a fixed order. Flag sets become arrays of names through FlagListJson and the mission
 * flag table, and the win and lose states go through StateJson. Texts a player reads pass through
 * the catalogue's Tr before quoting, and every string value goes through JsonString.
 */
#include "missions/mission_dump.h"

#include <sstream>

#include "missions/builtin/builtin_missions.h"
#include "missions/mission_flag_names.h"
#include "units/dump.h"

namespace avn::missions {

namespace {

using units::JsonString;

// Bit i is written with entry i of the campaign flag names, so the name table must cover every bit
// the set can hold.
std::string FlagListJson(const world::CampaignFlagSet& set) {
  std::string out = "[";
  const auto names = CampaignFlagNames();
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!set.test(i)) continue;
    // out starts as "[", so a size above 1 means a name is already written; a set with bits 0 and
    // 12 gives Win1 then Lose1, separated by a comma.
    if (out.size() > 1) out += ",";
    out += JsonString(names[i]);
  }
  return out + "]";
}

std::string StateJson(const world::TStateVar& state, const common::TextCatalogue& texts) {
  return "{\"Value\":" + std::to_string(state.Value) + ",\"FlagsA\":" + FlagListJson(state.FlagsA) +
         ",\"FlagsB\":" + FlagListJson(state.FlagsB) + ",\"Text\":" + JsonString(texts.Tr(state.Text)) + "}";
}

void MissionJson(std::ostringstream& out, int number, const world::TMissionData& m,
                 const common::TextCatalogue& texts) {
  out << "{\"Number\":" << number << ",\"Key\":" << JsonString(m.Key)
      << ",\"Title\":" << JsonString(texts.Tr(m.Title)) << ",\"EventNumber\":" << m.EventNumber
      << ",\"ExtraA\":" << m.ExtraA << ",\"ExtraB\":" << m.ExtraB << ",\"Sky\":" << m.Sky
      << ",\"Map\":" << JsonString(m.Map) << ",\"MissionFlags\":[";
  // Flags come out in the order of the MissionFlagNames table, not in any order of the stored set.
  bool first = true;
  for (const MissionFlagName& f : MissionFlagNames()) {
    if (!m.MissionFlags.has(f.flag)) continue;
    out << (first ? "" : ",") << JsonString(f.name);
    first = false;
  }
  out << "],\"Rank\":" << m.Rank << ",\"Reward\":" << m.Reward << ",\"Acp\":" << m.Acp
      << ",\"Bgm\":" << m.Bgm << ",\"MissionType\":" << int{m.MissionType}
      << ",\"DefaultPlane\":" << JsonString(m.DefaultPlane)
      << ",\"DefaultSub\":" << int{m.DefaultSub} << ",\"WinText\":" << JsonString(texts.Tr(m.WinText))
      << ",\"LoseText\":" << JsonString(texts.Tr(m.LoseText)) << ",\"Author\":" << JsonString(m.Author)
      << ",\"PlayCount\":" << m.PlayCount << ",\"SuccessCount\":" << m.SuccessCount
      << ",\"HighScore\":" << m.HighScore << ",\"WinState\":" << StateJson(m.WinState, texts)
      << ",\"LoseState\":" << StateJson(m.LoseState, texts)
      << ",\"TimeLimit\":{\"Time\":" << m.TimeLimit.Time
      << ",\"Comment\":" << JsonString(texts.Tr(m.TimeLimit.Comment))
      << "},\"AtlasSort\":" << int{m.AtlasSort} << ",\"AtlasX\":" << m.AtlasX
      << ",\"AtlasY\":" << m.AtlasY << ",\"MenuCategory\":" << MenuCategory(m)
      << ",\"Playable\":" << (MissionIsPlayable(number) ? "true" : "false") << "}";
}

}  // namespace

std::string MissionsJson(const world::MissionTable& missions, const common::TextCatalogue& texts) {
  std::ostringstream out;
  out << "[";
  bool first = true;
  // A number whose Title is empty is left out, but each written record keeps its table index as
  // Number, so the numbers in the output can have gaps.
  for (int n = 0; n < world::kMissionCount; ++n) {
    if (missions[static_cast<std::size_t>(n)].Title.empty()) continue;
    // Every record starts on its own line; with no titled mission the result is "[" and "]" on two
    // lines.
    out << (first ? "\n" : ",\n");
    first = false;
    MissionJson(out, n, missions[static_cast<std::size_t>(n)], texts);
  }
  out << "\n]\n";
  return out.str();
}

}  // namespace avn::missions
