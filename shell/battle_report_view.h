// The report page after the results screen: the battle's replay played
// back for its report a few hundred frames a drawn frame (the progress
// drawn between), then the pages turned by the player until OK or cancel
// leaves for where the results screen goes.
#pragma once

#include <memory>
#include <string>

#include "presentation/input/input_device.h"
#include "replay/replay.h"
#include "report/replay_report.h"
#include "report/report_pager.h"
#include "shell/playback_tables.h"

namespace avn::shell {

// The button that opens the report from the results screen: the menus' A,
// which the battle does not use.
inline constexpr int kReportButton = 3;
// Battle frames played back for the report in one drawn frame.
inline constexpr int kReportFramesPerFrame = 250;

class BattleReportView {
 public:
  // The report of `replay`, played back on the run's units and its own
  // copy of the mission records.
  BattleReportView(const UnitTables& units, const world::MissionTable& missions,
                   const std::string& programVersion, const replay::Replay& replay,
                   const input::InputState& device);

  // One frame: the playback goes on, the device's new presses turn the
  // pages. True when the page is left.
  bool Frame(const input::InputState& device);

  const report::ReplayReporter& reporter() const { return *reporter_; }
  const report::ReportPager& pager() const { return pager_; }

 private:
  PlaybackTables tables_;
  std::unique_ptr<report::ReplayReporter> reporter_;
  report::ReportPager pager_;
  input::InputState before_;
};

}  // namespace avn::shell
