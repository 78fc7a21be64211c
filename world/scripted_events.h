// The scripts a mission can run while its battle goes on: they watch the
// side statistics and the units the mission marked with UnDoneUE, and act
// on each marked unit once.
#pragma once

#include "world/update.h"

namespace avn::world {

// Progress of the evacuation script, kept in World::EventState.
inline constexpr int kEvacuationNotStarted = 0;
inline constexpr int kEvacuationBoarding = 1;
inline constexpr int kEvacuationConvoyLost = 2;

// Runs the script the mission record's EventNumber names (1: the
// evacuation); any other number runs nothing.
void RunMissionEvents(BattleContext& ctx);

// The rear guard boards the ships where it stops, unless side 1's convoy
// (its Target units) is wiped out first: then every marked unit still on
// the field stops fleeing and holds the ground where it stands.
void EvacuationScript(BattleContext& ctx);

}  // namespace avn::world
