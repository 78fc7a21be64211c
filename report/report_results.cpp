#include "report/report_results.h"

namespace avn::report {

std::vector<battle::ResultsLine> ReportResultsLines(const BattleReport& r,
                                                    const common::TextCatalogue& texts) {
  if (!r.Over) return {};
  battle::ResultsScreenInput in;
  in.AirBattle = r.Results.AirBattle;
  in.TimeResult = r.TimeResult;
  // The prompt shows while the frame div 20 is even: off it, the figures
  // only.
  in.BattleFrame = 20;
  in.DamageRate = r.Results.DamageRate;
  in.SoloKills = r.SoloKills;
  in.SharedKills = r.SharedKills;
  in.Own = r.Results.Own;
  in.Enemy = r.Results.Enemy;
  in.Reward = r.Results.Reward;
  return battle::ResultsScreenLines(in, texts);
}

}  // namespace avn::report
