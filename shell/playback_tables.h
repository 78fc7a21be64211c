// The tables a report plays a replay back on: the run's units with skins
// and mission records of its own, since setting a battle up writes into
// the mission records and the run's must stay as they are.
#pragma once

#include <memory>
#include <string>

#include "runner/battle_runner.h"
#include "shell/unit_tables.h"
#include "terrain/map_terrain.h"
#include "world/mission_record.h"

namespace avn::shell {

class PlaybackTables {
 public:
  PlaybackTables(const UnitTables& units, const world::MissionTable& missions, std::string programVersion);

  runner::BattleTables tables() const;

 private:
  const UnitTables& units_;
  terrain::SkinTable skins_{};
  std::unique_ptr<world::MissionTable> missions_;
  std::string programVersion_;
};

}  // namespace avn::shell
