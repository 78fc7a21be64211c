// Windows-style INI files: CP932 bytes on disk, UTF-8 text in memory.
//
// Lookups follow the Windows profile functions the game's files were made
// for: section and key names match without regard to ASCII letter case, the
// first of duplicate sections or keys wins, blanks around names and values
// are trimmed and a value in matching quotes loses them. Writing a key
// replaces it in place (keeping the spelling already in the file) or appends
// it to its section; a missing section is appended to the end.
//
// A save keeps every line it did not write, also those no lookup reaches
// (comments, text without '=', keys outside any section, later duplicates
// of a key or a section): the player's own notes and whatever another
// version of the game keeps there must survive. Only lines holding control
// characters (binary damage) are dropped. Saved files use CRLF line ends and
// "key=value" without blanks, and replace the old file atomically.
//
// Sections are found through an index, so reading every section of a
// file of tens of thousands takes time in proportion to the file.
//
// A small parser of our own rather than SimpleIni: matching Windows needed
// first-wins duplicates, CRLF and blank-free saving, ASCII-only case folding
// on UTF-8, no '#' comments, no multi-line values and no stop at a NUL byte,
// each of which SimpleIni does differently by default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/file_read.h"

namespace avn::common {

class IniFile {
 public:
  // Files larger than this are read only up to it: no INI file of the game
  // comes near it, and a reader must bound what it takes in.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  IniFile() = default;

  // A missing or unreadable file gives an empty document. The file may be
  // CP932 or UTF-8 (see FromText).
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
  // Removes every section; lines before the first one stay.
  void EraseAllSections();

  // The document as CP932 text with CRLF line ends.
  std::string ToCp932() const;
  // Writes ToCp932() atomically; false (and the old file untouched) on
  // failure, with the reason in `error`.
  bool Save(const std::string& path) const;
  bool Save(const std::string& path, std::string& error) const;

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
  // Every change that moves lines calls this.
  void LinesMoved() { indexed_ = false; }

  std::vector<Line> lines_;
  // The folded name of each section to its first header; rebuilt on the
  // first lookup after lines moved.
  mutable std::unordered_map<std::string, std::size_t> sectionIndex_;
  mutable bool indexed_ = false;
};

// A file as the game finds it: the document, and whether it was there but
// could not be read (then a writer must not replace it).
struct LoadedIniFile {
  IniFile ini;
  ReadStatus status = ReadStatus::kMissing;
  std::string error;  // for every status but kRead and kMissing
  bool cut = false;   // larger than IniFile::kMaxFileBytes; only its start was read

  bool unreadable() const { return status != ReadStatus::kRead && status != ReadStatus::kMissing; }
};
LoadedIniFile LoadIniFile(const std::string& path);

// Windows compares INI names this way: ASCII letters fold, every other
// byte (and so every multi-byte UTF-8 character) must match exactly.
bool IniNamesEqual(std::string_view a, std::string_view b);

}  // namespace avn::common
