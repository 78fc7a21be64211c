// The aircraft page's rating chart: nine values 0-5 read from a type's
// catalogue entry, and the overall value from its grade.
#pragma once

#include <array>

#include "units/catalogue.h"

namespace avn::menus {

struct Rating {
  // Speed, climb, acceleration, low speed, range, firepower, bomb load,
  // armour, agility.
  std::array<int, 9> Values{};
  int Overall = 0;
  bool Plus = false;
};

Rating RateAircraft(const units::TFig& type);

}  // namespace avn::menus
