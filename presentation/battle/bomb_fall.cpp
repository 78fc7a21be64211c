#include "presentation/battle/bomb_fall.h"

#include <cmath>

namespace avn::battle {

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

std::optional<std::array<BombFallPoint, 5>> BombFallPath(int x0, int y0, int height, int vx, int vy,
                                                         bool torpedo) {
  if (vy < -50) return std::nullopt;
  const int v = vy + 50;
  const int c = height / ((v + 210) * 3 / 100);
  if (c <= 0) return std::nullopt;
  const int root = static_cast<int>(std::sqrt(14.0 * height * 100 + v));
  // The fall time is the height over the mean of the speeds at release and
  // at the ground, as the bombing pilots reckon it; half the root plus the
  // whole release speed made the fall too fast and the mark fell short by a
  // second of flight. It divides in real numbers and is cut only at the end.
  const int time = static_cast<int>(height / ((root + v) / 2.0 / 100.0));
  const int drift = Sign(vx) + vx / 100;
  std::array<BombFallPoint, 5> points{};
  for (int i = 0; i <= 3; ++i) {
    points[static_cast<std::size_t>(i)] = {x0 + drift * i * time / 3,
                                           y0 + i * c * (vy + 50 + 70 * i) / 100};
  }
  points[4] = points[3];
  if (torpedo) points[4].x += Sign(vx) * (80 - time) * 4;
  return points;
}

}  // namespace avn::battle
