// Text for the menus' fixed-width columns and the briefing. Widths count
// bytes of the double-byte code page the game's texts are measured in, and
// a cut never splits a double-byte character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace avn::menus {

// The text cut to at most `width` code-page bytes and padded with spaces
// to exactly `width` (a cut before a double-byte character leaves one
// more space instead).
std::string FixedField(std::string_view utf8, int width);

// A number right-aligned in `width` columns; 0 shows as blanks, as the
// lists' "%3.d" columns do.
std::string NumberField(int value, int width);

// The part of the briefing file between "[" + key and key + "]"; empty
// when either mark is missing or the key is empty.
std::string BriefingSection(std::string_view all, std::string_view key);

// The briefing text cut into lines of at most maxBytes code-page bytes:
// "#" ends a line (shown as a full-width space at its end), and a line
// never ends inside a double-byte character.
std::vector<std::string> CutBriefingLines(std::string_view utf8, int maxBytes);

}  // namespace avn::menus
