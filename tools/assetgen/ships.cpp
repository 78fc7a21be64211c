// The ten ships in profile, facing right, the waterline six pixels above
// the cell's bottom; carriers have their flight deck 18 pixels above the
// bottom, where the deck level of the battle puts a landed aircraft's
// wheels. "qtx_fleet2" holds the wrecks: low in the water, burnt, listing.
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/assetgen/ground_art.h"

namespace avn::assetgen {

namespace {

enum class Kind : std::uint8_t { Block, Funnel, Turret, Mast, Island, Tubes };

// One part of the ship: x is a fraction of the length from the stern,
// w a fraction of the length, h in pixels above the deck.
struct Feature {
  Kind kind;
  float x, w, h;
};

struct ShipLook {
  std::string_view name;
  float freeboard;  // deck above the waterline, pixels
  bool carrier;
  std::vector<Feature> features;
};

const std::vector<ShipLook>& Looks() {
  using K = Kind;
  static const std::vector<ShipLook> looks = {
      {"TBoat", 4, false,
       {{K::Turret, 0.78f, 0.06f, 2}, {K::Block, 0.55f, 0.14f, 5}, {K::Funnel, 0.45f, 0.05f, 7},
        {K::Tubes, 0.25f, 0.12f, 2}, {K::Mast, 0.6f, 0, 11}}},
      {"Destroyer", 5, false,
       {{K::Turret, 0.82f, 0.05f, 3}, {K::Turret, 0.74f, 0.05f, 4}, {K::Block, 0.62f, 0.1f, 9},
        {K::Mast, 0.6f, 0, 20}, {K::Funnel, 0.5f, 0.045f, 11}, {K::Funnel, 0.4f, 0.045f, 10},
        {K::Tubes, 0.3f, 0.08f, 2}, {K::Turret, 0.12f, 0.05f, 3}}},
      {"Cruiser", 6, false,
       {{K::Turret, 0.82f, 0.06f, 4}, {K::Turret, 0.73f, 0.06f, 5}, {K::Block, 0.6f, 0.12f, 14},
        {K::Mast, 0.62f, 0, 25}, {K::Funnel, 0.5f, 0.05f, 13}, {K::Funnel, 0.42f, 0.05f, 12},
        {K::Block, 0.3f, 0.08f, 6}, {K::Mast, 0.3f, 0, 18}, {K::Turret, 0.16f, 0.06f, 4}}},
      {"BattleShip", 7, false,
       {{K::Turret, 0.8f, 0.07f, 5}, {K::Turret, 0.71f, 0.07f, 6}, {K::Block, 0.57f, 0.1f, 28},
        {K::Funnel, 0.47f, 0.06f, 17}, {K::Block, 0.38f, 0.1f, 8}, {K::Mast, 0.4f, 0, 24},
        {K::Turret, 0.25f, 0.07f, 6}, {K::Turret, 0.14f, 0.07f, 5}}},
      {"Carrier", 12, true, {{K::Island, 0.62f, 0.1f, 14}, {K::Funnel, 0.58f, 0.04f, 17}}},
      {"OilTanker", 4, false,
       {{K::Block, 0.85f, 0.08f, 3}, {K::Block, 0.55f, 0.07f, 7}, {K::Block, 0.1f, 0.16f, 7},
        {K::Funnel, 0.1f, 0.05f, 12}, {K::Mast, 0.7f, 0, 14}, {K::Mast, 0.3f, 0, 14}}},
      {"TroopShip", 5, false,
       {{K::Block, 0.5f, 0.42f, 8}, {K::Block, 0.5f, 0.3f, 12}, {K::Funnel, 0.48f, 0.06f, 19},
        {K::Mast, 0.82f, 0, 22}, {K::Mast, 0.18f, 0, 20}}},
      {"AACruiser", 6, false,
       {{K::Turret, 0.84f, 0.045f, 3}, {K::Turret, 0.77f, 0.045f, 4}, {K::Turret, 0.7f, 0.045f, 5},
        {K::Block, 0.58f, 0.1f, 14}, {K::Mast, 0.6f, 0, 24}, {K::Funnel, 0.47f, 0.05f, 12},
        {K::Funnel, 0.4f, 0.05f, 12}, {K::Turret, 0.28f, 0.045f, 5}, {K::Turret, 0.2f, 0.045f, 4},
        {K::Turret, 0.13f, 0.045f, 3}}},
      {"Dreadnaught", 8, false,
       {{K::Turret, 0.81f, 0.07f, 6}, {K::Turret, 0.72f, 0.07f, 8}, {K::Block, 0.59f, 0.09f, 34},
        {K::Funnel, 0.49f, 0.06f, 19}, {K::Block, 0.4f, 0.08f, 9}, {K::Mast, 0.38f, 0, 24},
        {K::Turret, 0.24f, 0.07f, 8}}},
      {"LCarrier", 12, true, {{K::Island, 0.66f, 0.08f, 11}, {K::Funnel, 0.63f, 0.035f, 13}}},
  };
  return looks;
}

// Draws one ship into a private w by h image and pastes it at (ox, oy), so no stroke can spill
// into a neighbouring cell of the sheet. With wreck set, the colours are darker, the hull sits
// three pixels lower and lists, the masts are left out and lit windows and embers are added.
void DrawShip(Image& image, const ShipLook& look, int ox, int oy, int w, int h, bool wreck) {
  Image cell(w, h);
  const Rgb grey = wreck ? Hex(0x3E3A36) : Hex(0x7C828A), deckGrey = wreck ? Hex(0x2E2A26) : Hex(0x9A9284);
  {
    // The canvas lives only inside this block, so all drawing on the cell ends before HardenEdges
    // and the paste below touch its pixels.
    Canvas canvas(cell);
    cairo_t* cr = canvas.cr();
    // Six pixels above the bottom, or three for a wreck: a cell 40 high gives a waterline at 34,
    // or 37 for a wreck.
    const double waterline = h - 6 + (wreck ? 3 : 0);
    // A Destroyer (freeboard 5) in that cell has its deck at y = 29. A carrier (freeboard 12) gets
    // h - 18, the same line as the flight deck drawn below.
    const double deck = waterline - look.freeboard;
    // Feature fractions map onto x = 1 .. w - 1: with w = 100, a feature at x 0.5 is centred at 50
    // and one of width 0.05 is 4.9 pixels wide.
    const double L = w - 2;
    // The deck rises towards the bow, except under a flight deck.
    const double sheer = look.carrier ? 0 : 2;
    // Paired with the restore at the end of the features, so a wreck's rotation applies to the
    // hull, the stripes, the flight deck and every feature.
    cairo_save(cr);
    if (wreck) {
      // Rotates 0.04 radians about the bottom centre of the cell, so the wreck lists without
      // leaving the cell's foot.
      cairo_translate(cr, w / 2.0, h);
      cairo_rotate(cr, 0.04);
      cairo_translate(cr, -w / 2.0, -h);
    }
    // Hull: raked bow on the right, rounded stern on the left.
    cairo_move_to(cr, 2, deck);
    cairo_line_to(cr, w - 1, deck - sheer);
    // The bow's foot is pulled aft by 0.9 times the freeboard, which rakes the stem: 10.8 pixels
    // on a carrier.
    cairo_line_to(cr, w - 1 - look.freeboard * 0.9, h);
    cairo_line_to(cr, 6, h);
    cairo_curve_to(cr, 3, h, 1, deck + 3, 2, deck);
    cairo_close_path(cr);
    FillLit(cr, grey, deck, h);
    Outline(cr, grey);
    cairo_new_path(cr);
    // Anti-fouling red below the waterline, a black boot-top above it.
    cairo_save(cr);
    // The hull outline is built a second time, this time as a clip, so the two stripes below only
    // paint inside the hull.
    cairo_move_to(cr, 2, deck);
    cairo_line_to(cr, w - 1, deck - sheer);
    cairo_line_to(cr, w - 1 - look.freeboard * 0.9, h);
    cairo_line_to(cr, 6, h);
    cairo_curve_to(cr, 3, h, 1, deck + 3, 2, deck);
    cairo_clip(cr);
    // The one-pixel boot-top just above the waterline. The red fill then covers everything from
    // the waterline down to the bottom of the cell.
    cairo_rectangle(cr, 0, waterline - 1, w, 1);
    SetSource(cr, Hex(0x2A2A2C));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, waterline, w, h - waterline);
    SetSource(cr, wreck ? Hex(0x3A2420) : Hex(0x8A3A30));
    cairo_fill(cr);
    // Drops the clip, so the flight deck and the features can extend beyond the hull.
    cairo_restore(cr);
    if (look.carrier) {
      // The flight deck overhangs the hull at both ends.
      const double flight = h - 18;
      cairo_rectangle(cr, 0.5, flight, w - 1, 2.5);
      FillLit(cr, deckGrey, flight, flight + 2.5);
      cairo_new_path(cr);
      // The hangar side fills the gap between the flight deck and the hull deck, inset 6 pixels at
      // the stern and 8 at the bow. On a wreck that gap shrinks to half a pixel.
      cairo_rectangle(cr, 6, flight + 2.5, w - 14, deck - flight - 2.5);
      FillLit(cr, Scale(grey, 0.8f), flight, deck);
      cairo_new_path(cr);
      // One opening every 10 pixels: a cell 120 wide gets 12 openings, at x = 10, 20, and so on.
      for (int i = 0; i < static_cast<int>(w / 10); ++i) {  // hangar openings
        cairo_rectangle(cr, 10 + i * 10, flight + 4, 5, 2);
        SetSource(cr, Hex(0x3A3C40));
        cairo_fill(cr);
      }
    }
    // Carrier islands and funnels stand on the flight deck. Every other ship's features stand on
    // its hull deck.
    const double base = look.carrier ? h - 18 : deck;
    for (const Feature& f : look.features) {
      // The width is at least 2 pixels, so a narrow feature never vanishes. Masts have a width of
      // 0 and ignore fw.
      const double cx = 1 + L * f.x, fw = std::max(2.0, L * f.w);
      switch (f.kind) {
        case Kind::Block:
        case Kind::Island:
          // Half a pixel taller than the feature, so it overlaps the deck and no seam shows
          // between them.
          cairo_rectangle(cr, cx - fw / 2, base - f.h, fw, f.h + 0.5);
          FillLit(cr, grey, base - f.h, base);
          Outline(cr, grey);
          cairo_new_path(cr);
          // Window squares every 3 pixels with a 1.5-pixel margin at each side. On a wreck they
          // glow orange, as if burning.
          for (double wx = cx - fw / 2 + 1.5; wx < cx + fw / 2 - 1.5; wx += 3) {
            cairo_rectangle(cr, wx, base - f.h + 1.5, 1.2, 1.2);
            SetSource(cr, wreck ? Hex(0xC05020) : Hex(0x2E3036));
            cairo_fill(cr);
          }
          break;
        case Kind::Funnel:
          // The funnel's top is shifted 0.8 pixels toward the stern, so it rakes aft. A dark cap
          // band is painted across its top.
          cairo_move_to(cr, cx - fw / 2, base);
          cairo_line_to(cr, cx - fw / 2 - 0.8, base - f.h);
          cairo_line_to(cr, cx + fw / 2 - 0.8, base - f.h);
          cairo_line_to(cr, cx + fw / 2, base);
          cairo_close_path(cr);
          FillLit(cr, grey, base - f.h, base);
          Outline(cr, grey);
          cairo_new_path(cr);
          cairo_rectangle(cr, cx - fw / 2 - 0.8, base - f.h, fw, 1.5);
          SetSource(cr, Hex(0x26262A));
          cairo_fill(cr);
          break;
        case Kind::Turret: {
          cairo_move_to(cr, cx - fw / 2, base);
          cairo_line_to(cr, cx - fw / 2 + 1, base - f.h);
          cairo_line_to(cr, cx + fw / 2 - 1, base - f.h);
          cairo_line_to(cr, cx + fw / 2, base);
          cairo_close_path(cr);
          FillLit(cr, grey, base - f.h, base);
          Outline(cr, grey);
          cairo_new_path(cr);
          // Barrels point away from the middle of the ship.
          const double dir = f.x >= 0.5f ? 1 : -1;
          // The barrel starts one pixel inside the turret's side that faces its aim, and it
          // reaches 0.9 times the turret width beyond that point.
          const double bx = dir > 0 ? cx + fw / 2 - 1 : cx - fw / 2 + 1 - fw * 0.9;
          // Subtracting -1 lowers a wreck's barrels by one pixel, so they droop.
          cairo_rectangle(cr, bx, base - f.h * 0.6 - (wreck ? -1 : 0), fw * 0.9, 1.3);
          SetSource(cr, Scale(grey, 0.7f));
          cairo_fill(cr);
          break;
        }
        case Kind::Mast:
          if (wreck) break;
          cairo_rectangle(cr, cx - 0.5, base - f.h, 1, f.h);
          // The yard: a crosspiece 6 pixels wide at 80 percent of the mast's height.
          cairo_rectangle(cr, cx - 3, base - f.h * 0.8, 6, 0.8);
          SetSource(cr, Scale(grey, 0.6f));
          cairo_fill(cr);
          break;
        case Kind::Tubes:
          cairo_rectangle(cr, cx - fw / 2, base - f.h, fw, f.h);
          SetSource(cr, Scale(grey, 0.75f));
          cairo_fill(cr);
          break;
      }
    }
    cairo_restore(cr);
  }
  HardenEdges(cell);
  // The seed comes only from the cell size: a 120 by 40 cell gives 880, and w / 12 = 10 is passed
  // as the last argument. Cells of equal size therefore get the same embers on every run.
  if (wreck) Embers(cell, static_cast<std::uint32_t>(w * 7 + h), w / 12);
  image.paste(cell, ox, oy);
}

}  // namespace

// For each ship slot that has a name, finds the look with that name and draws it facing right into
// cell 0, or cell 2 for wrecks. It then mirrors that cell into cell 1, or cell 3. This relies on
// GroundCells returning at least four cells for a ship slot. A name with no look leaves its cells
// blank.
void DrawFleetSheet(const units::UnitCatalogue& catalogue, bool wrecks, Image& image) {
  for (int slot = units::kShipBase; slot < units::kAntiAirBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    if (fig.Name.empty()) continue;
    for (const ShipLook& look : Looks()) {
      if (look.name != fig.Name) continue;
      const std::vector<GroundCell> cells = GroundCells(catalogue, slot);
      const GroundCell& right = cells[wrecks ? 2 : 0];
      const GroundCell& left = cells[wrecks ? 3 : 1];
      DrawShip(image, look, right.x, right.y, right.w, right.h, wrecks);
      // The mirror copies pixels that are already on the sheet, so it must come after DrawShip.
      CopyMirrored(image, right.x, right.y, right.w, right.h, image, left.x, left.y);
    }
  }
}

}  // namespace avn::assetgen
