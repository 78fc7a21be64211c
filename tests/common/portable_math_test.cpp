#include "common/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace avn::common {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Within one unit in the last place of the C library's double result.
::testing::AssertionResult NearLibrary(double ours, double library) {
  if (ours == library || std::nextafter(library, ours) == ours) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ours << " against the library's " << library;
}

TEST(PortableMath, TheAxesAndDiagonalsGiveTheRoundedMultiplesOfPi) {
  struct Case {
    long double y, x, want;
  };
  const Case cases[] = {
      {0, 5, 0},          {0, -5, kPi},        {3, 0, kPi / 2},      {-3, 0, -kPi / 2},
      {7, 7, kPi / 4},    {-7, 7, -kPi / 4},   {2, -2, 3 * kPi / 4}, {-2, -2, -3 * kPi / 4},
      {-0.0L, 1, -0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
    EXPECT_EQ(Atan2L(c.y, c.x), c.want);
  }
  EXPECT_EQ(Atan2L(90, 0) * 180 / kPi, 90);
}

// The game aims with whole-pixel distances: every such direction in a wide
// square agrees with the C library to the last bit of a double, or to the
// next double where the library itself rounds the other way.
TEST(PortableMath, WholePixelDirectionsAgreeWithTheLibrary) {
  int exact = 0, total = 0;
  for (int y = -300; y <= 300; y += 7) {
    for (int x = -300; x <= 300; x += 11) {
      const double ours = Atan2(y, x);
      const double library = std::atan2(static_cast<double>(y), static_cast<double>(x));
      EXPECT_TRUE(NearLibrary(ours, library)) << y << ", " << x;
      EXPECT_TRUE(NearLibrary(Sin(ours), std::sin(ours))) << ours;
      EXPECT_TRUE(NearLibrary(Cos(ours), std::cos(ours))) << ours;
      exact += ours == library;
      ++total;
    }
  }
  EXPECT_GE(exact * 100, total * 99);
}

TEST(PortableMath, TurnsAndTangentsOfWholeDegrees) {
  for (int degrees = -720; degrees <= 720; ++degrees) {
    const double a = degrees * std::numbers::pi / 180;
    SCOPED_TRACE(degrees);
    EXPECT_TRUE(NearLibrary(Sin(a), std::sin(a)));
    EXPECT_TRUE(NearLibrary(Cos(a), std::cos(a)));
    if (std::abs(degrees % 180) != 90) {
      EXPECT_TRUE(NearLibrary(Tan(a), std::tan(a)));
    }
  }
  for (double ratio : {0.0, 0.1, 0.2679, 0.5, 1.0, 1.5, 3.0, 50.0, 1e6, -0.75, -20.0}) {
    SCOPED_TRACE(ratio);
    EXPECT_TRUE(NearLibrary(Atan(ratio), std::atan(ratio)));
  }
}

}  // namespace
}  // namespace avn::common
