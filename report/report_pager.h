// Where the player is on the game's report page: which of its three pages
// shows and how far the list of losses is scrolled, moved by new presses
// of the menus' directions and buttons.
#pragma once

namespace avn::report {

enum class ReportPage : int {
  // Each side's units over the battle.
  Strength = 0,
  // The player's flight over the map.
  Flight = 1,
  // Weapons, losses and the results' lines.
  Tally = 2,
};
inline constexpr int kReportPageCount = 3;
// Rows of the list of losses on the tally page.
inline constexpr int kLossRowsShown = 16;

// New presses since the last frame: a direction -1, 0 or +1, OK and cancel.
struct PagerPress {
  int X = 0;
  int Y = 0;
  bool Ok = false;
  bool Cancel = false;
};

class ReportPager {
 public:
  // Left and right turn the pages round; up and down scroll the losses a
  // screen less a row at a time, on the tally page only, never past the
  // last screen. OK or cancel leaves: true.
  bool Press(const PagerPress& press);

  // The list has `count` losses (zero until the report is ready).
  void SetLossCount(int count);

  ReportPage page() const { return page_; }
  int firstLoss() const { return firstLoss_; }

 private:
  ReportPage page_ = ReportPage::Strength;
  int firstLoss_ = 0;
  int lossCount_ = 0;
};

}  // namespace avn::report
