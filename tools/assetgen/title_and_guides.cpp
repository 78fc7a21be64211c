/*
 * Paints the title screen and the guide pages into ready-made images, alternating direct pixel
 * writes with cairo drawing through Canvas. The title goes in layers: a stretched sky, a sun glow
 * and cloud banks, a per-pixel sea that cuts everything below the horizon, aircraft rendered from
 * the unit catalogue, then lettering. A guide page starts from sky, copies HUD parts drawn into
 * scratch images onto it, then adds either callouts pointing at the instruments or rows of marker
 * samples with captions. Later layers overwrite earlier ones, so the order of calls sets what
 * shows.
 */
#include "tools/assetgen/title_and_guides.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "tools/assetgen/aircraft_model.h"
#include "tools/assetgen/aircraft_types.h"
#include "tools/assetgen/hud_parts.h"
#include "tools/assetgen/lettering.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/sky_and_effects.h"

namespace avn::assetgen {

namespace {

// The first catalogue aircraft with this name, drawn into the box.
void Aircraft(const units::UnitCatalogue& catalogue, const char* name, float bank, Image& image,
              int x, int y, int w, int h) {
  // Takes the first figure whose name matches. It draws nothing when no figure matches or no
  // aircraft type is found, and returns after the first match either way.
  for (const units::TFig& fig : catalogue) {
    if (fig.Name != name) continue;
    const AircraftType* type = FindAircraftType(fig.Name);
    if (type == nullptr) return;
    const AircraftModel model = BuildAircraft(*type, fig.Code);
    const View view = FitView(model, bank, w, h, 2.0f, false);
    RenderAircraft(model, view, image, x, y, w, h, false);
    return;
  }
}

// Sky from a sky picture, stretched over the height given.
void SkyBackdrop(int sky, Image& image, int horizon) {
  // Only column 0 of the 16 x 960 strip is read. Row y takes strip row y * 960 / horizon, clamped
  // to 959: with horizon 372, y = 186 reads row 480, and rows from the horizon down repeat the
  // last row. max(1, …) keeps a zero horizon from dividing by zero.
  Image strip(16, 960);
  DrawSky(sky, strip);
  for (int y = 0; y < image.height(); ++y) {
    const int sy = std::min(959, y * 960 / std::max(1, horizon));
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, strip.pixel(0, sy));
  }
}

void Sea(Image& image, int horizon, Rgb near, Rgb far) {
  for (int y = horizon; y < image.height(); ++y) {
    // t runs from 0 at the horizon toward 1 at the bottom. Taking its square root moves the colour
    // quickly away from far: t = 0.25 already blends halfway.
    const float t = static_cast<float>(y - horizon) / (image.height() - horizon);
    for (int x = 0; x < image.width(); ++x) {
      // Scattered pixels where the integer expression is a multiple of 23 get a 12% warm glint.
      const float ripple = ((x * 7 + y * 13 + (x / 9) * (y % 5)) % 23 == 0) ? 0.12f : 0;
      image.setPixel(x, y, OpaquePixel(Mix(Mix(far, near, std::sqrt(t)), Rgb{1, 0.85f, 0.6f}, ripple)));
    }
  }
}

void CloudBank(cairo_t* cr, double x, double y, double w, Rgb lit, Rgb shade) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - w * 0.2, 0, y + w * 0.05);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
  cairo_set_source(cr, g);
  for (int i = 0; i < 7; ++i) {
    const double cx = x + w * (i + 0.5) / 7, r = w * (0.09 + 0.05 * ((i * 5) % 3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, y - r * 0.4, r, 0, 2 * M_PI);
  }
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The Japanese Gothic, or for English the condensed Latin sans.
TextStyle Gothic(double points, Rgb colour, bool english = false) {
  TextStyle s;
  // The family plus the point size; Gothic(10) asks for "IPAGothic Bold 10".
  s.font = (english ? "DejaVu Sans Condensed Bold " : "IPAGothic Bold ") + std::to_string(points);
  s.colour = colour;
  s.outline = 1.5;
  s.outlineColour = Hex(0x101010);
  return s;
}

// A callout: a line from the thing explained to a box of text.
struct Callout {
  // (fromX, fromY) is the point explained. (x, y) is the box's top-left and w its width; the
  // height is fixed at 40 by DrawCallouts.
  double fromX, fromY, x, y, w;
  const char* title;
  const char* body;
};

// Every line first, then every box, so that no line crosses a box.
void DrawCallouts(cairo_t* cr, std::span<const Callout> callouts, bool english) {
  SetSource(cr, Hex(0xF0C050));
  cairo_set_line_width(cr, 1.5);
  for (const Callout& c : callouts) {
    // Each line runs to the middle of its box's top edge and gets a dot of radius 2.5 at the point
    // explained.
    cairo_move_to(cr, c.fromX, c.fromY);
    cairo_line_to(cr, c.x + c.w / 2, c.y);
    cairo_stroke(cr);
    cairo_arc(cr, c.fromX, c.fromY, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  for (const Callout& c : callouts) {
    cairo_rectangle(cr, c.x, c.y, c.w, 40);
    SetSource(cr, Hex(0x10141A), 0.82);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xC9A45C));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The title takes 17 px at the top of the box and the body 16 px below it, both inset 5 px.
    DrawText(cr, c.title, Gothic(10, Hex(0xF0C050), english), c.x + 5, c.y + 2, c.w - 10, 17);
    DrawText(cr, c.body, Gothic(8, Hex(0xEDE2C0), english), c.x + 5, c.y + 21, c.w - 10, 16);
  }
}

}  // namespace

void DrawTitle(const units::UnitCatalogue& catalogue, Image& image, bool english) {
  // The sky strip stretches down to this row, and the sea starts on it.
  constexpr int kHorizon = 372;
  SkyBackdrop(1, image, kHorizon);
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    // The low sun and its glow on the horizon.
    cairo_pattern_t* glow = cairo_pattern_create_radial(470, kHorizon - 20, 4, 470, kHorizon - 20, 260);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.93, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.12, 1, 0.75, 0.4, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.5, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    CloudBank(cr, -40, 300, 300, Hex(0xE8A070), Hex(0x5A3A50));
    CloudBank(cr, 380, 330, 320, Hex(0xF0B080), Hex(0x6A4458));
    CloudBank(cr, 120, 250, 160, Hex(0xD89070), Hex(0x503450));
  }
  // Painted after the clouds, so any cloud below the horizon is cut off at row 372.
  Sea(image, kHorizon, Hex(0x141C30), Hex(0x8A6070));
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    // A one-row glint 200 px wide under the sun.
    cairo_rectangle(cr, 370, kHorizon, 200, 1);
    SetSource(cr, Hex(0xFFE0A0), 0.8);
    cairo_fill(cr);
  }
  // A far pair, a bomber, and the hero fighter climbing past; none of them
  // crosses another.
  Aircraft(catalogue, "P51D", 14, image, 60, 200, 110, 55);
  Aircraft(catalogue, "F6F5", 10, image, 182, 214, 90, 45);
  Aircraft(catalogue, "B29", 6, image, 420, 212, 200, 80);
  // Drawn last and largest, so it lies over the boxes of the others.
  Aircraft(catalogue, "ZERO52", 24, image, 150, 250, 380, 190);
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    // The game writes its version line at (280, 110): the name ends above it.
    DrawNameLettering(cr, 100, 12, 440, 80);
    TextStyle sub;
    sub.font = english ? "DejaVu Serif Bold Italic 18" : "AoyagiKouzanFontT 22";
    sub.colour = Hex(0xF4E6C0);
    sub.outline = 2;
    sub.outlineColour = Hex(0x1C140A);
    sub.align = Align::Centre;
    DrawText(cr, english ? "Weathervane of the Blue Sky" : "蒼空の風見", sub, 120, 146, 400, 34);
    TextStyle press;
    press.font = "DejaVu Sans Condensed Bold 10";
    press.colour = Hex(0xF4E6C0);
    press.outline = 1.5;
    press.outlineColour = Hex(0x101010);
    press.align = Align::Centre;
    DrawText(cr, "PRESS  Z  OR  SPACE", press, 170, 440, 300, 20);
  }
}

void DrawGuide(const units::UnitCatalogue& catalogue, int page, Image& image, bool english) {
  // A horizon of 480 spreads the whole sky strip over 480 rows.
  SkyBackdrop(0, image, 480);
  Image panel(640, 64), status(230, 48), dust(256, 400), logo(176, 40);
  DrawTopPanel(panel, english);
  DrawStatusPanel(status, english);
  DrawHudParts(dust, english);
  DrawNumberLogo(logo);
  // Copies only pixels whose top byte is non-zero, so transparent parts show the sky. It clips at
  // x = 640 but not vertically.
  auto blit = [&](const Image& from, int sx, int sy, int w, int h, int x, int y) {
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) {
        const std::uint32_t p = from.pixel(sx + xx, sy + yy);
        if ((p >> 24) != 0 && x + xx < 640) image.setPixel(x + xx, y + yy, p);
      }
  };
  // Only the top 50 of the panel's 64 rows are shown.
  blit(panel, 0, 0, 640, 50, 7, 7);
  blit(status, 0, 0, 230, 48, 406, 56);
  // The canvas stays alive to the end, so direct pixel writes inside the loop are bracketed by
  // cairo_surface_flush and cairo_surface_mark_dirty.
  Canvas c(image);
  cairo_t* cr = c.cr();
  TextStyle heading = Gothic(16, Hex(0xFFFFFF), english);
  heading.outline = 2;
  // Page 0 explains the instruments; any other page value shows the markers.
  if (page == 0) {
    Aircraft(catalogue, "ZERO21", 8, image, 250, 230, 120, 60);
    Aircraft(catalogue, "F4F4", 8, image, 480, 300, 90, 45);
    DrawText(cr, english ? "Reading the screen (1): instruments" : "画面の見かた（１）　計器", heading, 20, 120,
             600, 30);
    const std::array<Callout, 6> kJapanese = {{
        {40, 30, 20, 160, 180, "耐久力・機動力", "白い棒が残りの耐久力と旋回の力"},
        {230, 22, 220, 160, 180, "燃料・速度", "燃料が尽きると飛べません"},
        {30, 49, 20, 215, 180, "機銃・副武装の残弾", "左が残り、右が満載の数"},
        {300, 45, 220, 215, 180, "速度計", "赤は失速域、黄は高速域"},
        {510, 30, 430, 160, 190, "レーダー", "戦場全体を上から見た図"},
        {620, 90, 430, 215, 190, "戦況表", "上が第一陣営、下が第二陣営"},
    }};
    const std::array<Callout, 6> kEnglish = {{
        {40, 30, 20, 160, 180, "Hull & roll", "White bars: hits left, roll power"},
        {230, 22, 220, 160, 180, "Fuel & speed", "Out of fuel, out of the air"},
        {30, 49, 20, 215, 180, "Gun & sub-weapon rounds", "Left: rounds left; right: full load"},
        {300, 45, 220, 215, 180, "Airspeed", "Red: stall; yellow: high speed"},
        {510, 30, 430, 160, 190, "Radar", "The whole battlefield from above"},
        {620, 90, 430, 215, 190, "Battle status", "Top: side one; bottom: side two"},
    }};
    // The same coordinates serve both languages; only the strings differ.
    DrawCallouts(cr, english ? kEnglish : kJapanese, english);
    DrawText(cr, english ? "Press a button for the next page" : "ボタンを押すと次の説明へ進みます",
             Gothic(10, Hex(0xF0C050), english), 20, 440, 600, 20);
    return;
  }
  DrawText(cr, english ? "Reading the screen (2): markers" : "画面の見かた（２）　目印", heading, 20, 120, 600,
           30);
  struct Entry {
    int sx, sy, w, h;
    const char* title;
    const char* body;
  };
  const std::array<Entry, 6> kJapanese = {{
      {0, 16, 64, 32, "画面外の敵・味方", "矢羽が内向きなら接近、外向きなら離脱"},
      {0, 144, 64, 16, "地上部隊", "赤は敵、青は味方"},
      {64, 144, 32, 32, "敵の点滅", "国籍マークと交互に表示"},
      {168, 144, 80, 16, "着弾", "地上に弾が落ちた跡"},
      {144, 336, 64, 16, "EASY", "ビギナー向けの難易度で出撃中"},
      {0, 176, 256, 32, "時間切れ", "制限時間で勝敗が決まりました"},
  }};
  const std::array<Entry, 6> kEnglish = {{
      {0, 16, 64, 32, "Aircraft off the screen", "Arrows pointing in: closing; out: leaving"},
      {0, 144, 64, 16, "Ground units", "Red: enemy; blue: friendly"},
      {64, 144, 32, 32, "Blinking enemy", "Shown in turn with its national marking"},
      {168, 144, 80, 16, "Impacts", "Where rounds struck the ground"},
      {144, 336, 64, 16, "EASY", "Flying at the beginners' difficulty"},
      {0, 176, 256, 32, "Time up", "The time limit decided the battle"},
  }};
  const std::array<Entry, 6>& kEntries = english ? kEnglish : kJapanese;
  for (int i = 0; i < 6; ++i) {
    const Entry& e = kEntries[static_cast<std::size_t>(i)];
    // Rows are 46 px apart from y = 160, so the sixth row's backing box ends at 428.
    const int y = 160 + 46 * i;
    cairo_rectangle(cr, 16, y - 4, 608, 42);
    SetSource(cr, Hex(0x10141A), 0.7);
    cairo_fill(cr);
    cairo_surface_flush(cairo_get_target(cr));
    // Source widths are capped at 256 and the shown width at 200, so the 256-wide time-up sample
    // is cut to 200 px. Samples are centred in 34 px: h = 16 sits 9 px down.
    const int w = std::min(e.w, 256), shownW = std::min(w, 200);
    blit(dust, e.sx, e.sy, shownW, e.h, 24, y + (34 - e.h) / 2);
    cairo_surface_mark_dirty(cairo_get_target(cr));
    // Text starts at x = 240, clear of the samples, which end at 24 + 200 = 224.
    DrawText(cr, e.title, Gothic(11, Hex(0xF0C050), english), 240, y, 380, 18);
    DrawText(cr, e.body, Gothic(9, Hex(0xEDE2C0), english), 240, y + 18, 380, 16);
  }
}

}  // namespace avn::assetgen
