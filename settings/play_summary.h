// The play data window's two pages as text grids: the play history, newest
// battle first, and the campaign record, the history summed up per mission
// and per aircraft.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "settings/play_history.h"

namespace avn::settings {

inline constexpr int kHistoryColumns = 10;
inline constexpr std::array<const char*, kHistoryColumns> kHistoryHeadings = {
    "日時", "ミッション", "機体", "副兵装", "結果", "報酬", "撃墜", "損失", "時間", "リプレイ"};

inline constexpr int kCampaignColumns = 8;
inline constexpr std::array<const char*, kCampaignColumns> kCampaignHeadings = {
    "ミッション／機体", "出撃", "成功", "成功率", "最高報酬", "平均報酬", "撃墜", "損失"};

using TextRow = std::vector<std::string>;

// One row a battle, newest first: time, mission (its number and title, a
// user mission's file), aircraft, sub-weapon, "成功", "失敗" or "未決",
// total, kills (solo + shared), losses, length as m:ss, replay.
std::vector<TextRow> HistoryRows(const PlayHistory& history);

// One row a mission in the order first played, then one row an aircraft
// ("機体 NAME"): sorties, successes, success rate in whole percent, best and
// mean total (rounded toward zero), kills (solo + shared) and losses.
std::vector<TextRow> CampaignRows(const PlayHistory& history);

}  // namespace avn::settings
