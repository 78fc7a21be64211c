/*
 * Checks the TrueType font loader in two ways. Opening a font set in which one face points at a
 * nonexistent file must fail, with a message naming that path and the package to install.
 * Rendering brush text that contains a character the brush font lacks must give a wider glyph run,
 * with ink in the added columns.
 */
#include "presentation/sdl/ttf_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace avn::sdl {
namespace {

TEST(TtfFonts, AMissingFontFileNamesItsPackage) {
  struct Case {
    // A pointer to a FontFiles member picks which face each case replaces, so one loop covers the
    // gothic, brush and heading faces.
    FontFile FontFiles::*face;
    FontFile missing;
    const char* error;
  };
  const Case cases[] = {
      {&FontFiles::gothic, {"/nonexistent/gothic.ttf", "fonts-gothic-example"},
       "the font file /nonexistent/gothic.ttf is missing: install the Debian package "
       "fonts-gothic-example"},
      {&FontFiles::brush, {"/nonexistent/brush.ttf", "fonts-brush-example"},
       "the font file /nonexistent/brush.ttf is missing: install the Debian package "
       "fonts-brush-example"},
      {&FontFiles::heading, {"/nonexistent/serif.ttf", "fonts-serif-example"},
       "the font file /nonexistent/serif.ttf is missing: install the Debian package "
       "fonts-serif-example"},
  };
  for (const Case& c : cases) {
    // Each case starts from the default set, so the failure can come only from the one replaced
    // face.
    FontFiles files = DefaultFontFiles();
    files.*c.face = c.missing;
    TtfFonts fonts;
    std::string error;
    EXPECT_FALSE(fonts.open(files, error));
    EXPECT_EQ(error, c.error);
  }
}

// A glyph the brush font lacks comes from the screen font, so the text
// keeps its width instead of losing the character.
TEST(TtfFonts, BrushTextBorrowsTheGlyphsItLacksFromTheScreenFont) {
  TtfFonts fonts;
  std::string error;
  ASSERT_TRUE(fonts.open(DefaultFontFiles(), error)) << error;
  const kit::Font brush{kit::FontFace::Brush, 20, false, false};
  kit::GlyphRun plain, borrowed;
  ASSERT_TRUE(fonts.render("出撃", brush, plain));
  ASSERT_TRUE(fonts.render("出撃␣", brush, borrowed));  // U+2423 is not in the brush font
  // The added glyph must widen the run by more than 5 pixels, so a dropped or zero-width glyph
  // fails.
  EXPECT_GT(borrowed.width, plain.width + 5);
  bool inkInTheBorrowedGlyph = false;
  // Only the columns from plain.width to borrowed.width are scanned, where the added glyph sits;
  // coverage is indexed row by row as y * width + x.
  for (int y = 0; y < borrowed.height; ++y)
    for (int x = plain.width; x < borrowed.width; ++x)
      inkInTheBorrowedGlyph = inkInTheBorrowedGlyph ||
                              borrowed.coverage[static_cast<std::size_t>(y * borrowed.width + x)] > 0;
  EXPECT_TRUE(inkInTheBorrowedGlyph);
}

}  // namespace
}  // namespace avn::sdl
