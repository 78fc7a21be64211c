#include "world/camp.h"

namespace avn::world {

void ResetCamp(TCamp& camp) {
  const std::int32_t fightersInCombat = camp.FightersInCombat;
  const std::int32_t bombersInCombat = camp.BombersInCombat;
  const std::int32_t aggression = camp.Aggression;
  const std::int32_t bombingAllowance = camp.BombingAllowance;
  const std::int32_t sideColor = camp.SideColor;

  camp = TCamp{};

  camp.FightersInCombat = fightersInCombat;
  camp.BombersInCombat = bombersInCombat;
  camp.Aggression = aggression;
  camp.BombingAllowance = bombingAllowance;
  camp.SideColor = sideColor;
}

}  // namespace avn::world
