// The full read of a user mission file at battle start: the two sides, the
// player's aircraft and the unit sets, placed as they are read.
#include <algorithm>
#include <array>

#include "missions/user/factor_lists.h"
#include "missions/user/user_missions.h"

namespace avn::missions {

using common::N_;

namespace {

using common::IniFile;

// A missing section is reported and the read goes on with the defaults of its keys.
constexpr std::string_view kRequiredSections[] = {"Mission", "Camp1", "Camp2", "PlayerUnit"};
constexpr std::string_view kPlayerUnit = "PlayerUnit";
// The type a unit set places when it has no Unitname key.
constexpr std::string_view kDefaultUnit = "Zero21";

constexpr int kDefaultBlock = 2;
constexpr int kDefaultSector = 5;
// The fallback for a level outside 1..kMaxLevel; it is this constant, not the previous set's
// level.
constexpr int kDefaultLevel = 3;
constexpr int kMaxLevel = 5;
// A Num above this or below 1 becomes 1 rather than being clamped, e.g. Num=60 places one unit.
constexpr int kMaxCount = 50;

// The keys accepted in [PlayerUnit] and each [UnitSet]; any other key is reported.
constexpr std::string_view kUnitKeys[] = {
    "camp",   "level",  "wave",   "Unitname", "Setname",    "Block",
    "Sector", "Factor", "Num",    "BorneBlock", "BorneSector",
};

bool IsCampKey(std::string_view key) {
  for (std::string_view k : {"Name", "Wave1_comment", "Wave1_time", "SplashEnemyPer",
                             "SplashTargetPer", "EscFriendTargetPer", "Escape", "WinCond",
                             "Wincomment"}) {
    if (common::IniNamesEqual(k, key)) return true;
  }
  // Numbered keys are built up to kMaxWaves: WaveN_time and WaveN_comment from 2 on, since wave
  // 1's are in the fixed list, and FriendTargetN from 1.
  for (int n = 1; n <= world::kMaxWaves; ++n) {
    const std::string digit = std::to_string(n);
    if (n >= 2 && (common::IniNamesEqual("Wave" + digit + "_time", key) ||
                   common::IniNamesEqual("Wave" + digit + "_comment", key))) {
      return true;
    }
    if (common::IniNamesEqual("FriendTarget" + digit, key)) return true;
  }
  return false;
}

bool IsUnitKey(std::string_view key) {
  return std::any_of(std::begin(kUnitKeys), std::end(kUnitKeys),
                     [key](std::string_view k) { return common::IniNamesEqual(k, key); });
}

void ReportInvalidKeys(const IniFile& file, std::string_view section, bool (*valid)(std::string_view),
                       MissionErrorScope& scope) {
  // Each unknown key is reported at its own line with its name; its value is otherwise ignored.
  for (const IniFile::KeyLine& key : file.Keys(section)) {
    if (valid(key.name)) continue;
    scope.ReportAt(key.line, {N_("無効なキーが記述されています：「{0}」　スペルを確認してください。"), {key.name}});
  }
}

class MissionFileReader {
 public:
  MissionFileReader(const IniFile& file, const world::TMissionData& record, const MissionChoice& choice,
                    Placer& placer, const units::UnitCatalogue& catalogue,
                    MissionErrorScope& scope, SlotOrigins* origins)
      : file_(file),
        record_(record),
        choice_(choice),
        placer_(placer),
        world_(placer.world()),
        catalogue_(catalogue),
        scope_(scope),
        origins_(origins) {}

  void Read() {
    // Left first so the missing-section reports are not tagged with a section the caller entered.
    scope_.Leave();
    for (std::string_view name : kRequiredSections) {
      if (file_.HasSection(name)) continue;
      scope_.Report(
          {N_("必須セクション[{0}]が見当たりません。F5キーでメニューに戻り、後でミッションファイルを確認してください。"),
           {std::string(name)}});
    }
    // Camps come first because ReadUnitSet checks each wave against the side's WaveCount; the
    // player unit comes before any unit set so it takes the lowest free slot.
    ReadCamp(1);
    ReadCamp(2);
    ReadPlayerUnit();
    NoteOrigins();
    // Sets are read in number order and gaps are skipped, so UnitSet1 and UnitSet3 both load
    // without a UnitSet2.
    for (int n = 1; n <= kMaxEntries; ++n) {
      const std::string section = "UnitSet" + std::to_string(n);
      if (!file_.HasSection(section)) continue;
      ReadUnitSet(section);
      NoteOrigins();
    }
    scope_.Leave();
    // After every set is read, a side's WaveCount drops to the highest wave any set used.
    for (int side : {1, 2}) CheckHighestWave(side);
  }

 private:
  // Slots filled since the last call belong to the section just read.
  void NoteOrigins() {
    if (!origins_) return;
    for (int slot = 0; slot < world::kUnitSlots; ++slot) {
      SlotOrigin& origin = (*origins_)[slot];
      // A named slot with no origin yet was filled by the section just read; slots filled earlier
      // keep their first origin, the header line of their section.
      if (origin.Section.empty() && !world_.Units[slot].Name.empty()) {
        origin = {scope_.section(), file_.LineOfSection(scope_.section())};
      }
    }
  }

  void Enter(std::string_view section) {
    scope_.Enter(std::string(section), file_.LineOfSection(section));
  }
  // Reports a message about one key of the current section, at its line.
  void ReportKey(std::string_view section, std::string_view key, const common::LocalText& text) {
    const int line = file_.LineOfKey(section, key);
    // A key line of 0 means the key is absent, so the message falls back to the section header.
    scope_.ReportAt(line != 0 ? line : file_.LineOfSection(section), text);
  }

  void ReadCamp(int side) {
    const std::string section = "Camp" + std::to_string(side);
    Enter(section);
    ReportInvalidKeys(file_, section, IsCampKey, scope_);
    world::TCamp& camp = world_.Camps[side];
    camp.SideName = file_.ReadString(section, "Name", side == 1 ? N_("友軍") : N_("敵軍"));
    // Wave 1 always exists at time 0; a later wave exists only where its WaveN_time key is
    // present.
    camp.WaveCount = 1;
    camp.Waves[0].Time = 0;
    camp.Waves[0].Comment = file_.ReadString(section, "Wave1_comment");
    for (int n = 2; n <= world::kMaxWaves; ++n) {
      const std::string timeKey = "Wave" + std::to_string(n) + "_time";
      if (file_.LineOfKey(section, timeKey) == 0) continue;
      // WaveCount ends as the highest n with a time key, e.g. Wave3_time alone gives 3.
      camp.WaveCount = static_cast<std::uint8_t>(n);
      world::TCampWave& wave = camp.Waves[n - 1];
      wave.Time = file_.ReadInteger(section, timeKey, 0);
      wave.Comment = file_.ReadString(section, "Wave" + std::to_string(n) + "_comment");
      const world::TCampWave& before = camp.Waves[n - 2];
      // Times must not decrease: with Wave2_time=300 and Wave3_time=200, wave 3 is reported and
      // starts at 300.
      if (wave.Time < before.Time) {
        ReportKey(section, timeKey,
                  {N_("[{0}]の第{1}派発進タイミングが第{2}派より前です"),
                   {section, std::to_string(n), std::to_string(n - 1)}});
        wave.Time = before.Time;
      }
    }
    for (int k = 0; k < world::kFriendTargets; ++k) {
      std::string& target = camp.FriendTargets[k];
      target = file_.ReadString(section, "FriendTarget" + std::to_string(k + 1));
      // A name the catalogue does not know is stored as empty.
      if (units::FindUnitType(catalogue_, target) == units::NoType) target.clear();
    }
    // The values are narrowed to 8 bits without a range check, so 300 is stored as 44.
    camp.SplashEnemyPer = static_cast<std::uint8_t>(file_.ReadInteger(section, "SplashEnemyPer", 0));
    camp.SplashTargetPer =
        static_cast<std::uint8_t>(file_.ReadInteger(section, "SplashTargetPer", 0));
    camp.EscFriendTargetPer =
        static_cast<std::uint8_t>(file_.ReadInteger(section, "EscFriendTargetPer", 0));

    // A missing Escape key reads as "[]"; its message goes to the Escape line.
    const EscapeFactorList escape = ReadEscapeFactors(file_.ReadString(section, "Escape", "[]"));
    camp.Escape = escape.factors;
    if (!escape.message.pattern.empty()) ReportKey(section, "Escape", escape.message);
    const std::string winCond = file_.ReadString(section, "WinCond");
    // Cleared first so a missing or empty WinCond leaves no conditions.
    camp.WinCond = {};
    if (!winCond.empty()) {
      const CampFactorList conditions = ReadWinConditions(winCond);
      camp.WinCond = conditions.factors;
      if (!conditions.message.pattern.empty()) ReportKey(section, "WinCond", conditions.message);
    }
    camp.WinComment = file_.ReadString(section, "Wincomment");
  }

  // Block and sector with the file's defaults and ranges.
  int ReadPosition(std::string_view section) const {
    int block = file_.ReadInteger(section, "Block", kDefaultBlock);
    // Blocks 0 to BlockCount+1 are accepted; anything else becomes block 2, as a sector outside
    // 1..kSectorsPerBlock becomes 5.
    if (block < 0 || block > placer_.terrain().BlockCount + 1) block = kDefaultBlock;
    int sector = file_.ReadInteger(section, "Sector", kDefaultSector);
    if (sector < 1 || sector > terrain::kSectorsPerBlock) sector = kDefaultSector;
    return terrain::BlockSectorToX(block, sector);
  }

  UnitFactorList ReadFactors(std::string_view section) {
    // A missing Factor reads as "[]", which skips the count check.
    const std::string value = file_.ReadString(section, "Factor", "[]");
    UnitFactorList list = ReadUnitFactors(value);
    if (!list.message.pattern.empty()) ReportKey(section, "Factor", list.message);
    return list;
  }

  void ReadPlayerUnit() {
    Enter(kPlayerUnit);
    ReportInvalidKeys(file_, kPlayerUnit, IsUnitKey, scope_);
    // The player's pick replaces Unitname only when the mission allows plane selection and a type
    // was actually picked.
    const bool chosen =
        record_.MissionFlags.has(world::MissionFlag::PlaneSelectable) && !choice_.PlaneType.empty();
    std::string type =
        chosen ? choice_.PlaneType : file_.ReadString(kPlayerUnit, "Unitname", record_.DefaultPlane);
    // Slot 0 must hold the player's aircraft, or the first unit set would
    // take its place: a name that is no type is told and the mission's
    // aircraft flies instead.
    if (units::FindUnitType(catalogue_, type, scope_.Sink()) == units::NoType) {
      type = record_.DefaultPlane;
    }
    const int x = ReadPosition(kPlayerUnit);
    const UnitFactorList factors = ReadFactors(kPlayerUnit);
    // Sets the side that a following unit set without a camp key inherits.
    world_.PlacementSide = world::kPlayerSide;
    placer_.PlaceUnits(type, 1, factors.ai, factors.factors, x);
  }

  void ReadUnitSet(const std::string& section) {
    Enter(section);
    ReportInvalidKeys(file_, section, IsUnitKey, scope_);
    // camp, level and wave default to the values the previous section left, so a set without them
    // inherits its predecessor's.
    int side = file_.ReadInteger(section, "camp", world_.PlacementSide);
    if (side < 0 || side > 2) side = world::kPlayerSide;
    world_.PlacementSide = side;
    int level = file_.ReadInteger(section, "level", world_.PlacementLevel);
    if (level < 1 || level > kMaxLevel) level = kDefaultLevel;
    world_.PlacementLevel = level;
    int wave = file_.ReadInteger(section, "wave", world_.PlacementWave);
    // A wave beyond the side's WaveCount falls back to 1; this relies on ReadCamp having run.
    if (wave < 1 || wave > world_.Camps[side].WaveCount) wave = 1;
    world_.PlacementWave = wave;
    // The wave is recorded after the fallback, so an invalid wave counts as wave 1.
    highestWave_[side] = std::max(highestWave_[side], wave);

    const std::string type = file_.ReadString(section, "Unitname", kDefaultUnit);
    const int x = ReadPosition(section);
    // Missing keys read as block 0, sector 0, whose x is the no-drop-point value compared below.
    const int dropX = terrain::BlockSectorToX(file_.ReadInteger(section, "BorneBlock", 0),
                                     file_.ReadInteger(section, "BorneSector", 0));
    world_.PlacementDropX = dropX;
    if (dropX != terrain::BlockSectorToX(0, 0) && (dropX < 0 || dropX > placer_.terrain().MapWidth)) {
      const int line = file_.LineOfKey(section, "BorneBlock");
      // Reported at the BorneBlock line, or at BorneSector's when only that key is present.
      scope_.ReportAt(line != 0 ? line : file_.LineOfKey(section, "BorneSector"),
                      N_("BorneBlock/BorneSectorで指定された降下ポイントが、マップの外にあります。"));
      // Reported, then read as no drop point: a point far off the map is
      // never flown over, and the placement's spread around it must not
      // run past the integer range.
      world_.PlacementDropX = terrain::BlockSectorToX(0, 0);
    }
    const UnitFactorList factors = ReadFactors(section);
    int count = file_.ReadInteger(section, "Num", 1);
    if (count < 1 || count > kMaxCount) count = 1;

    const std::string setName = file_.ReadString(section, "Setname");
    // A set name PlaceSet knows ends the section; an unknown one has been reported and the entry's
    // Unitname is placed instead.
    if (!setName.empty() && placer_.PlaceSet(setName, x, count, factors.ai, factors.factors)) {
      return;
    }
    // Embark wins over AirBorne when both are given; neither of these placements uses x.
    if (factors.factors.has(world::TActFactor::Embark)) {
      placer_.PlaceEmbarked(type, count, factors.ai, factors.factors);
    } else if (factors.factors.has(world::TActFactor::AirBorne)) {
      placer_.PlaceAirborne(type, count, factors.ai, factors.factors);
    } else {
      placer_.PlaceUnits(type, count, factors.ai, factors.factors, x);
    }
  }

  void CheckHighestWave(int side) {
    world::TCamp& camp = world_.Camps[side];
    // Only a lower count is corrected: a set's wave above WaveCount already fell back to 1 when
    // read.
    if (highestWave_[side] >= camp.WaveCount) return;
    scope_.ReportAt(file_.LineOfSection("Camp" + std::to_string(side)),
                    {N_("[CAMP{0}]のwave設定は{1}ですが、ユニットが第{2}派までしか設定されていません"),
                     {std::to_string(side), std::to_string(camp.WaveCount), std::to_string(highestWave_[side])}});
    camp.WaveCount = static_cast<std::uint8_t>(highestWave_[side]);
  }

  const IniFile& file_;
  const world::TMissionData& record_;
  const MissionChoice& choice_;
  Placer& placer_;
  world::World& world_;
  const units::UnitCatalogue& catalogue_;
  MissionErrorScope& scope_;
  SlotOrigins* origins_;
  // Wave 1 always flies, so a side never ends with fewer waves than one.
  std::array<int, 3> highestWave_{1, 1, 1};
};

}  // namespace

void ReadMissionFile(const IniFile& file, const world::TMissionData& record, const MissionChoice& choice,
                     Placer& placer, const units::UnitCatalogue& catalogue,
                     MissionErrorScope& scope, SlotOrigins* origins) {
  // The reader is built and run once per call and keeps no state past Read.
  MissionFileReader(file, record, choice, placer, catalogue, scope, origins).Read();
}

}  // namespace avn::missions
