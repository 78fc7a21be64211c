// Which language the game speaks: "Language" in Options.avn and --lang
// give "auto", "ja" or a catalogue's code such as "en". Japanese is the
// game's own language and needs no catalogue.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"

namespace avn::common {

inline constexpr const char* kJapanese = "ja";
inline constexpr const char* kEnglish = "en";
inline constexpr const char* kAutoLanguage = "auto";

// A language code a catalogue may have: two or three lower-case letters,
// optionally "_" and two upper-case ones ("en", "pt_BR"). Anything else
// (a path, an empty text) is never looked up on disk.
bool IsLanguageCode(std::string_view code);

// The language for a setting: a language code stands for itself; "auto"
// (or an empty or malformed setting) reads LC_ALL, LC_MESSAGES and LANG in that order, the first that is set
// and not empty: Japanese for "ja…", for "C" and "POSIX" and when none is
// set; otherwise the locale's language when `hasCatalogue` says there is
// one for it, else English. `env` looks a variable up (nullptr for unset).
std::string ChooseLanguage(std::string_view setting, const std::function<const char*(const char*)>& env,
                           const std::function<bool(std::string_view)>& hasCatalogue);

// Where the catalogue of `code` lies under the data folder.
std::string CatalogueFile(const std::string& dataDir, std::string_view code);

// The catalogue of `code` from the data folder: empty for Japanese. A
// missing or damaged catalogue gives an empty one (the Japanese texts) and
// a line for the player in `error`.
TextCatalogue LoadCatalogue(const std::string& dataDir, std::string_view code, std::string* error = nullptr);

// Whether the data folder holds a catalogue for `code`.
bool HasCatalogue(const std::string& dataDir, std::string_view code);

}  // namespace avn::common
