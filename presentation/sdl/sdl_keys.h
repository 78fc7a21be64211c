// Key names as SDL reads and writes them ("z", "Left Shift", "Keypad 7"),
// usable before SDL's video is started: for the input script and the
// bindings in "Options.avn".
#pragma once

#include <string>
#include <string_view>

#include "presentation/input/input_device.h"

namespace avn::sdl {

// keys::kNone when SDL knows no key of that name (letter case ignored).
input::KeyCode KeyCodeFromName(std::string_view name);
// The key's name, a single letter in lower case ("z", "Left", "Space");
// empty for no key.
std::string KeyCodeName(input::KeyCode code);

}  // namespace avn::sdl
