// "aerovane_soak --battles N [--frames F] [--seed S] [--faults DIR]": the
// soak of "aerovane soak" in a program that links only the battle and not
// the window, sound and menus, so its sanitizer build stays small. It reads
// the data beside itself, as the game does.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "common/game_path.h"
#include "shell/soak.h"

int main(int argc, char** argv) {
  char resolved[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  std::string folder = avn::common::FolderOf(
      n > 0 ? std::string(resolved, static_cast<std::size_t>(n)) : std::string(argv[0]));
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return avn::shell::RunSoakCommand(std::vector<std::string>(argv + 1, argv + argc),
                                    avn::shell::PortableFolders(folder));
}
