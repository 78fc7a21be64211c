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

}  // namespace
}  // namespace avn::report
