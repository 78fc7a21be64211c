/*
 * Checks that RateAircraft turns a type's figures into nine spoke ratings from 0 to 5, each
 * stepping at fixed thresholds, and turns its Grade into an overall rating with a plus flag. The
 * first test sets one field at a time and reads the spoke that field feeds; the second varies only
 * Grade.
 */
#include "menus/rating_chart.h"

#include <gtest/gtest.h>

namespace avn::menus {
namespace {

// Each rating at the edges of its steps.
TEST(RateAircraft, ValuesStepAtTheirBoundaries) {
  struct Case {
    const char* what;
    // Writes the value under test into the field this spoke reads; the capture-free lambdas below
    // convert to this plain function pointer.
    void (*set)(units::TFig&, int);
    int spoke;
    // Pairs of value and expected rating; values past the ends, such as climb -1 and 7, show the
    // rating is held within 0 to 5.
    std::vector<std::pair<int, int>> valueToRating;
  };
  const Case cases[] = {
      {"top speed", [](units::TFig& t, int v) { t.TopSpeed = v; }, 0,
       {{399, 0}, {400, 1}, {549, 1}, {550, 2}, {599, 2}, {600, 3}, {649, 3}, {650, 4}, {719, 4}, {720, 5}, {1100, 5}}},
      {"climb", [](units::TFig& t, int v) { t.ClimbRating = v; }, 1, {{0, 0}, {3, 3}, {5, 5}, {-1, 0}, {7, 5}}},
      {"acceleration", [](units::TFig& t, int v) { t.Accel = v; }, 2,
       {{7, 0}, {8, 1}, {9, 2}, {10, 3}, {11, 3}, {12, 4}, {13, 4}, {14, 5}, {99, 5}}},
      {"stall speed", [](units::TFig& t, int v) { t.StallSpeed = v; }, 3,
       {{185, 5}, {186, 4}, {200, 4}, {201, 3}, {215, 3}, {216, 2}, {230, 2}, {231, 1}, {245, 1}, {246, 0}, {500, 0}}},
      {"range", [](units::TFig& t, int v) { t.Fuel = v; }, 4,
       {{9999, 0}, {10000, 1}, {12999, 1}, {13000, 2}, {17000, 3}, {21000, 4}, {24999, 4}, {25000, 5}}},
      {"firepower", [](units::TFig& t, int v) { t.Firepower[3] = v; }, 5,
       {{198, 0}, {199, 1}, {278, 1}, {279, 2}, {339, 3}, {399, 4}, {478, 4}, {479, 5}}},
      {"bombs", [](units::TFig& t, int v) { t.BombCount = v; }, 6,
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {9, 5}}},
      {"armour", [](units::TFig& t, int v) { t.Armour = v; }, 7, {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {10, 5}}},
      {"agility", [](units::TFig& t, int v) { t.Agility = v; }, 8,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {8, 4}, {9, 5}}},
  };
  for (const Case& c : cases) {
    for (const auto& [value, rating] : c.valueToRating) {
      // A fresh type for each pair, so no earlier value carries over.
      units::TFig type;
      type.StallSpeed = 300;  // rates 0, so only the value under test shows
      c.set(type, value);
      EXPECT_EQ(RateAircraft(type).Values[static_cast<std::size_t>(c.spoke)], rating) << c.what << " " << value;
    }
  }
}

TEST(RateAircraft, OverallFromGradeWithPlusOnOddUpperGrades) {
  // From grade 2 on, the overall rating is (grade + 2) / 2, so grade 7 gives 4 and, being odd,
  // also a plus.
  const int overall[] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  const bool plus[] = {false, false, false, true, false, true, false, true, false, true};
  for (int grade = 0; grade <= 9; ++grade) {
    units::TFig type;
    type.Grade = grade;
    const Rating r = RateAircraft(type);
    EXPECT_EQ(r.Overall, overall[grade]) << grade;
    EXPECT_EQ(r.Plus, plus[grade]) << grade;
  }
}

}  // namespace
}  // namespace avn::menus
