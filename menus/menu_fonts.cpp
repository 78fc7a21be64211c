/*
 * Turns a menu font record into a canvas font: the face comes from the last table entry whose name
 * equals the record's name, then Latin-script text swaps that face for a Latin one.
 */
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

kit::Font MenuFont(const TMenuFont& font, bool latin) {
  kit::Font out;
  for (const NamedFace& named : kFaces) {
    if (named.name == font.Name) out.face = named.face;
  }
  // Fixed-pitch records skip the swap so figure columns stay aligned.
  if (latin && !font.FixedPitch) {
    out.face = out.face == kit::FontFace::Brush ? kit::FontFace::LatinHeading : kit::FontFace::Latin;
  }
  out.pointSize = font.Size;
  out.bold = (font.Style & kBold) != 0;
  out.italic = (font.Style & kItalic) != 0;
  return out;
}

}  // namespace avn::menus
