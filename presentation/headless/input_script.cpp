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

}  // namespace

bool ParseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& error) {
  script.events.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string frameText;
    std::string keyText;
    std::string action;
    std::string extra;
    if (!(fields >> frameText) || frameText[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineNumber) + ": " + why + " in '" + line +
              "' (expected FRAME KEY down|up)";
      return false;
    };
    if (!(fields >> keyText >> action) || (fields >> extra)) return fail("wrong number of fields");
    ScriptEvent event;
    const auto [end, ec] =
        std::from_chars(frameText.data(), frameText.data() + frameText.size(), event.frame);
    if (ec != std::errc() || end != frameText.data() + frameText.size() || event.frame < 0) {
      return fail("bad frame number");
    }
    event.key = input::KeyFromName(Lower(keyText));
    if (event.key == input::Key::Other) return fail("unknown key '" + keyText + "'");
    action = Lower(action);
    if (action != "down" && action != "up") return fail("unknown action '" + action + "'");
    event.down = action == "down";
    script.events.push_back(event);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error) {
  const common::FileRead read = common::ReadWholeFile(path, kMaxInputScriptBytes);
  if (!read.ok()) {
    // A folder, a FIFO or /dev/zero is refused unread; a FIFO would block
    // the start for ever and /dev/zero never end.
    error = (read.status == common::ReadStatus::kNotRegular ? "the input script "
                                                            : "cannot read the input script ") +
            read.error;
    return false;
  }
  return ParseInputScript(read.bytes, path, script, error);
}

}  // namespace avn::headless
