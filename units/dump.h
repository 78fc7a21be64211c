// The unit tables as JSON, for players and modders.
#pragma once

#include <string>
#include <string_view>

#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::units {

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// Every named type of the catalogue, in slot order, with every field,
// derived ones included: a JSON array of objects.
std::string CatalogueJson(const UnitCatalogue& catalogue);

// Every weapon in index order with every field, its flags by name and what
// the hit permission table lets it hit.
std::string WeaponsJson(const WeaponTable& weapons, const HitPermissionTable& hits);

// The player's aircraft lists: one record per nation and kind, in category
// order, with the listed types in list order.
std::string SelectionJson(const UnitCatalogue& catalogue, const SelectionLists& lists);

}  // namespace avn::units
