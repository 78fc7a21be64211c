// The sky gradients behind the battle and the soft effect textures:
// clouds, smoke and the explosion.
#pragma once

#include "tools/assetgen/image.h"

namespace avn::assetgen {

// Sky 0 day, 1 dusk, 2 overcast, 3 night, 4 winter; 16 x 960, the top
// high above, the bottom at the horizon.
void DrawSky(int sky, Image& image);
// Cloud textures 0 and 1, 128 x 128.
void DrawCloud(int variant, Image& image);
void DrawSmoke(Image& image);
void DrawExplosion(Image& image);

}  // namespace avn::assetgen
