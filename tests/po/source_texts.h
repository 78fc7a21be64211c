// The string literals of the game's sources that hold text beyond ASCII
// and are not marked for the catalogue: written inside N_( ) or Tr( ), or on
// a line whose comment says "not shown" (a key in a file, a name the game
// looks things up by).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace avn::po {

struct UnmarkedText {
  int line = 0;
  std::string text;
};

std::vector<UnmarkedText> UnmarkedTexts(std::string_view source);

}  // namespace avn::po
