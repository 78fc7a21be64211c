#include "menus/menu_text.h"

#include <cstdio>

#include "common/cp932.h"

namespace avn::menus {

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character that starts at i; a lead byte with nothing after
// it counts as a one-byte character.
std::size_t CharLength(std::string_view cp932, std::size_t i) {
  return IsLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
}

}  // namespace

std::string FixedField(std::string_view utf8, int width) {
  if (width <= 0) return "";
  const std::string bytes = common::Utf8ToCp932(utf8);
  const auto limit = static_cast<std::size_t>(width);
  std::size_t used = 0;
  while (used < bytes.size()) {
    const std::size_t n = CharLength(bytes, used);
    if (used + n > limit) break;
    used += n;
  }
  std::string field = common::Cp932ToUtf8(std::string_view(bytes).substr(0, used));
  field.append(limit - used, ' ');
  return field;
}

std::string NumberField(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*.d", width, value);
  return buffer;
}

std::string BriefingSection(std::string_view all, std::string_view key) {
  if (key.empty()) return "";
  const std::string open = "[" + std::string(key);
  const std::string close = std::string(key) + "]";
  const std::size_t start = all.find(open);
  if (start == std::string_view::npos) return "";
  const std::size_t from = start + open.size();
  const std::size_t end = all.find(close, from);
  if (end == std::string_view::npos) return "";
  return std::string(all.substr(from, end - from));
}

std::vector<std::string> CutBriefingLines(std::string_view utf8, int maxBytes) {
  std::vector<std::string> lines;
  const std::string bytes = common::Utf8ToCp932(utf8);
  const std::string kWideSpace = common::Utf8ToCp932("　");
  const auto limit = static_cast<std::size_t>(maxBytes > 2 ? maxBytes : 2);
  std::string line;
  const auto endLine = [&] {
    lines.push_back(common::Cp932ToUtf8(line));
    line.clear();
  };
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '#') {
      // The space is blank: on a full line it is left out rather than
      // carried onto a line of its own.
      if (line.size() + kWideSpace.size() <= limit) line += kWideSpace;
      endLine();
      ++i;
      continue;
    }
    const std::size_t n = CharLength(bytes, i);
    if (line.size() + n > limit) endLine();
    line.append(bytes, i, n);
    i += n;
  }
  if (!line.empty()) endLine();
  return lines;
}

}  // namespace avn::menus
