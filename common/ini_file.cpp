/*
 * Keeps an INI document as a vector of parsed lines, each with its original text plus a trimmed
 * name and value for headers and keys. Loading converts the bytes to UTF-8 and splits them into
 * lines. Lookups go through a map from folded section name to first header; const readers build it
 * lazily and LinesMoved drops it whenever lines shift. Saving joins every line's text with CRLF
 * and converts it back to CP932.
 */
#include "common/ini_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <set>

#include "common/cp932.h"
#include "common/file_read.h"
#include "common/file_write.h"

namespace avn::common {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Tab counts as a blank, and bytes from 0x80 up, such as UTF-8 sequences, are never control
// characters.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

bool HasControl(std::string_view s) {
  for (char c : s) {
    if (IsControl(c)) return true;
  }
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// Trimming comes before control characters become blanks, so "a\n" yields "a " with a trailing
// blank.
std::string Sanitized(std::string_view s) {
  std::string out(Trim(s));
  for (char& c : out) {
    if (IsControl(c)) c = ' ';
  }
  return out;
}

bool ParseInteger(std::string_view s, int& out) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars takes no '+', so the sign is stripped above and a digit must follow: "+-5" and "-
  // 5" fail.
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  long long magnitude = 0;
  // A long long lets "-2147483648" reach INT_MIN once negated, and the whole text must be
  // consumed, so "12px" fails.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  const long long value = negative ? -magnitude : magnitude;
  // 2147483648 fits the long long but not an int, so it is refused and readers fall back to their
  // default.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

bool IniNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Drops the read status, so a missing and an unreadable file both give an empty document.
IniFile IniFile::Load(const std::string& path) { return LoadIniFile(path).ini; }

LoadedIniFile LoadIniFile(const std::string& path) {
  LoadedIniFile loaded;
  // One byte past the limit tells a file that is cut.
  const FileRead read = ReadRegularFile(path, IniFile::kMaxFileBytes + 1);
  loaded.status = read.status;
  loaded.error = read.error;
  if (read.ok()) {
    // A file of exactly kMaxFileBytes reads whole and is not cut; for a longer one FromText drops
    // the extra byte.
    loaded.cut = read.bytes.size() > IniFile::kMaxFileBytes;
    loaded.ini = IniFile::FromText(read.bytes);
  }
  return loaded;
}

IniFile IniFile::FromCp932(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) bytes = bytes.substr(0, kMaxFileBytes);
  // CP932 trail bytes never take the values of CR, LF or NUL, so lines can
  // be split after the conversion.
  return FromUtf8Text(Cp932ToUtf8(bytes));
}

IniFile IniFile::FromText(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) bytes = bytes.substr(0, kMaxFileBytes);
  return FromUtf8Text(TextFileToUtf8(bytes));
}

IniFile IniFile::FromUtf8Text(const std::string& text) {
  IniFile file;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
    file.lines_.push_back(ParseLine(text.substr(start, end - start)));
    // CRLF ends one line and each lone CR, LF or NUL ends one, so "a\r\r\nb" gives "a", "" and
    // "b"; "a\r\n" makes no empty last line and saves back unchanged.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return file;
}

IniFile::Line IniFile::ParseLine(std::string text) {
  Line line;
  const std::string_view trimmed = Trim(text);
  // Control characters only come from a damaged file: such a line is
  // neither a section nor a key, and the next save leaves it out.
  if (HasControl(trimmed)) {
    line.text = std::move(text);
    return line;
  }
  // The last ']' closes the header, so "[Main] ; note" names Main; without any ']' the line stays
  // kOther and is kept as text.
  if (!trimmed.empty() && trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = std::string(Trim(trimmed.substr(1, close - 1)));
    }
  } else if (!trimmed.empty() && trimmed.front() != ';') {
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string_view::npos && !Trim(trimmed.substr(0, equals)).empty()) {
      line.kind = Kind::kKey;
      line.name = std::string(Trim(trimmed.substr(0, equals)));
      std::string_view value = Trim(trimmed.substr(equals + 1));
      // Quotes go only when both ends match: "\"a\"" reads a, while "\"a'" and a lone quote stay
      // as written.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      line.value = std::string(value);
    }
  }
  line.text = std::move(text);
  return line;
}

std::size_t IniFile::FindSection(std::string_view section) const {
  // Built on demand from const readers, hence mutable; emplace keeps the first header of each
  // folded name, which makes the first of duplicate sections win.
  if (!indexed_) {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].kind == Kind::kSection) sectionIndex_.emplace(Folded(lines_[i].name), i);
    }
    indexed_ = true;
  }
  // Names are written and read trimmed, so a name with a blank at either
  // end (a file name of a user mission) finds what was written under it.
  const auto it = sectionIndex_.find(Folded(Trim(section)));
  return it == sectionIndex_.end() ? std::string::npos : it->second;
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

std::size_t IniFile::FindKey(std::size_t header, std::string_view key) const {
  // Only lines up to the next header are searched, and the first match wins, so a later duplicate
  // key is never read.
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && IniNamesEqual(lines_[i].name, Trim(key))) return i;
  }
  return std::string::npos;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return defaultValue;
  const std::size_t at = FindKey(header, key);
  int value = 0;
  if (at == std::string::npos || !ParseInteger(lines_[at].value, value)) return defaultValue;
  return value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::string(defaultValue);
  const std::size_t at = FindKey(header, key);
  if (at == std::string::npos) return std::string(defaultValue);
  return lines_[at].value;
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section) != std::string::npos;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Line& line : lines_) {
    // The set holds folded names, so "[Main]" and "[MAIN]" are listed once, in the spelling met
    // first.
    if (line.kind == Kind::kSection && seen.insert(Folded(line.name)).second) {
      names.push_back(line.name);
    }
  }
  return names;
}

std::vector<IniFile::KeyLine> IniFile::Keys(std::string_view section) const {
  std::vector<KeyLine> keys;
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return keys;
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey) {
      keys.push_back({lines_[i].name, lines_[i].value, static_cast<int>(i + 1)});
    }
  }
  return keys;
}

int IniFile::LineOfSection(std::string_view section) const {
  const std::size_t header = FindSection(section);
  return header == std::string::npos ? 0 : static_cast<int>(header + 1);
}

int IniFile::LineOfKey(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return 0;
  const std::size_t at = FindKey(header, key);
  return at == std::string::npos ? 0 : static_cast<int>(at + 1);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionName = Sanitized(section);
  const std::string keyName = Sanitized(key);
  const std::string valueText = Sanitized(value);
  std::size_t header = FindSection(sectionName);
  if (header == std::string::npos) {
    lines_.push_back(ParseLine("[" + sectionName + "]"));
    // The header goes after every other line; since no earlier index shifts, a built index only
    // needs this one entry added.
    header = lines_.size() - 1;
    // A name with a blank at either end reads back trimmed.
    if (indexed_) sectionIndex_.emplace(Folded(lines_[header].name), header);
  }
  const std::size_t at = FindKey(header, keyName);
  if (at != std::string::npos) {
    // Replacing in place keeps the key's spelling in the file and moves no line, so the index
    // stays valid without LinesMoved.
    lines_[at] = ParseLine(lines_[at].name + "=" + valueText);
    return;
  }
  // After the section's last key, so blank lines and comments that close
  // the section stay where they are.
  std::size_t insertAt = header + 1;
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    // For "[S]", "k=1", "", ";end": insertAt becomes 2, so the new key lands before the blank
    // line; with no keys it goes right under the header.
    if (lines_[i].kind == Kind::kKey) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                ParseLine(keyName + "=" + valueText));
  // The insert shifts every later header down by one, so the index must be rebuilt.
  LinesMoved();
}

void IniFile::EraseSection(std::string_view section) {
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  bool erasing = false;
  for (Line& line : lines_) {
    // Each header switches erasing on or off, so lines go up to the next header of another name;
    // lines before the first header are kept.
    if (line.kind == Kind::kSection) erasing = IniNamesEqual(line.name, section);
    if (!erasing) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  LinesMoved();
}

void IniFile::EraseAllSections() {
  const auto first = std::find_if(lines_.begin(), lines_.end(),
                                  [](const Line& line) { return line.kind == Kind::kSection; });
  // Everything from the first header on goes, including comments of later sections; keys above it,
  // outside any section, remain.
  lines_.erase(first, lines_.end());
  LinesMoved();
}

std::string IniFile::ToCp932() const {
  std::string text;
  for (const Line& line : lines_) {
    // Binary damage goes; every other line stays, understood or not.
    if (line.kind == Kind::kOther && HasControl(line.text)) continue;
    text += line.text;
    text += "\r\n";
  }
  return Utf8ToCp932(text);
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, ToCp932()); }

bool IniFile::Save(const std::string& path, std::string& error) const {
  return WriteFileAtomically(path, ToCp932(), error);
}

}  // namespace avn::common
