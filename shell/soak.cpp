/*
 * Runs a seeded series of random headless battles and tallies what they did. ListSoakMissions
 * gathers the missions to draw from. RunSoak then takes each battle in turn: ChooseMission and
 * ChooseLoadout draw it from one generator seeded by --seed, and its input script and reproducing
 * command are written before the simulation runs. The world is checked before the first frame and
 * after every frame. A clean battle's files are then deleted; a faulty one keeps them, gains a
 * replay and has its faults appended. RunSoakCommand times the whole run, prints the summary and
 * turns any fault into exit status 1.
 */
#include "shell/soak.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "common/file_write.h"
#include "common/game_path.h"
#include "presentation/input/input_device.h"
#include "replay/replay.h"
#include "shell/command_options.h"
#include "world/invariants.h"
#include "world/results.h"

namespace avn::shell {

namespace {

// The keys a player flies and fights with.
constexpr input::Key kBattleKeys[] = {input::Key::Left, input::Key::Right, input::Key::Up,
                                      input::Key::Down, input::Key::Z,     input::Key::X,
                                      input::Key::C,    input::Key::A,     input::Key::S};

// A restless player: every few frames one battle key goes down or up.
std::string RandomInput(common::Rng& rng, std::int64_t frames) {
  std::ostringstream script;
  // Tracks each key's state so that a key's lines alternate down and up; a key may still be held
  // when the script ends.
  bool down[std::size(kBattleKeys)] = {};
  // Each toggle lands a drawn gap after the last. Draws of 4 and then 9 put toggles at frames 5
  // and 15. No line reaches `frames`.
  for (std::int64_t frame = 1 + rng.below(30); frame < frames; frame += 1 + rng.below(40)) {
    const int k = rng.below(static_cast<int>(std::size(kBattleKeys)));
    down[k] = !down[k];
    script << frame << ' ' << input::KeyName(kBattleKeys[k]) << (down[k] ? " down\n" : " up\n");
  }
  return script.str();
}

// Single quotes keep a path with spaces as one word in the printed command.
std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// The soak's folder is the user's: only regular files are written there.
void WriteFile(const std::string& path, const std::string& text) {
  common::WriteFileAtomically(path, text);
}

}  // namespace

void AddSoakOptions(CLI::App& command, SoakOptions& options) {
  command.description(
      "Run many random battles headless, checking the world after every frame, and print a "
      "summary: --battles N [--frames F] [--seed S] [--faults DIR]; a faulty battle leaves the "
      "command that plays it again in DIR (soak-faults); exit status 1 when there is any");
  command.add_option("--battles", options.battles, "The battles to run")
      ->type_name("N")
      ->capture_default_str()
      ->transform(WholeNumber(1));
  command.add_option("--frames", options.frames, "The most frames a battle runs")
      ->type_name("F")
      ->capture_default_str()
      ->transform(WholeNumber<std::int64_t>(1));
  command.add_option("--seed", options.seed, "The seed the battles are drawn from")
      ->type_name("S")
      ->capture_default_str()
      ->transform(WholeNumber<std::uint64_t>(0));
  command.add_option("--faults", options.faultFolder, "Where a faulty battle leaves its replay")
      ->type_name("DIR")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](const std::string& folder) -> std::string {
            // CLI11 takes an empty string from a validator as acceptance, so only an empty folder
            // name is refused.
            return folder.empty() ? "bad value '' (a folder)" : "";
          },
          ""));
  // Runs after parsing, so leftover words on the command line are refused once the options are
  // read.
  command.callback([&command] { RefuseUnknownWords(command); });
}

SoakMissions ListSoakMissions(const BattleTables& tables, const std::string& dataFolder) {
  SoakMissions list;
  for (int n = 0; n < world::kMissionCount; ++n) {
    // The user mission slot is skipped here because the .apm files below are what fill it.
    if (n != world::kUserMission && missions::MissionIsPlayable(n) &&
        world::MissionExists(tables.missions, n)) {
      list.builtIn.push_back(n);
    }
  }
  const std::filesystem::path append = common::GamePath(dataFolder, "Append");
  // The error_code overload lets a missing or unreadable Append folder give no files instead of
  // throwing.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(append, ec)) {
    // The extension is compared exactly, so a file ending in ".APM" is not listed.
    if (entry.path().extension() == ".apm") list.files.push_back(entry.path().string());
  }
  // The folder's order is the file system's; the soak's draws must not be.
  std::sort(list.files.begin(), list.files.end());
  return list;
}

void ChooseMission(common::Rng& rng, const SoakMissions& missions, SoakBattle& battle) {
  const int builtIn = static_cast<int>(missions.builtIn.size());
  // One draw covers both lists. With 20 built-in missions and 3 files, a pick of 21 gives files[1]
  // flown in the user mission slot.
  const int pick = rng.below(builtIn + static_cast<int>(missions.files.size()));
  if (pick < builtIn) {
    battle.options.mission = missions.builtIn[static_cast<std::size_t>(pick)];
  } else {
    battle.options.mission = world::kUserMission;
    battle.options.missionFile = missions.files[static_cast<std::size_t>(pick - builtIn)];
  }
}

void ChooseLoadout(common::Rng& rng, const BattleTables& tables,
                   const world::TMissionData& record, std::int64_t frames, SoakBattle& battle) {
  const units::UnitCatalogue& catalogue = tables.units.Catalogue;
  const units::SelectionLists& selection = tables.units.Selection;
  SimulateOptions& o = battle.options;
  // The demonstration sets its aircraft on its own page.
  if (o.mission != missions::kDogfightMission &&
      record.MissionFlags.has(world::MissionFlag::PlaneSelectable)) {
    std::vector<int> choosable;
    for (std::size_t n = 0; n < units::kNations.size(); ++n) {
      for (std::size_t k = 0; k < units::kSelectableKinds.size(); ++k) {
        // Nation and kind pairs whose 2 * n + k reaches 15 are left out. For example, n = 7 with k
        // = 1 gives 15.
        if (2 * n + k >= 15) continue;
        const auto& entries = selection.Entries[n][k];
        // Only the first Count entries of each list are in use.
        choosable.insert(choosable.end(), entries.begin(), entries.begin() + selection.Count[n][k]);
      }
    }
    // An empty pool leaves o.plane empty, so the sub-weapon below is judged by the mission's
    // default aircraft.
    if (!choosable.empty()) {
      const int type =
          choosable[static_cast<std::size_t>(rng.below(static_cast<int>(choosable.size())))];
      o.plane = catalogue[static_cast<std::size_t>(type)].Name;
    }
  }
  if (record.MissionFlags.has(world::MissionFlag::SubSelectable)) {
    const int type =
        units::FindUnitType(catalogue, o.plane.empty() ? record.DefaultPlane : o.plane);
    std::vector<std::string> subs;
    for (const char* sub : {"none", "bomb", "rocket", "torpedo", "rpack"}) {
      const int weapon = missions::SubWeaponIndex(sub);
      // Weapon index 0 is always offered; any other index only when the aircraft stocks it. An
      // aircraft type not found in the catalogue gets only the index-0 entries.
      if (weapon == 0 || (type != units::NoType &&
                          catalogue[static_cast<std::size_t>(type)].SubStock[weapon] > 0)) {
        subs.push_back(sub);
      }
    }
    o.sub = subs[static_cast<std::size_t>(rng.below(static_cast<int>(subs.size())))];
  }
  // The seed is kept to its low 32 bits.
  o.seed = rng.next() & 0xFFFFFFFFu;
  o.frames = frames;
  o.autopilot = rng.below(2) == 0;
  // The input is drawn only without the autopilot, so later battles' draws depend on this coin
  // toss.
  battle.input = o.autopilot ? "" : RandomInput(rng, frames);
}

std::string ReproduceCommand(const SoakBattle& battle) {
  const SimulateOptions& o = battle.options;
  std::string command = "aerovane simulate";
  // A mission file takes the place of the mission number.
  command += o.missionFile.empty() ? " --mission " + std::to_string(o.mission)
                                   : " --mission-file " + Quoted(o.missionFile);
  if (!o.plane.empty()) command += " --plane " + Quoted(o.plane);
  if (!o.sub.empty()) command += " --sub " + o.sub;
  command += " --seed " + std::to_string(o.seed) + " --frames " + std::to_string(o.frames);
  // o.script is set by RunSoak only when there is input, which is exactly when the autopilot is
  // off.
  command += o.autopilot ? " --autopilot" : " --script " + Quoted(o.script);
  return command;
}

SoakTotals RunSoak(BattleTables& tables, const SoakMissions& missions, const SoakOptions& options,
                   std::FILE* log) {
  SoakTotals totals;
  common::Rng rng(options.seed);
  // This overload throws when the folder cannot be made, ending the soak before any battle.
  std::filesystem::create_directories(options.faultFolder);
  for (int number = 1; number <= options.battles; ++number) {
    SoakBattle battle;
    ChooseMission(rng, missions, battle);
    const std::string base =
        (std::filesystem::path(options.faultFolder) / ("battle-" + std::to_string(number)))
            .string();
    std::vector<std::string> faults;
    const auto fault = [&](const std::string& text) { faults.push_back(text); };

    // Mission messages belong to the mission's author, not to the soak.
    missions::MissionErrorScope errors({});
    missions::MissionFile file;
    if (!battle.options.missionFile.empty() &&
        !OpenUserMission(tables, battle.options.missionFile, file, errors)) {
      fault("the mission file cannot be read");
    }
    // Runs after the file is opened, so the user mission record holds its header. The draws are
    // taken even when opening failed, keeping later battles the same.
    ChooseLoadout(rng, tables, tables.missions[battle.options.mission], options.frames, battle);
    if (!battle.input.empty()) {
      battle.options.script = base + ".input";
      WriteFile(battle.options.script, battle.input);
    }
    // Written first, so that a crash leaves it too.
    WriteFile(base + ".txt", ReproduceCommand(battle) + "\n");

    auto simulation = std::make_unique<Simulation>(tables.simulation());
    std::string error;
    // Set-up is skipped when the mission file already failed. Either failure leaves setUp false,
    // so no frames run and no replay is saved.
    if (faults.empty() && !simulation->SetUp(battle.options, error)) fault("set-up: " + error);
    const bool setUp = faults.empty();
    if (setUp) {
      const world::World& w = simulation->world();
      world::InvariantChecker checker(w);
      // Checked once before any frame, so a world that is broken after set-up is caught at frame
      // 0.
      faults = checker.Check(w);
      // Stops at the first fault, at the battle's end or at the frame limit.
      while (faults.empty() && w.BattleOver == 0 && w.BattleFrame < options.frames) {
        const auto start = std::chrono::steady_clock::now();
        simulation->RunFrame();
        // Only RunFrame is timed, not the invariant check.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Strictly greater, so on a tie the earlier frame stays the slowest.
        if (ms > totals.slowestFrameMs) {
          totals.slowestFrameMs = ms;
          totals.slowestBattle = number;
          totals.slowestFrame = w.BattleFrame;
        }
        faults = checker.Check(w);
      }
      // Frames of a faulty battle count too, up to the frame where it stopped.
      totals.frames += w.BattleFrame;
      // As the results screen titles it; a battle still flying at the
      // frame limit counts by its result when that is already decided.
      const bool airBattle = tables.missions[battle.options.mission].MissionFlags.has(
          world::MissionFlag::DogfightMode);
      // A settled air battle counts as over, never as won or lost. Other missions succeed on
      // TimeResult 1 and fail once over or on -1. Anything else is undecided.
      if (w.TimeResult == 1 && !airBattle) {
        ++totals.succeeded;
      } else if (w.BattleOver != 0 && airBattle) {
        ++totals.airBattlesOver;
      } else if (w.BattleOver != 0 || w.TimeResult == -1) {
        ++totals.failed;
      } else {
        ++totals.undecided;
      }
      // Only camps 1 and 2 are totalled.
      for (int side : {1, 2}) {
        const world::SideFigures f = world::ComputeSideFigures(w.Camps[side]);
        totals.unitsLost += f.AircraftLost() + f.GroundLost();
      }
      totals.playerKills += w.Counters.SoloKills + w.Counters.SharedKills;
    }
    // Counted even when set-up failed, so battles can exceed the frames' battles.
    ++totals.battles;

    if (faults.empty()) {
      // A clean battle leaves nothing behind in the fault folder.
      std::filesystem::remove(base + ".txt");
      if (!battle.input.empty()) std::filesystem::remove(battle.options.script);
      continue;
    }
    ++totals.faultyBattles;
    std::string keep;
    // The battle's replay plays it again up to its faulty frame.
    if (setUp && replay::SaveReplayFile(base + ".avr", simulation->recording(), error)) {
      keep += "aerovane simulate --replay " + Quoted(base + ".avr") + "\n";
    }
    for (const std::string& f : faults) {
      const std::string line = "battle " + std::to_string(number) + ": " + f;
      keep += line + "\n";
      totals.faults.push_back(line);
      std::fprintf(log, "soak: %s\n", line.c_str());
    }
    // Appended after the command written before the run, so the file holds the command, then the
    // replay and then the faults.
    common::AppendToFile(base + ".txt", keep);
    std::fprintf(log, "soak: battle %d again: %s\n", number, ReproduceCommand(battle).c_str());
  }
  return totals;
}

std::string SoakSummary(const SoakTotals& t, double wallSeconds) {
  char slowest[96];
  // snprintf truncates rather than overflowing the fixed buffer if the figures run long.
  std::snprintf(slowest, sizeof slowest, "%.3f ms (battle %d, frame %lld)", t.slowestFrameMs,
                t.slowestBattle, static_cast<long long>(t.slowestFrame));
  char wall[32];
  std::snprintf(wall, sizeof wall, "%.1f s", wallSeconds);
  std::ostringstream out;
  out << "battles        " << t.battles << "\n"
      << "frames         " << t.frames << "\n"
      << "results        " << t.succeeded << " succeeded, " << t.failed << " failed, "
      << t.airBattlesOver << " air battles over, " << t.undecided
      << " undecided at the frame limit\n"
      << "units lost     " << t.unitsLost << " (the player's kills " << t.playerKills << ")\n"
      << "slowest frame  " << slowest << "\n"
      << "faults         " << t.faults.size() << " in " << t.faultyBattles << " battles\n"
      << "wall time      " << wall << "\n";
  return out.str();
}

int RunSoakCommand(const SoakOptions& options, const GameFolders& folders) {
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  const SoakMissions missions = ListSoakMissions(*tables, folders.data);
  const auto start = std::chrono::steady_clock::now();
  const SoakTotals totals = RunSoak(*tables, missions, options, stderr);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fputs(SoakSummary(totals, wall).c_str(), stdout);
  // The status follows the fault lines, so a battle that faulted always gives 1.
  return totals.faults.empty() ? 0 : 1;
}

}  // namespace avn::shell
