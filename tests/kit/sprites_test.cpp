/*
 * Checks SpriteRegistry::drawAll against pixels read back from a 16 x 12 black frame. The fixture
 * defines shapes 10 to 13 over the four cells of one keyed sheet, and tests place them in slots
 * through show(). The cases cover draw order by layer and then by slot number, the colour key, the
 * animation offset that picks a later shape, nearest-pixel stretching and clipping. They also
 * cover out-of-range shapes, slots and values, animation stepping and reset, and whether drawing
 * in row bands matches a single full pass.
 */
#include "presentation/kit/sprites.h"

#include <gtest/gtest.h>

#include <climits>

#include "kit_test_util.h"

namespace avn::kit {
namespace {

constexpr Pixel kBlack = 0xFF000000u;
constexpr Pixel kKey = 0xFFFF00FFu;

// A sheet of four 4x4 cells side by side, each filled with its own colour;
// cell 3 has a keyed centre.
struct Sheet {
  Surface surface{16, 4};
  // Gives each cell its own colour. The arguments go alpha, red, green, blue, so cell 0 is (255,
  // 40, 10, 200) and cell 3 is (255, 160, 10, 80), all in byte range for cells 0 to 3.
  static Pixel Colour(int cell) { return MakePixel(255, 40 * (cell + 1), 10, 200 - 40 * cell); }
  Sheet() {
    for (int cell = 0; cell < 4; ++cell)
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) surface.setPixel(4 * cell + x, y, Colour(cell));
    // These are cell 3's local pixels (1,1) and (2,2), which the key and stretch tests expect to
    // leave the frame untouched.
    surface.setPixel(13, 1, kKey);
    surface.setPixel(14, 2, kKey);
    surface.setColorKey(kKey);
  }
};

class SpritesTest : public ::testing::Test {
 protected:
  SpritesTest() {
    // Shape 10 + c cuts cell c, so a drawn pixel of shape 10 + c equals Colour(c).
    for (int cell = 0; cell < 4; ++cell) reg.defineShape(10 + cell, &sheet.surface, Rect{4 * cell, 0, 4, 4});
  }
  // Only these fields are set, so width, height and the animation fields keep whatever the slot
  // already held; tests call resetSlots first when that matters.
  void show(int n, int shape, int x, int y, int z) {
    SpriteSlot& s = reg.slot(n);
    s.shape = shape;
    s.x = x;
    s.y = y;
    s.z = z;
    s.visible = true;
  }
  Sheet sheet;
  SpriteRegistry reg;
  Surface frame{16, 12, kBlack};
};

TEST_F(SpritesTest, DrawOrderWithinAndAcrossLayers) {
  struct Case {
    int slotA, zA, slotB, zB;
    int winner;  // the slot whose colour shows where both overlap
  };
  // A draws shape 10 at (2,2) and B draws shape 11 at (4,4), so they overlap only on (4,4) to
  // (5,5). A higher z always wins there, and equal z falls back to the lower slot number.
  const Case cases[] = {
      {5, 3, 9, 3, 5},      // same layer: lower slot on top
      {9, 3, 5, 3, 5},
      {5, 2, 9, 3, 9},      // higher layer on top whatever the number
      {5, 30, 4299, 0, 5},
      {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    reg.resetSlots();
    frame.fill(kBlack);
    show(c.slotA, 10, 2, 2, c.zA);
    show(c.slotB, 11, 4, 4, c.zB);
    reg.drawAll(frame);
    // The winner's colour is cell 0 when it is slot A and cell 1 when it is slot B; (2,2) and
    // (7,7) are each covered by one sprite alone.
    const Pixel want = Sheet::Colour(c.winner == c.slotA ? 0 : 1);
    EXPECT_EQ(frame.pixel(4, 4), want) << c.slotA << "/" << c.slotB;
    EXPECT_EQ(frame.pixel(2, 2), Sheet::Colour(0));
    EXPECT_EQ(frame.pixel(7, 7), Sheet::Colour(1));
  }
}

TEST_F(SpritesTest, ColourKeyAndAnimationOffset) {
  show(7, 12, 0, 0, 1);
  // Slot shape 12 plus offset 1 draws shape 13. Its keyed centre leaves (1,1) and (2,2) black
  // while its corners show cell 3.
  reg.slot(7).animOffset = 1;  // shape 13: the keyed cell
  reg.drawAll(frame);
  EXPECT_EQ(frame.pixel(0, 0), Sheet::Colour(3));
  EXPECT_EQ(frame.pixel(1, 1), kBlack);
  EXPECT_EQ(frame.pixel(2, 2), kBlack);
  EXPECT_EQ(frame.pixel(3, 3), Sheet::Colour(3));
}

TEST_F(SpritesTest, StretchesNearestPerAxis) {
  show(1, 13, 0, 0, 0);
  reg.slot(1).width = 8;
  reg.slot(1).height = 12;
  reg.drawAll(frame);
  // Source column = x * 4 / 8, row = y * 4 / 12.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Tracing x = 5, y = 7 gives source (12 + 2, 2) = (14,2), a keyed pixel, so the frame stays
      // black there.
      const int sx = 12 + x / 2, sy = y / 3;
      const Pixel src = sheet.surface.pixel(sx, sy);
      EXPECT_EQ(frame.pixel(x, y), src == kKey ? kBlack : src) << x << "," << y;
    }
  }
  // Nothing is drawn past the stretched width of 8.
  EXPECT_EQ(frame.pixel(8, 0), kBlack);
  // Width only: the height stays the shape's own.
  reg.resetSlots();
  frame.fill(kBlack);
  show(1, 10, 0, 0, 0);
  // With height left at 0 the sprite is 2 wide and 4 tall, so (1,3) is drawn but (2,0) and (0,4)
  // are not.
  reg.slot(1).width = 2;
  reg.drawAll(frame);
  EXPECT_EQ(frame.pixel(1, 3), Sheet::Colour(0));
  EXPECT_EQ(frame.pixel(2, 0), kBlack);
  EXPECT_EQ(frame.pixel(0, 4), kBlack);
}

TEST_F(SpritesTest, ClipsAtEveryEdge) {
  struct Case {
    int x, y;
  };
  // Each position pushes the 4 x 4 sprite past one corner: top-left, bottom-right, bottom-left and
  // top-right.
  const Case cases[] = {{-2, -2}, {14, 10}, {-3, 9}, {13, -3}};
  for (const Case& c : cases) {
    reg.resetSlots();
    frame.fill(kBlack);
    show(3, 10, c.x, c.y, 0);
    reg.drawAll(frame);
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) {
        // Only the part of the sprite's rectangle that lies inside the frame is coloured; every
        // other pixel must stay black.
        const bool inside = x >= c.x && x < c.x + 4 && y >= c.y && y < c.y + 4;
        EXPECT_EQ(frame.pixel(x, y), inside ? Sheet::Colour(0) : kBlack) << x << "," << y;
      }
    }
  }
}

TEST_F(SpritesTest, HostileValuesDrawNothingAndNeverCrash) {
  Surface tiny(2, 2, 0xFF00FF00u);
  // The source rectangle begins 5 pixels before the 2 x 2 surface, which the last block of this
  // test relies on.
  reg.defineShape(20, &tiny, Rect{-5, -5, 100, 100});  // source far outside its surface
  // Sizes of INT_MAX make any addition of position and size overflow unless the drawing guards it.
  reg.defineShape(21, &tiny, Rect{1, 1, INT_MAX, INT_MAX});
  reg.defineShape(-1, &tiny, Rect{0, 0, 2, 2});          // ignored
  reg.defineShape(SpriteRegistry::kShapes, &tiny, Rect{0, 0, 2, 2});  // ignored
  struct Case {
    int shape, anim, x, y, z, w, h;
  };
  const Case cases[] = {
      {INT_MAX, INT_MAX, 0, 0, 0, 0, 0},  {-5, 0, 0, 0, 0, 0, 0},
      {SpriteRegistry::kShapes, 0, 0, 0, 0, 0, 0},
      {10, 0, INT_MAX, INT_MAX, 0, 0, 0}, {10, 0, INT_MIN, INT_MIN, 0, INT_MAX, INT_MAX},
      {10, 0, 0, 0, 31, 0, 0},            {10, 0, 0, 0, -1, 0, 0},
      {10, 0, 0, 0, 0, -4, 4},            {20, 0, INT_MIN / 2, 0, 0, INT_MAX, 3},
      {21, 0, 0, 0, 0, 0, 0},             {21, 0, -100, -100, 0, INT_MAX, INT_MAX},
      {40, 0, 0, 0, 0, 0, 0},  // undefined shape: no surface
  };
  for (const Case& c : cases) {
    reg.resetSlots();
    SpriteSlot& s = reg.slot(100);
    // Each case overwrites the whole slot at once. This loop asserts nothing; it only has to
    // return.
    s = SpriteSlot{c.shape, c.anim, 0, 0, false, 1, c.x, c.y, c.z, true, c.w, c.h};
    reg.drawAll(frame);
  }
  // Cases that should show nothing at all.
  frame.fill(kBlack);
  reg.resetSlots();
  // A z of 31 is outside the drawn layers, and shape INT_MAX plus an animation offset of 1 would
  // overflow, so neither slot may touch the frame.
  reg.slot(100) = SpriteSlot{10, 0, 0, 0, false, 1, 0, 0, 31, true, 0, 0};
  reg.slot(101) = SpriteSlot{INT_MAX, 1, 0, 0, false, 1, 0, 0, 0, true, 0, 0};
  reg.drawAll(frame);
  // The checksum of a fresh black surface stands for "nothing drawn".
  EXPECT_EQ(testing::Checksum(frame), testing::Checksum(Surface(16, 12, kBlack)));
  // The part of a source rectangle inside its surface is drawn where it falls.
  reg.resetSlots();
  // Shape 20 at (0,0) starts 5 pixels before the surface in both axes, so the surface's pixels
  // (0,0) to (1,1) land on (5,5) to (6,6) and nothing around them changes.
  reg.slot(5) = SpriteSlot{20, 0, 0, 0, false, 1, 0, 0, 0, true, 0, 0};
  reg.drawAll(frame);
  EXPECT_EQ(frame.pixel(5, 5), 0xFF00FF00u);
  EXPECT_EQ(frame.pixel(6, 6), 0xFF00FF00u);
  EXPECT_EQ(frame.pixel(4, 4), kBlack);
  EXPECT_EQ(frame.pixel(7, 7), kBlack);
}

TEST_F(SpritesTest, OutOfTableAccessIsHarmless) {
  // An index outside the shape table gives a shape with no surface instead of failing.
  EXPECT_EQ(reg.shape(-1).surface, nullptr);
  EXPECT_EQ(reg.shape(SpriteRegistry::kShapes).surface, nullptr);
  EXPECT_EQ(reg.shape(12).surface, &sheet.surface);
  // An index past the slot table gives a scratch slot that drawAll never draws, even when visible.
  SpriteSlot& scratch = reg.slot(SpriteRegistry::kSlots);
  scratch.visible = true;
  scratch.shape = 10;
  reg.drawAll(frame);
  EXPECT_EQ(frame.pixel(0, 0), kBlack);
  // The scratch slot comes back reset, so the fields set on it above do not persist.
  EXPECT_FALSE(reg.slot(-7).visible);  // handed out fresh
  // An out-of-range index passed to advanceAnimation must simply return.
  reg.advanceAnimation(-1);
  reg.advanceAnimation(SpriteRegistry::kSlots);
}

TEST_F(SpritesTest, AnimationWrapsOrBounces) {
  struct Case {
    int first, last;
    bool pingPong;
    std::vector<int> offsets;  // after each advance, starting from offset first
  };
  // Without ping-pong the offset wraps from last back to first. With it, the direction turns at
  // each end, and a one-frame range stays put.
  const Case cases[] = {
      {0, 3, false, {1, 2, 3, 0, 1}},
      {2, 4, false, {3, 4, 2, 3}},
      {0, 3, true, {1, 2, 3, 2, 1, 0, 1}},
      {5, 6, true, {6, 5, 6, 5}},
      {4, 4, false, {4, 4}},
  };
  for (const Case& c : cases) {
    SpriteSlot& s = reg.slot(9);
    // Slot 9 is cleared before each case so the previous case's offset and direction do not carry
    // over.
    s = SpriteSlot{};
    s.animFirst = c.first;
    s.animLast = c.last;
    s.animOffset = c.first;
    s.animPingPong = c.pingPong;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      reg.advanceAnimation(9);
      EXPECT_EQ(reg.slot(9).animOffset, c.offsets[i]) << "step " << i;
    }
  }
}

TEST_F(SpritesTest, ResetHidesEverything) {
  show(0, 10, 0, 0, 0);
  show(4299, 11, 4, 0, 30);
  reg.resetSlots();
  EXPECT_FALSE(reg.slot(0).visible);
  // resetSlots clears z as well as visibility, not only hiding the slot.
  EXPECT_EQ(reg.slot(4299).z, 0);
  reg.drawAll(frame);
  EXPECT_EQ(frame.pixel(0, 0), kBlack);
}

TEST_F(SpritesTest, BandsGiveTheSameFrame) {
  for (int n = 0; n < 40; ++n) {
    // The values scatter sprites partly off every edge. For example, n = 1 gives slot 7, shape 11,
    // x = 1, y = -1, z = 1.
    show(n * 7, 10 + n % 4, (n * 5) % 20 - 4, (n * 3) % 40 - 4, n % 5);
    if (n % 3 == 0) {
      reg.slot(n * 7).width = 9;
      reg.slot(n * 7).height = 5;
    }
  }
  Surface whole(16, 40, kBlack), banded(16, 40, kBlack);
  reg.drawAll(whole);
  // Three passes each draw only the rows that RowBand{band, 3} owns, onto one surface, and
  // together must equal the full draw.
  for (int band = 0; band < 3; ++band) reg.drawAll(banded, RowBand{band, 3});
  EXPECT_TRUE(testing::SamePixels(whole, banded));
}

}  // namespace
}  // namespace avn::kit
