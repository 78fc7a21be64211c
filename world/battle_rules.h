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

  void CheckDestination(int slot) override;
  void DropParatroops(int slot) override;
  void LandTroops(int slot) override;
  void ReleaseWaves() override;

 protected:
  // The attached battle, or null.
  BattleContext* context() const { return ctx_; }

 private:
  BattleContext* ctx_ = nullptr;
};

}  // namespace avn::world
