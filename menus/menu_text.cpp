/*
 * Converts text between UTF-8 and the code page so that fixed-width fields and briefing lines can
 * be measured and cut by code-page bytes without splitting a two-byte character. Briefing files
 * are flattened into one string, searched for keyed sections between "[key" and "key]", and then
 * laid out either by byte count or, for space-separated languages, by pixel width through a
 * caller-supplied width function. FitWords shortens list text to a pixel width with an ellipsis.
 */
#include "menus/menu_text.h"

#include <algorithm>
#include <cstdio>

#include "common/cp932.h"

namespace avn::menus {

namespace {

// A byte in these ranges starts a two-byte character in the code page.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character that starts at i; a lead byte with nothing after
// it counts as a one-byte character.
std::size_t CharLength(std::string_view cp932, std::size_t i) {
  // The bounds check keeps a lead byte at the very end from claiming a trail byte that is not
  // there.
  return IsLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
}

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF) count as one byte, so malformed input still advances.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The longest head of `word` (whole characters, at least one) no wider
// than maxWidth.
std::size_t FittingHead(std::string_view word, int maxWidth, const TextWidth& width) {
  std::size_t fits = 0;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t next = std::min(word.size(), i + Utf8Length(static_cast<unsigned char>(word[i])));
    // The first character is taken even when it alone is too wide, so every caller's cutting loop
    // makes progress.
    if (fits > 0 && width(word.substr(0, next)) > maxWidth) break;
    fits = next;
    i = next;
  }
  return fits;
}

}  // namespace

std::string FixedField(std::string_view utf8, int width) {
  if (width <= 0) return "";
  const std::string bytes = common::Utf8ToCp932(utf8);
  const auto limit = static_cast<std::size_t>(width);
  std::size_t used = 0;
  while (used < bytes.size()) {
    const std::size_t n = CharLength(bytes, used);
    // Width 5 with a two-byte character at bytes 4 and 5 stops at 4 and pads one space, keeping
    // the field exactly 5 bytes.
    if (used + n > limit) break;
    used += n;
  }
  std::string field = common::Cp932ToUtf8(std::string_view(bytes).substr(0, used));
  field.append(limit - used, ' ');
  return field;
}

std::string NumberField(int value, int width) {
  char buffer[32];
  // Precision 0 prints no digits for the value 0; width 3 gives "  7" for 7 and three spaces for
  // 0.
  std::snprintf(buffer, sizeof buffer, "%*.d", width, value);
  return buffer;
}

std::string JoinBriefingLines(std::string_view cp932) {
  std::string joined;
  joined.reserve(cp932.size());
  for (const char c : cp932) {
    // Every CR and LF byte is dropped before conversion, so lines join with no separator.
    if (c != '\r' && c != '\n') joined.push_back(c);
  }
  return common::Cp932ToUtf8(joined);
}

std::vector<std::string> BriefingKeys(std::string_view all) {
  std::vector<std::string> keys;
  const auto keyChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  // Each "[" starts a candidate key running over letters, figures and "_".
  for (std::size_t open = all.find('['); open != std::string_view::npos; open = all.find('[', open + 1)) {
    std::size_t end = open + 1;
    while (end < all.size() && keyChar(all[end])) ++end;
    const std::string key(all.substr(open + 1, end - open - 1));
    // A key counts only when key + "]" appears somewhere after it; "[A1 text A1]" yields A1, and a
    // key opened twice is listed twice.
    if (!key.empty() && all.find(key + "]", end) != std::string_view::npos) keys.push_back(key);
  }
  return keys;
}

std::string BriefingSection(std::string_view all, std::string_view key) {
  if (key.empty()) return "";
  const std::string open = "[" + std::string(key);
  const std::string close = std::string(key) + "]";
  // The first "[" + key opens the section, and the closing mark is searched only after it.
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
  const std::string kWideSpace = common::Utf8ToCp932("　");  // not shown: a blank
  // Limits below 2 are raised to 2 so a two-byte character always fits on an empty line.
  const auto limit = static_cast<std::size_t>(maxBytes > 2 ? maxBytes : 2);
  std::string line;
  const auto endLine = [&] {
    lines.push_back(common::Cp932ToUtf8(line));
    line.clear();
  };
  for (std::size_t i = 0; i < bytes.size();) {
    // A "#" always ends the line, even an empty one, so "##" gives an empty line.
    if (bytes[i] == '#') {
      // The space is blank: on a full line it is left out rather than
      // carried onto a line of its own.
      if (line.size() + kWideSpace.size() <= limit) line += kWideSpace;
      endLine();
      ++i;
      continue;
    }
    const std::size_t n = CharLength(bytes, i);
    // A character that would overflow starts a new line: limit 4, "aaa" then a two-byte character
    // gives "aaa" and the character on the next line.
    if (line.size() + n > limit) endLine();
    line.append(bytes, i, n);
    i += n;
  }
  // After a trailing "#" the line is already empty, so no extra empty line is added.
  if (!line.empty()) endLine();
  return lines;
}

std::vector<std::string> WrapBriefingWords(std::string_view utf8, int maxWidth, const TextWidth& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // After a trailing "#", start equals the size; that last pass sees an empty paragraph and adds
  // nothing.
  while (start <= utf8.size()) {
    const std::size_t mark = utf8.find('#', start);
    const std::string_view paragraph = utf8.substr(start, mark == std::string_view::npos ? mark : mark - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      // Runs of spaces are skipped, so words join by a single space and line ends carry none.
      if (paragraph[at] == ' ') {
        ++at;
        continue;
      }
      const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
      std::string_view word = paragraph.substr(at, end - at);
      at = end;
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (width(joined) <= maxWidth) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      // A word wider than the line is cut where the line is full.
      while (width(word) > maxWidth) {
        // Each pass removes at least one character, so the loop ends even when one character is
        // wider than the line.
        const std::size_t head = FittingHead(word, maxWidth, width);
        lines.emplace_back(word.substr(0, head));
        word.remove_prefix(head);
      }
      line = std::string(word);
    }
    // The text's last line ends without a mark.
    if (mark == std::string_view::npos) {
      if (!line.empty()) lines.push_back(std::move(line));
      break;
    }
    // Pushed even when empty, so "##" leaves an empty line.
    lines.push_back(std::move(line));
    start = mark + 1;
  }
  return lines;
}

std::string FitWords(const std::string& utf8, int maxWidth, const TextWidth& width) {
  if (width(utf8) <= maxWidth) return utf8;
  static constexpr std::string_view kEllipsis = "\u2026";
  std::string fitted;
  for (std::size_t space = utf8.find(' '); space != std::string::npos; space = utf8.find(' ', space + 1)) {
    const std::string head = utf8.substr(0, space);
    // Heads made only of leading spaces are passed over.
    if (head.find_first_not_of(' ') == std::string::npos) continue;
    // The loop stops at the first head that is too wide with the ellipsis, keeping the last that
    // fitted.
    if (width(head + std::string(kEllipsis)) > maxWidth) break;
    fitted = head;
  }
  if (fitted.empty()) {
    // One word too wide for the column: as many characters as fit.
    const int room = maxWidth - width(kEllipsis);
    fitted = utf8.substr(0, FittingHead(utf8, room, width));
  }
  // Trailing spaces before the ellipsis go; if the head is all spaces, npos + 1 wraps to 0 and it
  // becomes empty.
  fitted.erase(fitted.find_last_not_of(' ') + 1);
  return fitted + std::string(kEllipsis);
}

}  // namespace avn::menus
