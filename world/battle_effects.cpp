/*
 * Implements the aircraft-type test and the two panned sounds; both sounds turn the horizontal
 * distance from the player into a pan of ten hundredths of a decibel per pixel.
 */
#include "world/battle_effects.h"

namespace avn::world {

namespace {

// Pan in hundredths of a decibel per pixel from the player.
constexpr int kPanPerPixel = 10;

}  // namespace

bool IsAircraftType(const units::TFig& type) {
  return type.MoveClass == units::kMoveFighter || type.MoveClass == units::kMoveBomber;
}

void PlayUnitSound(BattleContext& ctx, int effect, int slot, bool noSteal) {
  if (slot < 0 || slot >= kUnitSlots) return;
  // A unit 30 pixels right of the player pans by 300. Only slot 0, the player's, is passed as not
  // quiet.
  const int pan = (ctx.world.Units[slot].X - Player(ctx.world).X) * kPanPerPixel;
  ctx.view.PlaySoundPanned(effect, pan, slot != 0, noSteal);
}

void PlayPointSound(BattleContext& ctx, int effect, int screenX, bool players) {
  // The point is given in screen pixels, so it is compared with the player's sprite position
  // rather than the world X.
  const int pan = (screenX - SpriteX(ctx, Player(ctx.world))) * kPanPerPixel;
  ctx.view.PlaySoundPanned(effect, pan, !players, false);
}

}  // namespace avn::world
