#include "tools/assetgen/generator_fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangofc-font.h>

#include <string>

#include "tools/assetgen/image.h"
#include "tools/assetgen/lettering.h"

namespace avn::assetgen {
namespace {

// The font file each run of a laid-out text was drawn from.
std::vector<std::string> FilesOfRuns(PangoLayout* layout) {
  std::vector<std::string> files;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (run == nullptr) continue;
    FcChar8* file = nullptr;
    FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font)),
                       FC_FILE, 0, &file);
    files.emplace_back(reinterpret_cast<const char*>(file));
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return files;
}

std::string ErrorOfDrawing(const std::string& font, const std::string& text) {
  Image image(200, 40);
  Canvas canvas(image);
  TextStyle style;
  style.font = font;
  try {
    DrawText(canvas.cr(), text, style, 0, 0, 200, 40);
  } catch (const FontError& e) {
    return e.what();
  }
  return "";
}

TEST(GeneratorFonts, TextIsDrawnOnlyFromTheFontItNames) {
  struct Case {
    const char* font;
    const char* text;
    const char* error;  // a part of the message, empty when the text is drawn
  };
  const Case cases[] = {
      {"IPAGothic Bold 12", "蒼空の風見 ABC 123", ""},
      {"AoyagiKouzanFontT 22", "蒼空の風見", ""},
      {"DejaVu Serif Bold Italic 60", "Aerovane", ""},
      {"DejaVu Sans Condensed Bold 10", "PRESS  Z  OR  SPACE", ""},
      // Fonts the generator does not carry, though the system may.
      {"C059 Bold Italic 60", "Aerovane", "no font \"C059 Bold Italic 60\""},
      {"DejaVu Serif Bold 20", "Aerovane", "no font"},
      {"DejaVu Sans Bold 10", "PRESS", "no font"},
      // Glyphs the named font lacks: another of our fonts has them, or none.
      {"DejaVu Sans Condensed Bold 10", "蒼空", "\"蒼空\" is not in"},
      {"AoyagiKouzanFontT 22", "出撃␣", "\"␣\" is not in"},
      {"IPAGothic Bold 12", "\xF0\x93\x80\x80", "is not in"},  // an Egyptian hieroglyph
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOfDrawing(c.font, c.text);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.font << " / " << c.text;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.font << " / " << c.text << ": "
                                                        << error;
    }
  }
}

// A family of the system's that is not ours resolves to one of our files,
// never to the system's font, so other installed fonts cannot change a
// picture.
TEST(GeneratorFonts, TheSystemsOtherFontsAreInvisible) {
  Image image(10, 10);
  Canvas canvas(image);
  PangoContext* context = NewGeneratorContext(canvas.cr());
  PangoLayout* layout = pango_layout_new(context);
  for (const char* family : {"DejaVu Serif Bold 20", "IPAPGothic 12", "sans-serif 12"}) {
    PangoFontDescription* desc = pango_font_description_from_string(family);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, "Aerovane 蒼空", -1);
    for (const std::string& file : FilesOfRuns(layout)) {
      bool ours = false;
      for (const FontFace& face : GeneratorFontFaces()) ours = ours || face.file == file;
      EXPECT_TRUE(ours) << family << " drew from " << file;
    }
  }
  g_object_unref(layout);
  g_object_unref(context);
}

TEST(GeneratorFonts, AMissingFontFileNamesItsPackage) {
  const FontFace missing[] = {
      {"IPAGothic", true, false, false, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
       "fonts-ipafont-gothic"},
      {"Nowhere Sans", false, false, false, "/nonexistent/NowhereSans.ttf", "fonts-nowhere"},
  };
  try {
    g_object_unref(NewFontMap(missing));
    FAIL() << "no error for a missing file";
  } catch (const FontError& e) {
    EXPECT_STREQ(e.what(),
                 "the font file /nonexistent/NowhereSans.ttf is missing: install the Debian "
                 "package fonts-nowhere");
  }
}

}  // namespace
}  // namespace avn::assetgen
