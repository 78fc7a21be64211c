/*
 * Runs a mission file through the same steps a battle start uses: header, map and terrain runs,
 * the full read with placement, activation of every slot, then seating on bases and in trenches,
 * all inside a freshly allocated world, mission table and terrain. A MissionErrorScope collects
 * every message into the result, tagged with the section and line entered last, so the order of
 * the Enter calls decides where each message is attributed. The slot origins noted during the read
 * let messages raised at activation point back to the unit set that placed each slot. The two
 * formatters turn results into one text line per message or a JSON array.
 */
#include "missions/user/mission_check.h"

#include <memory>

#include "missions/builtin/builtin_missions.h"
#include "units/dump.h"
#include "world/activation.h"
#include "world/world.h"

namespace avn::missions {

namespace {

// The scratch battle is the same for every run of the checker.
constexpr std::uint64_t kCheckSeed = 1;

std::string LinesIndented(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      // A '\r' separates lines in a message pattern; each becomes a newline plus four spaces so
      // continuation lines sit indented under the message.
      out += "\n    ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CheckResult CheckMissionFile(const MissionFile& file, const CheckTables& tables) {
  CheckResult result;
  result.Path = file.Path;
  result.Readable = file.Readable;
  result.Cut = file.Cut;
  // An unreadable file gives a result with no messages; both writers report it from Readable
  // alone.
  if (!file.Readable) return result;

  MissionErrorScope scope(
      [&result](const MissionFileMessage& m) { result.Messages.push_back(m); });
  // Each check builds its own world and tables, so nothing placed for one file carries over to the
  // next.
  auto missions = std::make_unique<world::MissionTable>();
  auto world = std::make_unique<world::World>();
  auto terrain = std::make_unique<terrain::MapTerrain>();
  world::ClearUnits(*world);
  world::TMissionData& record = (*missions)[world::kUserMission];

  scope.Enter("Mission", file.Ini.LineOfSection("Mission"));
  ReadMissionHeader(file.Ini, record, {tables.catalogue, tables.selection}, scope);

  common::Rng rng(kCheckSeed);
  const int mapLine = file.Ini.LineOfKey("Mission", "Map");
  // Map messages go to the Map key's line, or to the section header when the key is absent
  // (LineOfKey gives 0).
  scope.Enter("Mission", mapLine != 0 ? mapLine : file.Ini.LineOfSection("Mission"));
  terrain::BuildMapTerrain(record.Map, tables.skins, *terrain, rng, scope.Sink());
  terrain::BuildTerrainRuns(*terrain);
  scope.Leave();

  world->CurrentMission = world::kUserMission;
  Placer placer(*world, tables.catalogue, *terrain, rng, scope.Sink());
  SlotOrigins origins;
  const MissionChoice choice;
  // The default MissionChoice has no plane picked, so the player's aircraft comes from the file's
  // Unitname.
  DefineMission(*missions, placer, choice, [&] {
    ReadMissionFile(file.Ini, record, choice, placer, tables.catalogue, scope, &origins);
  });

  for (int side : {1, 2}) {
    world->Camps[side].NextWave = 1;
    world->Camps[side].Fielded = 0;
  }
  // No drawing hooks are passed, so activation runs without adding sprites.
  PlacementActivationHooks hooks(placer);
  world::ActivationContext activation{*world,           tables.catalogue,   tables.weapons, rng,
                                      hooks,            terrain->MapWidth, record.MissionType};
  for (int slot = 0; slot < world::kUnitSlots; ++slot) {
    // Each slot's activation messages are tagged with the section that placed it, as noted during
    // the read.
    scope.Enter(origins[slot].Section, origins[slot].Line);
    world::ActivateUnit(activation, slot);
  }
  scope.Leave();
  // Seating runs only after every slot is activated, bases before trenches.
  placer.SeatOnBases();
  placer.SeatInTrenches();
  return result;
}

std::string CheckResultText(const CheckResult& result, const common::TextCatalogue& texts) {
  std::string out;
  // An unreadable file gives a single line and nothing else.
  if (!result.Readable) return result.Path + ": cannot be read\n";
  if (result.Cut) {
    out += result.Path + ": only the first " + std::to_string(kMaxMissionFileBytes) +
           " bytes are read\n";
  }
  for (const MissionFileMessage& m : result.Messages) {
    out += result.Path;
    if (m.Line > 0) out += ":" + std::to_string(m.Line);
    out += ": ";
    const std::string prefix = "[" + m.Section + "]";
    const std::string text = texts.Tr(m.Text);
    // The section prefix is added only when the translated text does not already begin with it, so
    // "[Camp1]" is never written twice.
    if (text.compare(0, prefix.size(), prefix) != 0) out += prefix + " ";
    out += LinesIndented(text) + "\n";
  }
  return out;
}

std::string CheckResultsJson(const std::vector<CheckResult>& results, const common::TextCatalogue& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < results.size(); ++i) {
    const CheckResult& r = results[i];
    // The comma goes before every element but the first, so the array never ends with a comma.
    out += i == 0 ? "\n" : ",\n";
    out += "  {\"file\": " + units::JsonString(r.Path) +
           ", \"readable\": " + (r.Readable ? "true" : "false") +
           ", \"cut\": " + (r.Cut ? "true" : "false") + ", \"messages\": [";
    for (std::size_t k = 0; k < r.Messages.size(); ++k) {
      const MissionFileMessage& m = r.Messages[k];
      std::string text = texts.Tr(m.Text);
      for (char& c : text) {
        // Line breaks become plain newlines here rather than the indentation used in the text
        // output.
        if (c == '\r') c = '\n';
      }
      out += k == 0 ? "\n" : ",\n";
      out += "    {\"line\": " + std::to_string(m.Line) +
             ", \"section\": " + units::JsonString(m.Section) +
             ", \"text\": " + units::JsonString(text) + "}";
    }
    // An empty message array closes on the same line as its opening bracket.
    out += r.Messages.empty() ? "]}" : "\n  ]}";
  }
  // An empty list of results gives "[]" on one line.
  out += results.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace avn::missions
