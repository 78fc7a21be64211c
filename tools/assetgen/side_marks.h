// The side marks: the national insignia shown under every aircraft.
#pragma once

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

// "qplmark.bmp", 320 x 640: catalogue slot n's mark in the 32 x 32 cell at
// column n mod 10, row n / 10; slots without an aircraft stay clear.
void DrawSideMarks(const units::UnitCatalogue& catalogue, Image& image);

}  // namespace avn::assetgen
