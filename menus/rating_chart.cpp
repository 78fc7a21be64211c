/*
 * Turns an aircraft type's catalogue figures into the aircraft page's rating chart. Each of the
 * nine values is the number of rising thresholds its figure reaches, so it falls in 0-5. The
 * overall value and the plus mark come from the type's grade alone.
 */
#include "menus/rating_chart.h"

#include <algorithm>
#include <span>

namespace avn::menus {

namespace {

// How many of the rising thresholds the value reaches: 0 below the first,
// 5 from the last on.
int Step(int value, std::span<const int> thresholds) {
  int step = 0;
  // A value equal to a threshold counts as reaching it. A top speed of 610 reaches 400, 550 and
  // 600, giving 3.
  for (int t : thresholds) step += value >= t ? 1 : 0;
  return step;
}

}  // namespace

Rating RateAircraft(const units::TFig& type) {
  static constexpr int kSpeed[] = {400, 550, 600, 650, 720};
  static constexpr int kAccel[] = {8, 9, 10, 12, 14};
  // A lower stall speed rates higher.
  static constexpr int kStall[] = {186, 201, 216, 231, 246};
  static constexpr int kRange[] = {1000, 1300, 1700, 2100, 2500};
  static constexpr int kFirepower[] = {199, 279, 339, 399, 479};
  static constexpr int kBombs[] = {1, 3, 4, 5, 6};
  static constexpr int kArmour[] = {1, 2, 3, 4, 5};
  static constexpr int kAgility[] = {2, 4, 6, 7, 9};
  Rating r;
  // Stall is inverted: a stall speed of 210 reaches 186 and 201, giving 5 - 2 = 3. Range takes
  // Fuel / 10, so a Fuel of 15000 gives 1500, which rates 2. Climb is taken as it is, clamped to
  // 0-5.
  r.Values = {Step(type.TopSpeed, kSpeed),
              std::clamp(type.ClimbRating, 0, 5),
              Step(type.Accel, kAccel),
              5 - Step(type.StallSpeed, kStall),
              Step(type.Fuel / 10, kRange),
              Step(type.Firepower[3], kFirepower),
              Step(type.BombCount, kBombs),
              Step(type.Armour, kArmour),
              Step(type.Agility, kAgility)};
  // Grades come in pairs above 0. Grade 3 gives 2 with a plus, grade 4 gives 3 and grade 9 gives 5
  // with a plus.
  static constexpr int kOverall[] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  const int grade = std::clamp(type.Grade, 0, 9);
  r.Overall = kOverall[grade];
  r.Plus = grade == 3 || grade == 5 || grade == 7 || grade == 9;
  return r;
}

}  // namespace avn::menus
