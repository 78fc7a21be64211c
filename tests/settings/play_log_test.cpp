/*
 * Checks the play log, a CP932 INI-style file of per-mission sections holding PlayCount, Success
 * and HighScore. A PlayLog comes from FromBytes or Load and reports problems through damage() and
 * unreadable(). Read returns a section's record. StoreBuiltIn and StoreUser update one section and
 * rewrite the file, returning the record, whether it was saved and a message. The tests cover the
 * update rules, damaged and oversized input, unwritable and unreadable paths, byte order marks and
 * UTF-8 input, and links.
 */
#include "settings/play_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp932.h"
#include "tests/test_files.h"

namespace avn::settings {
namespace {

using test_files::ReadWholeFile;
using test_files::ScratchFolder;
using namespace std::string_literals;

// Inserts a carriage return before each line feed, so the tests write texts with \n alone and
// compare them with the CRLF lines in the file.
std::string WithCrlf(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(PlayLog, BuiltInAndUserMissionsStoreTheirOwnWays) {
  struct Case {
    const char* what;
    bool user;
    const char* before;  // the section's lines in the file
    bool won;
    int total;
    // The expected record, in the order {PlayCount, Success, HighScore}.
    PlayRecord after;
    const char* section;  // the section's lines afterwards
  };
  // Built-in stores count every play and win, write all three keys and take a missing HighScore as
  // 0. User stores leave Success untouched on a loss and keep a higher HighScore, so the
  // 100-against-700 loss writes neither. Present keys keep their place and missing ones follow, so
  // HighScore=-900 stays first and becomes -300. Counts at 2147483647 do not wrap.
  const Case cases[] = {
      {"a first win", false, "", true, 800, {1, 1, 800}, "PlayCount=1\nSuccess=1\nHighScore=800\n"},
      {"a loss keeps the high score and rewrites it",
       false,
       "PlayCount=4\nSuccess=2\nHighScore=3000\n",
       false,
       2500,
       {5, 2, 3000},
       "PlayCount=5\nSuccess=2\nHighScore=3000\n"},
      {"a negative total leaves a missing score at 0",
       false,
       "",
       false,
       -300,
       {1, 0, 0},
       "PlayCount=1\nSuccess=0\nHighScore=0\n"},
      {"a negative total is kept as a high score below it",
       false,
       "HighScore=-900\n",
       false,
       -300,
       {1, 0, -300},
       "HighScore=-300\nPlayCount=1\nSuccess=0\n"},
      {"user: a loss leaves success and a lower score untouched",
       true,
       "PlayCount=2\nHighScore=700\n",
       false,
       100,
       {3, 0, 700},
       "PlayCount=3\nHighScore=700\n"},
      {"user: a win with a better score",
       true,
       "PlayCount=2\nSuccess=1\nHighScore=700\n",
       true,
       900,
       {3, 2, 900},
       "PlayCount=3\nSuccess=2\nHighScore=900\n"},
      {"counts at the largest number stay there",
       false,
       "PlayCount=2147483647\nSuccess=2147483647\nHighScore=5\n",
       true,
       10,
       {2147483647, 2147483647, 10},
       "PlayCount=2147483647\nSuccess=2147483647\nHighScore=10\n"},
      {"user: counts at the largest number stay there",
       true,
       "PlayCount=2147483647\nSuccess=2147483647\n",
       true,
       10,
       {2147483647, 2147483647, 10},
       "PlayCount=2147483647\nSuccess=2147483647\nHighScore=10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder("play_log");
    const std::string path = (folder.path() / kPlayLogName).string();
    const std::string section = c.user ? "Mine.apm敵中突破" : BuiltInPlaySection(915, "作戦");
    // The section name goes into the file's bytes as CP932, while Read and the stores take it as
    // UTF-8.
    const std::string sectionCp932 = common::Utf8ToCp932(section);
    PlayLog log = PlayLog::FromBytes(
        WithCrlf("[Other]\nPlayCount=9\n[" + sectionCp932 + "]\n" + c.before), path);
    const PlayLog::StoreResult result =
        c.user ? log.StoreUser(section, c.won, c.total) : log.StoreBuiltIn(section, c.won, c.total);
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.record.PlayCount, c.after.PlayCount);
    EXPECT_EQ(result.record.Success, c.after.Success);
    EXPECT_EQ(result.record.HighScore, c.after.HighScore);
    // [Other] must come through unchanged, with its own PlayCount=9, so only the named section is
    // rewritten.
    EXPECT_EQ(ReadWholeFile(path),
              WithCrlf("[Other]\nPlayCount=9\n[" + sectionCp932 + "]\n" + c.section));
  }
}

TEST(PlayLog, SectionsAreNamedByNumberAndNameSoARenamedMissionStartsAgain) {
  // The section name is Single, the number and the title run together, so a new title names a
  // different section.
  EXPECT_EQ(BuiltInPlaySection(1, "基本操縦"), "Single1基本操縦");
  PlayLog log = PlayLog::FromBytes(
      common::Utf8ToCp932("[Single915旧名]\r\nPlayCount=7\r\nSuccess=3\r\n"), "unused");
  EXPECT_EQ(log.Read(BuiltInPlaySection(915, "旧名")).PlayCount, 7);
  const PlayRecord renamed = log.Read(BuiltInPlaySection(915, "新名"));
  EXPECT_EQ(renamed.PlayCount, 0);
  EXPECT_EQ(renamed.Success, 0);
}

TEST(PlayLog, DamagedFilesReadAsFarAsTheyGoAndSayWhatIsWrong) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* damagePart;  // "" for a sound file
    int playCount;           // of [Single1A]
  };
  // Each case still reads the lines before the damage, so PlayCount stays 3. A line cut off at the
  // end of the file is not damage, and a bad number names its key and section. The 16u << 20 bytes
  // of filler plus the header are reported as too large.
  const Case cases[] = {
      {"sound", "[Single1A]\r\nPlayCount=3\r\n", "", 3},
      {"missing", "", "", 0},
      {"truncated in a line", "[Single1A]\r\nPlayCount=3\r\nSucc", "", 3},
      {"not a number", "[Single1A]\r\nPlayCount=3\r\nSuccess=lots\r\n", "Success in [Single1A]", 3},
      {"binary", "[Single1A]\r\nPlayCount=3\r\n\0\x01\xff\x02"s, "binary", 3},
      {"not Shift-JIS", "[Single1A]\r\nPlayCount=3\r\n\x85\x20\r\n", "Shift-JIS", 3},
      {"too large", "[Single1A]\r\nPlayCount=3\r\n" + std::string(16u << 20, 'x'), "16 MB", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlayLog log = PlayLog::FromBytes(c.bytes, "unused");
    // An empty damagePart expects no damage text at all.
    if (*c.damagePart == '\0') {
      EXPECT_EQ(log.damage(), "");
    } else {
      EXPECT_NE(log.damage().find(c.damagePart), std::string::npos) << log.damage();
    }
    EXPECT_EQ(log.Read("Single1A").PlayCount, c.playCount);
    EXPECT_EQ(log.Read("Single1A").Success, 0);
  }
}

// Read from disk, a file of exactly the size limit is whole and one byte
// more is too large.
TEST(PlayLog, LoadTellsAFileOverTheSizeLimit) {
  ScratchFolder folder("play_log");
  const std::filesystem::path path = folder.path() / kPlayLogName;
  const std::string head = "[Single1A]\r\nPlayCount=3\r\n";
  // The filler is sized so the file is exactly kMaxFileBytes long for over = 0 and one byte longer
  // for over = 1.
  for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(over);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << head << std::string(common::IniFile::kMaxFileBytes - head.size() + over, ';');
    const PlayLog log = PlayLog::Load(path.string());
    EXPECT_EQ(log.damage().find("16 MB") != std::string::npos, over == 1) << log.damage();
    EXPECT_EQ(log.Read("Single1A").PlayCount, 3);
  }
}

TEST(PlayLog, TheNextStoreRewritesADamagedFileWhole) {
  ScratchFolder folder("play_log");
  const std::filesystem::path path = folder.path() / kPlayLogName;
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Single1A]\r\nPlayCount=3\r\nSuccess=lots\r\n\x01\x02junk\0"s;
  }
  PlayLog log = PlayLog::Load(path.string());
  EXPECT_FALSE(log.damage().empty());
  // The store writes back only what was parsed, so the bad Success line and the junk are gone,
  // Success starts again at 1 for the win, and damage() is cleared.
  ASSERT_TRUE(log.StoreBuiltIn("Single1A", true, 50).saved);
  EXPECT_EQ(log.damage(), "");
  EXPECT_EQ(ReadWholeFile(path), "[Single1A]\r\nPlayCount=4\r\nSuccess=1\r\nHighScore=50\r\n");
  EXPECT_EQ(PlayLog::Load(path.string()).damage(), "");
}

TEST(PlayLog, AFolderThatCannotBeWrittenGivesOneMessage) {
  ScratchFolder folder("play_log");
  const std::filesystem::path path = folder.path() / "no-such-folder" / kPlayLogName;
  PlayLog log = PlayLog::Load(path.string());
  // The first failure gives one message naming the path and the missing folder. The second stays
  // silent but still returns the record counted in memory: PlayCount 2 after two wins from an
  // empty log.
  const PlayLog::StoreResult first = log.StoreBuiltIn("Single1A", true, 10);
  EXPECT_FALSE(first.saved);
  // The reason is the folder, not a guess that it is read-only.
  EXPECT_NE(first.message.find("cannot write " + path.string() + ": its folder does not exist"),
            std::string::npos)
      << first.message;
  const PlayLog::StoreResult second = log.StoreBuiltIn("Single1A", true, 10);
  EXPECT_FALSE(second.saved);
  EXPECT_EQ(second.message, "");
  // The run goes on counting in memory.
  EXPECT_EQ(second.record.PlayCount, 2);
}

// A play log that is there but cannot be read (34 records once became 1)
// is never written over, and start-up learns why.
TEST(PlayLog, AFileThatCannotBeReadIsNeverWrittenOver) {
  ScratchFolder folder("play_log");
  const std::filesystem::path path = folder.path() / kPlayLogName;
  for (const test_files::SpecialFile kind :
       {test_files::SpecialFile::kFifo, test_files::SpecialFile::kDeviceNode}) {
    SCOPED_TRACE(test_files::SpecialFileName(kind));
    std::filesystem::remove(path);
    // A FIFO and a device node exist but are not regular files: Load names the path in
    // unreadable(), and a store then refuses without another message and leaves the special file
    // in place.
    ASSERT_TRUE(test_files::MakeSpecialFile(kind, path));
    PlayLog log = PlayLog::Load(path.string());
    EXPECT_NE(log.unreadable().find(path.string()), std::string::npos) << log.unreadable();
    const PlayLog::StoreResult stored = log.StoreBuiltIn("Single1A", true, 10);
    EXPECT_FALSE(stored.saved);
    EXPECT_EQ(stored.message, "");  // said once, at start-up
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
  }
  // As an ordinary user a file of mode 600 and another owner is unreadable.
  std::filesystem::remove(path);
  std::ofstream(path) << "[Single1A]\r\nPlayCount=34\r\n";
  // Root reads every file: the check runs as nobody. Another user finds
  // the file's mode closed to its owner.
  ::chmod(path.c_str(), ::geteuid() == 0 ? 0600 : 0);
  const bool unreadable = test_files::AsOtherUser([&] {
    PlayLog log = PlayLog::Load(path.string());
    return !log.unreadable().empty() && !log.StoreBuiltIn("Single1A", true, 10).saved;
  });
  EXPECT_TRUE(unreadable);
  ::chmod(path.c_str(), 0600);
  // With mode 0600 back, the test can read the file and see that the 34 plays were never written
  // over.
  EXPECT_EQ(ReadWholeFile(path), "[Single1A]\r\nPlayCount=34\r\n");
}

// Written by an editor that marks UTF-8, or as UTF-8: no section is lost
// when the next play is stored, and lines the log does not know stay.
TEST(PlayLog, AByteOrderMarkOrUtf8AndUnknownLinesSurviveAStore) {
  ScratchFolder folder("play_log");
  const std::filesystem::path path = folder.path() / kPlayLogName;
  const std::string text =
      "[Single901真珠湾]\r\nPlayCount=6\r\n; my note\r\nMedal=gold\r\n[Campaign]\r\nStage=3\r\n";
  // Both texts load without damage and find the section by its UTF-8 name. As the decode before
  // comparing shows, the file is written back as CP932. The note and Medal lines keep their
  // places, and the new Success and HighScore keys go after them, before [Campaign].
  for (const std::string& bytes : {"\xEF\xBB\xBF" + text, text}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    PlayLog log = PlayLog::Load(path.string());
    EXPECT_EQ(log.damage(), "");
    EXPECT_EQ(log.Read("Single901真珠湾").PlayCount, 6);
    ASSERT_TRUE(log.StoreBuiltIn("Single901真珠湾", false, 0).saved);
    EXPECT_EQ(common::Cp932ToUtf8(ReadWholeFile(path)),
              "[Single901真珠湾]\r\nPlayCount=7\r\n; my note\r\nMedal=gold\r\nSuccess=0\r\n"
              "HighScore=0\r\n[Campaign]\r\nStage=3\r\n");
  }
}

TEST(PlayLog, ALinkIsWrittenThroughToItsFile) {
  ScratchFolder folder("play_log");
  const std::filesystem::path kept = folder.path() / "kept.avn";
  std::ofstream(kept, std::ios::binary) << "[Single1A]\r\nPlayCount=3\r\n";
  const std::filesystem::path link = folder.path() / kPlayLogName;
  // The store writes through the link, so the link remains a link and kept.avn gets the new text.
  std::filesystem::create_symlink(kept, link);
  PlayLog log = PlayLog::Load(link.string());
  ASSERT_TRUE(log.StoreBuiltIn("Single1A", true, 5).saved);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(kept), "[Single1A]\r\nPlayCount=4\r\nSuccess=1\r\nHighScore=5\r\n");
}

}  // namespace
}  // namespace avn::settings
