// The small pictures of the aircraft page and the briefing: where they lie
// on the sheets they share with other pictures, and the shapes the menu
// cuts them into. The asset generator draws into these rectangles and the
// menu cuts its shapes from them, so both read this one table.
#pragma once

#include <array>

#include "presentation/kit/surface.h"

namespace avn::menus {

struct PageCut {
  int shape = 0;
  kit::Rect source;
};

// On the cockpit sheet "qnmlogo.bmp", after the eleven digits: the slash
// between the aircraft's place in its category and the category's size,
// a 14 x 14 glyph like the digits.
inline constexpr PageCut kSlashCut = {3313, {154, 0, 14, 14}};

// On the head-up parts sheet "qdust.bmp", below its banners and labels: the
// rating chart's figures, 16 x 16 for the nine values and 24 x 24 for the
// overall value with its plus mark.
inline constexpr int kChartDigitShapes = 3470;    // + d, d = 0..9, 16 x 16
inline constexpr int kOverallDigitShapes = 3480;  // + d, d = 0..9, 24 x 24
inline constexpr int kOverallPlusShape = 3490;    // 24 x 24

constexpr std::array<PageCut, 21> ChartDigitCuts() {
  std::array<PageCut, 21> cuts{};
  int n = 0;
  for (int d = 0; d < 10; ++d) cuts[n++] = {kChartDigitShapes + d, {16 * d, 352, 16, 16}};
  for (int d = 0; d < 10; ++d) cuts[n++] = {kOverallDigitShapes + d, {24 * d, 376, 24, 24}};
  cuts[n++] = {kOverallPlusShape, {160, 352, 24, 24}};
  return cuts;
}

// On the menu label sheet "qoplogo.bmp", in rows 24 and 25, which no menu
// item uses.
inline constexpr int kNationLabelShapes = 3450;  // + nation, in the order of "JAGBSIEZ"
inline constexpr int kKindLabelShapes = 3458;    // + kind: fighters, then bombers and attackers
inline constexpr int kBriefingLabelShapes = 3460;
inline constexpr int kNations = 8;
inline constexpr int kKinds = 2;
inline constexpr int kPageLabelWidth = 64;
inline constexpr int kPageLabelHeight = 20;
inline constexpr int kBriefingLabelWidth = 120;
inline constexpr int kBriefingLabelHeight = 20;

// The briefing's marks of what the mission leaves to the player.
enum BriefingLabel : int {
  kPlaneFixedLabel,
  kPlaneChosenLabel,
  kSubFixedLabel,
  kSubChosenLabel,
  kNoEasyLabel,
  kBriefingLabels
};

constexpr kit::Rect NationLabelSource(int nation) {
  return {kPageLabelWidth * (nation % 6), 960 + kPageLabelHeight * (nation / 6), kPageLabelWidth,
          kPageLabelHeight};
}
constexpr kit::Rect KindLabelSource(int kind) {
  return {2 * kPageLabelWidth + kPageLabelWidth * kind, 980, kPageLabelWidth, kPageLabelHeight};
}
constexpr kit::Rect BriefingLabelSource(int label) {
  return {kBriefingLabelWidth * (label % 3), 1000 + kBriefingLabelHeight * (label / 3),
          kBriefingLabelWidth, kBriefingLabelHeight};
}

// Every label the menu cuts from the label sheet.
constexpr std::array<PageCut, kNations + kKinds + kBriefingLabels> PageLabelCuts() {
  std::array<PageCut, kNations + kKinds + kBriefingLabels> cuts{};
  int n = 0;
  for (int i = 0; i < kNations; ++i) cuts[n++] = {kNationLabelShapes + i, NationLabelSource(i)};
  for (int i = 0; i < kKinds; ++i) cuts[n++] = {kKindLabelShapes + i, KindLabelSource(i)};
  for (int i = 0; i < kBriefingLabels; ++i) cuts[n++] = {kBriefingLabelShapes + i, BriefingLabelSource(i)};
  return cuts;
}

}  // namespace avn::menus
