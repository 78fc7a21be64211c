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

}  // namespace
}  // namespace avn::common
