// The play data window's two pages as text grids: the play history, newest
// battle first, and the campaign record, the history summed up per mission
// and per aircraft.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "settings/play_history.h"

namespace avn::settings {

inline constexpr int kHistoryColumns = 10;
inline constexpr std::array<const char*, kHistoryColumns> kHistoryHeadings = {
    common::N_("日時"), common::N_("ミッション"), common::N_("機体"),   common::N_("副兵装"),
    common::N_("結果"), common::N_("報酬"),       common::N_("撃墜"),   common::N_("損失"),
    common::N_("時間"), common::N_("リプレイ")};

inline constexpr int kCampaignColumns = 8;
inline constexpr std::array<const char*, kCampaignColumns> kCampaignHeadings = {
    common::N_("ミッション／機体"), common::N_("出撃"),     common::N_("成功"),
    common::N_("成功率"),           common::N_("最高報酬"), common::N_("平均報酬"),
    common::N_("撃墜"),             common::N_("損失")};

using TextRow = std::vector<std::string>;

// A battle's mission as both pages name it: its number and title, and a
// user mission's file in brackets, the title in the language of `texts`.
std::string HistoryMissionName(const HistoryEntry& entry, const common::TextCatalogue& texts);

// One row a battle, newest first: time, mission (its number and title, a
// user mission's file), aircraft, sub-weapon, "成功", "失敗" or "未決",
// total, kills (solo + shared), losses, length as m:ss, replay. Titles,
// names and results are shown in the language of `texts`.
std::vector<TextRow> HistoryRows(const PlayHistory& history, const common::TextCatalogue& texts);

// One row a mission in the order first played, then one row an aircraft
// ("機体 NAME"): sorties, successes, success rate in whole percent, best and
// mean total (rounded toward zero), kills (solo + shared) and losses.
std::vector<TextRow> CampaignRows(const PlayHistory& history, const common::TextCatalogue& texts);

// One battle on the chart of a mission's scores.
struct ScorePoint {
  std::string When;
  int Score = 0;
  int Result = 0;  // +1, -1 or 0 as in the history
};

// The totals of one mission's battles in the order they were fought, and
// the range the chart's scale must hold (nought always within it).
struct ScoreSeries {
  std::string Mission;
  std::vector<ScorePoint> Points;
  int Lowest = 0;
  int Highest = 0;
};

// The battles of the mission named `mission` (as HistoryMissionName names
// it in the language of `texts`); no points when it has none.
ScoreSeries ScoreOverTime(const PlayHistory& history, const std::string& mission,
                          const common::TextCatalogue& texts);

}  // namespace avn::settings
