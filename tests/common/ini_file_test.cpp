/*
 * Exercises IniFile end to end: parsing CP932 or UTF-8 bytes into sections and keys, reading
 * integers and strings, editing keys and sections, and saving or loading files. Test text is
 * written in UTF-8 and turned into CP932 with Utf8ToCp932, or passed to FromText. Results are
 * checked either as read values or as the exact CP932 bytes ToCp932 produces. The TempFolder
 * fixture gives each file test its own folder from mkdtemp and deletes it afterwards, so Save and
 * Load never share paths between tests.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/cp932.h"
#include "common/file_write.h"

namespace avn::common {
namespace {

// Test sources are UTF-8; files on disk are CP932.
IniFile FromUtf8(std::string_view text) { return IniFile::FromCp932(Utf8ToCp932(text)); }

// Opened in binary mode so the CR LF pairs written by Save reach the comparison unchanged.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array,
    // not a string literal.
    char pattern[] = "/tmp/avn_ini_XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  // remove_all deletes the folder with everything a test left in it, including the directory that
  // FailedSaveLeavesTheOldFileIntact creates.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

// Only decimal text with an optional sign, surrounded by spaces or by one pair of quotes, is read
// as a number. Trailing letters, a fraction, hex, a lone sign, an empty value, a value past the
// int range or a missing key all give the default, -1 here.
TEST(IniFileRead, IntegersFollowTheWindowsRules) {
  const IniFile ini = FromUtf8(
      "[OPTION]\r\n"
      "Plain=42\r\n"
      "Negative=-7\r\n"
      "Plus=+5\r\n"
      "  Spaced  =  13  \r\n"
      "Quoted=\"8\"\r\n"
      "Text=abc\r\n"
      "Trailing=12x\r\n"
      "Empty=\r\n"
      "Huge=99999999999\r\n"
      "Max=2147483647\r\n"
      "Min=-2147483648\r\n"
      "Float=1.5\r\n"
      "Sign=-\r\n"
      "Hex=0x10\r\n");
  // Min is written as -2147483647 - 1 because the literal 2147483648 does not fit an int before it
  // is negated.
  const struct {
    const char* key;
    int expected;
  } cases[] = {
      {"Plain", 42},   {"Negative", -7},        {"Plus", 5},    {"Spaced", 13},
      {"Quoted", 8},   {"Text", -1},            {"Trailing", -1}, {"Empty", -1},
      {"Huge", -1},    {"Max", 2147483647},     {"Min", -2147483647 - 1},
      {"Float", -1},   {"Sign", -1},            {"Hex", -1},    {"Missing", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("OPTION", c.key, -1), c.expected) << c.key;
  }
  EXPECT_EQ(ini.ReadInteger("Nowhere", "Plain", 3), 3);
}

// Names are compared with ASCII case folded, so OPTION, option and Option are one section. The
// kanji and katakana spellings of the Single900 sections stay two separate sections.
TEST(IniFileRead, NamesMatchWithoutAsciiCaseButJapaneseExactly) {
  const IniFile ini = FromUtf8(
      "[Option]\r\n"
      "Surfacemode=1\r\n"
      "[Single900零戦]\r\n"
      "PlayCount=3\r\n"
      "[Single900ゼロ戦]\r\n"
      "PlayCount=4\r\n");
  EXPECT_EQ(ini.ReadInteger("OPTION", "SurfaceMode", 0), 1);
  EXPECT_EQ(ini.ReadInteger("option", "SURFACEMODE", 0), 1);
  EXPECT_EQ(ini.ReadInteger("single900零戦", "playcount", 0), 3);
  EXPECT_EQ(ini.ReadInteger("SINGLE900ゼロ戦", "PlayCount", 0), 4);
  // Letters in CP932 trail bytes must not fold: 'ア' is 83 41 ('A'), 'ヂ' is 83 61 ('a').
  EXPECT_FALSE(IniNamesEqual("ア", "ヂ"));
  // These raw bytes make two headers whose second bytes differ only in ASCII case. Folding a trail
  // byte would merge them into one section, leaving Sections() with a single entry.
  const IniFile kana = IniFile::FromCp932("[\x83\x41]\r\nk=1\r\n[\x83\x61]\r\nk=2\r\n");
  EXPECT_EQ(kana.Sections().size(), 2u);
  EXPECT_EQ(kana.ReadInteger("ア", "k", 0), 1);
  EXPECT_EQ(kana.ReadInteger("ヂ", "k", 0), 2);
}

// The first of two keys with the same name wins, whatever their case. Lines without "=" and lines
// starting with ";" are skipped, and so is a key before any header. A header without its "]" does
// not open a section, so j=7 still belongs to [A].
TEST(IniFileRead, FirstDuplicateWinsAndJunkIsIgnored) {
  const IniFile ini = FromUtf8(
      "orphan=5\n"
      "[A]\n"
      "k=1\n"
      "K=2\n"
      "this line has no equals sign\n"
      "; k=9 is a comment\n"
      "[broken\n"
      "j=7\n"
      "[a]\n"
      "k=3\n"
      "m=4\n");
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "j", 0), 7);
  // Only the first section of a name is looked at, as on Windows.
  EXPECT_EQ(ini.ReadInteger("A", "m", 0), 0);
  // Sections lists each name once, spelled as in its first header.
  EXPECT_EQ(ini.Sections(), std::vector<std::string>{"A"});
}

// CR LF, a lone LF and a lone CR each end a line, and a NUL byte also splits d=4 from e=5. The NUL
// is appended as a char because inside a literal it would end the string.
TEST(IniFileRead, LineEndsAndNulBytes) {
  const std::string bytes = std::string("[S]\r\na=1\nb=2\rc=3\r\nd=4") + '\0' + "e=5\r\n";
  const IniFile ini = IniFile::FromCp932(bytes);
  for (const auto& [key, value] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}) {
    EXPECT_EQ(ini.ReadInteger("S", key, 0), value) << key;
  }
}

// The CP932 bytes come back as UTF-8, and "#" stays part of the value rather than starting a
// comment.
TEST(IniFileRead, ShiftJisValuesArriveAsUtf8) {
  const IniFile ini = IniFile::FromCp932(Utf8ToCp932("[Status]\r\nintro=ルール確認テスト#です\r\n"));
  EXPECT_EQ(ini.ReadString("Status", "intro"), "ルール確認テスト#です");
  EXPECT_EQ(ini.ReadString("Status", "none", "既定"), "既定");
}

// Keys returns the key lines of the first section with that name, including a later duplicate key.
// Each entry carries its spelling, value and 1-based line number, counted from the first line of
// the file. Blank lines are skipped but still counted.
TEST(IniFileRead, KeysOfASectionWithTheirLines) {
  // Saved as UTF-8 with LF line ends, as modern editors do.
  const IniFile ini = IniFile::FromText(
      "; note\n[Camp1]\nName=連合軍\n\nname=again\nWave2_time=60\n[camp1]\nlost=1\n[Other]\n");
  const std::vector<IniFile::KeyLine> keys = ini.Keys("CAMP1");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "Name");
  EXPECT_EQ(keys[0].value, "連合軍");
  EXPECT_EQ(keys[0].line, 3);
  EXPECT_EQ(keys[1].line, 5);  // a later duplicate is still a line of the file
  EXPECT_EQ(keys[2].name, "Wave2_time");
  EXPECT_EQ(ini.LineOfSection("camp1"), 2);
  EXPECT_EQ(ini.LineOfKey("Camp1", "wave2_TIME"), 6);
  EXPECT_EQ(ini.LineOfKey("Camp1", "lost"), 0);
  EXPECT_EQ(ini.LineOfSection("Camp2"), 0);
  EXPECT_TRUE(ini.Keys("Other").empty());
}

// Arbitrary bytes, a one-megabyte line and stray CP932 lead bytes must parse without stopping the
// reader, and the saved form must never contain a NUL.
TEST(IniFileRead, DamagedInputNeverStopsTheReader) {
  std::string garbage;
  // 131 is odd, so i * 131 + 7 steps through all 256 byte values every 256 iterations, in a fixed
  // order that repeats from run to run.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  const std::string longLine(1 << 20, 'x');
  const std::string inputs[] = {
      garbage,
      "[OPTION]\r\nMaxFPS=30\r\n" + longLine + "\r\nClouds=1\r\n",
      "[OPTION]\r\nMaxFPS=" + longLine + "\r\n",
      std::string("\x81\r\n[OPTION]\r\nClouds=1\r\n\x9f", 23),
  };
  for (const std::string& input : inputs) {
    const IniFile ini = IniFile::FromCp932(input);
    // Only a bound is checked here, because the garbage input may or may not yield a Clouds key.
    // The exact results follow below.
    EXPECT_LE(ini.ReadInteger("OPTION", "Clouds", 1), 2);
    EXPECT_EQ(ini.ToCp932().find('\0'), std::string::npos);
  }
  EXPECT_EQ(IniFile::FromCp932(inputs[1]).ReadInteger("OPTION", "Clouds", 0), 1);
  // A value too long to be a number gives the default rather than a truncated or wrapped number.
  EXPECT_EQ(IniFile::FromCp932(inputs[2]).ReadInteger("OPTION", "MaxFPS", 62), 62);
  EXPECT_EQ(IniFile::FromCp932(inputs[3]).ReadInteger("OPTION", "Clouds", 0), 1);
}

// Writing an existing key rewrites its line as name=value without spaces, keeping the file's own
// spelling of the name. A new key goes right after the section's last key line, before the blank
// line. A new section is appended at the end of the file.
TEST(IniFileWrite, ReplacesInPlaceKeepingSpellingAndAppendsNewKeys) {
  IniFile ini = FromUtf8(
      "; settings\r\n"
      "[OPTION]\r\n"
      "Surfacemode = 0\r\n"
      "Clouds=2\r\n"
      "\r\n"
      "[Other]\r\n"
      "x=1\r\n");
  ini.WriteInteger("OPTION", "SurfaceMode", 1);
  ini.WriteInteger("OPTION", "MaxFPS", 57);
  ini.WriteString("OPTION", "PilotName", "坂井");
  ini.WriteInteger("New", "k", -3);
  EXPECT_EQ(Cp932ToUtf8(ini.ToCp932()),
            "; settings\r\n"
            "[OPTION]\r\n"
            "Surfacemode=1\r\n"
            "Clouds=2\r\n"
            "MaxFPS=57\r\n"
            "PilotName=坂井\r\n"
            "\r\n"
            "[Other]\r\n"
            "x=1\r\n"
            "[New]\r\n"
            "k=-3\r\n");
}

// Texts from empty to mixed scripts, each in its own section Q0, Q1 and so on, must survive
// ToCp932 followed by FromCp932 unchanged.
TEST(IniFileWrite, ShiftJisRoundTripThroughTheBytes) {
  IniFile ini;
  const std::string texts[] = {"", "ソ", "表示", "能力", "十", "ー～①", "漢字かなカナ ABC 123"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    ini.WriteString("Q" + std::to_string(i), "Comment", texts[i]);
  }
  const std::string bytes = ini.ToCp932();
  // The first LF has to be the second byte of the first CR LF, so no earlier line ends with a bare
  // LF.
  EXPECT_EQ(bytes.find('\n', 0), bytes.find("\r\n") + 1);
  EXPECT_EQ(bytes.substr(0, 4), "[Q0]");
  const IniFile back = IniFile::FromCp932(bytes);
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(back.ReadString("Q" + std::to_string(i), "Comment", "-"), texts[i]) << i;
  }
  // "ソ" is 83 5C in CP932: its trail byte is a backslash and must stay one.
  EXPECT_NE(bytes.find("\x83\x5c"), std::string::npos);
}

// CR and LF inside a value are each written as a space, so the value stays on one line. The
// embedded header and key therefore never become real lines, and MaxFPS keeps 62.
TEST(IniFileWrite, ControlCharactersCannotInjectLines) {
  IniFile ini;
  ini.WriteString("OPTION", "PilotName", "A\r\n[OPTION]\r\nMaxFPS=1");
  ini.WriteInteger("OPTION", "MaxFPS", 62);
  const IniFile back = IniFile::FromCp932(ini.ToCp932());
  EXPECT_EQ(back.ReadInteger("OPTION", "MaxFPS", 0), 62);
  EXPECT_EQ(back.ReadString("OPTION", "PilotName"), "A  [OPTION]  MaxFPS=1");
}

// Only the two lines holding control bytes, the garbage line and MaxFPS=4\x01, disappear. The key
// before any header, the duplicate keys, the line without "=", the repeated [option] section and
// the comment are all kept in place.
TEST(IniFileWrite, SavingKeepsEveryLineButBinaryDamage) {
  // What the reader does not understand may be the player's own notes or
  // another version's keys: only lines of binary bytes go.
  IniFile ini = IniFile::FromCp932(std::string(
      "stray=1\r\n\x01\x02garbage\r\n[OPTION]\r\nClouds=1\r\nclouds=2\r\nno equals\r\n"
      "MaxFPS=4\x01\r\n[option]\r\nClouds=0\r\n; note\r\n[Other]\r\nkey=1\r\n"));
  // SkipTest lands after clouds=2, the last key line of the first [OPTION], and before the line
  // that has no equals sign.
  ini.WriteInteger("OPTION", "SkipTest", 0);
  EXPECT_EQ(ini.ToCp932(),
            "stray=1\r\n[OPTION]\r\nClouds=1\r\nclouds=2\r\nSkipTest=0\r\nno equals\r\n"
            "[option]\r\nClouds=0\r\n; note\r\n[Other]\r\nkey=1\r\n");
  // After the save the first Clouds still wins over the duplicates.
  EXPECT_EQ(IniFile::FromCp932(ini.ToCp932()).ReadInteger("OPTION", "Clouds", 9), 1);
}

TEST(IniFileRead, AByteOrderMarkOrUtf8LosesNoSection) {
  // Saved by an editor that marks UTF-8, or as UTF-8 without the mark.
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"mark", "\xEF\xBB\xBF[OPTION]\r\nClouds=1\r\n[Single901真珠湾]\r\nPlayCount=3\r\n"},
      {"UTF-8", "[OPTION]\r\nClouds=1\r\n[Single901真珠湾]\r\nPlayCount=3\r\n"},
      {"CP932", Utf8ToCp932("[OPTION]\r\nClouds=1\r\n[Single901真珠湾]\r\nPlayCount=3\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // FromText accepts UTF-8 with or without the mark, and CP932, and all three must give the same
    // sections and keys.
    IniFile ini = IniFile::FromText(c.bytes);
    EXPECT_EQ(ini.ReadInteger("OPTION", "Clouds", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Single901真珠湾", "PlayCount", 0), 3);
    // MaxFPS goes in after Clouds, and the mark is not written back.
    ini.WriteInteger("OPTION", "MaxFPS", 52);
    // Written back as CP932, every section kept.
    EXPECT_EQ(Cp932ToUtf8(ini.ToCp932()),
              "[OPTION]\r\nClouds=1\r\nMaxFPS=52\r\n[Single901真珠湾]\r\nPlayCount=3\r\n");
  }
}

// Lookups must keep finding each section after lines are inserted or removed earlier in the file.
TEST(IniFileRead, ManySectionsAreFoundAfterWritesMoveTheirLines) {
  IniFile ini;
  for (int i = 0; i < 50; ++i) ini.WriteInteger("S" + std::to_string(i), "PlayCount", i);
  // A key added to an early section moves every later header down a line.
  ini.WriteInteger("S3", "Success", 1);
  ini.EraseSection("S10");
  // s20 matches S20 regardless of case, so HighScore joins the existing section instead of
  // starting a new one.
  ini.WriteInteger("s20", "HighScore", 7);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(ini.ReadInteger("S" + std::to_string(i), "PlayCount", -1), i == 10 ? -1 : i) << i;
  }
  EXPECT_EQ(ini.ReadInteger("S3", "Success", 0), 1);
  EXPECT_EQ(ini.ReadInteger("S20", "HighScore", 0), 7);
  EXPECT_EQ(ini.LineOfSection("S49"), 1 + 49 * 2 + 1 + 1 - 2);
  ini.EraseAllSections();
  EXPECT_TRUE(ini.Sections().empty());
}

TEST(IniFileWrite, DamagedLinesAreNeitherSectionsNorKeys) {
  // A header with a control character must not take the write, or the key
  // would land under the wrong section once the header is dropped on save.
  IniFile ini = IniFile::FromCp932("[A]\nk=1\n[Status]=\x17\n; note\x01\n");
  EXPECT_FALSE(ini.HasSection("Status"));
  // With no usable [Status] header, the write creates a new section at the end instead of adding
  // the key under [A].
  ini.WriteInteger("Status", "RATotal", 3);
  const IniFile back = IniFile::FromCp932(ini.ToCp932());
  EXPECT_EQ(back.ReadInteger("Status", "RATotal", 0), 3);
  EXPECT_EQ(back.ReadInteger("A", "RATotal", 0), 0);
  EXPECT_EQ(ini.ToCp932(), "[A]\r\nk=1\r\n[Status]\r\nRATotal=3\r\n");
}

// EraseSection removes every section matching the name regardless of case, together with its key
// lines.
TEST(IniFileWrite, EraseSectionRemovesEveryCopy) {
  IniFile ini = FromUtf8("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n");
  ini.EraseSection("a");
  EXPECT_EQ(ini.Sections(), std::vector<std::string>{"B"});
  EXPECT_EQ(ini.ToCp932(), "[B]\r\nk=2\r\n");
  for (const std::string& name : ini.Sections()) ini.EraseSection(name);
  // With every section erased nothing at all is written, not even a line end.
  EXPECT_EQ(ini.ToCp932(), "");
}

// Save writes CP932 with CR LF line ends. Loading a missing file gives an empty IniFile instead of
// failing.
TEST_F(TempFolder, SaveAndLoadRoundTrip) {
  IniFile ini;
  ini.WriteInteger("OPTION", "MaxFPS", 52);
  ini.WriteString("OPTION", "PilotName", "西沢");
  ASSERT_TRUE(ini.Save(Path("Options.avn")));
  EXPECT_EQ(ReadBytes(Path("Options.avn")), Utf8ToCp932("[OPTION]\r\nMaxFPS=52\r\nPilotName=西沢\r\n"));
  const IniFile back = IniFile::Load(Path("Options.avn"));
  EXPECT_EQ(back.ReadInteger("OPTION", "MaxFPS", 0), 52);
  EXPECT_EQ(back.ReadString("OPTION", "PilotName"), "西沢");
  EXPECT_TRUE(IniFile::Load(Path("missing.avn")).Sections().empty());
}

// Files are read up to the size limit and no further, whatever their size.
TEST_F(TempFolder, LoadReadsUpToTheSizeLimit) {
  // The filler is one comment line of semicolons between [A] and [B]. With 200000 bytes of it, [B]
  // is read. With kMaxFileBytes of filler, [B] lies past the limit and is never seen, while [A] is
  // still read.
  const std::string head = "[A]\r\nk=1\r\n";
  const std::string tail = "\r\n[B]\r\nk=2\r\n";
  for (const std::size_t filler : {std::size_t{200000}, IniFile::kMaxFileBytes}) {
    SCOPED_TRACE(filler);
    std::ofstream(Path("big.avn"), std::ios::binary) << head << std::string(filler, ';') << tail;
    const IniFile ini = IniFile::Load(Path("big.avn"));
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    EXPECT_EQ(ini.ReadInteger("B", "k", 0), filler < IniFile::kMaxFileBytes ? 2 : 0);
  }
}

// When Save cannot finish, the previous file must stay byte for byte as it was. TemporaryPathFor
// gives the path of the temporary file, and a folder in that spot makes the write fail.
TEST_F(TempFolder, FailedSaveLeavesTheOldFileIntact) {
  IniFile ini;
  ini.WriteInteger("OPTION", "Clouds", 1);
  ASSERT_TRUE(ini.Save(Path("Options.avn")));
  const std::string before = ReadBytes(Path("Options.avn"));
  // A folder where the temporary file would go makes the write fail even for root.
  std::filesystem::create_directory(TemporaryPathFor(Path("Options.avn")));
  ini.WriteInteger("OPTION", "Clouds", 0);
  EXPECT_FALSE(ini.Save(Path("Options.avn")));
  EXPECT_EQ(ReadBytes(Path("Options.avn")), before);
  // A missing parent folder also makes Save return false.
  EXPECT_FALSE(ini.Save(Path("no such folder/Options.avn")));
}

}  // namespace
}  // namespace avn::common
