/*
 * Builds compiled catalogues in memory with Mo and checks that TextCatalogue parses either byte
 * order, falls back to the source text, honours contexts and plural entries, and rejects damaged
 * data with an error. It also covers FormatText, LocalText, IsLanguageCode and LoadCatalogue.
 * ChooseLanguage receives the environment and the set of installed catalogues as lambdas, so no
 * real locale variable is read.
 */
#include "common/text_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/language.h"

namespace avn::common {
namespace {

// Appends v as four bytes, least significant first unless bigEndian is set, so the same entries
// can be laid out in either byte order.
void PutWord(std::string& out, std::uint32_t v, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    out.push_back(static_cast<char>((v >> shift) & 0xff));
  }
}

// A compiled catalogue as msgfmt lays it out: header, the two tables of
// (length, offset), then the strings, each ended by a NUL.
std::string Mo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  const auto n = static_cast<std::uint32_t>(entries.size());
  // The header is seven words, 28 bytes. The id table follows it, then the text table, each using
  // 8 bytes per entry.
  const std::uint32_t ids = 28, texts = ids + 8 * n;
  std::string head, strings;
  // Strings begin after both tables. Each table entry records a string's length without its NUL,
  // followed by its offset from the start of the data.
  std::uint32_t at = texts + 8 * n;
  std::string idTable, textTable;
  for (const auto& [id, text] : entries) {
    PutWord(idTable, static_cast<std::uint32_t>(id.size()), bigEndian);
    PutWord(idTable, at + static_cast<std::uint32_t>(strings.size()), bigEndian);
    strings += id + '\0';
  }
  for (const auto& [id, text] : entries) {
    PutWord(textTable, static_cast<std::uint32_t>(text.size()), bigEndian);
    PutWord(textTable, at + static_cast<std::uint32_t>(strings.size()), bigEndian);
    strings += text + '\0';
  }
  // The header words are the magic word, revision 0, the entry count, the offsets of the two
  // tables, and a hash table of size 0 at offset 0.
  for (const std::uint32_t v : {0x950412deu, 0u, n, ids, texts, 0u, 0u}) PutWord(head, v, bigEndian);
  return head + idTable + textTable + strings;
}

// The empty id carries the header from which language() reads "en". Byte \x04 joins a context to
// its id, and a NUL separates the singular from the plural form. 未訳 has an empty translation.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Language: en\nContent-Type: text/plain; charset=UTF-8\n"},
    {"墜落！", "Crashed!"},
    {"{0}陸上部隊、{1}を占領！", "{0} ground forces take the {1}!"},
    {"友軍", "Allied"},
    {"飛行場", "airfield"},
    {std::string("見出し\x04") + "戦闘機", "Fighters"},
    {std::string("一機") + '\0' + "機", std::string("one aircraft") + '\0' + "aircraft"},
    {"未訳", ""},
};

TEST(TextCatalogue, ReadsEitherByteOrderAndTranslatesWithFallback) {
  for (const bool bigEndian : {false, true}) {
    std::string error;
    const auto catalogue = TextCatalogue::FromMo(Mo(kEntries, bigEndian), &error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->language(), "en");
    EXPECT_EQ(catalogue->Tr("墜落！"), "Crashed!");
    EXPECT_EQ(catalogue->Tr("撃墜！"), "撃墜！") << "a text without translation is shown as written";
    EXPECT_EQ(catalogue->Tr("未訳"), "未訳") << "an empty translation counts as none";
    EXPECT_FALSE(catalogue->Has("未訳"));
    EXPECT_EQ(catalogue->Tr("見出し", "戦闘機"), "Fighters");
    EXPECT_EQ(catalogue->Tr("戦闘機"), "戦闘機") << "a text with a context is found only with it";
    EXPECT_EQ(catalogue->Tr("一機"), "one aircraft") << "plural forms keep the first";
  }
}

// Tr on a LocalText translates the pattern and each argument separately, then fills the marks. An
// argument with no translation, such as 第7師団, goes in as written.
TEST(TextCatalogue, PutsTranslatedPiecesIntoTheTranslatedPattern) {
  const auto catalogue = TextCatalogue::FromMo(Mo(kEntries));
  ASSERT_TRUE(catalogue);
  const LocalText capture("{0}陸上部隊、{1}を占領！", {"友軍", "飛行場"});
  EXPECT_EQ(capture.Text(), "友軍陸上部隊、飛行場を占領！");
  EXPECT_EQ(catalogue->Tr(capture), "Allied ground forces take the airfield!");
  // An empty catalogue gives the formatted source text unchanged.
  EXPECT_EQ(TextCatalogue{}.Tr(capture), capture.Text());
  const LocalText unknownSide("{0}陸上部隊、{1}を占領！", {"第7師団", "飛行場"});
  EXPECT_EQ(catalogue->Tr(unknownSide), "第7師団 ground forces take the airfield!");
}

// Only a numbered mark with a matching argument is replaced, and a mark can repeat. A mark without
// an argument or without its closing brace stays as written. "{{" becomes one literal brace, while
// "}}" is left as is.
TEST(TextCatalogue, FormatsNumberedMarks) {
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {"x"}, "xx"},
      {"{2} has no argument", {"a"}, "{2} has no argument"},
      {"{{0}} is literal", {"a"}, "{0}} is literal"},
      {"{", {}, "{"},
      {"ends with {0", {"a"}, "ends with {0"},
      {"", {"a"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, c.args), c.expected) << c.pattern;
}

// Each damaged input must fail with a non-empty error: empty data, data too short for a header,
// the wrong first word, a truncated copy, an oversized count, an offset pointing outside the data,
// and a nonzero revision.
TEST(TextCatalogue, RefusesWhatIsNotACatalogue) {
  const std::string good = Mo(kEntries);
  std::string countTooLarge = good;
  // Bytes 8 and 9 are the low half of the little-endian count, so setting them to 0xff raises the
  // count to at least 65535, far more than the data holds.
  countTooLarge[8] = '\xff';
  countTooLarge[9] = '\xff';
  std::string offsetOutside = good;
  // Bytes 40 and 43 belong to the offset word of the second id entry, which starts at 28 + 8.
  // Setting its top byte makes the offset point far past the end.
  offsetOutside[28 + 8 + 4] = '\x7f';
  offsetOutside[28 + 8 + 7] = '\x7f';
  std::string revision2 = good;
  // Byte 6 is in the upper half of the little-endian revision word, so the revision becomes 2 <<
  // 16.
  revision2[6] = 2;
  for (const std::string& bytes : {std::string(), std::string("\xde\x12\x04"), std::string(64, 'x'),
                                   good.substr(0, 20), countTooLarge, offsetOutside, revision2}) {
    std::string error;
    EXPECT_FALSE(TextCatalogue::FromMo(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

// The cases accept two or three lowercase letters, optionally followed by "_" and two uppercase
// letters. Uppercase codes, hyphens, three-letter regions, slashes, dots and "auto" are refused.
TEST(Language, CodesThatMayNameACatalogue) {
  for (const char* good : {"en", "ja", "pt_BR", "fil"}) EXPECT_TRUE(IsLanguageCode(good)) << good;
  for (const char* bad : {"", "e", "english", "EN", "en_us", "en-US", "../en", "en/../../etc", "en_USA", "auto"}) {
    EXPECT_FALSE(IsLanguageCode(bad)) << bad;
  }
}

// A valid setting wins; "auto", an empty setting or an invalid one falls back to the first
// non-empty of LC_ALL, LC_MESSAGES and LANG. The C, POSIX and Japanese locales give ja, and a
// language with no catalogue gives en. A region is kept only where a catalogue exists for it, as
// with pt_BR, so en_US falls back to en.
TEST(Language, ChosenFromTheSettingThenTheLocale) {
  const struct {
    const char* setting;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"auto", nullptr, nullptr, nullptr, "ja"},
      {"auto", nullptr, nullptr, "C", "ja"},
      {"auto", nullptr, nullptr, "POSIX", "ja"},
      {"auto", nullptr, nullptr, "C.UTF-8", "ja"},
      {"auto", nullptr, nullptr, "ja_JP.UTF-8", "ja"},
      {"auto", nullptr, nullptr, "en_US.UTF-8", "en"},
      {"auto", nullptr, nullptr, "de_DE.UTF-8", "de"},
      {"auto", nullptr, nullptr, "fr_FR.UTF-8", "en"},
      {"auto", nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
      {"auto", "", "ja_JP.UTF-8", "en_GB.UTF-8", "ja"},
      {"auto", "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
      {"auto", nullptr, "C", "en_GB.UTF-8", "ja"},
      {"ja", "en_US.UTF-8", nullptr, nullptr, "ja"},
      {"en", nullptr, nullptr, "ja_JP.UTF-8", "en"},
      {"", nullptr, nullptr, "en_US.UTF-8", "en"},
      {"../../etc/passwd", nullptr, nullptr, "ja_JP.UTF-8", "ja"},
  };
  for (const auto& c : cases) {
    // Stands in for the environment lookup, returning the case's value for the three variables and
    // null for anything else.
    const auto env = [&c](const char* name) -> const char* {
      const std::string n = name;
      return n == "LC_ALL" ? c.lcAll : n == "LC_MESSAGES" ? c.lcMessages : n == "LANG" ? c.lang : nullptr;
    };
    // Treats only the en, de and pt_BR catalogues as installed.
    const auto has = [](std::string_view code) { return code == "en" || code == "de" || code == "pt_BR"; };
    EXPECT_EQ(ChooseLanguage(c.setting, env, has), c.expected)
        << c.setting << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(Language, JapaneseNeedsNoCatalogueAndAMissingOneIsSaid) {
  std::string error;
  EXPECT_EQ(LoadCatalogue("/nonexistent", "ja", &error).size(), 0u);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(LoadCatalogue("/nonexistent", "en", &error).size(), 0u);
  EXPECT_NE(error.find("aerovane.mo"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(LoadCatalogue("/nonexistent", "../x", &error).size(), 0u);
  EXPECT_NE(error.find("not a language code"), std::string::npos) << error;
}

}  // namespace
}  // namespace avn::common
