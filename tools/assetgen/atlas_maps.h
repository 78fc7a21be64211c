// The four atlas maps of the mission menus, drawn from simplified
// coastlines kept here as data: the Pacific, Japan and the Far East,
// Europe and the Eastern Front, North Africa.
#pragma once

#include "tools/assetgen/image.h"

namespace avn::assetgen {

// "AtlasBMP\map<n + 1>.bmp", 240 x 160; map 0..3 in the order above.
// With `english` "AtlasBMP\map<n + 1>_en.bmp", the title in English.
void DrawAtlasMap(int map, Image& image, bool english = false);

}  // namespace avn::assetgen
