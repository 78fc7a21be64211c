/*
 * Bundles a reference to the run's unit tables, which must outlive this object, with a skin table
 * built once and a private copy of the mission records, and hands them out as the battle tables
 * for replay playback.
 */
#include "shell/playback_tables.h"

namespace avn::shell {

PlaybackTables::PlaybackTables(const UnitTables& units, const world::MissionTable& missions,
                               std::string programVersion)
    : units_(units),
      missions_(std::make_unique<world::MissionTable>(missions)),
      programVersion_(std::move(programVersion)) {
  terrain::BuildSkinTable(skins_);
}

runner::BattleTables PlaybackTables::tables() const {
  return {units_.Catalogue, units_.Weapons, units_.HitPermission, units_.Selection,
          skins_,           *missions_,     programVersion_};
}

}  // namespace avn::shell
