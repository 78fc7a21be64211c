/*
 * Runs the program once from the parsed command line and returns the process exit status. It first
 * chooses the game folders. It hands a subcommand (simulate, report, soak, check, dump) to its
 * runner and returns that runner's status. Otherwise it copies the command line into RunSettings,
 * starts a headless or SDL platform and runs the game's frame loop. The loop ends on a terminate
 * request, an end signal or the --frames cap; after it, an optional screenshot is written and the
 * game is shut down.
 */
#include "shell/run_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/game_path.h"
#include "common/language.h"
#include "presentation/headless/headless_platform.h"
#include "presentation/sdl/sdl_keys.h"
#include "presentation/sdl/sdl_platform.h"
#include "shell/commands.h"
#include "shell/end_signals.h"
#include "shell/game.h"
#include "shell/simulate.h"
#include "shell/soak.h"

namespace avn::shell {

namespace {

// Gives 1 so that callers can return Fail(...) straight as the exit status.
int Fail(const std::string& message) {
  std::fprintf(stderr, "aerovane: %s\n", message.c_str());
  return 1;
}

std::string ExecutableFolder(const std::string& executablePath) {
  char resolved[PATH_MAX];
  // readlink writes no terminating NUL, so the returned length n builds the string and one byte of
  // the buffer is kept spare; when the link cannot be read (n <= 0), the folder of the path the
  // program was started by is used.
  const ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  return n > 0 ? common::FolderOf(std::string(resolved, static_cast<std::size_t>(n)))
               : common::FolderOf(executablePath);
}

// The subcommands speak the language of --lang, else of the locale.
common::TextCatalogue SubcommandTexts(const CommandLine& commandLine, const GameFolders& folders) {
  // An empty --lang becomes the automatic choice; the chooser reads the environment through getenv
  // and is given, as a test, whether a catalogue for a code exists in the data folder.
  const std::string code = common::ChooseLanguage(
      commandLine.common.language.empty() ? common::kAutoLanguage : commandLine.common.language,
      [](const char* name) { return std::getenv(name); },
      [&folders](std::string_view c) { return common::HasCatalogue(folders.data, c); });
  std::string error;
  common::TextCatalogue texts = common::LoadCatalogue(folders.data, code, &error);
  // A load error is printed but does not stop the subcommand, which runs with whatever
  // LoadCatalogue returned.
  if (!error.empty()) std::fprintf(stderr, "aerovane: %s\n", error.c_str());
  return texts;
}

bool IsReadableFolder(const std::string& path) {
  struct stat st;
  // The path must exist, be a directory, and be readable and enterable (R_OK | X_OK) by this
  // process.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

int RunGame(const CommandLine& commandLine, const std::string& executablePath) {
  RunSettings settings;
  settings.folders = ChooseGameFolders(ExecutableFolder(executablePath), commandLine.common.dataDir,
                                       [](const char* name) { return std::getenv(name); });
  const GameFolders& folders = settings.folders;
  // --print-paths answers before any subcommand or folder check runs.
  if (commandLine.printPaths) {
    std::fputs(DescribeGameFolders(folders).c_str(), stdout);
    return 0;
  }
  // Subcommands return their own status before the data folder is checked; soak alone is given no
  // text catalogue.
  if (commandLine.subcommand == "simulate") {
    return RunSimulate(commandLine.simulate, folders, SubcommandTexts(commandLine, folders));
  }
  if (commandLine.subcommand == "report") {
    return RunReport(commandLine.report, folders, SubcommandTexts(commandLine, folders));
  }
  if (commandLine.subcommand == "soak") return RunSoakCommand(commandLine.soak, folders);
  if (commandLine.subcommand == "check") {
    return RunCheck(commandLine.check, folders, SubcommandTexts(commandLine, folders));
  }
  if (commandLine.subcommand == "dump") {
    return RunDump(commandLine.dumpTable, folders, SubcommandTexts(commandLine, folders));
  }
  // With a replay, ChooseReplay fills the settings, and --mission, --plane, --mission-file and
  // --autopilot are not copied; a replay it refuses ends the run with status 1.
  if (!commandLine.replay.empty()) {
    std::string error;
    if (!ChooseReplay(settings, commandLine.replay, error)) return Fail(error);
  } else {
    // With no --mission, startMission is -1.
    settings.startMission = commandLine.mission.value_or(-1);
    settings.plane = commandLine.plane;
    settings.missionFile = commandLine.missionFile;
    settings.autopilot = commandLine.autopilot;
  }
  settings.recordFile = commandLine.record;
  settings.language = commandLine.common.language;
  settings.demoSides = commandLine.demoSides;
  settings.demoNoObserver = commandLine.demoNoObserver;
  settings.headless = commandLine.headless;
  // True when either display option was given at all; fullScreen below then tells which one.
  settings.displayChosen = commandLine.window || commandLine.fullScreen;
  settings.fullScreen = commandLine.fullScreen;
  // seedGiven is kept apart from the seed, so that a given seed of 0 can be told from no seed.
  settings.seedGiven = commandLine.seed.has_value();
  settings.seed = commandLine.seed.value_or(0);
  settings.trace = commandLine.trace;
  settings.threads = commandLine.threads;
  // Any --present other than texture or surface, an empty one included, gives Automatic.
  settings.present = commandLine.present == "texture"   ? platform::PresentPath::Texture
                     : commandLine.present == "surface" ? platform::PresentPath::WindowSurface
                                                        : platform::PresentPath::Automatic;
  if (!IsReadableFolder(folders.data)) {
    return Fail("the data folder " + folders.data + " is missing or unreadable");
  }

  std::unique_ptr<platform::Platform> platform;
  std::string error;
  if (commandLine.headless) {
    headless::InputScript script;
    // The script is optional; its key names are read through the SDL key names.
    if (!commandLine.script.empty() && !headless::LoadInputScript(commandLine.script, script, error, sdl::KeyCodeFromName)) {
      return Fail(error);
    }
    auto p = std::make_unique<headless::HeadlessPlatform>(std::move(script));
    if (!p->start(error)) return Fail(error);
    platform = std::move(p);
  } else {
    // A script only drives the headless platform, so it is refused when a display is used.
    if (!commandLine.script.empty()) return Fail("--script needs --headless");
    if (!sdl::DisplayAvailable()) {
      return Fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless)");
    }
    auto p = std::make_unique<sdl::SdlPlatform>();
    // The SDL platform must both start and open one of the default font files; either failure ends
    // the run with that error.
    if (!p->start(error) || !p->ttf().open(sdl::DefaultFontFiles(), error)) return Fail(error);
    platform = std::move(p);
  }
  InstallEndSignals();

  TForm1 game(*platform, settings);
  if (!game.DDDD1Init(error)) return Fail(error);
  // -1 means no cap; with --frames 100 the loop stops once FramesRun reaches 100.
  const std::int64_t frames = commandLine.frames.value_or(-1);
  while (!game.terminateRequested() && (frames < 0 || game.FramesRun < frames)) {
    // A signal becomes a terminate request before the frame is begun.
    if (EndSignalled()) game.RequestTerminate();
    platform->beginFrame(game.FramesRun, game);
    // beginFrame can lead to a terminate request, or a signal can arrive during it; checking again
    // keeps AppIdle from running a frame after that.
    if (game.terminateRequested() || EndSignalled()) break;
    game.AppIdle();
  }
  int status = game.exitStatus();
  // The screenshot is taken from the last back buffer after the loop; a failure replaces the
  // game's status with 1.
  if (!commandLine.screenshot.empty() &&
      !platform->writePng(game.BackBuffer, commandLine.screenshot, error)) {
    status = Fail("the screenshot: " + error);
  }
  // Shutdown comes after the screenshot, which still reads game.BackBuffer.
  game.Shutdown();
  return status;
}

}  // namespace avn::shell
