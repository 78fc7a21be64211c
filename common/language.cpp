/*
 * Picks the language from a setting or the locale variables, then finds and loads its message
 * catalogue under the data folder. HasCatalogue and LoadCatalogue turn only a valid language code
 * into a path, and every load failure falls back to the Japanese texts with a line for the player.
 */
#include "common/language.h"

#include <sys/stat.h>

#include "common/file_read.h"

namespace avn::common {
namespace {

// ReadWholeFile refuses a larger catalogue as too large, without reading it.
constexpr std::size_t kMaxCatalogueBytes = 16u << 20;

bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }

// "en_US.UTF-8@euro" -> "en_US" and "en".
std::string_view LocaleLanguage(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}
std::string_view LocaleTerritory(std::string_view locale) {
  return locale.substr(0, locale.find_first_of(".@"));
}

}  // namespace

bool IsLanguageCode(std::string_view code) {
  // For "pt_BR" the language "pt" has two lower-case letters and the territory "BR" two upper-case
  // ones; "en_" and "en_US_x" fail on the territory, "auto" on its length.
  const std::size_t base = code.find('_');
  const std::string_view language = code.substr(0, base);
  if (language.size() < 2 || language.size() > 3) return false;
  for (const char c : language) {
    if (!Lower(c)) return false;
  }
  if (base == std::string_view::npos) return true;
  const std::string_view territory = code.substr(base + 1);
  return territory.size() == 2 && Upper(territory[0]) && Upper(territory[1]);
}

std::string ChooseLanguage(std::string_view setting, const std::function<const char*(const char*)>& env,
                           const std::function<bool(std::string_view)>& hasCatalogue) {
  if (IsLanguageCode(setting)) return std::string(setting);

  std::string_view locale;
  // The first variable that is set and non-empty decides alone: LC_ALL="C" with LANG="de_DE.UTF-8"
  // gives Japanese.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C." ||
      LocaleLanguage(locale) == kJapanese) {
    return kJapanese;
  }
  // The territory is tried before the language: "pt_BR.UTF-8" tries "pt_BR", then "pt", then falls
  // back to English.
  for (const std::string_view code : {LocaleTerritory(locale), LocaleLanguage(locale)}) {
    if (IsLanguageCode(code) && hasCatalogue(code)) return std::string(code);
  }
  return kEnglish;
}

std::string CatalogueFile(const std::string& dataDir, std::string_view code) {
  return dataDir + "/locale/" + std::string(code) + "/LC_MESSAGES/aerovane.mo";
}

bool HasCatalogue(const std::string& dataDir, std::string_view code) {
  if (!IsLanguageCode(code)) return false;
  struct stat st {};
  // A folder or other non-regular file of that name does not count as a catalogue.
  return ::stat(CatalogueFile(dataDir, code).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TextCatalogue LoadCatalogue(const std::string& dataDir, std::string_view code, std::string* error) {
  // Japanese is answered without touching the disk and leaves error unset.
  if (code == kJapanese) return {};
  if (!IsLanguageCode(code)) {
    if (error) *error = "\"" + std::string(code) + "\" is not a language code; the texts stay in Japanese";
    return {};
  }
  const std::string path = CatalogueFile(dataDir, code);
  const FileRead read = ReadWholeFile(path, kMaxCatalogueBytes);
  if (!read.ok()) {
    if (error) *error = read.error + "; the texts stay in Japanese";
    return {};
  }
  std::string why;
  auto catalogue = TextCatalogue::FromMo(read.bytes, &why);
  if (!catalogue) {
    if (error) *error = path + ": " + why + "; the texts stay in Japanese";
    return {};
  }
  return std::move(*catalogue);
}

}  // namespace avn::common
