// Where the pieces of the head-up sheets lie. The loader cuts its sprite
// shapes from these rectangles and the asset generator draws into them, so
// both read this one table.
#pragma once

#include <array>

#include "presentation/kit/surface.h"

namespace avn::resources {

struct ShapeCut {
  int shape = 0;
  kit::Rect source;
};

// The head-up parts sheet "qdust.bmp", 256 x 400.
inline constexpr int kDustWidth = 256;
inline constexpr int kDustHeight = 400;

// The five 2 x 2 spark dots, cut at start-up.
inline constexpr int kShapeSparkDots = 3000;  // 3000..3004 at (80 + 2i, 0)

// Arrows: 3020..3027 horizontal for enemies, 3028..3035 for friends;
// 3050..3057 vertical for enemies, 3058..3065 for friends; each set runs
// from slow to fast closing, then slow to fast opening.
inline constexpr int kShapeHorizontalArrows = 3020;
inline constexpr int kShapeVerticalArrows = 3050;
inline constexpr int kShapeEnemyGroundLabel = 3036;   // 32 x 16
inline constexpr int kShapeFriendGroundLabel = 3037;  // 32 x 16
inline constexpr int kShapeEnemyFlashMark = 3038;     // 32 x 32, like a side mark
inline constexpr int kShapeTimeWon = 3040;            // 256 x 32 banners
inline constexpr int kShapeTimeLost = 3041;
inline constexpr int kShapeSideEmblems = 3042;        // 3042, 3043: sides 1 and 2, 192 x 48
inline constexpr int kShapeGroundPuff = 3100;         // 3100..3104, 16 x 16
inline constexpr int kShapeCentreLabel = 3105;        // 144 x 16, over the centre message
inline constexpr int kShapeEasyLabel = 3106;          // 64 x 16
inline constexpr int kShapeMenuCursor = 3310;         // 32 x 32
inline constexpr int kShapeValueMarker = 3311;        // 40 x 21

// The qdust shapes cut at the first menu start.
constexpr std::array<ShapeCut, 48> DustCuts() {
  std::array<ShapeCut, 48> cuts{};
  int n = 0;
  for (int i = 0; i < 16; ++i) {
    cuts[n++] = {kShapeHorizontalArrows + i, {32 * (i % 8), 16 + 32 * (i / 8), 32, 32}};
  }
  for (int i = 0; i < 16; ++i) {
    cuts[n++] = {kShapeVerticalArrows + i, {32 * (i % 8), 80 + 32 * (i / 8), 32, 32}};
  }
  cuts[n++] = {kShapeEnemyGroundLabel, {0, 144, 32, 16}};
  cuts[n++] = {kShapeFriendGroundLabel, {32, 144, 32, 16}};
  cuts[n++] = {kShapeEnemyFlashMark, {64, 144, 32, 32}};
  cuts[n++] = {kShapeMenuCursor, {96, 144, 32, 32}};
  cuts[n++] = {kShapeValueMarker, {128, 144, 40, 21}};
  for (int i = 0; i < 5; ++i) cuts[n++] = {kShapeGroundPuff + i, {168 + 16 * i, 144, 16, 16}};
  cuts[n++] = {kShapeTimeWon, {0, 176, 256, 32}};
  cuts[n++] = {kShapeTimeLost, {0, 208, 256, 32}};
  cuts[n++] = {kShapeSideEmblems, {0, 240, 192, 48}};
  cuts[n++] = {kShapeSideEmblems + 1, {0, 288, 192, 48}};
  cuts[n++] = {kShapeCentreLabel, {0, 336, 144, 16}};
  cuts[n++] = {kShapeEasyLabel, {144, 336, 64, 16}};
  return cuts;
}

// The cockpit sheet "qnmlogo.bmp", 176 x 40.
inline constexpr int kNumberLogoWidth = 176;
inline constexpr int kNumberLogoHeight = 40;
inline constexpr int kShapeDigits = 3299;      // 3299 + d, d = 0..9; 3309 a blank digit; 14 x 14
inline constexpr int kShapeSpeedBar = 3202;    // 3202..3207: unlit and lit of three colours, 6 x 10
inline constexpr int kShapeRadarDots = 3010;   // 3010..3019, 3 x 3
inline constexpr int kShapeStatusGlyphs = 3250;  // 3250..3256, 10 x 10

constexpr std::array<ShapeCut, 34> NumberLogoCuts() {
  std::array<ShapeCut, 34> cuts{};
  int n = 0;
  for (int i = 0; i < 11; ++i) cuts[n++] = {kShapeDigits + i, {14 * i, 0, 14, 14}};
  for (int i = 0; i < 6; ++i) cuts[n++] = {kShapeSpeedBar + i, {6 * i, 14, 6, 10}};
  for (int i = 0; i < 10; ++i) cuts[n++] = {kShapeRadarDots + i, {40 + 4 * i, 14, 3, 3}};
  for (int i = 0; i < 7; ++i) cuts[n++] = {kShapeStatusGlyphs + i, {10 * i, 26, 10, 10}};
  return cuts;
}

// The sub-weapon panel "qsubwparam.bmp", 96 x 96: the heading over the
// "none" row, then the list of the four sub-weapons, a row of 16 each.
inline constexpr std::array<ShapeCut, 2> kSubWeaponCuts = {
    ShapeCut{3315, {0, 0, 96, 32}}, ShapeCut{3316, {0, 32, 96, 64}}};

}  // namespace avn::resources
