// The unit tables as JSON, for players and modders.
#pragma once

#include <string>
#include <string_view>

#include "common/text_catalogue.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::units {

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// The texts a player reads (display names, armament lines, comments, year
// labels, weapon names) are given as `texts` shows them; names are the
// keys missions use and stay as they are.

// Every named type of the catalogue, in slot order, with every field,
// derived ones included: a JSON array of objects.
std::string CatalogueJson(const UnitCatalogue& catalogue, const common::TextCatalogue& texts);

// Every weapon in index order with every field, its flags by name and what
// the hit permission table lets it hit.
std::string WeaponsJson(const WeaponTable& weapons, const HitPermissionTable& hits,
                        const common::TextCatalogue& texts);

// The player's aircraft lists: one record per nation and kind, in category
// order, with the listed types in list order.
std::string SelectionJson(const UnitCatalogue& catalogue, const SelectionLists& lists,
                          const common::TextCatalogue& texts);

}  // namespace avn::units
