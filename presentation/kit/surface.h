// 32-bit pictures with an optional colour key: the raw material of every
// sprite, chip, texture and of the frame itself.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace avn::kit {

// 0xAARRGGBB. Pictures loaded from bitmaps are opaque (alpha 0xFF).
using Pixel = std::uint32_t;

constexpr Pixel MakePixel(int a, int r, int g, int b) {
  return (Pixel(a & 255) << 24) | (Pixel(r & 255) << 16) | (Pixel(g & 255) << 8) | Pixel(b & 255);
}

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A set of rows for drawing one part of a frame on one thread: the frame is
// cut into stripes of kStripeRows rows dealt round-robin to `count` bands,
// and band `index` owns the stripes (y / kStripeRows) % count == index.
// Drawing with every band of a count, in any order or at once, gives the
// same pixels as drawing with the single band {0, 1}.
struct RowBand {
  static constexpr int kStripeRows = 16;
  int index = 0;
  int count = 1;
  bool owns(int y) const { return count <= 1 || (y / kStripeRows) % count == index; }
  // The first owned row at or after y (y >= 0).
  int next(int y) const {
    if (count <= 1 || owns(y)) return y;
    const int stripe = y / kStripeRows;
    const int ahead = ((index - stripe % count) + count) % count;
    return (stripe + ahead) * kStripeRows;
  }
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = MakePixel(255, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }

  // Out-of-range reads give 0 and writes do nothing.
  Pixel pixel(int x, int y) const;
  void setPixel(int x, int y, Pixel p);
  void fill(Pixel p);

  // The key matches on red, green and blue only; alpha is ignored.
  void setColorKey(std::optional<Pixel> key) { colorKey_ = key; }
  std::optional<Pixel> colorKey() const { return colorKey_; }
  bool isKeyed(Pixel p) const { return colorKey_ && ((p ^ *colorKey_) & 0x00FFFFFFu) == 0; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  std::optional<Pixel> colorKey_;
};

}  // namespace avn::kit
