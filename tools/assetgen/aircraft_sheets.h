// The aircraft pictures: fighter sheets (one type a row, eight bank
// frames), bomber sheets and the portrait sheets of the selectable types.
#pragma once

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

inline constexpr int kFighterSheets = 9;
inline constexpr int kBomberSheets = 2;
inline constexpr int kPortraitSheets = 3;

// The bank angle drawn in column 0..7: level to inverted.
float BankOfColumn(int column);

// Sheet `sheet` of 256 x 512: rows of the fighters whose sprite index is
// 16 * sheet + row; each cell mirrored in the "r" sheets.
void DrawFighterSheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image);
// 256 x 256 in 64 x 32 cells: sprite index f at column (f / 8) mod 4,
// row f mod 8 of sheet f / 32.
void DrawBomberSheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image);
// 1920 x 480 in 192 x 96 cells: catalogue slot n at sheet n / 50.
void DrawPortraitSheet(const units::UnitCatalogue& catalogue, int sheet, Image& image);

}  // namespace avn::assetgen
