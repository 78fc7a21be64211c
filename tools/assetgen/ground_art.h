// The ground world: where each ground type's pictures lie in its sheets,
// the drawing helpers the ground families share, and the families
// themselves (terrain, vehicles, ships, infantry, structures).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

// One picture of a ground type: a rectangle of an archive sheet (index in
// the archive name table).
struct GroundCell {
  int sheet = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// The pictures of the type in catalogue slot `slot`, empty for a free slot:
//  - vehicles: sheet "qtx_tank" 1 + SpriteIndex / 4, a 128 x 32 row at
//    Y 32 x (SpriteIndex mod 4) holding CellWidth-wide cells: facing
//    right, facing left, the wreck (facing right);
//  - ships: at (0, SheetY) of "qtx_fleet1" facing right and (CellWidth,
//    SheetY) facing left, the wrecks at the same places of "qtx_fleet2";
//  - the anti-aircraft gun: the eight 32 x 32 cells of "qtx_aac", the gun
//    aimed from low right (0) through straight up (3) to low left (6), and
//    its wreck (7);
//  - infantry: sheet "qtx_inf" 1 + SpriteIndex / 3, row SpriteIndex mod 3,
//    four 16 x 16 walking frames facing right (facing left in the "r" sheet
//    at the same place); the fallen soldier in row 3, column
//    SpriteIndex mod 3;
//  - structures: sheet "qtx_build" 1 + SheetPage, read as two 128-wide
//    columns of 512: X 128 x (SheetY / 512), Y SheetY mod 512,
//    CellWidth x Height.
std::vector<GroundCell> GroundCells(const units::UnitCatalogue& catalogue, int slot);

// Drawing helpers.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float between(float lo, float hi) { return lo + (hi - lo) * next(); }
  int below(int n) { return static_cast<int>(next() * static_cast<float>(n)) % n; }

 private:
  std::uint32_t state_;
};

// A Cairo context over a picture, released with it.
// Fills the current path with `c` lit from above: lighter at `top`,
// darker at `bottom`.
void FillLit(cairo_t* cr, Rgb c, double top, double bottom);
// Strokes the current path (keeping it) with a darker edge of `c`.
void Outline(cairo_t* cr, Rgb c, double width = 0.8);
// Soft edges of a sprite sheet become hard: a pixel is either its full
// colour or the transparent key.
void HardenEdges(Image& image, int threshold = 110);
// Glowing embers on `count` random opaque pixels of a wreck.
void Embers(Image& image, std::uint32_t seed, int count);
// Copies a rectangle of `from` into `to` at (tx, ty), mirrored left to right.
void CopyMirrored(const Image& from, int x, int y, int w, int h, Image& to, int tx, int ty);

// The families. Each draws one whole sheet.
void DrawGroundSkin(int skin, Image& image);  // 0..16, 128 x 128
void DrawAirfieldTexture(Image& image);       // 256 x 32
void DrawFarScenery(int sheet, Image& image);  // 0..2, five 256 x 48 strips
void DrawTankSheet(const units::UnitCatalogue& catalogue, int sheet, Image& image);
void DrawFleetSheet(const units::UnitCatalogue& catalogue, bool wrecks, Image& image);
void DrawInfantrySheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image);
void DrawParachute(Image& image);
void DrawAntiAircraftGun(Image& image);
void DrawBuildingSheet(const units::UnitCatalogue& catalogue, int page, Image& image);

// The sector codes of ground skin `skin` across its width, left to right
// (0 sea, 1 quay, 2 bank, 3 land, 4 city, 5 desert, 6 snow, 9 river).
std::string GroundSkinPattern(int skin);

// For review: blocks of ground skins laid out as the battle's perspective
// band, a PNG at `path`. `skins` holds the 17 skin pictures.
bool WriteGroundBandPreview(const std::vector<const Image*>& skins, const std::string& path);

}  // namespace avn::assetgen
