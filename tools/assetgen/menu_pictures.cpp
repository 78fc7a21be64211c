#include "tools/assetgen/menu_pictures.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "menus/page_pictures.h"
#include "tools/assetgen/hud_parts.h"
#include "tools/assetgen/lettering.h"
#include "tools/assetgen/livery.h"

namespace avn::assetgen {

namespace {

using namespace hud;

void Plate(Image& image, int x, int y, int w, int h, Rgb face) {
  Fill(image, x, y, w, h, Hex(0x101410));
  for (int yy = 1; yy < h - 1; ++yy) {
    const float t = static_cast<float>(yy) / h;
    Fill(image, x + 1, y + yy, w - 2, 1, Scale(face, 1.12f - 0.24f * t));
  }
  Fill(image, x + 1, y + 1, w - 2, 1, Mix(face, Rgb{1, 1, 1}, 0.3f));
}

// The faces of the words: the Japanese Gothic, or a condensed Latin sans
// that sets English without the Gothic's wide gaps.
std::string Face(bool english, int size) {
  return std::string(english ? "DejaVu Sans Condensed Bold " : "IPAGothic Bold ") + std::to_string(size);
}

// Brass lettering with a dark outline: the look of every menu caption.
double BrassText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                 Align align, bool english = false) {
  TextStyle s;
  s.font = Face(english, 20);
  s.colour = Hex(0xF2DEA4);
  s.outline = 2;
  s.outlineColour = Hex(0x1A140C);
  s.align = align;
  if (!english) return FillText(cr, text, s, x, y, w, h);
  // Every English caption at one size: filling the height would shrink the
  // words with descenders.
  s.font = Face(true, 18);
  return DrawText(cr, text, s, x, y, w, h);
}

// A small plate for the labels of the aircraft page and the briefing: the
// captions' dark rim and steel face, a brass line along its top.
void LabelPlate(Image& image, kit::Rect r) {
  Fill(image, r.x, r.y, r.w, r.h, Hex(0x101410));
  Plate(image, r.x + 1, r.y + 1, r.w - 2, r.h - 2, kPanel);
  Fill(image, r.x + 2, r.y + 1, r.w - 4, 1, kBrass);
}

void LabelWords(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                Rgb colour, bool english) {
  TextStyle s;
  s.font = Face(english, 9);
  s.colour = colour;
  DrawText(cr, text, s, x, y, w, h);
}

// A nation's insignia, `radius` pixels, centred at (cx, cy); "others" have
// none of their own and show a brass ring.
void Insignia(Image& image, int nation, double cx, double cy, double radius) {
  constexpr std::array<Marking, 6> kMarks = {Marking::Hinomaru,    Marking::UsStar,
                                             Marking::Balkenkreuz, Marking::RafRoundel,
                                             Marking::SovietStar,  Marking::Italian};
  constexpr int kOthers = 6;
  const Marking mark = nation < kOthers ? kMarks[static_cast<std::size_t>(nation)] : Marking::Dragon;
  constexpr int kSamples = 4;
  for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y) {
    for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
      float r = 0, g = 0, b = 0;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = static_cast<float>((x + (sx + 0.5) / kSamples - cx) / radius);
          const float v = static_cast<float>((y + (sy + 0.5) / kSamples - cy) / radius);
          Rgb c;
          if (nation == kOthers) {
            const float d = std::sqrt(u * u + v * v);
            if (d > 1 || d < 0.55f) continue;
            c = kBrass;
          } else if (!InsigniaColour(mark, false, u, v, c)) {
            continue;
          }
          r += c.r;
          g += c.g;
          b += c.b;
          ++hits;
        }
      }
      if (hits * 2 < kSamples * kSamples) continue;
      image.setPixel(x, y, OpaquePixel(Rgb{r / hits, g / hits, b / hits}));
    }
  }
}

// The labels of the aircraft page (nation and kind of the category shown)
// and of the briefing (what the mission leaves to the player), in rows of
// the sheet that no menu item uses.
void DrawPageLabels(Image& image, bool english) {
  using namespace avn::menus;
  const std::array<const char*, kNations> kNationNames =
      english ? std::array<const char*, kNations>{"Japan", "USA", "Germany", "Britain", "USSR", "Italy",
                                                  "Others", "Special"}
              : std::array<const char*, kNations>{"日本", "アメリカ", "ドイツ", "イギリス", "ソ連",
                                                  "イタリア", "その他", "特殊機"};
  for (int n = 0; n < kNations; ++n) {
    const kit::Rect r = NationLabelSource(n);
    LabelPlate(image, r);
    Insignia(image, n, r.x + 10.5, r.y + 10.5, 6.5);
  }
  const std::array<const char*, kKinds> kKindNames =
      english ? std::array<const char*, kKinds>{"Fighters", "Bombers"}
              : std::array<const char*, kKinds>{"戦闘機", "爆撃・攻撃機"};
  for (int k = 0; k < kKinds; ++k) LabelPlate(image, KindLabelSource(k));
  // Fixed choices in cream, choices left to the player in amber, and the
  // EASY mode refused in red, each with a lamp of its colour.
  struct Mark {
    const char* words;
    Rgb colour;
  };
  const std::array<Mark, kBriefingLabels> kMarks =
      english ? std::array<Mark, kBriefingLabels>{{{"Aircraft: set", kCream},
                                                   {"Aircraft: free", Hex(0xF0C050)},
                                                   {"Sub-weapon: set", kCream},
                                                   {"Sub-weapon: free", Hex(0xF0C050)},
                                                   {"No EASY mode", kEnemy}}}
              : std::array<Mark, kBriefingLabels>{{{"使用機体：固定", kCream},
                                                   {"使用機体：選択可", Hex(0xF0C050)},
                                                   {"副武装：固定", kCream},
                                                   {"副武装：選択可", Hex(0xF0C050)},
                                                   {"EASYモード：不可", kEnemy}}};
  for (int b = 0; b < kBriefingLabels; ++b) {
    const kit::Rect r = BriefingLabelSource(b);
    LabelPlate(image, r);
    const Rgb lamp = kMarks[static_cast<std::size_t>(b)].colour;
    Fill(image, r.x + 5, r.y + 6, 8, 8, Hex(0x101410));
    Fill(image, r.x + 6, r.y + 7, 6, 6, lamp);
    Fill(image, r.x + 6, r.y + 7, 3, 2, Mix(lamp, Rgb{1, 1, 1}, 0.6f));
  }
  Canvas c(image);
  for (int n = 0; n < kNations; ++n) {
    const kit::Rect r = NationLabelSource(n);
    LabelWords(c.cr(), kNationNames[static_cast<std::size_t>(n)], r.x + 20, r.y + 3, r.w - 23, r.h - 5,
               kCream, english);
  }
  // The longer kind keeps the height of the others, narrowed to fit.
  TextStyle kind;
  kind.font = Face(english, 9);
  kind.colour = kCream;
  kind.align = Align::Centre;
  for (int k = 0; k < kKinds; ++k) {
    const kit::Rect r = KindLabelSource(k);
    FillText(c.cr(), kKindNames[static_cast<std::size_t>(k)], kind, r.x + 2, r.y + 4, r.w - 4, r.h - 7);
  }
  for (int b = 0; b < kBriefingLabels; ++b) {
    const kit::Rect r = BriefingLabelSource(b);
    LabelWords(c.cr(), kMarks[static_cast<std::size_t>(b)].words, r.x + 17, r.y + 3, r.w - 20, r.h - 5,
               kMarks[static_cast<std::size_t>(b)].colour, english);
  }
}

}  // namespace

const std::vector<MenuCaption>& MenuCaptions() {
  static const std::vector<MenuCaption> kCaptions = {
      {0, 195, "メインメニュー", "Main Menu"},
      {1, 335, "ゲームモード選択", "Game Modes"},
      {3, 130, "オプション", "Options"},
      {4, 80, "終了", "Quit"},
      {6, 270, "単独ミッション", "Single Missions"},
      {7, 285, "追加ミッション", "User Missions"},
      {8, 165, "練習飛行", "Training"},
      {9, 290, "空戦デモ観賞", "Dogfight Demo"},
      {11, 315, "画面の見かた", "Screen Guide"},
      {12, 330, "機体データ閲覧", "Aircraft Data"},
      {17, 130, "", ""},
      {21, 350, "出撃準備", "Preflight"},
      {22, 380, "空戦デモ　第一陣営", "Dogfight: Side One"},
      {23, 380, "空戦デモ　第二陣営", "Dogfight: Side Two"},
  };
  return kCaptions;
}

void DrawMenuLabels(Image& image, bool english) {
  {
    Canvas c(image);
    for (const MenuCaption& caption : MenuCaptions()) {
      const double y = 40.0 * caption.row;
      if (caption.row == 17) {
        // The quit page's choice: two words 70 pixels apart under a 60-wide marker.
        BrassText(c.cr(), english ? "Yes" : "はい", 4, y + 7, 52, 26, Align::Centre, english);
        BrassText(c.cr(), english ? "No" : "いいえ", 72, y + 7, 56, 26, Align::Centre, english);
        continue;
      }
      if (english) {
        // English words keep their own spacing and length, the rule as long
        // as they are: the menus cut the label where they end.
        const double width = BrassText(c.cr(), caption.english, 6, y + 5, 388, 30, Align::Left, true);
        cairo_rectangle(c.cr(), 6, y + 36, std::ceil(width), 2);
        SetSource(c.cr(), Hex(0xA8843C));
        cairo_fill(c.cr());
        continue;
      }
      // The words span the caption's width, as its rule does: a row starts at
      // the same X as the rows above and below it, whatever its length, and
      // a centred title stays centred.
      BrassText(c.cr(), caption.text, 6, y + 5, caption.width - 12, 30, Align::Spread);
      // A brass rule under the words.
      cairo_rectangle(c.cr(), 6, y + 36, caption.width - 12, 2);
      SetSource(c.cr(), Hex(0xA8843C));
      cairo_fill(c.cr());
    }
  }
  DrawPageLabels(image, english);
  HardenAlpha(image, 0, 0, image.width(), image.height(), 100);
}

void DrawNameLettering(cairo_t* cr, double x, double y, double w, double h) {
  TextStyle s;
  s.font = "DejaVu Serif Bold Italic 60";
  s.colour = Hex(0xF4E2A8);
  s.outline = 3;
  s.outlineColour = Hex(0x1C140A);
  s.align = Align::Centre;
  // A shadow, then the outlined name, then a brass sheen on its lower half.
  cairo_save(cr);
  cairo_translate(cr, 3, 4);
  TextStyle shadow = s;
  shadow.colour = Hex(0x0A0806);
  shadow.outlineColour = Hex(0x0A0806);
  FillText(cr, "Aerovane", shadow, x, y, w, h);
  cairo_restore(cr);
  FillText(cr, "Aerovane", s, x, y, w, h);
  cairo_save(cr);
  cairo_rectangle(cr, x, y + h * 0.55, w, h);
  cairo_clip(cr);
  TextStyle sheen = s;
  sheen.outline = 0;
  sheen.colour = Hex(0xD8A850);
  FillText(cr, "Aerovane", sheen, x, y, w, h);
  cairo_restore(cr);
}

void DrawMenuLogoTile(Image& image) {
  const int w = image.width(), h = image.height();
  // Dark steel with a diagonal weave that wraps at the tile's edges.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float weave = ((x + y) % 16 < 1 || (x - y + 4 * h) % 16 < 1) ? 0.08f : 0;
      image.setPixel(x, y, OpaquePixel(Mix(Hex(0x1E2630), Hex(0x5A6A7A), weave + 0.08f)));
    }
  }
  Canvas c(image);
  cairo_t* cr = c.cr();
  // A faint wing emblem in the middle of the tile.
  cairo_translate(cr, w / 2.0, h / 2.0);
  SetSource(cr, Hex(0x3A4858));
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 8, -4);
    cairo_curve_to(cr, side * 30, -14, side * 44, -12, side * 52, -18);
    cairo_curve_to(cr, side * 44, -4, side * 30, 4, side * 8, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_fill(cr);
  SetSource(cr, Hex(0x263040));
  cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
  cairo_fill(cr);
}

void DrawSmallLogo(Image& image) {
  {
    Canvas c(image);
    cairo_t* cr = c.cr();
    SetSource(cr, Hex(0xC9A45C));
    cairo_rectangle(cr, 8, 40, 224, 2);
    cairo_fill(cr);
    DrawNameLettering(cr, 8, 4, 224, 34);
  }
  HardenAlpha(image, 0, 0, image.width(), image.height(), 100);
}

void DrawSubWeaponPanel(Image& image, bool english) {
  // The heading over the "none" row (shape 3315, 96 x 32), then the four
  // sub-weapons a row of 16 each (shape 3316, 96 x 64). The game puts each
  // one's stock in two digits 71 and 81 pixels in, two below its row's top.
  Plate(image, 0, 0, 96, 16, kPanel);
  for (int row = 1; row < 6; ++row) {
    Plate(image, 0, 16 * row, 96, 16, kPanelDark);
    if (row > 1) Fill(image, 70, 16 * row + 1, 22, 15, kWell);
  }
  Canvas c(image);
  TextStyle head;
  head.font = Face(english, 9);
  head.colour = kBrass;
  head.align = Align::Centre;
  DrawText(c.cr(), english ? "Sub-weapon" : "副武装", head, 2, 1, 92, 14);
  TextStyle row;
  row.font = Face(english, 8);
  row.colour = kCream;
  const std::array<const char*, 5> kNames =
      english ? std::array<const char*, 5>{"None", "Bombs", "Rockets", "Torpedo", "Repair kit"}
              : std::array<const char*, 5>{"なし", "爆弾", "ロケット弾", "魚雷", "修理キット"};
  for (int j = 0; j < 5; ++j) DrawText(c.cr(), kNames[static_cast<std::size_t>(j)], row, 6, 17 + 16 * j, 60, 14);
}

void DrawChartPanel(Image& image, bool english) {
  constexpr double kCx = 139, kCy = 99;
  Plate(image, 0, 0, 280, 200, kPanel);
  // The fan is drawn beneath this panel: leave its disc open.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 280; ++x)
      if (std::hypot(x + 0.5 - kCx, y + 0.5 - kCy) < 65.5) image.setPixel(x, y, 0);
  Canvas c(image);
  cairo_t* cr = c.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  SetSource(cr, Hex(0x6A7A5E));
  for (int v = 1; v <= 5; ++v) {
    cairo_new_path(cr);
    for (int i = 1; i <= 10; ++i) {
      const double a = (40.0 * ((i - 1) % 9 + 1) - 150) * M_PI / 180, r = 11.0 * v + 9;
      cairo_line_to(cr, kCx + r * std::cos(a), kCy + r * std::sin(a));
    }
    cairo_stroke(cr);
  }
  for (int i = 1; i <= 9; ++i) {
    const double a = (40.0 * i - 150) * M_PI / 180;
    cairo_move_to(cr, kCx + 9 * std::cos(a), kCy + 9 * std::sin(a));
    cairo_line_to(cr, kCx + 64 * std::cos(a), kCy + 64 * std::sin(a));
  }
  cairo_stroke(cr);
  // Captions beside the game's value digits (16 x 16).
  struct Caption {
    const char* text;
    double x, y;
  };
  constexpr std::array<Caption, 9> kCaptions = {{{"速度", 92, 24},
                                                 {"上昇", 167, 24},
                                                 {"加速", 200, 59},
                                                 {"低速", 207, 114},
                                                 {"航続", 177, 177},
                                                 {"火力", 127, 184},
                                                 {"爆装", 77, 177},
                                                 {"防御", 52, 109},
                                                 {"旋回", 57, 62}}};
  constexpr std::array<const char*, 9> kEnglish = {"Speed", "Climb", "Accel", "Stall", "Range",
                                                   "Guns",  "Bombs", "Armour", "Turn"};
  TextStyle s;
  s.font = Face(english, 8);
  s.colour = kCream;
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const Caption& caption = kCaptions[i];
    const bool left = caption.x < kCx;
    TextStyle t = s;
    t.align = left ? Align::Right : Align::Left;
    DrawText(cr, english ? kEnglish[i] : caption.text, t, left ? caption.x - 34 : caption.x + 18,
             caption.y + 1, 32, 14);
  }
  TextStyle total = s;
  total.colour = kBrass;
  DrawText(cr, english ? "Overall" : "総合", total, 16, 148, 40, 14);
  if (english) {
    // In the top right corner: the English lines about the aircraft beside
    // the panel are wider than the Japanese and run over its top left.
    TextStyle right = total;
    right.align = Align::Right;
    DrawText(cr, "Ratings", right, image.width() - 88, 6, 80, 14);
  } else {
    DrawText(cr, "能力評価", total, 8, 6, 80, 14);
  }
}

void DrawRules(Image& image) {
  // Strips 0 and 1: the highlight bar of the sub-weapon list, amber where
  // the player chooses and grey where the mission has chosen; an open
  // frame whose words show through, its top and bottom edges stopping short
  // of the stock digits. Then six divider strips: the panel's steel with a
  // rule in the colours of the two sides, friends, enemies and two greys.
  const std::array<Rgb, 2> kBars = {Hex(0xF0C050), Hex(0x9A9A90)};
  for (int i = 0; i < 2; ++i) {
    const Rgb c = kBars[static_cast<std::size_t>(i)];
    const int y = 16 * i;
    Fill(image, 0, y, 69, 16, Hex(0x101410));
    Fill(image, 92, y, 4, 16, Hex(0x101410));
    Fill(image, 1, y + 1, 67, 1, Mix(c, Rgb{1, 1, 1}, 0.4f));
    Fill(image, 1, y + 14, 67, 1, c);
    Fill(image, 1, y + 1, 2, 14, c);
    Fill(image, 93, y + 1, 2, 14, c);
    for (int yy = y + 2; yy < y + 14; ++yy) {
      for (int xx = 3; xx < 69; ++xx) image.setPixel(xx, yy, 0);
    }
  }
  constexpr std::array<std::uint32_t, 6> kRules = {0x8CE0A0, 0xFFB048, 0x58C8F0,
                                                   0xF04838, 0xD8D8D8, 0x989898};
  for (int i = 0; i < 6; ++i) {
    const Rgb c = Hex(kRules[static_cast<std::size_t>(i)]);
    const int y = 32 + 16 * i;
    Plate(image, 0, y, 96, 16, kPanel);
    Fill(image, 4, y + 7, 88, 2, c);
    Fill(image, 4, y + 9, 88, 1, Scale(c, 0.5f));
    Fill(image, 2, y + 5, 4, 6, c);
    Fill(image, 90, y + 5, 4, 6, c);
  }
}

}  // namespace avn::assetgen
