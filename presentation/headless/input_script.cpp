/*
 * Reads a plain-text script of timed input events and replays it. LoadInputScript reads the file
 * under a size cap and passes the text to ParseInputScript, which turns each line into a
 * ScriptEvent and sorts the events by frame. ApplyScript is called each frame with a cursor
 * `next`, which it advances past every event due by that frame while updating the keyboard and pad
 * state. The caller keeps `next` between calls, and events behind it are never applied again.
 */
#include "presentation/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "common/file_read.h"

namespace avn::headless {
namespace {

// Hours of play at a key a frame; anything larger is no script.
constexpr std::size_t kMaxInputScriptBytes = 64u << 20;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be a number: "12x" and "+12" both fail.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& error, KeyResolver resolve) {
  // On failure, the script keeps the events from the lines before the bad one, unsorted.
  script.events.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Strips the carriage return of CRLF files, so the last word compares cleanly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // Only a line whose first word starts with '#' is skipped; a '#' later in a line is an
    // ordinary character.
    if (words.empty() || words[0][0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineNumber) + ": " + why + " in '" + line +
              "' (expected FRAME KEY down|up, FRAME pad BUTTON down|up or FRAME pad AXIS VALUE)";
      return false;
    };
    // For example, "10 a" fails here.
    if (words.size() < 3) return fail("wrong number of fields");
    ScriptEvent event;
    if (!ParseNumber(words[0], event.frame) || event.frame < 0) return fail("bad frame number");
    const std::string action = Lower(words.back());
    const bool upOrDown = action == "down" || action == "up";
    // down is true only for "down". Whether the action is valid is checked later, per device.
    event.down = action == "down";
    if (Lower(words[1]) == "pad") {
      if (words.size() != 4) return fail("wrong number of fields");
      const std::string control = Lower(words[2]);
      // For an axis, the last word is the value rather than an action, so up and down are not
      // required.
      if ((event.pad = input::PadButtonFromName(control)) != input::kNoPadButton) {
        event.device = ScriptDevice::PadButton;
        if (!upOrDown) return fail("unknown action '" + action + "'");
      } else if ((event.pad = input::PadAxisFromName(control)) >= 0) {
        event.device = ScriptDevice::PadAxis;
        // The value must fit in a signed 16-bit axis.
        if (!ParseNumber(words[3], event.value) || event.value < -32768 || event.value > 32767) {
          return fail("bad axis value '" + words[3] + "'");
        }
      } else {
        return fail("unknown gamepad button or axis '" + words[2] + "'");
      }
      script.events.push_back(event);
      continue;
    }
    // A key's name may have spaces of its own ("Left Shift").
    std::string keyName = words[1];
    // "30 Left Shift down" gives the words 30, Left, Shift, down, so keyName is "Left Shift".
    for (std::size_t i = 2; i + 1 < words.size(); ++i) keyName += " " + words[i];
    event.key = input::KeyFromName(Lower(keyName));
    event.code = input::CodeOf(event.key);
    // The resolver gets the name in its original case, and only when the built-in lookup returns
    // Other.
    if (event.key == input::Key::Other && resolve != nullptr) {
      event.code = resolve(keyName);
      event.key = input::KeyOfCode(event.code);
    }
    // An unknown key is reported before a bad action.
    if (event.code == input::keys::kNone) return fail("unknown key '" + keyName + "'");
    if (!upOrDown) return fail("unknown action '" + action + "'");
    script.events.push_back(event);
  }
  // stable_sort keeps file order within a frame. "5 a down" followed by "5 a up" leaves the key
  // up, but the press is still returned.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error,
                     KeyResolver resolve) {
  // The cap is 64 MiB.
  const common::FileRead read = common::ReadWholeFile(path, kMaxInputScriptBytes);
  if (!read.ok()) {
    // A folder, a FIFO or /dev/zero is refused unread; a FIFO would block
    // the start for ever and /dev/zero never end.
    error = (read.status == common::ReadStatus::kNotRegular ? "the input script "
                                                            : "cannot read the input script ") +
            read.error;
    return false;
  }
  return ParseInputScript(read.bytes, path, script, error, resolve);
}

std::vector<input::KeyCode> ApplyScript(const InputScript& script, std::size_t& next,
                                        std::int64_t frame, input::KeyboardState& keyboard,
                                        input::JoystickState& pad) {
  std::vector<input::KeyCode> pressed;
  // With events at frames 3, 3 and 7, a call for frame 5 applies both frame-3 events and leaves
  // next at 2.
  for (; next < script.events.size() && script.events[next].frame <= frame; ++next) {
    const ScriptEvent& event = script.events[next];
    switch (event.device) {
      case ScriptDevice::Key:
        keyboard.set(event.code, event.down);
        if (event.down) pressed.push_back(event.code);
        break;
      case ScriptDevice::PadButton:
        // Any pad event marks the pad as present and mapped.
        pad.present = pad.mapped = true;
        pad.buttons[static_cast<std::size_t>(event.pad)] = event.down;
        break;
      case ScriptDevice::PadAxis:
        pad.present = pad.mapped = true;
        // Only the left stick's axes are stored; any other axis is ignored.
        if (event.pad == input::pad::kLeftX) pad.axisX = event.value;
        if (event.pad == input::pad::kLeftY) pad.axisY = event.value;
        break;
    }
  }
  return pressed;
}

}  // namespace avn::headless
