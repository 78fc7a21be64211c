// Small helpers shared by the kit tests.
#pragma once

#include <cstdint>

#include "presentation/kit/surface.h"

namespace avn::kit::testing {

// FNV-1a over the pixels (and the size) of a surface.
inline std::uint64_t Checksum(const Surface& s) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 255u;
      h *= 1099511628211ull;
    }
  };
  mix(static_cast<std::uint32_t>(s.width()));
  mix(static_cast<std::uint32_t>(s.height()));
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) mix(s.row(y)[x]);
  }
  return h;
}

inline bool SamePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.row(y)[x] != b.row(y)[x]) return false;
    }
  }
  return true;
}

}  // namespace avn::kit::testing
