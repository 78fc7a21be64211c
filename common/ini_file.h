// Windows-style INI files: CP932 bytes on disk, UTF-8 text in memory.
//
// Lookups follow the Windows profile functions the game's files were made
// for: section and key names match without regard to ASCII letter case, the
// first of duplicate sections or keys wins, blanks around names and values
// are trimmed and a value in matching quotes loses them. Writing a key
// replaces it in place (keeping the spelling already in the file) or appends
// it to its section; a missing section is appended to the end.
//
// Comments and unknown lines survive a save; lines no lookup could ever
// reach (text without '=', keys outside any section, later duplicates of a
// key, lines holding control characters) are dropped, so a damaged file
// comes out clean after the first write. Saved files use CRLF line ends and
// "key=value" without blanks, and replace the old file atomically.
//
// A small parser of our own rather than SimpleIni: matching Windows needed
// first-wins duplicates, CRLF and blank-free saving, ASCII-only case folding
// on UTF-8, no '#' comments, no multi-line values and no stop at a NUL byte,
// each of which SimpleIni does differently by default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace avn::common {

class IniFile {
 public:
  // Files larger than this are read only up to it: no INI file of the game
  // comes near it, and a reader must bound what it takes in.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  IniFile() = default;

  // A missing or unreadable file gives an empty document.
  static IniFile Load(const std::string& path);
  // Parses CP932 bytes (a NUL byte counts as a line end).
  static IniFile FromCp932(std::string_view bytes);
  // Parses a file players may have saved as CP932 or as UTF-8 (see
  // TextFileToUtf8).
  static IniFile FromText(std::string_view bytes);

  // A missing key, or a value that is not a decimal 32-bit integer, gives
  // the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  bool HasSection(std::string_view section) const;
  // Each section name once, in file order.
  std::vector<std::string> Sections() const;

  // A key line as it stands in the file; lines count from 1.
  struct KeyLine {
    std::string name;
    std::string value;
    int line = 0;
  };
  // Every key line of the (first) section of that name, in file order,
  // later duplicates included.
  std::vector<KeyLine> Keys(std::string_view section) const;
  // The line of the section's header, or of the key in it; 0 when missing.
  int LineOfSection(std::string_view section) const;
  int LineOfKey(std::string_view section, std::string_view key) const;

  void WriteInteger(std::string_view section, std::string_view key, int value);
  // Line breaks and other control characters in names or values become
  // blanks: they would otherwise inject lines into the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);

  // The document as CP932 text with CRLF line ends.
  std::string ToCp932() const;
  // Writes ToCp932() atomically; false (and the old file untouched) on failure.
  bool Save(const std::string& path) const;

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    Kind kind = Kind::kOther;
    std::string text;   // the whole line as read or written
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed and unquoted
  };

  static IniFile FromUtf8Text(const std::string& text);
  static Line ParseLine(std::string text);
  // Index of the first header of the section, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index of the first key line in the section starting at header, or npos.
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  std::size_t SectionEnd(std::size_t header) const;

  std::vector<Line> lines_;
};

// Windows compares INI names this way: ASCII letters fold, every other
// byte (and so every multi-byte UTF-8 character) must match exactly.
bool IniNamesEqual(std::string_view a, std::string_view b);

}  // namespace avn::common
