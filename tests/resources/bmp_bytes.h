// Builds small Windows bitmaps in memory for the reader and loader tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "presentation/kit/surface.h"

namespace avn::resources::testing {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct BmpSpec {
  int bits = 24;
  int width = 1;
  int height = 1;
  bool topDown = false;
  bool bitfields = false;
  std::uint32_t masks[3] = {0, 0, 0};
  std::vector<kit::Pixel> palette;  // 8 bits: written as the colour table
  // The raw value stored for pixel (x, y): a palette index, a 16- or 32-bit
  // word, or 0xRRGGBB for 24 bits.
  std::function<std::uint32_t(int x, int y)> value = [](int, int) { return 0u; };
};

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
  const std::uint32_t stride = ((s.width * s.bits + 31) / 32) * 4;
  const std::uint32_t tableSize = s.bits == 8 ? 4 * static_cast<std::uint32_t>(s.palette.size())
                                              : (s.bitfields ? 12 : 0);
  const std::uint32_t offset = 14 + 40 + tableSize;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, offset + stride * s.height, 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(s.width), 4);
  PutLe(out, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(s.bits), 2);
  PutLe(out, s.bitfields ? 3 : 0, 4);
  PutLe(out, stride * s.height, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, s.bits == 8 ? static_cast<std::uint32_t>(s.palette.size()) : 0, 4);
  PutLe(out, 0, 4);
  if (s.bits == 8) {
    for (kit::Pixel p : s.palette) PutLe(out, p & 0x00FFFFFFu, 4);
  } else if (s.bitfields) {
    for (std::uint32_t m : s.masks) PutLe(out, m, 4);
  }
  for (int row = 0; row < s.height; ++row) {
    const int y = s.topDown ? row : s.height - 1 - row;
    const std::size_t start = out.size();
    for (int x = 0; x < s.width; ++x) PutLe(out, s.value(x, y), s.bits / 8);
    out.resize(start + stride, 0);
  }
  return out;
}

// An 8-bit picture of the given size, black but for the pixels `value`
// gives palette index 1 (red), 2 (green) or 3 (blue).
inline std::vector<std::uint8_t> MakeBlankBmp(int width, int height,
                                              std::function<std::uint32_t(int, int)> value = nullptr) {
  BmpSpec s;
  s.bits = 8;
  s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  s.width = width;
  s.height = height;
  if (value) s.value = std::move(value);
  return MakeBmp(s);
}

}  // namespace avn::resources::testing
