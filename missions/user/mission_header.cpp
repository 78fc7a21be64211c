// The [Mission] section of a user mission file: the record the briefing,
// the aircraft choice and the battle set-up read.
#include <algorithm>
#include <filesystem>

#include "common/cp932.h"
#include "missions/user/user_missions.h"
#include "units/weapons.h"

namespace avn::missions {

using common::N_;

namespace {

constexpr std::string_view kMission = "Mission";
constexpr std::string_view kDefaultPlane = "Zero21";
constexpr std::string_view kDefaultMap = "陸陸陸";  // not shown: a map string

constexpr std::string_view kMissionKeys[] = {
    "Name",          "Author",        "rank",         "DfPlane",     "DfSub",
    "PlaneSelectable", "SubSelectable", "Map",        "SKY",         "Reward",
    "Capt_Win",      "Capt_Lose",     "Message",      "Type",        "BGM",
    "ReversePrior",  "WinAtLimit",    "Limit_Time",   "Limit_Comment", "Atlas_Sort",
    "Atlas_X",       "Atlas_Y",
};

bool IsMissionKey(std::string_view key) {
  return std::any_of(std::begin(kMissionKeys), std::end(kMissionKeys),
                     [key](std::string_view k) { return common::IniNamesEqual(k, key); });
}

bool IsSubWeaponWord(std::string_view value) {
  for (std::string_view word : {"None", "Bomb", "Rocket", "Torpedo", "RPack"}) {
    if (units::SameTypeName(value, word)) return true;
  }
  return false;
}

bool IsSelectableAircraft(const MissionTables& tables, int type) {
  for (std::size_t nation = 0; nation < tables.selection.Entries.size(); ++nation) {
    for (std::size_t kind = 0; kind < tables.selection.Entries[nation].size(); ++kind) {
      const auto& entries = tables.selection.Entries[nation][kind];
      const int count = std::clamp(tables.selection.Count[nation][kind], 0,
                                   static_cast<int>(entries.size()));
      // Only the first Count entries of a list are searched. Count is clamped to the list's size,
      // so a Count of 5 over 3 entries searches 3.
      if (std::find(entries.begin(), entries.begin() + count, type) != entries.begin() + count) {
        return true;
      }
    }
  }
  return false;
}

TAppend EntryOfFile(const common::IniFile& file) {
  TAppend entry;
  entry.Present = 1;
  entry.MisName = MissionNameOf(file);
  entry.Comment = MissionCommentOf(file);
  return entry;
}

}  // namespace

void ReadMissionHeader(const common::IniFile& file, world::TMissionData& record,
                       const MissionTables& tables, MissionErrorScope& scope) {
  // Gives the file line of a [Mission] key, so each report can point at the line it concerns.
  const auto line = [&](std::string_view key) { return file.LineOfKey(kMission, key); };

  // Keys outside kMissionKeys are reported one by one with their own line, and the read goes on. A
  // misspelt key is then simply not read, and its field keeps its default.
  for (const common::IniFile::KeyLine& key : file.Keys(kMission)) {
    if (IsMissionKey(key.name)) continue;
    scope.ReportAt(key.line,
                   {N_("[Mission]無効なキーが記述されています：「{0}」　スペルを確認してください。"), {key.name}});
  }

  // The record is rebuilt from an empty world::TMissionData, so no field of an earlier mission
  // survives. Only the three play records are carried over from `record`, and they are copied
  // here, before `record` is replaced at the end.
  world::TMissionData r;
  r.Title = MissionNameOf(file);
  r.PlayCount = record.PlayCount;
  r.SuccessCount = record.SuccessCount;
  r.HighScore = record.HighScore;

  r.AtlasSort = static_cast<std::uint8_t>(file.ReadInteger(kMission, "Atlas_Sort", 0));
  // The marker lies on the atlas map; the menu adds these to screen
  // positions, which any 32-bit value from the file could overflow.
  r.AtlasX = std::clamp(file.ReadInteger(kMission, "Atlas_X", 0), 0, world::kAtlasWidth - 1);
  r.AtlasY = std::clamp(file.ReadInteger(kMission, "Atlas_Y", 0), 0, world::kAtlasHeight - 1);
  // The briefing has room for nine stars and no fewer than none.
  r.Rank = std::clamp(file.ReadInteger(kMission, "Rank", world::kDefaultRank), 0, world::kDefaultRank);
  r.WinText = file.ReadString(kMission, "Capt_Win");
  r.LoseText = file.ReadString(kMission, "Capt_Lose");
  r.Author = file.ReadString(kMission, "Author");

  r.DefaultPlane = file.ReadString(kMission, "DfPlane", kDefaultPlane);
  // An unknown DfPlane is reported, and the read falls back to kDefaultPlane. The type is then
  // looked up again, so `plane` matches the name that is stored.
  int plane = units::FindUnitType(tables.catalogue, r.DefaultPlane);
  if (plane == units::NoType) {
    scope.ReportAt(line("DfPlane"), {N_("[Mission]DfPlaneに記述されたユニット「{0}」は存在しません"), {r.DefaultPlane}});
    r.DefaultPlane = kDefaultPlane;
    plane = units::FindUnitType(tables.catalogue, r.DefaultPlane);
  }

  // A bad DfSub word is reported, but the read does not stop there: the word, valid or not, still
  // goes to SubWeaponIndex.
  const std::string sub = file.ReadString(kMission, "DfSub", "none");
  if (!IsSubWeaponWord(sub)) {
    scope.ReportAt(line("DfSub"),
                   {N_("[Mission]DfSubの記述が不正です：「{0}」<None,Bomb,Rocket,Torpedo,RPack>のいずれかを記述してください。"),
                    {sub}});
  }
  r.DefaultSub = static_cast<std::uint8_t>(SubWeaponIndex(sub));

  // Only the value 1 sets the flag. A missing key counts as 1, while 0, 2 or any other number
  // leaves the aircraft fixed.
  if (file.ReadInteger(kMission, "PlaneSelectable", 1) == 1) {
    r.MissionFlags.add(world::MissionFlag::PlaneSelectable);
  }
  if (file.ReadInteger(kMission, "SubSelectable", 1) == 1) {
    r.MissionFlags.add(world::MissionFlag::SubSelectable);
  }

  r.Map = file.ReadString(kMission, "Map", kDefaultMap);
  // The length is measured in CP932 bytes. A lone ASCII letter is 1 byte and falls back to
  // kDefaultMap, while one full-width character is 2 bytes and is kept.
  if (common::Utf8ToCp932(r.Map).size() < 2) r.Map = kDefaultMap;
  r.Reward = file.ReadInteger(kMission, "reward", 1000);
  r.Sky = file.ReadInteger(kMission, "Sky", 0);
  const int type = file.ReadInteger(kMission, "type", world::mtStandard);
  // A type outside mtStandard .. mtNoEasyMode is stored as 0.
  r.MissionType = static_cast<std::uint8_t>(type >= world::mtStandard && type <= world::mtNoEasyMode ? type : 0);
  if (file.ReadInteger(kMission, "ReversePrior", 0) == 1) {
    r.MissionFlags.add(world::MissionFlag::ReversePrior);
  }
  // 1 wins at the time limit and -1 loses. Any other value sets neither flag.
  const int atLimit = file.ReadInteger(kMission, "WinAtLimit", 0);
  if (atLimit == 1) r.MissionFlags.add(world::MissionFlag::WinAtLimit);
  if (atLimit == -1) r.MissionFlags.add(world::MissionFlag::LoseAtLimit);
  r.TimeLimit.Time = file.ReadInteger(kMission, "Limit_Time", 0);
  r.TimeLimit.Comment = file.ReadString(kMission, "Limit_Comment");
  r.Bgm = file.ReadInteger(kMission, "BGM", 0);

  // This runs after both selectable flags are set, so it can clear them. A default plane that no
  // nation's selection list holds locks both the aircraft and the sub-weapon choice.
  if (!IsSelectableAircraft(tables, plane)) {
    scope.ReportAt(line("DfPlane"),
                   {N_("[Mission]DfPlaneに選択できないユニット「{0}」が記述されています"), {r.DefaultPlane}});
    r.MissionFlags.remove(world::MissionFlag::PlaneSelectable);
    r.MissionFlags.remove(world::MissionFlag::SubSelectable);
  }
  record = std::move(r);
}

bool ReadMissionHeader(UserMissionList& list, int index, world::TMissionData& record,
                       const MissionTables& tables, MissionErrorScope& scope) {
  // An index outside 0 .. Count - 1, or an empty row, returns before anything is touched.
  if (index < 0 || index >= list.Count || list.Entries[index].Present == 0) return false;
  const std::string path = list.Entries[index].Path;
  const MissionFile file = LoadMissionFile(path);
  list.Current = list.Entries[index];
  list.Current.Index = index;
  list.Current.FileName = path;
  list.Current.Comment = MissionCommentOf(file.Ini);
  // The listed play records go into `record` first, and the header read carries them over into the
  // rebuilt record.
  record.PlayCount = list.Current.PlayCount;
  record.SuccessCount = list.Current.SuccessCount;
  record.HighScore = list.Current.HighScore;
  // Each chosen file starts a fresh count, so it can show at most kMaxMissionErrorBoxes boxes.
  scope.Restart(kMaxMissionErrorBoxes);
  ReadMissionHeader(file.Ini, record, tables, scope);
  // The title is taken from the listed name, which MissionNameOf produced when the list was made.
  record.Title = list.Current.MisName;
  return true;
}

void OpenMissionFile(UserMissionList& list, const MissionFile& file, world::TMissionData& record,
                     const MissionTables& tables, MissionErrorScope& scope) {
  // The entry is built from the file alone. Index -1 marks it as not coming from the list, and its
  // play records are zero.
  list.Current = EntryOfFile(file.Ini);
  list.Current.Index = -1;
  list.Current.FileName = file.Path;
  record.PlayCount = record.SuccessCount = record.HighScore = 0;
  scope.Restart(kMaxMissionErrorBoxes);
  ReadMissionHeader(file.Ini, record, tables, scope);
}

}  // namespace avn::missions
