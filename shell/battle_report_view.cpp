/*
 * Plays a battle's replay back into a report a fixed number of frames per drawn frame and turns
 * the report's pages on the player's new presses; the constructor starts the reporter, and each
 * Frame advances it before it reads input.
 */
#include "shell/battle_report_view.h"

#include "menus/menu_input.h"

namespace avn::shell {

BattleReportView::BattleReportView(const UnitTables& units, const world::MissionTable& missions,
                                   const std::string& programVersion,
                                   const replay::Replay& replay, const input::InputState& device)
    : tables_(units, missions, programVersion), before_(device) {
  reporter_ = std::make_unique<report::ReplayReporter>(tables_.tables(), replay);
  // A replay short enough to finish here still gives the pager its loss count, since Frame sets it
  // only when Advance returns true.
  if (reporter_->done()) pager_.SetLossCount(static_cast<int>(reporter_->report().Losses.size()));
}

bool BattleReportView::Frame(const input::InputState& device) {
  if (!reporter_->done() && reporter_->Advance(kReportFramesPerFrame)) {
    pager_.SetLossCount(static_cast<int>(reporter_->report().Losses.size()));
  }
  const menus::MenuInput presses = menus::DetectPresses(before_, device);
  // Kept after each poll, so the next frame counts only presses made since this one.
  before_ = device;
  // The report's own button closes it again.
  return pager_.Press({presses.X, presses.Y, presses.Ok || presses.A, presses.Cancel});
}

}  // namespace avn::shell
