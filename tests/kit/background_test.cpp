/*
 * Tests Background, a grid of cells in which each cell names a chip, a rectangle taken from a
 * Surface, drawn into a frame with a scroll that wraps. Coded pictures make each expected pixel
 * computable from map coordinates, so the tests rebuild the wrap, the chip lookup and the clipping
 * by hand and compare pixel by pixel. Further cases cover the game's three layouts, runs of one
 * chip, color-key transparency, the opaque() result, invalid input and drawing in row bands.
 */
#include "presentation/kit/background.h"

#include <gtest/gtest.h>

#include <climits>

#include "kit_test_util.h"

namespace avn::kit {
namespace {

// A picture whose every pixel encodes its own coordinates.
Surface Coded(int w, int h) {
  // One channel stays 255, two carry x and y modulo 256, and the fourth holds their high bits.
  // This keeps every pixel of a picture up to 4096 by 4096 distinct.
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, MakePixel(255, x & 255, y & 255, (x >> 8) * 16 + (y >> 8)));
  return s;
}

TEST(Background, WrapsInBothDirections) {
  // Two chips of 4x3 from one picture, a 2 x 2 grid: map 8 x 6.
  Surface pic = Coded(8, 3);
  Background bg;
  bg.setup(4, 3, 2, 2);
  bg.setChip(0, &pic, 0, 0, false);
  bg.setChip(1, &pic, 4, 0, false);
  bg.setCell(0, 0, 0);
  bg.setCell(1, 0, 1);
  bg.setCell(0, 1, 1);
  bg.setCell(1, 1, 0);
  struct Case {
    int sx, sy;
  };
  // The INT_MAX and INT_MIN scrolls check that wrapping works at the extremes. The expected
  // position is therefore computed in long long.
  const Case cases[] = {{0, 0}, {3, 2}, {-5, -4}, {17, -13}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
  for (const Case& c : cases) {
    bg.setScroll(c.sx, c.sy);
    Surface frame(11, 9);
    bg.draw(frame);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 11; ++x) {
        // Adding the period and taking the remainder again turns a negative remainder into 0..7.
        // For example, x = 0 with sx = 3 gives -3 % 8 = -3, then (-3 + 8) % 8 = 5.
        const long long mx = ((static_cast<long long>(x) - c.sx) % 8 + 8) % 8;
        const long long my = ((static_cast<long long>(y) - c.sy) % 6 + 6) % 6;
        const int column = static_cast<int>(mx / 4), row = static_cast<int>(my / 3);
        // The setCell calls lay a checkerboard, so chip 0 appears where column and row are both
        // even or both odd.
        const int chip = (column + row) % 2;
        const Pixel want = pic.pixel(chip * 4 + static_cast<int>(mx % 4), static_cast<int>(my % 3));
        ASSERT_EQ(frame.pixel(x, y), want) << x << "," << y << " scroll " << c.sx << "," << c.sy;
      }
    }
  }
}

// The battle sky is 40 columns of one 16x960 strip scrolled up 480 pixels. The menu is a 5x4 grid
// cut from one 640x480 picture, and the title is a single cell covering the screen.
TEST(Background, TheGamesThreeLayouts) {
  struct Case {
    int cellW, cellH, columns, rows, scrollY;
    int picW, picH;
  };
  const Case cases[] = {
      {16, 960, 40, 1, -480, 16, 960},  // battle sky
      {128, 120, 5, 4, 0, 640, 480},    // menu cells
      {640, 480, 1, 1, 0, 640, 480},    // title
  };
  for (const Case& c : cases) {
    Surface pic = Coded(c.picW, c.picH);
    Background bg;
    bg.setup(c.cellW, c.cellH, c.columns, c.rows);
    int chip = 0;
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.columns; ++col) {
        // Each cell takes the part of the picture at its own position, wrapped to the picture
        // size, so every sky column uses the whole 16-wide strip.
        const int sx = (col * c.cellW) % c.picW, sy = (r * c.cellH) % c.picH;
        bg.setChip(chip, &pic, sx, sy, false);
        bg.setCell(col, r, chip++);
      }
    }
    bg.setScroll(0, c.scrollY);
    Surface frame(640, 480);
    bg.draw(frame);
    for (int y : {0, 1, 239, 479}) {
      for (int x : {0, 15, 16, 333, 639}) {
        // y - scrollY is never negative here because scrollY is 0 or -480, so no period has to be
        // added. For example, y = 0 in the sky gives my = 480, which is row 0 of the map and
        // picture row 480.
        const int my = ((y - c.scrollY) % (c.cellH * c.rows));
        const int col = x / c.cellW, row = my / c.cellH;
        const Pixel want = pic.pixel((col * c.cellW) % c.picW + x % c.cellW, (row * c.cellH) % c.picH + my % c.cellH);
        EXPECT_EQ(frame.pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

// Whole cells of one chip side by side are copied from the first of them:
// runs of them broken by other chips, a keyed chip, an empty cell, a chip
// cut by its surface's edge and partial cells at both ends of the row.
TEST(Background, RepeatedChipsAcrossARow) {
  Surface pic = Coded(8, 2);
  Surface keyed = Coded(8, 2);
  keyed.setColorKey(keyed.pixel(1, 1));
  Background bg;
  // Twelve 4x2 cells make a 48-pixel row, wider than the 45-pixel frame, so the frame starts or
  // ends inside a cell for most scrolls.
  bg.setup(4, 2, 12, 1);
  bg.setChip(0, &pic, 0, 0, false);
  bg.setChip(1, &pic, 4, 0, false);
  bg.setChip(2, &keyed, 0, 0, true);
  bg.setChip(3, &pic, 6, 0, false);  // its last two columns lie outside the picture
  // The row holds a run of three 0s, then a 1, two 0s, the keyed chip, a 0, an empty cell, two of
  // the clipped chip 3, and a final 0 that wraps round next to the first run.
  const int cells[12] = {0, 0, 0, 1, 0, 0, 2, 0, -1, 3, 3, 0};
  for (int col = 0; col < 12; ++col) bg.setCell(col, 0, cells[col]);
  const int chipX[4] = {0, 4, 0, 6};
  for (const int scroll : {0, 1, -3, 22}) {
    bg.setScroll(scroll, 0);
    // The frame is filled first, so empty cells, keyed pixels and clipped columns show that fill.
    Surface frame(45, 2, 0xFF0000FFu);
    bg.draw(frame);
    for (int x = 0; x < 45; ++x) {
      const int mx = ((x - scroll) % 48 + 48) % 48;
      const int chip = cells[mx / 4];
      const int sx = chip < 0 ? 0 : chipX[chip] + mx % 4;
      Pixel want = 0xFF0000FFu;
      // Source columns 8 and beyond lie outside the picture and keep the fill. In chip 2 only
      // source x 1 matches the key taken from pixel (1, 1), since coded pixels are all distinct.
      if (chip >= 0 && sx < 8 && !(chip == 2 && sx == 1)) want = pic.pixel(sx, 1);
      ASSERT_EQ(frame.pixel(x, 1), want) << x << " scroll " << scroll;
    }
  }
}

// opaque() must be true only when every cell names a chip lying wholly inside its surface without
// a key in use. A transparent flag on a surface with no key still counts as opaque.
TEST(Background, OpaqueOnlyWhenEveryCellIsDrawnWhole) {
  Surface pic = Coded(8, 4);
  Surface keyed = Coded(8, 4);
  keyed.setColorKey(keyed.pixel(0, 0));
  struct Case {
    const char* what;
    const Surface* surface;
    int sourceX, sourceY;
    bool transparent;
    bool emptyCell;
    bool opaque;
  };
  const Case cases[] = {
      {"whole chips", &pic, 4, 0, false, false, true},
      {"an empty cell", &pic, 0, 0, false, true, false},
      {"a keyed chip", &keyed, 0, 0, true, false, false},
      {"a chip flagged transparent without a key", &pic, 0, 0, true, false, true},
      {"a chip past the picture's right edge", &pic, 5, 0, false, false, false},
      {"a chip past its bottom", &pic, 0, 1, false, false, false},
      {"a chip before its left edge", &pic, -1, 0, false, false, false},
  };
  for (const Case& c : cases) {
    Background bg;
    // The grid is 3 x 2 cells of 4x4 over an 8x4 picture. Chip 1 at x 4 fits exactly, while x 5, x
    // -1 or y 1 puts part of it off an edge.
    bg.setup(4, 4, 3, 2);
    bg.setChip(0, &pic, 0, 0, false);
    bg.setChip(1, c.surface, c.sourceX, c.sourceY, c.transparent);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) bg.setCell(col, row, 0);
    bg.setCell(2, 1, c.emptyCell ? -1 : 1);
    EXPECT_EQ(bg.opaque(), c.opaque) << c.what;
  }
  EXPECT_FALSE(Background{}.opaque()) << "a grid of one empty cell";
}

// Chip 0 honours the key, chip 1 draws the key color as an ordinary pixel, and chip 2 at (2, 2)
// has only its top-left 2x2 pixels inside the picture.
TEST(Background, TransparentChipsEmptyCellsAndBadInput) {
  Surface pic(4, 4, 0xFF112233u);
  pic.setPixel(1, 1, 0xFF00FF00u);
  pic.setColorKey(0xFF00FF00u);
  Background bg;
  bg.setup(4, 4, 3, 1);
  bg.setChip(0, &pic, 0, 0, true);
  bg.setChip(1, &pic, 0, 0, false);
  bg.setChip(2, &pic, 2, 2, false);  // half outside the picture
  // Neither index leads to any drawing later in this test.
  bg.setChip(-1, &pic, 0, 0, false);
  bg.setChip(Background::kMaxChips, &pic, 0, 0, false);
  bg.setCell(0, 0, 0);
  bg.setCell(1, 0, 1);
  bg.setCell(2, 0, 2);
  bg.setCell(3, 0, 1);   // no such column: ignored
  bg.setCell(0, -1, 1);  // ignored
  bg.setCell(0, 0, -2);  // bad chip: ignored
  Surface frame(12, 4, 0xFF000000u);
  bg.draw(frame);
  EXPECT_EQ(frame.pixel(1, 1), 0xFF000000u);  // keyed
  EXPECT_EQ(frame.pixel(0, 0), 0xFF112233u);
  EXPECT_EQ(frame.pixel(5, 1), 0xFF00FF00u);  // not transparent: key shown
  EXPECT_EQ(frame.pixel(8, 0), 0xFF112233u);
  // Frame x 10 falls on source x 4 of chip 2, one past the picture's right edge, so the fill
  // stays.
  EXPECT_EQ(frame.pixel(10, 0), 0xFF000000u);  // outside the picture
  // Frame (8, 2) maps to source (2, 4), just below the picture.
  EXPECT_EQ(frame.pixel(8, 2), 0xFF000000u);
  // -1 empties the cell again.
  bg.setCell(1, 0, -1);
  frame.fill(0xFF000000u);
  bg.draw(frame);
  EXPECT_EQ(frame.pixel(5, 0), 0xFF000000u);
  // A cell naming a chip set later draws once it is set.
  bg.setCell(1, 0, 7);
  bg.draw(frame);
  EXPECT_EQ(frame.pixel(5, 0), 0xFF000000u);
  bg.setChip(7, &pic, 0, 0, false);
  bg.draw(frame);
  EXPECT_EQ(frame.pixel(5, 0), 0xFF112233u);
  // Nonsense set-ups draw nothing and do not crash.
  Background empty;
  empty.draw(frame);
  // INT_MAX columns by INT_MAX rows would overflow a cell count computed in int, and the zero and
  // negative sizes give an empty grid.
  for (auto [w, h, c, r] : {std::array{0, 4, 1, 1}, std::array{4, -1, 1, 1}, std::array{4, 4, 0, 3},
                            std::array{4, 4, INT_MAX, INT_MAX}}) {
    Background b;
    b.setup(w, h, c, r);
    b.setCell(0, 0, 0);
    b.setChip(0, &pic, 0, 0, false);
    b.draw(frame);
  }
}

// The two banded draws, made in reverse order, must together reproduce the whole-frame draw pixel
// for pixel.
TEST(Background, BandsGiveTheSameFrame) {
  Surface pic = Coded(16, 960);
  Background bg;
  bg.setup(16, 960, 40, 1);
  bg.setChip(0, &pic, 0, 0, false);
  for (int c = 0; c < 40; ++c) bg.setCell(c, 0, 0);
  // An x scroll of -7 puts the cell boundaries in the middle of frame columns rather than on
  // multiples of 16.
  bg.setScroll(-7, -480);
  Surface whole(640, 480), banded(640, 480);
  bg.draw(whole);
  bg.draw(banded, RowBand{1, 2});
  bg.draw(banded, RowBand{0, 2});
  EXPECT_TRUE(testing::SamePixels(whole, banded));
}

}  // namespace
}  // namespace avn::kit
