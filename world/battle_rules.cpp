#include "world/battle_rules.h"

#include "world/captures.h"
#include "world/flight.h"
#include "world/troops.h"
#include "world/waves.h"

namespace avn::world {

void BattleRules::FlightStep(int slot) {
  if (ctx_) world::FlightStep(*ctx_, slot);
}

void BattleRules::SwitchSubWeapon(int slot) {
  if (ctx_) world::SwitchSubWeapon(*ctx_, slot);
}

void BattleRules::CheckDestination(int slot) {
  if (ctx_) world::CheckDestination(*ctx_, slot);
}

void BattleRules::DropParatroops(int slot) {
  if (ctx_) world::DropParatroops(*ctx_, slot);
}

void BattleRules::LandTroops(int slot) {
  if (ctx_) world::LandTroops(*ctx_, slot);
}

void BattleRules::ReleaseWaves() {
  if (ctx_) world::ReleaseWaves(*ctx_);
}

}  // namespace avn::world
