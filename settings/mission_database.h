// The mission database window's grid (every mission with a name and its
// key data) and its HTML export "Misdat.html".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "missions/mission.h"

namespace avn::settings {

inline constexpr int kMissionDatabaseColumns = 11;
inline constexpr std::array<int, kMissionDatabaseColumns> kMissionDatabaseWidths = {
    64, 171, 39, 40, 30, 30, 31, 107, 106, 169, 160};
inline constexpr int kMissionDatabaseRowHeight = 16;
inline constexpr const char* kMissionDatabaseFile = "Misdat.html";

using MissionDatabaseRow = std::array<std::string, kMissionDatabaseColumns>;

// The header row, then one row for every mission 0-999 with a name, in
// number order; headings, titles and win and lose texts in the language of
// `texts`.
std::vector<MissionDatabaseRow> MissionDatabaseRows(const world::MissionTable& missions,
                                                    const common::TextCatalogue& texts);

// The export as UTF-8 lines joined by CR LF. Cell texts come from mission
// files that players write, so '<', '>', '&' and quotes are escaped: a
// name such as "<b>" shows as text. Latin letters that Shift-JIS lacks
// (the "ñ" of a translated title) are written as character references.
std::string MissionDatabaseHtml(const std::vector<MissionDatabaseRow>& rows);

// Writes the export, in Shift-JIS, to `path` ("Misdat.html" in the
// player's folder), atomically. false when it cannot be written.
bool SaveMissionDatabaseHtml(const std::vector<MissionDatabaseRow>& rows, const std::string& path);

}  // namespace avn::settings
