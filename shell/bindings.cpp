/*
 * Converts between the options record's key and pad-button names and the input bindings, in both
 * directions, one action index at a time.
 */
#include "shell/bindings.h"

#include "presentation/sdl/sdl_keys.h"

namespace avn::shell {

input::Bindings BindingsOf(const settings::TOPTION& option) {
  // Starting from the defaults lets key and pad fall back separately: an unknown key name keeps
  // the default key while a valid pad name in the same slot still replaces its button.
  input::Bindings bindings = input::DefaultBindings();
  for (std::size_t i = 0; i < input::kActionCount; ++i) {
    const input::KeyCode key = sdl::KeyCodeFromName(option.KeyNames[i]);
    if (key != input::keys::kNone) bindings.keys[i] = key;
    const int button = input::PadButtonFromName(option.PadNames[i]);
    if (button != input::kNoPadButton) bindings.pad[i] = button;
  }
  return bindings;
}

void NameBindings(const input::Bindings& bindings, settings::TOPTION& option) {
  for (std::size_t i = 0; i < input::kActionCount; ++i) {
    option.KeyNames[i] = sdl::KeyCodeName(bindings.keys[i]);
    option.PadNames[i] = std::string(input::PadButtonName(bindings.pad[i]));
  }
}

}  // namespace avn::shell
