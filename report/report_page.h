// The game's report page after the results screen: the battle report drawn
// in the game's own fonts, colours and pictures, on three pages of the
// 640 x 480 frame (the pager says which).
#pragma once

#include <string>

#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"
#include "presentation/resources/resource_loader.h"
#include "report/battle_report.h"
#include "report/report_pager.h"

namespace avn::report {

// The page's texts in the game's language.
const char* PageTitle(ReportPage page);
// "自機", "友軍機", "敵機", "地上砲火", "墜落".
const char* CauseText(Cause cause);
const char* UnitClassText(int unitClass);
const char* PlaceKindText(PlaceKind kind);
// A moment on the time axis: "第2波", "占領", "勝敗決定", "終了".
std::string MomentText(const Moment& moment);

// The whole frame: the page the pager shows, with `keys` (what the keys
// do) on the bottom line.
void DrawReportPage(kit::Surface& target, kit::TextRenderer& text,
                    const resources::ResourceLoader::Pictures& pictures,
                    const BattleReport& report, const ReportPager& pager,
                    const std::string& keys);

// The frame while the battle is still being played back for the report.
void DrawReportProgress(kit::Surface& target, kit::TextRenderer& text,
                        const resources::ResourceLoader::Pictures& pictures, int percent,
                        const std::string& keys);

}  // namespace avn::report
