// The folders the player's files are saved in, and the files that cannot be.
#include <cstdio>

#include "shell/game.h"

namespace avn::shell {

void TForm1::PrepareWrittenFolders() {
  // Every folder is tried before any is reported: the report goes to the
  // boot log, in a folder of its own.
  std::vector<std::pair<std::string, std::string>> unsaved;
  for (const GameFolders::Written& written : settings.folders.WrittenFolders()) {
    std::string why;
    if (MakeWritableFolder(written.folder, why)) continue;
    std::string files;
    for (const std::string& name : written.files) files += (files.empty() ? "" : ", ") + name;
    unsaved.emplace_back(files, why);
  }
  for (const auto& [files, why] : unsaved) ReportUnsaved(files, why);
  // Installed, the player's own mission folder is made at once, so that it
  // can be found to put files in.
  if (settings.folders.mode == FolderMode::Installed) {
    std::string why;
    if (!MakeWritableFolder(settings.folders.OwnMissionFolder(), why)) {
      std::fprintf(stderr, "aerovane: %s\n", why.c_str());
    }
  }
}

void TForm1::ReportUnsaved(const std::string& file, const std::string& why) {
  if (!unsavedReported_.insert(file).second) return;
  std::fprintf(stderr, "aerovane: cannot save %s: %s\n", file.c_str(), why.c_str());
  BootLogLine("保存できないファイル：" + file + "（" + why + "）", false);
}

}  // namespace avn::shell
