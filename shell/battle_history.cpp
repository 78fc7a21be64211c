/*
 * Turns a finished battle into a play-history line and keeps it. HistoryEntryOf reads the runner's
 * world, context and plan. KeepBattleInHistory saves the recording into the history's replay
 * folder, names it in the line, prunes old replays and then appends the line. Failures come back
 * as text.
 */
#include "shell/battle_history.h"

#include <filesystem>

#include "replay/replay.h"
#include "world/results.h"

namespace avn::shell {

settings::HistoryEntry HistoryEntryOf(const runner::BattleRunner& battle, std::time_t when) {
  const world::BattleContext& ctx = battle.context();
  const world::World& w = battle.world();
  const runner::BattlePlan& plan = battle.plan();
  settings::HistoryEntry e;
  e.When = settings::HistoryTime(when);
  e.Mission = w.CurrentMission;
  e.MissionTitle = ctx.mission.Title;
  // Only the file name is kept, not its folder.
  if (!plan.missionFile.empty()) {
    e.MissionFile = std::filesystem::path(plan.missionFile).filename().string();
  }
  e.Plane = world::TypeOf(ctx.catalogue, world::Player(w)).Name;
  // Index 0 and out-of-range values leave SubWeapon empty.
  if (plan.subWeapon > 0 &&
      plan.subWeapon < static_cast<int>(replay::kSubWeaponNames.size())) {
    e.SubWeapon = replay::kSubWeaponNames[static_cast<std::size_t>(plan.subWeapon)];
  }
  e.Result = w.TimeResult;
  e.Score = w.BattleTotal;
  e.SoloKills = w.Counters.SoloKills;
  e.SharedKills = w.Counters.SharedKills;
  e.Losses = world::CurrentResults(w, ctx.mission, ctx.catalogue).Own.AircraftLost();
  e.Frames = w.BattleFrame;
  return e;
}

std::string KeepBattleInHistory(const GameFolders& folders, const runner::BattleRunner& battle,
                                std::time_t when) {
  settings::HistoryEntry entry = HistoryEntryOf(battle, when);
  std::string why;
  // A failed replay leaves entry.Replay empty, yet the line is still appended.
  const std::string replays = folders.HistoryReplayFolder();
  if (MakeWritableFolder(replays, why)) {
    const std::string name = settings::NewHistoryReplayName(replays, when);
    if (replay::SaveReplayFile(replays + name, battle.recording(), why)) {
      entry.Replay = name;
      // Pruning runs only after a successful save.
      settings::PruneHistoryReplays(replays, settings::kKeptReplays);
    }
  }
  std::string error;
  // A failed append takes precedence over any replay failure held in why.
  if (!settings::AppendPlayHistory(folders.PlayHistoryFile(), entry, error)) return error;
  return why;
}

}  // namespace avn::shell
