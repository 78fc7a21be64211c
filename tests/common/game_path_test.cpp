/*
 * Checks that GamePath joins a folder and a backslash-separated name into a slash path, adding a
 * missing slash after the folder and dropping a leading one from the name. It also checks that
 * FolderOf keeps the trailing slash, giving "./" for a bare name and "/" for a file at the root.
 */
#include "common/game_path.h"

#include <gtest/gtest.h>

namespace avn::common {
namespace {

TEST(GamePath, WindowsNamesBecomeFolders) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"/opt/avn/", "wav\\wav_gun77.wav", "/opt/avn/wav/wav_gun77.wav"},
      {"/opt/avn/", "\\AtlasBMP\\map1.bmp", "/opt/avn/AtlasBMP/map1.bmp"},
      {"/opt/avn", "Options.avn", "/opt/avn/Options.avn"},
      {"/opt/avn/", "snapshot\\snap12.bmp", "/opt/avn/snapshot/snap12.bmp"},
  };
  for (const auto& [folder, name, expected] : cases) EXPECT_EQ(GamePath(folder, name), expected);
}

TEST(GamePath, FolderOfAPath) {
  EXPECT_EQ(FolderOf("/usr/games/aerovane"), "/usr/games/");
  EXPECT_EQ(FolderOf("aerovane"), "./");
  EXPECT_EQ(FolderOf("/aerovane"), "/");
}

}  // namespace
}  // namespace avn::common
