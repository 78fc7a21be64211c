// Buildings, works and trees standing on the ground line: each drawn in
// its catalogue cell with its foot on the cell's bottom row.
#include <cmath>
#include <string_view>

#include "tools/assetgen/ground_art.h"

namespace avn::assetgen {

namespace {

// A lit, outlined rectangle. Its path is cleared afterwards, so the next shape never carries this
// one's path along.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  FillLit(cr, c, y, y + h);
  Outline(cr, c);
  cairo_new_path(cr);
}

// Square panes 2 pixels wide with a 2-pixel margin, rows every `step` and columns every 0.8 step,
// all filled in one pass. For example, x = 3, w = 34, step 6 gives columns at 5, 9.8, 14.6 … 33.8,
// which is seven panes, because 33.8 + 2 is no more than 36.
void Windows(cairo_t* cr, double x, double y, double w, double h, double step, Rgb glass) {
  for (double wy = y + 2; wy + 2 <= y + h - 2; wy += step) {
    for (double wx = x + 2; wx + 2 <= x + w - 1; wx += step * 0.8) {
      cairo_rectangle(cr, wx, wy, 2, 2);
    }
  }
  SetSource(cr, glass);
  cairo_fill(cr);
}

// A gabled or hipped roof over x..x+w at `eave`, rising by `rise`.
void Roof(cairo_t* cr, double x, double eave, double w, double rise, Rgb c, bool hipped) {
  // The eaves overhang the walls by 2 pixels on each side.
  cairo_move_to(cr, x - 2, eave);
  if (hipped) {
    // A hipped roof has a flat ridge between the quarter points. A gabled roof rises to a single
    // peak at the middle.
    cairo_line_to(cr, x + w * 0.25, eave - rise);
    cairo_line_to(cr, x + w * 0.75, eave - rise);
  } else {
    cairo_line_to(cr, x + w / 2, eave - rise);
  }
  cairo_line_to(cr, x + w + 2, eave);
  cairo_close_path(cr);
  FillLit(cr, c, eave - rise, eave);
  Outline(cr, c);
  cairo_new_path(cr);
}

void House(cairo_t* cr, double w, double h, Rgb wall, Rgb roof, bool hipped, bool japanese) {
  // The walls fill the lower half of the cell. The roof starts one pixel below their top and rises
  // wallTop - 1, so its ridge always ends at y = 2: with h = 40, the walls cover 20..40 and the
  // roof covers 21 up to 2.
  const double wallTop = h * 0.5;
  Box(cr, 3, wallTop, w - 6, h - wallTop, wall);
  if (japanese) {
    // Dark timber frame and sliding screens under a deep tiled roof.
    for (double x = 4; x < w - 4; x += 6) cairo_rectangle(cr, x, wallTop, 1, h - wallTop);
    SetSource(cr, Hex(0x4A3A2C));
    cairo_fill(cr);
  } else {
    Windows(cr, 3, wallTop, w - 6, h - wallTop, 6, Hex(0x3A4A5A));
  }
  Roof(cr, 3, wallTop + 1, w - 6, wallTop - 1, roof, hipped);
  // Drawn last, so the door covers any window panes behind it.
  cairo_rectangle(cr, w / 2 - 2, h - 6, 4, 6);  // the door
  SetSource(cr, Hex(0x4A3A2C));
  cairo_fill(cr);
}

void Tree(cairo_t* cr, double w, double h, bool conifer) {
  // The trunk fills the lower 40 percent of the height. The foliage drawn after it covers the
  // trunk's top.
  cairo_rectangle(cr, w / 2 - 1.5, h * 0.6, 3, h * 0.4);
  SetSource(cr, Hex(0x5A4430));
  cairo_fill(cr);
  if (conifer) {
    for (int tier = 0; tier < 3; ++tier) {
      // Three overlapping tiers. Their tops are at 1, 1 + 0.22h and 1 + 0.44h, and their bottoms
      // at 0.45h, 0.6h and 0.75h. The half-width grows from 0.25w to 0.41w, and each tier is
      // painted over the one above it.
      const double top = 1 + tier * h * 0.22, bottom = h * (0.45 + 0.15 * tier);
      cairo_move_to(cr, w / 2, top);
      cairo_line_to(cr, w / 2 + w * (0.25 + 0.08 * tier), bottom);
      cairo_line_to(cr, w / 2 - w * (0.25 + 0.08 * tier), bottom);
      cairo_close_path(cr);
      FillLit(cr, Hex(0x34563A), top, bottom);
      cairo_new_path(cr);
    }
  } else {
    // Four circles given as fractions: the centre is (w·x, h·y), the radius is w·r, and the
    // lighting range spans h·(y ± r).
    for (const auto& [x, y, r] : {std::array<double, 3>{0.5, 0.3, 0.3}, {0.32, 0.45, 0.24},
                                  {0.68, 0.45, 0.24}, {0.5, 0.52, 0.26}}) {
      cairo_arc(cr, w * x, h * y, w * r, 0, 2 * M_PI);
      FillLit(cr, Hex(0x4A7032), h * (y - r), h * (y + r));
      cairo_new_path(cr);
    }
  }
}

void Palm(cairo_t* cr, double w, double h, double lean) {
  cairo_move_to(cr, w / 2, h);
  // The trunk curves from the cell's foot up to the crown at 0.2h, shifted sideways by `lean`. A
  // positive lean bends it right.
  cairo_curve_to(cr, w / 2, h * 0.6, w / 2 + lean, h * 0.3, w / 2 + lean, h * 0.2);
  cairo_set_line_width(cr, 2.4);
  SetSource(cr, Hex(0x7A6244));
  cairo_stroke(cr);
  const double cx = w / 2 + lean, cy = h * 0.2;
  for (int i = 0; i < 6; ++i) {
    // Six fronds spread their angles from 0.05π to 0.95π. The cosine sets each tip's side, about
    // 15 pixels out at either end, and the sine makes the middle fronds droop lowest. All six are
    // stroked in a single pass.
    const double a = M_PI * (0.05 + 0.9 * i / 5.0);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx - std::cos(a) * 8, cy - 5, cx - std::cos(a) * 14, cy - 2,
                   cx - std::cos(a) * 15, cy + 5 * std::sin(a) + 3);
  }
  cairo_set_line_width(cr, 2.2);
  SetSource(cr, Hex(0x3E7236));
  cairo_stroke(cr);
}

// Chooses the drawing by catalogue name. Any name not matched above the last branch is drawn as a
// town building or a high-rise. Every branch draws with its foot on the bottom row of the w by h
// cell.
void Structure(cairo_t* cr, std::string_view name, double w, double h) {
  const Rgb concrete = Hex(0x9A968C), olive = Hex(0x6A6E4C), brick = Hex(0x9A5A44);
  const Rgb plaster = Hex(0xD6CCB4), tiles = Hex(0x5A5E66), redTiles = Hex(0xA4523C);
  if (name == "AirPort") {
    // The runway strip runs along the bottom, with yellow lights every 16 pixels and a windsock
    // near the right end.
    Box(cr, 0.5, h - 4, w - 1, 3.5, Hex(0x7E7C76));
    for (double x = 6; x < w - 4; x += 16) {
      cairo_rectangle(cr, x, h - 6, 1.5, 2);
    }
    SetSource(cr, Hex(0xE8D070));
    cairo_fill(cr);
    cairo_rectangle(cr, w - 10, h - 20, 1, 16);  // windsock mast
    SetSource(cr, Hex(0x8A8A84));
    cairo_fill(cr);
    cairo_move_to(cr, w - 9, h - 20);
    cairo_line_to(cr, w - 3, h - 18.5);
    cairo_line_to(cr, w - 9, h - 17);
    SetSource(cr, Hex(0xE07030));
    cairo_fill(cr);
  } else if (name == "Box") {
    Box(cr, 2, h - 10, 12, 10, Hex(0x8A7048));
    // The crate's diagonal brace is stroked corner to corner across the box.
    cairo_move_to(cr, 2, h - 10);
    cairo_line_to(cr, 14, h);
    SetSource(cr, Hex(0x5A4830));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else if (name == "Buoy") {
    cairo_move_to(cr, 3, h - 3);
    cairo_line_to(cr, 6, h - 12);
    cairo_line_to(cr, 10, h - 12);
    cairo_line_to(cr, 13, h - 3);
    cairo_close_path(cr);
    FillLit(cr, Hex(0xC03A2A), h - 12, h - 3);
    cairo_new_path(cr);
    Box(cr, 7, h - 15, 2, 3, Hex(0x3A3A3A));
    Box(cr, 2, h - 4, 12, 3, Hex(0x3A3A3A));
  } else if (name == "WatchTower" || name == "WatchTower2") {
    const bool steel = name == "WatchTower2";
    const Rgb legs = steel ? Hex(0x6A6C6E) : Hex(0x7A6044);
    cairo_move_to(cr, 6, h);
    // The two legs lean inward from the cell's foot to y = 14, under the cabin. Cross braces run
    // every 9 pixels from y = 20 down.
    cairo_line_to(cr, 11, 14);
    cairo_move_to(cr, w - 6, h);
    cairo_line_to(cr, w - 11, 14);
    for (double y = 20; y < h; y += 9) {
      cairo_move_to(cr, 8, y);
      cairo_line_to(cr, w - 8, y + 6);
    }
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, legs);
    cairo_stroke(cr);
    // The cabin spans y = 6..15 under a gabled roof. A dark window band runs across its upper
    // part.
    Box(cr, 7, 6, w - 14, 9, steel ? Hex(0x7A7E72) : Hex(0x8A7050));
    Roof(cr, 7, 6, w - 14, 5, steel ? tiles : Hex(0x6A5038), false);
    cairo_rectangle(cr, 9, 8, w - 18, 3);
    SetSource(cr, Hex(0x2A2C30));
    cairo_fill(cr);
  } else if (name == "Hanger") {
    cairo_move_to(cr, 2, h);
    cairo_line_to(cr, 2, h - 22);
    // The walls rise 22 pixels, then a curve whose control points sit 46 pixels up closes the
    // arch.
    cairo_curve_to(cr, 10, h - 46, w - 10, h - 46, w - 2, h - 22);
    cairo_line_to(cr, w - 2, h);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x7E8272), h - 40, h);
    Outline(cr, Hex(0x7E8272));
    cairo_new_path(cr);
    // Roof ribs every 12 pixels, drawn before the dark door opening that spans the middle half of
    // the front.
    for (double x = 14; x < w - 10; x += 12) cairo_rectangle(cr, x, h - 30, 0.8, 30);
    SetSource(cr, Hex(0x5E6254));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.25, h - 18, w * 0.5, 18);
    SetSource(cr, Hex(0x3A3C36));
    cairo_fill(cr);
  } else if (name == "Barrack" || name == "Barrack2") {
    House(cr, w, h, olive, Hex(0x54584A), false, false);
  } else if (name == "HQ" || name == "HQ2" || name == "HQ3") {
    // "HQ" is level 1, "HQ2" level 2 and "HQ3" level 3. Level 3 is built of concrete, and levels 2
    // and 3 carry guns.
    const int level = name == "HQ" ? 1 : name == "HQ2" ? 2 : 3;
    Box(cr, 4, h * 0.35, w - 8, h * 0.65, level == 3 ? concrete : plaster);
    Windows(cr, 4, h * 0.35, w - 8, h * 0.65, 6, Hex(0x34404C));
    Roof(cr, 4, h * 0.35, w - 8, h * 0.2, tiles, true);
    Box(cr, w / 2 - 6, h * 0.1, 12, h * 0.25, level == 3 ? concrete : plaster);  // the tower
    cairo_rectangle(cr, w / 2 - 0.5, 0, 1, h * 0.1 + 1);  // flagpole
    SetSource(cr, Hex(0x5A5A5A));
    cairo_fill(cr);
    if (level > 1) {
      // Anti-aircraft guns on the roof corners.
      for (double x : {8.0, w - 14}) {
        Box(cr, x, h * 0.35 - 4, 6, 4, olive);
        cairo_move_to(cr, x + 3, h * 0.35 - 4);
        cairo_line_to(cr, x + 7, h * 0.35 - 11);
        cairo_set_line_width(cr, 1.2);
        SetSource(cr, Hex(0x3A3C30));
        cairo_stroke(cr);
      }
    }
  } else if (name == "SupplyCenter") {
    Box(cr, 3, h * 0.4, w - 6, h * 0.6, Hex(0x8A8060));
    Roof(cr, 3, h * 0.4, w - 6, h * 0.25, Hex(0x6A6450), false);
    // A 14-pixel crate every 20 pixels along the front.
    for (double x = 10; x < w - 14; x += 20) Box(cr, x, h - 14, 14, 14, Hex(0x5A4E3A));
  } else if (name == "GasTank") {
    cairo_rectangle(cr, 4, h * 0.3, w - 8, h * 0.7);
    FillLit(cr, Hex(0xB4B2A8), h * 0.3, h);
    Outline(cr, Hex(0xB4B2A8));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.3);
    // The unit half-circle is scaled into a half-ellipse (w - 8)/2 wide and 0.12h tall.
    // cairo_restore keeps the current path, so the dome drawn under this scale is filled after the
    // scale is undone.
    cairo_scale(cr, (w - 8) / 2, h * 0.12);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    // The range 0.18h..0.3h matches the dome, which rises 0.12h above the tank's top.
    FillLit(cr, Hex(0xC4C2B8), h * 0.18, h * 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, h * 0.55, w - 8, 2);
    SetSource(cr, Hex(0xA04030));
    cairo_fill(cr);
  } else if (name == "tree1" || name == "tree2") {
    Tree(cr, w, h, name == "tree2");
  } else if (name == "tree3" || name == "tree4") {
    // "tree3" leans 4 pixels to the right, "tree4" 5 pixels to the left.
    Palm(cr, w, h, name == "tree3" ? 4 : -5);
  } else if (name == "Jhouse1" || name == "Jhouse2" || name == "Jhouse3") {
    // "Jhouse1" is gabled, "Jhouse2" and "Jhouse3" are hipped.
    House(cr, w, h, Hex(0xC8B48E), Hex(0x4E525A), name != "Jhouse1", true);
  } else if (name == "SHouse1" || name == "SHouse2") {
    // Flat-roofed whitewashed houses of the south.
    Box(cr, 3, h * 0.3, w - 6, h * 0.7, Hex(0xE2D8C2));
    Windows(cr, 3, h * 0.3, w - 6, h * 0.7, 7, Hex(0x4A5A6A));
    // "SHouse2" gets a dome. "SHouse1" gets a low parapet strip. Both are filled in the same
    // colour.
    if (name == "SHouse2") cairo_arc(cr, w / 2, h * 0.3, w * 0.16, M_PI, 2 * M_PI);
    else cairo_rectangle(cr, 1, h * 0.3 - 2, w - 2, 2);
    FillLit(cr, Hex(0xD0C4AA), h * 0.1, h * 0.3);
    cairo_new_path(cr);
  } else if (name == "Ehouse1" || name == "Ehouse2" || name == "Ehouse3") {
    // "Ehouse2" is brick and every other Ehouse plaster. Only "Ehouse3" is hipped.
    House(cr, w, h, name == "Ehouse2" ? brick : plaster, redTiles, name == "Ehouse3", false);
  } else if (name == "Bridge") {
    // The deck spans h - 18..h - 14 on three piers, with a rail one pixel high at h - 21.
    Box(cr, 0.5, h - 18, w - 1, 4, Hex(0x8A7E6A));
    for (double x : {10.0, w / 2 - 4, w - 18}) Box(cr, x, h - 14, 8, 14, Hex(0x7E7466));
    cairo_rectangle(cr, 0.5, h - 21, w - 1, 1);
    SetSource(cr, Hex(0x6A5E4A));
    cairo_fill(cr);
  } else if (name == "Bridge2") {
    Box(cr, 0.5, h - 18, w - 1, 3, Hex(0x5A5E62));
    cairo_set_line_width(cr, 1.2);
    // Triangles every 16 pixels form the truss between the deck at h - 18 and a top chord at h -
    // 36.
    for (double x = 0; x < w; x += 16) {
      cairo_move_to(cr, x, h - 18);
      cairo_line_to(cr, x + 8, h - 36);
      cairo_line_to(cr, x + 16, h - 18);
    }
    cairo_move_to(cr, 0, h - 36);
    cairo_line_to(cr, w, h - 36);
    SetSource(cr, Hex(0x4A5056));
    cairo_stroke(cr);
    for (double x : {10.0, w - 18}) Box(cr, x, h - 15, 8, 15, Hex(0x7E7466));
  } else if (name == "Trench") {
    // Arcs every 5 pixels form a row of sandbags over a strip of earth.
    for (double x = 1; x < w - 4; x += 5) {
      cairo_arc(cr, x + 2.5, h - 3, 3, M_PI, 2 * M_PI);
    }
    FillLit(cr, Hex(0xA89470), h - 6, h);
    cairo_new_path(cr);
    Box(cr, 0.5, h - 3, w - 1, 3, Hex(0x6A5A40));
  } else if (name == "Farm1" || name == "Farm2") {
    const bool rice = name == "Farm2";
    // Crop spikes every 4 pixels: 8 pixels tall for grain, 5 for rice.
    for (double x = 1; x < w - 2; x += 4) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + 1.5, h - (rice ? 5 : 8));
      cairo_line_to(cr, x + 3, h);
    }
    SetSource(cr, rice ? Hex(0x6A9A3E) : Hex(0xC0A84E));
    cairo_fill(cr);
    Box(cr, 0.5, h - 2, w - 1, 2, Hex(0x7A6446));
  } else if (name == "Dock") {
    Box(cr, 0.5, h - 14, w - 1, 14, concrete);
    Box(cr, 14, h - 34, 40, 20, Hex(0x7A7468));
    Roof(cr, 14, h - 34, 40, 6, tiles, false);
    // A crane.
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, w - 40, h - 14);
    cairo_line_to(cr, w - 40, h - 60);
    cairo_line_to(cr, w - 8, h - 54);
    cairo_move_to(cr, w - 12, h - 55);
    cairo_line_to(cr, w - 12, h - 36);
    SetSource(cr, Hex(0x8A6A3A));
    cairo_stroke(cr);
  } else if (name.substr(0, 7) == "Factory") {
    // The last character is read as a digit: "Factory3" gives 3. An odd part is brick, and part 3
    // or above gets a chimney.
    const int part = name.back() - '0';
    Box(cr, 2, h * 0.4, w - 4, h * 0.6, part % 2 ? brick : Hex(0x8A8478));
    // Teeth 12 pixels apart, each rising 6 pixels, lit as one path.
    for (double x = 2; x < w - 4; x += 12) {  // saw-tooth roof
      cairo_move_to(cr, x, h * 0.4);
      cairo_line_to(cr, x + 10, h * 0.4 - 6);
      cairo_line_to(cr, x + 12, h * 0.4);
      cairo_close_path(cr);
    }
    FillLit(cr, tiles, h * 0.4 - 6, h * 0.4);
    cairo_new_path(cr);
    Windows(cr, 2, h * 0.4, w - 4, h * 0.6, 6, Hex(0x3A4450));
    if (part >= 3) Box(cr, w - 14, 1, 6, h * 0.4, brick);  // the chimney
  } else {
    // Town buildings and high-rises: storeys of windows under a cornice.
    const bool high = name.substr(0, 4) == "High";
    // Colours go by the parity of the last character's code: '1' (49) is odd, '2' (50) is even.
    const Rgb wall = high ? (name.back() % 2 ? Hex(0x9CA0A4) : Hex(0xB0A48E))
                          : (name.back() % 2 ? Hex(0xB49C80) : Hex(0x8E8C86));
    const double top = high ? 10 : 4;
    Box(cr, 3, top, w - 6, h - top, wall);
    Windows(cr, 3, top, w - 6, h - top, 6, Hex(0x3A4858));
    // A slightly darker cornice overhangs the wall by 2 pixels at each side. High-rises add a
    // block on the roof above it.
    Box(cr, 1, top - 2, w - 2, 3, Scale(wall, 0.85f));
    if (high) Box(cr, w / 2 - 5, 1, 10, top - 2, Scale(wall, 0.9f));
  }
}

}  // namespace

// Draws every named structure slot whose SheetPage equals `page`, in the first cell GroundCells
// gives for it. Each is drawn in its own image so it cannot spill into a neighbour, then pasted.
void DrawBuildingSheet(const units::UnitCatalogue& catalogue, int page, Image& image) {
  for (int slot = units::kStructureBase; slot < units::kCatalogueSlots; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    if (fig.Name.empty() || fig.SheetPage != page) continue;
    const GroundCell c = GroundCells(catalogue, slot)[0];
    Image cell(c.w, c.h);
    {
      // The canvas is closed by the end of this block, before HardenEdges reads the cell's pixels.
      Canvas canvas(cell);
      Structure(canvas.cr(), fig.Name, c.w, c.h);
    }
    HardenEdges(cell);
    image.paste(cell, c.x, c.y);
  }
}

}  // namespace avn::assetgen
