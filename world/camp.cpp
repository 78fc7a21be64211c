/*
 * Resets side records between runs and enters ground units into their statistics. Both functions
 * work only on the records passed in.
 */
#include "world/camp.h"

namespace avn::world {

void ResetCamp(TCamp& camp) {
  const std::int32_t fightersInCombat = camp.FightersInCombat;
  const std::int32_t bombersInCombat = camp.BombersInCombat;
  const std::int32_t aggression = camp.Aggression;
  const std::int32_t bombingAllowance = camp.BombingAllowance;
  const std::int32_t sideColor = camp.SideColor;

  // The default record clears every other counter, set, name, wave and win setting, and returns
  // Escape to kDefaultEscape.
  camp = TCamp{};

  camp.FightersInCombat = fightersInCombat;
  camp.BombersInCombat = bombersInCombat;
  camp.Aggression = aggression;
  camp.BombingAllowance = bombingAllowance;
  camp.SideColor = sideColor;
}

void EnterGroundUnit(TCamp& own, TCamp& listing, const units::TFig& type, int slot) {
  using units::TypeFlag;
  ++own.GroundTotal;
  ++own.GroundAlive;
  // The class checks are independent, so a type flagged both Ship and Command is counted and
  // listed twice. A type with none of these flags counts only as ground.
  if (type.TypeFlags.has(TypeFlag::Vehicle) || type.TypeFlags.has(TypeFlag::Infantry)) {
    listing.EnemyVehicles.add(slot);
    ++own.VehiclesTotal;
    ++own.VehiclesAlive;
  }
  if (type.TypeFlags.has(TypeFlag::Ship)) {
    listing.EnemyShips.add(slot);
    ++own.ShipsTotal;
    ++own.ShipsAlive;
  }
  if (type.TypeFlags.has(TypeFlag::WaterStructure)) {
    listing.EnemyWaterStructures.add(slot);
    ++own.WaterStructuresTotal;
    ++own.WaterStructuresAlive;
  }
  if (type.TypeFlags.has(TypeFlag::Command)) {
    listing.EnemyCommand.add(slot);
    ++own.CommandTotal;
    ++own.CommandAlive;
  }
}

}  // namespace avn::world
