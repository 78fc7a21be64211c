// Soldiers of each nation in 16 x 16 cells (a four-frame walk and a
// fallen man), the parachute and the anti-aircraft gun.
#include <array>
#include <cmath>
#include <string_view>

#include "tools/assetgen/ground_art.h"

namespace avn::assetgen {

namespace {

enum class Headgear : std::uint8_t { Helmet, FlatHelmet, GermanHelmet, Cap, StrawHat };

struct SoldierLook {
  std::string_view name;
  std::uint32_t uniform, trousers;
  Headgear head;
  std::uint32_t headColour;
};

constexpr std::array<SoldierLook, 8> kSoldiers = {{
    {"JPinf", 0x8C7C4A, 0x84744A, Headgear::Helmet, 0x6E6A42},
    {"USinf", 0x7A7248, 0x6A6A4A, Headgear::Helmet, 0x4E5436},
    {"UKinf", 0x8A7A52, 0x84744E, Headgear::FlatHelmet, 0x5A5A3E},
    {"GMinf", 0x5E6654, 0x545A4C, Headgear::GermanHelmet, 0x4A4E46},
    {"SVinf", 0x7E7650, 0x6E6A48, Headgear::Cap, 0x6E6A46},
    {"ITinf", 0x7E7E60, 0x70705A, Headgear::Helmet, 0x5E604A},
    {"Partizan1", 0x5A4A3A, 0x3E3A36, Headgear::Cap, 0x3A3632},
    {"Partizan2", 0x3A3E48, 0x32343A, Headgear::StrawHat, 0xB8A070},
}};

// Fills immediately, which consumes the path. Later shapes therefore start from an empty path.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  cairo_rectangle(cr, x, y, w, h);
  SetSource(cr, c);
  cairo_fill(cr);
}

// A soldier walking right; `frame` 0..3 swings the legs.
void Soldier(cairo_t* cr, const SoldierLook& look, int frame) {
  const Rgb uniform = Hex(look.uniform), trousers = Hex(look.trousers), skin = Hex(0xD0A47C);
  const Rgb boots = Hex(0x3A3028), head = Hex(look.headColour);
  // Foot offsets from the hip for the far and near leg in each frame. Frames 0 and 2 are wide
  // strides in opposite directions, and frames 1 and 3 pass the legs close together.
  static constexpr std::array<std::array<double, 2>, 4> kStride = {
      {{-2.0, 2.0}, {-0.5, 0.5}, {2.0, -2.0}, {0.5, -0.5}}};
  // Odd frames lift the whole body by half a pixel, so the figure bobs while walking.
  const double bob = (frame % 2) ? -0.5 : 0;
  const double hip = 10 + bob, cx = 7.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The far leg (1) is drawn first and darker, so the near leg overlaps it.
  for (int leg = 1; leg >= 0; --leg) {
    const double foot = kStride[static_cast<std::size_t>(frame)][static_cast<std::size_t>(leg)];
    cairo_move_to(cr, cx, hip);
    cairo_line_to(cr, cx + foot, 14.5);
    cairo_set_line_width(cr, 1.8);
    SetSource(cr, leg ? Scale(trousers, 0.75f) : trousers);
    cairo_stroke(cr);
    Rect(cr, cx + foot - 0.8, 14.2, 2.2, 1.5, boots);
  }
  // Torso with a pack on the back.
  cairo_rectangle(cr, cx - 1.8, 5 + bob, 3.8, 5.5);
  FillLit(cr, uniform, 5 + bob, 10.5 + bob);
  // Clears any path left after FillLit, so the pack rectangle is filled on its own.
  cairo_new_path(cr);
  Rect(cr, cx - 3, 6 + bob, 1.5, 3, Scale(uniform, 0.7f));
  // Rifle held across the chest, muzzle forward and up.
  cairo_move_to(cr, cx - 2.5, 9.5 + bob);
  cairo_line_to(cr, cx + 5, 5.5 + bob);
  cairo_set_line_width(cr, 1);
  SetSource(cr, Hex(0x4A3A2A));
  cairo_stroke(cr);
  // Head and headgear.
  cairo_arc(cr, cx + 0.3, 3.6 + bob, 1.6, 0, 2 * M_PI);
  SetSource(cr, skin);
  cairo_fill(cr);
  switch (look.head) {
    case Headgear::Helmet:
      // The arc from π to 2π is the upper half circle, because Cairo's y axis points down. It
      // forms a dome over the head.
      cairo_arc(cr, cx + 0.2, 3.3 + bob, 2.1, M_PI, 2 * M_PI);
      break;
    case Headgear::FlatHelmet:
      cairo_arc(cr, cx + 0.2, 3.3 + bob, 1.8, M_PI, 2 * M_PI);
      cairo_rectangle(cr, cx - 2.6, 2.9 + bob, 5.6, 0.8);
      break;
    case Headgear::GermanHelmet:
      cairo_arc(cr, cx + 0.2, 3.3 + bob, 2.1, M_PI, 2 * M_PI);
      cairo_rectangle(cr, cx - 2.2, 3.0 + bob, 1.2, 1.6);
      break;
    case Headgear::Cap:
      cairo_rectangle(cr, cx - 1.6, 1.6 + bob, 3.4, 1.4);
      cairo_rectangle(cr, cx + 1.2, 2.6 + bob, 1.4, 0.6);
      break;
    case Headgear::StrawHat:
      cairo_move_to(cr, cx - 3.2, 3.2 + bob);
      cairo_line_to(cr, cx + 0.3, 0.6 + bob);
      cairo_line_to(cr, cx + 3.6, 3.2 + bob);
      cairo_close_path(cr);
      break;
  }
  // Whichever headgear shapes were built above are filled together in the headgear colour.
  SetSource(cr, head);
  cairo_fill(cr);
}

void Fallen(cairo_t* cr, const SoldierLook& look) {
  Rect(cr, 3, 13, 7, 2.2, Hex(look.uniform));
  Rect(cr, 10, 13.5, 3, 1.6, Hex(look.trousers));
  cairo_arc(cr, 2.2, 13.8, 1.4, 0, 2 * M_PI);
  SetSource(cr, Hex(look.headColour));
  cairo_fill(cr);
  cairo_move_to(cr, 4, 12.2);
  cairo_line_to(cr, 11, 11.6);
  cairo_set_line_width(cr, 0.9);
  SetSource(cr, Hex(0x4A3A2A));
  cairo_stroke(cr);
}

}  // namespace

void DrawInfantrySheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image) {
  // For example, a SpriteIndex of 4 gives sheet 1, because each sheet covers three index values.
  // Empty slots and names missing from kSoldiers are skipped.
  for (int slot = units::kInfantryBase; slot < units::kStructureBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    if (fig.Name.empty() || fig.SpriteIndex / 3 != sheet) continue;
    const SoldierLook* look = nullptr;
    for (const SoldierLook& l : kSoldiers) {
      // The scan has no early exit, so with duplicate names the last match wins.
      if (l.name == fig.Name) look = &l;
    }
    if (!look) continue;
    const std::vector<GroundCell> cells = GroundCells(catalogue, slot);
    // Cells 0–3 are the walk frames and cell 4 is the fallen man. They go to the first five
    // positions GroundCells returns for this slot.
    for (int i = 0; i < 5; ++i) {
      Image cell(16, 16);
      {
        Canvas canvas(cell);
        if (i < 4)
          Soldier(canvas.cr(), *look, i);
        else
          Fallen(canvas.cr(), *look);
      }
      // Each cell is drawn on its own transparent 16 × 16 picture so its edges are processed
      // before the opaque paste.
      HardenEdges(cell, 100);
      image.paste(cell, cells[static_cast<std::size_t>(i)].x, cells[static_cast<std::size_t>(i)].y,
                  mirror);
    }
  }
}

void DrawParachute(Image& image) {
  {
    Canvas canvas(image);
    cairo_t* cr = canvas.cr();
    // Canopy of gores, lines to the harness at the bottom centre.
    cairo_move_to(cr, 2, 12);
    cairo_curve_to(cr, 3, 1, 29, 1, 30, 12);
    // Walks back along the hem from x = 30 to x = 2 in 7-pixel steps. Odd steps rise 1.5 pixels,
    // so x = 23 and x = 9 sit at y = 10.5 and the hem scallops.
    for (int i = 4; i >= 0; --i) cairo_line_to(cr, 2 + 28.0 * i / 4, 12 - (i % 2 ? 1.5 : 0));
    cairo_close_path(cr);
    FillLit(cr, Hex(0xE4DEC8), 2, 12);
    Outline(cr, Hex(0xE4DEC8));
    cairo_new_path(cr);
    // Gore seams run from the canopy top (16, 3) to the hem at x = 9, 16 and 23.
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, 16, 3);
      cairo_line_to(cr, 2 + 7.0 * i, 12);
    }
    SetSource(cr, Hex(0xB8B09A));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Five shroud lines run from the hem corners and seams to the harness at (16, 30).
    for (int i = 0; i <= 4; ++i) {
      cairo_move_to(cr, 2 + 7.0 * i, 12);
      cairo_line_to(cr, 16, 30);
    }
    SetSource(cr, Hex(0x8A8474));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  HardenEdges(image, 80);
}

void DrawAntiAircraftGun(Image& image) {
  // Columns 0–6 are aim angles and column 7 is the wreck.
  for (int column = 0; column < 8; ++column) {
    Image cell(32, 32);
    const bool wreck = column == 7;
    const Rgb paint = wreck ? Hex(0x34302C) : Hex(0x5E6444);
    {
      Canvas canvas(cell);
      cairo_t* cr = canvas.cr();
      // Sandbag ring, a pedestal and a twin barrel aimed by column.
      for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, 4 + i * 4.8, 29, 2.6, 0, 2 * M_PI);
        SetSource(cr, Mix(Hex(0xA89470), Hex(0x8A7858), (i % 2) * 0.6f));
        cairo_fill(cr);
      }
      cairo_move_to(cr, 11, 28);
      cairo_line_to(cr, 13, 19);
      cairo_line_to(cr, 19, 19);
      cairo_line_to(cr, 21, 28);
      cairo_close_path(cr);
      FillLit(cr, paint, 19, 28);
      Outline(cr, paint);
      cairo_new_path(cr);
      // The angle runs from −20° in column 0, through −90° (straight up) in column 3, to −160° in
      // column 6. Negative angles turn upward, because y points down. The wreck's +0.35 radians
      // tilts the barrels down to the right.
      const double angle = wreck ? 0.35 : -(M_PI / 9 + (7 * M_PI / 9) * column / 6.0);
      // The save and restore confine the rotation to the gun house and barrels. The fire spots on
      // the wreck are therefore placed unrotated.
      cairo_save(cr);
      cairo_translate(cr, 16, 18);
      cairo_rotate(cr, angle);
      cairo_rectangle(cr, -3, -3.5, 7, 5);
      FillLit(cr, paint, -3.5, 1.5);
      cairo_new_path(cr);
      cairo_rectangle(cr, 3, -3, 12, 1.2);
      cairo_rectangle(cr, 3, -0.5, 12, 1.2);
      SetSource(cr, Scale(paint, 0.7f));
      cairo_fill(cr);
      cairo_restore(cr);
      if (wreck) {
        cairo_arc(cr, 12, 24, 1.2, 0, 2 * M_PI);
        cairo_arc(cr, 20, 22, 0.9, 0, 2 * M_PI);
        SetSource(cr, Hex(0xD06020));
        cairo_fill(cr);
      }
    }
    HardenEdges(cell);
    image.paste(cell, 32 * column, 0);
  }
}

}  // namespace avn::assetgen
