// The sub-weapon choices of the aircraft page and what each hands to the
// battle: the stock index it draws on and the factor the player's aircraft
// gets.
#pragma once

#include <array>

#include "world/act.h"

namespace avn::menus {

// In cursor order: none, bombs, rockets, torpedo, repair pack.
inline constexpr std::array<int, 5> kSubWeaponCodes = {0, 30, 37, 32, 40};

// None gives Nobomb, bombs no factor, the others their own.
world::ActFactorSet SubWeaponFactors(int choice);

// The choice of a mission's default sub-weapon code (bombers' bombs are
// bombs too); 0 for none or an unknown code.
int SubWeaponChoice(int code);

}  // namespace avn::menus
