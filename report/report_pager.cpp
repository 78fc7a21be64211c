#include "report/report_pager.h"

#include <algorithm>

namespace avn::report {

namespace {

// A screen less a row, so the last row seen stays in view.
constexpr int kScrollStep = kLossRowsShown - 1;

}  // namespace

bool ReportPager::Press(const PagerPress& press) {
  if (press.Ok || press.Cancel) return true;
  if (press.X != 0) {
    const int next = (static_cast<int>(page_) + press.X + kReportPageCount) % kReportPageCount;
    page_ = static_cast<ReportPage>(next);
  }
  if (press.Y != 0 && page_ == ReportPage::Tally) {
    const int last = std::max(0, lossCount_ - kLossRowsShown);
    firstLoss_ = std::clamp(firstLoss_ + press.Y * kScrollStep, 0, last);
  }
  return false;
}

void ReportPager::SetLossCount(int count) {
  lossCount_ = std::max(0, count);
  firstLoss_ = std::clamp(firstLoss_, 0, std::max(0, lossCount_ - kLossRowsShown));
}

}  // namespace avn::report
