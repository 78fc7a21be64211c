#include "shell/report_file.h"

#include <filesystem>

#include "common/file_write.h"
#include "shell/game.h"
#include "report/replay_report.h"
#include "report/report_html.h"

namespace avn::shell {

std::string WriteReportPage(const runner::BattleTables& tables, const GameFolders& folders,
                            const std::string& replayPath, const common::TextCatalogue& texts,
                            std::string& error) {
  const report::BattleReport battle =
      report::ReportOfReplayFile(tables, replayPath, folders.UserMissionParents());
  if (!battle.Error.empty()) {
    error = battle.Error;
    return {};
  }
  const std::string folder = folders.ReportFolder();
  if (!MakeWritableFolder(folder, error)) return {};
  const std::string page =
      folder + std::filesystem::path(replayPath).stem().string() + ".html";
  if (!common::WriteFileAtomically(page, report::ReportHtml(battle, texts), error)) return {};
  return page;
}

settings::gtk::HistoryActions TForm1::HistoryActionsOfRun() {
  settings::gtk::HistoryActions actions;
  actions.historyFile = settings.folders.PlayHistoryFile();
  actions.writeReport = [this](const std::string& replay, std::string& error) {
    // Setting a battle up writes into the mission records: the report's
    // playback works on its own copy.
    terrain::SkinTable skins{};
    terrain::BuildSkinTable(skins);
    auto missions = std::make_unique<world::MissionTable>(*Records.Missions);
    const UnitTables& unitTables = *Records.Tables;
    const runner::BattleTables tables{unitTables.Catalogue, unitTables.Weapons, unitTables.HitPermission,
                                      unitTables.Selection, skins,               *missions,
                                      kVersionText};
    return WriteReportPage(tables, settings.folders, replay, Texts, error);
  };
  return actions;
}

}  // namespace avn::shell
