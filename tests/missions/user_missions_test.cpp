#include "missions/user/user_missions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "tests/test_files.h"
#include "units/weapons.h"

namespace avn::missions {
namespace {

namespace fs = std::filesystem;

class UserMissionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    selection_ = std::make_unique<units::SelectionLists>();
    units::BuildSelectionLists(*catalogue_, *selection_);
  }
  static void TearDownTestSuite() {
    selection_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  UserMissionTest() : folder_("user_missions") {}

  MissionTables Tables() const { return {*catalogue_, *selection_}; }

  // Writes a mission file into "Append" (CP932 with CRLF line ends, as
  // the game's own editors save them), its time `age` seconds back.
  fs::path WriteMission(const std::string& name, const std::string& text, int age = 0,
                        const std::string& folder = "Append") {
    fs::create_directories(folder_.path() / folder);
    const fs::path path = folder_.path() / folder / name;
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(path, std::ios::binary) << common::Utf8ToCp932(crlf);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age) -
                                  std::chrono::hours(1));
    return path;
  }

  std::string ProgramFolder() const { return folder_.path().string() + "/"; }

  std::vector<std::string> ListedNames(const UserMissionList& list) const {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count; ++i) names.push_back(list.Entries[i].FileName);
    return names;
  }

  // The header of `text` read into a fresh record, with its messages.
  TMissionData ReadHeader(const std::string& text, std::vector<std::string>* messages = nullptr) {
    MissionErrorScope scope([messages](const MissionFileMessage& m) {
      if (messages) messages->push_back(m.Text);
    });
    TMissionData record;
    ReadMissionHeader(common::IniFile::FromText(text), record, Tables(), scope);
    return record;
  }

  static std::unique_ptr<units::WeaponTable> weapons_;
  static std::unique_ptr<units::UnitCatalogue> catalogue_;
  static std::unique_ptr<units::SelectionLists> selection_;
  test_files::ScratchFolder folder_;
};

std::unique_ptr<units::WeaponTable> UserMissionTest::weapons_;
std::unique_ptr<units::UnitCatalogue> UserMissionTest::catalogue_;
std::unique_ptr<units::SelectionLists> UserMissionTest::selection_;

TEST_F(UserMissionTest, NoFolderOrNoFilesListsNothing) {
  UserMissionList list;
  list.Count = 5;
  ListUserMissions(list, ProgramFolder(), {});
  EXPECT_EQ(list.Count, 0);

  WriteMission("notes.txt", "[Mission]\nName=x\n");
  ListUserMissions(list, ProgramFolder(), {});
  EXPECT_EQ(list.Count, 0);
  for (const TAppend& row : list.Entries) {
    EXPECT_EQ(row.Present, 0);
    EXPECT_EQ(row.FileName, "<No File>");
  }
}

TEST_F(UserMissionTest, ListsAtMostAHundredFilesInNameOrder) {
  for (int i = 0; i < 101; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%03d.apm", i);
    WriteMission(name, "[Mission]\nName=任務" + std::to_string(i) + "\n");
  }
  UserMissionList list;
  ListUserMissions(list, ProgramFolder(), {});
  ASSERT_EQ(list.Count, kMaxUserMissions);
  EXPECT_EQ(list.Entries[0].FileName, "m000.apm");
  EXPECT_EQ(list.Entries[99].FileName, "m099.apm");
  EXPECT_EQ(list.Entries[0].MisName, "任務0");
  EXPECT_EQ(list.Entries[100].Present, 0);
  EXPECT_EQ(list.Entries[101].FileName, "<No File>");
}

TEST_F(UserMissionTest, FolderAndExtensionMatchInAnyLetterCase) {
  WriteMission("LOUD.APM", "[mission]\nname=大声\n", 0, "append");
  WriteMission("quiet.apm", "", 0, "append");
  fs::create_directories(folder_.path() / "append" / "folder.apm");
  WriteMission("apm", "", 0, "append");
  UserMissionList list;
  ListUserMissions(list, ProgramFolder(), {});
  ASSERT_EQ(ListedNames(list), (std::vector<std::string>{"quiet.apm", "LOUD.APM"}));
  // Sorted by mission name: the untitled file's "*無題*" comes first.
  EXPECT_EQ(list.Entries[0].MisName, "*無題*");
  EXPECT_EQ(list.Entries[0].Comment, "#*No Comment*");
  EXPECT_EQ(list.Entries[1].MisName, "大声");
}

TEST_F(UserMissionTest, SortOrders) {
  // file, mission name, age in seconds, plays
  struct File {
    const char* name;
    const char* title;
    int age;
    int plays;
  };
  const File files[] = {
      {"a.apm", "ウ", 300, 2},
      {"b.apm", "ア", 100, 9500},
      {"c.apm", "イ", 200, 0},
      {"d.apm", "イ", 50, 30},
  };
  common::IniFile playLog;
  for (const File& f : files) {
    WriteMission(f.name, std::string("[Mission]\nName=") + f.title + "\n", f.age);
    playLog.WriteInteger(std::string(f.name) + f.title, "PlayCount", f.plays);
  }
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
  ListUserMissions(list, ProgramFolder(), playLog);
  for (const auto& c : cases) {
    list.SortOrder = c.order;
    SortUserMissions(list);
    EXPECT_EQ(ListedNames(list), c.expected) << SortOrderName(c.order);
    for (int i = 0; i < list.Count; ++i) EXPECT_EQ(list.Entries[i].Index, i);
  }
  EXPECT_EQ(list.Entries[3].PlayCount, 9500);
}

TEST_F(UserMissionTest, HeaderKeysGoToTheRecord) {
  const TMissionData r = ReadHeader(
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
  EXPECT_EQ(r.MissionType, mtEnemyShortOfFuel);
  EXPECT_EQ(r.Bgm, 3);
  EXPECT_EQ(r.TimeLimit.Time, 300);
  EXPECT_EQ(r.TimeLimit.Comment, "時間切れ");
  EXPECT_EQ(r.AtlasSort, 2);
  EXPECT_EQ(r.AtlasX, 140);
  EXPECT_EQ(r.AtlasY, 87);
  EXPECT_EQ(r.MissionFlags, (MissionFlagSet{MissionFlag::SubSelectable, MissionFlag::ReversePrior,
                                            MissionFlag::LoseAtLimit}));
}

TEST_F(UserMissionTest, HeaderDefaults) {
  std::vector<std::string> messages;
  const TMissionData r = ReadHeader("[Mission]\nMap=陸\nType=7\n", &messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(r.Title, "*無題*");
  EXPECT_EQ(r.Rank, 9);
  EXPECT_EQ(r.DefaultPlane, "Zero21");
  EXPECT_EQ(r.DefaultSub, 0);
  EXPECT_EQ(r.Map, "陸");  // two bytes in CP932 are enough
  EXPECT_EQ(r.Reward, 1000);
  EXPECT_EQ(r.MissionType, mtStandard);
  EXPECT_EQ(r.MissionFlags,
            (MissionFlagSet{MissionFlag::PlaneSelectable, MissionFlag::SubSelectable}));
  EXPECT_EQ(ReadHeader("[Mission]\nMap=a\n").Map, "陸陸陸");
  EXPECT_EQ(ReadHeader("").Map, "陸陸陸");
}

TEST_F(UserMissionTest, HeaderMessages) {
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
  for (const auto& c : cases) {
    std::vector<std::string> messages;
    const TMissionData r = ReadHeader(c.file, &messages);
    EXPECT_EQ(messages, c.messages) << c.file;
    EXPECT_EQ(r.DefaultPlane, c.plane) << c.file;
    EXPECT_EQ(r.DefaultSub, c.sub) << c.file;
    EXPECT_EQ(r.MissionFlags.has(MissionFlag::PlaneSelectable), c.selectable) << c.file;
    EXPECT_EQ(r.MissionFlags.has(MissionFlag::SubSelectable), c.selectable) << c.file;
  }
}

TEST_F(UserMissionTest, ChoosingAListedFileMakesItCurrent) {
  WriteMission("one.apm", "[Mission]\nName=第一\nMessage=説明文\nRank=3\n");
  common::IniFile playLog;
  playLog.WriteInteger("one.apm第一", "PlayCount", 4);
  playLog.WriteInteger("one.apm第一", "Success", 2);
  playLog.WriteInteger("one.apm第一", "HighScore", 900);
  UserMissionList list;
  ListUserMissions(list, ProgramFolder(), playLog);
  TMissionData record;
  record.Title = "前の任務";
  record.Rank = 1;
  MissionErrorScope scope({});
  EXPECT_FALSE(ReadMissionHeader(list, 1, ProgramFolder(), record, Tables(), scope));
  EXPECT_EQ(record.Title, "前の任務");

  ASSERT_TRUE(ReadMissionHeader(list, 0, ProgramFolder(), record, Tables(), scope));
  EXPECT_EQ(list.Current.FileName, (folder_.path() / "Append" / "one.apm").string());
  EXPECT_EQ(list.Current.Comment, "#説明文");
  EXPECT_EQ(list.Current.Index, 0);
  EXPECT_EQ(record.Title, "第一");
  EXPECT_EQ(record.Rank, 3);
  EXPECT_EQ(record.PlayCount, 4);
  EXPECT_EQ(record.SuccessCount, 2);
  EXPECT_EQ(record.HighScore, 900);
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
  const TMissionData twin = ReadHeader(text, &expected);
  for (const char* name : {"sjis.apm", "utf8.apm", "bom.apm"}) {
    const MissionFile file = LoadMissionFile((folder_.path() / "Append" / name).string());
    std::vector<std::string> messages;
    MissionErrorScope scope([&](const MissionFileMessage& m) { messages.push_back(m.Text); });
    TMissionData record;
    ReadMissionHeader(file.Ini, record, Tables(), scope);
    EXPECT_EQ(record.Title, "日本語の任務") << name;
    EXPECT_EQ(record.Map, twin.Map) << name;
    EXPECT_EQ(record.WinText, twin.WinText) << name;
    EXPECT_EQ(messages, expected) << name;
    EXPECT_EQ(file.Ini.LineOfKey("Mission", "DfPlane"), 4) << name;
  }
}

}  // namespace
}  // namespace avn::missions
