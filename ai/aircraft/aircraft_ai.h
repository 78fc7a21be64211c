// The computer pilots of every aircraft, friend and foe: target choice and
// decisions (when to fire, when to leave) and the manoeuvres that turn
// them into the same controls and requests the player's input sets. Each
// operation acts on the aircraft in `slot`, which the per-frame update has
// made the current unit.
#pragma once

#include "common/unit_set.h"
#include "world/update.h"

namespace avn::ai {

// Aggression and bombing allowance of sides 1 and 2 from the in-combat
// counts; a zero divisor leaves a level unchanged.
void ComputeSideAILevels(world::World& world);

// Target choice.
void SenseEnemyFighters(world::BattleContext& ctx, int slot);
void ChooseFighterTarget(world::BattleContext& ctx, int slot);
void ChooseAttackTarget(world::BattleContext& ctx, int slot);
// The nearest airfield or carrier of the unit's side, or -1.
void FindHomeBase(world::BattleContext& ctx, int slot);

// The ground targets of the unit's side and the part of them its bombing
// factors (and a torpedo load) prefer.
struct TargetSets {
  common::UnitSet ground;
  common::UnitSet preferred;
  common::UnitSet attackable;
  common::UnitSet pinPoint;
  // Bombing factors narrowed the preferred targets.
  bool restricted = false;
};
TargetSets GroundTargetsOf(const world::World& world, int slot);

// Decisions.
// The line of sight to the target and the line of the guns (SightAngle,
// GunAngle); the gun solution also decides to fire along it.
void MeasureAim(world::BattleContext& ctx, int slot);
void CheckGunSolution(world::BattleContext& ctx, int slot);
void DecideFire(world::BattleContext& ctx, int slot);
void SenseThreat(world::BattleContext& ctx, int slot);
void FireRockets(world::BattleContext& ctx, int slot);
void UseRepairPack(world::BattleContext& ctx, int slot);
void DecideLeave(world::BattleContext& ctx, int slot);
void ClearRunState(world::TAct& unit);

// Manoeuvres.
void FlyFighter(world::BattleContext& ctx, int slot);
void FlyAttacker(world::BattleContext& ctx, int slot);
void FlyTorpedoAttacker(world::BattleContext& ctx, int slot);
void FlyTorpedoBomber(world::BattleContext& ctx, int slot);
void FlyBomber(world::BattleContext& ctx, int slot);

}  // namespace avn::ai
