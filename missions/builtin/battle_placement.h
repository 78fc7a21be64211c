// The mission code as the battle set-up sees it: the chosen mission's
// definition placing its units on the battle's map, and the follow-ups of
// placement once every unit is active.
#pragma once

#include <functional>
#include <utility>

#include "missions/builtin/builtin_missions.h"
#include "world/battle_setup.h"

namespace avn::missions {

class BattleMissionPlacement final : public world::MissionPlacement {
 public:
  // `terrain` is the battle's map, which the set-up builds before it asks
  // for the definition; `rng` the simulation's generator. `userMission`
  // reads the chosen mission file when the battle is mission 899.
  BattleMissionPlacement(world::MissionTable& missions, world::World& world,
                         const units::UnitCatalogue& catalogue, terrain::MapTerrain& terrain,
                         common::Rng& rng, terrain::MissionErrorSink report, MissionChoice choice,
                         std::function<void()> userMission = {})
      : missions_(missions),
        placer_(world, catalogue, terrain, rng, std::move(report)),
        choice_(std::move(choice)),
        userMission_(std::move(userMission)) {}

  void RunDefinition() override { DefineMission(missions_, placer_, choice_, userMission_); }
  void RelocateToTerrain(int slot) override { placer_.RelocateToTerrain(slot); }
  void SeatOnBases() override { placer_.SeatOnBases(); }
  void SeatInTrenches() override { placer_.SeatInTrenches(); }

  // For the mission file reader, which places through the same placer.
  Placer& placer() { return placer_; }

 private:
  world::MissionTable& missions_;
  Placer placer_;
  MissionChoice choice_;
  std::function<void()> userMission_;
};

}  // namespace avn::missions
