/*
 * Loads the built comment file from the program folder and builds the weapon table, then the unit
 * catalogue that needs it, with the game's own builders. It returns each non-empty catalogue
 * comment tagged with that file's name.
 */
#include "tests/po/aircraft_comments.h"

#include <memory>
#include <string>
#include <utility>

#include "common/ini_file.h"
#include "units/catalogue.h"

namespace avn::po {

std::vector<DataText> AircraftComments() {
  const common::IniFile file = common::IniFile::Load(std::string(AVN_PROGRAM_DIR) + "/planecom.avn");
  auto weapons = std::make_unique<units::WeaponTable>();
  units::HitPermissionTable hits;
  units::BuildWeaponTable(*weapons, hits);
  auto catalogue = std::make_unique<units::UnitCatalogue>();
  units::BuildCatalogue(*catalogue, *weapons, units::PlaneComments(file));
  std::vector<DataText> texts;
  for (const units::TFig& type : *catalogue) {
    if (!type.Comment.empty()) texts.push_back({"planecom.avn", type.Comment});
  }
  return texts;
}

}  // namespace avn::po
