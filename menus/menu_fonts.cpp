#include "menus/menu_fonts.h"

namespace avn::menus {

namespace {

struct NamedFace {
  std::string_view name;
  kit::FontFace face;
};

constexpr NamedFace kFaces[] = {
    {kGothicName, kit::FontFace::Gothic},
    {kBrushName, kit::FontFace::Brush},
};

}  // namespace

kit::Font MenuFont(const TMenuFont& font) {
  kit::Font out;
  for (const NamedFace& named : kFaces) {
    if (named.name == font.Name) out.face = named.face;
  }
  out.pointSize = font.Size;
  out.bold = (font.Style & kBold) != 0;
  out.italic = (font.Style & kItalic) != 0;
  return out;
}

}  // namespace avn::menus
