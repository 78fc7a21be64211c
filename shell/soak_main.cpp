// "aerovane_soak --battles N [--frames F] [--seed S] [--faults DIR]": the
// soak of "aerovane soak" in a program that links only the battle and not
// the window, sound and menus, so its sanitizer build stays small. It reads
// the data beside itself, as the game does.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "common/game_path.h"
#include "shell/command_options.h"
#include "shell/soak.h"

int main(int argc, char** argv) {
  using namespace avn::shell;
  CLI::App program{"", "aerovane_soak"};
  CommonOptions common;
  SoakOptions options;
  PrepareCommand(program);
  AddCommonOptions(program, common);
  AddSoakOptions(program, options);
  const ParseOutcome outcome = ParseCommand(program, argc, argv, [](const CLI::App&) { return 1; });
  if (!outcome.run) return outcome.exitStatus;
  char resolved[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  const std::string folder = avn::common::FolderOf(
      n > 0 ? std::string(resolved, static_cast<std::size_t>(n)) : std::string(argv[0]));
  return RunSoakCommand(options,
                        ChooseGameFolders(folder, common.dataDir,
                                          [](const char* name) { return std::getenv(name); }));
}
