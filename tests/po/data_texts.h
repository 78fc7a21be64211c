// Texts the player sees that come from the game's data files rather than
// its sources (briefings, aircraft comments, the rule quiz), each as the
// game looks it up in the catalogue after reading the file.
#pragma once

#include <string>
#include <vector>

namespace avn::po {

struct DataText {
  std::string file;  // the data file it comes from, for the failure message
  std::string id;
};

std::vector<DataText> DataTexts();

}  // namespace avn::po
