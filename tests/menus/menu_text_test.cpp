#include "menus/menu_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// Every character is as wide as its bytes: a fixed pitch that makes the
// expected lines easy to count.
int ByteWidth(std::string_view text) { return static_cast<int>(text.size()); }

TEST(WrapBriefingWords, WrapsAtSpacesWithinTheWidth) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Take off and fly east.", 12, {"Take off and", "fly east."}},
      {"Take off and fly east.", 22, {"Take off and fly east."}},
      // A word that would cross the edge starts the next line whole.
      {"Land on the runway", 8, {"Land on", "the", "runway"}},
      // "#" ends a line; "##" leaves an empty one; a last "#" adds nothing.
      {"One.#Two.##Three.#", 20, {"One.", "Two.", "", "Three."}},
      // Spaces at the ends of lines and runs of them are dropped.
      {"  wide   gaps  ", 20, {"wide gaps"}},
      // A word wider than a whole line is cut where the line is full.
      {"Oberkommandodeswehrmacht was here", 10, {"Oberkomman", "dodeswehrm", "acht was", "here"}},
      {"", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapBriefingWords(c.text, c.width, ByteWidth), c.lines);
  }
}

TEST(WrapBriefingWords, NeverSplitsAWordNorACharacterAndKeepsEveryWord) {
  const std::string text =
      "Lead the Ju 87 Stukas and attack the Soviet tank forces from the air. Destroy the enemy's "
      "ground forces and the operation succeeds.#Be ready for the second echelon. 第二梯団に備えよ";
  for (int width = 4; width <= 60; ++width) {
    SCOPED_TRACE(width);
    const std::vector<std::string> lines = WrapBriefingWords(text, width, ByteWidth);
    std::string words;
    for (const std::string& line : lines) {
      EXPECT_LE(ByteWidth(line), width) << line;
      EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << line;
      // Whole characters only: the line is valid text of the code page.
      EXPECT_EQ(common::Cp932ToUtf8(common::Utf8ToCp932(line)), line);
      words += line + " ";
    }
    // The words come back in order; only a word wider than the line is
    // ever cut, into pieces that join again.
    std::string expected;
    for (char c : text) expected += c == '#' ? ' ' : c;
    const auto squeeze = [](const std::string& t) {
      std::string out;
      for (char c : t) if (c != ' ') out += c;
      return out;
    };
    EXPECT_EQ(squeeze(words), squeeze(expected));
    if (width >= 9) {
      // "operation" is the longest word: from its width on, every word is whole.
      for (const std::string& line : lines) {
        std::istringstream split(line);
        for (std::string word; split >> word;) {
          if (static_cast<unsigned char>(word[0]) >= 0x80) continue;  // the one long word
          EXPECT_NE((" " + expected + " ").find(" " + word + " "), std::string::npos) << word;
        }
      }
    }
  }
}

TEST(FitWords, ShortensByWholeWordsAndMarksTheCut) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"Battle of Britain", 17, "Battle of Britain"},
      {"Battle of Britain", 16, "Battle of\u2026"},
      {"Battle of Britain", 9, "Battle\u2026"},
      // No whole word fits: as many characters as do.
      {"Guadalcanal", 8, "Guada\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string fitted = FitWords(c.text, c.width, ByteWidth);
    EXPECT_EQ(fitted, c.expected);
    EXPECT_LE(ByteWidth(fitted), c.width);
  }
}

}  // namespace
}  // namespace avn::menus
