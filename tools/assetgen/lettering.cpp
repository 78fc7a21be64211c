/*
 * Draws text and numbers into images for the generated pictures. DrawText and FillText both build
 * a Pango layout through MakeLayout, measure it, rebuild it at a new scale until it fits or fills
 * the box, and hand it to Paint, which aligns, optionally outlines and fills it, and returns the
 * width used. PixelNumber stamps digits from a fixed dot table straight into an Image without
 * Cairo. HardenAlpha afterwards turns the partly covered pixels of a region fully opaque or fully
 * clear.
 */
#include "tools/assetgen/lettering.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "tools/assetgen/generator_fonts.h"

namespace avn::assetgen {

namespace {

// Every layout letters with one of the generator's own fonts, and every
// glyph it shows comes from that font.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style,
                        double scale) {
  // The description is freed by the deleter when the function returns, on every path.
  const std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)> desc(
      pango_font_description_from_string(style.font.c_str()), pango_font_description_free);
  // The face is looked up from the description as parsed, before its size is changed below.
  const FontFace& face = FaceFor(desc.get());
  // Pango sizes are in Pango units; the point size times scale is turned into an absolute size at
  // 96 pixels per inch. For the default 12 point font at scale 1 the text is 16 pixels, and at
  // scale 0.5 it is 8.
  pango_font_description_set_absolute_size(
      desc.get(), pango_font_description_get_size(desc.get()) * scale * 96.0 / 72.0);
  PangoContext* context = NewGeneratorContext(cr);
  std::unique_ptr<PangoLayout, void (*)(gpointer)> layout(pango_layout_new(context),
                                                          g_object_unref);
  // The layout holds its own reference to the context, so this drops only the one
  // NewGeneratorContext returned.
  g_object_unref(context);
  pango_layout_set_font_description(layout.get(), desc.get());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options,
                                   style.crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  cairo_font_options_destroy(options);
  // The layout must be told that its context's font options changed, or its next measurement
  // ignores the new hinting and antialiasing.
  pango_layout_context_changed(layout.get());
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  CheckGlyphsComeFrom(layout.get(), face);
  // Ownership passes to the caller, who must g_object_unref the layout.
  return layout.release();
}

double Paint(cairo_t* cr, PangoLayout* layout, const TextStyle& style, double x, double y,
             double w, double h, double squeeze) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const double width = logical.width * squeeze;
  double left = x;
  // Left and Spread keep the text at x. Centre and Right place the squeezed width: a 60-pixel line
  // in a 100-pixel box starts 20 pixels in when centred.
  if (style.align == Align::Centre) left = x + (w - width) / 2;
  if (style.align == Align::Right) left = x + w - width;
  // Centre the ink, not the line box: Japanese fonts carry deep descents.
  const double top = y + (h - ink.height) / 2 - ink.y;
  cairo_save(cr);
  // ink.y is the ink's offset below the layout origin, so top puts the ink box midway in the box:
  // with h 20, ink height 12 and ink.y 5, the origin goes at y - 1. Crisp text is floored to whole
  // pixels so its unsmoothed edges land on the pixel grid.
  cairo_translate(cr, style.crisp ? std::floor(left) : left, style.crisp ? std::floor(top) : top);
  // Squeezing after the translate narrows the text towards its left edge, matching the squeezed
  // width used for alignment.
  cairo_scale(cr, squeeze, 1);
  cairo_set_antialias(cr, style.crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  // The outline is stroked before the fill so the fill covers its inner half; the width is doubled
  // because a stroke straddles the path, leaving `outline` pixels outside the letters.
  if (style.outline > 0) {
    pango_cairo_layout_path(cr, layout);
    SetSource(cr, style.outlineColour);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  SetSource(cr, style.colour);
  // Crisp text is shown as glyphs so the layout's no-antialias font options apply; smooth text is
  // filled as a path under the antialias set above.
  if (style.crisp) {
    pango_cairo_show_layout(cr, layout);
  } else {
    pango_cairo_layout_path(cr, layout);
    cairo_fill(cr);
  }
  // Restoring undoes the translation, squeeze, antialias and source, so the caller's context is
  // left as it was.
  cairo_restore(cr);
  return width;
}

// Dots of the 4 x 7 digits, one string of seven rows per digit.
constexpr std::array<const char*, 10> kDigits = {
    ".##.#..##..##..##..##..#.##.", ".#..##...#...#...#...#..###.",
    ".##.#..#...#..#..#..#...####", "###....#...#.##....#...####.",
    "..#..##.#.#.#.#.####..#...#.", "#####...###....#...##..#.##.",
    ".##.#...#...###.#..##..#.##.", "####...#..#...#..#...#...#..",
    ".##.#..##..#.##.#..##..#.##.", ".##.#..##..#.###...#...#.##."};

}  // namespace

double DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double w, double h) {
  double scale = 1;
  PangoLayout* layout = MakeLayout(cr, text, style, scale);
  // At most 12 refits; a layout still too large after them is drawn as it is.
  for (int i = 0; i < 12; ++i) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Width is judged by the line box and height by the ink, as Paint places them.
    if (logical.width <= w && ink.height <= h) break;
    // Each pass shrinks by the tighter of the two box ratios and by at least 5 percent,
    // compounding on the previous scale: a 200-pixel line in a 150-pixel box gives 0.75. The max
    // with 1 keeps empty text from dividing by zero.
    scale *= std::min({0.95, w / std::max(1, logical.width), h / std::max(1, ink.height)});
    g_object_unref(layout);
    layout = MakeLayout(cr, text, style, scale);
  }
  const double width = Paint(cr, layout, style, x, y, w, h, 1);
  g_object_unref(layout);
  return width;
}

double FillText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double w, double h) {
  PangoLayout* layout = MakeLayout(cr, text, style, 1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  g_object_unref(layout);
  // One measurement at scale 1 sets the scale that makes the ink the box's height: 12 pixels of
  // ink in a 24-pixel box gives scale 2.
  const double scale = h / std::max(1, ink.height);
  layout = MakeLayout(cr, text, style, scale);
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // Counted in characters, not bytes of the UTF-8 text; a single character has no gap and is never
  // spread.
  const int gaps = pango_layout_get_character_count(layout) - 1;
  // Spreading only widens: the missing width is shared out as letter spacing in Pango units, so 30
  // pixels over 3 gaps adds 10 pixels per letter, and the layout is measured again.
  if (style.align == Align::Spread && gaps > 0 && logical.width < w) {
    PangoAttrList* spacing = pango_attr_list_new();
    pango_attr_list_insert(spacing, pango_attr_letter_spacing_new(static_cast<int>(
                                        (w - logical.width) / gaps * PANGO_SCALE)));
    pango_layout_set_attributes(layout, spacing);
    pango_attr_list_unref(spacing);
    pango_layout_get_pixel_extents(layout, &ink, &logical);
  }
  // Only an overflowing line is squeezed: 250 pixels into 200 gives 0.8, while anything narrower
  // keeps 1.
  const double squeeze = std::min(1.0, w / std::max(1, logical.width));
  const double width = Paint(cr, layout, style, x, y, w, h, squeeze);
  g_object_unref(layout);
  return width;
}

int PixelNumberWidth(int number) {
  int digits = 1;
  // Counts decimal digits, each 4 dots plus a one-dot gap, less the trailing gap: 123 has 3 digits
  // and takes 14 pixels, and any value below 10 takes 4.
  for (int n = number; n >= 10; n /= 10) ++digits;
  return digits * 5 - 1;
}

void PixelNumber(Image& image, int number, int right, int top, Rgb colour, bool outline) {
  const std::uint32_t ink = OpaquePixel(colour);
  const std::uint32_t edge = OpaquePixel(Rgb{0.06f, 0.06f, 0.07f});
  // Dots outside the image are dropped, so numbers and outlines may run over its edges.
  auto dot = [&](int x, int y, std::uint32_t p) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, p);
  };
  // Pass 0 stamps a dark 3 by 3 block behind each dot and pass 1 the ink over it; without outline
  // only pass 1 runs.
  for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
    int n = number;
    // Digits go from the last leftwards: the rightmost covers columns right - 3 to right, and each
    // next one starts 5 further left.
    int x = right - 3;
    // A do-while, so that zero still draws one digit.
    do {
      const char* glyph = kDigits[static_cast<std::size_t>(n % 10)];
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 4; ++column) {
          // Each glyph string is read row by row, four characters per row, with '#' for an inked
          // dot.
          if (glyph[row * 4 + column] != '#') continue;
          if (pass == 0) {
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) dot(x + column + dx, top + row + dy, edge);
          } else {
            dot(x + column, top + row, ink);
          }
        }
      }
      n /= 10;
      x -= 5;
    } while (n > 0);
  }
}

void HardenAlpha(Image& image, int x0, int y0, int w, int h, int threshold) {
  // The region is clipped to the image, so it may lie partly outside.
  for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x) {
      const std::uint32_t p = image.pixel(x, y);
      const std::uint32_t a = p >> 24;
      // Fully opaque pixels are left untouched.
      if (a == 255) continue;
      if (static_cast<int>(a) < threshold) {
        // Pixels under the threshold become fully clear, every channel zero.
        image.setPixel(x, y, 0);
        continue;
      }
      // Colour channels are treated as premultiplied by alpha and divided back out, clamped to
      // 255, before alpha is set to 255: a channel of 64 at alpha 128 becomes 127.
      auto un = [a](std::uint32_t c) { return std::min(255u, c * 255u / a); };
      image.setPixel(x, y,
                     0xFF000000u | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) |
                         un(p & 255));
    }
  }
}

}  // namespace avn::assetgen
