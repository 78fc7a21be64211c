#pragma once

#include <string>

#include "presentation/kit/surface.h"

namespace avn::kit {

// Writes the surface as an uncompressed 24-bit bottom-up BMP, by rename
// only over a regular file or nothing; false when it cannot be written.
bool WriteBmp24(const Surface& surface, const std::string& path);

}  // namespace avn::kit
