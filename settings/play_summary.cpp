/*
 * Turns the play history into rows of text for the play data window: one row per battle, newest
 * first, tallies per mission and per plane, and one mission's scores over time. Missions are told
 * apart by HistoryMissionName, so the same number and title from a different user file is a
 * different mission, and grouping follows the titles as `texts` translates them.
 */
#include "settings/play_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace avn::settings {

namespace {

// Battle lengths are told in seconds of 60 frames, as the missions count.
constexpr int kFramesPerSecond = 60;

std::string ResultName(int result, const common::TextCatalogue& texts) {
  return texts.Tr(result > 0 ? common::N_("成功") : result < 0 ? common::N_("失敗") : common::N_("未決"));
}

std::string Length(int frames) {
  // Negative frame counts show as 0:00; 4530 frames are 75 seconds, shown as "1:15".
  const int seconds = std::max(0, frames) / kFramesPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

struct Tally {
  int sorties = 0;
  int successes = 0;
  int best = 0;
  // The sum of many int scores is kept in a long long so it cannot overflow.
  long long sum = 0;
  int kills = 0;
  int losses = 0;

  void Add(const HistoryEntry& e) {
    // The first battle sets the best score outright, so a tally of only negative scores does not
    // show 0 as its best.
    best = sorties == 0 ? e.Score : std::max(best, e.Score);
    ++sorties;
    if (e.Result > 0) ++successes;
    sum += e.Score;
    kills += e.SoloKills + e.SharedKills;
    losses += e.Losses;
  }

  TextRow Row(std::string name) const {
    // Percent and average are truncated by integer division: 2 wins in 3 sorties show 66%.
    return {std::move(name),
            std::to_string(sorties),
            std::to_string(successes),
            std::to_string(sorties ? successes * 100 / sorties : 0) + "%",
            std::to_string(best),
            std::to_string(sorties ? static_cast<int>(sum / sorties) : 0),
            std::to_string(kills),
            std::to_string(losses)};
  }
};

}  // namespace

std::string HistoryMissionName(const HistoryEntry& e, const common::TextCatalogue& texts) {
  std::string name = std::to_string(e.Mission) + " " + texts.Tr(e.MissionTitle);
  if (!e.MissionFile.empty()) name += " (" + e.MissionFile + ")";
  return name;
}

std::vector<TextRow> HistoryRows(const PlayHistory& history, const common::TextCatalogue& texts) {
  std::vector<TextRow> rows;
  // Walks from the end, so the newest battle comes first.
  for (auto it = history.Entries.rbegin(); it != history.Entries.rend(); ++it) {
    const HistoryEntry& e = *it;
    rows.push_back({e.When, HistoryMissionName(e, texts), texts.Tr(e.Plane), texts.Tr(e.SubWeapon),
                    ResultName(e.Result, texts),
                    std::to_string(e.Score), std::to_string(e.SoloKills + e.SharedKills),
                    std::to_string(e.Losses), Length(e.Frames), e.Replay});
  }
  return rows;
}

std::vector<TextRow> CampaignRows(const PlayHistory& history, const common::TextCatalogue& texts) {
  // std::map sorts by name, so the order vectors keep the order in which each mission or plane
  // first appears; mission rows come before plane rows.
  std::vector<std::string> missionOrder;
  std::map<std::string, Tally> missions;
  std::vector<std::string> planeOrder;
  std::map<std::string, Tally> planes;
  for (const HistoryEntry& e : history.Entries) {
    const std::string mission = HistoryMissionName(e, texts);
    if (!missions.count(mission)) missionOrder.push_back(mission);
    missions[mission].Add(e);
    if (!planes.count(e.Plane)) planeOrder.push_back(e.Plane);
    planes[e.Plane].Add(e);
  }
  std::vector<TextRow> rows;
  for (const std::string& m : missionOrder) rows.push_back(missions[m].Row(m));
  for (const std::string& p : planeOrder) {
    rows.push_back(planes[p].Row(common::FormatText(texts.Tr(common::N_("機体 {0}")), {texts.Tr(p)})));
  }
  return rows;
}

ScoreSeries ScoreOverTime(const PlayHistory& history, const std::string& mission,
                          const common::TextCatalogue& texts) {
  ScoreSeries series;
  series.Mission = mission;
  for (const HistoryEntry& e : history.Entries) {
    // Points keep the file's order, oldest first, for battles whose shown name matches exactly.
    if (HistoryMissionName(e, texts) != mission) continue;
    series.Points.push_back({e.When, e.Score, e.Result});
    series.Lowest = std::min(series.Lowest, e.Score);
    series.Highest = std::max(series.Highest, e.Score);
  }
  return series;
}

}  // namespace avn::settings
