#pragma once

#include <string>

#include "presentation/kit/surface.h"

namespace avn::sdl {

// Writes a picture as PNG through SDL2_image; false on failure.
bool WritePng(const kit::Surface& picture, const std::string& path);

}  // namespace avn::sdl
