// The unit catalogue as JSON, for players and modders.
#pragma once

#include <string>
#include <string_view>

#include "units/catalogue.h"

namespace avn::units {

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// Every named type of the catalogue, in slot order, with every field,
// derived ones included: a JSON array of objects.
std::string CatalogueJson(const UnitCatalogue& catalogue);

}  // namespace avn::units
