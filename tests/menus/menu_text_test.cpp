#include "menus/menu_text.h"

#include <gtest/gtest.h>

#include "common/cp932.h"

namespace avn::menus {
namespace {

std::size_t Bytes(const std::string& utf8) { return common::Utf8ToCp932(utf8).size(); }

TEST(FixedField, CutsAndPadsToTheWidthWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"Zero", 6, "Zero  "},
      {"Spitfire Mk.IX", 8, "Spitfire"},
      // Three double-byte characters are six bytes; at five the third is
      // left out and a space takes its place.
      {"基本操", 5, "基本 "},
      {"基本操", 6, "基本操"},
      {"ｱｲｳ", 2, "ｱｲ"},  // half-width katakana are one byte each
      {"", 3, "   "},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    const std::string field = FixedField(c.text, c.width);
    EXPECT_EQ(field, c.expected) << c.text << " in " << c.width;
    EXPECT_EQ(Bytes(field), static_cast<std::size_t>(std::max(c.width, 0))) << c.text;
  }
}

TEST(FixedField, AnyBytesGiveAFieldOfTheWidth) {
  const std::string junk("\xff\xfe\x81\x00\xe0 \x82", 8);
  EXPECT_EQ(Bytes(FixedField(junk, 12)), 12u);
  EXPECT_EQ(Bytes(FixedField(std::string(5000, 'x'), 29)), 29u);
}

TEST(NumberField, ZeroIsBlankOthersAreRightAligned) {
  EXPECT_EQ(NumberField(0, 3), "   ");
  EXPECT_EQ(NumberField(7, 3), "  7");
  EXPECT_EQ(NumberField(123456, 6), "123456");
  EXPECT_EQ(NumberField(1234567, 6), "1234567");  // wider numbers are never cut
}

TEST(BriefingSection, TakesTheTextBetweenTheMarks) {
  const std::string all = "[TUTO1first tutorialTUTO1][TUTO2secondTUTO2]";
  EXPECT_EQ(BriefingSection(all, "TUTO1"), "first tutorial");
  EXPECT_EQ(BriefingSection(all, "TUTO2"), "second");
  EXPECT_EQ(BriefingSection(all, "TUTO3"), "");
  EXPECT_EQ(BriefingSection("[OPENonly", "OPEN"), "");
  EXPECT_EQ(BriefingSection(all, ""), "");
}

TEST(CutBriefingLines, HashEndsALineAndShowsAsAWideSpace) {
  const auto lines = CutBriefingLines("one#two##three", 68);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "one　");
  EXPECT_EQ(lines[1], "two　");
  EXPECT_EQ(lines[2], "　");
  EXPECT_EQ(lines[3], "three");
  EXPECT_TRUE(CutBriefingLines("", 68).empty());
}

TEST(CutBriefingLines, LongLinesBreakAtTheLimitNeverInsideACharacter) {
  // 67 one-byte characters, then double-byte ones: the first line cannot
  // take the 68th and 69th bytes of one character, so it ends at 67.
  const std::string text = std::string(67, 'a') + "空戦空戦";
  const auto lines = CutBriefingLines(text, 68);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(67, 'a'));
  EXPECT_EQ(lines[1], "空戦空戦");
  // Evenly: 34 double-byte characters fill a line exactly.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "空";
  const auto wideLines = CutBriefingLines(wide, 68);
  ASSERT_EQ(wideLines.size(), 2u);
  EXPECT_EQ(Bytes(wideLines[0]), 68u);
  EXPECT_EQ(Bytes(wideLines[1]), 12u);
  for (const std::string& line : CutBriefingLines(wide, 60)) EXPECT_LE(Bytes(line), 60u);
  // A "#" right after a full line ends it without making it longer.
  const auto full = CutBriefingLines(std::string(67, 'a') + "#b", 68);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0], std::string(67, 'a'));
  EXPECT_EQ(full[1], "b");
}

TEST(CutBriefingLines, BrokenBytesNeverMakeALineTooLong) {
  std::string junk;
  for (int i = 0; i < 300; ++i) junk += static_cast<char>(0x80 + (i * 37) % 128);
  for (const std::string& line : CutBriefingLines(junk, 68)) EXPECT_LE(Bytes(line), 70u);
}

}  // namespace
}  // namespace avn::menus
