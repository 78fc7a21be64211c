// What the menus and the placement read beside a mission's record: its menu
// category, the sub-weapon names and the units a mission places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/unit_set.h"
#include "world/act.h"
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

// One placement: a unit type or a named set, how many, where and with
// which factors, under the context of side, level, wave and drop point.
struct PlacementEntry {
  int Side = world::kPlayerSide;
  int Level = 3;
  int Wave = 1;
  std::string TypeName;
  std::string SetName;  // empty: place TypeName itself
  int Block = 0;
  int Sector = 0;
  world::AIFactorSet AIFactors;
  world::ActFactorSet Factors;
  int Count = 1;  // 1..50 in mission files
  int DropX = 0;  // paratroops' drop point
};

// The entries of a mission file, in the order they are placed.
class PlacementList {
 public:
  // False, and nothing kept, once the list holds kMaxEntries.
  bool Add(const PlacementEntry& entry);
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const PlacementEntry& operator[](int i) const { return entries_[i]; }
  const PlacementEntry* begin() const { return entries_.data(); }
  const PlacementEntry* end() const { return entries_.data() + count_; }
  void clear() { count_ = 0; }

 private:
  std::array<PlacementEntry, kMaxEntries> entries_{};
  int count_ = 0;
};

}  // namespace avn::missions
