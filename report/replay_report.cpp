/*
 * Plays a replay back on the battle runner without drawing, calling the observer before and after
 * each stepped frame, and keeps the observer's report once playback ends or leaves its recorded
 * course. ReplayReporter owns the whole playback in one heap object. The constructor builds and
 * sets it up, and it is released as soon as the report is taken, so a finished or failed reporter
 * holds only its report. ReportOfReplay drives it in one call, and ReportOfReplayFile loads and
 * checks the file first.
 */
#include "report/replay_report.h"

#include <algorithm>
#include <climits>

#include "missions/user/user_missions.h"
#include "report/battle_observer.h"

namespace avn::report {

// The battle played back and its watcher, with the replay, world and
// generators the runner works on.
struct ReplayReporter::Playback {
  // Members are built in declaration order, and the runner is declared after the world, both
  // generators, the view and the error scope it takes references to, so those are built before it
  // is.
  Playback(const runner::BattleTables& tables, const replay::Replay& played)
      : replay(played),
        world(std::make_unique<world::World>()),
        errors([](const missions::MissionFileMessage&) {}),
        battle(tables, *world, rng, cosmetic, view, errors) {}

  // The runner's player reads it as it goes.
  replay::Replay replay;
  std::unique_ptr<world::World> world;
  common::Rng rng;
  common::Rng cosmetic;
  // Nothing is drawn, and the mission's messages were the game's to show
  // when the battle was played.
  world::BattleView view;
  missions::MissionErrorScope errors;
  runner::BattleRunner battle;
  std::unique_ptr<BattleObserver> observer;
};

ReplayReporter::ReplayReporter(const runner::BattleTables& tables, const replay::Replay& replay)
    : playback_(std::make_unique<Playback>(tables, replay)),
      missionFile_(replay.Header.MissionFile),
      totalFrames_(replay.FrameCount()) {
  std::string error;
  // On a failed set-up the playback is dropped and no observer is made, so Advance relies on done_
  // to return before it touches playback_.
  if (!playback_->battle.SetUpPlayback(playback_->replay, error)) {
    report_.Mission = replay.Header.Mission;
    report_.Error = error;
    done_ = true;
    playback_.reset();
    return;
  }
  playback_->observer = std::make_unique<BattleObserver>(playback_->battle.context());
}

ReplayReporter::~ReplayReporter() = default;

bool ReplayReporter::Advance(int frames) {
  if (done_) return true;
  runner::BattleRunner& battle = playback_->battle;
  BattleObserver& observer = *playback_->observer;
  // The loop stops early when the replay runs out or diverges, so one call may play fewer than
  // `frames` frames.
  for (int k = 0; k < frames && !battle.playbackDone() && battle.divergence().empty(); ++k) {
    observer.BeforeFrame(battle.context());
    battle.Step({});
    observer.AfterFrame(battle.context());
  }
  // Not finished yet: the playback is kept for the next call.
  if (!battle.playbackDone() && battle.divergence().empty()) return false;
  // The report is taken from the context before End runs and before the playback is released.
  report_ = observer.Finish(battle.context());
  report_.MissionFile = missionFile_;
  report_.Divergence = battle.divergence();
  battle.End();
  playback_.reset();
  done_ = true;
  return true;
}

int ReplayReporter::percent() const {
  if (done_ || totalFrames_ <= 0) return 100;
  // Capped at 99 so that only a finished reporter shows 100; e.g. 450 of 600 frames played gives
  // 75.
  const std::int64_t played = playback_->battle.framesPlayedBack();
  return static_cast<int>(std::min<std::int64_t>(99, played * 100 / totalFrames_));
}

BattleReport ReportOfReplay(const runner::BattleTables& tables, const replay::Replay& replay) {
  ReplayReporter reporter(tables, replay);
  // INT_MAX lets this single call play on to the replay's end or its divergence.
  reporter.Advance(INT_MAX);
  return reporter.report();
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
