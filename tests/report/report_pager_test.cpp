/*
 * Checks how ReportPager turns presses into page changes, loss-list scrolling and leaving. Each
 * case starts a fresh pager, gives it a loss count, feeds its presses in order, then compares the
 * page, the first loss shown and whether any press asked to leave. A second test changes the loss
 * count after scrolling, to check that the scroll is pulled back inside the shorter list.
 */
#include "report/report_pager.h"

#include <gtest/gtest.h>

#include <vector>

namespace avn::report {
namespace {

struct PagerCase {
  const char* name;
  int losses;
  std::vector<PagerPress> presses;
  ReportPage page;
  int firstLoss;
  bool left;
};

TEST(ReportPager, PressesTurnThePagesScrollTheLossesAndLeave) {
  // The four fields as used here are horizontal step, vertical step, ok and cancel.
  const PagerPress right{1, 0, false, false};
  const PagerPress left{-1, 0, false, false};
  const PagerPress down{0, 1, false, false};
  const PagerPress up{0, -1, false, false};
  const PagerPress ok{0, 0, true, false};
  const PagerPress cancel{0, 0, false, true};
  // One press down moves the scroll by a screen less one row, so the last row of the old screen
  // becomes the first row of the new one.
  const int step = kLossRowsShown - 1;
  const PagerCase cases[] = {
      {"nothing pressed", 40, {}, ReportPage::Strength, 0, false},
      {"right twice", 40, {right, right}, ReportPage::Tally, 0, false},
      {"right turns round", 40, {right, right, right}, ReportPage::Strength, 0, false},
      {"left turns round", 40, {left}, ReportPage::Tally, 0, false},
      {"down off the tally page does nothing", 40, {down}, ReportPage::Strength, 0, false},
      {"down on the tally page", 40, {left, down}, ReportPage::Tally, step, false},
      {"down stops at the last screen", 40, {left, down, down, down, down}, ReportPage::Tally,
       40 - kLossRowsShown, false},
      {"up stops at the top", 40, {left, down, up, up}, ReportPage::Tally, 0, false},
      {"a short list never scrolls", kLossRowsShown, {left, down}, ReportPage::Tally, 0, false},
      {"no losses", 0, {left, down}, ReportPage::Tally, 0, false},
      {"ok leaves", 40, {right, ok}, ReportPage::Flight, 0, true},
      {"cancel leaves", 40, {cancel}, ReportPage::Strength, 0, true},
  };
  for (const PagerCase& c : cases) {
    ReportPager pager;
    pager.SetLossCount(c.losses);
    bool leaves = false;
    // Press is called first, so it runs for every press; the or keeps leaves true once any press
    // has returned true.
    for (const PagerPress& p : c.presses) leaves = pager.Press(p) || leaves;
    EXPECT_EQ(pager.page(), c.page) << c.name;
    EXPECT_EQ(pager.firstLoss(), c.firstLoss) << c.name;
    EXPECT_EQ(leaves, c.left) << c.name;
  }
}

TEST(ReportPager, AShorterListKeepsTheScrollOnItsLastScreen) {
  // The list is known only once the report is ready; the scroll made
  // before stays inside the list it was made on.
  ReportPager pager;
  pager.SetLossCount(100);
  pager.Press({-1, 0, false, false});
  for (int i = 0; i < 6; ++i) pager.Press({0, 1, false, false});
  EXPECT_EQ(pager.firstLoss(), 100 - kLossRowsShown);
  // Down stopped at the last screen, 100 - kLossRowsShown. Shrinking the list to kLossRowsShown +
  // 3 losses moves the scroll back to that list's last screen, which starts at 3.
  pager.SetLossCount(kLossRowsShown + 3);
  EXPECT_EQ(pager.firstLoss(), 3);
}

}  // namespace
}  // namespace avn::report
