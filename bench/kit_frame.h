// A worst-case battle frame for the display kit, shared by the benchmark
// (bench/kit_bench.cpp) and the test that checks its output does not depend
// on the thread count (tests/kit/battle_frame_test.cpp).
//
// Drawn in the order of the battle frame in surface mode: the
// sky background (40 x 1 chips of 16 x 960, scroll -480), the ground band
// (two triangle strips of 7 vertices), 256 colour-keyed 32 x 32 unit sprites
// (half stretched to 64 x 64), then the alpha quads: 14 clouds of about
// 400 x 200 (blend 6), 300 rotated bullets (blend 6), 90 smoke puffs (odd
// ones additive, even ones darkening), and 30 lines of text.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presentation/kit/background.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"

namespace avn::kit::bench {

// Glyph runs like a small screen font: 8 x 14 cells, each character an
// outline glyph with anti-aliased edges (about a third of its pixels covered).
class FakeFontRasterizer : public FontRasterizer {
 public:
  bool render(std::string_view utf8, const Font& font, GlyphRun& out) override {
    const int n = static_cast<int>(utf8.size());
    out.width = 8 * n;
    out.height = 14;
    out.coverage.assign(static_cast<std::size_t>(out.width) * 14, 0);
    for (int i = 0; i < n; ++i) {
      const unsigned char c = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
      if (c == ' ') continue;
      for (int y = 2; y < 12; ++y) {
        for (int x = 1; x < 7; ++x) {
          const bool stem = x == 1 || x == 6 || y == 2 || y == 11 || ((x + y + c) % 5 == 0);
          const bool edge = x == 2 || y == 3;
          std::uint8_t v = stem ? 255 : edge ? 96 : 0;
          out.coverage[static_cast<std::size_t>(y) * out.width + 8 * i + x] = v;
        }
      }
    }
    return true;
  }
};

class BattleFrame {
 public:
  BattleFrame() {
    // Sky: a vertical gradient 16 x 960.
    sky_ = Surface(16, 960);
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 16; ++x) sky_.setPixel(x, y, MakePixel(255, 40 + y / 8, 90 + y / 10, 200 - y / 12));
    background_.setup(16, 960, 40, 1);
    background_.setChip(0, &sky_, 0, 0, false);
    for (int c = 0; c < 40; ++c) background_.setCell(c, 0, 0);
    background_.setScroll(0, -480);

    // Ground texture 128 x 128.
    Surface ground(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) ground.setPixel(x, y, MakePixel(255, 60 + (x ^ y) % 40, 120 + (x * y) % 50, 40));
    groundTexture_ = Texture::FromSurface(ground, false);

    // Cloud texture: a soft disc on a keyed black ground (top-left key).
    Surface cloud(128, 128, MakePixel(255, 0, 0, 0));
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const double d = std::hypot(x - 63.5, (y - 63.5) * 1.2) / 64.0;
        if (d < 1.0) {
          const int v = static_cast<int>(255 * (1.0 - d * d));
          cloud.setPixel(x, y, MakePixel(std::max(v, 1), 255, 255, 255));
        }
      }
    cloudTexture_ = Texture::FromSurface(cloud, true);

    // Smoke 32 x 32 and bullets 256 x 16 (16 cells of 16 x 16).
    Surface smoke(32, 32, MakePixel(255, 0, 0, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
        if (d < 1.0) {
          const int v = static_cast<int>(200 * (1.0 - d));
          smoke.setPixel(x, y, MakePixel(255, v + 40, v + 40, v + 40));
        }
      }
    smokeTexture_ = Texture::FromSurface(smoke, true);
    Surface bullets(256, 16, MakePixel(255, 0, 0, 0));
    for (int cell = 0; cell < 16; ++cell)
      for (int y = 5; y < 11; ++y)
        for (int x = 2; x < 14; ++x) bullets.setPixel(16 * cell + x, y, MakePixel(255, 255, 200 - cell * 8, 60));
    bulletTexture_ = Texture::FromSurface(bullets, true);

    // Aircraft sheet: 8 x 8 cells of 32 x 32, keyed magenta.
    sheet_ = Surface(256, 256, MakePixel(255, 255, 0, 255));
    sheet_.setColorKey(MakePixel(255, 255, 0, 255));
    for (int cell = 0; cell < 64; ++cell)
      for (int y = 8; y < 24; ++y)
        for (int x = 2; x < 30; ++x) {
          if (y > 14 && y < 18 ? true : (x > 12 && x < 20)) {
            sheet_.setPixel((cell % 8) * 32 + x, (cell / 8) * 32 + y, MakePixel(255, 90 + cell, 100, 110 + (x * 3) % 60));
          }
        }
    for (int cell = 0; cell < 64; ++cell) sprites_.defineShape(cell, &sheet_, Rect{(cell % 8) * 32, (cell / 8) * 32, 32, 32});
    for (int n = 0; n < 256; ++n) {
      SpriteSlot& s = sprites_.slot(n);
      s.shape = n % 64;
      s.x = (n * 97) % 660 - 20;
      s.y = (n * 53) % 500 - 20;
      s.z = n % 8;
      s.visible = true;
      if (n % 2 == 0) {
        s.width = 64;
        s.height = 64;
      }
    }
    for (int i = 0; i < 30; ++i) {
      lines_.push_back("Line " + std::to_string(i) + ": the quick brown fox, 1234567890");
    }
  }

  // Draws one frame into target with the batcher (its thread count decides
  // the bands; the background and sprites use the same bands).
  void draw(Surface& target, QuadBatcher& batch, TextRenderer& text) {
    target.fill(MakePixel(255, 0, 0, 0));
    struct Layers {
      BattleFrame* self;
      Surface* target;
    } layers{this, &target};
    batch.runBands(
        [](void* c, RowBand band) {
          auto* l = static_cast<Layers*>(c);
          l->self->background_.draw(*l->target, band);
        },
        &layers);

    // Ground band: two blocks of 7 vertices, far edge grey, near edge white.
    for (int block = 0; block < 2; ++block) {
      const float x0 = -100.0f + block * 450.0f, x1 = x0 + 450.0f;
      const float f0 = x0 + 30, f1 = x1 + 30;
      const Pixel grey = MakePixel(255, 102, 102, 102), white = 0xFFFFFFFFu;
      const Vertex strip[7] = {{f0, 430, grey, 0, 0},
                               {x0, 480, white, 0, 1},
                               {(f0 + f1) / 2, 430, grey, 0.5f, 0},
                               {x0 + (x1 - x0) / 3, 480, white, 1.0f / 3, 1},
                               {f1, 430, grey, 1, 0},
                               {x0 + 2 * (x1 - x0) / 3, 480, white, 2.0f / 3, 1},
                               {x1, 480, white, 1, 1}};
      DrawTriangleStrip(target, &groundTexture_, strip, Blend::Opaque);
    }

    batch.runBands(
        [](void* c, RowBand band) {
          auto* l = static_cast<Layers*>(c);
          l->self->sprites_.drawAll(*l->target, band);
        },
        &layers);

    // Clouds: 14 of about 400 x 200, layer 25, blend 6.
    for (int i = 0; i < 14; ++i) {
      const float w = 360.0f + (i * 37) % 80, h = 180.0f + (i * 23) % 40;
      const float cx = static_cast<float>((i * 149) % 640), cy = static_cast<float>((i * 71) % 480);
      batch.quad(&cloudTexture_, Rect{0, 0, 128, 128}, cx, cy, w / 128, h / 128, 0,
                 MakePixel(120 + i * 8, 255, 255, 255), 25, Blend::Premultiplied);
    }
    // Bullets: 300 rotated 16 x 16 cells.
    for (int i = 0; i < 300; ++i) {
      batch.quad(&bulletTexture_, Rect{16 * (i % 16), 0, 16, 16}, static_cast<float>((i * 211) % 640),
                 static_cast<float>((i * 127) % 480), 1.0f, 1.0f, (i % 32) / 32.0f, 0xFFFFFFFFu, 25,
                 Blend::Premultiplied);
    }
    // Smoke: 90 puffs of 32 x 32, odd additive, even darkening.
    for (int i = 0; i < 90; ++i) {
      batch.quad(&smokeTexture_, Rect{0, 0, 32, 32}, static_cast<float>((i * 173) % 640),
                 static_cast<float>(200 + (i * 41) % 260), 1.0f + (i % 5) * 0.1f, 1.0f + (i % 5) * 0.1f, 0,
                 MakePixel(85, 85, 85, 85), 26, i % 2 ? Blend::Add : Blend::Darken);
    }
    batch.flush(target);

    Font font;
    for (int i = 0; i < 30; ++i) {
      text.draw(target, 8, 4 + i * 15, lines_[static_cast<std::size_t>(i)], font,
                i % 3 == 0 ? TextStyle::Outlined : TextStyle::Shadow, 0xFFFFFFFFu, 0xFF000000u);
    }
  }

 private:
  Surface sky_;
  Surface sheet_;
  Background background_;
  SpriteRegistry sprites_;
  Texture groundTexture_, cloudTexture_, smokeTexture_, bulletTexture_;
  std::vector<std::string> lines_;
};

}  // namespace avn::kit::bench
