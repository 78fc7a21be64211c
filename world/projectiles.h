// The flight of every projectile of the battle, frame by frame, and the
// test of a projectile against the units.
#pragma once

#include "world/update.h"

namespace avn::world {

// Whether projectile p may hit the unit in `slot`, and the divisor that
// narrows the unit's box vertically for that pair.
struct TargetAttribute {
  bool permitted = false;
  int divisor = 6;
};
TargetAttribute CheckTargetAttribute(const BattleContext& ctx, const TProjectile& p, int slot);

// The damage projectile p does to the unit in `slot` before the unit's own
// rules (invulnerability, credit) apply; 0 or less is no damage.
int ProjectileDamage(const BattleContext& ctx, const TProjectile& p, int slot);

// Tests projectile `index` against the units, alternating the direction of
// the scan, and strikes the first unit it meets.
void HitTestProjectile(BattleContext& ctx, int index);

// Moves every live projectile one frame: with the view, under gravity, to
// the ground line, and into the units on odd frames.
void MoveProjectiles(BattleContext& ctx);

}  // namespace avn::world
