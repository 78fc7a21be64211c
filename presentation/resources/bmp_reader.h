// Reads uncompressed Windows bitmaps (8, 16, 24 and 32 bits per pixel,
// bottom-up or top-down, 16 and 32 bits also with bit-field masks) into
// opaque kit surfaces. The bytes are untrusted: every size and offset is
// checked against them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "presentation/kit/surface.h"

namespace avn::resources {

// Larger pictures are refused; the largest the game loads is 1920 x 1200.
inline constexpr int kMaxBmpSide = 8192;

// false with a reason when the bytes are not a bitmap this reads.
bool ReadBmp(std::span<const std::uint8_t> bytes, kit::Surface& out, std::string& error);

}  // namespace avn::resources
