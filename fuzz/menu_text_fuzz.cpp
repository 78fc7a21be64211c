// Mission names, messages and file names come from players' files, the
// briefings from the briefing file: any bytes, cut into briefing lines and
// list columns, must give lines within their byte limits and never split a
// double-byte character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/cp932.h"
#include "menus/menu_text.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// No lead byte stands last in the line.
bool WholeCharacters(const std::string& cp932) {
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    if (!IsLeadByte(static_cast<unsigned char>(cp932[i]))) continue;
    if (i + 1 >= cp932.size()) return false;
    ++i;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string utf8 = avn::common::Cp932ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  for (int limit : {60, 68}) {
    for (const std::string& line : avn::menus::CutBriefingLines(utf8, limit)) {
      const std::string bytes = avn::common::Utf8ToCp932(line);
      Check(bytes.size() <= static_cast<std::size_t>(limit));
      Check(WholeCharacters(bytes));
    }
  }
  // The bytes as the whole briefing file: a mission's block is a piece of
  // it, and it cuts into lines as any text does.
  for (const char* key : {"T1", "S915", "A"}) {
    const std::string block = avn::menus::BriefingSection(utf8, key);
    Check(utf8.find(block) != std::string::npos);
    for (const std::string& line : avn::menus::CutBriefingLines(block, 68)) {
      Check(avn::common::Utf8ToCp932(line).size() <= 68);
    }
  }
  for (int width : {0, 12, 29, 30}) {
    const std::string bytes = avn::common::Utf8ToCp932(avn::menus::FixedField(utf8, width));
    Check(bytes.size() == static_cast<std::size_t>(width));
    Check(WholeCharacters(bytes));
  }
  return 0;
}
