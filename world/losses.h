// A unit leaves its side's statistics, destroyed or escaped, and the loss
// is announced.
#pragma once

#include "world/update.h"

namespace avn::world {

// Removes the unit in `slot` from its side's counters and unit sets,
// together with the units it carried, posts the side's news, and ends a
// dogfight whose side has no aircraft left.
void LoseUnit(BattleContext& ctx, int slot, bool escaped);

}  // namespace avn::world
