#include "presentation/battle/bomb_fall.h"

#include <gtest/gtest.h>

namespace avn::battle {
namespace {

TEST(BombFallPath, TheMarkStandsWhereTheBombStrikes) {
  struct Case {
    const char* name;
    int height, vx, vy;
    bool torpedo;
    BombFallPoint first, end;
  };
  // The fall time of a level bomb from 300 pixels is 300 over the mean of
  // 0.50 and 6.48 pixels a frame, 85 frames; whole-number division made it
  // 100, half the root plus the release speed 80.
  const Case cases[] = {
      {"level from 300", 300, 300, 0, false, {113, 50}, {340, 327}},
      {"diving to the left", 300, -400, 200, false, {-110, 73}, {-330, 317}},
      {"sinking as fast as a bomb falls", 300, 0, -50, false, {0, 35}, {0, 315}},
      {"torpedo runs on", 100, 200, 0, true, {47, 16}, {273, 109}},
      {"torpedo from high comes back short", 400, -300, 0, true, {-133, 68}, {-320, 444}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = BombFallPath(0, 0, c.height, c.vx, c.vy, c.torpedo);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ((*path)[0].x, 0);
    EXPECT_EQ((*path)[0].y, 0);
    EXPECT_EQ((*path)[1].x, c.first.x);
    EXPECT_EQ((*path)[1].y, c.first.y);
    EXPECT_EQ((*path)[4].x, c.end.x);
    EXPECT_EQ((*path)[4].y, c.end.y);
  }
}

TEST(BombFallPath, NoCurveWhenClimbingFastOrTooLow) {
  struct Case {
    int height, vy;
  };
  for (const Case& c : {Case{300, -51}, Case{6, 0}, Case{0, 0}, Case{-40, 100}}) {
    EXPECT_FALSE(BombFallPath(10, 10, c.height, 300, c.vy, false).has_value())
        << c.height << " " << c.vy;
  }
}

}  // namespace
}  // namespace avn::battle
