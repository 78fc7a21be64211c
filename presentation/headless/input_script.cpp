#include "presentation/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace avn::headless {
namespace {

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
  // A folder opens like a file but reads as nothing: it must not pass for
  // an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "the input script " + path + " is a folder";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the input script " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read the input script " + path;
    return false;
  }
  return ParseInputScript(text.str(), path, script, error);
}

}  // namespace avn::headless
