// The full-screen pictures: the title screen and the two screen guides.
#pragma once

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

// "qtitle.bmp", 640 x 480: the name over aircraft of the catalogue at dusk.
// With `english` the English pictures ("qtitle_en.bmp", "bmp\refer2_en.bmp"...).
void DrawTitle(const units::UnitCatalogue& catalogue, Image& image, bool english = false);
// "bmp\refer2.bmp" (page 0) and "bmp\refer3.bmp" (page 1), 640 x 480: the
// battle screen's instruments, then its marks, explained.
void DrawGuide(const units::UnitCatalogue& catalogue, int page, Image& image, bool english = false);

}  // namespace avn::assetgen
