// Scripted input for headless runs, one event a line, applied at the start
// of that frame: "FRAME KEY down|up" for a key, "FRAME pad BUTTON down|up"
// for a gamepad button and "FRAME pad AXIS VALUE" for a gamepad axis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/input/input_device.h"

namespace avn::headless {

enum class ScriptDevice : std::uint8_t { Key, PadButton, PadAxis };

struct ScriptEvent {
  std::int64_t frame = 0;
  ScriptDevice device = ScriptDevice::Key;
  input::KeyCode code = input::keys::kNone;  // a key's
  input::Key key = input::Key::Other;         // the key as the hot keys know it
  int pad = 0;                                // the button or axis
  int value = 0;                              // the axis's
  bool down = false;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // in frame order, file order within a frame
};

// Looks up a key name the script's own names do not know ("Left Shift",
// "q"); keys::kNone when there is no such key.
using KeyResolver = input::KeyCode (*)(std::string_view name);

// Blank lines and lines starting with '#' are skipped. Key names are the
// script's own ("z", "space", "kp7", "f3") or, through `resolve`, any name
// of the platform's. false with an error naming the line ("NAME:LINE: ...")
// when a line does not parse.
bool ParseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& error, KeyResolver resolve = nullptr);
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error,
                     KeyResolver resolve = nullptr);

// Applies the events up to `frame` from `next` on to the keyboard and the
// gamepad (which is present from its first event on); returns the keys
// pressed, in order, for the hot keys.
std::vector<input::KeyCode> ApplyScript(const InputScript& script, std::size_t& next,
                                        std::int64_t frame, input::KeyboardState& keyboard,
                                        input::JoystickState& pad);

}  // namespace avn::headless
