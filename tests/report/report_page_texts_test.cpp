// The report page's words: the moments on its time axis read as before in
// Japanese and as whole sentences in English, each side its own way.
#include <gtest/gtest.h>

#include "common/language.h"
#include "report/report_page.h"

namespace avn::report {
namespace {

TEST(ReportPageTexts, MomentsInBothLanguages) {
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  const struct {
    Moment moment;
    const char* japanese;
    const char* english;
  } cases[] = {
      {{MomentKind::Wave, 0, 1, "2"}, "第2波（自軍）", "Friendly wave 2"},
      {{MomentKind::Wave, 0, 2, "3"}, "第3波（敵軍）", "Enemy wave 3"},
      {{MomentKind::Capture, 0, 1, "飛行場"}, "自軍が飛行場を占領", "We took the airfield"},
      {{MomentKind::Capture, 0, 2, "飛行場"}, "敵軍が飛行場を占領", "Enemy took the airfield"},
      {{MomentKind::Decided, 0, 1, ""}, "自軍の勝利", "Victory"},
      {{MomentKind::Decided, 0, 2, ""}, "敵軍の勝利", "Defeat"},
      {{MomentKind::Over, 0, 0, ""}, "戦闘終了", "Battle over"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MomentText(c.moment, {}), c.japanese);
    EXPECT_EQ(MomentText(c.moment, english), c.english) << c.japanese;
  }
}

// Text cut to its place: a kanji is two units wide and every other
// character one. Latin words are never cut in two; a Latin word after
// Japanese text (a type's name) with no space before the cut ends the
// text where it fits rather than looping for a space that is not there.
TEST(ReportPageTexts, TextIsCutToItsPlace) {
  const auto measure = [](std::string_view t) {
    int w = 0;
    for (unsigned char c : t) {
      if (c < 0x80) {
        ++w;
      } else if ((c & 0xC0) != 0x80) {
        w += 2;
      }
    }
    return w;
  };
  const struct {
    const char* words;
    int width;
    const char* fitted;
  } cases[] = {
      {"Enemy (He 111 H)", 40, "Enemy (He 111 H)"},
      {"Enemy (He 111 H)", 12, "Enemy (He..."},
      {"Enemy (He 111 H)", 4, "Enem"},
      {"敵機（ハインケル He111H）", 12, "敵機（ハイン"},
      {"敵機（ハインケル He111H）", 19, "敵機（ハインケル..."},
      {"敵機（ハインケル He111H）", 18, "敵機（ハインケル H"},
      {"", 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitText(c.words, c.width, measure), c.fitted) << c.words << " in " << c.width;
  }
}

}  // namespace
}  // namespace avn::report
