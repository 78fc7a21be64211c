// Where a bomb let go now would strike: the curve the aiming aid draws for
// an attacker, in screen pixels.
#pragma once

#include <array>
#include <optional>

namespace avn::battle {

struct BombFallPoint {
  int x = 0;
  int y = 0;
};

// Four points along the fall from (x0, y0), the bottom centre of the
// aircraft's sprite, plus the impact point (a torpedo runs on through the
// water beyond where it drops). `height` is the height of that point above
// the ground line; vx and vy are the aircraft's speeds in hundredths of a
// pixel a frame. Nothing when the aircraft climbs faster than a bomb falls
// or flies too low for a fall to show.
std::optional<std::array<BombFallPoint, 5>> BombFallPath(int x0, int y0, int height, int vx, int vy,
                                                         bool torpedo);

}  // namespace avn::battle
