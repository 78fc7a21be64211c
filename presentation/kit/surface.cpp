/*
 * Holds a row-major pixel buffer whose single-pixel accessors return 0 for, or ignore, coordinates
 * outside it.
 */
#include "presentation/kit/surface.h"

#include <algorithm>

namespace avn::kit {

Surface::Surface(int width, int height, Pixel fill) {
  // A zero or negative dimension allocates no pixels.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }
}

Pixel Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

void Surface::setPixel(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  row(y)[x] = p;
}

void Surface::fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

}  // namespace avn::kit
