/*
 * Builds the fixed battle tables in the start-up's order and opens a user mission file into the
 * user mission's record, for subcommands that skip the start-up.
 */
#include "shell/battle_tables.h"

#include "shell/play_records.h"

namespace avn::shell {

std::unique_ptr<BattleTables> BuildBattleTables(const GameFolders& folders) {
  auto tables = std::make_unique<BattleTables>();
  BuildUnitTables(tables->units, folders.data);
  // Done before the selection lists are built, which read the catalogue as it then stands.
  GiveLastAircraftACode(tables->units.Catalogue);
  units::BuildSelectionLists(tables->units.Catalogue, tables->units.Selection);
  terrain::BuildSkinTable(tables->skins);
  missions::ListAllMissions(tables->missions, tables->world);
  // Read only after every mission is listed, so the play records land on existing records.
  ReadPlayRecords(settings::PlayLog::Load(folders.PlayLogFile()), tables->missions);
  return tables;
}

bool OpenUserMission(BattleTables& tables, const std::string& path, missions::MissionFile& file,
                     missions::MissionErrorScope& errors) {
  file = missions::LoadMissionFile(path);
  // An unreadable file returns before the user mission's record is touched, though `file` is
  // already replaced.
  if (!file.Readable) return false;
  missions::UserMissionList list;
  missions::OpenMissionFile(list, file, tables.missions[world::kUserMission],
                            {tables.units.Catalogue, tables.units.Selection}, errors);
  errors.Restart();
  return true;
}

}  // namespace avn::shell
