/*
 * Turns a kept replay into an HTML report page. WriteReportPage plays the replay back into a
 * battle report, makes sure the report folder can be written, and writes the page under the
 * replay's stem. TForm1::HistoryActionsOfRun hands the play history window a callback that builds
 * playback tables from the game's records each time it is called and passes them on to
 * WriteReportPage.
 */
#include "shell/report_file.h"

#include <filesystem>

#include "common/file_write.h"
#include "shell/game.h"
#include "shell/playback_tables.h"
#include "report/replay_report.h"
#include "report/report_html.h"

namespace avn::shell {

std::string WriteReportPage(const runner::BattleTables& tables, const GameFolders& folders,
                            const std::string& replayPath, const common::TextCatalogue& texts,
                            std::string& error) {
  const report::BattleReport battle =
      report::ReportOfReplayFile(tables, replayPath, folders.UserMissionParents());
  // A replay that cannot be read or played stops here, before any folder is made.
  if (!battle.Error.empty()) {
    error = battle.Error;
    return {};
  }
  const std::string folder = folders.ReportFolder();
  if (!MakeWritableFolder(folder, error)) return {};
  // The stem is appended with no separator added, so a replay at games/r12.avr gives
  // ReportFolder() followed by r12.html.
  const std::string page =
      folder + std::filesystem::path(replayPath).stem().string() + ".html";
  if (!common::WriteFileAtomically(page, report::ReportHtml(battle, texts), error)) return {};
  return page;
}

settings::gtk::HistoryActions TForm1::HistoryActionsOfRun() {
  settings::gtk::HistoryActions actions;
  actions.historyFile = settings.folders.PlayHistoryFile();
  actions.writeReport = [this](const std::string& replay, std::string& error) {
    const PlaybackTables playback(*Records.Tables, *Records.Missions, kVersionText);
    return WriteReportPage(playback.tables(), settings.folders, replay, Texts, error);
  };
  return actions;
}

}  // namespace avn::shell
