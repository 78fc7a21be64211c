// The program's icon for the desktop: a fighter of the game's own aircraft
// art on a disc of sky, drawn once large and scaled down to each size the
// icon theme holds.
#pragma once

#include <string>

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon at size x size pixels, transparent outside the disc.
Image DrawIcon(const units::UnitCatalogue& catalogue, int size);

// Writes FOLDER/SIZExSIZE/aerovane.png for every size of kIconSizes.
bool WriteIcons(const units::UnitCatalogue& catalogue, const std::string& folder,
                std::string& error);

}  // namespace avn::assetgen
