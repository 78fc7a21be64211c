/*
 * Tests the text rows and score series built from a PlayHistory for the history page, the campaign
 * page and the score chart. They run in Japanese with an empty catalogue and in English with a
 * loaded one. Sample supplies four sorties: successes, failures and an undecided user mission.
 */
#include "settings/play_summary.h"

#include <gtest/gtest.h>

#include "common/language.h"

namespace avn::settings {
namespace {

// The minute is 10 + frames % 50, so 59 frames gives 18:19:00. Only mission 899 gets a
// MissionFile, which rows show in parentheses after the title, and a failure records one loss.
HistoryEntry Sortie(int mission, const char* plane, int result, int score, int solo, int shared,
                    int frames) {
  HistoryEntry e;
  e.When = "2026-12-13 18:" + std::to_string(10 + frames % 50) + ":00";
  e.Mission = mission;
  e.MissionTitle = mission == 899 ? "自作" : "M" + std::to_string(mission);
  e.MissionFile = mission == 899 ? "mine.apm" : "";
  e.Plane = plane;
  e.Result = result;
  e.Score = score;
  e.SoloKills = solo;
  e.SharedKills = shared;
  e.Losses = result < 0 ? 1 : 0;
  e.Frames = frames;
  e.Replay = "battle-" + std::to_string(frames) + ".avr";
  return e;
}

PlayHistory Sample() {
  PlayHistory h;
  h.Entries = {Sortie(915, "ZERO21", 1, 3000, 2, 1, 3600), Sortie(907, "F6F5", -1, -250, 0, 0, 125),
               Sortie(915, "F6F5", -1, 100, 1, 0, 7261), Sortie(899, "ZERO21", 0, 0, 0, 0, 59)};
  return h;
}

TEST(PlaySummary, TheHistoryPageListsTheNewestBattleFirst) {
  // Rows come in the reverse of Entries order, so row 0 is the last sortie, 899; column 6 of row 3
  // reads 3 for that entry's 2 solo and 1 shared kills.
  const std::vector<TextRow> rows = HistoryRows(Sample(), {});
  ASSERT_EQ(rows.size(), 4u);
  for (const TextRow& row : rows) EXPECT_EQ(row.size(), static_cast<std::size_t>(kHistoryColumns));
  EXPECT_EQ(rows[0], (TextRow{"2026-12-13 18:19:00", "899 自作 (mine.apm)", "ZERO21", "", "未決",
                              "0", "0", "0", "0:00", "battle-59.avr"}));
  EXPECT_EQ(rows[1][4], "失敗");
  EXPECT_EQ(rows[1][8], "2:01");
  EXPECT_EQ(rows[3][1], "915 M915");
  EXPECT_EQ(rows[3][4], "成功");
  EXPECT_EQ(rows[3][6], "3");
  EXPECT_TRUE(HistoryRows(PlayHistory{}, {}).empty());
}

TEST(PlaySummary, TheCampaignPageSumsUpPerMissionThenPerAircraft) {
  // Mission rows come before aircraft rows. For 915 the average is (3000 + 100) / 2 = 1550 and the
  // kills are 2 + 1 + 1 = 4. For F6F5 the average of -250 and 100 is -75, with two losses.
  const std::vector<TextRow> rows = CampaignRows(Sample(), {});
  const std::vector<TextRow> expected = {
      {"915 M915", "2", "1", "50%", "3000", "1550", "4", "1"},
      {"907 M907", "1", "0", "0%", "-250", "-250", "0", "1"},
      {"899 自作 (mine.apm)", "1", "0", "0%", "0", "0", "0", "0"},
      {"機体 ZERO21", "2", "1", "50%", "3000", "1500", "3", "0"},
      {"機体 F6F5", "2", "0", "0%", "100", "-75", "1", "2"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(PlaySummary, InEnglish) {
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  const std::vector<TextRow> history = HistoryRows(Sample(), english);
  EXPECT_EQ(history[0][4], "Undecided");
  EXPECT_EQ(history[1][4], "Failure");
  EXPECT_EQ(history[3][4], "Success");
  const std::vector<TextRow> campaign = CampaignRows(Sample(), english);
  EXPECT_EQ(campaign[3][0], "Aircraft ZERO21");
}

TEST(PlaySummary, TheScoreChartFollowsOneMissionInTheOrderItWasFought) {
  PlayHistory h = Sample();
  h.Entries.push_back(Sortie(915, "ZERO21", 0, 4200, 0, 0, 10));
  // Points keep the order of Entries, so the 4200 sortie pushed last comes third.
  const ScoreSeries m915 = ScoreOverTime(h, HistoryMissionName(h.Entries[0], {}), {});
  EXPECT_EQ(m915.Mission, "915 M915");
  ASSERT_EQ(m915.Points.size(), 3u);
  EXPECT_EQ(m915.Points[0].Score, 3000);
  EXPECT_EQ(m915.Points[0].Result, 1);
  EXPECT_EQ(m915.Points[1].Score, 100);
  EXPECT_EQ(m915.Points[2].Score, 4200);
  EXPECT_EQ(m915.Points[2].When, h.Entries.back().When);
  // Nought is always on the scale.
  EXPECT_EQ(m915.Lowest, 0);
  EXPECT_EQ(m915.Highest, 4200);

  const ScoreSeries lost = ScoreOverTime(h, "907 M907", {});
  ASSERT_EQ(lost.Points.size(), 1u);
  EXPECT_EQ(lost.Lowest, -250);
  EXPECT_EQ(lost.Highest, 0);

  // A user mission is its file too.
  EXPECT_EQ(ScoreOverTime(h, "899 自作 (mine.apm)", {}).Points.size(), 1u);
  // The name is matched whole, so the title without its file in parentheses matches nothing.
  EXPECT_TRUE(ScoreOverTime(h, "899 自作", {}).Points.empty());
}

}  // namespace
}  // namespace avn::settings
