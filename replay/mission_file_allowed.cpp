/*
 * Decides from path names alone whether a replay's mission file may be opened. Both the name as
 * given and its link-resolved form must end in .apm, and the resolved file's parent folder must
 * equal one of the allowed folders after they are resolved too. A failure to resolve, or no
 * matching folder, gives false with a message.
 */
#include "replay/mission_file_allowed.h"

#include <algorithm>
#include <filesystem>

namespace avn::replay {
namespace {

namespace fs = std::filesystem;

// Compares the extension without regard to case, so "A.APM" passes; a name with no extension
// yields an empty string and fails.
bool IsMissionFileName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".apm";
}

}  // namespace

bool MissionFileAllowed(const std::string& missionFile, const std::vector<std::string>& folders,
                        std::string& error) {
  const fs::path named(missionFile);
  std::error_code failed;
  // Links are followed by looking at them, never by opening anything.
  const fs::path resolved = fs::weakly_canonical(named, failed);
  // Checking both names means a link called x.apm pointing at a file of another kind fails, and so
  // does a link without .apm that points at an .apm file.
  if (!failed && IsMissionFileName(named) && IsMissionFileName(resolved)) {
    for (const std::string& folder : folders) {
      if (folder.empty()) continue;
      std::error_code folderFailed;
      const fs::path allowed = fs::weakly_canonical(folder, folderFailed);
      // Only the immediate parent is compared, so ".../missions/sub/a.apm" does not match an
      // allowed ".../missions".
      if (!folderFailed && resolved.parent_path() == allowed.lexically_normal()) return true;
    }
  }
  error = "its mission file " + missionFile +
          " is no user mission file in the user missions folder or beside the replay; it is not "
          "opened";
  return false;
}

}  // namespace avn::replay
