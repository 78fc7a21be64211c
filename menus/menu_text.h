// Text for the menus' fixed-width columns and the briefing. Widths count
// bytes of the double-byte code page the game's texts are measured in, and
// a cut never splits a double-byte character.
#pragma once

#include <functional>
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

// The briefing file's bytes (the code page, CRLF) as the game reads them:
// every line joined with no separator, in UTF-8.
std::string JoinBriefingLines(std::string_view cp932);

// Every key with a section in the briefing text, in the order they open:
// "[" followed by letters, figures and "_".
std::vector<std::string> BriefingKeys(std::string_view all);

// The part of the briefing file between "[" + key and key + "]"; empty
// when either mark is missing or the key is empty.
std::string BriefingSection(std::string_view all, std::string_view key);

// The briefing text cut into lines of at most maxBytes code-page bytes:
// "#" ends a line (shown as a full-width space at its end), and a line
// never ends inside a double-byte character.
std::vector<std::string> CutBriefingLines(std::string_view utf8, int maxBytes);

// The width in pixels of a text as it is drawn.
using TextWidth = std::function<int(std::string_view utf8)>;

// A briefing in a language that puts spaces between its words, in lines
// no wider than maxWidth pixels: words are never split, except a word
// wider than a whole line, which is cut at the last character that fits
// (never inside a character). "#" ends a line ("##" leaves an empty one);
// spaces at the ends of a line are dropped.
std::vector<std::string> WrapBriefingWords(std::string_view utf8, int maxWidth, const TextWidth& width);

// The text as it is when it fits maxWidth pixels; otherwise its words up
// to the last that fits, followed by an ellipsis (a single word too wide
// is cut at a character).
std::string FitWords(const std::string& utf8, int maxWidth, const TextWidth& width);

}  // namespace avn::menus
