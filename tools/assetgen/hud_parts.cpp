#include "tools/assetgen/hud_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "menus/page_pictures.h"
#include "presentation/resources/sheet_layout.h"
#include "tools/assetgen/lettering.h"

namespace avn::assetgen {

namespace {

using namespace hud;

void Clear(Image& image, int x, int y, int w, int h) {
  for (int yy = std::max(0, y); yy < std::min(image.height(), y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(image.width(), x + w); ++xx) image.setPixel(xx, yy, 0);
}

// A raised plate: light top-left edge, dark bottom-right edge, a faint
// vertical shading between.
void Plate(Image& image, int x, int y, int w, int h, Rgb face) {
  for (int yy = 0; yy < h; ++yy) {
    const float t = h > 1 ? static_cast<float>(yy) / (h - 1) : 0;
    Fill(image, x, y + yy, w, 1, Scale(face, 1.12f - 0.24f * t));
  }
  Fill(image, x, y, w, 1, Mix(face, Rgb{1, 1, 1}, 0.35f));
  Fill(image, x, y, 1, h, Mix(face, Rgb{1, 1, 1}, 0.25f));
  Fill(image, x, y + h - 1, w, 1, Scale(face, 0.45f));
  Fill(image, x + w - 1, y, 1, h, Scale(face, 0.5f));
}

// A sunken window: dark rim above and left, light rim below and right.
void Recess(Image& image, int x, int y, int w, int h, Rgb inside) {
  Fill(image, x - 1, y - 1, w + 2, h + 2, kPanelLight);
  Fill(image, x - 1, y - 1, w + 1, 1, kPanelDark);
  Fill(image, x - 1, y - 1, 1, h + 1, kPanelDark);
  Fill(image, x, y, w, h, inside);
}

// A hole the layer beneath shows through, with a sunken rim round it.
void Hole(Image& image, int x, int y, int w, int h) {
  Recess(image, x, y, w, h, kWell);
  Clear(image, x, y, w, h);
}

void Screw(Image& image, int x, int y) {
  Fill(image, x, y, 3, 3, kPanelDark);
  Fill(image, x, y, 2, 2, kPanelLight);
  image.setPixel(x + 1, y + 1, OpaquePixel(kPanelDark));
}

TextStyle Label(double points, Rgb colour = kCream, bool english = false) {
  TextStyle s;
  s.font = (english ? "DejaVu Sans Condensed Bold " : "IPAGothic Bold ") + std::to_string(points);
  s.colour = colour;
  return s;
}

TextStyle Latin(double points, Rgb colour = kCream) {
  TextStyle s;
  s.font = "DejaVu Sans Condensed Bold " + std::to_string(points);
  s.colour = colour;
  s.crisp = true;
  return s;
}

// Chevrons pointing along +x (dir 1) or -x (dir -1) centred at (cx, cy).
void Chevron(cairo_t* cr, double cx, double cy, double size, int dir, bool vertical) {
  auto pt = [&](double along, double across) {
    if (vertical)
      cairo_line_to(cr, cx + across, cy + along * dir);
    else
      cairo_line_to(cr, cx + along * dir, cy + across);
  };
  cairo_new_path(cr);
  pt(-size * 0.3, -size);
  pt(size * 0.4, 0);
  pt(-size * 0.3, size);
  pt(-size * 0.3 - 1.6, size);
  pt(size * 0.4 - 1.6, 0);
  pt(-size * 0.3 - 1.6, -size);
  cairo_close_path(cr);
}

// An off-screen marker: a diamond with 1 to 4 chevrons each side, pointing
// inwards while the distance closes and outwards while it opens. The marker
// reads the same at either edge of the screen.
void ArrowMarker(Image& image, int x0, int y0, int speed, bool closing, bool vertical, Rgb colour) {
  Image cell(32, 32);
  {
    Canvas c(cell);
    cairo_t* cr = c.cr();
    const double cx = 16, cy = 16;
    // All outlines first, then all fills, so close chevrons stay apart.
    for (int pass = 0; pass < 2; ++pass) {
      for (int side : {-1, 1}) {
        for (int k = 0; k < speed; ++k) {
          const double along = 7 + 3 * k;
          const double px = vertical ? cx : cx + side * along;
          const double py = vertical ? cy + side * along : cy;
          Chevron(cr, px, py, 4.5, closing ? -side : side, vertical);
          if (pass == 0) {
            SetSource(cr, Rgb{0.06f, 0.06f, 0.06f});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          } else {
            SetSource(cr, Mix(colour, Rgb{1, 1, 0.8f}, 0.15f * k));
            cairo_fill(cr);
          }
        }
      }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 4);
    cairo_line_to(cr, cx + 4, cy);
    cairo_line_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx - 4, cy);
    cairo_close_path(cr);
    SetSource(cr, Rgb{0.06f, 0.06f, 0.06f});
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    SetSource(cr, Rgb{1, 1, 0.9f});
    cairo_fill(cr);
  }
  HardenAlpha(cell, 0, 0, 32, 32, 120);
  image.paste(cell, x0, y0);
}

// A tag with a word on it, for ground units.
void Tag(Image& image, int x, int y, int w, int h, const std::string& word, Rgb colour, bool english) {
  Fill(image, x + 1, y + 1, w - 2, h - 3, Hex(0x101010));
  Fill(image, x + 2, y + 2, w - 4, h - 5, colour);
  Fill(image, x + w / 2 - 2, y + h - 2, 4, 1, Hex(0x101010));
  Fill(image, x + w / 2 - 1, y + h - 1, 2, 1, Hex(0x101010));
  Canvas c(image);
  DrawText(c.cr(), word, [&] {
    TextStyle s = Label(8, Rgb{1, 1, 1}, english);
    s.align = Align::Centre;
    return s;
  }(), x + 2, y + 2, w - 4, h - 5);
}

// A banner plate with a coloured edge and two lines of lettering.
void Banner(Image& image, int x, int y, int w, int h, Rgb accent, const std::string& big,
            const std::string& small, bool english) {
  Fill(image, x, y, w, h, Hex(0x101410));
  Plate(image, x + 1, y + 1, w - 2, h - 2, kPanel);
  Fill(image, x + 3, y + 3, 6, h - 6, accent);
  Fill(image, x + w - 9, y + 3, 6, h - 6, accent);
  Canvas c(image);
  TextStyle s;
  s.font = english ? "DejaVu Sans Condensed Bold 14" : "IPAGothic Bold 16";
  s.colour = kCream;
  s.outline = 1;
  s.outlineColour = Hex(0x101410);
  s.align = Align::Centre;
  if (small.empty()) {
    DrawText(c.cr(), big, s, x + 12, y + 3, w - 24, h - 6);
    return;
  }
  DrawText(c.cr(), big, s, x + 12, y + 2, w - 24, h * 0.6 - 2);
  TextStyle t = Label(8, accent, english);
  t.align = Align::Centre;
  DrawText(c.cr(), small, t, x + 12, y + h * 0.6, w - 24, h * 0.4 - 3);
}

void Dot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1) {
  SetSource(cr, c, alpha);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Glyph art for the status icons, 10 x 10, drawn with Cairo.
void StatusGlyph(cairo_t* cr, int kind, double x, double y) {
  const Rgb edge{0.05f, 0.05f, 0.05f};
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_set_line_width(cr, 1);
  switch (kind) {
    case 0:  // bomb
    case 1:  // rocket
    case 5: {  // torpedo
      const Rgb body = kind == 0 ? Hex(0x6E7A58) : kind == 1 ? Hex(0xC8C8C0) : Hex(0x9AA8B4);
      cairo_rectangle(cr, 1.5, 3.5, 6, 3);
      if (kind == 1) cairo_rectangle(cr, 0.5, 2.5, 2, 5);
      SetSource(cr, edge);
      cairo_stroke_preserve(cr);
      SetSource(cr, body);
      cairo_fill(cr);
      cairo_arc(cr, 7.5, 5, 1.5, -M_PI / 2, M_PI / 2);
      SetSource(cr, kind == 1 ? kEnemy : body);
      cairo_fill(cr);
      if (kind == 0) {
        cairo_rectangle(cr, 0, 2, 2, 6);
        SetSource(cr, body);
        cairo_fill(cr);
      }
      break;
    }
    case 2: {  // repair pack: a wrench on a plate
      cairo_rectangle(cr, 0.5, 0.5, 9, 9);
      SetSource(cr, edge);
      cairo_stroke_preserve(cr);
      SetSource(cr, Hex(0x3C7A3C));
      cairo_fill(cr);
      cairo_move_to(cr, 2.5, 7.5);
      cairo_line_to(cr, 6.5, 3.5);
      SetSource(cr, Rgb{1, 1, 1});
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_arc(cr, 7, 3, 1.6, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    }
    case 3: {  // out of fuel or ammunition: a red ring with a bar
      cairo_arc(cr, 5, 5, 4, 0, 2 * M_PI);
      SetSource(cr, Rgb{1, 1, 1});
      cairo_fill_preserve(cr);
      SetSource(cr, kEnemy);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_rectangle(cr, 2, 4, 6, 2);
      cairo_fill(cr);
      break;
    }
    case 4: {  // parked: a blue square with a P
      cairo_rectangle(cr, 0.5, 0.5, 9, 9);
      SetSource(cr, edge);
      cairo_stroke_preserve(cr);
      SetSource(cr, Hex(0x2C5CB0));
      cairo_fill(cr);
      SetSource(cr, Rgb{1, 1, 1});
      cairo_rectangle(cr, 3, 2, 1.5, 6);
      cairo_rectangle(cr, 3, 2, 3.5, 1.2);
      cairo_rectangle(cr, 3, 4.8, 3.5, 1.2);
      cairo_rectangle(cr, 6, 2, 1.2, 4);
      cairo_fill(cr);
      break;
    }
    default: {  // carrying troops: a figure under a canopy
      cairo_arc(cr, 5, 4, 4, M_PI, 2 * M_PI);
      SetSource(cr, Rgb{1, 1, 1});
      cairo_fill(cr);
      cairo_move_to(cr, 1.5, 4);
      cairo_line_to(cr, 5, 7);
      cairo_line_to(cr, 8.5, 4);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      cairo_rectangle(cr, 4, 6, 2, 4);
      SetSource(cr, Hex(0x8C9A5A));
      cairo_fill(cr);
      break;
    }
  }
  cairo_restore(cr);
}

// The rating chart's figures: amber with a dark outline, so that they read
// over the chart panel's steel and its white fan alike.
void ChartFigures(Image& image) {
  {
    Canvas c(image);
    TextStyle s;
    s.colour = Hex(0xF8D050);
    s.outline = 1.5;
    s.outlineColour = Hex(0x101410);
    s.align = Align::Centre;
    for (const menus::PageCut& cut : menus::ChartDigitCuts()) {
      const kit::Rect r = cut.source;
      const bool large = r.h == 24;
      s.font = large ? "DejaVu Sans Condensed Bold 16" : "DejaVu Sans Condensed Bold 11";
      if (cut.shape == menus::kOverallPlusShape) {
        // Raised beside the figure, clear of the chart caption below it.
        TextStyle plus = s;
        plus.font = "DejaVu Sans Condensed Bold 11";
        DrawText(c.cr(), "+", plus, r.x, r.y, 14, 13);
        continue;
      }
      const int figure = cut.shape - (large ? menus::kOverallDigitShapes : menus::kChartDigitShapes);
      DrawText(c.cr(), std::to_string(figure), s, r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    }
  }
  HardenAlpha(image, 0, 352, 256, 48, 110);
}

}  // namespace

void DrawHudParts(Image& image, bool english) {
  // Sparks: white-hot to dull red, the order they cool in.
  constexpr std::array<std::uint32_t, 5> kSparks = {0xFFFFE0, 0xFFE870, 0xFFB030, 0xF06020,
                                                    0xB03018};
  for (int i = 0; i < 5; ++i) Fill(image, 80 + 2 * i, 0, 2, 2, Hex(kSparks[static_cast<std::size_t>(i)]));

  for (int set = 0; set < 2; ++set) {
    const Rgb colour = set == 0 ? kEnemy : kFriend;
    for (int i = 0; i < 8; ++i) {
      const int speed = i % 4 + 1;
      const bool closing = i < 4;
      ArrowMarker(image, 32 * i, 16 + 32 * set, speed, closing, false, colour);
      ArrowMarker(image, 32 * i, 80 + 32 * set, speed, closing, true, colour);
    }
  }

  Tag(image, 0, 144, 32, 16, english ? "Foe" : "敵", kEnemy, english);
  Tag(image, 32, 144, 32, 16, english ? "Ally" : "味方", Hex(0x2E8CC8), english);
  {
    // The flash mark shown in turn with an enemy's national mark: a red
    // target ring in the same place as the marks.
    Image cell(32, 32);
    {
      Canvas c(cell);
      cairo_t* cr = c.cr();
      cairo_set_line_width(cr, 4);
      SetSource(cr, Hex(0x101010));
      cairo_arc(cr, 16, 13, 6, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 2);
      SetSource(cr, kEnemy);
      cairo_arc(cr, 16, 13, 6, 0, 2 * M_PI);
      cairo_stroke(cr);
      for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        cairo_move_to(cr, 16 + std::cos(a) * 3, 13 + std::sin(a) * 3);
        cairo_line_to(cr, 16 + std::cos(a) * 10, 13 + std::sin(a) * 10);
      }
      cairo_stroke(cr);
    }
    HardenAlpha(cell, 0, 0, 32, 32, 110);
    image.paste(cell, 64, 144);
  }
  {
    // The menu cursor: a brass pointer.
    Image cell(32, 32);
    {
      Canvas c(cell);
      cairo_t* cr = c.cr();
      cairo_move_to(cr, 5, 7);
      cairo_line_to(cr, 27, 16);
      cairo_line_to(cr, 5, 25);
      cairo_line_to(cr, 10, 16);
      cairo_close_path(cr);
      SetSource(cr, Hex(0x181410));
      cairo_set_line_width(cr, 2.5);
      cairo_stroke_preserve(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 7, 0, 25);
      cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.62);
      cairo_pattern_add_color_stop_rgb(g, 0.5, 0.82, 0.62, 0.3);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.38, 0.16);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    HardenAlpha(cell, 0, 0, 32, 32, 110);
    image.paste(cell, 96, 144);
  }
  {
    // The value marker: an open amber frame, so the chosen word shows
    // through it.
    const Rgb amber = Hex(0xF0C050);
    Fill(image, 128, 144, 40, 21, Hex(0x141414));
    Fill(image, 129, 145, 38, 19, amber);
    Clear(image, 131, 147, 34, 15);
    Fill(image, 130, 146, 36, 1, Mix(amber, Rgb{1, 1, 1}, 0.5f));
  }
  {
    // Ground puffs: a burst of earth that swells and thins.
    Image strip(80, 16);
    {
      Canvas c(strip);
      cairo_t* cr = c.cr();
      for (int f = 0; f < 5; ++f) {
        const double cx = 16 * f + 8, base = 15;
        const double r = 2.5 + f * 1.1;
        const Rgb dirt = Mix(Hex(0x8A6A44), Hex(0xB8AA90), f / 4.0f);
        for (int k = -1; k <= 1; ++k) {
          Dot(cr, cx + k * r * 0.8, base - r * (k == 0 ? 1.3 : 0.8), r * (k == 0 ? 1.0 : 0.75),
              Scale(dirt, 0.75f));
          Dot(cr, cx + k * r * 0.8 - 0.5, base - r * (k == 0 ? 1.3 : 0.8) - 0.7,
              r * (k == 0 ? 0.8 : 0.55), dirt);
        }
        if (f < 3) {
          for (int k = 0; k < 3; ++k) Dot(cr, cx - 5 + 5 * k, base - 2 * r - 2 + k % 2, 0.9, Hex(0x5A4630));
        }
      }
    }
    HardenAlpha(strip, 0, 0, 80, 16, 110);
    image.paste(strip, 168, 144);
  }
  if (english) {
    Banner(image, 0, 176, 256, 32, kSide1, "Time up: side one wins", "", true);
    Banner(image, 0, 208, 256, 32, kSide2, "Time up: side two wins", "", true);
    Banner(image, 0, 240, 192, 48, kSide1, "Reinforcements", "Side one", true);
    Banner(image, 0, 288, 192, 48, kSide2, "Reinforcements", "Side two", true);
  } else {
    Banner(image, 0, 176, 256, 32, kSide1, "時間切れ　第一陣営の勝利", "", false);
    Banner(image, 0, 208, 256, 32, kSide2, "時間切れ　第二陣営の勝利", "", false);
    Banner(image, 0, 240, 192, 48, kSide1, "増援到着", "第一陣営", false);
    Banner(image, 0, 288, 192, 48, kSide2, "増援到着", "第二陣営", false);
  }
  {
    Fill(image, 0, 336, 144, 16, Hex(0x101410));
    Plate(image, 1, 337, 142, 14, kPanel);
    Canvas c(image);
    TextStyle s = Label(8, kBrass, english);
    s.align = Align::Centre;
    DrawText(c.cr(), english ? "- Battle reports -" : "― 戦況通信 ―", s, 2, 338, 140, 12);
  }
  {
    Fill(image, 144, 336, 64, 16, Hex(0x101410));
    Fill(image, 145, 337, 62, 14, Hex(0x2F8A3A));
    Canvas c(image);
    TextStyle s = Latin(8, Rgb{1, 1, 0.85f});
    s.align = Align::Centre;
    DrawText(c.cr(), "EASY", s, 146, 338, 60, 12);
  }
  ChartFigures(image);
}

void DrawTopPanel(Image& image, bool english) {
  // Panel coordinates: the panel is shown at (7, 7), so screen positions of
  // the gauges lie 7 pixels further right and down.
  Fill(image, 0, 0, 640, 50, Hex(0x141814));
  Plate(image, 1, 0, 638, 49, kPanel);
  for (int x : {3, 198, 372}) {
    Screw(image, x, 2);
    Screw(image, x, 44);
  }
  Hole(image, 65, 1, 131, 15);   // hit points
  Hole(image, 65, 17, 131, 15);  // roll energy
  Hole(image, 256, 1, 125, 15);  // fuel
  Hole(image, 283, 18, 30, 14);  // speed digits
  Hole(image, 38, 35, 20, 14);   // gun ammunition
  Hole(image, 67, 35, 20, 14);   // its full load
  Recess(image, 127, 36, 12, 12, kWell);  // sub-weapon icon
  Hole(image, 146, 35, 19, 14);  // sub-weapons left
  Hole(image, 171, 35, 20, 14);  // full load
  Hole(image, 239, 33, 108, 10);  // speed bar
  // The radar: the whole battle area from above the clouds to the ground.
  Recess(image, 384, 1, 244, 48, Hex(0x0E2A1C));
  for (int x = 384; x < 628; x += 20)
    Fill(image, x, 2, 1, 47, Hex(0x164030));
  for (int y = 8; y < 49; y += 10) Fill(image, 384, y, 244, 1, Hex(0x164030));
  Fill(image, 384, 48, 244, 1, Hex(0x3C6A3A));
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    TextStyle s = Label(8, kCream, english);
    DrawText(cr, english ? "Hull" : "耐久", s, 6, 1, 56, 15);
    DrawText(cr, english ? "Roll" : "機動", s, 6, 17, 56, 15);
    DrawText(cr, english ? "Fuel" : "燃料", s, 206, 1, 48, 15);
    DrawText(cr, english ? "Speed" : "速度", s, 206, 17, 48, 15);
    DrawText(cr, english ? "Guns" : "機銃", s, 6, 35, 30, 14);
    DrawText(cr, english ? "Sub" : "副", s, 104, 35, 20, 14);
    TextStyle t = Latin(7);
    DrawText(cr, "km/h", t, 316, 17, 40, 15);
    DrawText(cr, "/", t, 59, 35, 8, 14);
    DrawText(cr, "/", t, 165, 35, 6, 14);
    DrawText(cr, "SPEED", Latin(6, kBrass), 196, 33, 40, 10);
    TextStyle r = Latin(6, Hex(0x58B078));
    DrawText(cr, "RADAR", r, 596, 2, 30, 8);
  }
  // The curtain line: two rows of the panel's dark steel.
  Fill(image, 0, 62, 640, 1, Hex(0x262C26));
  Fill(image, 0, 63, 640, 1, Hex(0x1A1E1A));
}

void DrawStatusPanel(Image& image, bool english) {
  Fill(image, 0, 0, 230, 48, Hex(0x141814));
  Plate(image, 1, 1, 228, 46, kPanel);
  for (int row = 0; row < 2; ++row) {
    const int y = row == 0 ? 4 : 33;
    for (int k = 0; k < 7; ++k) Hole(image, 3 + 21 * k, y, 18, 10);
    for (int k = 0; k < 3; ++k) Hole(image, 157 + 22 * k, y, 18, 10);
    Fill(image, 1, y, 2, 10, row == 0 ? kSide1 : kSide2);
  }
  Fill(image, 152, 3, 1, 42, kPanelDark);
  Fill(image, 153, 3, 1, 42, kPanelLight);
  // Column heads between the rows: aircraft, bombers, vehicles, ships,
  // other ground units, waiting, losses; targets destroyed, in all, done.
  constexpr std::array<const char*, 10> kHeads = {"戦", "爆", "車", "艦", "地", "待", "損",
                                                  "撃", "標", "率"};
  // In English, abbreviations as on a squadron's board.
  constexpr std::array<const char*, 10> kEnglishHeads = {"FTR", "BMR", "VEH", "SHP", "GND",
                                                         "RSV", "LOST", "HIT", "TGT", "%"};
  Canvas c(image);
  for (int k = 0; k < 10; ++k) {
    const int x = k < 7 ? 3 + 21 * k : 157 + 22 * (k - 7);
    TextStyle s = Label(english ? 7 : 9, k < 7 ? kCream : kBrass, english);
    s.align = Align::Centre;
    DrawText(c.cr(), (english ? kEnglishHeads : kHeads)[static_cast<std::size_t>(k)], s, x, 16, 18, 15);
  }
}

void DrawNumberLogo(Image& image) {
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    TextStyle s;
    s.font = "DejaVu Sans Mono Bold 9";
    s.colour = Hex(0xF4E8C8);
    s.crisp = true;
    s.align = Align::Centre;
    // The ten digits, a blank drum, and the slash the aircraft page shows
    // between two numbers.
    const std::string kFigures = "0123456789 /";
    for (int d = 0; d < static_cast<int>(kFigures.size()); ++d) {
      // A counter drum: dark window, pale figure, a line of shade top and bottom.
      cairo_rectangle(cr, 14 * d, 0, 10, 14);
      SetSource(cr, kWell);
      cairo_fill(cr);
      cairo_rectangle(cr, 14 * d, 0, 10, 1);
      cairo_rectangle(cr, 14 * d, 13, 10, 1);
      SetSource(cr, Hex(0x0A0C0A));
      cairo_fill(cr);
      if (kFigures[static_cast<std::size_t>(d)] != ' ') {
        DrawText(cr, kFigures.substr(static_cast<std::size_t>(d), 1), s, 14 * d, 1, 10, 12);
      }
    }
  }
  HardenAlpha(image, 0, 0, 168, 14, 100);
  // Speed bar: below stall speed, cruising, fast; unlit then lit.
  constexpr std::array<std::uint32_t, 3> kBars = {0xE84830, 0x58D858, 0xF0C040};
  for (int i = 0; i < 6; ++i) {
    const Rgb lit = Hex(kBars[static_cast<std::size_t>(i / 2)]);
    const bool on = i % 2 == 1;
    Fill(image, 6 * i, 14, 6, 10, kWell);
    Fill(image, 6 * i, 15, 5, 8, on ? lit : Scale(lit, 0.3f));
    if (on) Fill(image, 6 * i, 15, 5, 2, Mix(lit, Rgb{1, 1, 1}, 0.5f));
  }
  // Radar dots: the player, aircraft of the two sides, their ground units,
  // neutral, then attackers and vehicles of each side.
  constexpr std::array<std::uint32_t, 10> kDots = {0xFFFFFF, 0x50E070, 0xFF4838, 0x2C9A48,
                                                   0xB02A20, 0xE8E8A0, 0x60F0F0, 0xFF9030,
                                                   0x40B8B8, 0xC87028};
  for (int i = 0; i < 10; ++i) {
    const Rgb c = Hex(kDots[static_cast<std::size_t>(i)]);
    Fill(image, 40 + 4 * i, 14, 3, 3, c);
    if (i != 0) {
      image.setPixel(40 + 4 * i, 14, OpaquePixel(Scale(c, 0.7f)));
      image.setPixel(42 + 4 * i, 16, OpaquePixel(Scale(c, 0.7f)));
    }
  }
  {
    Canvas c(image);
    for (int i = 0; i < 7; ++i) StatusGlyph(c.cr(), i, 10 * i, 26);
  }
  HardenAlpha(image, 0, 26, 70, 10, 110);
}

void DrawNumberSheet(int sheet, Image& image) {
  const Rgb colour = sheet == 0 ? kSide1 : kSide2;
  for (int n = 0; n < 260; ++n) {
    const int x = 18 * (n % 10), y = 10 * (n / 10);
    const int w = PixelNumberWidth(n);
    PixelNumber(image, n, x + (18 + w) / 2 - 1, y + 1, colour, true);
  }
}

void DrawGaugeTexture(Image& image) {
  for (int y = 0; y < 16; ++y) {
    const float t = std::fabs(y - 5.0f) / 11.0f;
    const Rgb c = Mix(Hex(0xB8F0A0), Hex(0x2E8A3C), std::min(1.0f, t * 1.4f));
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, OpaquePixel(x % 8 == 7 ? Scale(c, 0.8f) : c));
  }
  // The game keys this texture on its top-left texel. The gradient shows
  // the same green above and below its bright line, so that texel gets a
  // colour of its own: only the bar's corner pixel is left clear.
  image.setPixel(0, 0, OpaquePixel(Hex(0xFF00FF)));
}

void DrawMarkTexture(Image& image) {
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    SetSource(cr, Hex(0xFF3020));
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 16, 16, 11, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2;
      cairo_move_to(cr, 16 + std::cos(a) * 5, 16 + std::sin(a) * 5);
      cairo_line_to(cr, 16 + std::cos(a) * 15, 16 + std::sin(a) * 15);
    }
    cairo_stroke(cr);
    Dot(cr, 16, 16, 1.5, Hex(0xFFF0A0));
  }
  HardenAlpha(image, 0, 0, 32, 32, 100);
}

void DrawMedals(Image& image) {
  Canvas c(image);
  cairo_t* cr = c.cr();
  const Rgb bronze = Hex(0xC08048), silver = Hex(0xD8DCE0), gold = Hex(0xF8C840);
  auto star = [&](double cx, double cy, double r, Rgb fill) {
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
      const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.45 : r;
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    SetSource(cr, Hex(0x201810));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    SetSource(cr, fill);
    cairo_fill(cr);
  };
  auto bars = [&](double x0, int count, Rgb fill) {
    for (int k = 0; k < count; ++k) {
      const double y = 13 - 4 * k;
      cairo_new_path(cr);
      cairo_move_to(cr, x0 + 2, y);
      cairo_line_to(cr, x0 + 8, y - 3);
      cairo_line_to(cr, x0 + 14, y);
      cairo_line_to(cr, x0 + 14, y - 2.5);
      cairo_line_to(cr, x0 + 8, y - 5.5);
      cairo_line_to(cr, x0 + 2, y - 2.5);
      cairo_close_path(cr);
      SetSource(cr, Hex(0x201810));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke_preserve(cr);
      SetSource(cr, fill);
      cairo_fill(cr);
    }
  };
  // Skill levels 1 to 5: chevrons, then a silver and a gold star.
  bars(0, 1, bronze);
  bars(16, 2, bronze);
  bars(32, 3, silver);
  star(56, 8, 7, silver);
  star(72, 8, 7.5, gold);
  // A great general: a gold star on a red disc.
  Dot(cr, 88, 8, 7.5, Hex(0x201810));
  Dot(cr, 88, 8, 6.5, Hex(0xC02820));
  star(88, 8.5, 5.5, gold);
  // The star of the story: a bright eight-pointed burst.
  cairo_new_path(cr);
  for (int k = 0; k < 16; ++k) {
    const double a = k * M_PI / 8, rr = k % 2 ? 3.0 : 7.5;
    cairo_line_to(cr, 104 + std::cos(a) * rr, 8 + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  SetSource(cr, Hex(0x402810));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  SetSource(cr, Hex(0xFFF4B0));
  cairo_fill(cr);
  cairo_surface_flush(cairo_get_target(cr));
  HardenAlpha(image, 0, 0, 128, 16, 110);
}

void DrawTraceTexture(Image& image) {
  Canvas c(image);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 1, 16, 16, 15);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.8, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.3, 0.1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_surface_flush(cairo_get_target(cr));
  HardenAlpha(image, 0, 0, 32, 32, 100);
}

namespace {

// A projectile pointing along +x, centred in a 16 x 16 cell at (x0, y0).
void Projectile(cairo_t* cr, int picture, double x0, double y0) {
  const double cx = x0 + 8, cy = y0 + 8;
  auto tracer = [&](double length, double width, Rgb head, Rgb tail) {
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - length / 2, 0, cx + length / 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, tail.r, tail.g, tail.b);
    cairo_pattern_add_color_stop_rgb(g, 1, head.r, head.g, head.b);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - length / 2, cy);
    cairo_line_to(cr, cx + length / 2 - width / 2, cy - width / 2);
    cairo_arc(cr, cx + length / 2 - width / 2, cy, width / 2, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  auto shell = [&](double length, double width, Rgb body) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - length / 2, cy - width / 2);
    cairo_line_to(cr, cx + length / 2 - width, cy - width / 2);
    cairo_curve_to(cr, cx + length / 2, cy - width / 2, cx + length / 2, cy + width / 2,
                   cx + length / 2 - width, cy + width / 2);
    cairo_line_to(cr, cx - length / 2, cy + width / 2);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x201810));
    cairo_set_line_width(cr, 1);
    cairo_stroke_preserve(cr);
    SetSource(cr, body);
    cairo_fill(cr);
  };
  const Rgb hot = Hex(0xFFF8C0), yellow = Hex(0xFFD040), orange = Hex(0xFF8020);
  switch (picture) {
    case 0: break;
    case 1: tracer(10, 2, hot, yellow); break;
    case 2: tracer(12, 2.5, hot, Hex(0xFFB040)); break;
    case 3: tracer(12, 3, hot, orange); break;
    case 4: tracer(13, 3.5, Hex(0xFFE0A0), Hex(0xF06020)); break;
    case 5: tracer(14, 4, Hex(0xFFD8A0), Hex(0xE04018)); break;
    case 6: tracer(12, 2.5, Hex(0xE0FFFF), Hex(0x60D0FF)); break;
    case 7: tracer(12, 3, Hex(0xF0FFE0), Hex(0x90F060)); break;
    case 8: {  // bomb
      shell(10, 4, Hex(0x5A6448));
      cairo_rectangle(cr, cx - 6, cy - 3, 2, 6);
      SetSource(cr, Hex(0x5A6448));
      cairo_fill(cr);
      break;
    }
    case 9: shell(9, 4, Hex(0xC8A048)); break;
    case 10: shell(7, 3, Hex(0xB89040)); break;
    case 11: shell(8, 3.5, Hex(0xA88838)); break;
    case 12: {  // torpedo, with its small propeller
      shell(14, 3, Hex(0x8898A4));
      cairo_rectangle(cr, cx - 8, cy - 2.5, 1, 5);
      SetSource(cr, Hex(0x404850));
      cairo_fill(cr);
      break;
    }
    case 13: shell(6, 3, Hex(0xD0B060)); break;
    case 14: {  // rocket with its flame
      tracer(6, 3, Hex(0xFFE080), Hex(0xFF6010));
      cairo_save(cr);
      cairo_translate(cr, 3, 0);
      shell(8, 3, Hex(0xB8BCB0));
      cairo_restore(cr);
      break;
    }
    default: tracer(8, 2, hot, yellow); break;
  }
}

}  // namespace

void DrawBulletTexture(Image& image) {
  {
    Canvas c(image);
    for (int i = 0; i < 16; ++i) Projectile(c.cr(), i, 16 * i, 0);
  }
  HardenAlpha(image, 0, 0, 256, 16, 100);
}

void DrawShells(Image& image) {
  // Row 0 flies left, row 1 right: the pictures 8 to 13.
  Image right(96, 16);
  {
    Canvas c(right);
    for (int i = 0; i < 6; ++i) Projectile(c.cr(), 8 + i, 16 * i, 0);
  }
  HardenAlpha(right, 0, 0, 96, 16, 100);
  for (int i = 0; i < 6; ++i) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        image.setPixel(16 * i + x, 16 + y, right.pixel(16 * i + x, y));
        image.setPixel(16 * i + 15 - x, y, right.pixel(16 * i + x, y));
      }
    }
  }
}

}  // namespace avn::assetgen
