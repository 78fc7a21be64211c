/*
 * Checks TextRenderer, which asks a FontRasterizer for a coverage run for each text and font,
 * keeps runs in a least-recently-used cache, and blends them onto a Surface in a chosen style with
 * fill and edge colours. The test rasterizer draws one 2 x 3 box per byte. FixedJitter feeds set
 * answers to the jitter styles. The cases cover the style pictures, jitter range and clamping,
 * coverage used as alpha, cache keys and eviction, runs that are refused and clipping.
 */
#include "presentation/kit/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_test_util.h"

namespace avn::kit {
namespace {

constexpr Pixel kBlack = 0xFF000000u;
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kRed = 0xFFFF0000u;

// One full 2 x 3 box per byte, one pixel apart: run width 3n - 1, height 3.
class BoxRasterizer : public FontRasterizer {
 public:
  // For n bytes the run is 3n - 1 wide and 3 tall, one row taller when bold, with box i covering
  // columns 3i and 3i + 1; "abc" gives 8 x 3.
  bool render(std::string_view utf8, const Font& font, GlyphRun& out) override {
    ++calls;
    if (utf8 == "fail") return false;
    // It claims 10 x 10 but supplies only 5 coverage bytes.
    if (utf8 == "short") {  // an inconsistent run must be refused
      out.width = 10;
      out.height = 10;
      out.coverage.assign(5, 255);
      return true;
    }
    const int n = static_cast<int>(utf8.size());
    out.width = 3 * n - 1;
    out.height = 3 + (font.bold ? 1 : 0);
    out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0);
    for (int i = 0; i < n; ++i)
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) out.coverage[static_cast<std::size_t>(y * out.width + 3 * i + x)] = 255;
    return true;
  }
  // Counts rasterizations, so a draw that does not raise the count was served from the cache.
  int calls = 0;
};

class FixedJitter : public JitterSource {
 public:
  explicit FixedJitter(std::vector<int> values) : values_(std::move(values)) {}
  // Hands back the set values in turn, cycling, and records every bound it was asked for.
  int below(int n) override {
    asked.push_back(n);
    const int v = values_[next_ % values_.size()];
    ++next_;
    return v;
  }
  std::vector<int> asked;

 private:
  std::vector<int> values_;
  std::size_t next_ = 0;
};

// The set of pixels of a frame that are not black, as a picture of chars.
std::string Picture(const Surface& s) {
  std::string out;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const Pixel p = s.pixel(x, y);
      out += p == kBlack ? '.' : p == kWhite ? 'W' : p == kRed ? 'R' : '?';
    }
    out += '\n';
  }
  return out;
}

TEST(Text, SevenStyles) {
  struct Case {
    TextStyle style;
    const char* picture;
  };
  // The box of "a" is drawn at (2,1). Outlined rings it with the edge colour one pixel out, Shadow
  // adds edge colour one pixel down and right of the box, and ShadowUpLeft adds it one pixel up
  // and left.
  const Case cases[] = {
      {TextStyle::Plain,
       "......\n"
       "..WW..\n"
       "..WW..\n"
       "..WW..\n"
       "......\n"},
      {TextStyle::Outlined,
       ".RRRR.\n"
       ".RWWR.\n"
       ".RWWR.\n"
       ".RWWR.\n"
       ".RRRR.\n"},
      {TextStyle::Shadow,
       "......\n"
       "..WW..\n"
       "..WWR.\n"
       "..WWR.\n"
       "...RR.\n"},
      {TextStyle::ShadowUpLeft,
       ".RR...\n"
       ".RWW..\n"
       ".RWW..\n"
       "..WW..\n"
       "......\n"},
  };
  BoxRasterizer fonts;
  TextRenderer text(&fonts);
  for (const Case& c : cases) {
    Surface frame(6, 5, kBlack);
    text.draw(frame, 2, 1, "a", Font{}, c.style, kWhite, kRed);
    EXPECT_EQ(Picture(frame), c.picture) << static_cast<int>(c.style);
  }
  // Four draws of the same text and font rasterize only once.
  EXPECT_EQ(fonts.calls, 1);  // one run, cached
}

TEST(Text, JitterStylesMoveByTheSourceWithinAThirdOfTheSize) {
  struct Case {
    TextStyle style;
    int dx, dy;
  };
  // JitterXY takes the first answer (3) for x and the second (2) for y.
  const Case cases[] = {{TextStyle::JitterX, 3, 0}, {TextStyle::JitterY, 0, 3}, {TextStyle::JitterXY, 3, 2}};
  BoxRasterizer fonts;
  TextRenderer text(&fonts);
  Font font;
  font.pointSize = 12;  // offsets 0..4
  for (const Case& c : cases) {
    FixedJitter jitter({3, 2});
    Surface frame(12, 12, kBlack);
    text.draw(frame, 1, 1, "a", font, c.style, kWhite, kRed, &jitter);
    EXPECT_EQ(frame.pixel(1 + c.dx, 1 + c.dy), kWhite);
    EXPECT_EQ(frame.pixel(1 + c.dx + 2, 1 + c.dy), kBlack);
    // A point size of 12 asks below(5) each time, allowing offsets 0 to 4.
    for (int n : jitter.asked) EXPECT_EQ(n, 5);
    // Without a source there is no jitter.
    Surface still(12, 12, kBlack);
    text.draw(still, 1, 1, "a", font, c.style, kWhite, kRed);
    EXPECT_EQ(still.pixel(1, 1), kWhite);
    // A source answering out of range is held to the range.
    FixedJitter wild({1000});
    Surface clamped(12, 12, kBlack);
    // The answer 1000 is held to the largest offset, 4, so the box starts at x = 1 + 4 = 5.
    text.draw(clamped, 1, 1, "a", font, TextStyle::JitterX, kWhite, kRed, &wild);
    EXPECT_EQ(clamped.pixel(5, 1), kWhite);
  }
}

TEST(Text, CoverageIsTheAlpha) {
  class Half : public FontRasterizer {
   public:
    bool render(std::string_view, const Font&, GlyphRun& out) override {
      out.width = 2;
      out.height = 1;
      out.coverage = {128, 255};
      return true;
    }
  } fonts;
  TextRenderer text(&fonts);
  Surface frame(2, 1, MakePixel(255, 100, 0, 200));
  text.draw(frame, 0, 0, "x", Font{}, TextStyle::Plain, MakePixel(0, 255, 50, 0), kBlack);
  // 255*128/255 + 100*127/255 = 128 + 50; 50*128/255 = 25; 200*127/255 = 100.
  EXPECT_EQ(frame.pixel(0, 0), MakePixel(255, 178, 25, 100));
  // Full coverage gives the fill's colour exactly; the alpha stays the frame's 255 rather than the
  // fill's 0.
  EXPECT_EQ(frame.pixel(1, 0), MakePixel(255, 255, 50, 0));
}

TEST(Text, CacheKeysOnTextAndFontAndEvictsLeastRecentlyUsed) {
  BoxRasterizer fonts;
  // Room for only two runs.
  TextRenderer text(&fonts, 2);
  Surface frame(40, 8, kBlack);
  Font bold;
  bold.bold = true;
  struct Step {
    const char* text;
    bool bold;
    int callsAfter;
  };
  // Plain and bold "ab" are separate entries. Drawing plain "ab" again at the fourth step makes it
  // the most recent, so "cd" pushes out bold "ab".
  const Step steps[] = {
      {"ab", false, 1}, {"ab", false, 1}, {"ab", true, 2},  {"ab", false, 2},
      {"cd", false, 3},  // evicts bold "ab", the least recently used
      {"ab", false, 3}, {"ab", true, 4},  // evicts "cd"
      {"cd", false, 5},
  };
  for (const Step& s : steps) {
    text.draw(frame, 0, 0, s.text, s.bold ? bold : Font{}, TextStyle::Plain, kWhite, kRed);
    EXPECT_EQ(fonts.calls, s.callsAfter) << s.text;
    EXPECT_LE(text.cachedRuns(), 2u);
  }
  const Rect r = text.measure("abc", Font{});
  // Width 3 * 3 - 1 = 8 and height 3, as the box rasterizer lays out three bytes.
  EXPECT_EQ(r.w, 8);
  EXPECT_EQ(r.h, 3);
  EXPECT_EQ(text.measure("abc", bold).h, 4);
}

TEST(Text, FailuresDrawNothing) {
  BoxRasterizer fonts;
  TextRenderer text(&fonts, 4);
  Surface frame(8, 8, kBlack);
  // "fail" returns false and "short" is inconsistent. For "" the box rasterizer would report width
  // -1. None of them may draw, measure wider than 0 or be cached.
  for (const char* s : {"fail", "short", ""}) {
    text.draw(frame, 0, 0, s, Font{}, TextStyle::Outlined, kWhite, kRed);
    EXPECT_EQ(text.measure(s, Font{}).w, 0);
  }
  EXPECT_EQ(text.cachedRuns(), 0u);
  EXPECT_EQ(Picture(frame), Picture(Surface(8, 8, kBlack)));
  // With no rasterizer a draw does nothing and does not crash.
  TextRenderer none(nullptr);
  none.draw(frame, 0, 0, "a", Font{}, TextStyle::Plain, kWhite, kRed);
  // A cache size of 0 still draws, but keeps no runs.
  TextRenderer uncached(&fonts, 0);
  uncached.draw(frame, 0, 0, "a", Font{}, TextStyle::Plain, kWhite, kRed);
  uncached.draw(frame, 0, 0, "a", Font{}, TextStyle::Plain, kWhite, kRed);
  EXPECT_EQ(frame.pixel(0, 0), kWhite);
  EXPECT_EQ(uncached.cachedRuns(), 0u);
}

TEST(Text, ClipsAtTheEdges) {
  BoxRasterizer fonts;
  TextRenderer text(&fonts);
  Surface frame(4, 4, kBlack);
  // The positions cross the top-left and bottom-right edges or lie far outside. The last one puts
  // x so near INT_MAX that x plus the run's width overflows without a guard.
  for (auto [x, y] : {std::pair{-1, -1}, std::pair{3, 3}, std::pair{-1000000, 5}, std::pair{2147483600, 0}}) {
    text.draw(frame, x, y, "abc", Font{}, TextStyle::Outlined, kWhite, kRed);
  }
  // Only the parts of the first two draws that fall inside the 4 x 4 frame show.
  EXPECT_EQ(frame.pixel(0, 0), kWhite);
  EXPECT_EQ(frame.pixel(3, 3), kWhite);
}

}  // namespace
}  // namespace avn::kit
