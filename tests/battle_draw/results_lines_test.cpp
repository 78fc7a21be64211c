/*
 * Checks ResultsScreenLines, which turns a battle's results input and a text catalogue into the
 * lines of the results screen, each with its text, size, colour, style, position and boldness.
 * Raid builds one full mission input, and each test copies it and changes only the fields that
 * switch lines on or off or move them. Find picks lines by the start of their text, so the tests
 * of optional lines need not know their index. An empty catalogue gives the built-in Japanese, and
 * the English catalogue must put every line in the same place.
 */
#include "presentation/battle/results_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/language.h"

namespace avn::battle {
namespace {

// No catalogue: the game's own Japanese.
const common::TextCatalogue kJapanese;

// Returns the first line whose text begins with start, or nullptr when none does; rfind at
// position 0 can only match at the beginning.
const ResultsLine* Find(const std::vector<ResultsLine>& lines, const std::string& start) {
  for (const ResultsLine& l : lines) {
    if (l.Text.rfind(start, 0) == 0) return &l;
  }
  return nullptr;
}

// Own side: 4 aircraft and 3 back, so 1 missing; 5 ground units and 4 left, so 1 lost. Enemy: 6
// aircraft and 2 back, so 4 missing, and no ground units.
ResultsScreenInput Raid() {
  ResultsScreenInput in;
  in.TimeResult = 1;
  in.DamageRate = 35;
  in.SoloKills = 2;
  in.SharedKills = 1;
  in.Own = {.AircraftTotal = 4, .AircraftReturned = 3, .GroundTotal = 5, .GroundSurvivors = 4,
            .VehiclesLost = 1, .LostOnGround = 1};
  in.Enemy = {.AircraftTotal = 6, .AircraftReturned = 2};
  // Total equals 800 + 40 + 7 - 25 - 10 = 812 here, but the lines print Total as given: the next
  // test sets -1700 and expects -1700.
  in.Reward = {.Mission = 800, .KillBonus = 40, .GroundBonus = 7, .LossPenalty = -25,
               .FriendlyFirePenalty = -10, .Total = 812};
  return in;
}

TEST(ResultsScreenLines, TheMissionLayout) {
  const std::vector<ResultsLine> lines = ResultsScreenLines(Raid(), kJapanese);
  struct Want {
    const char* text;
    int size;
    std::int32_t colour;
    int style;
    int x, y;
  };
  const Want wants[] = {
      {"任務成功", 24, 0xFFFFFF, 2, 230, 60},
      {"自機被害率：35％", 14, 0xC0DCC0, 6, 220, 110},
      {"単独撃墜数：2", 14, 0x00FFFF, 6, 160, 135},
      {"共同撃墜数：1", 14, 0x00FFFF, 6, 330, 135},
      {"自軍機：生還3　未帰還1　地上撃破1", 12, 0xFFFF00, 6, 165, 160},
      {"敵軍機：生還2　未帰還4　地上撃破0", 12, 0x0000FF, 6, 165, 185},
      {"自軍地上物･艦船被害数：1／5", 12, 0xC0DCC0, 6, 190, 210},
      {"（うち車両/歩兵1　艦船0）", 12, 0xC0DCC0, 0, 190, 230},
      {"敵軍地上物･艦船被害数：0／0", 12, 0xC0DCC0, 6, 190, 255},
      {"任務成功報酬：800", 11, 0x00FFFF, 6, 230, 300},
      {"ボーナス", 10, 0xFFFF00, 6, 190, 320},
      {"敵機撃墜:40", 10, 0xFFFF00, 0, 190, 335},
      {"対地攻撃:7", 10, 0xFFFF00, 0, 190, 350},
      {"ペナルティ", 10, 0x0000FF, 6, 330, 320},
      {"友軍機損失:-25", 10, 0x0000FF, 0, 330, 335},
      {"誤爆・誤射:-10", 10, 0x0000FF, 0, 330, 350},
      {"獲得報酬合計：812Cr", 12, 0x00FFFF, 6, 220, 380},
      {"ボタンを押してください", 12, 0xFFFFFF, 0, 220, 410},
  };
  ASSERT_EQ(lines.size(), std::size(wants));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(wants[i].text);
    const ResultsLine& l = lines[i];
    EXPECT_EQ(l.Text, wants[i].text);
    EXPECT_EQ(l.Size, wants[i].size);
    EXPECT_EQ(l.Colour, wants[i].colour);
    EXPECT_EQ(l.Style, wants[i].style);
    EXPECT_EQ(l.X, wants[i].x);
    EXPECT_EQ(l.Y, wants[i].y);
    // Only the heading is not bold.
    EXPECT_EQ(l.Bold, i != 0);
  }
}

TEST(ResultsScreenLines, LinesThatShowOnlySometimes) {
  ResultsScreenInput in = Raid();
  // TimeResult -1 gives the failure heading, and an enemy with ground units gets its own breakdown
  // line at Y 275.
  in.TimeResult = -1;
  in.Enemy.GroundTotal = 2;
  in.Enemy.ShipsLost = 2;
  // A nonzero SpecialAircraftPenalty adds its own line at Y 365, under the other penalty lines at
  // 335 and 350.
  in.Reward.SpecialAircraftPenalty = -2500;
  in.Reward.Total = -1700;
  in.BattleFrame = 20;  // the prompt's dark half
  const std::vector<ResultsLine> lines = ResultsScreenLines(in, kJapanese);
  EXPECT_NE(Find(lines, "任務失敗"), nullptr);
  const ResultsLine* enemyBreakdown = Find(lines, "（うち車両/歩兵0　艦船2）");
  ASSERT_NE(enemyBreakdown, nullptr);
  EXPECT_EQ(enemyBreakdown->Y, 275);
  const ResultsLine* special = Find(lines, "冥龍使用:-2500");
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->Y, 365);
  EXPECT_NE(Find(lines, "獲得報酬合計：-1700Cr"), nullptr);
  EXPECT_EQ(Find(lines, "ボタン"), nullptr);

  // With no own ground units the own breakdown line disappears, and frame 40 brings the prompt
  // back.
  in.Own.GroundTotal = 0;
  in.BattleFrame = 40;
  const std::vector<ResultsLine> again = ResultsScreenLines(in, kJapanese);
  EXPECT_EQ(Find(again, "（うち車両/歩兵1"), nullptr);
  EXPECT_NE(Find(again, "ボタン"), nullptr);
}

TEST(ResultsScreenLines, AnAirBattleShowsOnlyTheAircraftSeventyPixelsLower) {
  ResultsScreenInput in = Raid();
  in.AirBattle = true;
  const std::vector<ResultsLine> lines = ResultsScreenLines(in, kJapanese);
  std::vector<std::string> texts;
  for (const ResultsLine& l : lines) texts.push_back(l.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"空戦終了", "自機被害率：35％", "単独撃墜数：2",
                                             "共同撃墜数：1", "Wing-A：生還3　未帰還1　地上撃破1",
                                             "Wing-B：生還2　未帰還4　地上撃破0",
                                             "ボタンを押してください"}));
  // Heading and aircraft lines sit 70 pixels lower than in a mission (60 to 130, 185 to 255),
  // while the prompt moves up from 410 to 340.
  EXPECT_EQ(lines[0].Y, 130);
  EXPECT_EQ(lines[5].Y, 255);
  EXPECT_EQ(lines[6].Y, 340);
}

TEST(ResultsScreenLines, InEnglishTheSameLinesStandInTheSamePlaces) {
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  ResultsScreenInput in = Raid();
  // The special penalty is set so its optional line is compared in both languages too.
  in.Reward.SpecialAircraftPenalty = -2500;
  const std::vector<ResultsLine> japanese = ResultsScreenLines(in, kJapanese);
  const std::vector<ResultsLine> lines = ResultsScreenLines(in, english);
  ASSERT_EQ(lines.size(), japanese.size());
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].X, japanese[i].X);
    EXPECT_EQ(lines[i].Y, japanese[i].Y);
    texts.push_back(lines[i].Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Success",
                       "Damage taken: 35%",
                       "Solo kills: 2",
                       "Shared kills: 1",
                       "Our aircraft: returned 3  missing 1  lost on ground 1",
                       "Enemy aircraft: returned 2  missing 4  lost on ground 0",
                       "Our ground units and ships lost: 1/5",
                       "(vehicles/infantry 1, ships 0)",
                       "Enemy ground units and ships lost: 0/0",
                       "Mission reward: 800",
                       "Bonuses",
                       "Kills: 40",
                       "Ground attack: 7",
                       "Penalties",
                       "Aircraft lost: -25",
                       "Friendly fire: -10",
                       "Flying the Meiryu: -2500",
                       "Total reward: 812 Cr",
                       "Press a button",
                   }));
  // In an air battle the English aircraft line takes the Wing-A label as well.
  in.AirBattle = true;
  EXPECT_EQ(ResultsScreenLines(in, english)[4].Text,
            "Wing-A: returned 3  missing 1  lost on ground 1");
}

}  // namespace
}  // namespace avn::battle
