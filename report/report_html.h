// A battle report as one self-contained HTML file: the charts are inline
// SVG, with no script, no style sheet or font from elsewhere and no link
// out, so the file opens in any browser and can be attached anywhere.
#pragma once

#include <string>

#include "common/text_catalogue.h"
#include "report/battle_report.h"

namespace avn::report {

// Text for HTML element content and attribute values: & < > " and '
// become entities. Every text that came from a replay or a mission file
// passes through it.
std::string EscapeHtml(const std::string& text);

// The colours of the charts; the test of the rendered page looks for them.
inline constexpr const char* kClassColours[kUnitClasses] = {"#1f77b4", "#2ca02c", "#ff7f0e",
                                                           "#8c564b"};
inline constexpr const char* kPathColour = "#d62728";

// The whole page. The results' figures are in a table whose cells carry
// data-figure="Name" in the order and with the names of the results object
// of simulate's summary, so the two can be compared. Written in the
// language of `texts`: captions, and the names the battle gave (units,
// sides, places, the results' lines) where the catalogue has them.
std::string ReportHtml(const BattleReport& report, const common::TextCatalogue& texts);

}  // namespace avn::report
