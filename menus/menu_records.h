// The menu's records: the item table, the text blocks, the ruled grids and
// the menu state every page works on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/kit/surface.h"

namespace avn::menus {

inline constexpr int kMenuItems = 100;
inline constexpr int kTextBlocks = 12;
inline constexpr int kDrawnTextBlocks = 10;
inline constexpr int kGrids = 12;
inline constexpr int kBlockLines = 17;  // line 0 is kept empty; 1..16 are drawn
inline constexpr int kHelpLines = 7;
inline constexpr int kMaxRows = 16;

// Colours of the canvas ($BBGGRR in the game's tables, kept as ARGB here).
inline constexpr kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
inline constexpr kit::Pixel kYellow = kit::MakePixel(255, 255, 255, 0);
inline constexpr kit::Pixel kShadow = kit::MakePixel(255, 0, 0, 0);

enum FontStyleBits : int { kBold = 1, kItalic = 2 };

struct TMenuFont {
  std::string Name = "ＭＳ ゴシック";  // not shown: the font the game asks for by name
  int Size = 12;
  int Style = 0;
  kit::Pixel Colour = kWhite;
  // Columns of figures lined up by spaces keep the fixed-pitch face in
  // every language.
  bool FixedPitch = false;
};

// A text block: up to sixteen lines drawn from (X, Y + line x step).
struct TMenuTxt {
  TMenuFont Font;
  int X = 0;
  int Y = 0;
  int LineStep = 0;  // 0: font size + 3
  std::array<std::string, kBlockLines> Lines;
  bool Visible = false;
  bool DismissOnKey = false;
  int RemainingFrames = 0;

  int Step() const { return LineStep != 0 ? LineStep : Font.Size + 3; }
};

// A ruled box: column right edges and row bottom edges relative to (X, Y).
struct TMenuGrid {
  bool Active = false;
  int X = 0;
  int Y = 0;
  kit::Pixel Colour = kit::MakePixel(255, 0, 0, 0);
  std::vector<int> Columns;
  std::vector<int> Rows;
  std::array<std::string, 10> Captions;
};

// One entry of the item table.
struct TMenuS {
  int Label = 0;       // row of the label sheet
  int LabelWidth = 0;  // pixels
  int ValueLabel = 0;  // option rows: the label (counted from entry 16) of its choices
  std::array<std::string, 4> Help;
  bool Enabled = false;
};

enum class PageKind : int {
  Top,
  Mode,
  Options,
  Quit,
  Guide,
  Tutorials,
  Singles,
  UserMissions,
  Briefing,
  Aircraft,
  Viewer,
  DemoFirst,
  DemoSecond,
  Controls,
};

enum DrawKind : int {
  DrawItems = 0,
  DrawYesNo = 1,
  DrawAircraft = 2,
  DrawPicture = 3,
  DrawBriefing = 4,
  DrawUserList = 5,
};

struct MapPicture {
  bool Shown = false;
  int X = 0;
  int Y = 0;
  int Which = 0;  // atlas map 0..3
  int CrossX = 0;
  int CrossY = 0;
};

// The menu state.
struct TMenuI {
  PageKind Kind = PageKind::Top;
  int PageId = 0;
  int Draw = DrawItems;
  int Cursor = 0;
  int ItemCount = 0;
  std::array<int, kMaxRows> Rows{};
  std::array<int, kMaxRows> MarkerX{};
  bool NoLabels = false;
  std::array<std::string, kHelpLines> Help;
  std::array<TMenuTxt, kTextBlocks> Texts;
  int TextCount = 0;
  std::array<TMenuGrid, kGrids> Grids;
  int GridCount = 0;
  TMenuTxt CursorLayout;
  MapPicture Map;
  int InputDelay = 0;
  int IdleFrames = 0;
  bool StartFlag = false;
  int Frame = 0;
};

}  // namespace avn::menus
