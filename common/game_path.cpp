/*
 * Maps the game's Windows-style names onto paths under the program folder, and finds a path's
 * folder.
 */
#include "common/game_path.h"

namespace avn::common {

std::string GamePath(const std::string& programFolder, std::string_view name) {
  std::string relative(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::size_t start = 0;
  while (start < relative.size() && relative[start] == '/') ++start;
  std::string out = programFolder;
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(relative, start);
  return out;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

}  // namespace avn::common
