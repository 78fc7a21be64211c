// Whether a side has met its mission's win conditions, and the battle's
// result that follows.
#pragma once

#include "world/camp.h"
#include "world/update.h"

namespace avn::world {

// Side `side`'s score (1 or 2) from the side records: above 0 when its
// conditions are met. With OrCheck it counts the met conditions, without
// it is 1 only when every present condition is met; 0 when the side has no
// condition or its conditions are held void (TemporaryVoid).
int SideWinScore(const SideRecords& camps, int side);

// Evaluates both sides after an event that can change a condition and
// updates TimeResult: a side's comment and sound come only when the result
// turns to that side. Without ReversePrior side 2 has priority and its win
// is final; with it side 1 has. Nothing changes once the time limit has
// decided the battle.
void CheckWinorLose(BattleContext& ctx);

}  // namespace avn::world
