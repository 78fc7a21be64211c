// The crews of everything on the surface: tanks, infantry and ships choose
// a target, patrol their stretch of land or water, close in and fire, flee
// and take enemy bases; gun positions and gunners aboard track aircraft.
// Each operation acts on the unit in `slot`, the per-frame update's
// current unit, and sets the same controls as the player's input.
#pragma once

#include "world/update.h"

namespace avn::ai {

// Every 30 frames for surface movers: the enemy to go for (a random one in
// reach of the main gun, else the nearest) and, for Occupy units, a base.
void ChooseSurfaceTarget(world::BattleContext& ctx, int slot);
// Every 6 frames (every frame while standing): the step of the unit's
// kind; a unit whose hit points fell below 1 is destroyed.
void SurfaceUnitStep(world::BattleContext& ctx, int slot);
// Movement and main-gun fire of a surface mover.
void DriveSurfaceUnit(world::BattleContext& ctx, int slot);
// The way a fleeing unit runs: -1, 0 or +1.
int EscapeDirection(world::BattleContext& ctx, int slot);
// The nearest enemy base (not a mover) in the unit's search range becomes
// its CaptureTarget, or none (0).
void FindCaptureTarget(world::BattleContext& ctx, int slot);
// The movement zone around the unit's present x: its stretch, narrowed to
// 320 pixels either side.
void CentreZone(world::BattleContext& ctx, int slot);
// Aimed guns (flexible and anti-aircraft) of any unit with ammunition.
void GunnerStep(world::BattleContext& ctx, int slot);
// Every 3 frames: the enemy aircraft the gunners shoot at and the fire mode.
void FindGunnerTarget(world::BattleContext& ctx, int slot);
// Anti-aircraft guns: the aircraft overhead to track, the turret's angle
// and, now and then, a burst.
void AimAntiAircraft(world::BattleContext& ctx, int slot);

}  // namespace avn::ai
