/*
 * Derives a mission's menu category from its mission flags, and maps a sub-weapon name to a weapon
 * index through a small table compared by SameTypeName.
 */
#include "missions/mission.h"

#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::missions {

int MenuCategory(const world::TMissionData& mission) {
  // A mission flagged both SpecialMission and Tutorial lands in the special category, because this
  // test runs first.
  if (mission.MissionFlags.has(world::MissionFlag::SpecialMission)) return kCategorySpecial;
  if (mission.MissionFlags.has(world::MissionFlag::Tutorial)) return kCategoryTutorial;
  return kCategorySingle;
}

int SubWeaponIndex(std::string_view name) {
  struct Named {
    std::string_view name;
    int weapon;
  };
  static constexpr Named kNames[] = {
      {"bomb", units::kWeaponApBomb},
      {"rocket", units::kWeaponRocket},
      {"torpedo", units::kWeaponTorpedo},
      {"rpack", units::kWeaponRepairPack},
  };
  for (const Named& n : kNames) {
    if (units::SameTypeName(name, n.name)) return n.weapon;
  }
  // Any name not in the table, including an empty one, gives 0.
  return 0;
}

}  // namespace avn::missions
