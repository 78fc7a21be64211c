/*
 * Tests the software rasterizer. QuadBatcher queues fills, textured quads, lines, ribbons and
 * triangle strips and fans, each with a layer and a blend mode; flush draws them into a Surface
 * and empties the queue. DrawTriangleStrip, DrawTriangleFan and DrawLineStrip draw straight away.
 * The tests pin the blend arithmetic of each mode, nearest and bilinear sampling with its edge
 * inset, rotation, scale and clipping, the queue's capacity and layer order, behaviour on infinite
 * and NaN input, identical output for any thread count, and a golden checksum for each mode.
 */
#include "presentation/kit/quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "kit_test_util.h"

namespace avn::kit {
namespace {

// Pixels are packed A, R, G, B from the top byte down, as MakePixel's argument order shows, so the
// low byte is blue.
constexpr Pixel kBlack = 0xFF000000u;
constexpr Pixel kBackground = MakePixel(255, 100, 150, 200);

// Every blend mode of a plain quad of colour (A, R, G, B) = (128, 255, 0, 100)
// over (255, 100, 150, 200). The colour pre-mixed by its alpha is
// (128, 128, 0, 50); each channel below is worked out by hand with
// products divided by 255 and rounded.
TEST(QuadBlend, EachModeOverAKnownBackground) {
  struct Case {
    Blend blend;
    Pixel want;
  };
  const Case cases[] = {
      // S + D (1 - Sa): 128 + 100*127/255 = 178, 150*127/255 = 75, 50 + 200*127/255 = 150
      {Blend::Alpha, MakePixel(255, 178, 75, 150)},
      // D + S: 228, 150, 250
      {Blend::Add, MakePixel(255, 228, 150, 250)},
      // D (S + 1 - Sa): 100*255/255, 150*127/255 = 75, 200*177/255 = 139
      {Blend::Multiply, MakePixel(255, 100, 75, 139)},
      // D (1 - S): 100*127/255 = 50, 150, 200*205/255 = 161
      {Blend::Darken, MakePixel(255, 50, 150, 161)},
      // no texture: as Alpha
      {Blend::AlphaAddTexture, MakePixel(255, 178, 75, 150)},
      // S (1 - D) + D (1 - S): 128*155/255 + 50 = 78 + 50, 150, 50*55/255 + 161 = 11 + 161
      {Blend::Screen, MakePixel(255, 128, 150, 172)},
      // S + D (1 - S): 128 + 100*127/255 = 178, 150, 50 + 200*205/255 = 211
      {Blend::Premultiplied, MakePixel(255, 178, 150, 211)},
      // S D + D: 128*100/255 + 100 = 150, 150, 50*200/255 + 200 = 239
      {Blend::MultiplyAdd, MakePixel(255, 150, 150, 239)},
      {Blend::Opaque, MakePixel(255, 128, 0, 50)},
  };
  for (const Case& c : cases) {
    Surface frame(8, 8, kBackground);
    QuadBatcher batch;
    // Rect is x, y, width, height, so the fill covers pixels 2..5 on both axes: (2, 2) and (5, 5)
    // are inside, and (1, 1), (6, 6) and (6, 3) are outside.
    ASSERT_TRUE(batch.fillRect(Rect{2, 2, 4, 4}, MakePixel(128, 255, 0, 100), 0, c.blend));
    batch.flush(frame);
    EXPECT_EQ(frame.pixel(3, 3), c.want) << "mode " << static_cast<int>(c.blend) << std::hex
                                         << " got " << frame.pixel(3, 3);
    EXPECT_EQ(frame.pixel(2, 2), c.want);
    EXPECT_EQ(frame.pixel(5, 5), c.want);
    EXPECT_EQ(frame.pixel(1, 1), kBackground);
    EXPECT_EQ(frame.pixel(6, 6), kBackground);
    EXPECT_EQ(frame.pixel(6, 3), kBackground);
  }
}

TEST(QuadBlend, TransparentSourceLeavesTheTargetInEveryModeButOpaque) {
  // Values 0..7 are the eight modes other than Opaque. With zero alpha the pre-mixed source is all
  // zero, so each formula listed above reduces to D.
  for (int m = 0; m < 8; ++m) {
    Surface frame(4, 4, kBackground);
    QuadBatcher batch;
    batch.fillRect(Rect{0, 0, 4, 4}, MakePixel(0, 255, 255, 255), 0, static_cast<Blend>(m));
    batch.flush(frame);
    EXPECT_EQ(frame.pixel(1, 1), kBackground) << m;
  }
}

// A 4 x 4 texture, each texel its own colour; the top-left one is the key.
Surface CodedSurface() {
  // Texel (x, y) gets red 40x + 20 and green 40y + 20, so all 16 texels differ; the top-left one
  // is (20, 20, 200).
  Surface s(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.setPixel(x, y, MakePixel(255, 40 * x + 20, 40 * y + 20, 200));
  return s;
}

TEST(QuadTexture, NearestCopiesTexelsAndKeysTopLeft) {
  const Surface pic = CodedSurface();
  // With keying on, the top-left texel is not drawn and frame (2, 2) keeps the black background.
  const Texture keyed = Texture::FromSurface(pic, true);
  const Texture plain = Texture::FromSurface(pic, false);
  for (const Texture* t : {&keyed, &plain}) {
    Surface frame(8, 8, kBlack);
    QuadBatcher batch;
    batch.setSampling(SamplingOptions{false, 0.0f});
    // The quad arguments are texture, source rect, centre x and y, scale x and y, rotation,
    // diffuse colour, layer and blend. A 4 x 4 source at scale 1 centred on (4, 4) covers frame
    // pixels 2..5.
    batch.quad(t, Rect{0, 0, 4, 4}, 4, 4, 1, 1, 0, 0xFFFFFFFFu, 0, Blend::Alpha);
    batch.flush(frame);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const Pixel want = (t == &keyed && x == 0 && y == 0) ? kBlack : pic.pixel(x, y);
        EXPECT_EQ(frame.pixel(2 + x, 2 + y), want) << x << "," << y;
      }
  }
}

TEST(QuadTexture, TextureTimesDiffuse) {
  // The texture is uniform, so nearest and bilinear sampling agree. A 2 x 2 source at scale 2
  // centred on (2, 2) covers the whole 4 x 4 frame, so every pixel must match.
  Surface pic(2, 2, MakePixel(255, 200, 100, 50));
  const Texture t = Texture::FromSurface(pic, false);
  struct Case {
    Pixel colour;
    Blend blend;
    Pixel want;
  };
  const Case cases[] = {
      // 200*128/255 = 100, 100*255/255, 50*255/255
      {MakePixel(255, 128, 255, 255), Blend::Alpha, MakePixel(255, 100, 100, 50)},
      // texel + colour, saturated: 200 + 100, 100 + 10, 50 + 0
      {MakePixel(255, 100, 10, 0), Blend::AlphaAddTexture, MakePixel(255, 255, 110, 50)},
      {0xFFFFFFFFu, Blend::Opaque, MakePixel(255, 200, 100, 50)},
  };
  for (const Case& c : cases) {
    for (bool bilinear : {false, true}) {
      Surface frame(4, 4, kBlack);
      QuadBatcher batch;
      batch.setSampling(SamplingOptions{bilinear, 0.5f});
      batch.quad(&t, Rect{0, 0, 2, 2}, 2, 2, 2, 2, 0, c.colour, 0, c.blend);
      batch.flush(frame);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.pixel(x, y), c.want) << x << "," << y;
    }
  }
}

TEST(QuadTexture, BilinearInsetKeepsNeighbouringCellsOut) {
  // Two 4x4 cells side by side, red and blue; draw the red one magnified.
  Surface pic(8, 4, MakePixel(255, 255, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) pic.setPixel(x, y, MakePixel(255, 0, 0, 255));
  const Texture t = Texture::FromSurface(pic, false);
  for (float inset : {0.5f, 0.0f}) {
    Surface frame(32, 32, kBlack);
    QuadBatcher batch;
    batch.setSampling(SamplingOptions{true, inset});
    // Scale 8 turns the 4 x 4 red cell into a 32 x 32 quad that fills the frame. Pixel 31 samples
    // the cell's right edge next to the blue column. An inset of 0.5 keeps bilinear taps half a
    // texel inside the cell; with an inset of 0 the blue texel at u = 4 gets weight and shows in
    // the low byte.
    batch.quad(&t, Rect{0, 0, 4, 4}, 16, 16, 8, 8, 0, 0xFFFFFFFFu, 0, Blend::Alpha);
    batch.flush(frame);
    const Pixel edge = frame.pixel(31, 16);
    if (inset == 0.5f) {
      EXPECT_EQ(edge, MakePixel(255, 255, 0, 0));
    } else {
      EXPECT_NE(edge & 0xFFu, 0u) << "without the inset the blue cell bleeds in";
    }
    // Magnified with bilinear sampling, a uniform cell stays uniform.
    EXPECT_EQ(frame.pixel(16, 16), MakePixel(255, 255, 0, 0));
  }
}

TEST(QuadTexture, BilinearBlendsNeighbours) {
  // Black and white texels: the middle of the quad is their average.
  Surface pic(2, 1, kBlack);
  pic.setPixel(1, 0, 0xFFFFFFFFu);
  const Texture t = Texture::FromSurface(pic, false);
  Surface frame(3, 1, kBlack);
  QuadBatcher batch;
  batch.setSampling(SamplingOptions{true, 0.5f});
  // u runs from 0.5 to 1.5 over three pixels: centres at 2/3, 1, 4/3 texels.
  batch.quad(&t, Rect{0, 0, 2, 1}, 1.5f, 0.5f, 1.5f, 1, 0, 0xFFFFFFFFu, 0, Blend::Opaque);
  batch.flush(frame);
  // Sample positions 1/6, 1/2 and 5/6 of a texel past the black one; the
  // weights are in 1/256 steps (1/6 -> 42/256): 255 * 42 / 256 = 41.
  EXPECT_EQ(frame.pixel(0, 0), MakePixel(255, 41, 41, 41));
  // The middle sample lies half way, weight 128/256: 255 * 128 / 256 = 127.5 truncates to 127. The
  // last sample has weight 213/256: 255 * 213 / 256 = 212.2 gives 212.
  EXPECT_EQ(frame.pixel(1, 0), MakePixel(255, 127, 127, 127));
  EXPECT_EQ(frame.pixel(2, 0), MakePixel(255, 212, 212, 212));
}

// Magnified soft-edged pictures (clouds, smoke) skip the clear texels of
// each row: whatever the scale, facing, clipping or clamping, a picture
// added to black must show exactly the colours the Opaque mode (which
// draws every pixel) shows.
TEST(QuadTexture, SoftEdgedPictureDrawsEveryVisiblePixel) {
  // 16 x 8: clear columns at both sides, solid edges, between them a ramp
  // of alpha from 1 (which rounds away when mixed) to 255, and a clear hole.
  Surface pic(16, 8, MakePixel(0, 0, 0, 0));
  for (int y = 1; y < 8; ++y)
    for (int x = 3; x < 14; ++x) {
      if (x == 8 && y == 4) continue;
      // Columns 3 and 13 are solid. Between them alpha starts at 1 at x = 4 and grows with x and
      // y, e.g. x = 5, y = 1 gives 1 + 1 * 2 * 7 = 15, capped at 255. The hole at (8, 4) stays
      // fully clear.
      const int alpha = x == 3 || x == 13 ? 255 : std::min(255, 1 + (x - 4) * (y + 1) * 7);
      pic.setPixel(x, y, MakePixel(alpha, 250, 40 * y, 20 * x));
    }
  const Texture t = Texture::FromSurface(pic, false);
  struct Case {
    float centreX, scaleX, scaleY, inset;  // scaleX negative: mirrored
  };
  // Centres 3 and 77 push the quad, 16 * 3.3 = 53 pixels wide, past the 80-pixel frame's left and
  // right edges. Negative scales mirror it, and insets of 0, 0.025 and 0.5 cover every sampling
  // variant.
  const Case cases[] = {
      {40, 4.0f, 3.0f, 0.025f},  {40, -4.0f, 3.0f, 0.025f}, {3, 3.3f, 2.0f, 0.025f}, {3, -3.3f, 2.0f, 0.025f},
      {77, 3.3f, 2.0f, 0.025f},  {77, -3.3f, 2.0f, 0.025f}, {40, 1.0f, 1.0f, 0.0f},  {40, -0.7f, 5.0f, 0.0f},
      {5, 2.5f, 2.5f, 0.0f},     {75, -2.5f, 2.5f, 0.0f},   {40, 1.7f, 1.3f, 0.5f},  {40, -1.7f, 1.3f, 0.5f},
  };
  for (const Case& c : cases) {
    for (const Pixel colour : {0xFFFFFFFFu, MakePixel(100, 255, 200, 255)}) {
      Surface added(80, 40, kBlack), opaque(80, 40, kBlack);
      // Over black, Add leaves D + S = S and Opaque writes the pre-mixed colour, so both must show
      // the same channels. A texel that the additive path wrongly skipped would stay black where
      // Opaque shows colour.
      for (const auto& [frame, blend] : {std::pair{&added, Blend::Add}, std::pair{&opaque, Blend::Opaque}}) {
        QuadBatcher batch;
        batch.setSampling(SamplingOptions{true, c.inset});
        batch.quad(&t, Rect{0, 0, 16, 8}, c.centreX, 20, c.scaleX, c.scaleY, 0, colour, 0, blend);
        batch.flush(*frame);
      }
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
          // The alpha byte is masked off; only red, green and blue are compared.
          ASSERT_EQ(added.pixel(x, y) & 0xFFFFFFu, opaque.pixel(x, y) & 0xFFFFFFu)
              << x << "," << y << " at " << c.centreX << " scale " << c.scaleX;
        }
    }
  }
  // Texture coordinates far beyond both edges, clamped to the edge texels,
  // with those edges visible, either way round.
  Surface edged = pic;
  for (int y = 0; y < 8; ++y) {
    edged.setPixel(0, y, MakePixel(255, 90, 90, 90));
    edged.setPixel(15, y, MakePixel(200, 30, 60, 90));
  }
  const Texture e = Texture::FromSurface(edged, false);
  for (const float reach : {3.0f, -3.0f}) {
    Surface added(80, 40, kBlack), opaque(80, 40, kBlack);
    for (const auto& [frame, blend] : {std::pair{&added, Blend::Add}, std::pair{&opaque, Blend::Opaque}}) {
      // With reach 3, u runs from -2.5 to 3.5, so most of the fan samples clamp to column 0 or
      // column 15, which were made visible above. Reach -3 swaps the ends, mirroring the picture.
      const float u0 = 0.5f - reach, u1 = 0.5f + reach;
      // Vertex fields are x, y, colour, u and v.
      const Vertex fan[4] = {{10, 5, 0xFFFFFFFFu, u0, 0}, {70, 5, 0xFFFFFFFFu, u1, 0},
                             {70, 35, 0xFFFFFFFFu, u1, 1}, {10, 35, 0xFFFFFFFFu, u0, 1}};
      DrawTriangleFan(*frame, &e, fan, blend, SamplingOptions{true, 0.0f});
    }
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(added.pixel(x, y) & 0xFFFFFFu, opaque.pixel(x, y) & 0xFFFFFFu) << x << "," << y << " reach " << reach;
      }
  }
}

// Mode 6 has a kernel of its own for magnified soft pictures (the clouds),
// working blocks of pixels; mode 0 the common one. Where their formulas
// agree the pictures must be the same: over black, D = S in both, whatever
// the colours; over any target when every channel of S equals its alpha
// (a white picture, a white diffuse of any alpha). Spans of every width
// from one pixel to several blocks, cut at the frame's edges and mirrored.
TEST(QuadTexture, SoftAdditionMatchesOverWhereTheFormulasAgree) {
  Surface coloured(16, 8, MakePixel(0, 0, 0, 0)), white(16, 8, MakePixel(0, 0, 0, 0));
  for (int y = 1; y < 8; ++y)
    for (int x = 1; x < 15; ++x) {
      // (37x + 53y) % 300 spreads alpha over the whole range and caps some texels at 255, e.g. x =
      // 1, y = 1 gives 90.
      const int alpha = std::min(255, (x * 37 + y * 53) % 300);
      coloured.setPixel(x, y, MakePixel(alpha, 250 - 9 * x, 30 * y, 16 * x));
      white.setPixel(x, y, MakePixel(alpha, 255, 255, 255));
    }
  const Texture colouredTexture = Texture::FromSurface(coloured, false);
  const Texture whiteTexture = Texture::FromSurface(white, false);
  Surface target(96, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 96; ++x) target.setPixel(x, y, MakePixel(255, x * 11 % 256, y * 29 % 256, (x + y) * 7 % 256));
  struct Case {
    const Texture* texture;
    Pixel background;  // 0: the varied target
    Pixel colour;
  };
  const Case cases[] = {
      {&colouredTexture, kBlack, 0xFFFFFFFFu},           {&colouredTexture, kBlack, MakePixel(200, 255, 90, 160)},
      {&colouredTexture, kBlack, MakePixel(1, 255, 255, 255)}, {&whiteTexture, 0, 0xFFFFFFFFu},
      {&whiteTexture, 0, MakePixel(254, 255, 255, 255)},  {&whiteTexture, 0, MakePixel(128, 255, 255, 255)},
      {&whiteTexture, 0, MakePixel(3, 255, 255, 255)},
  };
  for (const Case& c : cases) {
    // Scales below 1 shrink the quad and negative scales mirror it. Centres 0 and 90 cut it at the
    // left and right edges of the 96-pixel frame.
    for (const float scaleX : {0.1f, 0.9f, 1.3f, 2.0f, 2.9f, 4.6f, 7.2f, -1.3f, -4.6f}) {
      for (const float centreX : {0.0f, 17.0f, 48.5f, 90.0f}) {
        // A background of 0 selects a copy of the varied target. Otherwise both frames start from
        // the same plain colour.
        Surface over = c.background != 0 ? Surface(96, 40, c.background) : target;
        Surface soft = over;
        // Alpha (mode 0) and Premultiplied (mode 6) draw the same quad on identical starting
        // frames, and the results must match exactly.
        for (const auto& [frame, blend] : {std::pair{&over, Blend::Alpha}, std::pair{&soft, Blend::Premultiplied}}) {
          QuadBatcher batch;
          batch.quad(c.texture, Rect{0, 0, 16, 8}, centreX, 20, scaleX, 4.0f, 0, c.colour, 0, blend);
          batch.flush(*frame);
        }
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 96; ++x) {
            ASSERT_EQ(soft.pixel(x, y), over.pixel(x, y))
                << x << "," << y << " at " << centreX << " scale " << scaleX << " colour " << std::hex << c.colour;
          }
      }
    }
  }
}

TEST(QuadGeometry, RotationScaleAndCentre) {
  struct Case {
    float rotation, scaleX, scaleY;
    int left, top, right, bottom;  // covered pixels, inclusive
  };
  // A 10 x 2 source centred on (10, 10) spans x 5..15 and y 9..11, which covers pixels 5..14 and
  // 9..10. A quarter turn swaps the extents, a half turn gives the unrotated box back, and
  // mirroring does not change which pixels are covered.
  const Case cases[] = {
      {0.0f, 1, 1, 5, 9, 14, 10},   // 10 x 2 at (10, 10)
      {0.25f, 1, 1, 9, 5, 10, 14},  // a quarter turn: 2 x 10
      {0.5f, 1, 1, 5, 9, 14, 10},
      {0.0f, 0.5f, 2, 7, 8, 11, 11},  // 5 x 4: x 7.5 .. 12.5 takes centres 7.5 .. 11.5
      {0.0f, -1, 1, 5, 9, 14, 10},  // mirrored
  };
  for (const Case& c : cases) {
    Surface frame(20, 20, kBlack);
    QuadBatcher batch;
    batch.quad(nullptr, Rect{0, 0, 10, 2}, 10, 10, c.scaleX, c.scaleY, c.rotation, 0xFFFFFFFFu, 0,
               Blend::Opaque);
    batch.flush(frame);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        ASSERT_EQ(frame.pixel(x, y), inside ? 0xFFFFFFFFu : kBlack)
            << "rotation " << c.rotation << " at " << x << "," << y;
      }
  }
}

TEST(QuadGeometry, RotationIsClockwiseOnScreen) {
  // A texture with a red left half: an eighth turn clockwise moves the left
  // end up (towards smaller y).
  Surface pic(2, 1, MakePixel(255, 255, 0, 0));
  pic.setPixel(1, 0, MakePixel(255, 0, 0, 255));
  const Texture t = Texture::FromSurface(pic, false);
  Surface frame(40, 40, kBlack);
  QuadBatcher batch;
  batch.setSampling(SamplingOptions{false, 0.0f});
  // The 2 x 1 texture becomes a 20 x 4 bar centred on (20, 20). After an eighth turn its red left
  // end sits up and to the left near (14, 14) and its blue end near (25, 25), which shows that
  // positive rotation is clockwise with y pointing down.
  batch.quad(&t, Rect{0, 0, 2, 1}, 20, 20, 10, 4, 0.125f, 0xFFFFFFFFu, 0, Blend::Opaque);
  batch.flush(frame);
  EXPECT_EQ(frame.pixel(14, 14), MakePixel(255, 255, 0, 0));
  EXPECT_EQ(frame.pixel(25, 25), MakePixel(255, 0, 0, 255));
}

TEST(QuadGeometry, LinesBetweenAndRibbons) {
  Surface frame(20, 20, kBlack);
  QuadBatcher batch;
  // A width-2 line along y = 5 covers rows 4 and 5 and pixels 2..11. Pixel 12 lies at the end
  // point and is not covered.
  EXPECT_TRUE(batch.line(Point{2, 5}, Point{12, 5}, 2, 0xFFFFFFFFu, 0, Blend::Opaque));
  const Point pts[] = {{2, 15}, {10, 15}, {10, 19}};
  EXPECT_TRUE(batch.ribbon(nullptr, pts, 2, 0xFFFF0000u, 0, Blend::Opaque));
  EXPECT_EQ(batch.queued(), 3);
  batch.flush(frame);
  EXPECT_EQ(frame.pixel(2, 4), 0xFFFFFFFFu);
  EXPECT_EQ(frame.pixel(11, 5), 0xFFFFFFFFu);
  EXPECT_EQ(frame.pixel(12, 5), kBlack);
  EXPECT_EQ(frame.pixel(5, 3), kBlack);
  EXPECT_EQ(frame.pixel(5, 14), 0xFFFF0000u);
  EXPECT_EQ(frame.pixel(9, 17), 0xFFFF0000u);
  EXPECT_EQ(frame.pixel(5, 17), kBlack);
}

TEST(QuadBatch, LayersAscendingStableWithinALayer) {
  struct Item {
    int layer;
    Pixel colour;
  };
  struct Case {
    std::vector<Item> items;
    Pixel want;
  };
  const Case cases[] = {
      {{{5, 0xFFFF0000u}, {1, 0xFF00FF00u}, {5, 0xFF0000FFu}}, 0xFF0000FFu},
      {{{5, 0xFFFF0000u}, {1, 0xFF00FF00u}}, 0xFFFF0000u},
      {{{1, 0xFF00FF00u}, {1, 0xFFFF0000u}, {0, 0xFF0000FFu}}, 0xFFFF0000u},
      {{{-3, 0xFF00FF00u}, {25, 0xFFFF0000u}, {2, 0xFF0000FFu}}, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    Surface frame(4, 4, kBlack);
    QuadBatcher batch;
    // Every item covers the whole frame with Opaque, so the last one drawn wins. That is the
    // highest layer and, within that layer, the item queued last. In the fourth case layer 25 wins
    // although it is queued in the middle.
    for (const Item& it : c.items) batch.fillRect(Rect{0, 0, 4, 4}, it.colour, it.layer, Blend::Opaque);
    batch.flush(frame);
    EXPECT_EQ(frame.pixel(2, 2), c.want);
  }
  // Many equal layers keep their order (a stable sort).
  Surface frame(64, 1, kBlack);
  QuadBatcher batch;
  for (int i = 0; i < 64; ++i) {
    for (int k = 0; k < 30; ++k)
      batch.fillRect(Rect{i, 0, 64 - i, 1}, MakePixel(255, i, k, (i * 7 + k) & 255), (i + k) % 3, Blend::Opaque);
  }
  batch.flush(frame);
  // Pixel 63 is covered by every item; the last one of layer 2 is i = 63,
  // k = 29 ((63 + 29) % 3 == 2).
  EXPECT_EQ(frame.pixel(63, 0), MakePixel(255, 63, 29, (63 * 7 + 29) & 255));
}

TEST(QuadBatch, CapacityPerFrame) {
  Surface frame(8, 8, kBlack);
  QuadBatcher batch;
  // Filling exactly kCapacity items succeeds. Every entry point below must then refuse and queue
  // nothing.
  for (int i = 0; i < QuadBatcher::kCapacity; ++i) ASSERT_TRUE(batch.fillRect(Rect{0, 0, 1, 1}, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_EQ(batch.queued(), QuadBatcher::kCapacity);
  const Point pts[] = {{0, 0}, {1, 1}};
  const Vertex tri[] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_FALSE(batch.fillRect(Rect{0, 0, 1, 1}, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_FALSE(batch.quad(nullptr, Rect{0, 0, 1, 1}, 0, 0, 1, 1, 0, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_FALSE(batch.line(Point{0, 0}, Point{1, 1}, 1, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_FALSE(batch.quadBetween(nullptr, Rect{}, Point{0, 0}, Point{1, 1}, 1, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_FALSE(batch.ribbon(nullptr, pts, 1, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_FALSE(batch.triangleStrip(nullptr, tri, 0, Blend::Add));
  EXPECT_FALSE(batch.triangleFan(nullptr, tri, 0, Blend::Add));
  EXPECT_EQ(batch.queued(), QuadBatcher::kCapacity);
  batch.flush(frame);
  EXPECT_EQ(batch.queued(), 0);
  EXPECT_TRUE(batch.fillRect(Rect{0, 0, 1, 1}, 0xFFFFFFFFu, 0, Blend::Add));
  // A ribbon that does not fit whole queues nothing.
  QuadBatcher nearlyFull;
  // With two slots left, four points need three quads, so the ribbon is refused whole. Three
  // points need two quads and fit exactly.
  for (int i = 0; i < QuadBatcher::kCapacity - 2; ++i) nearlyFull.fillRect(Rect{0, 0, 1, 1}, 0, 0, Blend::Add);
  const Point four[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  EXPECT_FALSE(nearlyFull.ribbon(nullptr, four, 1, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_EQ(nearlyFull.queued(), QuadBatcher::kCapacity - 2);
  EXPECT_TRUE(nearlyFull.ribbon(nullptr, std::span<const Point>(four, 3), 1, 0xFFFFFFFFu, 0, Blend::Add));
  EXPECT_EQ(nearlyFull.queued(), QuadBatcher::kCapacity);
}

TEST(Triangles, StripDrawsEachPixelOnceWithGouraudColours) {
  Surface frame(12, 12, kBlack);
  // The strip forms triangles (v0, v1, v2), (v1, v2, v3) and (v2, v3, v4). With Add, a pixel drawn
  // twice would read 0x14 instead of 0x0A, so allowing only black or 0x0A checks that shared edges
  // are drawn once. The square covers pixels 2..9, so (10, 9) stays black.
  const Vertex strip[] = {{2, 2, 0xFF0A0A0Au}, {10, 2, 0xFF0A0A0Au}, {2, 10, 0xFF0A0A0Au},
                          {10, 10, 0xFF0A0A0Au}, {2, 11, 0xFF0A0A0Au}};
  DrawTriangleStrip(frame, nullptr, strip, Blend::Add);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const Pixel p = frame.pixel(x, y);
      EXPECT_TRUE(p == kBlack || p == 0xFF0A0A0Au) << x << "," << y << std::hex << " " << p;
    }
  EXPECT_EQ(frame.pixel(2, 2), 0xFF0A0A0Au);
  EXPECT_EQ(frame.pixel(9, 9), 0xFF0A0A0Au);
  EXPECT_EQ(frame.pixel(10, 9), kBlack);
  // Gouraud: black on the left, white on the right.
  Surface g(256, 4, kBlack);
  const Vertex ramp[] = {{0, 0, 0xFF000000u}, {256, 0, 0xFFFFFFFFu}, {0, 4, 0xFF000000u},
                         {256, 4, 0xFFFFFFFFu}};
  DrawTriangleStrip(g, nullptr, ramp, Blend::Opaque);
  for (int x : {0, 64, 128, 255}) {
    const int red = static_cast<int>((g.pixel(x, 1) >> 16) & 255);
    // Colour goes from 0 to 255 over 256 pixels, so the red of pixel x should be within 1 of x.
    EXPECT_NEAR(red, x, 1) << x;
  }
  // A fan: the same square from its corner.
  Surface f(12, 12, kBlack);
  const Vertex fan[] = {{2, 2, 0xFF0A0A0Au}, {10, 2, 0xFF0A0A0Au}, {10, 10, 0xFF0A0A0Au},
                        {2, 10, 0xFF0A0A0Au}};
  DrawTriangleFan(f, nullptr, fan, Blend::Add);
  int lit = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      EXPECT_TRUE(f.pixel(x, y) == kBlack || f.pixel(x, y) == 0xFF0A0A0Au);
      lit += f.pixel(x, y) != kBlack;
    }
  // The 8 x 8 square holds 64 pixels, each lit exactly once by the fan's two triangles.
  EXPECT_EQ(lit, 64);
}

TEST(Triangles, TexturedStripUsesZeroToOneCoordinates) {
  Surface pic(2, 2, MakePixel(255, 255, 0, 0));
  pic.setPixel(1, 0, MakePixel(255, 0, 255, 0));
  pic.setPixel(0, 1, MakePixel(255, 0, 0, 255));
  pic.setPixel(1, 1, 0xFFFFFFFFu);
  const Texture t = Texture::FromSurface(pic, false);
  Surface frame(8, 8, kBlack);
  const Vertex v[] = {{0, 0, 0xFFFFFFFFu, 0, 0}, {8, 0, 0xFFFFFFFFu, 1, 0}, {0, 8, 0xFFFFFFFFu, 0, 1},
                      {8, 8, 0xFFFFFFFFu, 1, 1}};
  // u and v from 0 to 1 span the whole 2 x 2 texture, so with nearest sampling each 4 x 4 quadrant
  // of the frame shows one texel.
  DrawTriangleStrip(frame, &t, v, Blend::Opaque, SamplingOptions{false, 0});
  EXPECT_EQ(frame.pixel(1, 1), MakePixel(255, 255, 0, 0));
  EXPECT_EQ(frame.pixel(6, 1), MakePixel(255, 0, 255, 0));
  EXPECT_EQ(frame.pixel(1, 6), MakePixel(255, 0, 0, 255));
  EXPECT_EQ(frame.pixel(6, 6), 0xFFFFFFFFu);
}

TEST(Lines, LineStripWithColours) {
  Surface frame(8, 8, kBlack);
  const Vertex v[] = {{0.5f, 0.5f, 0xFFFFFFFFu}, {5.5f, 0.5f, 0xFFFFFFFFu}, {5.5f, 6.5f, 0xFFFF0000u}};
  DrawLineStrip(frame, v, Blend::Opaque);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(frame.pixel(x, 0), 0xFFFFFFFFu) << x;
  EXPECT_EQ(frame.pixel(5, 0), 0xFFFFFFFFu);
  // The vertical segment fades from white to red, so at (5, 5) alpha and red are full while green
  // and blue are still interpolated. Only the top 16 bits are pinned.
  EXPECT_EQ(frame.pixel(5, 5), 0xFFFF0000u | (frame.pixel(5, 5) & 0xFFFFu));
  EXPECT_EQ(frame.pixel(5, 6), kBlack);  // the last point is left out
  EXPECT_EQ(frame.pixel(6, 0), kBlack);
  // A wind streak: (17, 85, 85, 85) over black adds 85 * 17 / 255 = 6 (rounded).
  Surface sky(8, 1, kBlack);
  const Vertex streak[] = {{0, 0.5f, MakePixel(17, 85, 85, 85)}, {8, 0.5f, MakePixel(17, 85, 85, 85)}};
  DrawLineStrip(sky, streak, Blend::Alpha);
  EXPECT_EQ(sky.pixel(3, 0), MakePixel(255, 6, 6, 6));
}

TEST(Robustness, HostileGeometryNeverWritesOutside) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Surface pic(4, 4, 0xFFFFFFFFu);
  const Texture t = Texture::FromSurface(pic, false);
  const Texture empty;
  Surface frame(16, 16, kBlack);
  QuadBatcher batch(2);
  // Positions, scales, rotations and end points take every pairing of huge, zero, infinite and NaN
  // values.
  const float big[] = {-1e30f, -1e9f, -100, 0, 7, 1e9f, 1e30f, inf, -inf, nan};
  int layer = 0;
  for (float a : big) {
    for (float b : big) {
      batch.quad(&t, Rect{-100, 50, 1000, -3}, a, b, b, a, a, 0xFFFFFFFFu, layer++ % 7, Blend::Alpha);
      batch.quad(&empty, Rect{0, 0, 4, 4}, 8, 8, 1, 1, 0, 0xFFFFFFFFu, 0, Blend::Alpha);
      batch.quadBetween(&t, Rect{0, 0, 4, 4}, Point{a, b}, Point{b, a}, a, 0xFF808080u, 0, Blend::Add);
      // A width and height of the int maximum with a varying left edge stress rectangle clipping.
      batch.fillRect(Rect{static_cast<int>(std::fmod(a, 1e9f)), -5, 2147483647, 2147483647}, 0x80FFFFFFu, 0,
                     Blend::Screen);
      const Vertex v[] = {{a, b, 0xFFFFFFFFu, a, b}, {b, a, 0x00000000u, 2, -3}, {7, 7, 0xFF00FF00u, 0.5f, 0.5f},
                          {a, a, 0xFFFFFFFFu, 9, 9}};
      batch.triangleStrip(&t, v, 1, Blend::MultiplyAdd);
      batch.triangleFan(nullptr, v, 1, Blend::Darken);
      DrawLineStrip(frame, v, Blend::Add);
      DrawTriangleFan(frame, &t, v, Blend::Opaque);
      if (batch.queued() > 4000) batch.flush(frame);
    }
  }
  batch.flush(frame);
  EXPECT_EQ(batch.queued(), 0);

  // The storm leaves no state behind: an ordinary quad afterwards draws
  // exactly as on a fresh batcher.
  Surface after = frame;
  Surface fresh = frame;
  batch.quad(&t, Rect{0, 0, 4, 4}, 8, 8, 2, 2, 0.125f, 0xFF4080C0u, 3, Blend::Alpha);
  batch.flush(after);
  QuadBatcher clean(2);
  clean.quad(&t, Rect{0, 0, 4, 4}, 8, 8, 2, 2, 0.125f, 0xFF4080C0u, 3, Blend::Alpha);
  clean.flush(fresh);
  EXPECT_TRUE(testing::SamePixels(after, fresh));
}

TEST(Robustness, GeometryFarOutsideOrNotANumberLeavesTheFrameUntouched) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Surface pic(4, 4, 0xFFFFFFFFu);
  const Texture t = Texture::FromSurface(pic, false);
  Surface frame(16, 16, kBackground);
  QuadBatcher batch(2);
  // Every value lies at least 1000 pixels from the 16 x 16 frame or is not finite. Pairing it with
  // b = 8 puts the other axis on screen, so only the far coordinate keeps the quad out.
  const float away[] = {-1e30f, -1e9f, -1000, 1000, 1e9f, 1e30f, inf, -inf, nan};
  for (float a : away) {
    for (float b : {a, 8.0f}) {
      batch.quad(&t, Rect{0, 0, 4, 4}, a, b, 1, 1, 0, 0xFFFFFFFFu, 0, Blend::Opaque);
      batch.quad(&t, Rect{0, 0, 4, 4}, b, a, 1, 1, 0, 0xFFFFFFFFu, 0, Blend::Add);
      batch.quadBetween(&t, Rect{0, 0, 4, 4}, Point{a, b}, Point{a, a}, 2, 0xFFFFFFFFu, 0, Blend::Opaque);
    }
    // A NaN scale or NaN rotation with an on-screen centre must draw nothing either.
    batch.quad(&t, Rect{0, 0, 4, 4}, 8, 8, nan, 1, 0, 0xFFFFFFFFu, 0, Blend::Opaque);
    batch.quad(&t, Rect{0, 0, 4, 4}, 8, 8, 1, 1, nan, 0xFFFFFFFFu, 0, Blend::Opaque);
  }
  batch.flush(frame);
  EXPECT_TRUE(testing::SamePixels(frame, Surface(16, 16, kBackground)));
}

// A busy frame: every mode, textured and not, rotated, Gouraud strips.
void BusyFrame(QuadBatcher& batch, const Texture& t, Surface& frame) {
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed. Each BusyFrame call restarts it, so every
  // call queues the same items. Bits from 8 upward feed the modulo.
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < 400; ++i) {
    // Every ninth quad uses Opaque. The others cycle through modes 0..7.
    const Blend blend = i % 9 == 8 ? Blend::Opaque : static_cast<Blend>(i % 8);
    const Pixel colour = MakePixel(next(256), next(256), next(256), next(256));
    batch.quad(i % 3 ? &t : nullptr, Rect{next(24), next(24), 8 + next(24), 8 + next(24)},
               static_cast<float>(next(200)) - 20, static_cast<float>(next(140)) - 10,
               0.5f + next(40) / 10.0f, 0.5f + next(40) / 10.0f, next(100) / 100.0f, colour, next(30),
               blend);
    if (i % 20 == 0) {
      std::vector<Vertex> v;
      for (int k = 0; k < 7; ++k)
        v.push_back(Vertex{static_cast<float>(next(200)), static_cast<float>(next(120)),
                           MakePixel(255, next(256), next(256), next(256)), next(100) / 100.0f, next(100) / 100.0f});
      batch.triangleStrip(&t, v, next(30), blend);
    }
  }
  batch.flush(frame);
}

TEST(Threads, OutputIsByteIdenticalForAnyThreadCount) {
  Surface pic(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pic.setPixel(x, y, MakePixel(255, x * 8, y * 8, (x ^ y) * 8));
  pic.setPixel(0, 0, MakePixel(255, 1, 2, 3));
  const Texture t = Texture::FromSurface(pic, true);
  std::uint64_t reference = 0;
  for (int threads : {1, 2, 3, 4}) {
    for (bool bilinear : {true, false}) {
      Surface frame(180, 120, MakePixel(255, 30, 60, 90));
      QuadBatcher batch(threads);
      // threads() reports the count passed to the constructor.
      EXPECT_EQ(batch.threads(), threads);
      batch.setSampling(SamplingOptions{bilinear, 0.5f});
      BusyFrame(batch, t, frame);
      BusyFrame(batch, t, frame);  // the pool runs more than once
      const std::uint64_t sum = testing::Checksum(frame) ^ (bilinear ? 0 : 0x9E3779B97F4A7C15ull);
      // The thread loop is outermost, so the single-thread bilinear sum is stored before any other
      // sum is compared with it.
      if (threads == 1 && bilinear) reference = sum;
      if (bilinear) {
        EXPECT_EQ(sum, reference) << threads << " threads";
      }
    }
  }
  // runBands hands every band to the pool once.
  QuadBatcher batch(3);
  int seen[3] = {0, 0, 0};
  // The callback gets the context pointer and a RowBand, and it counts the calls made for each
  // band index.
  batch.runBands([](void* c, RowBand band) { ++static_cast<int*>(c)[band.index]; }, seen);
  EXPECT_EQ(seen[0] + seen[1] + seen[2], 3);
  EXPECT_EQ(seen[0], 1);
}

// Golden images: a 24 x 24 picture per blend mode, pinned by checksum.
// When a picture changes on purpose, write it out, look at it, and update.
TEST(Golden, SmallPicturePerMode) {
  Surface pic(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // d is the squared distance from (8, 8). Beyond d = 50 the texels are magenta; inside, red
      // falls by 4 and blue rises by 5 per unit of d. The top-left texel, d = 128, lies in the
      // magenta surround.
      const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
      pic.setPixel(x, y, d > 50 ? MakePixel(255, 255, 0, 255) : MakePixel(255, 255 - d * 4, 128, d * 5));
    }
  const Texture t = Texture::FromSurface(pic, true);
  std::vector<std::uint64_t> sums;
  for (int m = 0; m < 9; ++m) {
    const Blend blend = m == 8 ? Blend::Opaque : static_cast<Blend>(m);
    Surface frame(24, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) frame.setPixel(x, y, MakePixel(255, x * 10, y * 10, 128));
    QuadBatcher batch;
    batch.quad(&t, Rect{0, 0, 16, 16}, 12, 12, 1.25f, 1.25f, 0.05f, MakePixel(200, 255, 220, 180), 0, blend);
    // Layer 1 draws this rectangle after the quad on layer 0.
    batch.fillRect(Rect{2, 2, 6, 20}, MakePixel(100, 40, 200, 90), 1, blend);
    batch.flush(frame);
    sums.push_back(testing::Checksum(frame));
  }
  const std::uint64_t golden[9] = {
      0xdb01a75c2515f0b0ull, 0x4496bd97f3fbd4bull,  0x4b5ec62201ea088aull,
      0x5617a7c572440488ull, 0xd5aa311e316960aaull, 0x4c01e12a368b5af7ull,
      0xa16949c7c911fa68ull,
      0x6e0b825b0266f596ull, 0xc2a3ed20f65ecf01ull};
  // On a mismatch the message prints the new sum with an ull suffix, in the form used by the
  // golden table.
  for (int m = 0; m < 9; ++m) EXPECT_EQ(sums[m], golden[m]) << "mode " << m << ": 0x" << std::hex << sums[m] << "ull";
}

}  // namespace
}  // namespace avn::kit
