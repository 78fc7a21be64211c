// Ground troops taking enemy bases, and units passing their destination.
#pragma once

#include "world/update.h"

namespace avn::world {

// The unit in `slot` heads for its CaptureTarget; within 16 pixels of it an
// enemy base that none of its own side's vehicles or infantry stand on
// changes hands: an airfield changes side only, any other base also moves
// between the sides' ground (and headquarters) counts.
void CaptureStep(BattleContext& ctx, int slot);

// Whether the unit in `slot` passed the centre of a Destination unit during
// this frame; if so its side has reached the destination for good.
void CheckDestination(BattleContext& ctx, int slot);

}  // namespace avn::world
