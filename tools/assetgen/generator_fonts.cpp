/*
 * Builds a Pango font map that sees only the generator's font files, and checks laid-out text
 * against them. NewFontMap loads each file into a fresh fontconfig configuration, adds the
 * synthetic-bold rule, and gives that configuration to a Cairo FreeType font map.
 * NewGeneratorContext keeps one such map for the whole run and makes a new context on it per call.
 * FaceFor maps a Pango description to one of the faces, and CheckGlyphsComeFrom throws FontError
 * when a laid-out run came from any other file or holds a glyph its font lacks.
 */
#include "tools/assetgen/generator_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <array>

namespace avn::assetgen {
namespace {

// Fields in order: family, bold, italic, condensed, file, package. FaceFor must match family and
// all three flags exactly, so a description of DejaVu Sans at normal weight finds no face.
constexpr std::array<FontFace, 5> kFaces = {{
    // IPA Gothic has no bold face: fontconfig emboldens it (see kSyntheticBold).
    {"IPAGothic", true, false, false, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
     "fonts-ipafont-gothic"},
    // Pango reads "DejaVu Sans Condensed Bold" as the condensed DejaVu Sans.
    {"DejaVu Sans", true, false, true,
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
    {"DejaVu Sans Mono", true, false, false,
     "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
    {"DejaVu Serif", true, true, false,
     "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"},
    {"AoyagiKouzanFontT", false, false, false,
     "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf", "fonts-aoyagi-kouzan-t"},
}};

// Bold asked of a font that has no bold face is drawn emboldened, as the
// desktop's own configuration does.
constexpr const char* kSyntheticBold = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

PangoFontMap* NewFontMap(std::span<const FontFace> faces) {
  // A newly created configuration holds no fonts and reads no configuration files, so only the
  // files added below are visible.
  FcConfig* config = FcConfigCreate();
  for (const FontFace& face : faces) {
    const std::string file(face.file);
    std::string problem;
    // Readability is tested first, so that a missing file is reported with the package that
    // installs it.
    if (::access(file.c_str(), R_OK) != 0) {
      problem = "the font file " + file + " is missing: install the Debian package " +
                std::string(face.package);
    } else if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
      problem = "cannot read the font file " + file + " (from the Debian package " +
                std::string(face.package) + ")";
    }
    if (!problem.empty()) {
      // Nothing else holds the configuration yet, so it is destroyed before throwing.
      FcConfigDestroy(config);
      throw FontError(problem);
    }
  }
  // If the embedded rule fails to parse, bold would silently fall back to regular weight for IPA
  // Gothic, so this is an error too.
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSyntheticBold),
                                      FcTrue)) {
    FcConfigDestroy(config);
    throw FontError("cannot set up the generator's fontconfig rules");
  }
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);
  return map;
}

std::span<const FontFace> GeneratorFontFaces() { return kFaces; }

// Weight at or above bold counts as bold, any style but normal as italic, any stretch narrower
// than normal as condensed, and the family compares case-insensitively. Example: "IPAGothic Bold
// 16" gives bold, not italic, not condensed, which matches the first entry.
const FontFace& FaceFor(const PangoFontDescription* description) {
  const char* family = pango_font_description_get_family(description);
  const bool bold = pango_font_description_get_weight(description) >= PANGO_WEIGHT_BOLD;
  const bool italic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
  const bool condensed = pango_font_description_get_stretch(description) < PANGO_STRETCH_NORMAL;
  for (const FontFace& face : kFaces) {
    // A description with no family never matches and falls through to the error.
    if (family != nullptr && g_ascii_strcasecmp(std::string(face.family).c_str(), family) == 0 &&
        face.bold == bold && face.italic == italic && face.condensed == condensed)
      return face;
  }
  // Pango allocates the printed description; it is freed before the throw.
  char* name = pango_font_description_to_string(description);
  const std::string message = "the generator has no font " + Quoted(name);
  g_free(name);
  throw FontError(message);
}

PangoContext* NewGeneratorContext(cairo_t* cr) {
  // The map lives for the whole run; a failed first load is tried again
  // (and fails again with the same message) on the next call.
  static PangoFontMap* map = NewFontMap(kFaces);
  // Every call yields a new context on the one shared map, fitted to the transformation and target
  // of `cr`.
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_update_context(cr, context);
  return context;
}

void CheckGlyphsComeFrom(PangoLayout* layout, const FontFace& face) {
  const char* text = pango_layout_get_text(layout);
  std::string problem;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // Line ends come back as a null run; `continue` in a do-while still reaches the condition,
    // which moves on to the next run.
    if (run == nullptr) continue;
    const std::string_view piece(text + run->item->offset,
                                 static_cast<std::size_t>(run->item->length));
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
    FcChar8* file = nullptr;
    // The font's file path must equal `face.file` exactly, which catches fontconfig picking
    // another of the loaded files for this run.
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        face.file != reinterpret_cast<const char*>(file)) {
      problem = Quoted(piece) + " is not in " + std::string(face.file);
      break;
    }
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      if ((run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
        problem = "a glyph of " + Quoted(piece) + " is not in " + std::string(face.file);
        // This break leaves only the glyph loop; the non-empty problem then ends the run loop.
        break;
      }
    }
  } while (problem.empty() && pango_layout_iter_next_run(it));
  // The iterator is freed before any throw.
  pango_layout_iter_free(it);
  if (!problem.empty()) throw FontError(problem);
}

}  // namespace avn::assetgen
