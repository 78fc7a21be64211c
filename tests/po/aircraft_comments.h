// The aircraft comments of the aircraft data viewer, as the game reads them.
#pragma once

#include <vector>

#include "tests/po/data_texts.h"

namespace avn::po {

// Every comment the catalogue gets from the built comment file, through
// the catalogue's own reader, in slot order.
std::vector<DataText> AircraftComments();

}  // namespace avn::po
