// Pictures as the generator holds them: 32-bit premultiplied ARGB, the
// layout Cairo draws into, so a picture can be painted by our own renderer
// and by Cairo alike.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace avn::assetgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, float s) {
  return {a.r * s, a.g * s, a.b * s};
}
inline Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, std::uint32_t argb) { row(y)[x] = argb; }

  // A Cairo surface over these pixels; destroy it before the image.
  cairo_surface_t* surface();

  // Copies `source` with its top-left corner at (x, y), mirrored left to
  // right when `mirror`; opaque copy, clipped to this picture.
  void paste(const Image& source, int x, int y, bool mirror = false);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Opaque premultiplied pixel of a colour (components 0..1, clamped).
std::uint32_t OpaquePixel(Rgb c);

void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);

// One Cairo context over a picture for the length of a scope; the picture
// holds what was drawn once the canvas is gone.
class Canvas {
 public:
  explicit Canvas(Image& image) : surface_(image.surface()), cr_(cairo_create(surface_)) {}
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Fills a rectangle with an opaque colour, clipped to the picture.
void Fill(Image& image, int x, int y, int w, int h, Rgb c);

// An uncompressed 24-bit bottom-up bitmap. Pictures the game keys on black
// (`keyed`) show transparent pixels as black and never use black elsewhere.
std::vector<std::uint8_t> EncodeBmp24(const Image& image, bool keyed);

}  // namespace avn::assetgen
