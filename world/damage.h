// What a struck unit suffers: damage, the player's credit for it, solo and
// shared kills, friendly fire, aircraft ramming ground units, and vehicles
// falling from broken bridges.
#pragma once

#include "world/update.h"

namespace avn::world {

struct DamageSource {
  bool byPlayer = false;
  bool explosive = false;
  bool torpedo = false;
  // A collision (ramming) instead of a projectile.
  bool collision = false;
};

// Deals `amount` to the unit in `slot`: the hit flash, the repairable part,
// sound and effects, the player's credit, and the kill when its hit points
// run out.
void ApplyDamage(BattleContext& ctx, int slot, int amount, const DamageSource& source);

// The player's credit for the destruction of the unit in `slot`.
void CreditKill(BattleContext& ctx, int slot, bool finishedByPlayer);

// The player struck a unit of its own side: counted and announced.
void FriendlyFire(BattleContext& ctx, int damage);

// The aircraft in `slot` tests itself against the ground and sea units it
// may be crashing into.
void RamGroundUnits(BattleContext& ctx, int slot);

// A vehicle over a river: intact bridges carry it, a broken one drops it.
void CheckBridges(BattleContext& ctx, int slot);

}  // namespace avn::world
