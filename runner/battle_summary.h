// The summary of a headless battle as JSON: the side counters, the
// player's record, the results screen's figures, every message with its
// frame and a hash of every unit record, so two runs can be compared.
#pragma once

#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "runner/battle_runner.h"

namespace avn::runner {

struct SummaryOptions {
  // The time the caller measured for the run.
  double wallMs = 0;
  // Every unit on the map at the last frame is listed, so that a mission
  // author sees where the units were placed or went, and a program
  // steering the player can run the battle up to a frame and look.
  bool units = false;
  // Messages about the mission met during the set-up, in order.
  std::vector<std::string> missionErrors;
};

// The summary of the battle `battle` runs, at its last frame, its texts
// (messages, side names, the results' heading, mission errors) in the
// language of `texts`.
std::string SummaryJson(const BattleRunner& battle, const SummaryOptions& options,
                        const common::TextCatalogue& texts);

// The figures of the results screen as JSON once the battle is over for the
// player (each side's losses, the damage rate, every reward line and the
// total; an air battle has no reward lines), "null" while it goes on.
std::string ResultsJson(const world::World& world, const world::TMissionData& mission,
                        const units::UnitCatalogue& catalogue, const common::TextCatalogue& texts);

}  // namespace avn::runner
