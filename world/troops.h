// Troops carried into the battle: troop ships land theirs on the shore
// ahead of the bow, transports drop paratroops over their drop point.
#pragma once

#include "world/update.h"

namespace avn::world {

// Troops land this far ahead of the bow, and the ship lands them once the
// ground this far ahead of its bow is land.
inline constexpr int kLandingGap = 100;

// The x of a ship's bow: its right end when it faces right, else its left
// end (X is the left end of every unit).
inline int BowX(const TAct& ship, const units::TFig& type) {
  return ship.Facing > 0 ? ship.X + type.Width : ship.X;
}

// The troop ship in `ship` unloads everything it carries: a row of units
// from 100 pixels ahead of its bow, each further one a unit width beyond.
void LandTroops(BattleContext& ctx, int ship);

// The transport in `transport` drops everything it carries: each trooper
// at a random point under the aircraft; they keep AirBorne and sink to the
// ground by the ground movement step.
void DropParatroops(BattleContext& ctx, int transport);

}  // namespace avn::world
