#pragma once

#include <string>

#include "presentation/kit/surface.h"

namespace avn::sdl {

// Writes a picture as PNG through SDL2_image, by rename only over a regular
// file or nothing; false with the reason on failure.
bool WritePng(const kit::Surface& picture, const std::string& path, std::string& error);

}  // namespace avn::sdl
