// The game's report page after the results screen: the battle report drawn
// in the game's own fonts, colours and pictures, on three pages of the
// 640 x 480 frame (the pager says which).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"
#include "presentation/resources/resource_loader.h"
#include "report/battle_report.h"
#include "report/report_pager.h"

namespace avn::report {

// The page's texts in the language of `texts`.
std::string PageTitle(ReportPage page, const common::TextCatalogue& texts);
// "自機", "友軍機", "敵機", "地上砲火", "墜落".
std::string CauseText(Cause cause, const common::TextCatalogue& texts);
std::string UnitClassText(int unitClass, const common::TextCatalogue& texts);
std::string PlaceKindText(PlaceKind kind, const common::TextCatalogue& texts);
// A moment on the time axis: "第2波（敵軍）", "自軍が飛行場を占領", "自軍の勝利",
// "戦闘終了".
std::string MomentText(const Moment& moment, const common::TextCatalogue& texts);

// The whole frame in the language of `texts`: the page the pager shows,
// with `keys` (what the keys do) on the bottom line.
void DrawReportPage(kit::Surface& target, kit::TextRenderer& text,
                    const resources::ResourceLoader::Pictures& pictures,
                    const common::TextCatalogue& texts, const BattleReport& report,
                    const ReportPager& pager, const std::string& keys);

// `words` cut to `width` as `measure` measures it: Japanese at any
// character, a Latin word never in two but ending between words with "...".
std::string FitText(std::string words, int width, const std::function<int(std::string_view)>& measure);

// The frame while the battle is still being played back for the report.
void DrawReportProgress(kit::Surface& target, kit::TextRenderer& text,
                        const resources::ResourceLoader::Pictures& pictures,
                        const common::TextCatalogue& texts, int percent, const std::string& keys);

}  // namespace avn::report
