/*
 * Runs a mission's built-in definition through MissionScript, the helper every definition writes
 * through. RunMissionDefinition readies the placement context and one wave per side, then picks
 * the definition by number. ListMission and ListAllMissions run it without a placer or a choice,
 * so only records are filled. DefineMission passes the battle's placer and the menu's choice, so
 * units are placed as well. MissionScript's placing calls go through only when placing() holds,
 * and Random then returns 0.
 */
#include "missions/builtin/builtin_missions.h"

#include <algorithm>
#include <vector>

#include "missions/builtin/mission_script.h"

namespace avn::missions {

namespace {

using builtin::MissionScript;
using common::N_;

// Missions that carry the values 100 and -100 in their spare fields.
bool HasExtras(int number) {
  return number == 906 || number == 907 || number == 908 || number == 912 || number == 914;
}

}  // namespace

namespace builtin {

MissionScript::MissionScript(MissionRun& run) : run_(run) {}

const MissionChoice& MissionScript::choice() const {
  // The start-up listing has no choice, so this empty default is read: Player then falls back to
  // the record's default plane.
  static const MissionChoice kNoChoice{};
  return run_.choice ? *run_.choice : kNoChoice;
}

// Copies the mission's table row into its record; a number with no row leaves the record untouched
// and skips the per-mission extras below.
void MissionScript::WriteRecord() {
  const int number = run_.world.CurrentMission;
  const MissionRecordRow* row = FindRecordRow(number);
  if (!row) return;
  world::TMissionData& r = record();
  r.Key = row->Key;
  r.Map = row->Map;
  r.MissionFlags = row->Flags;
  r.Rank = row->Rank;
  r.Reward = row->Reward;
  r.MissionType = static_cast<std::uint8_t>(row->Type);
  r.Sky = row->Sky;
  r.DefaultPlane = row->DefaultPlane;
  r.DefaultSub = static_cast<std::uint8_t>(row->DefaultSub);
  r.Title = row->Title;
  r.WinText = row->WinText;
  r.LoseText = row->LoseText;
  r.AtlasSort = static_cast<std::uint8_t>(row->AtlasSort);
  r.AtlasX = row->AtlasX;
  r.AtlasY = row->AtlasY;
  // Settings that the row does not carry, set for single missions by number.
  if (number == 906) r.EventNumber = 1;
  if (HasExtras(number)) {
    r.ExtraA = 100;
    r.ExtraB = -100;
  }
  if (number == 902) r.TimeLimit = {175, N_("敵空母への追撃失敗。全機帰投せよ。")};
}

// Waves past world::kMaxWaves are dropped, and WaveCount counts only the waves kept; the count
// check inside the loop stops at that limit.
void MissionScript::Waves(int side, std::initializer_list<world::TCampWave> waves) {
  world::TCamp& camp = Camp(side);
  const int count = std::min(static_cast<int>(waves.size()), world::kMaxWaves);
  camp.WaveCount = static_cast<std::uint8_t>(count);
  int i = 0;
  for (const world::TCampWave& wave : waves) {
    if (i == count) break;
    camp.Waves[i++] = wave;
  }
}

// Sets the world's drop point, which the placer reads for the transports placed after it; in
// Market Garden each DropAt comes before its C47 entries.
void MissionScript::DropAt(int block, int sector) {
  run_.world.PlacementDropX = terrain::BlockSectorToX(block, sector);
}

// The block/sector position is turned into an x coordinate by BlockSectorToX; UnitsAtX does the
// placing.
void MissionScript::Units(std::string_view type, int count, int block, int sector,
                          world::AIFactorSet ai, world::ActFactorSet factors) {
  UnitsAtX(type, count, terrain::BlockSectorToX(block, sector), ai, factors);
}

void MissionScript::UnitsAtX(std::string_view type, int count, int x, world::AIFactorSet ai,
                             world::ActFactorSet factors) {
  if (placing()) run_.placer->PlaceUnits(type, count, ai, factors, x);
}

void MissionScript::Set(std::string_view name, int block, int sector, int count,
                        world::AIFactorSet ai, world::ActFactorSet factors) {
  if (placing()) run_.placer->PlaceSet(name, terrain::BlockSectorToX(block, sector), count, ai, factors);
}

void MissionScript::Airborne(std::string_view type, int count, world::AIFactorSet ai,
                             world::ActFactorSet factors) {
  if (placing()) run_.placer->PlaceAirborne(type, count, ai, factors);
}

void MissionScript::Embarked(std::string_view type, int count, world::AIFactorSet ai,
                             world::ActFactorSet factors) {
  if (placing()) run_.placer->PlaceEmbarked(type, count, ai, factors);
}

void MissionScript::RandomTrees(int count) {
  // The trees are placed as the "randomtree" set at x 0, with no AI or act factors.
  if (placing()) run_.placer->PlaceSet("randomtree", 0, count, {}, {});
}

// Reads the record's flags, so WriteRecord must run first. The menu's plane is used only when the
// mission sets PlaneSelectable and a type was chosen. The side stays the player's side for the
// calls that follow.
void MissionScript::Player(int block, int sector, world::ActFactorSet factors) {
  const world::TMissionData& r = record();
  const bool chosen =
      r.MissionFlags.has(world::MissionFlag::PlaneSelectable) && !choice().PlaneType.empty();
  Side(world::kPlayerSide);
  Units(chosen ? choice().PlaneType : r.DefaultPlane, 1, block, sector, {}, factors);
}

// Without placing, this returns 0 and does not touch the simulation's generator, so a listing run
// never draws from it.
int MissionScript::Random(int n) {
  return placing() ? run_.placer->rng().below(n) : 0;
}

}  // namespace builtin

// The reset happens before the range check, so even an out-of-range number leaves side 1, level 3
// and wave 1 in place. Camps[1] and Camps[2] are the two sides.
void RunMissionDefinition(MissionRun& run) {
  world::World& w = run.world;
  w.PlacementSide = world::kPlayerSide;
  w.PlacementLevel = 3;
  w.PlacementWave = 1;
  w.Camps[1].WaveCount = 1;
  w.Camps[2].WaveCount = 1;

  const int number = w.CurrentMission;
  if (number < 0 || number >= world::kMissionCount) return;
  if (number == 0) {
    run.missions[0].Title.clear();
    return;
  }
  // The mission file reader runs only when one was supplied; ListMission returns before reaching
  // this for 899.
  if (number == world::kUserMission) {
    if (run.userMission) run.userMission();
    return;
  }
  // A number in range with no case falls to default and leaves only the reset context.
  MissionScript m(run);
  switch (number) {
    case 1: builtin::DefineTutorial1(m); break;
    case 2: builtin::DefineTutorial2(m); break;
    case 3: builtin::DefineTutorial3(m); break;
    case 4: builtin::DefineTutorial4(m); break;
    case 5: builtin::DefineTutorial5(m); break;
    case 6: builtin::DefineTutorial6(m); break;
    case 7: builtin::DefineTutorial7(m); break;
    case 8: builtin::DefineTutorial8(m); break;
    case 9: builtin::DefineTutorial9(m); break;
    case 900: builtin::DefinePearlHarbor(m); break;
    case 901: builtin::DefineGuadalcanal(m); break;
    case 902: builtin::DefineSantaCruz(m); break;
    case 903: builtin::DefineTruk(m); break;
    case 904: builtin::DefineCapeEngano(m); break;
    case 905: builtin::DefineHomelandDefense(m); break;
    case 906: builtin::DefineDunkirk(m); break;
    case 907: builtin::DefineBattleOfBritain(m); break;
    case 908: builtin::DefineMidway(m); break;
    case 909: builtin::DefineKure(m); break;
    case 910: builtin::DefineElAlamein(m); break;
    case 911: builtin::DefineLastLuftwaffe(m); break;
    case 912: builtin::DefineLeyte(m); break;
    case 913: builtin::DefineHomelandDefense1945(m); break;
    case 914: builtin::DefineKujukuri(m); break;
    case 915: builtin::DefineMarketGarden(m); break;
    case 916: builtin::DefineImphal(m); break;
    case 917: builtin::DefineSaipan(m); break;
    case 918: builtin::DefineProkhorovka(m); break;
    case 919: builtin::DefineStalingrad(m); break;
    case kMeiryuMission: builtin::DefineMeiryu(m); break;
    case kDogfightMission: builtin::DefineDogfight(m); break;
    default: break;
  }
}

void ListMission(world::MissionTable& missions, world::World& world, int number) {
  if (number < 0 || number >= world::kMissionCount) return;
  world.CurrentMission = number;
  // The rank is preset before the user-mission return, so 899 gets the default rank but no record.
  missions[number].Rank = world::kDefaultRank;
  if (number == world::kUserMission) return;
  MissionRun run{missions, world, nullptr, nullptr, {}};
  RunMissionDefinition(run);
}

void ListAllMissions(world::MissionTable& missions, world::World& world) {
  for (int n = 0; n < world::kMissionCount; ++n) {
    ListMission(missions, world, n);
    // Clearing after each number keeps one listing's units and side records out of the next.
    world::ClearUnits(world);
  }
}

void DefineMission(world::MissionTable& missions, Placer& placer, const MissionChoice& choice,
                   const std::function<void()>& userMission) {
  // The world comes from the placer, so the definition writes into the world the placer places in.
  MissionRun run{missions, placer.world(), &placer, &choice, userMission};
  RunMissionDefinition(run);
}

bool ParseDogfightSide(const std::string& text, DogfightSide& side, std::string& error) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Each comma ends a field and empty fields are kept: "A,,3" gives three fields with an empty
  // middle one, which then fails the number check.
  while (true) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const auto number = [](const std::string& field, int low, int high, int& value) {
    // At most four digits, so std::stoi cannot overflow; "0012" is read as 12.
    if (field.empty() || field.size() > 4 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    value = std::stoi(field);
    return value >= low && value <= high;
  };
  DogfightSide parsed;
  // Example: "ZERO21,10,3,random" gives four fields, Count 10, Skill 3 and random placement.
  // "ZERO21,10,5" fails because the skill is above 4, and "ZERO21,10,3,x" fails its shape.
  const bool shape = (fields.size() == 3 || (fields.size() == 4 && fields[3] == "random")) &&
                     !fields[0].empty();
  if (!shape || !number(fields[1], 1, kDogfightMaxCount, parsed.Count) ||
      !number(fields[2], 0, kDogfightTopSkill, parsed.Skill)) {
    error = "\"" + text + "\": expected TYPE,COUNT,SKILL[,random] with COUNT 1-" +
            std::to_string(kDogfightMaxCount) + " and SKILL 0-" + std::to_string(kDogfightTopSkill);
    return false;
  }
  parsed.TypeName = fields[0];
  parsed.RandomPlacement = fields.size() == 4;
  // `side` is written only on success, so a failure leaves it as it was.
  side = parsed;
  return true;
}

bool MissionIsPlayable(int number) {
  return builtin::FindRecordRow(number) != nullptr || number == world::kUserMission;
}

}  // namespace avn::missions
