// The fonts the generator letters with. Pango sees exactly these files
// through a fontconfig configuration of our own, so the pictures come out
// the same whatever else is installed, and a glyph a font lacks is an error
// instead of a silent substitute from another font.
#pragma once

#include <pango/pangocairo.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace avn::assetgen {

// A font file missing, a font the generator does not know, or a glyph not
// in the font the drawing code names.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontFace {
  std::string_view family;  // as the drawing code names it in a Pango description
  bool bold = false;
  bool italic = false;
  bool condensed = false;
  std::string_view file;
  std::string_view package;  // the Debian package that installs the file
};

std::span<const FontFace> GeneratorFontFaces();

// A font map (the caller unrefs it) that sees exactly the files of `faces`
// and nothing of the system's fonts or configuration. Throws FontError
// naming the Debian package of a file that is missing.
PangoFontMap* NewFontMap(std::span<const FontFace> faces);

// The face a Pango description names; FontError when it is none of ours.
const FontFace& FaceFor(const PangoFontDescription* description);

// A new Pango context (the caller unrefs it) on the font map of the
// generator's fonts, set up for drawing on `cr`.
PangoContext* NewGeneratorContext(cairo_t* cr);

// Throws FontError unless every glyph of the laid-out text comes from
// `face`'s own file.
void CheckGlyphsComeFrom(PangoLayout* layout, const FontFace& face);

}  // namespace avn::assetgen
