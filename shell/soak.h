// The soak: many random battles headless, the world's promises checked
// after every frame, and a summary of what ran. Any fault leaves what it
// takes to play the battle again: its replay, and the simulate command
// with its seed and input, which also survive a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/rng.h"
#include "shell/battle_tables.h"
#include "shell/simulate.h"

namespace CLI {
class App;
}

namespace avn::shell {

// "soak --battles N [--frames F] [--seed S] [--faults DIR]".
struct SoakOptions {
  int battles = 100;
  // The most frames a battle runs when it does not end sooner.
  std::int64_t frames = 20000;
  std::uint64_t seed = 1;
  // Where a faulty battle leaves its reproduction.
  std::string faultFolder = "soak-faults";
};

// The soak's options on `command` (the subcommand, or the soak's own
// program), read into `options`; an unknown option or a bad value is
// refused by name.
void AddSoakOptions(CLI::App& command, SoakOptions& options);

// One battle of the soak, as simulate runs it: options.script names the
// file that `input` is written to.
struct SoakBattle {
  SimulateOptions options;
  // The random player's key presses, as an input script; empty with the
  // autopilot.
  std::string input;
};

// The missions a soak draws from: every built-in mission with a battle,
// then the user mission files.
struct SoakMissions {
  std::vector<int> builtIn;
  std::vector<std::string> files;
};
// The files are the example missions shipped in the data folder.
SoakMissions ListSoakMissions(const BattleTables& tables, const std::string& dataFolder);

// Draws a battle's mission: a built-in number or a user mission file.
void ChooseMission(common::Rng& rng, const SoakMissions& missions, SoakBattle& battle);

// Draws the aircraft and sub-weapon the menus could give the player in
// `record` (for a user mission, its header as opened), the seed, and the
// autopilot or a random player's input over `frames`.
void ChooseLoadout(common::Rng& rng, const BattleTables& tables,
                   const world::TMissionData& record, std::int64_t frames, SoakBattle& battle);

// The simulate command that plays the battle again.
std::string ReproduceCommand(const SoakBattle& battle);

// What the soak saw, for its summary.
struct SoakTotals {
  int battles = 0;
  std::int64_t frames = 0;
  // By the mission's result, decided or at the battle's end.
  int succeeded = 0;
  int failed = 0;
  int airBattlesOver = 0;
  // Battles still undecided at the frame limit.
  int undecided = 0;
  // Units lost on both sides, and the player's own kills.
  std::int64_t unitsLost = 0;
  std::int64_t playerKills = 0;
  double slowestFrameMs = 0;
  int slowestBattle = 0;
  std::int64_t slowestFrame = 0;
  int faultyBattles = 0;
  std::vector<std::string> faults;
};

// Runs the soak, printing each fault to `log` as it is found.
SoakTotals RunSoak(BattleTables& tables, const SoakMissions& missions, const SoakOptions& options,
                   std::FILE* log);

// The summary table.
std::string SoakSummary(const SoakTotals& totals, double wallSeconds);

// The "soak" subcommand: runs the soak and prints its summary. Returns 1
// when any battle had a fault.
int RunSoakCommand(const SoakOptions& options, const GameFolders& folders);

}  // namespace avn::shell
