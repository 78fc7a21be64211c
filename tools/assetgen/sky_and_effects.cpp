#include "tools/assetgen/sky_and_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace avn::assetgen {

namespace {

// A small fixed generator, so that every run draws the same puffs.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float between(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

// Soft Cairo edges become hard ones: the textures are keyed on black, so a
// pixel is either the full colour or the key.
void HardenEdges(Image& image, int threshold) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t p = image.pixel(x, y);
      const std::uint32_t a = p >> 24;
      if (static_cast<int>(a) < threshold) {
        image.setPixel(x, y, 0);
        continue;
      }
      auto un = [a](std::uint32_t c) { return std::min(255u, c * 255u / a); };
      image.setPixel(
          x, y,
          0xFF000000u | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255));
    }
  }
}

void Blob(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, alpha);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void DrawSky(int sky, Image& image) {
  struct Stops {
    std::uint32_t top, middle, bottom;
  };
  constexpr std::array<Stops, 5> kSkies = {{{0x1A4A96, 0x5A8CCC, 0xBAD4EA},
                                            {0x1A2250, 0x6C4A78, 0xEC9C5C},
                                            {0x5A626C, 0x949CA6, 0xC6CACC},
                                            {0x04060E, 0x121C36, 0x2C3856},
                                            {0x6A84A6, 0xA6BACE, 0xE6ECF2}}};
  const Stops& s = kSkies[static_cast<std::size_t>(sky)];
  for (int y = 0; y < image.height(); ++y) {
    const float t = static_cast<float>(y) / (image.height() - 1);
    const Rgb c = t < 0.6f ? Mix(Hex(s.top), Hex(s.middle), t / 0.6f)
                           : Mix(Hex(s.middle), Hex(s.bottom), std::pow((t - 0.6f) / 0.4f, 1.4f));
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, OpaquePixel(c));
  }
}

void DrawCloud(int variant, Image& image) {
  const int w = image.width(), h = image.height();
  // The outline of overlapping puffs, drawn small enough that a soft rim
  // fits inside the texture.
  std::vector<float> cover(static_cast<std::size_t>(w * h), 0.0f);
  {
    Image shape(w, h);
    Canvas c(shape);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 64, 60);
    cairo_scale(cr, 0.82, 0.82);
    cairo_translate(cr, -64, -60);
    Dice d(variant == 0 ? 11u : 29u);
    const int puffs = variant == 0 ? 9 : 13;
    for (int i = 0; i < puffs; ++i) {
      const double x = d.between(30, 98), r = d.between(14, variant == 0 ? 28 : 22);
      const double y = std::min(d.between(variant == 0 ? 50 : 56, 78) - (r - 14) * 0.5, 92 - r);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_surface_flush(cairo_get_target(cr));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        cover[static_cast<std::size_t>(y * w + x)] = static_cast<float>(shape.pixel(x, y) >> 24) / 255;
  }
  // Blurred twice with a box, the outline becomes a rim that fades out over
  // about ten texels.
  constexpr int kRadius = 3;
  for (int pass = 0; pass < 4; ++pass) {
    const bool across = pass % 2 == 0;
    std::vector<float> out(cover.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -kRadius; k <= kRadius; ++k) {
          const int xx = across ? x + k : x, yy = across ? y : y + k;
          if (xx >= 0 && yy >= 0 && xx < w && yy < h) sum += cover[static_cast<std::size_t>(yy * w + xx)];
        }
        out[static_cast<std::size_t>(y * w + x)] = sum / (2 * kRadius + 1);
      }
    }
    cover = std::move(out);
  }
  // Shaded as a whole, sunlit above and grey beneath. The game adds the
  // cloud over the sky, so the rim fades toward black, where it adds nothing;
  // every texel is opaque and only what fades to black is left clear.
  for (int y = 0; y < h; ++y) {
    const float t = std::clamp((y - 20) / 76.0f, 0.0f, 1.0f);
    const Rgb top{1, 1, 1}, middle{0.9f, 0.92f, 0.95f}, bottom{0.6f, 0.65f, 0.72f};
    const Rgb shade = t < 0.55f ? Mix(top, middle, t / 0.55f) : Mix(middle, bottom, (t - 0.55f) / 0.45f);
    for (int x = 0; x < w; ++x) {
      const float m = cover[static_cast<std::size_t>(y * w + x)];
      const float rim = std::clamp((m - 0.05f) / 0.75f, 0.0f, 1.0f);
      const float soft = rim * rim * (3 - 2 * rim);
      const Rgb c = Scale(shade, soft);
      const bool clear = std::max({c.r, c.g, c.b}) * 255 < 1;
      image.setPixel(x, y, clear ? 0u : OpaquePixel(c));
    }
  }
}

void DrawSmoke(Image& image) {
  cairo_surface_t* surface = image.surface();
  cairo_t* cr = cairo_create(surface);
  Dice d(7);
  for (int i = 0; i < 6; ++i) {
    Blob(cr, d.between(11, 21), d.between(11, 21), d.between(6, 9), Hex(0xA8A8A8), Hex(0x5A5A5A),
         1.0);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  HardenEdges(image, 100);
}

void DrawExplosion(Image& image) {
  cairo_surface_t* surface = image.surface();
  cairo_t* cr = cairo_create(surface);
  Dice d(5);
  for (int i = 0; i < 7; ++i) {
    Blob(cr, d.between(10, 22), d.between(10, 22), d.between(6, 9), Hex(0xF0A030), Hex(0xA02810),
         1.0);
  }
  for (int i = 0; i < 4; ++i) {
    Blob(cr, d.between(13, 19), d.between(13, 19), d.between(3, 6), Hex(0xFFF4C0), Hex(0xF8B040),
         1.0);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  HardenEdges(image, 100);
}

}  // namespace avn::assetgen
