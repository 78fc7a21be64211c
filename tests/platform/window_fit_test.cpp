#include "presentation/sdl/window_fit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace avn::sdl {
namespace {

TEST(InitialWindowSize, LargestWholeMultipleOrTheRememberedWidth) {
  struct Case {
    int usableW, usableH, remembered;
    int wantW, wantH;
  };
  const Case cases[] = {
      {1920, 1050, 0, 1280, 960},   // a 1080p desktop with a panel: twice
      {1920, 1080, 0, 1280, 960},
      {2560, 1400, 0, 1280, 960},   // 1440 rows less a panel: not three times
      {2560, 1440, 0, 1920, 1440},
      {1280, 960, 0, 1280, 960},    // exactly twice
      {1279, 960, 0, 640, 480},     // one pixel short of twice
      {640, 480, 0, 640, 480},
      {600, 400, 0, 640, 480},      // smaller than the frame: the frame's size
      {0, 0, 0, 640, 480},          // nothing known of the desktop
      {1920, 1050, 1000, 1000, 750},  // the player's width comes back at 4:3
      {1920, 1050, 1919, 1400, 1050}, // too tall now: as wide as fits
      {1024, 768, 3000, 1024, 768},
      {1920, 1050, 100, 320, 240},  // never below the smallest window
      {0, 0, 1000, 1000, 750},
  };
  for (const Case& c : cases) {
    const WindowSize size = InitialWindowSize(c.usableW, c.usableH, c.remembered);
    EXPECT_EQ(size.width, c.wantW) << c.usableW << "x" << c.usableH << " remembered " << c.remembered;
    EXPECT_EQ(size.height, c.wantH) << c.usableW << "x" << c.usableH << " remembered " << c.remembered;
  }
}

TEST(PlaceScaledFrame, WholeFactorCentred) {
  struct Case {
    int outW, outH;
    int factor, x, y;
  };
  const Case cases[] = {{640, 480, 1, 0, 0},    {1280, 960, 2, 0, 0},  {1920, 1080, 2, 320, 60},
                        {1000, 1000, 1, 180, 260}, {1919, 1439, 2, 319, 239}};
  for (const Case& c : cases) {
    const ScaledFrame placed = PlaceScaledFrame(c.outW, c.outH);
    EXPECT_EQ(placed.factor, c.factor) << c.outW << "x" << c.outH;
    EXPECT_EQ(placed.x, c.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(placed.y, c.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(placed.width, 640 * c.factor);
    EXPECT_EQ(placed.height, 480 * c.factor);
  }
}

TEST(FitFrame, FourByThreeAsLargeAsFitsCentred) {
  struct Case {
    int outW, outH;
    int x, y, width, height;
  };
  // Wide and tall outputs, one smaller than the frame, and a width whose
  // three quarters is not whole.
  const Case cases[] = {{640, 480, 0, 0, 640, 480},   {1920, 1080, 240, 0, 1440, 1080},
                        {800, 1000, 0, 200, 800, 600}, {400, 240, 40, 0, 320, 240},
                        {321, 400, 0, 80, 321, 240}};
  for (const Case& c : cases) {
    const FrameRect fitted = FitFrame(c.outW, c.outH);
    EXPECT_EQ(fitted.x, c.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(fitted.y, c.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(fitted.width, c.width) << c.outW << "x" << c.outH;
    EXPECT_EQ(fitted.height, c.height) << c.outW << "x" << c.outH;
  }
}

TEST(ScaleWhole, EveryPixelBecomesASquareAndThePitchIsKept) {
  // 3 wide: pixel by pixel; 9 wide: four at a time and a remainder.
  for (int width : {3, 9}) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(width * 2));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint32_t>(i + 1);
    for (int factor : {1, 2, 3}) {
      const int pitch = width * factor + 2;  // rows wider than the picture
      std::vector<std::uint32_t> dst(static_cast<std::size_t>(pitch * 2 * factor), 0xDEADu);
      ScaleWhole(src.data(), width, 2, dst.data(), pitch, factor);
      for (int y = 0; y < 2 * factor; ++y) {
        for (int x = 0; x < pitch; ++x) {
          const std::uint32_t want =
              x < width * factor ? src[static_cast<std::size_t>(y / factor * width + x / factor)] : 0xDEADu;
          EXPECT_EQ(dst[static_cast<std::size_t>(y * pitch + x)], want)
              << width << " wide, factor " << factor << ": " << x << "," << y;
        }
      }
    }
  }
}

TEST(ChangedRows, TheBandFromTheFirstToTheLastRowThatDiffers) {
  constexpr int kWidth = 5;
  constexpr int kHeight = 6;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // (x, y) of the pixels that differ
    RowSpan want;
  };
  const Case cases[] = {
      {"equal pictures", {}, {0, 0}},
      {"one pixel at the end of a row", {{4, 2}}, {2, 3}},
      {"the first and the last row", {{0, 0}, {3, 5}}, {0, 6}},
      {"two rows apart, the ones between unchanged", {{1, 1}, {2, 3}}, {1, 4}},
  };
  const std::vector<std::uint32_t> before(kWidth * kHeight, 7);
  for (const Case& c : cases) {
    std::vector<std::uint32_t> after = before;
    for (const auto& [x, y] : c.changed) after[static_cast<std::size_t>(y * kWidth + x)] = 8;
    const RowSpan rows = ChangedRows(before.data(), after.data(), kWidth, kHeight);
    EXPECT_EQ(rows.empty(), c.changed.empty()) << c.what;
    if (!c.changed.empty()) {
      EXPECT_EQ(rows.first, c.want.first) << c.what;
      EXPECT_EQ(rows.end, c.want.end) << c.what;
    }
  }
}

// The window brought up to a new frame holds what scaling the whole frame
// would give, the kept frame becomes the new one, and runs of pixels that
// did not change are not written at all (a mark left in the window under
// one survives).
TEST(ScaleChanged, WritesOnlyTheRunsThatChangedAndLeavesTheWindowAsAWholeScale) {
  constexpr int kWidth = 37;  // two runs of 16 and a rest of 5
  constexpr int kHeight = 4;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // (x, y) of the pixels that differ
    RowSpan want;
    int runs;
  };
  const Case cases[] = {
      {"equal pictures", {}, {0, 0}, 0},
      {"the last pixel of the first run", {{15, 1}}, {1, 2}, 1},
      {"the rest at the end of a row", {{36, 3}}, {3, 4}, 1},
      {"first and last rows, rows between unchanged", {{0, 0}, {20, 3}}, {0, 4}, 2},
      {"two pixels of one run", {{17, 1}, {31, 1}}, {1, 2}, 1},
  };
  std::vector<std::uint32_t> before(kWidth * kHeight);
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint32_t>(i * 2654435761u);
  for (int factor : {1, 2, 3}) {
    const int pitch = kWidth * factor + 3;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", factor " + std::to_string(factor));
      std::vector<std::uint32_t> after = before;
      for (const auto& [x, y] : c.changed) after[static_cast<std::size_t>(y * kWidth + x)] ^= 0x00FF00FFu;
      std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch * kHeight * factor), 0xDEADu);
      ScaleWhole(before.data(), kWidth, kHeight, window.data(), pitch, factor);
      // A mark in the window under the second run of row 2, which never changes.
      const std::size_t marked = static_cast<std::size_t>(2 * factor * pitch + 16 * factor);
      window[marked] = 0xBEEFu;
      std::vector<std::uint32_t> shown = before;

      const ChangedRuns changed =
          ScaleChanged(after.data(), shown.data(), kWidth, kHeight, window.data(), pitch, factor);
      const RowSpan rows = changed.rows;
      EXPECT_EQ(changed.runs, c.runs);
      EXPECT_EQ(rows.empty(), c.changed.empty());
      if (!c.changed.empty()) {
        EXPECT_EQ(rows.first, c.want.first);
        EXPECT_EQ(rows.end, c.want.end);
      }
      EXPECT_EQ(shown, after);
      std::vector<std::uint32_t> whole(window.size(), 0xDEADu);
      ScaleWhole(after.data(), kWidth, kHeight, whole.data(), pitch, factor);
      whole[marked] = 0xBEEFu;
      EXPECT_EQ(window, whole);
    }
  }
}

}  // namespace
}  // namespace avn::sdl
