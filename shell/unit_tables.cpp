/*
 * Fills a run's UnitTables: the weapon and hit-permission tables first, because the catalogue is
 * built from the weapons, then the catalogue with the comments read from planecom.avn.
 */
#include "shell/unit_tables.h"

#include "common/game_path.h"
#include "common/ini_file.h"

namespace avn::shell {

void BuildUnitTables(UnitTables& tables, const std::string& programFolder) {
  units::BuildWeaponTable(tables.Weapons, tables.HitPermission);
  const common::IniFile comments =
      common::IniFile::Load(common::GamePath(programFolder, "planecom.avn"));
  units::BuildCatalogue(tables.Catalogue, tables.Weapons, units::PlaneComments(comments));
}

void GiveLastAircraftACode(units::UnitCatalogue& catalogue) {
  if (catalogue[250].Code.empty()) catalogue[250].Code = "ZZZ999";
}

}  // namespace avn::shell
