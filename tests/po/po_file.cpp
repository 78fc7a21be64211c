/*
 * Parses gettext catalogue text into a PoFile. ParsePo reads it line by line and appends each
 * quoted piece to the field (context, id or translation) that the last keyword selected. Its
 * finish step closes one entry at a time, turning the entry with an empty id and no context into
 * header fields. Plural ids and translations after msgstr[0] are dropped. KeyOf and MarksOf give
 * the keys and mark lists that the catalogue checks compare.
 */
#include "tests/po/po_file.h"

#include <algorithm>

namespace avn::po {
namespace {

// The text of a quoted C string; false when it is not one.
bool Unquote(std::string_view s, std::string& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  // After trimming blanks and a trailing \r, the text must be at least two characters long with a
  // quote at each end.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    // Only these five escapes are accepted; any other, or a lone backslash at the end, rejects the
    // whole piece.
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

PoFile ParsePo(std::string_view text) {
  PoFile file;
  PoEntry current;
  std::string* field = nullptr;
  bool haveId = false;
  bool pendingFuzzy = false;
  // Splits the header's lines at the first colon, so "Language: en" sets header["Language"] to
  // "en", and ignores lines with no colon. pendingFuzzy survives the reset because the flag line
  // comes before the keyword that calls finish.
  const auto finish = [&] {
    if (haveId) {
      if (current.id.empty() && current.context.empty()) {
        std::size_t at = 0;
        const std::string& h = current.text;
        while (at < h.size()) {
          const std::size_t end = std::min(h.find('\n', at), h.size());
          const std::string line = h.substr(at, end - at);
          const std::size_t colon = line.find(':');
          if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            file.header[line.substr(0, colon)] = value;
          }
          at = end + 1;
        }
      } else {
        file.entries.push_back(current);
      }
    }
    current = PoEntry{};
    field = nullptr;
    haveId = false;
  };

  int lineNo = 0;
  std::size_t at = 0;
  // The <= lets a last line without a newline be read; a trailing newline gives one extra empty
  // line, which is skipped.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // A #, flag line marks the next entry fuzzy; all other # lines, obsolete #~ entries included,
    // are skipped.
    if (line.substr(0, 2) == "#,") {
      if (line.find("fuzzy") != std::string_view::npos) pendingFuzzy = true;
      continue;
    }
    if (line.front() == '#') continue;
    const auto starts = [&line](std::string_view key) {
      return line.substr(0, key.size()) == key && line.size() > key.size() &&
             (line[key.size()] == ' ' || line[key.size()] == '\t');
    };
    std::string_view rest;
    if (starts("msgctxt")) {
      finish();
      current.fuzzy = pendingFuzzy;
      pendingFuzzy = false;
      field = &current.context;
      rest = line.substr(7);
    } else if (starts("msgid")) {
      // A msgid right after msgctxt belongs to that entry, which already took the fuzzy flag.
      // After an id or an open translation, it starts a new entry.
      if (haveId || (field && field != &current.context)) finish();
      if (!field) {
        current.fuzzy = pendingFuzzy;
        pendingFuzzy = false;
      }
      haveId = true;
      current.line = lineNo;
      field = &current.id;
      rest = line.substr(5);
    } else if (starts("msgid_plural")) {
      field = nullptr;
      continue;
    } else if (starts("msgstr") || starts("msgstr[0]")) {
      field = &current.text;
      rest = line.substr(line.find(' '));
    } else if (line.substr(0, 7) == "msgstr[") {
      // With no field, the continuation lines of dropped plural parts are still checked for quotes
      // but not kept.
      field = nullptr;
      continue;
    } else if (line.front() == '"') {
      rest = line;
    } else {
      file.errors.push_back("line " + std::to_string(lineNo) + ": not a catalogue line");
      continue;
    }
    std::string piece;
    if (!Unquote(rest, piece)) {
      file.errors.push_back("line " + std::to_string(lineNo) + ": not a quoted text");
      continue;
    }
    if (field) *field += piece;
  }
  finish();
  return file;
}

std::string KeyOf(const PoEntry& e) { return e.context.empty() ? e.id : e.context + '\x04' + e.id; }

std::vector<std::string> MarksOf(std::string_view text) {
  std::vector<std::string> marks;
  // Only single-digit marks {0} to {9} are found, and the i + 2 bound keeps short texts from
  // reading past the end. The result is sorted with repeats kept: "{1} then {0}" gives {0}, {1}.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      marks.emplace_back(text.substr(i, 3));
    }
  }
  std::sort(marks.begin(), marks.end());
  return marks;
}

}  // namespace avn::po
