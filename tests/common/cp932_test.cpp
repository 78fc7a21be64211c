#include "common/cp932.h"

#include <gtest/gtest.h>

namespace avn::common {
namespace {

TEST(Cp932, RoundTripsJapaneseAndAscii) {
  const std::string texts[] = {"", "ABC 123", "格納フォルダ：", "水平方向視界調整オン", "ﾁｭｰﾄﾘｱﾙ～！"};
  for (const std::string& text : texts) {
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(text)), text);
  }
  // "成功" is two double-byte characters.
  EXPECT_EQ(Utf8ToCp932("成功"), "\x90\xac\x8c\xf7");
}

TEST(Cp932, DamagedInputNeverStopsTheReader) {
  // A lead byte with no trail byte at the end, and a lone trail byte.
  EXPECT_EQ(Cp932ToUtf8("AB\x82"), "AB?");
  EXPECT_EQ(Cp932ToUtf8(std::string("\xff\x41", 2)).back(), 'A');
  // UTF-8 that is not valid, and a character CP932 lacks.
  EXPECT_EQ(Utf8ToCp932("a\xc3"), "a?");
  EXPECT_EQ(Utf8ToCp932("x\xF0\x9F\x98\x80y"), "x?y");
}

TEST(Cp932, TextFilesAreReadAsCp932OrUtf8) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {Utf8ToCp932("海陸市"), "海陸市"},
      {"海陸市", "海陸市"},
      {"\xEF\xBB\xBF海陸市", "海陸市"},
      {"plain ASCII", "plain ASCII"},
      // Half-width katakana in CP932 are single bytes that are no UTF-8.
      {Utf8ToCp932("ﾁｭｰﾄﾘｱﾙ"), "ﾁｭｰﾄﾘｱﾙ"},
      // "ﾃﾞ" in CP932 happens to be a well-formed two-byte sequence; beside
      // the rest of a Japanese line it still reads as CP932.
      {Utf8ToCp932("ﾃﾞ陸"), "ﾃﾞ陸"},
      // A damaged character after the mark becomes '?'.
      {"\xEF\xBB\xBF" "a\xC3", "a?"},
      // An overlong form is no UTF-8.
      {"\xC0\xAF", Cp932ToUtf8("\xC0\xAF")},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFileToUtf8(c.bytes), c.text) << c.text;
}

}  // namespace
}  // namespace avn::common
