// Which program this is: replays recorded by another version are refused.
#pragma once

namespace avn::shell {

// The version text: the window caption, the start-up dialog's caption and
// the title screen show it.
inline constexpr const char* kVersionNumber = "1.02";
inline constexpr const char* kVersionText = "-Version 1.02 for Linux-";
inline constexpr const char* kProductName = "Aerovane";

}  // namespace avn::shell
