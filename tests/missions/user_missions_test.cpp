/*
 * Checks the user-mission code end to end: listing mission files from program folders, sorting
 * that list, reading a mission header into a record, placing a whole file's units into a world,
 * parsing factor lists, and the checker that renders messages as text or JSON. UserMissionTest
 * builds the weapon table, unit catalogue and selection lists once per suite, because header reads
 * and placement look units up in them. It also gives each test a scratch folder, where
 * WriteMission saves CP932 files with CRLF line ends. MissionFileTest adds a world and a map
 * terrain. Its Read runs the header read, the terrain build and ReadMissionFile in that order
 * against one MissionErrorScope, and records each message with its section and line.
 */
#include "missions/user/user_missions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/language.h"
#include "missions/factor_names.h"
#include "missions/user/factor_lists.h"
#include "missions/user/mission_check.h"
#include "tests/test_files.h"
#include "units/weapons.h"

namespace avn::missions {
namespace {

namespace fs = std::filesystem;

// Fixture for listing and header tests. The static tables are shared by every test in the suite;
// folder_ belongs to one test object.
class UserMissionTest : public ::testing::Test {
 protected:
  // The build order matters: BuildCatalogue takes the finished weapon table, and
  // BuildSelectionLists takes the finished catalogue. The hit permission table is filled only
  // because BuildWeaponTable needs it, and it is not kept.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    selection_ = std::make_unique<units::SelectionLists>();
    units::BuildSelectionLists(*catalogue_, *selection_);
  }
  // Reset in the reverse of build order, since each table was built from the ones before it.
  static void TearDownTestSuite() {
    selection_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  // Every path the helpers write lies beneath this ScratchFolder's path().
  UserMissionTest() : folder_("user_missions") {}

  // ReadMissionHeader uses the catalogue and selection lists to check DfPlane and whether the
  // plane may be chosen.
  MissionTables Tables() const { return {*catalogue_, *selection_}; }

  // Writes a mission file into "Append" (CP932 with CRLF line ends, as
  // the game's own editors save them), its time `age` seconds back.
  fs::path WriteMission(const std::string& name, const std::string& text, int age = 0,
                        const std::string& folder = "Append") {
    // The folder is created on demand, so tests can write into "Append", "append" or nested
    // folders such as "share/Append".
    fs::create_directories(folder_.path() / folder);
    const fs::path path = folder_.path() / folder / name;
    std::string crlf;
    // Each LF becomes CR LF, so "a\nb" is saved as "a\r\nb". A CR already in the text is kept as
    // it is.
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    // The line ends are converted before the CP932 encoding, so the file on disk has both the
    // encoding and the line ends the reader must cope with.
    std::ofstream(path, std::ios::binary) << common::Utf8ToCp932(crlf);
    // The extra hour keeps every file in the past even at age 0. A larger age then always means an
    // older time, which the newest-first sort in SortOrders depends on.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age) -
                                  std::chrono::hours(1));
    return path;
  }

  // Folders are passed with a trailing '/', as the share and home folders are built below.
  std::string ProgramFolder() const { return folder_.path().string() + "/"; }

  // Only the first Count entries are read; rows past Count hold placeholders.
  std::vector<std::string> ListedNames(const UserMissionList& list) const {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count; ++i) names.push_back(list.Entries[i].FileName);
    return names;
  }

  // The header of `text` read into a fresh record, with its messages.
  world::TMissionData ReadHeader(const std::string& text, std::vector<std::string>* messages = nullptr) {
    // When messages is null, the callback drops each message, so callers that only want the record
    // pass nothing.
    MissionErrorScope scope([messages](const MissionFileMessage& m) {
      if (messages) messages->push_back(m.Text.Text());
    });
    world::TMissionData record;
    // FromText parses the string as given, so these header checks skip the CP932 round trip that
    // WriteMission adds.
    ReadMissionHeader(common::IniFile::FromText(text), record, Tables(), scope);
    return record;
  }

  static std::unique_ptr<units::WeaponTable> weapons_;
  static std::unique_ptr<units::UnitCatalogue> catalogue_;
  static std::unique_ptr<units::SelectionLists> selection_;
  test_files::ScratchFolder folder_;
};

// Out-of-class definitions for the static members, which SetUpTestSuite fills.
std::unique_ptr<units::WeaponTable> UserMissionTest::weapons_;
std::unique_ptr<units::UnitCatalogue> UserMissionTest::catalogue_;
std::unique_ptr<units::SelectionLists> UserMissionTest::selection_;

// Count starts at 5 to show that a listing resets it to 0 rather than keeping an old count.
TEST_F(UserMissionTest, NoFolderOrNoFilesListsNothing) {
  UserMissionList list;
  list.Count = 5;
  ListUserMissions(list, {ProgramFolder()}, {});
  EXPECT_EQ(list.Count, 0);

  // Only .apm files are listed, so a .txt file with a valid header still leaves the list empty.
  WriteMission("notes.txt", "[Mission]\nName=x\n");
  ListUserMissions(list, {ProgramFolder()}, {});
  EXPECT_EQ(list.Count, 0);
  // Every row of Entries, including those past Count, is reset to not present with the "<No File>"
  // name.
  for (const TAppend& row : list.Entries) {
    EXPECT_EQ(row.Present, 0);
    EXPECT_EQ(row.FileName, "<No File>");
  }
}

// Three-digit names make file name order match number order: of 101 files, m100.apm is the one
// past the limit.
TEST_F(UserMissionTest, ListsAtMostAHundredFilesInNameOrder) {
  for (int i = 0; i < 101; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%03d.apm", i);
    WriteMission(name, "[Mission]\nName=任務" + std::to_string(i) + "\n");
  }
  UserMissionList list;
  ListUserMissions(list, {ProgramFolder()}, {});
  // kMaxUserMissions is 100 here: indices 0 to 99 hold files, and rows 100 and 101 keep the empty
  // placeholder.
  ASSERT_EQ(list.Count, kMaxUserMissions);
  EXPECT_EQ(list.Entries[0].FileName, "m000.apm");
  EXPECT_EQ(list.Entries[99].FileName, "m099.apm");
  EXPECT_EQ(list.Entries[0].MisName, "任務0");
  EXPECT_EQ(list.Entries[100].Present, 0);
  EXPECT_EQ(list.Entries[101].FileName, "<No File>");
}

// A name containing CR or LF is left out of the list and recorded in Refused. A leading blank is
// allowed, and its section name must still survive the play log.
TEST_F(UserMissionTest, NamesThePlayLogCannotHoldAreRefusedAndTheOthersRoundTrip) {
  // A line break in the section name would cut it: the count stayed 1.
  WriteMission("two\nlines.apm", "[Mission]\nName=改行\n");
  // A lone CR is refused the same way as LF.
  WriteMission("carriage\rreturn.apm", "[Mission]\nName=復帰\n");
  WriteMission(" blank first.apm", "[Mission]\nName=空白 \n");
  WriteMission("plain.apm", "[Mission]\nName=普通\n");
  UserMissionList list;
  ListUserMissions(list, {ProgramFolder()}, {});
  // Refused is in name order: "carriage…" comes before "two…".
  EXPECT_EQ(list.Refused, (std::vector<std::string>{"carriage\rreturn.apm", "two\nlines.apm"}));
  ASSERT_EQ(list.Count, 2);
  // Each listed file's plays, written to the play log and read back from
  // its bytes, come back to it.
  common::IniFile playLog;
  for (int i = 0; i < list.Count; ++i) {
    // The counts 10 and 11 differ, so if one entry's section matched another's, the wrong count
    // would show.
    playLog.WriteInteger(PlayLogSection(list.Entries[i]), "PlayCount", 10 + i);
  }
  // The round trip through CP932 bytes checks that section names with a leading blank and Japanese
  // mission names survive encoding and parsing.
  const common::IniFile back = common::IniFile::FromCp932(playLog.ToCp932());
  UserMissionList again;
  ListUserMissions(again, {ProgramFolder()}, back);
  for (int i = 0; i < again.Count; ++i) {
    EXPECT_EQ(again.Entries[i].PlayCount, 10 + i) << again.Entries[i].FileName;
  }
}

// The folder "append" and the extension ".APM" match in any case. A directory named folder.apm and
// a file named just "apm" are not listed. An empty file is listed with default title and comment.
TEST_F(UserMissionTest, FolderAndExtensionMatchInAnyLetterCase) {
  WriteMission("LOUD.APM", "[mission]\nname=大声\n", 0, "append");
  WriteMission("quiet.apm", "", 0, "append");
  fs::create_directories(folder_.path() / "append" / "folder.apm");
  WriteMission("apm", "", 0, "append");
  UserMissionList list;
  ListUserMissions(list, {ProgramFolder()}, {});
  // The default sort is by mission name, which puts the untitled default ahead of "大声".
  ASSERT_EQ(ListedNames(list), (std::vector<std::string>{"quiet.apm", "LOUD.APM"}));
  // Sorted by mission name: the untitled file's "*無題*" comes first.
  EXPECT_EQ(list.Entries[0].MisName, "*無題*");
  // Comments are stored with a leading '#'; with no Message key the placeholder is used.
  EXPECT_EQ(list.Entries[0].Comment, "#*No Comment*");
  EXPECT_EQ(list.Entries[1].MisName, "大声");
  world::TMissionData record;
  MissionErrorScope scope({});
  // Reading by list index opens the file on disk and records its full path, including the folder's
  // real letter case, in list.Current.
  ASSERT_TRUE(ReadMissionHeader(list, 1, record, Tables(), scope));
  EXPECT_EQ(record.Title, "大声");
  EXPECT_EQ(list.Current.FileName, (folder_.path() / "append" / "LOUD.APM").string());
}

// Installed, the examples the game ships and the player's own files are
// one list; the player's file of an example's name (in any letter case)
// is the one listed and read.
TEST_F(UserMissionTest, ShippedExamplesAndThePlayersOwnFilesAreOneList) {
  // share is listed first and home second in the folder list passed below.
  WriteMission("kouka.apm", "[Mission]\nName=Shipped\n", 0, "share/Append");
  WriteMission("sango.apm", "[Mission]\nName=Coral\n", 0, "share/Append");
  WriteMission("KOUKA.apm", "[Mission]\nName=Own\n", 0, "home/Append");
  WriteMission("mine.apm", "[Mission]\nName=Mine1\n", 0, "home/Append");
  WriteMission("Mine.apm", "[Mission]\nName=Mine2\n", 0, "home/Append");
  const std::string share = (folder_.path() / "share").string() + "/";
  const std::string home = (folder_.path() / "home").string() + "/";
  UserMissionList list;
  ListUserMissions(list, {share, home}, {});
  // The home file KOUKA.apm replaces share's kouka.apm because the names match ignoring case.
  // mine.apm and Mine.apm are both in home, so both stay. The order is by mission name: Coral,
  // Mine1, Mine2, Own.
  ASSERT_EQ(ListedNames(list),
            (std::vector<std::string>{"sango.apm", "mine.apm", "Mine.apm", "KOUKA.apm"}));
  EXPECT_EQ(list.Entries[3].MisName, "Own");
  world::TMissionData record;
  MissionErrorScope scope({});
  ASSERT_TRUE(ReadMissionHeader(list, 3, record, Tables(), scope));
  EXPECT_EQ(record.Title, "Own");
  // The path read is the player's copy under home, not the shipped one.
  EXPECT_EQ(list.Current.FileName, (folder_.path() / "home" / "Append" / "KOUKA.apm").string());
  ASSERT_TRUE(ReadMissionHeader(list, 0, record, Tables(), scope));
  // An entry found only in share is read from share.
  EXPECT_EQ(list.Current.FileName, (folder_.path() / "share" / "Append" / "sango.apm").string());
}

TEST_F(UserMissionTest, SortOrders) {
  // file, mission name, age in seconds, plays
  struct File {
    const char* name;
    const char* title;
    int age;
    int plays;
  };
  // Ages and play counts are chosen so that each of the four orders gives a different sequence.
  const File files[] = {
      {"a.apm", "ウ", 300, 2},
      {"b.apm", "ア", 100, 9500},
      {"c.apm", "イ", 200, 0},
      {"d.apm", "イ", 50, 30},
  };
  common::IniFile playLog;
  for (const File& f : files) {
    WriteMission(f.name, std::string("[Mission]\nName=") + f.title + "\n", f.age);
    // The play log section is the file name followed by the mission name, for example "b.apmア",
    // the same form PlayLogSection returns.
    playLog.WriteInteger(std::string(f.name) + f.title, "PlayCount", f.plays);
  }
  // Worked orders: 0 is by mission name ア, イ, イ, ウ, giving b, c, d, a; 1 is newest first, ages 50,
  // 100, 200, 300, giving d, b, c, a; 2 is most played first, 9500, 30, 2, 0, giving b, d, a, c; 3
  // is least played first, giving c, a, d, b.
  const struct {
    int order;
    std::vector<std::string> expected;
  } cases[] = {
      // Equal names keep the file name order.
      {0, {"b.apm", "c.apm", "d.apm", "a.apm"}},
      {1, {"d.apm", "b.apm", "c.apm", "a.apm"}},
      // 9500 plays stays ahead of 30 though its key has fewer digits.
      {2, {"b.apm", "d.apm", "a.apm", "c.apm"}},
      {3, {"c.apm", "a.apm", "d.apm", "b.apm"}},
  };
  UserMissionList list;
  ListUserMissions(list, {ProgramFolder()}, playLog);
  for (const auto& c : cases) {
    // SortUserMissions re-sorts the same list in place, so each case starts from the order the
    // case before it left.
    list.SortOrder = c.order;
    SortUserMissions(list);
    EXPECT_EQ(ListedNames(list), c.expected) << SortOrderName(c.order);
    // Index is renumbered to match each entry's new position after every sort.
    for (int i = 0; i < list.Count; ++i) EXPECT_EQ(list.Entries[i].Index, i);
  }
  // After order 3, the most-played file is last, and its count of 9500 is unchanged by the
  // sorting.
  EXPECT_EQ(list.Entries[3].PlayCount, 9500);
}

// Section and key names match in any case ([MISSION], RANK, SKY), as does the DfSub value
// "torpedo". Type=2 gives mtEnemyShortOfFuel, and WinAtLimit=-1 gives the LoseAtLimit flag.
TEST_F(UserMissionTest, HeaderKeysGoToTheRecord) {
  const world::TMissionData r = ReadHeader(
      "[MISSION]\n"
      "Name=硫黄島\nAuthor=作者\nRANK=4\nDfPlane=p51d\nDfSub=torpedo\nPlaneSelectable=0\n"
      "SubSelectable=1\nMap=海海陸\nSKY=2\nReward=777\nCapt_Win=勝ち\nCapt_Lose=負け\n"
      "Type=2\nBGM=3\nReversePrior=1\nWinAtLimit=-1\nLimit_Time=300\nLimit_Comment=時間切れ\n"
      "Atlas_Sort=2\nAtlas_X=140\nAtlas_Y=87\n");
  EXPECT_EQ(r.Title, "硫黄島");
  EXPECT_EQ(r.Author, "作者");
  EXPECT_EQ(r.Rank, 4);
  EXPECT_EQ(r.DefaultPlane, "p51d");
  EXPECT_EQ(r.DefaultSub, units::kWeaponTorpedo);
  EXPECT_EQ(r.Map, "海海陸");
  EXPECT_EQ(r.Sky, 2);
  EXPECT_EQ(r.Reward, 777);
  EXPECT_EQ(r.WinText, "勝ち");
  EXPECT_EQ(r.LoseText, "負け");
  EXPECT_EQ(r.MissionType, world::mtEnemyShortOfFuel);
  EXPECT_EQ(r.Bgm, 3);
  EXPECT_EQ(r.TimeLimit.Time, 300);
  EXPECT_EQ(r.TimeLimit.Comment, "時間切れ");
  EXPECT_EQ(r.AtlasSort, 2);
  EXPECT_EQ(r.AtlasX, 140);
  EXPECT_EQ(r.AtlasY, 87);
  // The flag set is exact: PlaneSelectable=0 leaves that flag out, so only these three flags are
  // set.
  EXPECT_EQ(r.MissionFlags, (world::MissionFlagSet{world::MissionFlag::SubSelectable, world::MissionFlag::ReversePrior,
                                            world::MissionFlag::LoseAtLimit}));
}

// The atlas marker is clamped onto the 240 x 160 map where it is read: the
// menu adds it to screen positions.
TEST_F(UserMissionTest, AtlasMarkerIsClampedOntoTheMap) {
  // Each case gives the raw Atlas_X and Atlas_Y text and the values expected after clamping.
  const struct {
    const char* x;
    const char* y;
    int atlasX, atlasY;
  } cases[] = {
      {"140", "87", 140, 87},
      {"239", "159", 239, 159},
      {"240", "160", 239, 159},
      {"2147483647", "2147483600", 239, 159},
      {"-1", "-2147483648", 0, 0},
  };
  // Worked clamps: 240 becomes 239 and -1 becomes 0. Values at the ends of the int range land on
  // the same edges.
  for (const auto& c : cases) {
    const world::TMissionData r = ReadHeader(std::string("[Mission]\nAtlas_X=") + c.x +
                                             "\nAtlas_Y=" + c.y + "\n");
    EXPECT_EQ(r.AtlasX, c.atlasX) << c.x;
    EXPECT_EQ(r.AtlasY, c.atlasY) << c.y;
  }
}

// None of these defaults produces a message, not even Type=7, which falls back to mtStandard.
TEST_F(UserMissionTest, HeaderDefaults) {
  std::vector<std::string> messages;
  const world::TMissionData r = ReadHeader("[Mission]\nMap=陸\nType=7\n", &messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(r.Title, "*無題*");
  EXPECT_EQ(r.Rank, 9);
  EXPECT_EQ(r.DefaultPlane, "Zero21");
  EXPECT_EQ(r.DefaultSub, 0);
  EXPECT_EQ(r.Map, "陸");  // two bytes in CP932 are enough
  EXPECT_EQ(r.Reward, 1000);
  EXPECT_EQ(r.MissionType, world::mtStandard);
  EXPECT_EQ(r.MissionFlags,
            (world::MissionFlagSet{world::MissionFlag::PlaneSelectable, world::MissionFlag::SubSelectable}));
  // A one-byte map such as "a" is too short and is replaced by the three-block default, as is a
  // header with no Map key at all.
  EXPECT_EQ(ReadHeader("[Mission]\nMap=a\n").Map, "陸陸陸");
  EXPECT_EQ(ReadHeader("").Map, "陸陸陸");
}

TEST_F(UserMissionTest, HeaderMessages) {
  // Each case gives a header, the messages it must raise, and the resulting default plane, default
  // sub and selectable flags.
  const struct {
    const char* file;
    std::vector<std::string> messages;
    const char* plane;
    int sub;
    bool selectable;
  } cases[] = {
      {"[Mission]\nDfPlane=Zero99\n",
       {"[Mission]DfPlaneに記述されたユニット「Zero99」は存在しません"},
       "Zero21",
       0,
       true},
      {"[Mission]\nDfSub=Missile\n",
       {"[Mission]DfSubの記述が不正です：「Missile」<None,Bomb,Rocket,Torpedo,RPack>"
        "のいずれかを記述してください。"},
       "Zero21",
       0,
       true},
      {"[Mission]\nDfPlane=C47\nDfSub=RPACK\n",
       {"[Mission]DfPlaneに選択できないユニット「C47」が記述されています"},
       "C47",
       units::kWeaponRepairPack,
       false},
      {"[Mission]\nName=x\nTitle=y\nMapp=陸陸\n",
       {"[Mission]無効なキーが記述されています：「Title」　スペルを確認してください。",
        "[Mission]無効なキーが記述されています：「Mapp」　スペルを確認してください。"},
       "Zero21",
       0,
       true},
  };
  // Messages start with the section in brackets, and keys are reported in file order. The unknown
  // plane and the invalid sub keep their defaults. C47 exists but may not be chosen, so it is
  // kept, reported, and both Selectable flags are cleared. "RPACK" is accepted in upper case.
  for (const auto& c : cases) {
    std::vector<std::string> messages;
    const world::TMissionData r = ReadHeader(c.file, &messages);
    EXPECT_EQ(messages, c.messages) << c.file;
    EXPECT_EQ(r.DefaultPlane, c.plane) << c.file;
    EXPECT_EQ(r.DefaultSub, c.sub) << c.file;
    EXPECT_EQ(r.MissionFlags.has(world::MissionFlag::PlaneSelectable), c.selectable) << c.file;
    EXPECT_EQ(r.MissionFlags.has(world::MissionFlag::SubSelectable), c.selectable) << c.file;
  }
}

// Index 1 is past Count, which is 1. The read returns false and leaves the caller's record as it
// was.
TEST_F(UserMissionTest, ChoosingAListedFileMakesItCurrent) {
  WriteMission("one.apm", "[Mission]\nName=第一\nMessage=説明文\nRank=3\n");
  common::IniFile playLog;
  playLog.WriteInteger("one.apm第一", "PlayCount", 4);
  playLog.WriteInteger("one.apm第一", "Success", 2);
  playLog.WriteInteger("one.apm第一", "HighScore", 900);
  UserMissionList list;
  ListUserMissions(list, {ProgramFolder()}, playLog);
  world::TMissionData record;
  record.Title = "前の任務";
  record.Rank = 1;
  MissionErrorScope scope({});
  EXPECT_FALSE(ReadMissionHeader(list, 1, record, Tables(), scope));
  EXPECT_EQ(record.Title, "前の任務");

  // The play, success and high score counts are copied from the play log section into the record.
  ASSERT_TRUE(ReadMissionHeader(list, 0, record, Tables(), scope));
  EXPECT_EQ(list.Current.FileName, (folder_.path() / "Append" / "one.apm").string());
  EXPECT_EQ(list.Current.Comment, "#説明文");
  EXPECT_EQ(list.Current.Index, 0);
  EXPECT_EQ(record.Title, "第一");
  EXPECT_EQ(record.Rank, 3);
  EXPECT_EQ(record.PlayCount, 4);
  EXPECT_EQ(record.SuccessCount, 2);
  EXPECT_EQ(record.HighScore, 900);
  // The battle's play is stored where the list reads it again: the file's
  // name in "Append", not the path it is played from.
  EXPECT_EQ(PlayLogSection(list.Current), "one.apm第一");
}

TEST_F(UserMissionTest, Utf8FileReadsAsItsCp932Twin) {
  const std::string text =
      "[Mission]\nName=日本語の任務\nMap=海陸市\nDfPlane=存在しない機体\n"
      "Capt_Win=敵艦隊の全滅\n";
  WriteMission("sjis.apm", text);
  std::string lf = text;
  std::ofstream(folder_.path() / "Append" / "utf8.apm", std::ios::binary) << lf;
  std::ofstream(folder_.path() / "Append" / "bom.apm", std::ios::binary) << "\xEF\xBB\xBF" << lf;
  std::vector<std::string> expected;
  // The expected messages come from reading the text directly. The unknown DfPlane guarantees at
  // least one message to compare.
  const world::TMissionData twin = ReadHeader(text, &expected);
  for (const char* name : {"sjis.apm", "utf8.apm", "bom.apm"}) {
    const MissionFile file = LoadMissionFile((folder_.path() / "Append" / name).string());
    std::vector<std::string> messages;
    MissionErrorScope scope([&](const MissionFileMessage& m) { messages.push_back(m.Text.Text()); });
    world::TMissionData record;
    ReadMissionHeader(file.Ini, record, Tables(), scope);
    EXPECT_EQ(record.Title, "日本語の任務") << name;
    EXPECT_EQ(record.Map, twin.Map) << name;
    EXPECT_EQ(record.WinText, twin.WinText) << name;
    EXPECT_EQ(messages, expected) << name;
    EXPECT_EQ(file.Ini.LineOfKey("Mission", "DfPlane"), 4) << name;
  }
}

// The battle start of a mission file: its header, its map, then the full
// read placing into a cleared world.
class MissionFileTest : public UserMissionTest {
 protected:
  // The skin table is built for each test object because BuildMapTerrain needs it to turn
  // record_.Map into terrain.
  MissionFileTest()
      : world_(std::make_unique<world::World>()), terrain_(std::make_unique<terrain::MapTerrain>()) {
    terrain::BuildSkinTable(skins_);
  }

  // The messages as "[section] text".
  std::vector<std::string> Read(const std::string& text, const MissionChoice& choice = {}) {
    // Both vectors are cleared so that each Read returns only its own messages; lines_ runs in
    // step with messages_.
    messages_.clear();
    lines_.clear();
    const common::IniFile file = common::IniFile::FromText(text);
    MissionErrorScope scope([this](const MissionFileMessage& m) {
      messages_.push_back("[" + m.Section + "]" + m.Text.Text());
      lines_.push_back(m.Line);
    });
    // The header is read first because record_.Map then drives the terrain build, and the
    // placement needs that terrain.
    ReadMissionHeader(file, record_, Tables(), scope);
    // These are the placement starting values that a UnitSet without camp, level or wave inherits.
    // UnitSetValuesOutOfRange expects side 1 and level 3 from them.
    world::ClearUnits(*world_);
    world_->PlacementSide = world::kPlayerSide;
    world_->PlacementLevel = 3;
    world_->PlacementWave = 1;
    // The fixed seed makes terrain and placement the same on every run, so the X positions can be
    // compared exactly.
    common::Rng rng(5);
    terrain::BuildMapTerrain(record_.Map, skins_, *terrain_, rng, scope.Sink());
    terrain::BuildTerrainRuns(*terrain_);
    // The Placer shares the rng and the scope's sink, so its messages join the same list as the
    // reader's.
    Placer placer(*world_, *catalogue_, *terrain_, rng, scope.Sink());
    ReadMissionFile(file, record_, choice, placer, *catalogue_, scope);
    return messages_;
  }

  // Slots with a type, in slot order.
  std::vector<const world::TAct*> Placed() const {
    // Units is a table of slots; a slot with an empty Name holds no unit and is skipped.
    std::vector<const world::TAct*> units;
    for (const world::TAct& u : world_->Units) {
      if (!u.Name.empty()) units.push_back(&u);
    }
    return units;
  }

  // A minimal Camp1, Camp2 and PlayerUnit with valid Escape lists. A file built on it raises no
  // missing-section messages, so only the tested keys can cause any.
  static std::string Sides() {
    return "[Camp1]\nEscape=[Succeed]\n[Camp2]\nEscape=[HTF]\n[PlayerUnit]\n";
  }

  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  terrain::SkinTable skins_{};
  world::TMissionData record_;
  std::vector<std::string> messages_;
  std::vector<int> lines_;
};

// A file with no faults must read with no messages, and its values must reach the camps and the
// placed units.
TEST_F(MissionFileTest, CleanFilePlacesThePlayerAndEverySet) {
  const auto messages = Read(
      "[Mission]\nName=t\nMap=陸陸陸陸\nPlaneSelectable=0\nDfPlane=Hayate\n"
      "[Camp1]\nName=日本軍\nWave1_comment=出撃\nWave2_time=60\nWave2_comment=増援\n"
      "FriendTarget1=HQ\nFriendTarget2=NoSuchThing\nSplashEnemyPer=80\nSplashTargetPer=300\n"
      "Escape=[NoL,HTF]\nWinCond=[NoEnemyTank,OrCheck]\nWincomment=勝利\n"
      "[Camp2]\nEscape=[Succeed,fail]\n"
      "[PlayerUnit]\nBlock=1\nSector=2\nFactor=[InitOnBase]\n"
      "[UnitSet1]\ncamp=1\nlevel=5\nwave=2\nUnitname=HQ\nBlock=3\nSector=1\n"
      "[UnitSet2]\ncamp=2\nUnitname=M4\nNum=3\nBlock=4\nFactor=[StandInLine]\n");
  // The streamed front() is evaluated only when the expectation fails, which means messages is not
  // empty at that point.
  EXPECT_TRUE(messages.empty()) << messages.front();
  const world::TCamp& side1 = world_->Camps[1];
  EXPECT_EQ(side1.SideName, "日本軍");
  EXPECT_EQ(side1.WaveCount, 2);
  EXPECT_EQ(side1.Waves[0].Comment, "出撃");
  EXPECT_EQ(side1.Waves[1].Time, 60);
  EXPECT_EQ(side1.Waves[1].Comment, "増援");
  EXPECT_EQ(side1.FriendTargets[0], "HQ");
  // An unknown friendly target is stored as an empty string and raises no message.
  EXPECT_EQ(side1.FriendTargets[1], "");
  EXPECT_EQ(side1.SplashEnemyPer, 80);
  // SplashTargetPer is stored modulo 256: 300 is read as 44.
  EXPECT_EQ(side1.SplashTargetPer, 300 % 256);
  EXPECT_EQ(side1.Escape,
            (world::CampEscFactorSet{world::TCampEscFactor::NoL, world::TCampEscFactor::HTF}));
  EXPECT_EQ(side1.WinCond,
            (world::CampFactorSet{world::TcampFactor::NoEnemyTank, world::TcampFactor::OrCheck}));
  EXPECT_EQ(side1.WinComment, "勝利");
  // Camp2 has no Name key and gets the default side name.
  EXPECT_EQ(world_->Camps[2].SideName, "敵軍");

  const auto units = Placed();
  // Five units: the player, the HQ and the three M4s from Num=3.
  ASSERT_EQ(units.size(), 5u);
  EXPECT_TRUE(units::SameTypeName(units[0]->Name, "Hayate"));
  EXPECT_EQ(units[0]->X, terrain::BlockSectorToX(1, 2));
  EXPECT_TRUE(units[0]->Factors.has(world::TActFactor::InitOnBase));
  EXPECT_EQ(units[1]->Side, 1);
  EXPECT_EQ(units[1]->Skill, 5);
  EXPECT_TRUE(units[1]->Factors.has(world::TActFactor::Target));  // a friendly target
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(units[i]->Side, 2);
    // UnitSet2 gives no level, so it carries level 5 from UnitSet1.
    EXPECT_EQ(units[i]->Skill, 5);  // the level stays from the set before
    EXPECT_EQ(units[i]->Wave, 1);   // side 2 has one wave only
  }
  // UnitSet2 gives Block 4 but no Sector, so the default sector 5 is used.
  EXPECT_EQ(units[2]->X, terrain::BlockSectorToX(4, 5));
}

TEST_F(MissionFileTest, MissingSectionsAreToldAndDefaultsUsed) {
  const auto messages = Read("[Mission]\nName=t\n[Camp1]\nEscape=[HTF]\n[PlayerUnit]\n");
  // A missing section is reported under the empty section name. Camp2 is then read with an empty
  // Escape list, which is reported in turn; "\r" separates the parts of a message.
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "[]必須セクション[Camp2]が見当たりません。F5キーでメニューに戻り、"
                "後でミッションファイルを確認してください。",
                "[Camp2]Escapeファクターにスペルミスか余分な記述があります\rファイルの記述内容:[]"
                "\r\r識別できたファクター:[]",
            }));
  const world::TCamp& side2 = world_->Camps[2];
  EXPECT_EQ(side2.SideName, "敵軍");
  // The missing Camp2 still gets the default side name, a single wave and no win conditions.
  EXPECT_EQ(side2.WaveCount, 1);
  EXPECT_TRUE(side2.WinCond.empty());

  // Nothing at all: four missing sections, and still the player flies
  // the mission's aircraft.
  const auto empty = Read("");
  EXPECT_EQ(std::count_if(empty.begin(), empty.end(),
                          [](const std::string& m) { return m.find("必須セクション") != m.npos; }),
            4);
  // Only the player is placed, flying the default Zero21 at the default block 2, sector 5.
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_TRUE(units::SameTypeName(Placed()[0]->Name, "Zero21"));
  EXPECT_EQ(Placed()[0]->X, terrain::BlockSectorToX(2, 5));
}

// Camp1's wave 3 is set before wave 2. Camp2 declares wave 4 while its units only reach wave 2.
// UnitSet3 asks for a wave beyond any side's count.
TEST_F(MissionFileTest, WavesOutOfOrderAndUnusedWaves) {
  const auto messages = Read(
      "[Mission]\n[Camp1]\nEscape=[HTF]\nWave2_time=60\nWave3_time=40\n"
      "[Camp2]\nEscape=[HTF]\nWave2_time=30\nWave4_time=90\n[PlayerUnit]\n"
      "[UnitSet1]\ncamp=1\nwave=3\n[UnitSet2]\ncamp=2\nwave=2\n[UnitSet3]\nwave=9\n");
  // The first message belongs to section Camp1. The second, about units against waves, is raised
  // outside any section.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "[Camp1][Camp1]の第3派発進タイミングが第2派より前です",
                          "[][CAMP2]のwave設定は4ですが、ユニットが第2派までしか設定されていません",
                      }));
  EXPECT_EQ(lines_[0], 5);
  EXPECT_EQ(world_->Camps[1].WaveCount, 3);
  // Wave 3's time of 40 is raised to wave 2's 60, so waves never start before the wave before
  // them.
  EXPECT_EQ(world_->Camps[1].Waves[2].Time, 60);
  // Wave 3 of side 2 was never written: it starts with wave 2's time.
  EXPECT_EQ(world_->Camps[2].WaveCount, 2);
  // UnitSet3 gives no camp, so it carries side 2 from UnitSet2. Side 2 has two waves, so wave 9
  // falls back to 1.
  const auto units = Placed();
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[1]->Wave, 3);
  EXPECT_EQ(units[2]->Wave, 2);
  EXPECT_EQ(units[3]->Wave, 1);  // wave 9 is beyond side 2's waves
}

TEST_F(MissionFileTest, UnitSetValuesOutOfRangeTakeTheirDefaults) {
  // The map has five blocks. Each case gives extra keys for one UnitSet, with the unit count, X,
  // side and level expected. Out-of-range values fall back silently: Num 0 or 51 becomes 1 while
  // 50 is kept; Sector 13 becomes 5; Block -1 or 7 becomes 2; camp 3 becomes side 1; level 0 or
  // too large becomes 3; text that is not a number takes the default.
  const struct {
    const char* keys;
    int count;
    int x;
    int side;
    int level;
  } cases[] = {
      {"Num=0", 1, terrain::BlockSectorToX(2, 5), 1, 3},
      {"Num=51", 1, terrain::BlockSectorToX(2, 5), 1, 3},
      {"Num=50\nUnitname=USinf", 50, terrain::BlockSectorToX(2, 5), 1, 3},
      {"Sector=13\nBlock=3", 1, terrain::BlockSectorToX(3, 5), 1, 3},
      {"Sector=0\nBlock=-1", 1, terrain::BlockSectorToX(2, 5), 1, 3},
      {"Block=7", 1, terrain::BlockSectorToX(2, 5), 1, 3},  // map of five blocks: 0 .. 6
      {"Block=6\nSector=12", 1, terrain::BlockSectorToX(6, 12), 1, 3},
      {"camp=3\nlevel=0", 1, terrain::BlockSectorToX(2, 5), 1, 3},
      {"camp=0\nlevel=5", 1, terrain::BlockSectorToX(2, 5), 0, 5},
      {"camp=-1\nlevel=99999999999", 1, terrain::BlockSectorToX(2, 5), 1, 3},
      {"Num=x\nBlock=二\nSector=", 1, terrain::BlockSectorToX(2, 5), 1, 3},
  };
  for (const auto& c : cases) {
    // Every case expects no messages: out-of-range UnitSet values fall back to defaults without
    // being reported.
    const auto messages = Read("[Mission]\nMap=陸陸陸陸陸\n" + Sides() + "[UnitSet1]\n" +
                               "Unitname=M4\n" + c.keys + "\n");
    EXPECT_TRUE(messages.empty()) << c.keys << ": " << messages.front();
    const auto units = Placed();
    // Slot 0 is the player, so the set's units start at index 1.
    ASSERT_EQ(static_cast<int>(units.size()), 1 + c.count) << c.keys;
    EXPECT_EQ(units[1]->X, c.x) << c.keys;
    EXPECT_EQ(units[1]->Side, c.side) << c.keys;
    EXPECT_EQ(units[1]->Skill, c.level) << c.keys;
  }
}

TEST_F(MissionFileTest, SideLevelAndWaveCarryOverFromTheSetBefore) {
  // UnitSet2 sets nothing and inherits side 2, level 4 and wave 2 from UnitSet1. UnitSet3 changes
  // only the camp.
  Read("[Mission]\n[Camp1]\nEscape=[HTF]\n[Camp2]\nEscape=[HTF]\nWave2_time=10\n"
       "[PlayerUnit]\n[UnitSet1]\ncamp=2\nlevel=4\nwave=2\nUnitname=M4\n"
       "[UnitSet2]\nUnitname=M4\n[UnitSet3]\ncamp=1\nUnitname=M4\n");
  const auto units = Placed();
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(units[2]->Side, 2);
  EXPECT_EQ(units[2]->Skill, 4);
  EXPECT_EQ(units[2]->Wave, 2);
  // Side 1 has one wave, so wave 2 cannot carry over to it.
  EXPECT_EQ(units[3]->Side, 1);
  EXPECT_EQ(units[3]->Wave, 1);
}

// A Factor list may mix unit factors with AI factors. The misspelt "TuchDown" is reported, but the
// keywords that were recognised are still kept.
TEST_F(MissionFileTest, FactorListsThroughTheFile) {
  const auto messages = Read("[Mission]\n" + Sides() +
                             "[UnitSet1]\nUnitname=Zero21\nFactor=[EID,TuchDown]\n"
                             "[UnitSet2]\nUnitname=Zero21\nFactor=[Target,BombTargetEnemy]\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "[UnitSet1]Factorにスペルミスか余分な記述があります\rファイルの記述内容:[EID,TuchDown]"
            "\r\r識別できたファクター:[]\r[EID]");
  EXPECT_EQ(lines_[0], 9);
  const auto units = Placed();
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[1]->AIFactors, world::AIFactorSet{world::TAIFactor::EID});
  EXPECT_TRUE(units[2]->Factors.has(world::TActFactor::Target));
  // "BombTargetEnemy" matches the factor spelt BombTargetenemy, because matching ignores case.
  EXPECT_TRUE(units[2]->AIFactors.has(world::TAIFactor::BombTargetenemy));
}

TEST_F(MissionFileTest, MessagesCarryTheSectionAndLine) {
  const auto messages = Read(
      "[Mission]\nMap=陸陸\n" + Sides() +
      "[UnitSet1]\nUnitname=NoSuchTank\n"
      "[UnitSet2]\nUnitname=USinf\nFactor=[AirBorne]\nBorneBlock=40\nBorneSector=1\n"
      "[UnitSet3]\nUnitname=M4\nColour=red\nSetname=nobase\n");
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "[UnitSet1]自動配置エラー：指定のユニットは存在しません/ユニット名：NoSuchTank",
                          "[UnitSet2]BorneBlock/BorneSectorで指定された降下ポイントが、"
                          "マップの外にあります。",
                          "[UnitSet2]空挺部隊に指定されたユニットがありましたが、"
                          "輸送機が設定されていません",
                          "[UnitSet3]無効なキーが記述されています：「Colour」　スペルを確認してください。",
                          "[UnitSet3]セット名認識エラー:nobase\rスペルを確認してください。",
                      }));
  // A message about a key points at that key's line (13 is BorneBlock, 17 is Colour). Other
  // messages point at the section header (8, 10, 15). The order follows reporting, not line
  // numbers: 13 comes before 10.
  EXPECT_EQ(lines_, (std::vector<int>{8, 13, 10, 17, 15}));
  // The unknown set places the entry's own type.
  EXPECT_TRUE(units::SameTypeName(Placed().back()->Name, "M4"));
}

// The transport's drop point at the top of the int range lies off a two-block map.
TEST_F(MissionFileTest, DropPointOffTheMapIsToldAndReadAsNone) {
  // A drop point at the far end of the integer range, as a damaged file
  // may give, leaves the transport without one.
  const auto messages = Read("[Mission]\nMap=陸陸\n" + Sides() +
                             "[UnitSet1]\nUnitname=C47\nBorneBlock=2147483647\nBorneSector=1\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "[UnitSet1]BorneBlock/BorneSectorで指定された降下ポイントが、マップの外にあります。");
  const auto units = Placed();
  ASSERT_EQ(units.size(), 2u);
  // "None" is taken as block 0, sector 0. A window of plus or minus 32 allows for spread around
  // that position.
  const int none = terrain::BlockSectorToX(0, 0);
  EXPECT_GE(units[1]->DropX, none - 32);
  EXPECT_LT(units[1]->DropX, none + 32);
}

TEST_F(MissionFileTest, PlayerFliesTheChosenAircraftOnlyWhereTheMissionAllowsIt) {
  // Each case gives header keys, the PlayerUnit line, the player's chosen aircraft and the type
  // expected to fly.
  const struct {
    const char* header;
    const char* unit;
    const char* chosen;
    const char* flown;
  } cases[] = {
      {"", "Unitname=Hayate", "Spit1", "Spit1"},
      {"", "Unitname=Hayate", "", "Hayate"},
      {"PlaneSelectable=0\n", "Unitname=Hayate", "Spit1", "Hayate"},
      {"PlaneSelectable=0\nDfPlane=P51D\n", "", "Spit1", "P51D"},
      {"PlaneSelectable=0\nDfPlane=P51D\n", "Unitname=Tank99", "", "P51D"},
  };
  // The chosen plane wins when the mission lets the player choose. Otherwise, or with no choice
  // made, the PlayerUnit's Unitname flies. When that is missing or unknown (Tank99), DfPlane
  // flies.
  for (const auto& c : cases) {
    MissionChoice choice;
    choice.PlaneType = c.chosen;
    // c.unit goes after Sides(), which ends with "[PlayerUnit]\n", so that key belongs to the
    // PlayerUnit section.
    Read(std::string("[Mission]\n") + c.header + Sides() + c.unit + "\n", choice);
    ASSERT_FALSE(Placed().empty());
    EXPECT_TRUE(units::SameTypeName(world_->Units[0].Name, c.flown)) << c.unit << c.chosen;
    EXPECT_EQ(world_->Units[0].Side, 1);
  }
}

TEST(MissionFactorList, KeywordsAgainstCommas) {
  // Each case gives a raw Factor value, whether it must be reported, and the unit and AI factor
  // sets expected.
  const struct {
    const char* value;
    bool reported;
    std::string unit;
    std::string ai;
  } cases[] = {
      {"[EID,TouchDown]", false, "[]", "[EID, TouchDown]"},
      {"[EID,TuchDown]", true, "[]", "[EID]"},
      {"[BombTargetEnemy]", false, "[]", "[BombTargetenemy]"},
      {"[Target,BombTargetEnemy]", false, "[Target]", "[BombTargetenemy]"},
      {"[bombtargetenemy,TARGET]", false, "[Target]", "[BombTargetenemy]"},
      // A comma as the very last character is not counted.
      {"InitOnBase,HalfHP,EID,", false, "[InitOnBase, HalfHP]", "[EID]"},
      {"[InitOnBase,HalfHP,EID,]", true, "[InitOnBase, HalfHP]", "[EID]"},
      {"[]", false, "[]", "[]"},
      {"", false, "[]", "[]"},
      {"InitOnBase", false, "[InitOnBase]", "[]"},
      {"[Nothing]", true, "[]", "[]"},
      {",,,,", true, "[]", "[]"},
  };
  // Brackets are optional and case is ignored. A trailing comma without brackets is dropped
  // silently, but a comma before ']' is reported. Unknown words such as "Nothing", and lists of
  // bare commas, are reported. FactorSetText prints the sets joined by ", ".
  for (const auto& c : cases) {
    const UnitFactorList list = ReadUnitFactors(c.value);
    EXPECT_EQ(!list.message.pattern.empty(), c.reported) << c.value;
    EXPECT_EQ(FactorSetText(list.factors), c.unit) << c.value;
    EXPECT_EQ(FactorSetText(list.ai), c.ai) << c.value;
  }
  // An escape list is checked even when empty; win conditions are not.
  EXPECT_FALSE(ReadEscapeFactors("[]").message.pattern.empty());
  EXPECT_TRUE(ReadEscapeFactors("[NoL,NoR]").message.pattern.empty());
  EXPECT_TRUE(ReadWinConditions("").message.pattern.empty());
  // The recognised factors are printed in set order with their own spelling (SplashOne before
  // Splash50Per), not in file order.
  EXPECT_EQ(ReadWinConditions("[Splash50per,SplashOne,Bogus]").message.Text(),
            "WinCondファクターにスペルミスか余分な記述があります\rファイルの記述内容:"
            "[Splash50per,SplashOne,Bogus]\r\r識別できたファクター:[SplashOne, Splash50Per]");
}

TEST_F(MissionFileTest, CheckerPrintsEveryMessageWithFileLineAndSection) {
  // The numbers at the ends of the lines count the file's lines for the expected "path:line:"
  // prefixes below.
  const fs::path path = WriteMission(
      "faulty.apm",
      "[Mission]\n"                // 1
      "Name=誤りのある任務\n"      // 2
      "DfSub=Missile\n"            // 3
      "Map=陸陸\n"                 // 4
      "[Camp1]\n"                  // 5
      "Escape=[HTF]\n"             // 6
      "Wave2_time=60\n"            // 7
      "Wave3_time=40\n"            // 8
      "[PlayerUnit]\n"             // 9
      "[UnitSet1]\n"               // 10
      "wave=3\n"                   // 11
      "Unitname=Destroyer\n"       // 12
      "Factor=[EID,TuchDown]\n");  // 13
  // The file is read from disk, so the checker sees the CP932 and CRLF form.
  const MissionFile file = LoadMissionFile(path.string());
  terrain::SkinTable skins;
  terrain::BuildSkinTable(skins);
  const CheckResult result =
      CheckMissionFile(file, {*catalogue_, *weapons_, *selection_, skins});
  const std::string p = path.string();
  EXPECT_EQ(CheckResultText(result, {}),
            p + ":3: [Mission]DfSubの記述が不正です：「Missile」<None,Bomb,Rocket,Torpedo,RPack>"
                "のいずれかを記述してください。\n" +
            p + ": [] 必須セクション[Camp2]が見当たりません。F5キーでメニューに戻り、"
                "後でミッションファイルを確認してください。\n" +
            p + ":8: [Camp1]の第3派発進タイミングが第2派より前です\n" +
            p + ": [Camp2] Escapeファクターにスペルミスか余分な記述があります\n"
                "    ファイルの記述内容:[]\n    \n    識別できたファクター:[]\n" +
            p + ":13: [UnitSet1] Factorにスペルミスか余分な記述があります\n"
                "    ファイルの記述内容:[EID,TuchDown]\n    \n    識別できたファクター:[]\n"
                "    [EID]\n" +
            p + ":10: [UnitSet1] 以下のファクターは、指定のユニットには無効です[][EID]\n" +
            p + ":10: [UnitSet1] 水上ユニットが陸上に配置されているので移動します\n" +
            p + ":10: [UnitSet1] 移動できませんでした\n");

  // The JSON output keeps each message's line and section as separate fields and marks whether the
  // file could be read.
  const std::string json = CheckResultsJson({result}, {});
  EXPECT_NE(json.find("\"line\": 13, \"section\": \"UnitSet1\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"readable\": true"), std::string::npos);

  // A path that does not exist loads as unreadable, and the checker gives the single "cannot be
  // read" line.
  const CheckResult missing =
      CheckMissionFile(LoadMissionFile(p + ".gone"), {*catalogue_, *weapons_, *selection_, skins});
  EXPECT_FALSE(missing.Readable);
  EXPECT_EQ(CheckResultText(missing, {}), p + ".gone: cannot be read\n");
  // No results give an empty JSON array followed by a newline.
  EXPECT_EQ(CheckResultsJson({}, {}), "[]\n");

  // In English: the same lines and keys, the reader's messages in English.
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  const std::string text = CheckResultText(result, english);
  for (const std::string& line :
       {p + ":3: [Mission] DfSub is not valid: \"Missile\". Write one of <None,Bomb,Rocket,Torpedo,RPack>.\n",
        p + ": [] The required section [Camp2] is missing. Press F5 to go back to the menu and check the "
            "mission file later.\n",
        p + ":8: [Camp1] wave 3 is set to start before wave 2\n",
        p + ": [Camp2] Escape factors: a misspelt or extra item\n    In the file: []\n    \n"
            "    Factors recognised: []\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  const std::string englishJson = CheckResultsJson({result}, english);
  EXPECT_NE(englishJson.find("\"line\": 8, \"section\": \"Camp1\", \"text\": \"[Camp1] wave 3 is set to start "
                             "before wave 2\"}"),
            std::string::npos)
      << englishJson;
}

// Malformed input of every kind must raise at least one checker message. Where the unit count is
// known, a full Read must place exactly that many units.
TEST_F(MissionFileTest, UntrustedFilesGiveMessagesAndDefaultsNeverACrash) {
  terrain::SkinTable skins;
  terrain::BuildSkinTable(skins);
  const CheckTables tables{*catalogue_, *weapons_, *selection_, skins};
  std::string manySections;
  // 10,000 section headers run from UnitSet-10 to UnitSet109 and repeat, so negative and duplicate
  // set numbers both occur.
  for (int i = 0; i < 10000; ++i) manySections += "[UnitSet" + std::to_string(i % 120 - 10) + "]\n";
  std::string binary;
  // 4096 arbitrary bytes that do not form an ini text.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  const std::string longName(300, 'W');
  const struct {
    const char* what;
    std::string text;
    int units;  // slots placed, -1: any
  } cases[] = {
      {"empty", "", 1},
      {"binary", binary, -1},
      {"a line of 1 MB", "[Mission]\nName=" + std::string(1000000, 'x') + "\n", 1},
      {"10,000 sections", manySections, -1},
      {"keys without values", "[Mission]\nName=\nMap=\nDfPlane=\n[UnitSet1]\nNum=\nUnitname=\n", 1},
      {"NUL bytes", std::string("[Mission]\0Name=a\0[UnitSet1]\0Unitname=M4\0", 40), 2},
      {"invalid UTF-8 after a mark", "\xEF\xBB\xBF[Mission]\nName=\xE3\x81\n", 1},
      {"numbers", "[Mission]\nrank=-5\nSKY=99999999999\nType=-1\nLimit_Time=-1\n"
                  "[Camp1]\nWave2_time=2147483647\nWave3_time=-2147483648\nSplashEnemyPer=-1\n"
                  "[UnitSet1]\ncamp=2147483648\nlevel=-0\nwave=+2\nBlock=99999\nSector=-7\n"
                  "Num=1e3\nBorneBlock=-2147483648\nBorneSector=2147483647\nUnitname=M4\n", 2},
      {"names of 300 bytes", "[Mission]\nDfPlane=" + longName + "\n[" + longName + "]\n" +
                                 "[UnitSet1]\nUnitname=" + longName + "\nSetname=" + longName +
                                 "\n" + longName + "=1\n", 1},
  };
  // The checker gets each text directly through FromText, with Readable set by hand, so no disk
  // read is involved.
  for (const auto& c : cases) {
    MissionFile file;
    file.Path = "bad.apm";
    file.Readable = true;
    file.Ini = common::IniFile::FromText(c.text);
    const CheckResult result = CheckMissionFile(file, tables);
    EXPECT_FALSE(result.Messages.empty()) << c.what;
    if (c.units >= 0) {
      Read(c.text);
      EXPECT_EQ(static_cast<int>(Placed().size()), c.units) << c.what;
    }
  }
  // record_ was reused across all cases. The last case writes no rank, and Rank is still the
  // default 9.
  EXPECT_EQ(record_.Rank, 9);
  // An empty Name value gives the default title, as if the key were missing.
  Read("[Mission]\nName=\n");
  EXPECT_EQ(record_.Title, "*無題*");
}

TEST_F(UserMissionTest, HugeFilesAreReadOnlyUpToTheirBound) {
  // About 50 MiB of ';' lies between the [Mission] header and [Camp1].
  const fs::path path = folder_.path() / "huge.apm";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Mission]\r\nName=巨大\r\n";
    const std::string filler(1 << 20, ';');
    for (int i = 0; i < 50; ++i) out << filler;
    out << "\r\n[Camp1]\r\nName=late\r\n";
  }
  // Loading stops at its size bound and sets Cut. The Name near the start is read, and the [Camp1]
  // section past the bound is not.
  const MissionFile file = LoadMissionFile(path.string());
  EXPECT_TRUE(file.Readable);
  EXPECT_TRUE(file.Cut);
  EXPECT_EQ(file.Ini.ReadString("Mission", "Name"), "巨大");
  EXPECT_FALSE(file.Ini.HasSection("Camp1"));

  // A directory path loads as unreadable.
  const MissionFile folder = LoadMissionFile(folder_.path().string());
  EXPECT_FALSE(folder.Readable);
}

// Restart(2) lets only two messages through, whichever of Report, Sink or ReportAt sends them, so
// "c" is dropped.
TEST(MissionErrorScope, RestartLimitsTheMessagesThatPass) {
  std::vector<MissionFileMessage> seen;
  MissionErrorScope scope([&](const MissionFileMessage& m) { seen.push_back(m); });
  scope.Restart(2);
  scope.Enter("UnitSet4", 20);
  scope.Report("a");
  scope.Sink()("b");
  scope.ReportAt(22, "c");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Section, "UnitSet4");
  EXPECT_EQ(seen[1].Line, 20);
  EXPECT_EQ(seen[1].Text.Text(), "b");
  // Restart() with no count lifts the limit again. After Leave the section is empty, and ReportAt
  // still sets its own line of 3.
  scope.Restart();
  scope.Leave();
  scope.ReportAt(3, "d");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].Section, "");
  EXPECT_EQ(seen[2].Line, 3);
}

// The missions shipped in "Append" read without a single message, and
// each places both sides.
TEST_F(MissionFileTest, ShippedExamplesAreClean) {
  terrain::SkinTable skins;
  terrain::BuildSkinTable(skins);
  int examples = 0;
  // The three examples are read from data-src/append in the source tree. Each must give no checker
  // text, place more than one unit on each side and have a title of its own.
  for (const auto& entry : fs::directory_iterator(fs::path(AVN_SOURCE_DIR) / "data-src" / "append")) {
    ++examples;
    const MissionFile file = LoadMissionFile(entry.path().string());
    const CheckResult result = CheckMissionFile(file, {*catalogue_, *weapons_, *selection_, skins});
    EXPECT_EQ(CheckResultText(result, {}), "");
    Read(test_files::ReadWholeFile(entry.path()));
    int sides[3] = {};
    // Side is clamped into 0 to 2 so that any value can index the three counters.
    for (const world::TAct* u : Placed()) ++sides[std::clamp(u->Side, 0, 2)];
    EXPECT_GT(sides[1], 1) << entry.path();
    EXPECT_GT(sides[2], 1) << entry.path();
    EXPECT_NE(record_.Title, "*無題*") << entry.path();
  }
  EXPECT_EQ(examples, 3);
}

}  // namespace
}  // namespace avn::missions
