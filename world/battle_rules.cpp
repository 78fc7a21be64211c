#include "world/battle_rules.h"

#include "world/flight.h"

namespace avn::world {

void BattleRules::FlightStep(int slot) {
  if (ctx_) world::FlightStep(*ctx_, slot);
}

void BattleRules::SwitchSubWeapon(int slot) {
  if (ctx_) world::SwitchSubWeapon(*ctx_, slot);
}

}  // namespace avn::world
