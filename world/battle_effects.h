// Small services the weapon and damage rules share: a unit's type and a
// weapon's record looked up without leaving the tables, where a unit stands
// on screen, and sounds panned to their source.
#pragma once

#include "world/update.h"

namespace avn::world {

// These four are inline: the hit tests ask them for every unit.

// The unit's type; a stray type index reads as an empty type.
inline const units::TFig& TypeOf(const BattleContext& ctx, const TAct& unit) {
  return TypeOf(ctx.catalogue, unit);
}
// The weapon's record, or null for 0 and indices outside the table.
inline const units::TBulS* WeaponOf(const BattleContext& ctx, int weapon) {
  if (weapon <= 0 || weapon >= units::kWeaponCount) return nullptr;
  return &ctx.weapons[weapon];
}

// The top-left corner of the unit's sprite on screen.
inline int SpriteX(const BattleContext& ctx, const TAct& unit) {
  return ScreenX(unit, Player(ctx.world), ctx.world.LookAhead);
}
inline int SpriteY(const BattleContext& ctx, const TAct& unit) {
  return ScreenY(unit, ctx.world.CameraY);
}

// Whether the slot holds a unit of a fighter or bomber type.
bool IsAircraftType(const units::TFig& type);

// A sound of the unit in `slot`, panned to where it stands and quiet
// unless it is the player's.
void PlayUnitSound(BattleContext& ctx, int effect, int slot, bool noSteal = false);
// A sound at a point of the screen; `players` for what the player caused.
void PlayPointSound(BattleContext& ctx, int effect, int screenX, bool players);

}  // namespace avn::world
