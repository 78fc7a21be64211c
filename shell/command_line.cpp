/*
 * Builds the CLI11 parser for the game and its five subcommands (simulate, report, check, soak,
 * dump), then parses the arguments. The game's own options sit on the program itself; each
 * subcommand gets the common options through AddCommand, then its own from its module. Options
 * write straight into `out` by reference or through callbacks, so `out` must outlive the parse.
 * Afterwards the parsed subcommand's name is stored, or left empty for the game.
 */
#include "shell/command_line.h"

#include <CLI/CLI.hpp>

#include <string>

#include "shell/version.h"

namespace avn::shell {

namespace {

// The game's own options, past the title and the menus or in a window.
void AddGameOptions(CLI::App& app, CommandLine& out) {
  // --version prints "aerovane" and kVersionNumber and ends the parse through CLI11's success
  // path.
  app.set_version_flag("--version", std::string("aerovane ") + kVersionNumber);
  app.add_flag("--print-paths", out.printPaths,
               "Print where each file is read from and written to, and end");
  auto* window = app.add_flag("--window", out.window, "Play in a window, without the start-up dialog");
  auto* full = app.add_flag("--fullscreen", out.fullScreen,
                            "Play full screen, without the start-up dialog");
  // Giving both --window and --fullscreen is a parse error rather than one winning silently.
  window->excludes(full);
  // The numbers are absent unless given.
  app.add_option_function<std::uint64_t>(
         "--seed", [&out](const std::uint64_t& seed) { out.seed = seed; },
         "The random seed (default: the clock)")
      ->transform(WholeNumber<std::uint64_t>(0));
  app.add_flag("--headless", out.headless, "No window and no sound device, on a virtual clock");
  // As with --seed, the callback sets the optional only when the option appears, so an absent
  // --frames stays empty instead of becoming 0.
  app.add_option_function<std::int64_t>(
         "--frames", [&out](const std::int64_t& frames) { out.frames = frames; },
         "End the run after N frames")
      ->transform(WholeNumber<std::int64_t>(0));
  app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
  // Each script line names a frame, a key and whether it goes down or up.
  app.add_option("--script", out.script, "Input script: one 'FRAME KEY down|up' a line");
  app.add_flag("--trace", out.trace, "Print each scene change to stderr");
  // Only the thread count has a default worth showing; the other numbers
  // are absent unless given.
  app.add_option("--threads", out.threads, "Threads that draw the frame")
      ->capture_default_str()
      ->check(CLI::Range(1, 16));
  // Any value other than the three names fails the parse; the default "auto" is shown in the help.
  app.add_option("--present", out.present,
                 "How the frame reaches the window: through a GPU texture, or straight into the "
                 "window's pixels (auto: the window's pixels where the GPU is a software one)")
      ->capture_default_str()
      ->check(CLI::IsMember({"auto", "texture", "surface"}));
  // MissionNumber runs first and rewrites the text to plain decimal ("007" becomes "7"), then the
  // callback fills the optional.
  auto* missionOption =
      app.add_option_function<int>(
             "--mission", [&out](const int& mission) { out.mission = mission; },
             "Start this mission's battle at once, past the title and the menus")
          ->transform(MissionNumber());
  auto* planeOption =
      app.add_option("--plane", out.plane, "The player's aircraft for --mission (a type name)");
  auto* missionFileOption = app.add_option(
      "--mission-file", out.missionFile,
      "Start the battle of this user mission file (.apm) at once, from any folder");
  // Both pick the battle to start, so only one is allowed.
  missionFileOption->excludes(missionOption);
  auto* autopilotFlag =
      app.add_flag("--autopilot", out.autopilot,
                   "The computer flies the player's aircraft, as one of its side's own");
  app.add_option("--record", out.record,
                 "Write each battle's replay to this file too (the last battle's is always kept "
                 "in lastbattle.avr, see --print-paths)");
  // Side 1 lands at index 0 and side 2 at index 1.
  AddDemoSideOptions(app, [&out](int side, const missions::DogfightSide& read) {
    out.demoSides[static_cast<std::size_t>(side - 1)] = read;
  });
  app.add_flag("--demo-no-observer", out.demoNoObserver,
               "The dogfight demonstration without its observer: the player flies the first "
               "aircraft of side 1 (with --autopilot the view rides with it)");
  // The replay sets its battle up itself.
  auto* replayOption = app.add_option(
      "--replay", out.replay,
      "Play this replay back at once; P pauses, F fast-forwards, the controls take over");
  // A replay sets its own battle up, so every option that picks or flies the battle is refused
  // beside it; the two demo sides are looked up by the names AddDemoSideOptions gave them.
  for (CLI::Option* other : {missionOption, missionFileOption, planeOption, autopilotFlag,
                             app.get_option("--demo-side1"), app.get_option("--demo-side2")}) {
    replayOption->excludes(other);
  }
}

// A subcommand with the common options; its own are added by its module.
CLI::App* AddCommand(CLI::App& app, CommandLine& out, const std::string& name,
                     const std::string& description) {
  // Each subcommand is prepared before its options are added, so they take its defaults.
  CLI::App* command = AddSubcommand(app, name, description);
  AddCommonOptions(*command, out.common);
  return command;
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out) {
  CLI::App app{"Aerovane: side-view air combat of the Second World War", "aerovane"};
  // Must come before any option is added: CLI11's option_defaults apply only to options created
  // after them.
  PrepareCommand(app);
  AddCommonOptions(app, out.common);
  AddGameOptions(app, out);
  AddSimulateOptions(
      *AddCommand(app, out, "simulate",
                  "Run a battle headless without drawing and print a JSON summary: --mission N "
                  "or --mission-file FILE.apm [--plane NAME] [--sub none|bomb|rocket|torpedo|rpack] "
                  "[--frames F] [--seed S] [--script FILE] [--autopilot] [--to-end] [--demo-side1 "
                  "TYPE,COUNT,SKILL[,random]] [--demo-side2 ...] [--demo-no-observer] [--record "
                  "FILE.avr] [--units], or play a replay back: --replay FILE.avr [--record "
                  "FILE.avr] [--units]"),
      out.simulate);
  AddReportOptions(*AddCommand(app, out, "report",
                               "Play a replay back headless and write its battle report as one "
                               "HTML page with the charts inline: FILE.avr [-o PAGE.html]"),
                   out.report);
  AddCheckOptions(*AddCommand(app, out, "check",
                              "Read mission files (.apm) as the game does and print every "
                              "problem with its line: FILE... [--json]; exit status 1 when there "
                              "is any"),
                  out.check);
  // Created with an empty description.
  CLI::App* soak = AddCommand(app, out, "soak", "");
  AddSoakOptions(*soak, out.soak);
  AddDumpOptions(*AddCommand(app, out, "dump",
                             "Print a table of the game as JSON: catalogue, weapons, missions or "
                             "selection"),
                 out.dumpTable);
  // Zero subcommands means the game; more than one is a parse error.
  app.require_subcommand(0, 1);
  // Runs after the parse; since PrepareCommand allows extras, this is what turns a stray word or
  // mistyped option into an error.
  app.callback([&app] { RefuseUnknownWords(app); });
  // A bad word for check or report ends with status 2, as their results
  // use 1; the game and the other commands end with 1.
  const ParseOutcome outcome = ParseCommand(app, argc, argv, [](const CLI::App& command) {
    // For example, "aerovane check --bogus" ends with 2, while "aerovane --bogus" or "aerovane
    // dump --bogus" ends with 1.
    return command.get_name() == "check" || command.get_name() == "report" ? 2 : 1;
  });
  // Only parsed subcommands are listed and at most one is allowed, so this leaves its name, or
  // leaves subcommand empty.
  for (const CLI::App* command : app.get_subcommands()) out.subcommand = command->get_name();
  return outcome;
}

}  // namespace avn::shell
