// Reinforcement waves: units of later waves wait out of the battle until
// their wave's time comes.
#pragma once

#include "world/update.h"

namespace avn::world {

// For side 1, then side 2: when the time of the side's next wave has come,
// brings its units into the battle, announces the wave and moves on to the
// next one (also when none of its units could come).
void ReleaseWaves(BattleContext& ctx);

}  // namespace avn::world
