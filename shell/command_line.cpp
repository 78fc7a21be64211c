#include "shell/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "common/language.h"
#include "shell/version.h"

namespace avn::shell {

ParseOutcome ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Aerovane: side-view air combat of the Second World War", "aerovane"};
  app.set_version_flag("--version", std::string("aerovane ") + kVersionNumber);
  app.add_option("--data-dir", out.dataDir,
                 "Run portable from this folder: the data is read and every file written there");
  app.add_option("--lang", out.language,
                 "The language of the game's texts: auto (from LC_ALL, LC_MESSAGES, LANG), ja or en; "
                 "overrides the options' Language for this run")
      ->check([](const std::string& code) {
        return code == "auto" || common::IsLanguageCode(code) ? std::string() : "not a language code: " + code;
      });
  app.add_flag("--print-paths", out.printPaths,
               "Print where each file is read from and written to, and end");
  auto* window = app.add_flag("--window", out.window, "Play in a window, without the start-up dialog");
  auto* full = app.add_flag("--fullscreen", out.fullScreen,
                            "Play full screen, without the start-up dialog");
  window->excludes(full);
  std::uint64_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "The random seed (default: the clock)");
  app.add_flag("--headless", out.headless, "No window and no sound device, on a virtual clock");
  std::int64_t frames = 0;
  auto* framesOption =
      app.add_option("--frames", frames, "End the run after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
  app.add_option("--script", out.script, "Input script: one 'FRAME KEY down|up' a line");
  app.add_flag("--trace", out.trace, "Print each scene change to stderr");
  // Only the thread count has a default worth showing; the other numbers
  // are absent unless given.
  app.add_option("--threads", out.threads, "Threads that draw the frame")
      ->capture_default_str()
      ->check(CLI::Range(1, 16));
  app.add_option("--present", out.present,
                 "How the frame reaches the window: through a GPU texture, or straight into the "
                 "window's pixels (auto: the window's pixels where the GPU is a software one)")
      ->capture_default_str()
      ->check(CLI::IsMember({"auto", "texture", "surface"}));
  int mission = 0;
  auto* missionOption = app.add_option(
      "--mission", mission, "Start this mission's battle at once, past the title and the menus");
  auto* planeOption =
      app.add_option("--plane", out.plane, "The player's aircraft for --mission (a type name)");
  auto* missionFileOption = app.add_option(
      "--mission-file", out.missionFile,
      "Start the battle of this user mission file (.apm) at once, from any folder");
  missionFileOption->excludes(missionOption);
  auto* autopilotFlag =
      app.add_flag("--autopilot", out.autopilot,
                   "The computer flies the player's aircraft, as one of its side's own");
  app.add_option("--record", out.record,
                 "Write each battle's replay to this file too (the last battle's is always kept "
                 "in lastbattle.avr, see --print-paths)");
  std::array<std::string, 2> demo;
  std::array<CLI::Option*, 2> demoOptions{};
  for (int k = 0; k < 2; ++k) {
    demoOptions[k] = app.add_option(
        "--demo-side" + std::to_string(k + 1), demo[k],
        "Side " + std::to_string(k + 1) +
            " of the dogfight demonstration (mission 999): TYPE,COUNT,SKILL[,random], "
            "SKILL 0 (trainee) to 4 (ace)");
  }

  app.add_flag("--demo-no-observer", out.demoNoObserver,
               "The dogfight demonstration without its observer: the player flies the first "
               "aircraft of side 1 (with --autopilot the view rides with it)");
  // The replay sets its battle up itself.
  auto* replayOption = app.add_option(
      "--replay", out.replay,
      "Play this replay back at once; P pauses, F fast-forwards, the controls take over");
  for (CLI::Option* other : {missionOption, missionFileOption, planeOption, autopilotFlag,
                             demoOptions[0], demoOptions[1]}) {
    replayOption->excludes(other);
  }

  auto* simulate = app.add_subcommand(
      "simulate",
      "Run a battle headless without drawing and print a JSON summary: --mission N "
      "or --mission-file FILE.apm "
      "[--plane NAME] [--sub none|bomb|rocket|torpedo|rpack] [--frames F] [--seed S] "
      "[--script FILE] [--autopilot] [--to-end] [--demo-side1 TYPE,COUNT,SKILL[,random]] "
      "[--demo-side2 ...] [--demo-no-observer] [--record FILE.avr] [--units], or play a replay "
      "back: --replay FILE.avr [--record FILE.avr] [--units]");
  simulate->prefix_command();
  auto* report = app.add_subcommand(
      "report",
      "Play a replay back headless and write its battle report as one HTML page with the charts "
      "inline: FILE.avr [-o PAGE.html]");
  report->prefix_command();
  auto* check = app.add_subcommand(
      "check",
      "Read mission files (.apm) as the game does and print every problem with its line: "
      "FILE... [--json]; exit status 1 when there is any");
  check->prefix_command();
  auto* soak = app.add_subcommand(
      "soak",
      "Run many random battles headless, checking the world after every frame, and print a "
      "summary: --battles N [--frames F] [--seed S] [--faults DIR]; a faulty battle leaves the "
      "command that plays it again in DIR (soak-faults); exit status 1 when there is any");
  soak->prefix_command();
  auto* dump = app.add_subcommand(
      "dump", "Print a table of the game as JSON: catalogue, weapons, missions or selection");
  std::string table;
  dump->add_option("table", table, "The table to print")->required();
  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return {false, app.exit(e)};
  }
  if (seedOption->count() > 0) out.seed = seed;
  if (missionOption->count() > 0) {
    if (mission < 0 || mission > 1000) {
      std::fprintf(stderr, "aerovane: --mission %d: mission numbers run from 0 to 1000\n", mission);
      return {false, 1};
    }
    out.mission = mission;
  }
  for (int k = 0; k < 2; ++k) {
    if (demoOptions[k]->count() == 0) continue;
    missions::DogfightSide side;
    std::string error;
    if (!missions::ParseDogfightSide(demo[k], side, error)) {
      std::fprintf(stderr, "aerovane: --demo-side%d %s\n", k + 1, error.c_str());
      return {false, 1};
    }
    out.demoSides[k] = side;
  }
  if (simulate->parsed()) {
    out.subcommand = "simulate";
    out.subcommandArgs = simulate->remaining();
  } else if (report->parsed()) {
    out.subcommand = "report";
    out.subcommandArgs = report->remaining();
  } else if (soak->parsed()) {
    out.subcommand = "soak";
    out.subcommandArgs = soak->remaining();
  } else if (check->parsed()) {
    out.subcommand = "check";
    out.subcommandArgs = check->remaining();
  } else if (dump->parsed()) {
    out.subcommand = "dump";
    out.subcommandArgs = {table};
  }
  if (framesOption->count() > 0) out.frames = frames;
  return {};
}

}  // namespace avn::shell
