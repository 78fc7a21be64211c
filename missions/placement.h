// Placement: turns a mission's entries into unit records. It finds free
// slots, spaces units in rows, expands the named sets (airfields, fleets,
// rows of houses, random trees), loads troops into ships and transports and
// checks factors against the unit's class; at battle start it seats
// aircraft on airfields and carriers and infantry in trenches, moves units
// off the wrong terrain and lays bridges on rivers.
#pragma once

#include <string_view>

#include "common/rng.h"
#include "terrain/map_terrain.h"
#include "units/catalogue.h"
#include "world/activation.h"
#include "world/world.h"

namespace avn::missions {

// Returned where a slot is asked for and none could be given.
inline constexpr int kNoSlot = -1;

// Places units into one battle's world. Every problem goes to the mission
// error sink and placement goes on. The map must be built before anything
// that reads terrain (random trees, relocation, bridges, trenches).
class Placer {
 public:
  Placer(world::World& world, const units::UnitCatalogue& catalogue, terrain::MapTerrain& terrain,
         common::Rng& rng, terrain::MissionErrorSink report);

  // The lowest free slot, or kNoSlot when all 256 are taken; the first time
  // that happens the mission is told, and whatever does not fit is dropped.
  int FindFreeSlot();
  // Fills the type, name and first state of the lowest free slot; kNoSlot
  // when the name is no type or the table is full.
  int PlaceOneUnit(std::string_view typeName);

  // `count` units in a row from `x`, under the placement context of the
  // world (side, level, wave, drop point).
  void PlaceUnits(std::string_view typeName, int count, world::AIFactorSet ai,
                  world::ActFactorSet factors, int x);
  // `count` units into each of the context side's troop ships (vehicles and
  // infantry) or transport aircraft (infantry only).
  void PlaceEmbarked(std::string_view typeName, int count, world::AIFactorSet ai,
                     world::ActFactorSet factors);
  void PlaceAirborne(std::string_view typeName, int count, world::AIFactorSet ai,
                     world::ActFactorSet factors);
  // Expands a named set (name compared ignoring letter case). False, with a
  // message, for a name that is no set: the caller then places the entry's
  // own unit type.
  bool PlaceSet(std::string_view setName, int x, int count, world::AIFactorSet ai,
                world::ActFactorSet factors);

  // Gives the unit `Target` when its side names its type among the friendly
  // targets; names that are no type are cleared from the side record.
  void MarkFriendTargets(int slot);
  // Reports factors the unit's class cannot use, removes a torpedo the type
  // cannot carry, and lets CinematicStar win over GreatGeneral.
  void CheckUnitFactors(int slot);

  // Battle start, after every slot is activated, in this order.
  void SeatOnBases();
  void SeatInTrenches();

  // Called by activation for surface units and placed wrecks: a unit on the
  // wrong terrain (ships on land, tanks on water) moves to the nearest right
  // terrain; bridges go onto rivers.
  void RelocateToTerrain(int slot);
  void PlaceBridge(int slot);

  world::World& world() { return world_; }
  const terrain::MapTerrain& terrain() const { return terrain_; }
  // The battle's generator, for missions that place units at random.
  common::Rng& rng() { return rng_; }

 private:
  const units::TFig& TypeOf(int slot) const;
  void PlaceCarried(std::string_view typeName, int count, world::AIFactorSet ai,
                    world::ActFactorSet factors, bool paratroops);
  // One unit of a set: the entry's count of one type with the set's factors.
  void PlaceMember(std::string_view typeName, int count, world::AIFactorSet ai,
                   world::ActFactorSet factors, int x, bool neutral = false);
  void PlaceHouseRow(std::string_view setName, int x, int count, world::ActFactorSet factors);
  void PlaceCityRow(int x, int count, world::ActFactorSet factors);
  void PlaceFactoryRow(int x, int count, world::ActFactorSet factors);
  void PlaceHighRiseRow(int x, int count, world::ActFactorSet factors);
  void PlaceRandomTrees(int count, bool palms);
  // Places one row member and returns its type's width (0 for no type).
  int PlaceRowMember(std::string_view typeName, world::ActFactorSet factors, int x);
  bool RightTerrain(int slot, int x) const;

  world::World& world_;
  const units::UnitCatalogue& catalogue_;
  terrain::MapTerrain& terrain_;
  common::Rng& rng_;
  terrain::MissionErrorSink report_;
  bool fullReported_ = false;
};

// Activation's view of the map and of placement: the terrain runs, and
// relocation through the placer. The drawing calls go to `drawing` when
// given, so the shell can add its sprites while a headless battle leaves
// them out.
class PlacementActivationHooks final : public world::ActivationHooks {
 public:
  explicit PlacementActivationHooks(Placer& placer, world::ActivationHooks* drawing = nullptr)
      : placer_(placer), drawing_(drawing) {}

  world::TerrainSpan TerrainRunAt(int x) const override;
  void RelocateToTerrain(int slot) override { placer_.RelocateToTerrain(slot); }

  void ShowSideLabel(int slot, int picture) override;
  void ChooseRadarMark(int slot) override;
  void SetPictureLayer(int slot, int layer) override;
  void PlaceOnScreen(int slot) override;
  void PlacePlayerPicture() override;

 private:
  Placer& placer_;
  world::ActivationHooks* drawing_;
};

}  // namespace avn::missions
