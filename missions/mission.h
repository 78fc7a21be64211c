// What the menus and the placement read beside a mission's record: its menu
// category, the sub-weapon names and how many unit sets a file may hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/mission_record.h"

namespace avn::missions {

// Menu categories of the mission lists.
inline constexpr int kCategoryTutorial = 0;
inline constexpr int kCategorySingle = 2;
inline constexpr int kCategorySpecial = 4;

// Special missions first, then tutorials, all others are single missions.
int MenuCategory(const world::TMissionData& mission);

// The sub-weapon a name stands for ("bomb", "rocket", "torpedo", "rpack",
// letter case ignored); 0 for anything else.
int SubWeaponIndex(std::string_view name);

// A mission file holds "UnitSet1" .. "UnitSet99".
inline constexpr int kMaxEntries = 99;

}  // namespace avn::missions
