// Troops carried into the battle: troop ships land theirs on the shore
// ahead of the bow, transports drop paratroops over their drop point.
#pragma once

#include "world/update.h"

namespace avn::world {

// The troop ship in `ship` unloads everything it carries: a row of units
// from 100 pixels ahead of its bow, each further one a unit width beyond.
void LandTroops(BattleContext& ctx, int ship);

// The transport in `transport` drops everything it carries: each trooper
// at a random point under the aircraft; they keep AirBorne and sink to the
// ground by the ground movement step.
void DropParatroops(BattleContext& ctx, int transport);

}  // namespace avn::world
