// Factor lists as mission files write them: free text in which the
// keywords of a factor set are found anywhere, letter case ignored,
// conventionally "[EID,TouchDown]".
#pragma once

#include <string>
#include <string_view>

#include "common/text_catalogue.h"
#include "world/act.h"
#include "world/camp.h"

namespace avn::missions {

// A list read into its set(s), with the check that every comma-separated
// item was a keyword: `message` is empty (no pattern) when the recognised keywords are
// one more than the commas (the last character not counted), else the
// message the file's author is shown. Unit factors and win conditions
// that are empty or "[]" go unchecked; an escape list is always checked.
struct UnitFactorList {
  world::ActFactorSet factors;
  world::AIFactorSet ai;
  common::LocalText message;
};
struct CampFactorList {
  world::CampFactorSet factors;
  common::LocalText message;
};
struct EscapeFactorList {
  world::CampEscFactorSet factors;
  common::LocalText message;
};

UnitFactorList ReadUnitFactors(std::string_view value);
CampFactorList ReadWinConditions(std::string_view value);
EscapeFactorList ReadEscapeFactors(std::string_view value);

}  // namespace avn::missions
