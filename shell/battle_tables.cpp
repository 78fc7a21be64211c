#include "shell/battle_tables.h"

#include <functional>

#include "missions/builtin/battle_placement.h"
#include "shell/play_records.h"

namespace avn::shell {

std::unique_ptr<BattleTables> BuildBattleTables(const GameFolders& folders) {
  auto tables = std::make_unique<BattleTables>();
  BuildUnitTables(tables->units, folders.data);
  GiveLastAircraftACode(tables->units.Catalogue);
  units::BuildSelectionLists(tables->units.Catalogue, tables->units.Selection);
  terrain::BuildSkinTable(tables->skins);
  missions::ListAllMissions(tables->missions, tables->world);
  ReadPlayRecords(settings::PlayLog::Load(folders.PlayLogFile()), tables->missions);
  return tables;
}

bool OpenUserMission(BattleTables& tables, const std::string& path, missions::MissionFile& file,
                     missions::MissionErrorScope& errors) {
  file = missions::LoadMissionFile(path);
  if (!file.Readable) return false;
  missions::UserMissionList list;
  missions::OpenMissionFile(list, file, tables.missions[world::kUserMission],
                            {tables.units.Catalogue, tables.units.Selection}, errors);
  errors.Restart();
  return true;
}

PlacementFactory MissionPlacementFor(BattleTables& tables, const SimulateOptions& options,
                                     const missions::MissionFile& file,
                                     missions::MissionErrorScope& errors) {
  return [&tables, &file, &errors, dogfight = options.dogfight,
          userFile = !options.missionFile.empty()](world::BattleContext& ctx,
                                                   const std::string& plane) {
    missions::MissionChoice choice;
    choice.PlaneType = plane;
    choice.Dogfight = dogfight;
    // The file reader places through the placement it belongs to.
    auto self = std::make_shared<missions::BattleMissionPlacement*>(nullptr);
    std::function<void()> userMission;
    if (userFile) {
      userMission = [self, choice, &file, &tables, &errors] {
        missions::ReadMissionFile(file.Ini, tables.missions[world::kUserMission], choice,
                                  (*self)->placer(), tables.units.Catalogue, errors);
      };
    }
    auto made = std::make_unique<missions::BattleMissionPlacement>(
        tables.missions, ctx.world, ctx.catalogue, ctx.terrain, ctx.rng, errors.Sink(), choice,
        std::move(userMission));
    *self = made.get();
    return made;
  };
}

}  // namespace avn::shell
