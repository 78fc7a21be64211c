// Tanks, the truck and the heavy guns: side views in a 32-high cell,
// tracks on the cell's bottom row, facing right; the left-facing copy and
// a burnt-out wreck beside them.
#include <array>
#include <cmath>
#include <string_view>

#include "tools/assetgen/ground_art.h"
#include "tools/assetgen/livery.h"

namespace avn::assetgen {

namespace {

// Picks the drawing branch in DrawVehicle; Tank and Casemate share the tracks and hull code, and
// Truck is never given an insignia.
enum class Body : std::uint8_t { Tank, Casemate, Truck, FieldGun, Fortress };

// One row per vehicle name, looked up by FindLook; Truck rows use only paint, FieldGun and
// Fortress rows only paint and gun, so their other fields are left zero.
struct VehicleLook {
  std::string_view name;
  Body body;
  std::uint32_t paint;
  int mark;            // -1 none, else a Marking
  float hullHeight;    // pixels above the tracks
  float turretLength;  // fraction of the hull
  // In pixels: the turret's top sits this far above the hull top.
  float turretHeight;
  float turretAt;      // centre of the turret, fraction of the hull from the rear
  float gun;           // barrel length in pixels beyond the turret
  bool bigWheels;      // Christie suspension
  bool sponson;        // a second gun low in the hull side
};

// Short int aliases for the Marking values keep each table row on one line; kNone makes
// DrawVehicle skip the insignia.
constexpr int kNone = -1;
constexpr int kJ = static_cast<int>(Marking::Hinomaru), kUs = static_cast<int>(Marking::UsStar),
              kG = static_cast<int>(Marking::Balkenkreuz), kSu = static_cast<int>(Marking::SovietStar);

// Matched by exact name against the catalogue; a vehicle whose name is not here gets no sprite.
// The 32 in the type must match the row count, or the spare rows are value-initialised with an
// empty name.
constexpr std::array<VehicleLook, 32> kLooks = {{
    {"LRC", Body::FieldGun, 0x5E6440, kNone, 0, 0, 0, 0, 22, false, false},
    {"CHIHA", Body::Tank, 0x7E7A50, kJ, 7, 0.34f, 5, 0.55f, 5, false, false},
    {"M4", Body::Tank, 0x5A6238, kUs, 8, 0.4f, 7, 0.5f, 9, false, false},
    {"M5", Body::Tank, 0x5A6238, kUs, 7, 0.38f, 5, 0.5f, 6, false, false},
    {"M26", Body::Tank, 0x586036, kUs, 8, 0.42f, 6, 0.48f, 15, false, false},
    {"Tiger", Body::Tank, 0xB09E66, kG, 9, 0.48f, 7, 0.5f, 13, true, false},
    {"JagdTiger", Body::Casemate, 0xA8965E, kG, 13, 0.5f, 0, 0.55f, 15, true, false},
    {"ShermanFF", Body::Tank, 0x5E6442, kNone, 8, 0.4f, 7, 0.5f, 16, false, false},
    {"Crusader", Body::Tank, 0xC2B082, kNone, 7, 0.36f, 5, 0.5f, 6, true, false},
    {"CHINU", Body::Tank, 0x7A7048, kJ, 7, 0.4f, 6, 0.52f, 10, false, false},
    {"Track", Body::Truck, 0x5C6240, kNone, 0, 0, 0, 0, 0, false, false},
    {"Panzer3", Body::Tank, 0x5A5E5C, kG, 8, 0.38f, 6, 0.5f, 7, false, false},
    {"HA", Body::Tank, 0x7E7A50, kJ, 6, 0.36f, 5, 0.6f, 3, false, false},
    {"M3", Body::Tank, 0x5A6238, kUs, 7, 0.36f, 6, 0.5f, 4, false, false},
    {"M3Lee", Body::Tank, 0x5A6238, kUs, 11, 0.3f, 5, 0.55f, 4, false, true},
    {"HONI", Body::Casemate, 0x7E7A50, kJ, 11, 0.4f, 0, 0.45f, 10, false, false},
    {"Cromwel", Body::Tank, 0x5E6442, kNone, 8, 0.36f, 6, 0.5f, 8, true, false},
    {"CHIHE", Body::Tank, 0x7A7048, kJ, 7, 0.36f, 6, 0.54f, 6, false, false},
    {"Comet", Body::Tank, 0x5E6442, kNone, 8, 0.4f, 6, 0.5f, 13, true, false},
    {"Panzer2", Body::Tank, 0x5A5E5C, kG, 6, 0.34f, 5, 0.56f, 3, false, false},
    {"Churchill", Body::Tank, 0x5E6442, kNone, 10, 0.3f, 6, 0.5f, 7, false, false},
    {"BT7", Body::Tank, 0x4E5A34, kSu, 6, 0.34f, 6, 0.6f, 6, true, false},
    {"KV1", Body::Tank, 0x4E5A34, kSu, 9, 0.4f, 8, 0.5f, 8, false, false},
    {"Panzer4", Body::Tank, 0xA8965E, kG, 8, 0.38f, 6, 0.5f, 11, false, false},
    {"JS2", Body::Tank, 0x4E5A34, kSu, 8, 0.42f, 7, 0.48f, 15, false, false},
    {"T3476", Body::Tank, 0x4E5A34, kSu, 7, 0.36f, 6, 0.56f, 9, true, false},
    {"T3485", Body::Tank, 0x4E5A34, kSu, 7, 0.42f, 7, 0.52f, 13, true, false},
    {"M1340", Body::Tank, 0xBCA678, kNone, 7, 0.36f, 5, 0.5f, 6, false, false},
    {"M40", Body::Casemate, 0xBCA678, kNone, 9, 0.36f, 0, 0.62f, 5, false, false},
    {"H35", Body::Tank, 0x6E6A46, kNone, 7, 0.34f, 6, 0.52f, 3, false, false},
    {"S35", Body::Tank, 0x6E6A46, kNone, 8, 0.36f, 7, 0.54f, 5, false, false},
    {"FTC", Body::Fortress, 0x8C8A82, kNone, 0, 0, 0, 0, 24, false, false},
}};

// Linear search; the returned pointer is into the static table, so it stays valid, and nullptr
// means the name is unknown.
const VehicleLook* FindLook(std::string_view name) {
  for (const VehicleLook& look : kLooks) {
    if (look.name == name) return &look;
  }
  return nullptr;
}

// Scans the square around the centre with a one-pixel margin, skips pixels outside the image and
// asks InsigniaColour about each pixel centre in units of the radius; e.g. cx 10, r 2.6 scans x 6
// to 13. Only pixels it reports are set, fully opaque.
void Insignia(Image& image, int marking, float cx, float cy, float r) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      Rgb c;
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      if (InsigniaColour(static_cast<Marking>(marking), false, (x + 0.5f - cx) / r,
                         (y + 0.5f - cy) / r, c))
        image.setPixel(x, y, OpaquePixel(c));
    }
  }
}

// A filled disc with a hub of 40% radius at 60% brightness.
void Wheel(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.4, 0, 2 * M_PI);
  SetSource(cr, Scale(c, 0.6f));
  cairo_fill(cr);
}

// Tracks from x0 to x1 with their bottom on `bottom`.
void Tracks(cairo_t* cr, double x0, double x1, double bottom, bool bigWheels) {
  // The track band is 8 px tall, so each end is a semicircle of radius 4.
  const double h = 8, r = h / 2;
  // Starts a fresh sub-path so the first arc is not joined by a line to an earlier current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x0 + r, bottom - r, r, M_PI / 2, 3 * M_PI / 2);
  // cairo_arc adds 2π when the end angle is the smaller one, so this runs from the top round the
  // right side to the bottom, closing the band.
  cairo_arc(cr, x1 - r, bottom - r, r, 3 * M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  SetSource(cr, Hex(0x34322E));
  cairo_fill(cr);
  const Rgb wheel = Hex(0x5C5A52);
  // Wheels sit evenly between the centres of the two end arcs: four large ones, or else one per 5
  // px of length but at least four, smaller and 0.8 lower. E.g. a 39 px band gives 7 wheels about
  // 5.2 px apart.
  if (bigWheels) {
    const int n = 4;
    for (int i = 0; i < n; ++i)
      Wheel(cr, x0 + r + (x1 - x0 - 2 * r) * i / (n - 1), bottom - r, 3.3, wheel);
  } else {
    const int n = std::max(4, static_cast<int>((x1 - x0) / 5));
    for (int i = 0; i < n; ++i)
      Wheel(cr, x0 + r + (x1 - x0 - 2 * r) * i / (n - 1), bottom - r + 0.8, 2.2, wheel);
  }
}

// One vehicle facing right in the cell at (ox, oy), w x 32.
void DrawVehicle(Image& image, const VehicleLook& look, int ox, int oy, int w, bool wreck) {
  // Drawing into a separate w x 32 cell and pasting it keeps shapes from spilling into
  // neighbouring cells; the inner block ends the Canvas before the cell's pixels are processed.
  Image cell(w, 32);
  Rgb paint = Hex(look.paint);
  // A wreck mixes its paint with a dark colour at weight 0.75; Embers below still gets the unmixed
  // look.paint.
  if (wreck) paint = Mix(paint, Hex(0x2A2622), 0.75f);
  {
    Canvas canvas(cell);
    cairo_t* cr = canvas.cr();
    // Pixel centre of the cell's bottom row in cairo coordinates.
    const double bottom = 31.5;
    switch (look.body) {
      case Body::Tank:
      case Body::Casemate: {
        // Room left in front of the hull for the barrel: 0.6 of the gun length, at most 22% of the
        // width. E.g. gun 9 in a 48-wide cell gives 5.4, so x1 = 41.6.
        const double gunRoom = std::min<double>(look.gun * 0.6, w * 0.22);
        const double x0 = 1, x1 = w - 1 - gunRoom;
        // The hull's lower edge is at bottom - 5, inside the 8 px track band; e.g. hullHeight 8
        // puts the top at 17.5.
        const double top = bottom - 6 - look.hullHeight;
        Tracks(cr, x0, x1, bottom, look.bigWheels);
        // Hull with a sloped glacis and a raked rear.
        cairo_move_to(cr, x0 + 1, bottom - 5);
        cairo_line_to(cr, x0, top + 2);
        cairo_line_to(cr, x0 + 2, top);
        // The sloped glacis starts 0.7 of the hull height behind the front.
        cairo_line_to(cr, x1 - look.hullHeight * 0.7, top);
        cairo_line_to(cr, x1, bottom - 6);
        cairo_line_to(cr, x1 - 1, bottom - 5);
        cairo_close_path(cr);
        FillLit(cr, paint, top, bottom - 5);
        Outline(cr, paint);
        // Drops any path left over so the next fill does not include the hull.
        cairo_new_path(cr);
        const double hullLength = x1 - x0;
        if (look.body == Body::Tank) {
          const double tl = hullLength * look.turretLength, th = look.turretHeight;
          // turretAt places the turret's centre, so its left edge is half a turret length back;
          // e.g. hull 40.6, fraction 0.5, length 0.4 gives tl 16.24 and tx 13.18.
          const double tx = x0 + hullLength * look.turretAt - tl / 2;
          const double ty = wreck ? top - th + 1.5 : top - th;
          cairo_save(cr);
          // The translate, rotate, translate-back sequence turns the wrecked turret about its base
          // centre; in cairo's y-down space the negative angle raises its front.
          if (wreck) {
            cairo_translate(cr, tx + tl / 2, top);
            cairo_rotate(cr, -0.18);
            cairo_translate(cr, -(tx + tl / 2), -top);
          }
          // The base starts half a pixel below the hull top so no gap shows between turret and
          // hull.
          cairo_move_to(cr, tx, top + 0.5);
          cairo_line_to(cr, tx + 1.5, ty);
          cairo_line_to(cr, tx + tl - 2, ty);
          cairo_line_to(cr, tx + tl, top + 0.5);
          cairo_close_path(cr);
          FillLit(cr, paint, ty, top);
          Outline(cr, paint);
          cairo_new_path(cr);
          cairo_rectangle(cr, tx + tl * 0.25, ty - 1.5, tl * 0.25, 1.5);  // the cupola
          FillLit(cr, paint, ty - 1.5, ty);
          cairo_new_path(cr);
          const double gunY = ty + th * 0.4;
          const double gunX = tx + tl - 1;
          // Short guns (under 8) end half their length past the hull front; longer ones always
          // reach 2 px from the cell's right edge, whatever their length. E.g. gun 5 ends at x1 +
          // 2.5, gun 9 at w - 2.
          const double muzzle = look.gun < 8 ? x1 + look.gun * 0.5 : w - 2.0;
          const double barrel = muzzle - gunX;
          // Guns longer than 10 get a 2.4 px barrel, the rest 1.8 px, both centred on gunY.
          cairo_rectangle(cr, gunX, gunY - (look.gun > 10 ? 1.2 : 0.9), barrel,
                          look.gun > 10 ? 2.4 : 1.8);
          FillLit(cr, Scale(paint, 0.85f), gunY - 1, gunY + 1);
          cairo_new_path(cr);
          // Undoes the wreck rotation before the sponson and anything else.
          cairo_restore(cr);
        } else {
          // A casemate: the gun sits low in the front plate.
          const double gunY = top + 3;
          // The casemate gun starts half the hull height behind the front and runs to 2 px from
          // the right edge.
          const double plate = x1 - look.hullHeight * 0.5;
          cairo_rectangle(cr, plate, gunY - 1.2, w - 2 - plate, 2.4);
          FillLit(cr, Scale(paint, 0.85f), gunY - 1, gunY + 1);
          cairo_new_path(cr);
        }
        if (look.sponson) {
          // A 7 px stub low near the hull front, reaching 3 px past x1.
          cairo_rectangle(cr, x1 - 4, bottom - 9, 7, 1.8);
          FillLit(cr, Scale(paint, 0.85f), bottom - 9, bottom - 7);
          cairo_new_path(cr);
        }
        break;
      }
      case Body::Truck: {
        // Wheels at fixed x 6 and 13 at the rear and one 7 px from the front, so the cell must be
        // wide enough for them not to overlap.
        Wheel(cr, 6, bottom - 3, 3, Hex(0x2E2C2A));
        Wheel(cr, 13, bottom - 3, 3, Hex(0x2E2C2A));
        Wheel(cr, w - 7, bottom - 3, 3, Hex(0x2E2C2A));
        cairo_rectangle(cr, 1, bottom - 7, w - 3, 2);  // chassis
        SetSource(cr, Hex(0x3A3A34));
        cairo_fill(cr);
        // Canvas tilt over the bed.
        cairo_move_to(cr, 1, bottom - 7);
        cairo_line_to(cr, 1, bottom - 16);
        cairo_curve_to(cr, 4, bottom - 19, w * 0.6 - 3, bottom - 19, w * 0.6, bottom - 16);
        cairo_line_to(cr, w * 0.6, bottom - 7);
        cairo_close_path(cr);
        FillLit(cr, Mix(paint, Hex(0x9A9270), 0.35f), bottom - 19, bottom - 7);
        Outline(cr, paint);
        cairo_new_path(cr);
        // Cab and bonnet.
        cairo_move_to(cr, w * 0.6 + 1, bottom - 7);
        cairo_line_to(cr, w * 0.6 + 1, bottom - 15);
        cairo_line_to(cr, w * 0.78, bottom - 15);
        cairo_line_to(cr, w * 0.8, bottom - 11);
        cairo_line_to(cr, w - 1.5, bottom - 10);
        cairo_line_to(cr, w - 1.5, bottom - 7);
        cairo_close_path(cr);
        FillLit(cr, paint, bottom - 15, bottom - 7);
        Outline(cr, paint);
        cairo_new_path(cr);
        // The cab window; a wreck's is drawn dark.
        cairo_rectangle(cr, w * 0.65, bottom - 14, w * 0.11, 3);
        SetSource(cr, wreck ? Hex(0x201C1A) : Hex(0x8AA4B0));
        cairo_fill(cr);
        break;
      }
      case Body::FieldGun: {
        // Split trail resting on the ground, wheels, shield, a long raised barrel.
        cairo_move_to(cr, 2, bottom - 0.5);
        cairo_line_to(cr, w * 0.55, bottom - 7);
        cairo_set_line_width(cr, 2);
        SetSource(cr, paint);
        cairo_stroke(cr);
        // Barrel, breech and shield all hang on this point.
        const double pivotX = w * 0.55, pivotY = bottom - 9;
        cairo_save(cr);
        cairo_translate(cr, pivotX, pivotY);
        // Negative turns raise the muzzle in cairo's y-down space; a wreck's barrel droops
        // instead.
        cairo_rotate(cr, wreck ? 0.2 : -0.42);
        // The barrel starts 6 px behind the pivot; e.g. gun 22 gives 24.7 px in all, 18.7 of them
        // in front.
        cairo_rectangle(cr, -6, -2, 6 + look.gun * 0.85, 3.2);
        FillLit(cr, paint, -2, 1.2);
        cairo_new_path(cr);
        cairo_rectangle(cr, -8, -3, 8, 5);  // the breech and recoil cylinder
        FillLit(cr, Scale(paint, 0.9f), -3, 2);
        cairo_new_path(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, pivotX + 1, bottom - 16, 2.5, 10);  // shield
        FillLit(cr, paint, bottom - 16, bottom - 6);
        cairo_new_path(cr);
        // Drawn last so the wheel covers the trail and the breech.
        Wheel(cr, pivotX - 1, bottom - 4.5, 4.5, Hex(0x3A3A32));
        break;
      }
      case Body::Fortress: {
        // A concrete emplacement with a heavy gun under a domed shield.
        cairo_move_to(cr, 0.5, bottom);
        cairo_line_to(cr, 4, bottom - 10);
        cairo_line_to(cr, w - 12, bottom - 10);
        cairo_line_to(cr, w - 8, bottom);
        cairo_close_path(cr);
        FillLit(cr, paint, bottom - 10, bottom);
        Outline(cr, paint);
        cairo_new_path(cr);
        // A wreck's dome and gun take the darkened paint instead of the steel colour.
        const Rgb steel = wreck ? paint : Hex(0x5E6266);
        cairo_move_to(cr, 9, bottom - 10);
        // The dome rises from x 9 to 60% of the width, its peak about 20 px above the bottom.
        cairo_curve_to(cr, 9, bottom - 20, w * 0.55, bottom - 21, w * 0.6, bottom - 10);
        cairo_close_path(cr);
        FillLit(cr, steel, bottom - 20, bottom - 10);
        Outline(cr, steel);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, bottom - 15);
        // Raised 0.3 rad when intact; a wreck's gun sags 0.15 rad.
        cairo_rotate(cr, wreck ? 0.15 : -0.3);
        cairo_rectangle(cr, 0, -1.6, look.gun * 0.75, 3.2);
        FillLit(cr, steel, -1.6, 1.6);
        cairo_new_path(cr);
        cairo_restore(cr);
        break;
      }
    }
  }
  // Runs on the whole cell before the insignia is stamped, so the insignia's pixels are set after
  // it.
  HardenEdges(cell);
  if (wreck) Embers(cell, look.paint, 4);
  // Only intact vehicles with a marking get one, never the truck.
  if (!wreck && look.mark >= 0 && look.body != Body::Truck) {
    // Recomputes the drawing branch's x1 - x0 in float, so it must stay in step with the gunRoom
    // and x1 computation above.
    const float hullLength = static_cast<float>(w) - 2 - std::min(look.gun * 0.6f, w * 0.22f);
    // On a tank the mark sits under the turret centre, on a casemate 45% along the hull.
    const float cx = look.body == Body::Tank ? 1 + hullLength * look.turretAt
                                             : 1 + hullLength * 0.45f;
    // The mark's centre lies 0.55 of the hull height below the hull top, on the hull side; e.g.
    // hullHeight 8 puts it at y 21.9.
    Insignia(cell, look.mark, cx, 31.5f - 6 - look.hullHeight * 0.45f, 2.6f);
  }
  image.paste(cell, ox, oy);
}

}  // namespace

// Vehicle slots from kVehicleBase up to kShipBase, four sprite indices per sheet (SpriteIndex 9 is
// on sheet 2). GroundCells must yield at least three cells: facing right, mirrored copy, wreck.
// The mirror is taken from cell 0 of the output image, so cell 0 must be drawn first.
void DrawTankSheet(const units::UnitCatalogue& catalogue, int sheet, Image& image) {
  for (int slot = units::kVehicleBase; slot < units::kShipBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    if (fig.Name.empty() || fig.SpriteIndex / 4 != sheet) continue;
    const VehicleLook* look = FindLook(fig.Name);
    if (!look) continue;
    const std::vector<GroundCell> cells = GroundCells(catalogue, slot);
    DrawVehicle(image, *look, cells[0].x, cells[0].y, cells[0].w, false);
    CopyMirrored(image, cells[0].x, cells[0].y, cells[0].w, cells[0].h, image, cells[1].x,
                 cells[1].y);
    DrawVehicle(image, *look, cells[2].x, cells[2].y, cells[2].w, true);
  }
}

}  // namespace avn::assetgen
