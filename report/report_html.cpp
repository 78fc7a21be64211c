/*
 * Writes a battle report as one standalone HTML page. It holds a line with the mission, plane,
 * duration and result; a step chart of units alive for each side; a side view of the player's
 * flight with its marked places; a weapons table; the losses; and the results. The charts are
 * inline SVG streamed as text, with each drawing helper mapping frames or world coordinates into a
 * fixed pixel box. Text from the report or the catalogue passes through EscapeHtml before it
 * reaches the page, and a report carrying an Error stops right after the title with that message.
 */
#include "report/report_html.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "report/report_results.h"

namespace avn::report {

namespace {

// Mission times are told in seconds of 60 frames, as the missions count.
constexpr int kFramesPerSecond = 60;

// Both charts share this width. The plot is inset by kChartLeft for the count labels and by
// kChartRight, which leaves 720 - 44 - 12 = 664 pixels across.
constexpr int kChartWidth = 720;
constexpr int kChartLeft = 44;
constexpr int kChartRight = 12;
// The strength chart keeps 12 pixels above the plot and 26 below it for the clock labels, so the
// plot is 200 - 12 - 26 = 162 high.
constexpr int kStrengthHeight = 200;
constexpr int kStrengthTop = 12;
constexpr int kStrengthBottom = 26;
constexpr int kMapHeight = 300;
// The world's air from the ceiling down to a little below the ground.
constexpr int kMapTopY = -480;
// FlightMap spreads these 950 world units over 280 pixels.
constexpr int kMapBottomY = 470;
// The boundary between sky and earth. With FlightMap's scale it falls at (455 + 480) * 280 / 950 =
// 275, which leaves a strip of earth 5 pixels deep.
constexpr int kGroundY = 455;
// The flight is drawn from at most this many points.
constexpr std::size_t kMaxPathPoints = 2000;

// Heading colours, index 0 for the player's side and 1 for the enemy.
const char* const kSideColours[2] = {"#1565c0", "#c62828"};


// Shows whole seconds, truncated, with negative frames taken as 0, and minutes never roll into
// hours. E.g. 7,530 frames is 125 seconds, shown as 2:05.
std::string Clock(int frames) {
  const int seconds = std::max(0, frames) / kFramesPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// Checks run in this order. An unfinished battle says so whatever its figures hold, and an air
// battle has no success or failure. Otherwise a positive TimeResult counts as success.
std::string ResultText(const BattleReport& r, const common::TextCatalogue& texts) {
  if (!r.Over) return texts.Tr("report", "未決着");
  if (r.Results.AirBattle) return texts.Tr("report", "空戦終了");
  return r.TimeResult > 0 ? texts.Tr("report", "任務成功") : texts.Tr("report", "任務失敗");
}

std::string CauseName(Cause cause, const common::TextCatalogue& texts) {
  switch (cause) {
    case Cause::Player: return texts.Tr("report", "自機");
    case Cause::Friend: return texts.Tr("report", "友軍機");
    case Cause::Enemy: return texts.Tr("report", "敵機");
    case Cause::Flak: return texts.Tr("report", "対空砲火");
    case Cause::Ground: return texts.Tr("report", "墜落");
  }
  // Reached only for a value outside the enumeration, which gets an empty name.
  return {};
}

// The indices follow UnitClass: 0 aircraft, 1 ships, 2 vehicles and infantry, 3 other ground
// units.
std::string UnitClassName(int unitClass, const common::TextCatalogue& texts) {
  switch (unitClass) {
    case 0: return texts.Tr("report", "航空機");
    case 1: return texts.Tr("report", "艦船");
    case 2: return texts.Tr("report", "車両・歩兵");
    case 3: return texts.Tr("report", "地上物");
  }
  return {};
}

std::string PlaceKindName(PlaceKind kind, const common::TextCatalogue& texts) {
  switch (kind) {
    case PlaceKind::TakeOff: return texts.Tr("report", "離陸");
    case PlaceKind::Landing: return texts.Tr("report", "着陸");
    case PlaceKind::Kill: return texts.Tr("report", "撃墜");
    case PlaceKind::HitTaken: return texts.Tr("report", "被弾");
    case PlaceKind::BombImpact: return texts.Tr("report", "爆弾");
    case PlaceKind::TorpedoImpact: return texts.Tr("report", "魚雷");
  }
  return {};
}

const char* PlaceColour(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::TakeOff:
    case PlaceKind::Landing: return "#2e7d32";
    case PlaceKind::Kill: return "#000000";
    case PlaceKind::HitTaken: return "#ff9800";
    case PlaceKind::BombImpact: return "#6a1b9a";
    case PlaceKind::TorpedoImpact: return "#0277bd";
  }
  return "#000000";
}

// A symbol for a place, centred on (x, y).
void PlaceSymbol(std::ostream& out, PlaceKind kind, int x, int y) {
  const char* c = PlaceColour(kind);
  switch (kind) {
    case PlaceKind::TakeOff:
      // A triangle pointing up, with its apex 6 above the place and its 12-wide base 4 below.
      out << "<path d=\"M" << x << ' ' << y - 6 << "l6 10h-12z\" fill=\"" << c << "\"/>";
      break;
    case PlaceKind::Landing:
      // The take-off triangle turned over: apex 6 below the place, base 4 above.
      out << "<path d=\"M" << x << ' ' << y + 6 << "l6 -10h-12z\" fill=\"" << c << "\"/>";
      break;
    case PlaceKind::Kill:
      // An X 10 pixels across, made of two crossing strokes.
      out << "<path d=\"M" << x - 5 << ' ' << y - 5 << "l10 10M" << x + 5 << ' ' << y - 5
          << "l-10 10\" stroke=\"" << c << "\" stroke-width=\"3\"/>";
      break;
    case PlaceKind::HitTaken:
      out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"4\" fill=\"" << c << "\"/>";
      break;
    case PlaceKind::BombImpact:
    case PlaceKind::TorpedoImpact:
      // A diamond 12 high and 12 wide. Bombs and torpedoes share it and differ only in colour.
      out << "<path d=\"M" << x << ' ' << y - 6 << "l6 6l-6 6l-6 -6z\" fill=\"" << c << "\"/>";
      break;
  }
}

const char* MomentColour(MomentKind kind) {
  switch (kind) {
    case MomentKind::Wave: return "#757575";
    case MomentKind::Capture: return "#8e24aa";
    case MomentKind::Decided: return "#f9a825";
    case MomentKind::Over: return "#212121";
  }
  return "#000000";
}

std::string MomentLabel(const Moment& m, const common::TextCatalogue& texts) {
  const std::string side = std::to_string(m.Side);
  switch (m.Kind) {
    // A wave's What is shown as it stands, because it is a number. A capture's What is a base's
    // type, so it goes through the catalogue.
    case MomentKind::Wave: return common::FormatText(texts.Tr("report", "第{0}波（第{1}陣営）"), {m.What, side});
    case MomentKind::Capture: return common::FormatText(texts.Tr("report", "{0}を第{1}陣営が占領"), {texts.Tr(m.What), side});
    case MomentKind::Decided: return common::FormatText(texts.Tr("report", "第{0}陣営の勝利"), {side});
    case MomentKind::Over: return texts.Tr("report", "自機の戦闘終了");
  }
  return {};
}

// Each side's units alive over time, one line per class, with the moments
// of the battle as upright lines.
void StrengthChart(std::ostream& out, const BattleReport& r, int side, const common::TextCatalogue& texts) {
  // `most` starts at 1 so the y scale never divides by zero when a side has no units. It is the
  // highest count of any class on this side over the whole battle, so all four lines share one
  // scale.
  int most = 1;
  for (const Strength& s : r.Strengths) {
    for (int c = 0; c < kUnitClasses; ++c) most = std::max(most, s.Alive[side][c]);
  }
  // At least 1 for the same reason. Frames beyond the battle's end are clamped to the plot's right
  // edge.
  const int frames = std::max(1, r.Frames);
  const int plotWidth = kChartWidth - kChartLeft - kChartRight;
  const int plotHeight = kStrengthHeight - kStrengthTop - kStrengthBottom;
  // The product is taken in long long so long battles cannot overflow. E.g. frame 3,000 of 6,000
  // maps to 44 + 3000 * 664 / 6000 = 376.
  const auto x = [&](int frame) {
    return kChartLeft + static_cast<int>(static_cast<long long>(std::clamp(frame, 0, frames)) *
                                         plotWidth / frames);
  };
  // A count of `most` lands on the plot's top and 0 on its bottom. E.g. with most 10, a count of 5
  // gives 12 + 162 - 81 = 93.
  const auto y = [&](int n) { return kStrengthTop + plotHeight - n * plotHeight / most; };

  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth << "\" height=\""
      << kStrengthHeight << "\" viewBox=\"0 0 " << kChartWidth << ' ' << kStrengthHeight
      << "\" shape-rendering=\"crispEdges\" font-family=\"sans-serif\" font-size=\"11\">\n";
  out << "<rect x=\"" << kChartLeft << "\" y=\"" << kStrengthTop << "\" width=\"" << plotWidth
      << "\" height=\"" << plotHeight << "\" fill=\"#fafafa\" stroke=\"#bdbdbd\"/>\n";
  // The count's scale: nought, half and the most.
  for (int n : {0, most / 2, most}) {
    // The +4 lowers the baseline so the figure sits level with the height it labels.
    out << "<text x=\"" << kChartLeft - 6 << "\" y=\"" << y(n) + 4 << "\" text-anchor=\"end\">" << n
        << "</text>\n";
  }
  // Five clock labels, at the start, the three quarter marks and the end of the battle.
  for (int k = 0; k <= 4; ++k) {
    const int f = frames * k / 4;
    out << "<text x=\"" << x(f) << "\" y=\"" << kStrengthHeight - 8
        << "\" text-anchor=\"middle\">" << Clock(f) << "</text>\n";
  }
  // Each moment is a dashed upright line across the plot. Its time and label appear only as a
  // hover title.
  for (const Moment& m : r.Moments) {
    out << "<line x1=\"" << x(m.Frame) << "\" y1=\"" << kStrengthTop << "\" x2=\"" << x(m.Frame)
        << "\" y2=\"" << kStrengthTop + plotHeight << "\" stroke=\"" << MomentColour(m.Kind)
        << "\" stroke-dasharray=\"4 3\"><title>" << Clock(m.Frame) << ' '
        << EscapeHtml(MomentLabel(m, texts)) << "</title></line>\n";
  }
  for (int c = 0; c < kUnitClasses; ++c) {
    bool any = false;
    // A class this side never had in the battle draws no line.
    for (const Strength& s : r.Strengths) any = any || s.Alive[side][c] > 0;
    if (!any) continue;
    std::ostringstream d;
    // Reached only when Strengths has an entry, because `any` needs one. The path is a step line:
    // it holds each count until the next sample's frame, then moves straight up or down.
    d << 'M' << x(r.Strengths.front().Frame) << ' ' << y(r.Strengths.front().Alive[side][c]);
    for (std::size_t i = 1; i < r.Strengths.size(); ++i) {
      d << 'H' << x(r.Strengths[i].Frame) << 'V' << y(r.Strengths[i].Alive[side][c]);
    }
    // Carries the last count on to the battle's end.
    d << 'H' << x(frames);
    out << "<path d=\"" << d.str() << "\" fill=\"none\" stroke=\"" << kClassColours[c]
        << "\" stroke-width=\"3\"><title>" << EscapeHtml(UnitClassName(c, texts)) << "</title></path>\n";
  }
  out << "</svg>\n";
}

// The player's flight over the battle's map, with what happened along it.
void FlightMap(std::ostream& out, const BattleReport& r, const common::TextCatalogue& texts) {
  // The horizontal span covers the battle area from 0 to MapWidth and stretches to take in any
  // flight point outside it, so the whole path fits.
  int left = 0;
  int right = std::max(1, r.MapWidth);
  for (const PathPoint& p : r.Path) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
  }
  const int plotWidth = kChartWidth - kChartLeft - kChartRight;
  // E.g. with left 0 and right 6,640, world x 3,320 maps to 44 + 332 = 376.
  const auto x = [&](int wx) {
    return kChartLeft +
           static_cast<int>(static_cast<long long>(wx - left) * plotWidth / std::max(1, right - left));
  };
  // The vertical scale is fixed, not fitted to the path. y is clamped to the band from kMapTopY to
  // kMapBottomY and spread over kMapHeight - 20 pixels, which leaves 20 at the foot for the end
  // labels. A larger world y is drawn lower.
  const auto y = [&](int wy) {
    return static_cast<int>(static_cast<long long>(std::clamp(wy, kMapTopY, kMapBottomY) - kMapTopY) *
                            (kMapHeight - 20) / (kMapBottomY - kMapTopY));
  };
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth << "\" height=\""
      << kMapHeight << "\" viewBox=\"0 0 " << kChartWidth << ' ' << kMapHeight
      << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  // Sky runs from the top down to the ground's pixel, and earth from there to the band's bottom.
  out << "<rect x=\"" << kChartLeft << "\" y=\"0\" width=\"" << plotWidth << "\" height=\""
      << y(kGroundY) << "\" fill=\"#e3f2fd\"/>\n";
  out << "<rect x=\"" << kChartLeft << "\" y=\"" << y(kGroundY) << "\" width=\"" << plotWidth
      << "\" height=\"" << y(kMapBottomY) - y(kGroundY) << "\" fill=\"#a1887f\"/>\n";
  // The battle area's two ends.
  for (int end : {0, r.MapWidth}) {
    out << "<line x1=\"" << x(end) << "\" y1=\"0\" x2=\"" << x(end) << "\" y2=\"" << y(kMapBottomY)
        << "\" stroke=\"#90a4ae\" stroke-dasharray=\"2 3\"/>\n";
  }
  out << "<text x=\"" << x(0) << "\" y=\"" << kMapHeight - 4 << "\">0</text>\n";
  out << "<text x=\"" << x(r.MapWidth) << "\" y=\"" << kMapHeight - 4
      << "\" text-anchor=\"end\">" << r.MapWidth << "</text>\n";
  if (!r.Path.empty()) {
    // Thins the path to at most about kMaxPathPoints. With 4,500 points the step is 3, so every
    // third point is drawn, 1,500 in all. Below 2,000 points the step is 1 and every point is
    // drawn.
    const std::size_t step = r.Path.size() / kMaxPathPoints + 1;
    std::ostringstream points;
    for (std::size_t i = 0; i < r.Path.size(); i += step) {
      points << x(r.Path[i].X) << ',' << y(r.Path[i].Y) << ' ';
    }
    // The last point is added again so the line always reaches where the flight ended, even when
    // the step skipped it.
    points << x(r.Path.back().X) << ',' << y(r.Path.back().Y);
    out << "<polyline points=\"" << points.str() << "\" fill=\"none\" stroke=\"" << kPathColour
        << "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
  }
  for (const Place& p : r.Places) {
    // Each place sits in a group whose title shows its time and kind on hover.
    out << "<g><title>" << Clock(p.Frame) << ' ' << EscapeHtml(PlaceKindName(p.Kind, texts)) << "</title>";
    PlaceSymbol(out, p.Kind, x(p.X), y(p.Y));
    out << "</g>\n";
  }
  out << "</svg>\n";
}

void Legend(std::ostream& out, const common::TextCatalogue& texts) {
  out << "<p class=\"legend\">";
  for (int c = 0; c < kUnitClasses; ++c) {
    out << "<span style=\"color:" << kClassColours[c] << "\">&#9632; " << EscapeHtml(UnitClassName(c, texts))
        << "</span> ";
  }
  for (MomentKind k : {MomentKind::Wave, MomentKind::Capture, MomentKind::Decided, MomentKind::Over}) {
    // `names` is indexed by the MomentKind's value, so it must list the kinds in the enumeration's
    // order: Wave, Capture, Decided, Over.
    const std::string names[] = {texts.Tr("report", "増援"), texts.Tr("report", "占領"),
                                 texts.Tr("report", "勝敗決定"), texts.Tr("report", "終了")};
    out << "<span style=\"color:" << MomentColour(k) << "\">&#9474; "
        << EscapeHtml(names[static_cast<int>(k)]) << "</span> ";
  }
  out << "</p>\n";
}

void PlaceLegend(std::ostream& out, const BattleReport& r, const common::TextCatalogue& texts) {
  out << "<p class=\"legend\"><span style=\"color:" << kPathColour << "\">&#9472; "
      << EscapeHtml(texts.Tr("report", "飛行経路")) << "</span> ";
  for (PlaceKind k : {PlaceKind::TakeOff, PlaceKind::Landing, PlaceKind::Kill, PlaceKind::HitTaken,
                      PlaceKind::BombImpact, PlaceKind::TorpedoImpact}) {
    // Every kind is listed with its count in the report, including kinds that never happened,
    // which show 0.
    const auto n = std::count_if(r.Places.begin(), r.Places.end(),
                                 [k](const Place& p) { return p.Kind == k; });
    out << "<span style=\"color:" << PlaceColour(k) << "\">&#9670; " << EscapeHtml(PlaceKindName(k, texts)) << " "
        << n << "</span> ";
  }
  out << "</p>\n";
}

void Figure(std::ostream& out, const char* name, long long value) {
  // The name goes into both the row heading and the data-figure attribute as it stands. The
  // callers pass fixed identifiers.
  out << "<tr><th>" << name << "</th><td data-figure=\"" << name << "\">" << value << "</td></tr>\n";
}

void SideFigureRows(std::ostream& out, const world::SideFigures& f) {
  Figure(out, "AircraftTotal", f.AircraftTotal);
  Figure(out, "AircraftReturned", f.AircraftReturned);
  // The lost counts come from methods on the figures, not from stored fields.
  Figure(out, "AircraftLost", f.AircraftLost());
  Figure(out, "LostOnGround", f.LostOnGround);
  Figure(out, "GroundTotal", f.GroundTotal);
  Figure(out, "GroundLost", f.GroundLost());
  Figure(out, "VehiclesLost", f.VehiclesLost);
  Figure(out, "ShipsLost", f.ShipsLost);
}

// The results' figures, in the order of simulate's results object.
void FigureTable(std::ostream& out, const BattleReport& r, const common::TextCatalogue& texts) {
  const world::ResultsFigures& f = r.Results;
  out << "<table class=\"figures\">\n";
  Figure(out, "DamageRate", f.DamageRate);
  Figure(out, "SoloKills", r.SoloKills);
  Figure(out, "SharedKills", r.SharedKills);
  for (int side = 0; side < 2; ++side) {
    out << "<tr><th colspan=\"2\">"
        << EscapeHtml(common::FormatText(texts.Tr("report", "第{0}陣営：{1}"), {std::to_string(side + 1), texts.Tr(r.SideNames[side])}))
        << "</th></tr>\n";
    // Index 0 is the player's side, whose figures are Own.
    SideFigureRows(out, side == 0 ? f.Own : f.Enemy);
  }
  // The reward rows appear only when the battle is not an air battle.
  if (!f.AirBattle) {
    out << "<tr><th colspan=\"2\">" << EscapeHtml(texts.Tr("report", "報酬")) << "</th></tr>\n";
    Figure(out, "Mission", f.Reward.Mission);
    Figure(out, "KillBonus", f.Reward.KillBonus);
    Figure(out, "GroundBonus", f.Reward.GroundBonus);
    Figure(out, "LossPenalty", f.Reward.LossPenalty);
    Figure(out, "FriendlyFirePenalty", f.Reward.FriendlyFirePenalty);
    Figure(out, "SpecialAircraftPenalty", f.Reward.SpecialAircraftPenalty);
    Figure(out, "Total", f.Reward.Total);
  }
  out << "</table>\n";
}

void WeaponRow(std::ostream& out, const std::string& name, const WeaponUse& w) {
  // Accuracy is a whole percentage, truncated; 0 is shown when nothing was spent.
  out << "<tr><td>" << EscapeHtml(name) << "</td><td>" << w.Spent << "</td><td>" << w.Hits
      << "</td><td>" << w.Accuracy() << " %</td><td>" << w.Damage << "</td></tr>\n";
}

void LossTable(std::ostream& out, const BattleReport& r, const common::TextCatalogue& texts) {
  if (r.Losses.empty()) {
    out << "<p>" << EscapeHtml(texts.Tr("report", "撃破されたユニットはありません。")) << "</p>\n";
    return;
  }
  out << "<table class=\"losses\">\n<tr>";
  out << "<th>" << EscapeHtml(texts.Tr("report", "時刻")) << "</th><th>" << EscapeHtml(texts.Tr("report", "陣営"))
      << "</th><th>" << EscapeHtml(texts.Tr("report", "ユニット")) << "</th><th>"
      << EscapeHtml(texts.Tr("report", "原因")) << "</th></tr>\n";
  for (const Loss& l : r.Losses) {
    // Side 2 takes the enemy's name and any other value the player's side's. The row's side1 or
    // side2 class colours it through the page's style.
    out << "<tr class=\"side" << l.Side << "\"><td>" << Clock(l.Frame) << "</td><td>"
        << EscapeHtml(texts.Tr(r.SideNames[l.Side == 2 ? 1 : 0])) << "</td><td>" << EscapeHtml(texts.Tr(l.Type))
        << "</td><td>" << EscapeHtml(CauseName(l.By, texts));
    // The shooter's type is added only for friends, enemies and flak, and only when it is known.
    if (l.By != Cause::Ground && l.By != Cause::Player && !l.ByType.empty()) {
      out << " (" << EscapeHtml(texts.Tr(l.ByType)) << ")";
    }
    out << "</td></tr>\n";
  }
  out << "</table>\n";
}

}  // namespace

// Replaces the five characters that are special in text and in quoted attributes, so the result is
// fit for either place. Every other byte passes through unchanged, including the bytes of
// multibyte UTF-8, which never match these ASCII values.
std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReportHtml(const BattleReport& r, const common::TextCatalogue& texts) {
  using common::FormatText;
  std::ostringstream out;
  // A report without a title falls back to its mission number.
  const std::string mission =
      r.MissionTitle.empty() ? FormatText(texts.Tr("report", "ミッション{0}"), {std::to_string(r.Mission)})
                             : texts.Tr(r.MissionTitle);
  const std::string title = FormatText(texts.Tr("report", "戦闘報告：{0}"), {mission});
  // An empty catalogue language is written as ja in the page's lang attribute.
  const std::string language = texts.language().empty() ? "ja" : texts.language();
  out << "<!DOCTYPE html>\n<html lang=\"" << EscapeHtml(language)
      << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << EscapeHtml(title) << "</title>\n<style>\n"
      << "body{font-family:sans-serif;margin:16px;max-width:760px;color:#212121;background:#fff}\n"
      << "table{border-collapse:collapse;margin:6px 0}th,td{border:1px solid #ccc;padding:2px "
         "8px;text-align:left}\n"
      << "td[data-figure]{text-align:right}.legend span{margin-right:10px}\n"
      << "tr.side1 td{color:#0d47a1}tr.side2 td{color:#b71c1c}pre{background:#263238;color:#eceff1;"
         "padding:8px}\n"
      << "</style>\n</head>\n<body>\n<h1>" << EscapeHtml(title) << "</h1>\n";
  // A report with an Error has nothing else to show, so the page closes right after that message.
  if (!r.Error.empty()) {
    out << "<p class=\"error\">"
        << EscapeHtml(FormatText(texts.Tr("report", "この戦闘は再生できませんでした：{0}"), {r.Error}))
        << "</p>\n</body>\n</html>\n";
    return out.str();
  }
  std::string number = std::to_string(r.Mission);
  // The mission file is shown beside the number only when it is set.
  if (!r.MissionFile.empty()) number += " (" + r.MissionFile + ")";
  const std::string plane =
      r.SubWeapon.empty()
          ? texts.Tr(r.Plane)
          : FormatText(texts.Tr("report", "{0}（{1}装備）"), {texts.Tr(r.Plane), texts.Tr(r.SubWeapon)});
  out << "<p>"
      << EscapeHtml(FormatText(texts.Tr("report", "ミッション{0}、{1}。戦闘時間 {2}（{3}フレーム）："),
                               {number, plane, Clock(r.Frames), std::to_string(r.Frames)}))
      << "<b>" << EscapeHtml(ResultText(r, texts)) << "</b></p>\n";
  // A divergence still shows everything played up to it, with a notice saying where it happened.
  if (!r.Divergence.empty()) {
    out << "<p class=\"error\">"
        << EscapeHtml(FormatText(
               texts.Tr("report", "リプレイは{0}で記録と食い違いました。報告はそこまでの戦闘です。"),
               {r.Divergence}))
        << "</p>\n";
  }
  for (int side = 0; side < 2; ++side) {
    out << "<h2 style=\"color:" << kSideColours[side] << "\">"
        << EscapeHtml(FormatText(texts.Tr("report", "第{0}陣営：{1}　戦闘中のユニット数"),
                                 {std::to_string(side + 1), texts.Tr(r.SideNames[side])}))
        << "</h2>\n";
    // One chart per side, each on its own scale from that side's highest count.
    StrengthChart(out, r, side, texts);
  }
  Legend(out, texts);
  out << "<h2>" << EscapeHtml(texts.Tr("report", "自機の飛行")) << "</h2>\n";
  FlightMap(out, r, texts);
  PlaceLegend(out, r, texts);
  out << "<h2>" << EscapeHtml(texts.Tr("report", "兵装の使用")) << "</h2>\n<table class=\"weapons\">\n<tr>";
  for (const std::string& heading : {texts.Tr("report", "兵装"), texts.Tr("report", "消費"), texts.Tr("report", "命中"),
                                     texts.Tr("report", "命中率"), texts.Tr("report", "損害")}) {
    out << "<th>" << EscapeHtml(heading) << "</th>";
  }
  out << "</tr>\n";
  WeaponRow(out, texts.Tr("report", "機銃"), r.Guns);
  // The sub-weapon row appears only when the report names a sub-weapon.
  if (!r.Sub.Name.empty()) WeaponRow(out, texts.Tr(r.Sub.Name), r.Sub);
  out << "</table>\n<h2>" << EscapeHtml(texts.Tr("report", "損失")) << "</h2>\n";
  LossTable(out, r, texts);
  out << "<h2>" << EscapeHtml(texts.Tr("report", "結果")) << "</h2>\n";
  // The results' text lines are shown only for a finished battle. The figures table follows either
  // way.
  if (r.Over) {
    out << "<pre>";
    for (const battle::ResultsLine& line : ReportResultsLines(r, texts)) out << EscapeHtml(line.Text) << '\n';
    out << "</pre>\n";
  }
  FigureTable(out, r, texts);
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace avn::report
