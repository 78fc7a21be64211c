// Firing: guns in their three modes, the sub-weapon (repair pack, bomb,
// torpedo, rocket), jettisoning, and the reload counters. Every shot takes
// a slot of the world's projectile pool.
#pragma once

#include "world/update.h"

namespace avn::world {

// Gun modes: every gun but the aimed ones, only the aimed ones, all.
inline constexpr int kFireForward = 0;
inline constexpr int kFireAimed = 1;
inline constexpr int kFireAll = 2;

// The Reloads counter of the sub-weapon; 0..3 are the gun mounts.
inline constexpr int kSubWeaponReload = 4;

// The first free projectile slot from `from` on, never the last one; -1
// when the pool is full.
int FreeProjectileSlot(const World& world, int from = 0);

// Fires every ready gun of the unit in `slot` that `mode` allows.
void FireGuns(BattleContext& ctx, int slot, int mode);

// Releases one sub-weapon; on a runway or deck the player's button changes
// the loaded type instead.
void ReleaseSubWeapon(BattleContext& ctx, int slot);

// Drops every sub-weapon the unit carries.
void JettisonSubWeapons(BattleContext& ctx, int slot);

// One frame of the reload counters, and of the hit flash fading.
void CountDownReloads(BattleContext& ctx, int slot);

}  // namespace avn::world
