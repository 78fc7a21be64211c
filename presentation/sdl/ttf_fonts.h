// The font back end of the kit's canvas text, on SDL2_ttf. Needs no window,
// so the headless adapter uses it too.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "presentation/kit/text.h"

typedef struct _TTF_Font TTF_Font;

namespace avn::sdl {

// The text is set from these files alone, opened by path: no other font on
// the machine can stand in for a glyph.
struct FontFile {
  std::string path;
  std::string package;  // the Debian package that installs it
};

struct FontFiles {
  FontFile gothic;  // the screen font
  FontFile brush;   // the brush-script font; glyphs it lacks come from gothic
  // The Latin faces, regular and bold (a drawn bold reads better than one
  // thickened by the library); glyphs they lack come from gothic.
  FontFile latin;
  FontFile latinBold;
  FontFile heading;  // bold italic serif: headings in a Latin-script language
};

// The Debian fonts the game is built for.
FontFiles DefaultFontFiles();

class TtfFonts final : public kit::FontRasterizer {
 public:
  TtfFonts() = default;
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // Starts the font library and checks that the files open; false with a
  // one-line reason naming the file and its package otherwise.
  bool open(const FontFiles& files, std::string& error);

  bool render(std::string_view utf8, const kit::Font& font, kit::GlyphRun& out) override;

 private:
  TTF_Font* openFont(const std::string& path, const kit::Font& font, int styleBits);
  // The file of a face, with the style the library must still add to it.
  const std::string& facePath(const kit::Font& font, int& styleBits) const;

  FontFiles files_;
  bool started_ = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace avn::sdl
