// The battle's rules with the computer's pilots at the controls: the
// world's own rules (flight, weapons, damage) plus the AI steps the
// per-frame update calls for every unit it does not take from the player.
// The game, the headless simulation and the tests all run battles with it.
#pragma once

#include "world/battle_rules.h"

namespace avn::ai {

class BattleAI : public world::BattleRules {
 public:
  void ComputeSideAILevels() override;
  void SenseEnemyFighters(int slot) override;
  void ChooseFighterTarget(int slot) override;
  void ChooseAttackTarget(int slot) override;
  void FlyFighter(int slot) override;
  void FlyAttacker(int slot) override;
  void FlyTorpedoAttacker(int slot) override;
  void FlyBomber(int slot) override;
  void FlyTorpedoBomber(int slot) override;
  void UseRepairPack(int slot) override;
  void ChooseSurfaceTarget(int slot) override;
  void SurfaceUnitStep(int slot) override;
  void GunnerStep(int slot) override;
};

// Readies the player's aircraft to be flown by the AI (the autopilot): it
// flies as a seasoned pilot of its side unless the mission gave it a skill,
// and returns to its base to refit rather than leave the battle.
void PrepareAutopilot(world::World& world);

}  // namespace avn::ai
