// A battle report from a replay: the battle is played back headless on the
// runner, without drawing, and watched frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "report/battle_report.h"
#include "runner/battle_runner.h"

namespace avn::report {

// The playback in steps, so that the game can draw its page between them
// (a long battle of many units takes seconds to play back). The tables
// must outlive it.
class ReplayReporter {
 public:
  ReplayReporter(const runner::BattleTables& tables, const replay::Replay& replay);
  ~ReplayReporter();
  ReplayReporter(const ReplayReporter&) = delete;
  ReplayReporter& operator=(const ReplayReporter&) = delete;

  // Plays up to `frames` more frames; true once the report is ready.
  bool Advance(int frames);
  bool done() const { return done_; }
  // Hundredths of the replay's frames played back.
  int percent() const;
  // The report, once done.
  const BattleReport& report() const { return report_; }

 private:
  struct Playback;
  std::unique_ptr<Playback> playback_;
  BattleReport report_;
  std::string missionFile_;
  std::int64_t totalFrames_ = 0;
  bool done_ = false;
};

// Plays `replay` back to its end (or to where it leaves its recorded
// course, which the report tells) and reports the battle. A replay whose
// battle cannot be set up gives a report with only its Error.
BattleReport ReportOfReplay(const runner::BattleTables& tables, const replay::Replay& replay);

// Reads the replay file first (checked as simulate checks it, a user
// mission's file looked for in the Append folders of missionParents and
// beside the replay); a file that cannot be read gives a report with only
// its Error.
BattleReport ReportOfReplayFile(const runner::BattleTables& tables, const std::string& path,
                                const std::vector<std::string>& missionParents);

}  // namespace avn::report
