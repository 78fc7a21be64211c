/*
 * Builds the mission database grid from the mission table and turns it into an HTML page for
 * export. MissionDatabaseRows gives a header row and one translated row per named mission.
 * MissionDatabaseHtml escapes every cell and wraps the rows in a fixed page.
 * SaveMissionDatabaseHtml converts that UTF-8 text to CP932 and writes it atomically.
 */
#include "settings/mission_database.h"

#include "common/cp932.h"
#include "common/file_write.h"
#include "missions/mission_flag_names.h"

namespace avn::settings {

namespace {

// The win or lose state's two flag sets as text, joined as A/B.
std::string FlagColumn(const world::TStateVar& state) {
  return missions::CampaignFlagSetText(state.FlagsA) + "/" +
         missions::CampaignFlagSetText(state.FlagsB);
}

// Code points U+0080 to U+02FF (Latin-1 and the Latin extensions, of which
// Shift-JIS holds only a few signs) as "&#N;"; everything else as it is.
std::string LatinAsReferences(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Only two-byte UTF-8 sequences are decoded. Example: "ñ" is C3 B1; (0xC3 & 0x1F) << 6 is 192
    // and 0xB1 & 0x3F is 49, so code 241 becomes "&#241;". Code points from 0x300 up, and single
    // bytes, pass through unchanged.
    if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
      const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (code >= 0x80 && code < 0x300) {
        out += "&#" + std::to_string(code) + ";";
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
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
  // References are added after escaping, so the '&' of "&#241;" is not turned into "&amp;".
  return LatinAsReferences(out);
}

}  // namespace

std::vector<MissionDatabaseRow> MissionDatabaseRows(const world::MissionTable& missions,
                                                    const common::TextCatalogue& texts) {
  using common::N_;
  std::vector<MissionDatabaseRow> rows;
  rows.push_back({"Num", texts.Tr(N_("ミッション名")), texts.Tr(N_("ｷｬﾝﾍﾟｰﾝ")), texts.Tr(N_("報酬")), "Win",
                  "Lose", "ACP", "WinFlag", "LoseFlag", texts.Tr(N_("勝利条件")), texts.Tr(N_("敗北条件"))});
  for (int n = 0; n < world::kMissionCount - 1; ++n) {
    const world::TMissionData& m = missions[static_cast<std::size_t>(n)];
    // Missions without a title are left out, so the numbers in the first column can skip.
    if (m.Title.empty()) continue;
    // The campaign column holds the literal text True or False.
    rows.push_back({std::to_string(n), texts.Tr(m.Title),
                    m.MissionFlags.has(world::MissionFlag::CampaignFlag) ? "True" : "False",
                    std::to_string(m.Reward), std::to_string(m.WinState.Value),
                    std::to_string(m.LoseState.Value), std::to_string(m.Acp),
                    FlagColumn(m.WinState), FlagColumn(m.LoseState), texts.Tr(m.WinText),
                    texts.Tr(m.LoseText)});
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
  // Every line ends with CR LF, the last one included.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool SaveMissionDatabaseHtml(const std::vector<MissionDatabaseRow>& rows, const std::string& path) {
  return common::WriteFileAtomically(path, common::Utf8ToCp932(MissionDatabaseHtml(rows)));
}

}  // namespace avn::settings
