// The menu's font names and the faces the game sets them in.
#pragma once

#include <string_view>

#include "menus/menu_records.h"
#include "presentation/kit/text.h"

namespace avn::menus {

inline constexpr std::string_view kGothicName = "ＭＳ ゴシック";  // not shown: font names
inline constexpr std::string_view kBrushName = "HGP祥南行書体";  // not shown

// The canvas font of a menu font: the Gothic name is our crisp Japanese
// face, the brush name our brush face; an unknown name falls back to the
// Gothic face so that text is never lost. In a Latin-script language
// (`latin`) the Gothic becomes the proportional Latin face, except for
// columns of figures that keep their fixed pitch, and the brush becomes
// the Latin heading face.
kit::Font MenuFont(const TMenuFont& font, bool latin = false);

}  // namespace avn::menus
