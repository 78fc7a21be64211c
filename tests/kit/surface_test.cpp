/*
 * Checks Surface and RowBand. Surface is tested for fill on creation, size, being empty for
 * non-positive sizes, reads outside it giving 0 while writes there do nothing, and a colour key
 * that compares red, green and blue only. RowBand is tested to split rows so that each row belongs
 * to exactly one band, with next() finding a band's following row.
 */
#include "presentation/kit/surface.h"

#include <gtest/gtest.h>

namespace avn::kit {
namespace {

TEST(Surface, CreatesFilledAndReportsSize) {
  // MakePixel packs alpha, red, green, blue into 0xAARRGGBB, so (255, 1, 2, 3) reads back as
  // 0xFF010203.
  Surface s(3, 2, MakePixel(255, 1, 2, 3));
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 2);
  EXPECT_FALSE(s.empty());
  EXPECT_EQ(s.pixel(2, 1), 0xFF010203u);
}

TEST(Surface, NonPositiveSizeIsEmpty) {
  // A zero or negative dimension empties the surface and reports width 0, even when the other
  // dimension is positive.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}}) {
    Surface s(w, h);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.pixel(0, 0), 0u);
  }
}

TEST(Surface, OutOfRangeReadsGiveZeroAndWritesDoNothing) {
  Surface s(2, 2, 0xFF000000u);
  // The last pair tests coordinates far beyond the surface.
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}};
  for (auto [x, y] : outside) {
    s.setPixel(x, y, 0xFFFFFFFFu);
    EXPECT_EQ(s.pixel(x, y), 0u);
  }
  // None of the refused writes reached a real pixel.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(s.pixel(x, y), 0xFF000000u);
  s.setPixel(1, 1, 0xFF123456u);
  EXPECT_EQ(s.pixel(1, 1), 0xFF123456u);
  s.fill(0xFFABCDEFu);
  EXPECT_EQ(s.pixel(0, 1), 0xFFABCDEFu);
}

TEST(Surface, ColourKeyMatchesRgbOnly) {
  Surface s(1, 1);
  // With no key set, no pixel counts as keyed.
  EXPECT_FALSE(s.isKeyed(0));
  s.setColorKey(MakePixel(0, 255, 0, 255));
  struct Case {
    Pixel p;
    bool keyed;
  };
  // Alpha is ignored, so 0x00FF00FF and 0x12FF00FF match the key, while a change of one step in
  // red, green or blue does not.
  const Case cases[] = {{0xFFFF00FFu, true},
                        {0x00FF00FFu, true},
                        {0x12FF00FFu, true},
                        {0xFFFF00FEu, false},
                        {0xFFFE00FFu, false},
                        {0xFFFF01FFu, false}};
  for (const Case& c : cases) EXPECT_EQ(s.isKeyed(c.p), c.keyed) << std::hex << c.p;
}

TEST(RowBand, BandsCoverEveryRowExactlyOnce) {
  for (int count : {1, 2, 3, 5}) {
    for (int y = 0; y < 200; ++y) {
      int owners = 0;
      // For every band count tried, each of the first 200 rows must have exactly one owning band.
      for (int band = 0; band < count; ++band) owners += RowBand{band, count}.owns(y) ? 1 : 0;
      EXPECT_EQ(owners, 1) << "row " << y << " of " << count;
    }
    for (int band = 0; band < count; ++band) {
      const RowBand b{band, count};
      for (int y = 0; y < 200; ++y) {
        // next(y) is the first owned row at or after y: it is at least y, it is owned, and no
        // owned row lies between.
        const int n = b.next(y);
        EXPECT_GE(n, y);
        EXPECT_TRUE(b.owns(n));
        for (int k = y; k < n; ++k) EXPECT_FALSE(b.owns(k));
      }
    }
  }
}

}  // namespace
}  // namespace avn::kit
