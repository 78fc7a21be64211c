/*
 * Draws the in-game battle report onto a pixel surface as one of three pages (unit strength over
 * time, the player's flight path, and a tally of weapons, results and losses), plus a progress
 * screen shown while the report is being built. DrawReportPage always paints the tiled backdrop,
 * then the header with title and page tabs, then the footer with key hints, and only then the page
 * the pager points at. A report with an Error gets a message panel instead of any page. Every
 * drawing helper works on the surface through Mix, which clips at the edges, and each one rebuilds
 * its fonts from the catalogue through TypeOf, so no state is shared between calls. FitText cuts
 * captions to a pixel width and is written against a measuring callback, so it does not depend on
 * a particular renderer.
 */
#include "report/report_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "presentation/battle/results_lines.h"
#include "presentation/battle/message_list.h"
#include "presentation/kit/quads.h"
#include "report/report_results.h"

namespace avn::report {

namespace {

using common::FormatText;
using common::TextCatalogue;

// The page's words are looked up under the context "report page" (the tabs
// under "report page tab"): the HTML report words some of the same texts
// its own way.

// Mission times are told in seconds of 60 frames, as the missions count.
constexpr int kFramesPerSecond = 60;

// The page margins, the top of the content area, and the footer: its rule line and the text line
// just below it.
constexpr int kLeft = 16;
constexpr int kRight = 624;
constexpr int kContentTop = 56;
constexpr int kFooterRule = 455;
constexpr int kFooterY = 461;

// The results screen's colours, and the pause band's amber rule.
constexpr kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
// These are ARGB values passed to MakePixel in the order alpha, red, green, blue, the same layout
// Mix unpacks with shifts of 16, 8 and 0.
constexpr kit::Pixel kMoneyGreen = kit::MakePixel(255, 192, 220, 192);
constexpr kit::Pixel kYellow = kit::MakePixel(255, 255, 255, 0);
constexpr kit::Pixel kAqua = kit::MakePixel(255, 0, 255, 255);
constexpr kit::Pixel kRed = kit::MakePixel(255, 255, 72, 72);
constexpr kit::Pixel kAmber = kit::MakePixel(255, 255, 200, 64);
constexpr kit::Pixel kRule = kit::MakePixel(255, 200, 160, 64);
constexpr kit::Pixel kGold = kit::MakePixel(255, 250, 218, 150);
constexpr kit::Pixel kGrey = kit::MakePixel(255, 170, 170, 170);
constexpr kit::Pixel kDimGrey = kit::MakePixel(255, 90, 90, 90);
constexpr kit::Pixel kBlack = kit::MakePixel(255, 0, 0, 0);
constexpr kit::Pixel kPanel = kit::MakePixel(255, 8, 12, 24);
// The side's colour: the player's side as the results screen's own
// aircraft line, the enemy as its enemy line.
constexpr kit::Pixel kSideColours[2] = {kAqua, kRed};

// The strength chart's and legend's line colour for each unit class, indexed by class number.
// These are pixel values for this page and are not the HTML report's hex strings.
constexpr kit::Pixel kClassColours[kUnitClasses] = {
    kit::MakePixel(255, 96, 176, 255), kit::MakePixel(255, 96, 224, 128),
    kit::MakePixel(255, 255, 168, 64), kit::MakePixel(255, 208, 160, 112)};
constexpr kit::Pixel kPathColour = kit::MakePixel(255, 255, 64, 64);
constexpr kit::Pixel kGroundColour = kit::MakePixel(255, 96, 80, 56);

// The page's type: the screen's fixed-pitch Gothic and the brush script,
// or in a Latin-script language the proportional Latin faces, since the
// fixed pitch leaves wide gaps around narrow letters.
struct PageType {
  // Screen defaults. TypeOf changes only the faces; the sizes and bold flags stay as set here.
  kit::Font heading{kit::FontFace::Brush, 20, false, false};
  kit::Font bold{kit::FontFace::Gothic, 11, true, false};
  kit::Font plain{kit::FontFace::Gothic, 10, false, false};
  kit::Font small{kit::FontFace::Gothic, 9, false, false};
  kit::Font tiny{kit::FontFace::Gothic, 8, false, false};
};

// An empty language name keeps the Brush and Gothic faces. Any other name switches every font to
// the Latin faces, whatever script that language is written in.
PageType TypeOf(const TextCatalogue& texts) {
  PageType type;
  if (texts.language().empty()) return type;
  type.heading.face = kit::FontFace::LatinHeading;
  for (kit::Font* font : {&type.bold, &type.plain, &type.small, &type.tiny}) font->face = kit::FontFace::Latin;
  return type;
}

// The results screen's leftmost line starts here.
constexpr int kResultsLeft = 160;

// Frames become minutes and seconds. For example, 3725 frames gives 62 whole seconds and prints
// "1:02". Negative frame counts show as "0:00", and the remainder of a second is dropped.
std::string Clock(int frames) {
  const int seconds = std::max(0, frames) / kFramesPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

// ---- Pixels ----

// colour over the pixel by alpha/255.
void Mix(kit::Surface& t, int x, int y, kit::Pixel colour, int alpha) {
  // Every drawing routine goes through here, so anything that falls outside the surface is skipped
  // one pixel at a time instead of failing.
  if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
  const kit::Pixel p = t.pixel(x, y);
  const auto channel = [&](int shift) {
    const int under = static_cast<int>(p >> shift & 255);
    const int over = static_cast<int>(colour >> shift & 255);
    // A linear blend per channel in integers. For example, under 100, over 200 and alpha 128 give
    // 100 + 100*128/255 = 150. At alpha 255 the result is exactly the new colour.
    return under + (over - under) * alpha / 255;
  };
  // The result is always opaque, whatever alpha the surface pixel had.
  t.setPixel(x, y, kit::MakePixel(255, channel(16), channel(8), channel(0)));
}

// Half-open: x1 and y1 are not painted. The default alpha of 255 paints solid.
void Fill(kit::Surface& t, int x0, int y0, int x1, int y1, kit::Pixel colour, int alpha = 255) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) Mix(t, x, y, colour, alpha);
  }
}

void HLine(kit::Surface& t, int x0, int x1, int y, kit::Pixel colour) {
  // Unlike Fill, both ends are painted and the ends may come in either order.
  Fill(t, std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1, colour);
}

void VLine(kit::Surface& t, int x, int y0, int y1, kit::Pixel colour) {
  Fill(t, x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1, colour);
}

// Three pixels on, three off, counted from y0. Both ends are included.
void DashedVLine(kit::Surface& t, int x, int y0, int y1, kit::Pixel colour) {
  for (int y = y0; y <= y1; ++y) {
    if ((y - y0) % 6 < 3) Mix(t, x, y, colour, 255);
  }
}

// A line two pixels thick.
void Line(kit::Surface& t, int x0, int y0, int x1, int y1, kit::Pixel colour) {
  // The second pass is offset by one pixel across the line's main direction. A steep line is
  // doubled sideways and a shallow one downward, so the stroke is two pixels wide whatever the
  // slope.
  for (int d = 0; d < 2; ++d) {
    const float dx = std::abs(x1 - x0) < std::abs(y1 - y0) ? static_cast<float>(d) : 0.0f;
    const float dy = dx == 0.0f ? static_cast<float>(d) : 0.0f;
    // The half-pixel offset puts the ends at pixel centres.
    const std::array<kit::Vertex, 2> v = {
        kit::Vertex{x0 + dx + 0.5f, y0 + dy + 0.5f, colour},
        kit::Vertex{x1 + dx + 0.5f, y1 + dy + 0.5f, colour}};
    kit::DrawLineStrip(t, v, kit::Blend::Opaque);
  }
}

// A frame of the amber rule.
void Frame(kit::Surface& t, int x0, int y0, int x1, int y1) {
  // x1 and y1 are exclusive here, as in Fill, so the frame's outer edge sits on x1-1 and y1-1.
  HLine(t, x0, x1 - 1, y0, kRule);
  HLine(t, x0, x1 - 1, y1 - 1, kRule);
  VLine(t, x0, y0, y1 - 1, kRule);
  VLine(t, x1 - 1, y0, y1 - 1, kRule);
}

// A panel: the background darkened inside a frame.
void Panel(kit::Surface& t, int x0, int y0, int x1, int y1) {
  // Alpha 200 darkens the backdrop without hiding it. The frame is drawn after the fill so it
  // stays at full strength.
  Fill(t, x0, y0, x1, y1, kPanel, 200);
  Frame(t, x0, y0, x1, y1);
}

// ---- Text ----

void Write(kit::Surface& t, kit::TextRenderer& text, int x, int y, const std::string& words,
           const kit::Font& font, kit::Pixel colour) {
  text.draw(t, x, y, words, font, kit::TextStyle::Shadow, colour, kBlack);
}

void WriteRight(kit::Surface& t, kit::TextRenderer& text, int right, int y,
                const std::string& words, const kit::Font& font, kit::Pixel colour) {
  // Right-aligned: the text ends at `right` because its measured width is subtracted first.
  Write(t, text, right - text.measure(words, font).w, y, words, font, colour);
}

// Bytes below 0x80 are ASCII. Bytes that are part of a multibyte UTF-8 character are never below
// 0x80.
bool Ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The words cut, a whole character at a time, to fit `width` pixels. Latin
// text is cut between words instead, with dots to say it goes on; a single
// word wider than the place is cut as it is.
std::string Fit(kit::TextRenderer& text, std::string words, const kit::Font& font, int width) {
  // Binds the renderer and font into FitText's measuring callback.
  return FitText(std::move(words), width, [&](std::string_view t) { return text.measure(t, font).w; });
}

// ---- The frame around every page ----

// The menus' tiled logo under everything, as the menus show it.
void Backdrop(kit::Surface& t, const resources::ResourceLoader::Pictures& pictures) {
  // The logo picture repeats across the page by taking each coordinate modulo the tile's size.
  const kit::Surface& tile = pictures.avnLogo;
  for (int y = 0; y < t.height(); ++y) {
    kit::Pixel* row = t.row(y);
    for (int x = 0; x < t.width(); ++x) {
      // An empty tile would make that modulo divide by zero, so the panel colour is used instead.
      // OR-ing in the top byte makes each tile pixel fully opaque.
      row[x] = tile.empty() ? kPanel : tile.pixel(x % tile.width(), y % tile.height()) | 0xFF000000u;
    }
  }
}

// The page's title in the menus' gold, underlined as their headings are.
std::string TitleText(const TextCatalogue& texts) { return texts.Tr("report page", "戦闘報告"); }

// The heading is outlined at y 4. The gold underline at row 31 has a black copy one pixel right
// and one down.
void Title(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts) {
  const PageType type = TypeOf(texts);
  const std::string title = TitleText(texts);
  text.draw(t, kLeft, 4, title, type.heading, kit::TextStyle::Outlined, kGold, kBlack);
  const int w = text.measure(title, type.heading).w;
  HLine(t, kLeft, kLeft + w, 31, kGold);
  HLine(t, kLeft + 1, kLeft + w + 1, 32, kBlack);
}

void Footer(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const std::string& keys) {
  const PageType type = TypeOf(texts);
  // The footer band runs from the rule to the bottom of the surface, so footer text stays readable
  // over any backdrop.
  Fill(t, 0, kFooterRule, t.width(), t.height(), kPanel, 200);
  HLine(t, 0, t.width() - 1, kFooterRule, kRule);
  Write(t, text, kLeft, kFooterY, keys, type.plain, kGrey);
}

std::string ResultText(const BattleReport& r, const TextCatalogue& texts) {
  // The order of checks matters: an undecided battle is reported as such even if its results say
  // it was an air battle. An air battle has no success or failure.
  if (!r.Over) return texts.Tr("report page", "未決着");
  if (r.Results.AirBattle) return texts.Tr("report page", "空戦終了");
  // Only a TimeResult of 1 counts as success; any other value reads as failure. ResultColour must
  // make the same choice.
  return r.TimeResult == 1 ? texts.Tr("report page", "任務成功") : texts.Tr("report page", "任務失敗");
}

kit::Pixel ResultColour(const BattleReport& r) {
  // Mirrors ResultText, so the word and its colour always agree.
  if (!r.Over || r.Results.AirBattle) return kWhite;
  return r.TimeResult == 1 ? kYellow : kRed;
}

void Header(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
            ReportPage page) {
  const PageType type = TypeOf(texts);
  Title(t, text, texts);
  // The page tabs at the right, the one shown in amber over a rule.
  int right = kRight;
  // Tabs are laid out right to left from kRight with 14 pixels between them. After the loop,
  // `right` is the left edge of the leftmost tab, which bounds the mission title's space.
  for (int p = kReportPageCount - 1; p >= 0; --p) {
    const std::string title = PageTitle(static_cast<ReportPage>(p), texts);
    const int w = text.measure(title, type.bold).w;
    const bool shown = p == static_cast<int>(page);
    Write(t, text, right - w, 10, title, type.bold, shown ? kAmber : kDimGrey);
    // Only the tab of the page being shown is underlined, at row 27 under the bold type.
    if (shown) HLine(t, right - w, right, 27, kAmber);
    right -= w + 14;
  }
  // The mission title starts 14 pixels after the page heading's measured width.
  const int titleLeft = kLeft + text.measure(TitleText(texts), type.heading).w + 14;
  const std::string number = std::to_string(r.Mission);
  const std::string mission =
      r.MissionTitle.empty()
          ? FormatText(texts.Tr("report page", "ミッション{0}"), {number})
          : FormatText(texts.Tr("report page", "ミッション{0}　{1}"), {number, texts.Tr(r.MissionTitle)});
  // A title too long for its place in bold is set in the plain weight
  // before it is cut.
  const int width = right - titleLeft - 8;
  // Bold is kept only if the whole title fits. Otherwise it drops to plain, and Fit cuts it if it
  // is still too long. Plain type is drawn one pixel lower.
  const kit::Font& font = text.measure(mission, type.bold).w <= width ? type.bold : type.plain;
  Write(t, text, titleLeft, font.bold ? 10 : 11, Fit(text, mission, font, width), font, kWhite);

  // A failed replay has no plane, time or result to show. DrawReportPage puts its error panel
  // below instead.
  if (!r.Error.empty()) return;
  Fill(t, 0, 33, t.width(), 51, kPanel, 200);
  const std::string line =
      r.SubWeapon.empty()
          ? FormatText(texts.Tr("report page", "機体：{0}　戦闘時間：{1}　"), {texts.Tr(r.Plane), Clock(r.Frames)})
          : FormatText(texts.Tr("report page", "機体：{0}　副兵装：{1}　戦闘時間：{2}　"),
                       {texts.Tr(r.Plane), texts.Tr(r.SubWeapon), Clock(r.Frames)});
  // The line's captions end with a full-width space, so the result word is written straight after
  // the measured width of the line, in its own bold type and colour.
  Write(t, text, kLeft, 34, line, type.plain, kMoneyGreen);
  Write(t, text, kLeft + text.measure(line, type.plain).w, 34, ResultText(r, texts), type.bold,
        ResultColour(r));
  HLine(t, 0, t.width() - 1, 51, kRule);
}

// ---- Strength ----

const kit::Pixel& MomentColour(MomentKind kind) {
  // Indexed by the kind's numeric value, so this array's order must follow MomentKind's.
  // StrengthLegend depends on the same order for its names.
  static constexpr kit::Pixel kColours[] = {kGrey, kit::MakePixel(255, 224, 128, 255), kAmber,
                                            kWhite};
  return kColours[static_cast<int>(kind)];
}

// A chart's drawing area in surface pixels. The right and bottom edges are inclusive where the
// charts fill and plot.
struct Plot {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One side's units of each class over the battle, with the moments as
// upright dashed lines and the time under it.
void StrengthChart(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts,
                   const BattleReport& r, int side, int top) {
  // The two sides share one y scale, set by the largest class count over every sample.
  const PageType type = TypeOf(texts);
  // The plot runs from x 52 to 620 and is 104 pixels tall. That leaves room at the left for the
  // count labels, and above the plot for the side's name.
  const Plot p{52, top + 18, kRight - 4, top + 122};
  const std::string name = texts.Tr(r.SideNames[side]);
  Write(t, text, kLeft, top,
        FormatText(side == 0 ? texts.Tr("report page", "自軍：{0}") : texts.Tr("report page", "敵軍：{0}"), {name}),
        type.bold, kSideColours[side]);
  // Starting `most` at 1 and clamping frames to at least 1 keeps both scales from dividing by zero
  // for an empty or zero-length battle.
  int most = 1;
  for (const Strength& s : r.Strengths) {
    for (int c = 0; c < kUnitClasses; ++c) most = std::max(most, s.Alive[side][c]);
  }
  const int frames = std::max(1, r.Frames);
  const int width = p.right - p.left;
  const int height = p.bottom - p.top;
  // The 64-bit product avoids overflow in long battles. For example, with 7200 frames and a width
  // of 568, frame 3600 maps to 52 + 284 = 336. Frames outside the battle are clamped to the plot's
  // edges.
  const auto x = [&](int frame) {
    return p.left + static_cast<int>(static_cast<long long>(std::clamp(frame, 0, frames)) * width /
                                     frames);
  };
  // With most = 10 and a height of 104, a count of 5 sits 52 pixels above the bottom.
  const auto y = [&](int n) { return p.bottom - n * height / most; };

  Fill(t, p.left, p.top, p.right + 1, p.bottom + 1, kPanel, 200);
  // Grid lines and labels at zero, half and the top count. Integer halving can make the middle
  // line equal zero when most is 1.
  for (int n : {0, most / 2, most}) {
    HLine(t, p.left, p.right, y(n), kDimGrey);
    WriteRight(t, text, p.left - 6, y(n) - 7, std::to_string(n), type.small, kGrey);
  }
  // Five time ticks, at each quarter of the battle. Each label is centred on its tick, but clamped
  // so it never runs past either end of the plot.
  for (int k = 0; k <= 4; ++k) {
    const int f = frames * k / 4;
    const std::string at = Clock(f);
    const int w = text.measure(at, type.small).w;
    Write(t, text, std::clamp(x(f) - w / 2, p.left, p.right - w), p.bottom + 3, at, type.small, kGrey);
    VLine(t, x(f), p.bottom, p.bottom + 2, kGrey);
  }
  // Moments are drawn before the strength lines, so the lines cover them where they cross.
  for (const Moment& m : r.Moments) DashedVLine(t, x(m.Frame), p.top, p.bottom, MomentColour(m.Kind));
  bool fielded = false;
  for (const Strength& s : r.Strengths) {
    for (int c = 0; c < kUnitClasses; ++c) fielded = fielded || s.Alive[side][c] > 0;
  }
  // A side that fielded no unit of any class gets a note instead of an empty chart.
  if (!fielded) Write(t, text, p.left + 12, p.top + 8, texts.Tr("report page", "部隊なし"), type.plain, kGrey);
  // Classes are drawn from last to first, so class 0 ends on top where the lines overlap.
  for (int c = kUnitClasses - 1; c >= 0; --c) {
    bool any = false;
    for (const Strength& s : r.Strengths) any = any || s.Alive[side][c] > 0;
    // Classes with no unit of this side anywhere in the battle are skipped. The empty check also
    // protects the front() calls below.
    if (!any || r.Strengths.empty()) continue;
    int atX = x(r.Strengths.front().Frame);
    int atY = y(r.Strengths.front().Alive[side][c]);
    for (std::size_t i = 1; i < r.Strengths.size(); ++i) {
      const int nextX = x(r.Strengths[i].Frame);
      const int nextY = y(r.Strengths[i].Alive[side][c]);
      // A step line: it holds the old count flat up to the next sample, then a two-pixel riser at
      // that sample's x joins the old and new heights.
      Fill(t, atX, atY - 1, nextX + 1, atY + 1, kClassColours[c]);
      Fill(t, nextX, std::min(atY, nextY) - 1, nextX + 2, std::max(atY, nextY) + 1, kClassColours[c]);
      atX = nextX;
      atY = nextY;
    }
    // The last count is carried on to the end of the battle, even if the final sample came
    // earlier.
    Fill(t, atX, atY - 1, x(frames) + 1, atY + 1, kClassColours[c]);
  }
}

void StrengthLegend(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, int y) {
  const PageType type = TypeOf(texts);
  int x = kLeft;
  // Each swatch is followed by its name. The next entry starts after the measured name plus a gap,
  // so the spacing follows the language's word lengths.
  for (int c = 0; c < kUnitClasses; ++c) {
    const std::string name = UnitClassText(c, texts);
    Fill(t, x, y + 5, x + 14, y + 8, kClassColours[c]);
    Write(t, text, x + 18, y, name, type.plain, kWhite);
    x += 18 + text.measure(name, type.plain).w + 16;
  }
  x += 8;
  for (MomentKind k : {MomentKind::Wave, MomentKind::Capture, MomentKind::Decided, MomentKind::Over}) {
    // Built inside the loop and indexed by the kind's value, so the names must stay in
    // MomentKind's order, as MomentColour's colours do.
    const std::string names[] = {texts.Tr("report page", "増援"), texts.Tr("report page", "占領"),
                                 texts.Tr("report page", "勝敗決定"), texts.Tr("report page", "終了")};
    const std::string& name = names[static_cast<int>(k)];
    DashedVLine(t, x + 3, y + 1, y + 13, MomentColour(k));
    Write(t, text, x + 9, y, name, type.plain, kGrey);
    x += 9 + text.measure(name, type.plain).w + 14;
  }
}

// The moments as text, down three columns.
void MomentList(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
                int top) {
  const PageType type = TypeOf(texts);
  constexpr int kColumns = 3;
  constexpr int kRows = 4;
  constexpr int kColumnWidth = (kRight - kLeft) / kColumns;
  // At most 12 boxes, filled down each column of four before moving right.
  const int shown = std::min<int>(static_cast<int>(r.Moments.size()), kColumns * kRows);
  for (int i = 0; i < shown; ++i) {
    const Moment& m = r.Moments[static_cast<std::size_t>(i)];
    // The last box says how many more there were.
    const bool more = i == shown - 1 && static_cast<int>(r.Moments.size()) > shown;
    const std::string line =
        more ? FormatText(texts.Tr("report page", "ほか{0}件"), {std::to_string(r.Moments.size() - static_cast<std::size_t>(i))})
             : FormatText(texts.Tr("report page", "{0}　{1}"), {Clock(m.Frame), MomentText(m, texts)});
    // Column-major placement: box 5 lands in column 1, row 1.
    const int x = kLeft + (i / kRows) * kColumnWidth;
    const int y = top + (i % kRows) * 16;
    Write(t, text, x, y, Fit(text, line, type.plain, kColumnWidth - 8), type.plain,
          more ? kGrey : MomentColour(m.Kind));
  }
}

void StrengthPage(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r) {
  // A lighter darkening of 160 behind the whole content area, so the charts' own 200-alpha panels
  // stand out.
  Fill(t, 0, kContentTop - 4, t.width(), kFooterRule, kPanel, 160);
  // The two charts are 144 pixels apart, each with its title, plot and time labels. The shared
  // legend and the moment list follow beneath them.
  StrengthChart(t, text, texts, r, 0, kContentTop + 2);
  StrengthChart(t, text, texts, r, 1, kContentTop + 146);
  StrengthLegend(t, text, texts, kContentTop + 290);
  MomentList(t, text, texts, r, kContentTop + 318);
}

// ---- Flight ----

const kit::Pixel& PlaceColour(PlaceKind kind) {
  // Indexed by the kind's numeric value, in PlaceKind's order. The first two kinds share one green
  // and are told apart only by shape.
  static constexpr kit::Pixel kColours[] = {
      kit::MakePixel(255, 96, 224, 96),  kit::MakePixel(255, 96, 224, 96),
      kWhite,                            kit::MakePixel(255, 255, 152, 0),
      kit::MakePixel(255, 208, 96, 255), kit::MakePixel(255, 64, 200, 255)};
  return kColours[static_cast<int>(kind)];
}

// A place's mark, centred on (x, y), with a black edge so it shows on any
// sky.
void PlaceMark(kit::Surface& t, PlaceKind kind, int x, int y) {
  // Each mark is drawn in an 11×11 box around the point. Any pixel outside the shape that touches
  // an inside pixel in one of the four directions turns black, which gives a one-pixel outline.
  const kit::Pixel c = PlaceColour(kind);
  const auto dot = [&](int dx, int dy, kit::Pixel colour) { Mix(t, x + dx, y + dy, colour, 255); };
  const auto shape = [&](auto inside) {
    for (int dy = -5; dy <= 5; ++dy) {
      for (int dx = -5; dx <= 5; ++dx) {
        if (inside(dx, dy)) {
          dot(dx, dy, c);
        } else if (inside(dx - 1, dy) || inside(dx + 1, dy) || inside(dx, dy - 1) ||
                   inside(dx, dy + 1)) {
          dot(dx, dy, kBlack);
        }
      }
    }
  };
  switch (kind) {
    case PlaceKind::TakeOff:
      // Width grows as dy goes down, so the triangle points up. Landing reverses this to point
      // down.
      shape([](int dx, int dy) { return dy >= -3 && dy <= 3 && std::abs(dx) * 2 <= dy + 3; });
      break;
    case PlaceKind::Landing:
      shape([](int dx, int dy) { return dy >= -3 && dy <= 3 && std::abs(dx) * 2 <= 3 - dy; });
      break;
    case PlaceKind::Kill:
      // A cross of two diagonals two pixels thick.
      shape([](int dx, int dy) {
        return std::abs(dx) <= 3 && (std::abs(dx - dy) <= 1 || std::abs(dx + dy) <= 1);
      });
      break;
    case PlaceKind::HitTaken:
      // A disc whose radius is the square root of 6, about 2.4.
      shape([](int dx, int dy) { return dx * dx + dy * dy <= 6; });
      break;
    case PlaceKind::BombImpact:
    case PlaceKind::TorpedoImpact:
      // A diamond of radius 3. Both kinds of impact use this shape and differ only in colour.
      shape([](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 3; });
      break;
  }
}

// The world's air from the ceiling down to a little below the ground, as
// the battle's sky picture spans it.
constexpr int kMapTopY = -480;
// World heights from -480 to 470 (950 units) are squeezed into the plot's 320 rows. Anything from
// 455 down is painted as ground.
constexpr int kMapBottomY = 470;
constexpr int kGroundY = 455;
// The flight is drawn from at most this many points.
constexpr std::size_t kMaxPathPoints = 2000;

// The horizontal scale covers the map from 0 to MapWidth, widened to take in any path point beyond
// either edge. That is why the map's edges get their own dashed lines.
void FlightPage(kit::Surface& t, kit::TextRenderer& text, const resources::ResourceLoader::Pictures& pictures,
                const TextCatalogue& texts, const BattleReport& r) {
  const PageType type = TypeOf(texts);
  const Plot p{kLeft, kContentTop + 6, kRight, kContentTop + 326};
  int left = 0;
  int right = std::max(1, r.MapWidth);
  for (const PathPoint& point : r.Path) {
    left = std::min(left, point.X);
    right = std::max(right, point.X);
  }
  const int width = p.right - p.left;
  const int height = p.bottom - p.top;
  const auto x = [&](int wx) {
    return p.left + static_cast<int>(static_cast<long long>(wx - left) * width /
                                     std::max(1, right - left));
  };
  // Heights are clamped to the map's span, so a flight above the ceiling or below the ground is
  // drawn along the plot's edge.
  const auto y = [&](int wy) {
    return p.top + static_cast<int>(static_cast<long long>(std::clamp(wy, kMapTopY, kMapBottomY) -
                                                           kMapTopY) *
                                    height / (kMapBottomY - kMapTopY));
  };
  // The mission's sky, a row of the picture for each row of the map.
  const auto& skies = pictures.skies;
  // An out-of-range sky number falls back to the first or last sky picture.
  const kit::Surface& sky = skies[static_cast<std::size_t>(std::clamp(r.Sky, 0, static_cast<int>(skies.size()) - 1))];
  // Each plot row takes the colour of the sky picture's centre column at the matching height. For
  // example, row p.top + 160 is height -480 + 160*950/320 = -5, which reads sky row 475. Heights
  // past the picture's last row repeat that last row.
  for (int row = p.top; row < p.bottom; ++row) {
    const int wy = kMapTopY + (row - p.top) * (kMapBottomY - kMapTopY) / height;
    const bool ground = wy >= kGroundY;
    const int skyRow = std::clamp(wy - kMapTopY, 0, std::max(0, sky.height() - 1));
    const kit::Pixel colour =
        ground ? kGroundColour : sky.empty() ? kPanel : sky.pixel(sky.width() / 2, skyRow);
    Fill(t, p.left, row, p.right, row + 1, colour);
  }
  Frame(t, p.left - 1, p.top - 1, p.right + 1, p.bottom + 1);
  // Dashed lines mark the map's own edges at 0 and MapWidth. They stand apart from the plot's
  // edges when the flight strays outside the map.
  for (int end : {0, r.MapWidth}) DashedVLine(t, x(end), p.top, p.bottom - 1, kWhite);
  Write(t, text, x(0) + 3, p.bottom + 3, "0", type.small, kGrey);
  WriteRight(t, text, x(r.MapWidth) - 3, p.bottom + 3, std::to_string(r.MapWidth), type.small, kGrey);

  if (!r.Path.empty()) {
    // Long flights are thinned to about 2000 segments. For example, 5000 points give a step of 3,
    // so every third point is joined.
    const std::size_t step = r.Path.size() / kMaxPathPoints + 1;
    int atX = x(r.Path.front().X);
    int atY = y(r.Path.front().Y);
    // The loop runs one step past the end, and the index is clamped to the last point, so the line
    // always ends exactly where the flight ended.
    for (std::size_t i = step; i < r.Path.size() + step; i += step) {
      const PathPoint& next = r.Path[std::min(i, r.Path.size() - 1)];
      Line(t, atX, atY, x(next.X), y(next.Y), kPathColour);
      atX = x(next.X);
      atY = y(next.Y);
    }
  }
  // Places are drawn after the path so their marks sit on top of it.
  for (const Place& place : r.Places) PlaceMark(t, place.Kind, x(place.X), y(place.Y));

  // The legend: the flight, then each kind of place with how many.
  Fill(t, 0, p.bottom + 18, t.width(), kFooterRule, kPanel, 200);
  int lx = kLeft;
  const int ly = p.bottom + 22;
  Line(t, lx, ly + 7, lx + 16, ly + 7, kPathColour);
  const std::string flight = texts.Tr("report page", "飛行経路");
  Write(t, text, lx + 22, ly, flight, type.plain, kWhite);
  lx += 22 + text.measure(flight, type.plain).w + 16;
  for (PlaceKind k : {PlaceKind::TakeOff, PlaceKind::Landing, PlaceKind::Kill, PlaceKind::HitTaken,
                      PlaceKind::BombImpact, PlaceKind::TorpedoImpact}) {
    // Every kind is listed even when it has no entries, shown with its count. Zero counts are
    // greyed.
    const auto n = std::count_if(r.Places.begin(), r.Places.end(),
                                 [k](const Place& place) { return place.Kind == k; });
    const std::string words = PlaceKindText(k, texts) + " " + std::to_string(n);
    PlaceMark(t, k, lx + 5, ly + 7);
    Write(t, text, lx + 14, ly, words, type.plain, n > 0 ? kWhite : kGrey);
    lx += 14 + text.measure(words, type.plain).w + 14;
  }
  Write(t, text, kLeft, ly + 22, texts.Tr("report page", "自機の経路と出来事（縦は高度）"), type.small, kGrey);
}

// ---- Tally ----

void WeaponRow(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, int y, const std::string& name,
               const WeaponUse& w) {
  const PageType type = TypeOf(texts);
  // The name is cut to 100 pixels so it ends before the first figure column.
  Write(t, text, kLeft + 6, y, Fit(text, name, type.plain, 100), type.plain, kWhite);
  // Figures are right-aligned at x 160, 204, 256 and 306, the same edges as Weapons' headings.
  WriteRight(t, text, 160, y, std::to_string(w.Spent), type.plain, kWhite);
  WriteRight(t, text, 204, y, std::to_string(w.Hits), type.plain, kWhite);
  WriteRight(t, text, 256, y, std::to_string(w.Accuracy()) + "%", type.plain, kYellow);
  WriteRight(t, text, 306, y, std::to_string(w.Damage), type.plain, kWhite);
}

void Weapons(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
             int top) {
  const PageType type = TypeOf(texts);
  Write(t, text, kLeft + 6, top, texts.Tr("report page", "兵装"), type.bold, kAmber);
  WriteRight(t, text, 160, top, texts.Tr("report page", "消費"), type.bold, kAmber);
  WriteRight(t, text, 204, top, texts.Tr("report page", "命中"), type.bold, kAmber);
  WriteRight(t, text, 256, top, texts.Tr("report page", "命中率"), type.bold, kAmber);
  WriteRight(t, text, 306, top, texts.Tr("report page", "損害"), type.bold, kAmber);
  WeaponRow(t, text, texts, top + 20, texts.Tr("report page", "機銃"), r.Guns);
  // The sub-weapon row appears only when the report names a sub weapon. Its name goes through the
  // catalogue like the battle's other names.
  if (!r.Sub.Name.empty()) WeaponRow(t, text, texts, top + 38, texts.Tr(r.Sub.Name), r.Sub);
}

// The results screen's lines in its colours, down a column.
void ScoreLines(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
                int top) {
  const PageType type = TypeOf(texts);
  Write(t, text, kLeft + 6, top, texts.Tr("report page", "戦果と報酬"), type.bold, kAmber);
  // The results only exist for a battle that reached its end, so an unfinished one gets a note
  // instead.
  if (!r.Over) {
    Write(t, text, kLeft + 6, top + 22, texts.Tr("report page", "戦闘は決着前に終わりました"), type.plain, kGrey);
    return;
  }
  // The results screen's places, drawn five sixths as far apart and from
  // its left edge, in the page's smaller type.
  const std::vector<battle::ResultsLine> lines = ReportResultsLines(r, texts);
  // Heights are measured from the first line, so the results screen's own top offset drops out.
  const int firstY = lines.empty() ? 0 : lines.front().Y;
  const auto baseFont = [&type](const battle::ResultsLine& line) -> const kit::Font& {
    // The results screen's size is mapped onto the page's three weights: 24 and above is bold, 10
    // and below is small, anything else is plain.
    return line.Size >= 24 ? type.bold : line.Size <= 10 ? type.small : type.plain;
  };
  // A column whose row holds a longer line to its left (a longer
  // language's) moves right by as much as that line needs.
  std::map<int, int> shift;
  const auto placeX = [&shift](const battle::ResultsLine& line) {
    const auto moved = shift.find(line.X);
    // A line's x is three quarters of its distance from the results screen's left edge, plus any
    // shift its column got. For example, a line at X 400 with no shift lands at 16 + 6 + 180 =
    // 202.
    return kLeft + 6 + std::max(0, line.X - kResultsLeft) * 3 / 4 + (moved == shift.end() ? 0 : moved->second);
  };
  for (const battle::ResultsLine& left : lines) {
    for (const battle::ResultsLine& right : lines) {
      if (right.Y != left.Y || right.X <= left.X) continue;
      const int need = placeX(left) + text.measure(left.Text, baseFont(left)).w + 6 - placeX(right);
      // A shift is keyed by the right-hand line's X, so every row with a line at that X moves
      // together and the column stays straight. The largest need found for it wins.
      if (need > 0) shift[right.X] = std::max(shift[right.X], need);
    }
  }
  for (const battle::ResultsLine& line : lines) {
    const int x = placeX(line);
    const int y = top + 22 + (line.Y - firstY) * 5 / 6;
    // A line runs to the column's edge or to the next line on its row.
    int width = 316 - x;
    for (const battle::ResultsLine& other : lines) {
      if (other.Y == line.Y && placeX(other) > x) width = std::min(width, placeX(other) - x - 6);
    }
    const kit::Pixel colour = battle::WindowsColour(line.Colour);
    // A line too long for its place (a longer language's) is set smaller;
    // if it still does not fit, it goes on under itself from a break
    // between its figures.
    const kit::Font* font = &baseFont(line);
    // It tries small and then tiny, and moves to a font only if the text is still too wide and
    // that font really is smaller.
    for (const kit::Font* smaller : {&type.small, &type.tiny}) {
      if (text.measure(line.Text, *font).w > width && smaller->pointSize < font->pointSize) font = smaller;
    }
    std::string first = line.Text;
    std::string rest;
    if (text.measure(first, *font).w > width) {
      // It looks for a double space, taken as a break between figures, starting from the rightmost
      // one and moving left. It stops at the first break where the part before it fits.
      for (std::size_t at = first.rfind("  "); at != std::string::npos && at > 0; at = first.rfind("  ", at - 1)) {
        const std::size_t next = first.find_first_not_of(' ', at);
        // A break with only spaces after it, or one whose head is still too wide, is passed over.
        // If no break qualifies, `rest` stays empty and Fit cuts the single line.
        if (next == std::string::npos || text.measure(first.substr(0, at), *font).w > width) continue;
        rest = first.substr(next);
        first.erase(at);
        break;
      }
    }
    Write(t, text, x, y, Fit(text, first, *font, width), *font, colour);
    if (!rest.empty()) Write(t, text, x + 12, y + 10, Fit(text, rest, *font, width - 12), *font, colour);
  }
}

std::string LossCause(const Loss& l, const TextCatalogue& texts) {
  const std::string by = CauseText(l.By, texts);
  // A crash or a player kill needs nothing more. Other causes get the killer's type in
  // parentheses, when the type is known.
  if (l.By == Cause::Ground || l.By == Cause::Player || l.ByType.empty()) return by;
  return FormatText(texts.Tr("report page", "{0}（{1}）"), {by, texts.Tr(l.ByType)});
}

void Losses(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
            int first) {
  const PageType type = TypeOf(texts);
  constexpr int kX = 330;
  constexpr int kTop = kContentTop + 6;
  constexpr int kStep = 19;
  // `first` is the index of the first loss shown, and it comes from the pager. The row loop stops
  // at the end of the list, so a late `first` shows fewer rows but never reads past the end.
  const int count = static_cast<int>(r.Losses.size());
  Write(t, text, kX + 6, kTop, FormatText(texts.Tr("report page", "損失一覧　{0}件"), {std::to_string(count)}), type.bold,
        kAmber);
  // The shown range appears only when the losses don't all fit, and it is 1-based. For example,
  // with first at 10 it starts at 11 and ends at the smaller of the count and 10 + kLossRowsShown.
  if (count > kLossRowsShown) {
    const std::string range = FormatText(texts.Tr("report page", "{0}–{1}"),
                                         {std::to_string(first + 1),
                                          std::to_string(std::min(count, first + kLossRowsShown))});
    WriteRight(t, text, kRight - 6, kTop, range, type.plain, kGrey);
  }
  Write(t, text, kX + 6, kTop + 20, texts.Tr("report page", "時刻"), type.small, kGrey);
  Write(t, text, kX + 46, kTop + 20, texts.Tr("report page", "損失"), type.small, kGrey);
  Write(t, text, kX + 166, kTop + 20, texts.Tr("report page", "原因"), type.small, kGrey);
  HLine(t, kX + 4, kRight - 4, kTop + 35, kDimGrey);
  if (count == 0) {
    Write(t, text, kX + 6, kTop + 42, texts.Tr("report page", "撃破された部隊はありません"), type.plain, kGrey);
    return;
  }
  for (int i = 0; i < kLossRowsShown && first + i < count; ++i) {
    const Loss& l = r.Losses[static_cast<std::size_t>(first + i)];
    const int y = kTop + 40 + i * kStep;
    // Only Side 2 is drawn in the enemy colour. Any other side value is drawn as the player's
    // side.
    const kit::Pixel colour = kSideColours[l.Side == 2 ? 1 : 0];
    Write(t, text, kX + 6, y, Clock(l.Frame), type.plain, kGrey);
    Write(t, text, kX + 46, y, Fit(text, texts.Tr(l.Type), type.plain, 116), type.plain, colour);
    Write(t, text, kX + 166, y, Fit(text, LossCause(l, texts), type.plain, kRight - kX - 172), type.plain,
          l.By == Cause::Player ? kYellow : kWhite);
  }
  // More above or below.
  if (first > 0) WriteRight(t, text, kRight - 6, kTop + 20, texts.Tr("report page", "▲"), type.small, kAmber);
  if (first + kLossRowsShown < count) {
    WriteRight(t, text, kRight - 6, kTop + 40 + kLossRowsShown * kStep - 4, texts.Tr("report page", "▼"), type.small,
               kAmber);
  }
}

void TallyPage(kit::Surface& t, kit::TextRenderer& text, const TextCatalogue& texts, const BattleReport& r,
               int firstLoss) {
  // Three panels: weapons at the top left, results below them, and losses down the right. The two
  // tall panels end 6 pixels above the footer rule.
  Panel(t, kLeft, kContentTop + 2, 322, 128);
  Weapons(t, text, texts, r, kContentTop + 8);
  Panel(t, kLeft, 134, 322, kFooterRule - 6);
  ScoreLines(t, text, texts, r, 140);
  Panel(t, 330, kContentTop + 2, kRight, kFooterRule - 6);
  Losses(t, text, texts, r, firstLoss);
}

}  // namespace

// PageTitle, CauseText, UnitClassText and PlaceKindText each return an empty string for a value
// outside their switch.
std::string PageTitle(ReportPage page, const TextCatalogue& texts) {
  // The tabs name the pages in fewer words than their captions.
  switch (page) {
    case ReportPage::Strength: return texts.Tr("report page tab", "戦況");
    case ReportPage::Flight: return texts.Tr("report page tab", "飛行経路");
    case ReportPage::Tally: return texts.Tr("report page tab", "戦果");
  }
  return "";
}

std::string CauseText(Cause cause, const TextCatalogue& texts) {
  switch (cause) {
    case Cause::Player: return texts.Tr("report page", "自機");
    case Cause::Friend: return texts.Tr("report page", "友軍機");
    case Cause::Enemy: return texts.Tr("report page", "敵機");
    case Cause::Flak: return texts.Tr("report page", "地上砲火");
    case Cause::Ground: return texts.Tr("report page", "墜落");
  }
  return "";
}

std::string UnitClassText(int unitClass, const TextCatalogue& texts) {
  switch (unitClass) {
    case ucAircraft: return texts.Tr("report page", "航空機");
    case ucShips: return texts.Tr("report page", "艦船");
    case ucVehicles: return texts.Tr("report page", "車両・歩兵");
    case ucGround: return texts.Tr("report page", "地上物");
  }
  return "";
}

std::string PlaceKindText(PlaceKind kind, const TextCatalogue& texts) {
  switch (kind) {
    case PlaceKind::TakeOff: return texts.Tr("report page", "離陸");
    case PlaceKind::Landing: return texts.Tr("report page", "着陸");
    case PlaceKind::Kill: return texts.Tr("report page", "撃墜");
    case PlaceKind::HitTaken: return texts.Tr("report page", "被弾");
    case PlaceKind::BombImpact: return texts.Tr("report page", "爆弾");
    case PlaceKind::TorpedoImpact: return texts.Tr("report page", "魚雷");
  }
  return "";
}

// Each side's moments are whole sentences, so that a language may word
// "we took" and "the enemy took" each its own way.
std::string MomentText(const Moment& m, const TextCatalogue& texts) {
  // Only Side 1 counts as ours. Any other value reads as the enemy's.
  const bool ours = m.Side == 1;
  switch (m.Kind) {
    case MomentKind::Wave:
      // A wave's What goes into the text untranslated, while a capture's What is looked up as a
      // name in the catalogue.
      return FormatText(ours ? texts.Tr("report page", "第{0}波（自軍）") : texts.Tr("report page", "第{0}波（敵軍）"), {m.What});
    case MomentKind::Capture:
      return FormatText(ours ? texts.Tr("report page", "自軍が{0}を占領") : texts.Tr("report page", "敵軍が{0}を占領"),
                        {texts.Tr(m.What)});
    case MomentKind::Decided: return ours ? texts.Tr("report page", "自軍の勝利") : texts.Tr("report page", "敵軍の勝利");
    case MomentKind::Over: return texts.Tr("report page", "戦闘終了");
  }
  return {};
}

void DrawReportPage(kit::Surface& target, kit::TextRenderer& text,
                    const resources::ResourceLoader::Pictures& pictures,
                    const TextCatalogue& texts, const BattleReport& report,
                    const ReportPager& pager, const std::string& keys) {
  const PageType type = TypeOf(texts);
  // Drawing order matters: the backdrop covers everything first, then the header and footer, and
  // the page content must stay between the header band and the footer rule.
  Backdrop(target, pictures);
  Header(target, text, texts, report, pager.page());
  Footer(target, text, texts, keys);
  // A replay that failed shows its translated error in place of any page, whatever the pager
  // points at.
  if (!report.Error.empty()) {
    Panel(target, kLeft, 120, kRight, 220);
    Write(target, text, kLeft + 16, 140, texts.Tr("report page", "この戦闘は再生できませんでした"), type.bold, kRed);
    Write(target, text, kLeft + 16, 170, Fit(text, texts.Tr(report.Error), type.plain, kRight - kLeft - 32),
          type.plain, kWhite);
    return;
  }
  switch (pager.page()) {
    case ReportPage::Strength: StrengthPage(target, text, texts, report); break;
    case ReportPage::Flight: FlightPage(target, text, pictures, texts, report); break;
    case ReportPage::Tally: TallyPage(target, text, texts, report, pager.firstLoss()); break;
  }
  // The divergence note is right-aligned in the footer's line, across from the key hints, and
  // gives the time up to which the report holds.
  if (!report.Divergence.empty()) {
    const std::string note =
        FormatText(texts.Tr("report page", "リプレイが記録から外れたため、{0}までの報告です"), {Clock(report.Frames)});
    WriteRight(target, text, kRight, kFooterY, note, type.small, kRed);
  }
}

void DrawReportProgress(kit::Surface& target, kit::TextRenderer& text,
                        const resources::ResourceLoader::Pictures& pictures,
                        const TextCatalogue& texts, int percent, const std::string& keys) {
  const PageType type = TypeOf(texts);
  Backdrop(target, pictures);
  Title(target, text, texts);
  Footer(target, text, texts, keys);
  const int barLeft = 170;
  const int barRight = 470;
  Write(target, text, barLeft, 210, texts.Tr("report page", "戦闘を振り返っています…"), type.bold, kWhite);
  Panel(target, barLeft, 236, barRight, 252);
  // The bar's inside is 296 pixels wide, and the percentage is clamped to 0–100. For example, 50
  // fills 148 pixels.
  Fill(target, barLeft + 2, 238, barLeft + 2 + (barRight - barLeft - 4) * std::clamp(percent, 0, 100) / 100,
       250, kAmber);
}

// `whole` keeps the uncut text, so the code can later check whether the cut fell inside a word.
std::string FitText(std::string words, int width, const std::function<int(std::string_view)>& measure) {
  const std::string whole = words;
  // Drops one character at a time from the end until the text fits. Text that is already empty, or
  // already fits, is returned unchanged.
  while (!words.empty() && measure(words) > width) {
    std::size_t cut = words.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80) --cut;
    // UTF-8 continuation bytes have the pattern 10xxxxxx, so stepping back over them keeps the cut
    // on a character's first byte.
    words.erase(cut);
  }
  // The Latin handling applies only when something was cut and both sides of the cut are ASCII. A
  // cut inside non-ASCII text keeps the character-wise result.
  if (words.empty() || words.size() == whole.size() || !Ascii(words.back()) || !Ascii(whole[words.size()])) {
    return words;
  }
  // A Latin word cut in two: end between words instead, with "...".
  std::string kept = words;
  // If the cut fell inside a word, that word's start is dropped back to the last space. For
  // example, "Hello world" cut to "Hello wo" becomes "Hello", and then "Hello..." is tried.
  if (whole[kept.size()] != ' ') kept.erase(std::min(kept.size(), kept.find_last_of(' ')));
  // Trailing spaces are trimmed and the dots tried. If they don't fit, whole words come off one at
  // a time. A single word too wide even with dots falls back to the character-wise cut.
  while (kept.find_first_not_of(' ') != std::string::npos) {
    kept.erase(kept.find_last_not_of(' ') + 1);
    if (measure(kept + "...") <= width) return kept + "...";
    const std::size_t space = kept.find_last_of(' ');
    if (space == std::string::npos) break;
    kept.erase(space);
  }
  return words;
}

}  // namespace avn::report
