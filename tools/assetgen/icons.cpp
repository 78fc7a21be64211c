/*
 * Draws the desktop icon once at 256 pixels and scales that master down to each smaller size. The
 * master is painted in two passes on the same pixels: first Cairo draws the sky disc and clouds,
 * then the aircraft renderer paints one catalogue fighter over them. WriteIcons calls DrawIcon
 * once per size, so the master is redrawn for each of the six sizes.
 */
#include "tools/assetgen/icons.h"

#include <cmath>
#include <filesystem>

#include "tools/assetgen/aircraft_model.h"
#include "tools/assetgen/aircraft_types.h"

namespace avn::assetgen {

namespace {

// Drawn at the largest size, every other size scaled down from it, so that
// the small icons keep the large one's shapes.
constexpr int kMasterSize = 256;
// Only the first catalogue entry with this exact name is drawn; if none exists, the icon is sky
// and clouds alone.
constexpr const char* kIconAircraft = "ZERO21";
// Banked a little towards the viewer: the wing's upper side shows, and the
// silhouette reads as flying rather than parked.
constexpr float kIconBank = 25.0f;

Image DrawMaster(const units::UnitCatalogue& catalogue) {
  const double s = kMasterSize;
  Image image(kMasterSize, kMasterSize);
  {
    Canvas canvas(image);
    cairo_t* cr = canvas.cr();
    const double cx = s / 2, cy = s / 2, r = s * 0.47;
    // The gradient runs from the disc's top edge to its bottom edge, so the dark blue sits at the
    // top. The radius is 256 × 0.47 ≈ 120 pixels, leaving room for the outline stroke.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    const Rgb high = Hex(0x1C3F78), low = Hex(0xA9C9E4);
    cairo_pattern_add_color_stop_rgb(sky, 0, high.r, high.g, high.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    SetSource(cr, Hex(0x0E1E38));
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
    // A bank of cloud low on the disc, clipped to it.
    cairo_arc(cr, cx, cy, r - s * 0.02, 0, 2 * M_PI);
    // The clip stays in force for the rest of this canvas. It is 5 pixels inside the disc, so
    // clouds never cover the outline.
    cairo_clip(cr);
    SetSource(cr, Hex(0xF2F5F8), 0.9);
    // Five overlapping circles spread across the width at x = 0.1, 0.3 … 0.9 of the size. Their
    // heights and radii alternate with i, so the cloud edge looks uneven.
    for (int i = 0; i < 5; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, s * (0.1 + 0.2 * i), s * (0.86 - 0.03 * (i % 2)), s * (0.11 + 0.02 * (i % 3)),
                0, 2 * M_PI);
    }
    cairo_fill(cr);
  }
  // The Canvas scope above has already closed, which flushes Cairo's work into the pixels before
  // the renderer paints on top of them.
  for (const units::TFig& fig : catalogue) {
    if (fig.Name != kIconAircraft) continue;
    const AircraftType* type = FindAircraftType(fig.Name);
    if (type == nullptr) break;
    const AircraftModel model = BuildAircraft(*type, fig.Code);
    // The aircraft box on a 256 master is x = 28, y = 51, 200 wide and 128 high, in the disc's
    // upper middle.
    const int x = kMasterSize / 9, y = kMasterSize / 5, w = kMasterSize - 2 * x, h = kMasterSize / 2;
    const View view = FitView(model, kIconBank, w, h, 2.0f, false);
    RenderAircraft(model, view, image, x, y, w, h, false);
    break;
  }
  return image;
}

}  // namespace

Image DrawIcon(const units::UnitCatalogue& catalogue, int size) {
  Image master = DrawMaster(catalogue);
  if (size == kMasterSize) return master;
  Image icon(size, size);
  cairo_surface_t* source = master.surface();
  {
    Canvas canvas(icon);
    cairo_t* cr = canvas.cr();
    // For a size of 16 the factor is 16/256 = 0.0625. Painting the master through that transform
    // with the best filter averages it down rather than sampling single pixels.
    cairo_scale(cr, static_cast<double>(size) / kMasterSize, static_cast<double>(size) / kMasterSize);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
  }
  // This surface wraps the master's pixels. It is destroyed after the canvas has flushed and
  // before the master goes out of scope.
  cairo_surface_destroy(source);
  return icon;
}

bool WriteIcons(const units::UnitCatalogue& catalogue, const std::string& folder,
                std::string& error) {
  for (const int size : kIconSizes) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(folder) / (edge + "x" + edge);
    std::error_code ec;
    // A failure here is not reported directly; it shows up as a write error below.
    std::filesystem::create_directories(dir, ec);
    Image icon = DrawIcon(catalogue, size);
    cairo_surface_t* surface = icon.surface();
    const std::string path = (dir / "aerovane.png").string();
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // The surface is released before the status check, so the early return leaks nothing.
    cairo_surface_destroy(surface);
    // Writing stops at the first failure. Sizes written before it stay on disk.
    if (status != CAIRO_STATUS_SUCCESS) {
      error = "cannot write " + path + ": " + cairo_status_to_string(status);
      return false;
    }
  }
  return true;
}

}  // namespace avn::assetgen
