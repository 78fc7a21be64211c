/*
 * Maps between the aircraft page's sub-weapon cursor and the battle. SubWeaponChoice turns a
 * mission's weapon code into a cursor index, and SubWeaponFactors turns that index into the
 * player's act factors.
 */
#include "menus/sub_weapons.h"

#include <algorithm>

#include "units/weapons.h"

namespace avn::menus {

world::ActFactorSet SubWeaponFactors(int choice) {
  switch (choice) {
    case 0: return {world::TActFactor::Nobomb};
    case 2: return {world::TActFactor::HaveRocket};
    case 3: return {world::TActFactor::HaveTorpedo};
    case 4: return {world::TActFactor::HaveRPack};
    default: return {};
  }
}

int SubWeaponChoice(int code) {
  // The bomb code is checked before the table, so it always means choice 1.
  if (code == units::kWeaponBomb) return 1;
  const auto at = std::find(kSubWeaponCodes.begin(), kSubWeaponCodes.end(), code);
  // An unknown code gives 0, as code 0 does.
  return at == kSubWeaponCodes.end() ? 0 : static_cast<int>(at - kSubWeaponCodes.begin());
}

}  // namespace avn::menus
