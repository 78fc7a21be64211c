// Activation turns a placed slot into a live unit of the battle and enters
// it in its side's statistics; the 30-frame count of units still fighting;
// the rules the side records' sets always obey.
#pragma once

#include <string>
#include <vector>

#include "common/rng.h"
#include "units/catalogue.h"
#include "units/weapons.h"
#include "world/world.h"

namespace avn::world {

// The stretch of like terrain (water or ground) around an x: its first x
// and the x where it ends.
struct TerrainSpan {
  int First = 0;
  int Last = 0;
};

// What activation needs from the map, the placement rules and the drawing.
// The map and placement calls decide where a unit stands; the drawing calls
// change nothing the simulation reads, so a headless battle may leave them
// empty.
class ActivationHooks {
 public:
  virtual ~ActivationHooks() = default;

  virtual TerrainSpan TerrainRunAt(int x) const = 0;
  // Moves a surface unit that stands on the wrong terrain (or lays a
  // bridge on a river).
  virtual void RelocateToTerrain(int slot) = 0;

  // The label over the unit (sprite slot 300 + slot, layer 21).
  virtual void ShowSideLabel(int slot, int picture) {}
  virtual void ChooseRadarMark(int slot) {}
  virtual void SetPictureLayer(int slot, int layer) {}
  // Places the current unit's sprite relative to the player (the screen
  // part of GetRX(0) and UpdateCamera); CurrentUnit is the slot meanwhile.
  virtual void PlaceOnScreen(int slot) {}
  // The player's picture sits at screen (304, 304), one layer up.
  virtual void PlacePlayerPicture() {}
};

// Everything one battle's activations read besides the world.
struct ActivationContext {
  World& world;
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  common::Rng& rng;
  ActivationHooks& hooks;
  int mapWidth = 0;
  int missionType = 0;
  // The player's extra hit-point factor, owned by the shell.
  long double playerDurability = 1.2L;
};

// Makes the unit in `slot` live: strength, fuel, ammunition, sub-weapon,
// speed, height, facing and movement zone; holds back later waves; counts
// it in its side's record and lists it in the opposing record's sets.
void ActivateUnit(ActivationContext& ctx, int slot);

// The movement zone of a surface unit: the stretch of land or water under
// it, less its own width on the right; narrowed to 320 pixels either side
// for ZoneDefense and ActiveDefense; kept off the map edges its side may
// not leave by.
void SetUpSurfaceZone(ActivationContext& ctx, int slot);

// Facing and first push of a surface unit: standing (facing 0) unless it
// has GoLeft or GoRight (GoRight wins).
void StartSurfaceUnit(World& world, const units::UnitCatalogue& catalogue, int slot);

// Refreshes the in-combat counts of sides 1 and 2: alive aircraft less
// those flying out for good.
void CountUnitsInCombat(World& world, const units::UnitCatalogue& catalogue);

// The simulation part of GetRX: the current unit's distances to slot k.
// Inline: the pilots measure units by the thousand every frame.
inline void GetRX(World& world, int k) {
  if (k < 0 || k >= kUnitSlots) return;
  if (world.CurrentUnit < 0 || world.CurrentUnit >= kUnitSlots) return;
  TAct& c = world.Units[world.CurrentUnit];
  const TAct& other = world.Units[k];
  c.DX[k] = c.X - other.X;
  c.CentreDX[k] = (c.X + c.HalfWidth) - (other.X + other.HalfWidth);
  c.DY[k] = c.Y - other.Y;
}

// Checks the rules every writer of the side records keeps:
//  - a unit is in at most one of EnemyFighters, EnemyBombers, EnemyGround;
//  - EnemyVehicles, EnemyShips, EnemyWaterStructures and EnemyCommand lie
//    within EnemyGround;
//  - a unit is listed only in the record of the side opposing its own
//    (record 3 - Side); EnemyFrozenFromStart, a record of the start, is
//    exempt;
//  - no counter is negative and no Alive count exceeds its Total.
// Returns one line per broken rule; empty when all hold.
std::vector<std::string> CheckSideInvariants(const World& world);

}  // namespace avn::world
