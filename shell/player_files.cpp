// The folders the player's files are saved in, and the files that cannot be.
#include <cstdio>
#include <filesystem>

#include "shell/game.h"

namespace avn::shell {

void TForm1::PrepareWrittenFolders() {
  // Every folder is tried before any is reported: the report goes to the
  // boot log, in a folder of its own.
  std::vector<std::pair<std::vector<std::string>, std::string>> unsaved;
  bool savesReady = true;
  for (const GameFolders::Written& written : settings.folders.WrittenFolders()) {
    std::string why;
    if (MakeWritableFolder(written.folder, why)) continue;
    unsaved.emplace_back(written.files, why);
    if (written.folder == settings.folders.saves) savesReady = false;
  }
  for (const auto& [files, why] : unsaved) ReportUnsaved(files, why);
  // Installed, the player's own mission folder is made at once, so that it
  // can be found to put files in.
  if (settings.folders.mode == FolderMode::Installed && savesReady) {
    std::string why;
    if (!MakeWritableFolder(settings.folders.OwnMissionFolder(), why)) {
      std::fprintf(stderr, "aerovane: %s\n", why.c_str());
    }
  }
}

void TForm1::TellSaveFailure(const std::string& file, const std::string& why) {
  if (unsavedReported_.count(std::filesystem::path(file).filename().string()) != 0) return;
  ReportUnsaved({file}, why);
  ShowNotice(common::FormatText(Texts.Tr(common::N_("保存できません：{0}")), {why}));
}

void TForm1::ReportUnsaved(const std::vector<std::string>& files, const std::string& why) {
  // Told once a file: a folder that could not be made has named its files.
  std::string named;
  for (const std::string& file : files) {
    if (!unsavedReported_.insert(std::filesystem::path(file).filename().string()).second) continue;
    named += (named.empty() ? "" : ", ") + file;
  }
  if (named.empty()) return;
  std::fprintf(stderr, "aerovane: cannot save %s: %s\n", named.c_str(), why.c_str());
  BootLogLine(common::FormatText(Texts.Tr(common::N_("保存できないファイル：{0}（{1}）")), {named, why}), false);
}

}  // namespace avn::shell
