// The results screen's lines of a reported battle, in the language they are
// shown in: the report keeps the figures, not the lines, so the page and
// the HTML each word them in their reader's language.
#pragma once

#include <vector>

#include "common/text_catalogue.h"
#include "presentation/battle/results_lines.h"
#include "report/battle_report.h"

namespace avn::report {

// The results screen's lines as it showed them at the battle's end, the
// blinking prompt left out; none for a battle that was not over.
std::vector<battle::ResultsLine> ReportResultsLines(const BattleReport& report,
                                                    const common::TextCatalogue& texts);

}  // namespace avn::report
