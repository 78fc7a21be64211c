/*
 * Walks a C++ source one character at a time and keeps count of the line it is on. It passes over
 * comments, character literals and raw strings, so their quotes never open a string. Each ordinary
 * string literal that holds a byte of 0x80 or more is then checked by Marked against the up to 400
 * bytes before its opening quote, and its line is searched for a "not shown" note in a // comment.
 * Literals that pass neither check are returned with their line and their text between the quotes,
 * escapes left as written.
 */
#include "tests/po/source_texts.h"

#include <cctype>

namespace avn::po {
namespace {

// A non-ASCII character in UTF-8 has all of its bytes at 0x80 or above, so finding a single such
// byte is enough.
bool HasNonAscii(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the code before a literal opens a marker's call: "N_(" or
// "Tr(", or "Tr(" with a first argument ("Tr(context, ").
bool Marked(std::string_view before) {
  // Trailing whitespace is stepped over first, so "Tr( " and "Tr(" both end on the parenthesis.
  std::size_t end = before.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(before[end - 1]))) --end;
  // The text after a context: "Tr(context, ".
  bool afterContext = false;
  if (end > 0 && before[end - 1] == ',') {
    afterContext = true;
    // Jumps back to the last parenthesis before the comma, so for "Tr(ctx, " the name check below
    // runs on "Tr(".
    const std::size_t open = before.rfind('(', end);
    if (open == std::string_view::npos) return false;
    end = open + 1;
  }
  if (end == 0 || before[end - 1] != '(') return false;
  std::size_t name = end - 1;
  while (name > 0 && std::isspace(static_cast<unsigned char>(before[name - 1]))) --name;
  // Walking back over identifier characters stops at ':', so "avn::Tr(" also yields the name "Tr".
  std::size_t start = name;
  while (start > 0 && IdentifierChar(before[start - 1])) --start;
  const std::string_view id = before.substr(start, name - start);
  // The context form counts only for Tr, so "N_(ctx, " gives false.
  return id == "Tr" || (!afterContext && id == "N_");
}

}  // namespace

std::vector<UnmarkedText> UnmarkedTexts(std::string_view s) {
  std::vector<UnmarkedText> found;
  int line = 1;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  // Searches from the start of the literal's line to its end for "//" followed later by "not
  // shown". A plain literal stops at a newline, so lineStart is still the literal's own line.
  const auto lineHasNotShown = [&s](std::size_t from) {
    const std::size_t end = s.find('\n', from);
    const std::string_view rest = s.substr(from, end == std::string_view::npos ? s.size() - from : end - from);
    const std::size_t comment = rest.find("//");
    return comment != std::string_view::npos && rest.find("not shown", comment) != std::string_view::npos;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) {
        if (s[i] == '\n') {
          ++line;
          lineStart = i + 1;
        }
        ++i;
      }
      i += 2;
      continue;
    }
    // Character literals are skipped with their escapes, so a quote written as '"' never starts a
    // string.
    if (c == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      continue;
    }
    // Checking the character before R keeps an identifier that ends in R from being read as the
    // start of a raw string.
    if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || !IdentifierChar(s[i - 1]))) {
      const std::size_t open = s.find('(', i);
      if (open == std::string_view::npos) break;
      // The closing sequence is ")", then the delimiter written between R" and "(", then a quote.
      // For R"x(...)x" it is )x followed by a quote.
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t end = s.find(close, open);
      const std::size_t stop = end == std::string_view::npos ? s.size() : end + close.size();
      for (std::size_t k = i; k < stop; ++k) {
        if (s[k] == '\n') {
          ++line;
          lineStart = k + 1;
        }
      }
      i = stop;
      continue;
    }
    if (c == '"') {
      const std::size_t begin = i;
      const int literalLine = line;
      ++i;
      while (i < s.size() && s[i] != '"' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      // std::min guards against an escape as the last character having pushed i past the end.
      const std::string_view text = s.substr(begin + 1, std::min(i, s.size()) - begin - 1);
      ++i;
      if (HasNonAscii(text)) {
        const std::size_t from = begin > 400 ? begin - 400 : 0;
        if (!Marked(s.substr(from, begin - from)) && !lineHasNotShown(lineStart)) {
          found.push_back({literalLine, std::string(text)});
        }
      }
      continue;
    }
    ++i;
  }
  return found;
}

}  // namespace avn::po
