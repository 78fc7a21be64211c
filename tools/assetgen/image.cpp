/*
 * Turns generator pictures into Cairo surfaces and into 24-bit bitmap files, and fills plain
 * rectangles. All pixels are premultiplied ARGB words, with alpha in the top byte and blue in the
 * low byte.
 */
#include "tools/assetgen/image.h"

#include <algorithm>

namespace avn::assetgen {

namespace {

// Bitmap header fields are little-endian, so the low byte goes out first.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint8_t Channel(float v) {
  // Rounds to the nearest step after clamping: for example, 0.5 gives 128, and 1.2 clamps to 255.
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

cairo_surface_t* Image::surface() {
  // A row of width × 4 bytes is always a multiple of 4, which matches the ARGB32 layout. The
  // surface borrows the vector's storage and owns no pixels.
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                             CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
}

void Image::paste(const Image& source, int x, int y, bool mirror) {
  for (int sy = 0; sy < source.height(); ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < source.width(); ++sx) {
      // When mirroring, source column 0 lands at x + width − 1, so the copy is flipped within the
      // same footprint.
      const int tx = x + (mirror ? source.width() - 1 - sx : sx);
      if (tx < 0 || tx >= width_) continue;
      // Every pixel is copied, transparent ones included, so the pasted rectangle replaces what
      // was underneath.
      row(ty)[tx] = source.pixel(sx, sy);
    }
  }
}

std::uint32_t OpaquePixel(Rgb c) {
  return 0xFF000000u | (std::uint32_t{Channel(c.r)} << 16) | (std::uint32_t{Channel(c.g)} << 8) |
         Channel(c.b);
}

void SetSource(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

std::vector<std::uint8_t> EncodeBmp24(const Image& image, bool keyed) {
  const int w = image.width();
  const int h = image.height();
  // Each bitmap row is padded to a multiple of 4 bytes. For example, a width of 230 gives 690
  // bytes, which rounds up to 692.
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(stride) * h;
  std::vector<std::uint8_t> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  // The header is 54 bytes: a 14-byte file header followed by a 40-byte info header. Pixel data
  // starts right after it.
  Put32(out, 54 + dataSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, dataSize);
  // 2835 pixels per metre is about 72 dots per inch.
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Rows are written bottom-up, as the positive height declares.
  for (int y = h - 1; y >= 0; --y) {
    const std::uint32_t* src = image.row(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      const std::uint32_t a = p >> 24;
      std::uint32_t r = 0, g = 0, b = 0;
      if (a > 0) {
        // Premultiplied: show the colour as if laid over black.
        r = (p >> 16) & 255;
        g = (p >> 8) & 255;
        b = p & 255;
        // With keying, pixels under alpha 96 become the black key. Pure black that is left is
        // nudged to 1,1,1 so it stays visible in the game.
        if (keyed && a < 96)
          r = g = b = 0;
        else if (keyed && r == 0 && g == 0 && b == 0)
          r = g = b = 1;
      }
      out.push_back(static_cast<std::uint8_t>(b));
      out.push_back(static_cast<std::uint8_t>(g));
      out.push_back(static_cast<std::uint8_t>(r));
    }
    for (int pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void Fill(Image& image, int x, int y, int w, int h, Rgb c) {
  const std::uint32_t p = OpaquePixel(c);
  for (int yy = std::max(0, y); yy < std::min(image.height(), y + h); ++yy) {
    for (int xx = std::max(0, x); xx < std::min(image.width(), x + w); ++xx) image.setPixel(xx, yy, p);
  }
}

}  // namespace avn::assetgen
