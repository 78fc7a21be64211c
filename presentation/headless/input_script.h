// Scripted input for headless runs: one event a line, "FRAME KEY down|up",
// applied at the start of that frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/input/input_device.h"

namespace avn::headless {

struct ScriptEvent {
  std::int64_t frame = 0;
  input::Key key = input::Key::Other;
  bool down = false;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // in frame order, file order within a frame
};

// Blank lines and lines starting with '#' are skipped. false with an error
// naming the line ("NAME:LINE: ...") when a line does not parse.
bool ParseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& error);
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);

}  // namespace avn::headless
