/*
 * Moves play counts, successes and high scores between the play log and the mission records.
 * ReadPlayRecords fills the built-in records at start-up. StorePlay logs one battle and returns
 * the log's message.
 */
#include "shell/play_records.h"

namespace avn::shell {

namespace {

void Assign(world::TMissionData& mission, const settings::PlayRecord& record) {
  mission.PlayCount = record.PlayCount;
  mission.SuccessCount = record.Success;
  mission.HighScore = record.HighScore;
}

}  // namespace

void ReadPlayRecords(const settings::PlayLog& log, world::MissionTable& missions) {
  for (int n = 0; n < world::kMissionCount; ++n) {
    world::TMissionData& mission = missions[static_cast<std::size_t>(n)];
    // The user mission and untitled slots have no built-in section, so they are skipped.
    if (n == world::kUserMission || mission.Title.empty()) continue;
    Assign(mission, log.Read(settings::BuiltInPlaySection(n, mission.Title)));
  }
}

std::string StorePlay(settings::PlayLog& log, world::MissionTable& missions, int number,
                      const std::string& userSection, bool won, int total) {
  if (number == world::kUserMission) {
    // An empty user section stores nothing and returns "".
    return userSection.empty() ? "" : log.StoreUser(userSection, won, total).message;
  }
  if (number < 0 || number >= world::kMissionCount) return "";
  world::TMissionData& mission = missions[static_cast<std::size_t>(number)];
  if (mission.Title.empty()) return "";
  const settings::PlayLog::StoreResult result =
      log.StoreBuiltIn(settings::BuiltInPlaySection(number, mission.Title), won, total);
  // The record is refreshed from the stored result, so the in-memory counts match the log.
  Assign(mission, result.record);
  return result.message;
}

}  // namespace avn::shell
