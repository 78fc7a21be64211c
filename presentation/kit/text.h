// Canvas text: UTF-8 strings rasterised by a font back end (the platform
// adapter), cached as glyph runs, and drawn in the game's seven styles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/kit/surface.h"

namespace avn::kit {

enum class FontFace : std::uint8_t {
  Gothic,  // the screen font: fixed pitch, every Latin letter half a kanji wide
  Brush,   // the brush-script font of the title and briefings
  // A proportional sans for texts in a Latin-script language: the fixed
  // pitch leaves wide gaps around narrow letters. Glyphs it lacks (kana,
  // kanji) come from the screen font.
  Latin,
  // The face of headings in a Latin-script language, where the brush
  // script has no letters of its own.
  LatinHeading,
};

struct Font {
  FontFace face = FontFace::Gothic;
  int pointSize = 11;  // points at 96 pixels per inch
  bool bold = false;
  bool italic = false;
};

// An 8-bit coverage mask of a whole string.
struct GlyphRun {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// Implemented by the platform adapter; the kit never sees the font library.
class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // false when the font is missing or the text cannot be rendered.
  virtual bool render(std::string_view utf8, const Font& font, GlyphRun& out) = 0;
};

enum class TextStyle : std::uint8_t {
  Plain = 0,
  Outlined = 1,      // the eight neighbours in the outline colour, then the text
  Shadow = 2,        // shadow at (+1, +1)
  JitterX = 3,       // random offset up to a third of the size in X
  JitterY = 4,
  JitterXY = 5,
  ShadowUpLeft = 6,  // shadow at (-1, -1)
};

// Where the jitter styles take their random offsets from (the cosmetic
// generator, so drawing never disturbs the simulation).
class JitterSource {
 public:
  virtual ~JitterSource() = default;
  virtual int below(int n) = 0;
};

class TextRenderer {
 public:
  explicit TextRenderer(FontRasterizer* rasterizer, std::size_t cacheEntries = 512);
  ~TextRenderer();

  // Draws with a transparent brush: (x, y) is the top-left of the text.
  // secondColour is the outline or shadow colour. The coverage of the run
  // is the alpha: each pixel becomes colour * c + pixel * (1 - c), the
  // colours' own alpha is not used. The jitter styles move the text by
  // jitter->below(pointSize / 3 + 1) pixels (0 .. a third of the size, X
  // drawn before Y for JitterXY); no jitter source means no offset. The
  // outline's eight passes are drawn as one, with the coverage that the
  // eight draws of the same colour add up to (1 - (1 - c1) ... (1 - c8)).
  // Glyph runs are cached by (text, font) up to cacheEntries, the least
  // recently used evicted first; cacheEntries 0 caches nothing. A failed
  // render is not cached and draws nothing.
  void draw(Surface& target, int x, int y, std::string_view utf8, const Font& font,
            TextStyle style, Pixel colour, Pixel secondColour, JitterSource* jitter = nullptr);

  // Width and height of the text as drawn in the plain style.
  Rect measure(std::string_view utf8, const Font& font);

  std::size_t cachedRuns() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace avn::kit
