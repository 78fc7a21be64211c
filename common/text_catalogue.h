// The player's language. Every text the game shows is written in the code
// and the data in Japanese; that text is also its key in a translation
// catalogue (a gettext .po file under po/, compiled to a .mo file the game
// reads). A text the catalogue lacks is shown as written, so a missing
// translation shows Japanese rather than nothing.
//
// Texts built from pieces ("{0}輸送船、陸上部隊を揚陸!") keep their pieces
// apart until they are shown: a `LocalText` is a pattern with numbered
// marks and its arguments, so a translation may put the pieces in another
// order, and each argument is looked up on its own (a side's name, a place).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace avn::common {

// Marks a text for the catalogue without translating it here: the text is
// kept as written and translated where it is shown.
constexpr const char* N_(const char* text) { return text; }

// A text to be shown in the player's language: `pattern` with "{0}" to "{9}"
// standing for `args` in order. `Text()` is the Japanese, which the battle
// compares and stores; `In(catalogue)` is what the player reads.
struct LocalText {
  std::string pattern;
  std::vector<std::string> args;

  LocalText() = default;
  LocalText(const char* text) : pattern(text) {}  // NOLINT: a plain text is a LocalText
  LocalText(std::string text) : pattern(std::move(text)) {}  // NOLINT
  LocalText(std::string p, std::initializer_list<std::string> a) : pattern(std::move(p)), args(a) {}

  std::string Text() const;
  bool operator==(const LocalText&) const = default;
};

// "{n}" in `pattern` replaced by args[n]; "{{" is a literal "{". A mark
// with no argument is left as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

class TextCatalogue {
 public:
  // An empty catalogue: every text as written.
  TextCatalogue() = default;

  // Reads a compiled gettext catalogue (.mo, either byte order). nullopt
  // with `error` set when the bytes are not one; entries with a context or
  // plural forms keep their first form.
  static std::optional<TextCatalogue> FromMo(std::string_view bytes, std::string* error = nullptr);

  // The translation of `id`, or `id` itself when there is none.
  std::string Tr(std::string_view id) const;
  // The same for the kinds of text a LocalText could also be made from.
  std::string Tr(const char* id) const { return Tr(std::string_view(id)); }
  std::string Tr(const std::string& id) const { return Tr(std::string_view(id)); }
  // The translation with the context gettext writes as msgctxt, for a
  // short text that reads differently in two places.
  std::string Tr(std::string_view context, std::string_view id) const;
  // The pattern and each argument translated, then put together.
  std::string Tr(const LocalText& text) const;

  // Whether `id` has a translation.
  bool Has(std::string_view id) const;
  // The catalogue's language code from its header ("en"); empty for none.
  const std::string& language() const { return language_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
  std::string language_;
};

}  // namespace avn::common
