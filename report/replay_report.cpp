#include "report/replay_report.h"

#include <memory>

#include "missions/user/user_missions.h"
#include "report/battle_observer.h"

namespace avn::report {

BattleReport ReportOfReplay(const runner::BattleTables& tables, const replay::Replay& replay) {
  auto world = std::make_unique<world::World>();
  common::Rng rng;
  common::Rng cosmetic;
  // Nothing is drawn, and the mission's messages were the game's to show
  // when the battle was played.
  world::BattleView view;
  missions::MissionErrorScope errors([](const missions::MissionFileMessage&) {});
  runner::BattleRunner battle(tables, *world, rng, cosmetic, view, errors);
  std::string error;
  if (!battle.SetUpPlayback(replay, error)) {
    BattleReport failed;
    failed.Mission = replay.Header.Mission;
    failed.Error = error;
    return failed;
  }
  BattleObserver observer(battle.context());
  while (!battle.playbackDone() && battle.divergence().empty()) {
    observer.BeforeFrame(battle.context());
    battle.Step({});
    observer.AfterFrame(battle.context());
  }
  BattleReport report = observer.Finish(battle.context());
  report.MissionFile = replay.Header.MissionFile;
  report.Divergence = battle.divergence();
  battle.End();
  return report;
}

BattleReport ReportOfReplayFile(const runner::BattleTables& tables, const std::string& path,
                                const std::vector<std::string>& missionParents) {
  replay::Replay replay;
  std::string error;
  if (!runner::LoadCheckedReplay(path, tables.programVersion, missionParents, replay, error)) {
    BattleReport failed;
    failed.Error = error;
    return failed;
  }
  return ReportOfReplay(tables, replay);
}

}  // namespace avn::report
