// The game's own rules of a battle, run by the per-frame update at the
// places it calls its steps.
#pragma once

#include "world/update.h"

namespace avn::world {

class BattleRules : public BattleSteps {
 public:
  // The battle these rules act on; until it is attached every step does
  // nothing. The context holds the rules, so it is attached once it exists.
  void Attach(BattleContext* ctx) { ctx_ = ctx; }

  void FlightStep(int slot) override;
  void SwitchSubWeapon(int slot) override;
  void RamGroundUnits(int slot) override;

  void FireGuns(int slot, int fireMode) override;
  void ReleaseSubWeapon(int slot) override;
  void JettisonSubWeapons(int slot) override;
  void CountDownReloads(int slot) override;
  void MoveProjectiles() override;

  void LoseUnit(int slot, bool escaped) override;
  void CheckBridges(int slot) override;
  // The part of a ground unit's step that is not its AI: a unit whose hit
  // points have run out is destroyed on the ground. The AI's step ends by
  // calling this.
  void SurfaceUnitStep(int slot) override;
  void CheckWinorLose() override;

  void CheckDestination(int slot) override;
  void DropParatroops(int slot) override;
  void LandTroops(int slot) override;
  void ReleaseWaves() override;

  void RunScriptedEvents() override;

 protected:
  // The attached battle, or null.
  BattleContext* context() const { return ctx_; }

 private:
  BattleContext* ctx_ = nullptr;
};

}  // namespace avn::world
