// The names of the four factor sets: the element names the game shows and
// the keywords mission files use for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/act.h"
#include "world/camp.h"

namespace avn::missions {

// One element, at the bit of its position in the table. An empty keyword
// means only the game and the built-in missions can set it.
struct FactorName {
  std::string_view element;
  std::string_view keyword;
};

std::span<const FactorName> ActFactorNames();
std::span<const FactorName> AIFactorNames();
std::span<const FactorName> CampFactorNames();
std::span<const FactorName> CampEscFactorNames();

// A set as mission messages show it: "[" + the element names in bit order,
// joined by ", " + "]"; "[]" when empty.
std::string FactorSetText(world::ActFactorSet set);
std::string FactorSetText(world::AIFactorSet set);
std::string FactorSetText(world::CampFactorSet set);
std::string FactorSetText(world::CampEscFactorSet set);

}  // namespace avn::missions
