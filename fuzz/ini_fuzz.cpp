// Any bytes as an INI file: reading never crashes, and what is written can
// be read back exactly after a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  avn::common::IniFile ini = avn::common::IniFile::FromCp932(bytes);

  const std::vector<std::string> sections = ini.Sections();
  for (const std::string& section : sections) {
    ini.ReadInteger(section, "MaxFPS", 62);
    ini.ReadString(section, "PilotName");
  }
  ini.ReadInteger("OPTION", "Clouds", 2);

  if (!sections.empty()) ini.EraseSection(sections.front());
  ini.WriteInteger("OPTION", "MaxFPS", 47);
  ini.WriteString("OPTION", "PilotName", "坂井");
  ini.WriteInteger("Status", "RATotal", -3);

  const std::string saved = ini.ToCp932();
  const avn::common::IniFile back = avn::common::IniFile::FromCp932(saved);
  if (back.ReadInteger("OPTION", "MaxFPS", 0) != 47 || back.ReadString("OPTION", "PilotName") != "坂井" ||
      back.ReadInteger("Status", "RATotal", 0) != -3) {
    std::abort();
  }
  // A saved file is already clean: saving it again changes nothing.
  if (back.ToCp932() != saved) std::abort();

  // Read as players save it (a byte-order mark, UTF-8): every section is
  // found through the index, also after writes have moved its lines.
  avn::common::IniFile text = avn::common::IniFile::FromText(bytes);
  text.WriteInteger("OPTION", "MaxFPS", 47);
  for (const std::string& section : text.Sections()) {
    if (!text.HasSection(section) || text.LineOfSection(section) <= 0) std::abort();
  }
  return 0;
}
