/*
 * Runs the subcommands that need no window. Each Add...Options binds a subcommand's words to an
 * options struct and refuses missing or unknown ones in the subcommand's callback, before the
 * matching Run... is called. Each Run... builds the battle tables from the game folders, does its
 * work and returns the exit status. Failures are one line on stderr that starts with the command's
 * name, and results go to stdout.
 */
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
#include "shell/command_options.h"
#include "shell/simulate.h"
#include "units/dump.h"
#include "world/world.h"

namespace avn::shell {

int RunSimulate(SimulateOptions options, const GameFolders& folders, const common::TextCatalogue& texts) {
  std::string error;
  replay::Replay playback;
  if (!options.replay.empty()) {
    if (!runner::LoadCheckedReplay(options.replay, kVersionText, folders.UserMissionParents(),
                                   playback, error)) {
      std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
      return 1;
    }
    // The replay's header decides the battle. Only the replay path, the record file and the units
    // option from the command line outlast it.
    const SimulateOptions given = options;
    options = OptionsOfReplay(playback.Header);
    options.replay = given.replay;
    options.record = given.record;
    options.units = given.units;
  }
  // This check comes after the replay's options are taken, so a replay's own mission is checked
  // too.
  if (!missions::MissionIsPlayable(options.mission)) {
    std::fprintf(stderr, "aerovane simulate: mission %d cannot be played\n", options.mission);
    return 1;
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  // Messages name the section of a mission file they were raised in, as the
  // game's error box does.
  missions::MissionErrorScope errors([&texts](const missions::MissionFileMessage& m) {
    std::fprintf(stderr, "aerovane simulate: mission error: [%s]%s\n", m.Section.c_str(),
                 texts.Tr(m.Text).c_str());
  });
  missions::MissionFile file;
  if (!options.missionFile.empty() &&
      !OpenUserMission(*tables, options.missionFile, file, errors)) {
    std::fprintf(stderr, "aerovane simulate: the mission file %s cannot be read\n",
                 options.missionFile.c_str());
    return 1;
  }
  auto simulation = std::make_unique<Simulation>(tables->simulation());
  // The playback goes in only when a replay was given. Otherwise SetUp gets null and plays the
  // options as given.
  if (!simulation->SetUp(options, error, options.replay.empty() ? nullptr : &playback)) {
    std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
    return 1;
  }
  // The wall time covers only Run, not the set-up, and goes into the JSON summary.
  const auto start = std::chrono::steady_clock::now();
  simulation->Run();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The recording is saved before the divergence check, so a replay that left its battle is still
  // written to --record.
  if (!options.record.empty() &&
      !replay::SaveReplayFile(options.record, simulation->recording(), error)) {
    std::fprintf(stderr, "aerovane simulate: %s\n", error.c_str());
    return 1;
  }
  // A replay that left its recorded battle returns 1 without printing the summary.
  if (!simulation->divergence().empty()) {
    std::fprintf(stderr, "aerovane simulate: replay %s left the recorded battle at %s\n",
                 options.replay.c_str(), simulation->divergence().c_str());
    return 1;
  }
  std::printf("%s\n", simulation->SummaryJson(wallMs, texts).c_str());
  return 0;
}

void AddReportOptions(CLI::App& command, ReportOptions& options) {
  command.add_option("replay", options.replay, "The replay")->type_name("FILE.avr");
  command.add_option("-o", options.page,
                     "Where the page goes (default: beside the replay, named as it with .html)")
      ->type_name("PAGE.html");
  command.callback([&command, &options] {
    // CLI11 leaves the words it did not take in remaining(). A word that is not an option, "-"
    // alone included, is a second replay, so "report a.avr b.avr" fails here. A word that starts
    // with '-' falls through to RefuseUnknownWords, which names it.
    for (const std::string& word : command.remaining()) {
      if (word.size() < 2 || word.front() != '-') {
        throw CLI::ValidationError("one replay at a time");
      }
    }
    RefuseUnknownWords(command);
    if (options.replay.empty()) throw CLI::ValidationError("no replay given (FILE.avr [-o PAGE.html])");
  });
}

int RunReport(const ReportOptions& options, const GameFolders& folders,
              const common::TextCatalogue& texts) {
  const std::string& replayPath = options.replay;
  std::string pagePath = options.page;
  if (pagePath.empty()) {
    // Only a dot after the last '/' is an extension. "runs/b.avr" gives "runs/b.html", while
    // "runs.v2/b" has no extension and gives "runs.v2/b.html".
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
  // The stream is checked after close, so a failed open, write or flush all end in the same
  // "cannot be written" line.
  std::ofstream page(pagePath, std::ios::binary | std::ios::trunc);
  page << report::ReportHtml(battle, texts);
  page.close();
  if (!page) {
    std::fprintf(stderr, "aerovane report: %s cannot be written\n", pagePath.c_str());
    return 1;
  }
  // The page is written even for a replay that diverged, but the status is still 1.
  if (!battle.Divergence.empty()) {
    std::fprintf(stderr, "aerovane report: replay %s left the recorded battle at %s\n",
                 replayPath.c_str(), battle.Divergence.c_str());
    return 1;
  }
  return 0;
}

void AddCheckOptions(CLI::App& command, CheckOptions& options) {
  command.add_option("files", options.files, "The mission files")->type_name("FILE.apm...");
  command.add_flag("--json", options.json, "Print one JSON document");
  command.callback([&command, &options] {
    RefuseUnknownWords(command);
    if (options.files.empty()) {
      throw CLI::ValidationError("no mission file given (FILE.apm... [--json])");
    }
  });
}

int RunCheck(const CheckOptions& options, const GameFolders& folders,
             const common::TextCatalogue& texts) {
  const bool json = options.json;
  const std::vector<std::string>& paths = options.files;
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  // The checker reads the catalogue, weapons, selection and skins from the same tables the game
  // builds.
  const missions::CheckTables checkTables{tables->units.Catalogue, tables->units.Weapons,
                                          tables->units.Selection, tables->skins};
  std::vector<missions::CheckResult> results;
  bool clean = true;
  // Every file is checked even after one fails. The run is clean only when every file was readable
  // and had no messages.
  for (const std::string& path : paths) {
    results.push_back(missions::CheckMissionFile(missions::LoadMissionFile(path), checkTables));
    const missions::CheckResult& r = results.back();
    clean = clean && r.Readable && r.Messages.empty();
    // Text is printed file by file as each is checked. JSON waits for all the results so that the
    // output is one document.
    if (!json) std::fputs(missions::CheckResultText(r, texts).c_str(), stdout);
  }
  if (json) std::fputs(missions::CheckResultsJson(results, texts).c_str(), stdout);
  return clean ? 0 : 1;
}

void AddDumpOptions(CLI::App& command, std::string& table) {
  command.add_option("table", table, "The table: catalogue, weapons, missions or selection")
      ->type_name("TABLE");
  command.callback([&command, &table] {
    RefuseUnknownWords(command);
    if (table.empty()) throw CLI::ValidationError("which table? (catalogue, weapons, missions or selection)");
  });
}

int RunDump(const std::string& what, const GameFolders& folders, const common::TextCatalogue& texts) {
  // The callback only refuses an empty name. An unknown name is refused here, before any tables
  // are loaded.
  if (what != "catalogue" && what != "weapons" && what != "missions" && what != "selection") {
    std::fprintf(stderr,
                 "aerovane dump: unknown table '%s' (known: catalogue, weapons, missions, "
                 "selection)\n",
                 what.c_str());
    return 1;
  }
  std::unique_ptr<BattleTables> tables = BuildBattleTables(folders);
  std::string json;
  // At most one of these branches matches, and the name check above makes sure that one does.
  if (what == "catalogue") json = units::CatalogueJson(tables->units.Catalogue, texts);
  if (what == "weapons") {
    json = units::WeaponsJson(tables->units.Weapons, tables->units.HitPermission, texts);
  }
  if (what == "missions") json = missions::MissionsJson(tables->missions, texts);
  if (what == "selection") {
    json = units::SelectionJson(tables->units.Catalogue, tables->units.Selection, texts);
  }
  std::fputs(json.c_str(), stdout);
  return 0;
}

}  // namespace avn::shell
