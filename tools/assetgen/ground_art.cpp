/*
 * Finds where each catalogue type's pictures lie in the archive sheets, and supplies pixel and
 * Cairo helpers for the ground drawing code. GroundCells picks a sheet layout by the range the
 * slot falls in. FillLit and Outline act on the current Cairo path and keep it, so a fill can be
 * followed by a stroke of the same shape. HardenEdges, Embers and CopyMirrored work on Image
 * pixels directly.
 */
#include <algorithm>

#include "presentation/resources/picture_names.h"
#include "tools/assetgen/ground_art.h"

namespace avn::assetgen {

// A slot below kVehicleBase gets no cells.
std::vector<GroundCell> GroundCells(const units::UnitCatalogue& catalogue, int slot) {
  const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
  std::vector<GroundCell> cells;
  if (fig.Name.empty()) return cells;
  const int index = fig.SpriteIndex;
  if (slot >= units::kVehicleBase && slot < units::kShipBase) {
    // Example: SpriteIndex 6 gives sheet kNameTanks + 1, row Y 32 x 2 = 64, and cells at X 0,
    // CellWidth and 2 x CellWidth.
    const int sheet = resources::kNameTanks + index / 4;
    for (int i = 0; i < 3; ++i)
      cells.push_back({sheet, i * fig.CellWidth, 32 * (index % 4), fig.CellWidth, 32});
  } else if (slot >= units::kShipBase && slot < units::kAntiAirBase) {
    // Cells 0 and 1 come from the first fleet sheet and cells 2 and 3, the wrecks, from the next.
    for (int wreck = 0; wreck < 2; ++wreck) {
      for (int i = 0; i < 2; ++i) {
        cells.push_back({resources::kNameFleet + wreck, i * fig.CellWidth, fig.SheetY, fig.CellWidth,
                         fig.Height});
      }
    }
  } else if (slot >= units::kAntiAirBase && slot < units::kInfantryBase) {
    for (int i = 0; i < 8; ++i) cells.push_back({resources::kNameAntiAircraft, 32 * i, 0, 32, 32});
  } else if (slot >= units::kInfantryBase && slot < units::kStructureBase) {
    // Five cells per sheet, the plain sheet first: walking frames 0..3, fallen 4, then 5..9 from
    // the mirror sheet. Example: SpriteIndex 4 gives sheet + 1, row Y 16, fallen at (16, 48).
    for (bool mirror : {false, true}) {
      const int sheet =
          (mirror ? resources::kNameInfantryMirrors : resources::kNameInfantry) + index / 3;
      for (int i = 0; i < 4; ++i) cells.push_back({sheet, 16 * i, 16 * (index % 3), 16, 16});
      cells.push_back({sheet, 16 * (index % 3), 48, 16, 16});
    }
  } else if (slot >= units::kStructureBase) {
    // Example: SheetY 600 gives X 128 and Y 88.
    cells.push_back({resources::kNameBuildings + fig.SheetPage, 128 * (fig.SheetY / 512),
                     fig.SheetY % 512, fig.CellWidth, fig.Height});
  }
  return cells;
}

void FillLit(cairo_t* cr, Rgb c, double top, double bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  // The stops go from 18 % toward white at the top, through the plain colour at 45 %, to 72 % of
  // it at the bottom.
  const Rgb light = Mix(c, Rgb{1, 1, 1}, 0.18f), dark = Scale(c, 0.72f);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void Outline(cairo_t* cr, Rgb c, double width) {
  SetSource(cr, Scale(c, 0.45f));
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

// A pixel with alpha under `threshold` becomes 0; any other has each channel divided back by its
// alpha and becomes opaque. Example: alpha 128 and red 64 give 64 x 255 / 128 = 127. `threshold`
// must be above 0, as it alone keeps a zero alpha from the division.
void HardenEdges(Image& image, int threshold) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t p = image.pixel(x, y);
      const std::uint32_t a = p >> 24;
      if (static_cast<int>(a) < threshold) {
        image.setPixel(x, y, 0);
        continue;
      }
      // The clamp holds a channel that exceeds its alpha to 255.
      auto un = [a](std::uint32_t c) { return std::min(255u, c * 255u / a); };
      image.setPixel(
          x, y,
          0xFF000000u | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255));
    }
  }
}

void Embers(Image& image, std::uint32_t seed, int count) {
  Dice d(seed);
  // Tries are capped at 50 per ember, so a picture with few opaque pixels still ends, possibly
  // with fewer embers; the same seed gives the same embers.
  for (int tries = 0; count > 0 && tries < 50 * count; ++tries) {
    const int x = d.below(image.width()), y = d.below(image.height());
    if ((image.pixel(x, y) >> 24) == 0) continue;
    image.setPixel(x, y, count % 2 ? OpaquePixel(Hex(0xF09030)) : OpaquePixel(Hex(0xC04818)));
    --count;
  }
}

void CopyMirrored(const Image& from, int x, int y, int w, int h, Image& to, int tx, int ty) {
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column)
      to.setPixel(tx + w - 1 - column, ty + row, from.pixel(x + column, y + row));
  }
}

}  // namespace avn::assetgen
