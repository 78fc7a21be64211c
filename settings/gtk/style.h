#pragma once

namespace avn::settings::gtk {

// Installs the look of the pre-game windows for the default screen once.
void InstallStyle();

}  // namespace avn::settings::gtk
