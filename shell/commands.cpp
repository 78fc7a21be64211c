#include "shell/commands.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "missions/builtin/builtin_missions.h"
#include "missions/mission_dump.h"
#include "missions/user/mission_check.h"
#include "shell/battle_tables.h"
#include "shell/simulate.h"
#include "units/dump.h"
#include "world/world.h"

namespace avn::shell {

int RunSimulate(const std::vector<std::string>& args, const GameFolders& folders) {
  SimulateOptions options;
  std::string error;
  if (!ParseSimulateArgs(args, options, error)) {
    std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
    return 1;
  }
  replay::Replay playback;
  if (!options.replay.empty()) {
    if (!runner::LoadCheckedReplay(options.replay, kVersionText, folders.UserMissionParents(),
                                   playback, error)) {
      std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
      return 1;
    }
    const SimulateOptions given = options;
    options = OptionsOfReplay(playback.Header);
    options.replay = given.replay;
    options.record = given.record;
    options.units = given.units;
  }
  if (!missions::MissionIsPlayable(options.mission)) {
    std::fprintf(stderr, "aerovane simulate: mission %d cannot be played\n", options.mission);
    return 1;
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  // Messages name the section of a mission file they were raised in, as the
  // game's error box does.
  missions::MissionErrorScope errors([](const missions::MissionFileMessage& m) {
    std::fprintf(stderr, "aerovane simulate: mission error: [%s]%s\n", m.Section.c_str(),
                 m.Text.c_str());
  });
  missions::MissionFile file;
  if (!options.missionFile.empty() &&
      !OpenUserMission(*tables, options.missionFile, file, errors)) {
    std::fprintf(stderr, "aerovane simulate: the mission file %s cannot be read\n",
                 options.missionFile.c_str());
    return 1;
  }
  auto simulation = std::make_unique<Simulation>(tables->simulation());
  if (!simulation->SetUp(options, error, options.replay.empty() ? nullptr : &playback)) {
    std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  simulation->Run();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!options.record.empty() &&
      !replay::SaveReplayFile(options.record, simulation->recording(), error)) {
    std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
    return 1;
  }
  if (!simulation->divergence().empty()) {
    std::fprintf(stderr, "aerovane simulate: replay %s left the recorded battle at %s\n",
                 options.replay.c_str(), simulation->divergence().c_str());
    return 1;
  }
  std::printf("%s\n", simulation->SummaryJson(wallMs).c_str());
  return 0;
}

int RunCheck(const std::vector<std::string>& args, const GameFolders& folders) {
  bool json = false;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      std::fprintf(stderr, "aerovane check: unknown option '%s'\n", arg.c_str());
      return 2;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) {
    std::fprintf(stderr, "aerovane check: no mission file given (FILE.apm... [--json])\n");
    return 2;
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  const missions::CheckTables checkTables{tables->units.Catalogue, tables->units.Weapons,
                                          tables->units.Selection, tables->skins};
  std::vector<missions::CheckResult> results;
  bool clean = true;
  for (const std::string& path : paths) {
    results.push_back(missions::CheckMissionFile(missions::LoadMissionFile(path), checkTables));
    const missions::CheckResult& r = results.back();
    clean = clean && r.Readable && r.Messages.empty();
    if (!json) std::fputs(missions::CheckResultText(r).c_str(), stdout);
  }
  if (json) std::fputs(missions::CheckResultsJson(results).c_str(), stdout);
  return clean ? 0 : 1;
}

int RunDump(const std::string& what, const GameFolders& folders) {
  if (what != "catalogue" && what != "weapons" && what != "missions" && what != "selection") {
    std::fprintf(stderr,
                 "aerovane dump: unknown table '%s' (known: catalogue, weapons, missions, "
                 "selection)\n",
                 what.c_str());
    return 1;
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  std::string json;
  if (what == "catalogue") json = units::CatalogueJson(tables->units.Catalogue);
  if (what == "weapons") {
    json = units::WeaponsJson(tables->units.Weapons, tables->units.HitPermission);
  }
  if (what == "missions") json = missions::MissionsJson(tables->missions);
  if (what == "selection") {
    json = units::SelectionJson(tables->units.Catalogue, tables->units.Selection);
  }
  std::fputs(json.c_str(), stdout);
  return 0;
}

}  // namespace avn::shell
