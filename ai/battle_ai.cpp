/*
 * Implements the battle's AI hooks by forwarding each one, with the battle context, to the free
 * function of the same name in the aircraft or surface AI. When context() is null, every hook does
 * nothing. PrepareAutopilot readies the player's own aircraft for AI control.
 */
#include "ai/battle_ai.h"

#include "ai/aircraft/aircraft_ai.h"
#include "ai/surface/surface_ai.h"

namespace avn::ai {

void BattleAI::ComputeSideAILevels() {
  // Both sides' levels are computed together in one call.
  if (context()) ai::ComputeSideAILevels(context()->world);
}

void BattleAI::SenseEnemyFighters(int slot) {
  if (context()) ai::SenseEnemyFighters(*context(), slot);
}

void BattleAI::ChooseFighterTarget(int slot) {
  if (context()) ai::ChooseFighterTarget(*context(), slot);
}

void BattleAI::ChooseAttackTarget(int slot) {
  if (context()) ai::ChooseAttackTarget(*context(), slot);
}

void BattleAI::FlyFighter(int slot) {
  if (context()) ai::FlyFighter(*context(), slot);
}

void BattleAI::FlyAttacker(int slot) {
  if (context()) ai::FlyAttacker(*context(), slot);
}

void BattleAI::FlyTorpedoAttacker(int slot) {
  if (context()) ai::FlyTorpedoAttacker(*context(), slot);
}

void BattleAI::FlyBomber(int slot) {
  if (context()) ai::FlyBomber(*context(), slot);
}

void BattleAI::FlyTorpedoBomber(int slot) {
  if (context()) ai::FlyTorpedoBomber(*context(), slot);
}

void BattleAI::UseRepairPack(int slot) {
  if (context()) ai::UseRepairPack(*context(), slot);
}

void BattleAI::ChooseSurfaceTarget(int slot) {
  if (context()) ai::ChooseSurfaceTarget(*context(), slot);
}

void BattleAI::SurfaceUnitStep(int slot) {
  if (context()) ai::SurfaceUnitStep(*context(), slot);
}

void BattleAI::GunnerStep(int slot) {
  if (context()) ai::GunnerStep(*context(), slot);
}

void PrepareAutopilot(world::World& world) {
  constexpr int kSeasonedPilot = 3;
  world::TAct& player = world::Player(world);
  // A skill outside 1 to 5 becomes 3; a valid skill is kept.
  if (player.Skill < 1 || player.Skill > 5) player.Skill = kSeasonedPilot;
  // As a player would, it flies back to its base to refit when out of fuel,
  // ammunition or sub-weapons instead of leaving the battle.
  player.AIFactors.add(world::TAIFactor::TouchDown);
}

}  // namespace avn::ai
