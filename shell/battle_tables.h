// What the subcommands that run battles without the start-up need: the
// fixed tables built as the start-up builds them, and a user mission file
// opened as the menus open it.
#pragma once

#include <memory>
#include <string>

#include "missions/builtin/builtin_missions.h"
#include "missions/user/user_missions.h"
#include "runner/battle_runner.h"
#include "shell/game_folders.h"
#include "shell/version.h"
#include "shell/unit_tables.h"
#include "world/world.h"

namespace avn::shell {

struct BattleTables {
  UnitTables units;
  terrain::SkinTable skins{};
  world::MissionTable missions{};
  world::World world{};

  runner::BattleTables simulation() {
    return {units.Catalogue, units.Weapons, units.HitPermission, units.Selection,
            skins,           missions,      kVersionText};
  }
};

// Large (it holds every mission record), so it lives on the heap. The
// missions carry the player's play records, as in the game.
std::unique_ptr<BattleTables> BuildBattleTables(const GameFolders& folders);

// Reads `path` and makes it the user mission (899) as the menus would,
// its header's messages going to `errors`. False when it cannot be read.
bool OpenUserMission(BattleTables& tables, const std::string& path, missions::MissionFile& file,
                     missions::MissionErrorScope& errors);

}  // namespace avn::shell
