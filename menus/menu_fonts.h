// The menu's font names and the faces the game sets them in.
#pragma once

#include <string_view>

#include "menus/menu_records.h"
#include "presentation/kit/text.h"

namespace avn::menus {

inline constexpr std::string_view kGothicName = "ＭＳ ゴシック";
inline constexpr std::string_view kBrushName = "HGP祥南行書体";

// The canvas font of a menu font: the Gothic name is our crisp Japanese
// face, the brush name our brush face; an unknown name falls back to the
// Gothic face so that text is never lost.
kit::Font MenuFont(const TMenuFont& font);

}  // namespace avn::menus
