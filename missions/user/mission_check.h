// The mission checker for authors: a mission file read exactly as the game
// reads it (header, map, full read, placement and activation in a scratch
// battle), every message kept with the line and section it concerns.
#pragma once

#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "terrain/map_terrain.h"
#include "missions/user/user_missions.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::missions {

struct CheckTables {
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  const units::SelectionLists& selection;
  const terrain::SkinTable& skins;
};

struct CheckResult {
  std::string Path;
  bool Readable = false;  // false: no such file, or it cannot be read
  bool Cut = false;       // only the first kMaxMissionFileBytes were read
  std::vector<MissionFileMessage> Messages;
};

// Messages about the header name the [Mission] section, those of the map
// its "Map" line, and those raised while units are activated the section
// that placed the unit.
CheckResult CheckMissionFile(const MissionFile& file, const CheckTables& tables);

// "file.apm:12: [UnitSet3] text", one line a message (line breaks inside a
// message become an indented new line); a message without a line gives
// "file.apm: ...". The messages are in the language of `texts`.
std::string CheckResultText(const CheckResult& result, const common::TextCatalogue& texts);
// The results as one JSON document: an array of files, each with its
// path, whether it could be read and its messages (in the language of
// `texts`; the document's keys are the same in every language).
std::string CheckResultsJson(const std::vector<CheckResult>& results, const common::TextCatalogue& texts);

}  // namespace avn::missions
