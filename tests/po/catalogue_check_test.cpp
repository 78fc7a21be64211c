// The translation catalogues against the texts the game shows: every
// catalogue is well-formed and keeps each text's marks, and a catalogue
// whose header says "X-Aerovane-Complete: yes" has a translation of every
// text marked in the sources, while no text beyond ASCII is left unmarked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/po/data_texts.h"
#include "tests/po/po_file.h"
#include "tests/po/source_texts.h"

namespace avn::po {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. Binary mode leaves carriage returns in place, and ParsePo strips
// them from line ends.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders whose sources may show text to the player.
const char* const kSourceFolders[] = {"ai",     "common", "menus",    "missions", "presentation",
                                      "replay", "report", "runner",   "settings", "shell",
                                      "sound",  "terrain", "units",   "world"};

// Walks each listed folder recursively under the source root and keeps regular .cpp and .h files.
// A folder that does not exist makes the iterator throw, which fails the test.
std::vector<fs::path> GameSources() {
  std::vector<fs::path> files;
  for (const char* folder : kSourceFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(AVN_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  return files;
}

std::vector<fs::path> Catalogues() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(AVN_SOURCE_DIR) / "po")) {
    if (entry.path().extension() == ".po") files.push_back(entry.path());
  }
  return files;
}

// Every text the sources mark, as xgettext extracted them at build time.
std::vector<PoEntry> MarkedTexts() {
  const PoFile pot = ParsePo(ReadText(AVN_CATALOGUE_TEMPLATE));
  // The message after << is only built when the expectation fails, so front() is never reached on
  // an empty error list.
  EXPECT_TRUE(pot.errors.empty()) << pot.errors.front();
  return pot.entries;
}

// Writes newlines as \n so each text in a failure message stays on one line.
std::string Shown(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

TEST(Catalogues, AreWellFormedAndKeepEveryMark) {
  const std::vector<fs::path> catalogues = Catalogues();
  ASSERT_FALSE(catalogues.empty());
  for (const fs::path& path : catalogues) {
    SCOPED_TRACE(path.filename().string());
    // std::system gives non-zero both when msgfmt refuses the file and when it cannot be run, so
    // this check needs msgfmt on the path.
    const int checked = std::system(("msgfmt --check -o /dev/null '" + path.string() + "'").c_str());
    EXPECT_EQ(checked, 0) << "msgfmt --check refuses the catalogue";
    const PoFile po = ParsePo(ReadText(path));
    for (const std::string& e : po.errors) ADD_FAILURE() << e;
    EXPECT_EQ(po.header.count("Language"), 1u) << "the header names no language";
    std::set<std::string> seen;
    for (const PoEntry& e : po.entries) {
      // insert returns false for a key already seen. KeyOf joins context and id, so one id under
      // two contexts is not a duplicate.
      EXPECT_TRUE(seen.insert(KeyOf(e)).second) << "line " << e.line << ": twice: " << Shown(e.id);
      if (e.text.empty()) continue;
      // Both sides are sorted lists that keep repeats, so the order of marks may change but each
      // must appear as often: "{1} then {0}" matches "{0}, {1}", while dropping {1} fails.
      EXPECT_EQ(MarksOf(e.id), MarksOf(e.text))
          << "line " << e.line << ": the translation does not keep the marks of " << Shown(e.id);
    }
  }
}

TEST(Catalogues, ThatClaimToBeCompleteTranslateEveryShownText) {
  std::map<std::string, std::vector<UnmarkedText>> unmarked;
  std::size_t unmarkedCount = 0;
  for (const fs::path& file : GameSources()) {
    auto texts = UnmarkedTexts(ReadText(file));
    unmarkedCount += texts.size();
    if (!texts.empty()) unmarked[fs::relative(file, AVN_SOURCE_DIR).string()] = std::move(texts);
  }
  // Data-file texts join the template's texts as entries with no context, so their key is the bare
  // id the game looks up.
  std::vector<PoEntry> marked = MarkedTexts();
  for (const DataText& text : DataTexts()) {
    PoEntry e;
    e.id = text.id;
    marked.push_back(e);
  }

  for (const fs::path& path : Catalogues()) {
    const PoFile po = ParsePo(ReadText(path));
    const auto complete = po.header.find("X-Aerovane-Complete");
    // A catalogue whose header field is missing or not exactly yes only prints its progress and is
    // never failed.
    if (complete == po.header.end() || complete->second != "yes") {
      std::size_t translated = 0;
      std::set<std::string> have;
      for (const PoEntry& e : po.entries) {
        // Fuzzy entries and empty translations count as missing.
        if (!e.text.empty() && !e.fuzzy) have.insert(KeyOf(e));
      }
      // count on a set is 0 or 1, so an id listed twice in marked counts twice, as it does in
      // marked.size().
      for (const PoEntry& e : marked) translated += have.count(KeyOf(e));
      std::cout << path.filename().string() << ": " << translated << " of " << marked.size()
                << " marked texts translated; " << unmarkedCount << " texts in the sources not yet marked\n";
      continue;
    }
    SCOPED_TRACE(path.filename().string());
    std::set<std::string> have;
    for (const PoEntry& e : po.entries) {
      if (!e.text.empty() && !e.fuzzy) have.insert(KeyOf(e));
    }
    std::ostringstream missing;
    std::size_t missingCount = 0;
    for (const PoEntry& e : marked) {
      if (have.count(KeyOf(e))) continue;
      ++missingCount;
      // Enough to work from; the count tells the rest.
      if (missingCount <= 400) missing << "\n  " << (e.context.empty() ? "" : e.context + " | ") << Shown(e.id);
    }
    EXPECT_EQ(missingCount, 0u) << missingCount << " texts have no translation:" << missing.str();
    std::ostringstream where;
    for (const auto& [file, texts] : unmarked) {
      for (const UnmarkedText& t : texts) where << "\n  " << file << ":" << t.line << ": " << t.text;
    }
    // Unmarked texts in any source fail every complete catalogue, whatever its language.
    EXPECT_EQ(unmarkedCount, 0u) << "texts in the sources are neither marked for translation (N_, Tr) nor "
                                    "said to be not shown:"
                                 << where.str();
  }
}

TEST(SourceTexts, FindsOnlyUnmarkedTextsInCode) {
  const char* source = R"src(
// 墜落！ in a comment
const char* a = N_("撃墜！");
std::string b = catalogue.Tr("離陸");
std::string c = catalogue.Tr("見出し", "戦闘機");
const char* d = "未登録";
const char* e = "OPTION";  // ascii is never a shown text here
const char* f = "司令部";  // a unit name the missions look up by, not shown
char g = '"';
const char* h = "\"引用\"";
/* "ブロック" */
Foo(N_("甲"), "乙");
const char* i = N_(
    "改行のあと");
)src";
  const std::vector<UnmarkedText> found = UnmarkedTexts(source);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].text, "未登録");
  EXPECT_EQ(found[0].line, 6);
  EXPECT_EQ(found[1].text, "\\\"引用\\\"");
  EXPECT_EQ(found[2].text, "乙");
}

// The header block, with an empty id and no context, goes into header, so five blocks give four
// entries. Continuation lines are joined with escapes decoded, and the fuzzy flag sticks only to
// the entry after it.
TEST(PoFile, ReadsEntriesContextsAndFlags) {
  const PoFile po = ParsePo(
      "msgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\"X-Aerovane-Complete: yes\\n\"\n\n"
      "#: a.cpp:1\nmsgid \"墜落！\"\nmsgstr \"Crashed!\"\n\n"
      "msgctxt \"見出し\"\nmsgid \"戦闘機\"\nmsgstr \"Fighters\"\n\n"
      "#, fuzzy\nmsgid \"\"\n\"二行\\n\"\n\"の文\"\nmsgstr \"two\\nlines\"\n\n"
      "msgid \"未訳\"\nmsgstr \"\"\n");
  EXPECT_TRUE(po.errors.empty());
  EXPECT_EQ(po.header.at("Language"), "en");
  EXPECT_EQ(po.header.at("X-Aerovane-Complete"), "yes");
  ASSERT_EQ(po.entries.size(), 4u);
  EXPECT_EQ(po.entries[0].text, "Crashed!");
  // A context is joined to its id by the 0x04 byte, the separator gettext uses for contexts.
  EXPECT_EQ(KeyOf(po.entries[1]), std::string("見出し\x04戦闘機"));
  EXPECT_EQ(po.entries[2].id, "二行\nの文");
  EXPECT_TRUE(po.entries[2].fuzzy);
  EXPECT_FALSE(po.entries[1].fuzzy);
  EXPECT_EQ(po.entries[3].text, "");
  EXPECT_EQ(MarksOf("{1}と{0}"), (std::vector<std::string>{"{0}", "{1}"}));
}

}  // namespace
}  // namespace avn::po
