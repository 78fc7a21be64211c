#include "settings/mission_database.h"

#include "common/cp932.h"
#include "common/file_write.h"
#include "missions/mission_flag_names.h"

namespace avn::settings {

namespace {

std::string FlagColumn(const world::TStateVar& state) {
  return missions::CampaignFlagSetText(state.FlagsA) + "/" +
         missions::CampaignFlagSetText(state.FlagsB);
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<MissionDatabaseRow> MissionDatabaseRows(const world::MissionTable& missions) {
  std::vector<MissionDatabaseRow> rows;
  rows.push_back({"Num", "ミッション名", "ｷｬﾝﾍﾟｰﾝ", "報酬", "Win", "Lose", "ACP", "WinFlag",
                  "LoseFlag", "勝利条件", "敗北条件"});
  for (int n = 0; n < world::kMissionCount - 1; ++n) {
    const world::TMissionData& m = missions[static_cast<std::size_t>(n)];
    if (m.Title.empty()) continue;
    rows.push_back({std::to_string(n), m.Title,
                    m.MissionFlags.has(world::MissionFlag::CampaignFlag) ? "True" : "False",
                    std::to_string(m.Reward), std::to_string(m.WinState.Value),
                    std::to_string(m.LoseState.Value), std::to_string(m.Acp),
                    FlagColumn(m.WinState), FlagColumn(m.LoseState), m.WinText, m.LoseText});
  }
  return rows;
}

std::string MissionDatabaseHtml(const std::vector<MissionDatabaseRow>& rows) {
  std::vector<std::string> lines = {
      "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML i18n//EN\">",
      "<HTML>",
      "<HEAD>",
      std::string("<TITLE>") + kMissionDatabaseFile + "</TITLE>",
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=Shift_JIS\">",
      "</HEAD>",
      "<BODY>",
      "",
      "<TABLE BORDER>",
  };
  for (const MissionDatabaseRow& row : rows) {
    std::string line = "<TR>";
    for (const std::string& cell : row) line += "<TD>" + Escaped(cell) + "</TD>";
    lines.push_back(line + "</TR>");
  }
  for (const char* end : {"</TABLE>", "</BODY>", "</HTML>"}) lines.emplace_back(end);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool SaveMissionDatabaseHtml(const std::vector<MissionDatabaseRow>& rows, const std::string& path) {
  return common::WriteFileAtomically(path, common::Utf8ToCp932(MissionDatabaseHtml(rows)));
}

}  // namespace avn::settings
