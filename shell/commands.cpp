#include "shell/commands.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "missions/builtin/builtin_missions.h"
#include "missions/mission_dump.h"
#include "missions/user/mission_check.h"
#include "report/replay_report.h"
#include "report/report_html.h"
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
                 m.Text.Text().c_str());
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

int RunReport(const std::vector<std::string>& args, const GameFolders& folders,
              const common::TextCatalogue& texts) {
  std::string replayPath;
  std::string pagePath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      pagePath = args[++i];
    } else if (args[i].size() > 1 && args[i].front() == '-') {
      std::fprintf(stderr, "aerovane report: unknown option '%s'\n", args[i].c_str());
      return 2;
    } else if (replayPath.empty()) {
      replayPath = args[i];
    } else {
      std::fprintf(stderr, "aerovane report: one replay at a time\n");
      return 2;
    }
  }
  if (replayPath.empty()) {
    std::fprintf(stderr, "aerovane report: FILE.avr [-o PAGE.html]\n");
    return 2;
  }
  if (pagePath.empty()) {
    const std::size_t dot = replayPath.rfind('.');
    const std::size_t slash = replayPath.rfind('/');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    pagePath = (extension ? replayPath.substr(0, dot) : replayPath) + ".html";
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  const report::BattleReport battle = report::ReportOfReplayFile(tables->simulation(), replayPath, folders.UserMissionParents());
  if (!battle.Error.empty()) {
    std::fprintf(stderr, "aerovane report: %s\n", battle.Error.c_str());
    return 1;
  }
  std::ofstream page(pagePath, std::ios::binary | std::ios::trunc);
  page << report::ReportHtml(battle, texts);
  page.close();
  if (!page) {
    std::fprintf(stderr, "aerovane report: %s cannot be written\n", pagePath.c_str());
    return 1;
  }
  if (!battle.Divergence.empty()) {
    std::fprintf(stderr, "aerovane report: replay %s left the recorded battle at %s\n",
                 replayPath.c_str(), battle.Divergence.c_str());
    return 1;
  }
  return 0;
}

int RunCheck(const std::vector<std::string>& args, const GameFolders& folders,
             const common::TextCatalogue& texts) {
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
    if (!json) std::fputs(missions::CheckResultText(r, texts).c_str(), stdout);
  }
  if (json) std::fputs(missions::CheckResultsJson(results, texts).c_str(), stdout);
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
  const common::TextCatalogue texts;  // the tables' own Japanese texts
  std::string json;
  if (what == "catalogue") json = units::CatalogueJson(tables->units.Catalogue, texts);
  if (what == "weapons") {
    json = units::WeaponsJson(tables->units.Weapons, tables->units.HitPermission, texts);
  }
  if (what == "missions") json = missions::MissionsJson(tables->missions);
  if (what == "selection") {
    json = units::SelectionJson(tables->units.Catalogue, tables->units.Selection, texts);
  }
  std::fputs(json.c_str(), stdout);
  return 0;
}

}  // namespace avn::shell
