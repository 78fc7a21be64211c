// The fixed unit tables of a run, built once from code and the aircraft
// comment file: by the start-up, and by the subcommands that run battles
// without it.
#pragma once

#include <string>

#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::shell {

struct UnitTables {
  units::WeaponTable Weapons{};
  units::HitPermissionTable HitPermission{};
  units::UnitCatalogue Catalogue{};
  units::SelectionLists Selection{};
};

// The weapon table, then the catalogue with the comments of "planecom.avn"
// in the program folder.
void BuildUnitTables(UnitTables& tables, const std::string& programFolder);

// The last aircraft slot always has a code.
void GiveLastAircraftACode(units::UnitCatalogue& catalogue);

}  // namespace avn::shell
