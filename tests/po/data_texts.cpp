#include "tests/po/data_texts.h"

#include "tests/po/aircraft_comments.h"

namespace avn::po {

// Each data file that shows text adds its texts here, read with the game's
// own functions so that the ids are exactly those the game looks up.
std::vector<DataText> DataTexts() {
  std::vector<DataText> texts;
  for (DataText& text : AircraftComments()) texts.push_back(std::move(text));
  return texts;
}

}  // namespace avn::po
