// Missions players write themselves: ".apm" files in the "Append" folders
// (the examples the game ships and the player's own). The list the menu shows, the [Mission] header read
// into mission 899 when a file is chosen, and the full read that places the
// file's units when its battle starts. A faulty file never stops the game:
// every problem is told once, a default is used and reading goes on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/text_catalogue.h"
#include "missions/builtin/builtin_missions.h"
#include "missions/mission.h"
#include "missions/placement.h"
#include "units/catalogue.h"

namespace avn::missions {

inline constexpr std::string_view kUserMissionFolder = "Append";
inline constexpr std::string_view kUserMissionExtension = ".apm";
// Ten menu pages of ten files.
inline constexpr int kMaxUserMissions = 100;
inline constexpr int kUserMissionEntries = 102;
// No mission file comes near this; what lies beyond it is not read, so a
// huge file costs no more than a moment.
inline constexpr std::size_t kMaxMissionFileBytes = 1u << 20;

inline constexpr std::string_view kNoFileName = "<No File>";
inline constexpr std::string_view kUntitledMission = common::N_("*無題*");
inline constexpr std::string_view kNoComment = "*No Comment*";

// One row of the user mission list.
struct TAppend {
  int Index = 0;  // position in the sorted list
  std::uint8_t Present = 0;
  // The file's name in "Append"; for the mission being played the full path.
  std::string FileName{kNoFileName};
  // Where a listed file lies.
  std::string Path;
  std::string MisName;
  std::string Comment;  // "#" + the file's message
  std::int32_t PlayCount = 0;
  std::int32_t SuccessCount = 0;
  std::int32_t HighScore = 0;
};

// The texts a listed file is sorted by.
enum SortKey : int {
  kKeyFileName,
  kKeyMissionName,
  kKeyUpdate,     // newer files first
  kKeyPlaysDown,  // most played first
  kKeyPlaysUp,    // least played first
  kSortKeyCount,
};
using TSortKeys = std::array<std::string, kSortKeyCount>;

// 0 "名前順", 1 "更新日順", 2 "プレイ数順", 3 "プレイ数逆順".
inline constexpr int kSortOrders = 4;
std::string_view SortOrderName(int order);

struct UserMissionList {
  // Entries[0 .. Count - 1] are the listed files, the rest empty rows.
  std::array<TAppend, kUserMissionEntries> Entries{};
  std::array<TSortKeys, kUserMissionEntries> Keys{};
  int Count = 0;
  int SortOrder = 0;  // 0 .. 3
  // The mission file chosen for play.
  TAppend Current;
  // ".apm" files left out of the list: their names hold a line break or
  // another control character, which the play log cannot record.
  std::vector<std::string> Refused;
};

// The "Append" folder in `parent`, in whatever letter case it was made; ""
// when there is none.
std::string UserMissionFolder(const std::string& parent);

// The file's [Mission] "Name"; "*無題*" when it gives none or an empty one,
// so that every listed file has a title to be played under.
std::string MissionNameOf(const common::IniFile& file);
// The line the mission list shows under the name: "#" and the file's message.
std::string MissionCommentOf(const common::IniFile& file);

// The section of the play log that holds a user mission's records: the
// file's name (without its folder) and the mission's name.
std::string PlayLogSection(const TAppend& entry);

// Lists the first 100 ".apm" files of the "Append" folders in `parents`
// (names and the extension in any letter case), with their names, messages
// and play records, sorted by the list's current order. Where two folders
// hold a file of the same name, the later folder's is listed. Files whose
// names the play log cannot hold are left out, named in Refused.
void ListUserMissions(UserMissionList& list, const std::vector<std::string>& parents,
                      const common::IniFile& playLog);
// Orders the listed files by list.SortOrder (text order of the key, on the
// CP932 form, ties kept in file name order).
void SortUserMissions(UserMissionList& list);

// Reads a mission file from disk, CP932 or UTF-8, up to
// kMaxMissionFileBytes; a missing or unreadable file reads as empty.
struct MissionFile {
  std::string Path;
  common::IniFile Ini;
  bool Readable = false;
  bool Cut = false;  // longer than kMaxMissionFileBytes
};
MissionFile LoadMissionFile(const std::string& path);

// A message about a mission file: the section being read ("" outside the
// full read's sections) and the file's line it concerns (0: none). The
// text is shown in the player's language: `Text.Text()` is the Japanese.
struct MissionFileMessage {
  std::string Section;
  int Line = 0;
  common::LocalText Text;
};
using MissionFileSink = std::function<void(const MissionFileMessage&)>;

// The game shows each message in a box the player must close: a damaged
// file with thousands of faults shows this many and no more.
inline constexpr int kMaxMissionErrorBoxes = 30;

// Where reading stands, so every message, also those placement, the map
// and the catalogue raise on the reader's behalf, names its section.
class MissionErrorScope {
 public:
  explicit MissionErrorScope(MissionFileSink sink) : sink_(std::move(sink)) {}

  // Counts messages afresh; at most `limit` reach the sink until the next
  // restart (0: all of them).
  void Restart(int limit = 0) {
    passed_ = 0;
    limit_ = limit;
  }

  void Enter(std::string section, int line) {
    section_ = std::move(section);
    line_ = line;
  }
  void Leave() {
    section_.clear();
    line_ = 0;
  }
  void At(int line) { line_ = line; }
  void Report(const common::LocalText& text) { ReportAt(line_, text); }
  void ReportAt(int line, const common::LocalText& text) {
    if (limit_ > 0 && passed_ >= limit_) return;
    ++passed_;
    if (sink_) sink_({section_, line, text});
  }
  // A plain message sink for the placer, the map and the catalogue.
  terrain::MissionErrorSink Sink() {
    return [this](const common::LocalText& text) { Report(text); };
  }
  const std::string& section() const { return section_; }

 private:
  MissionFileSink sink_;
  std::string section_;
  int line_ = 0;
  int passed_ = 0;
  int limit_ = 0;
};

// What the header read checks names against.
struct MissionTables {
  const units::UnitCatalogue& catalogue;
  const units::SelectionLists& selection;
};

// The [Mission] section of `file` into `record` (mission 899), every field
// rebuilt from the file.
void ReadMissionHeader(const common::IniFile& file, world::TMissionData& record,
                       const MissionTables& tables, MissionErrorScope& scope);

// The menu's choice of list entry `index`: the file becomes the list's
// current mission and its header is read into `record`, with at most
// kMaxMissionErrorBoxes messages. False, with nothing changed, for an
// index that is no listed file.
bool ReadMissionHeader(UserMissionList& list, int index, world::TMissionData& record,
                       const MissionTables& tables, MissionErrorScope& scope);

// A file from anywhere (the command line) as the current mission: the list
// entry is made from the file itself and its header read into `record`,
// with at most kMaxMissionErrorBoxes messages.
void OpenMissionFile(UserMissionList& list, const MissionFile& file, world::TMissionData& record,
                     const MissionTables& tables, MissionErrorScope& scope);

// The section that placed each unit slot, and the line of its header;
// empty for slots the file left free.
struct SlotOrigin {
  std::string Section;
  int Line = 0;
};
using SlotOrigins = std::array<SlotOrigin, world::kUnitSlots>;

// Battle start, after the map is built: the two sides, the player's unit
// and the unit sets of `file`, placed through `placer` (whose messages
// should go to scope.Sink()). `record` is mission 899 as the header read
// left it; `choice` carries the aircraft the player chose. `origins`, when
// given, learns which section placed each slot.
void ReadMissionFile(const common::IniFile& file, const world::TMissionData& record,
                     const MissionChoice& choice, Placer& placer,
                     const units::UnitCatalogue& catalogue, MissionErrorScope& scope,
                     SlotOrigins* origins = nullptr);

}  // namespace avn::missions
