/*
 * Tests the built-in mission table, the battle set-up each mission drives, and the text around
 * them. The fixture builds the weapon table, unit catalogue and skin table once per suite; each
 * test then gets a fresh mission table, world and terrain, with every mission listed. StartBattle
 * repeats the set-up by hand in a fixed order: map terrain, terrain runs, mission definition, wave
 * counters, activation of every slot, then seating. Mission errors are collected in messages_.
 * MissionResultTest adds a battle context so units can be destroyed, struck or captured and the
 * resulting TimeResult checked. Free tests cover dogfight side parsing and the briefing file's
 * page limits.
 */
#include "missions/builtin/builtin_missions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "missions/builtin/battle_placement.h"
#include "tests/support/battle_context_fixture.h"
#include "world/activation.h"
#include "world/captures.h"
#include "world/damage.h"
#include "world/losses.h"
#include "world/waves.h"
#include "world/win_lose.h"

namespace avn::missions {
namespace {

using world::TAct;
using world::TActFactor;
using world::TAIFactor;

class BuiltInMissionTest : public ::testing::Test {
 protected:
  // BuildCatalogue reads the weapon table, so the weapons are built first. Teardown releases the
  // two in reverse order so the catalogue goes before the table it was built from.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    // hits is local: it is handed to BuildWeaponTable and is gone when this function returns.
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    // skins_ is filled in place and is never reset at teardown, unlike the two tables above.
    terrain::BuildSkinTable(skins_);
  }
  static void TearDownTestSuite() {
    catalogue_.reset();
    weapons_.reset();
  }

  // Each object is heap-allocated per test, so changes one test makes to the mission table never
  // reach another.
  BuiltInMissionTest()
      : missions_(std::make_unique<world::MissionTable>()),
        world_(std::make_unique<world::World>()),
        terrain_(std::make_unique<terrain::MapTerrain>()) {
    world::ClearUnits(*world_);
    // Listing runs against this test's own world, which is cleared first; the listing test checks
    // the world state it leaves behind.
    ListAllMissions(*missions_, *world_);
  }

  // What the battle set-up does with a mission: its map, its definition,
  // activation of every slot, then the seating on bases and in trenches.
  void StartBattle(int number, const MissionChoice& choice = {}, std::uint64_t seed = 7,
                   world::ActFactorSet subWeaponChoice = {}) {
    // Emptied so messages_ holds only this start's errors, letting a test start several battles in
    // a row.
    messages_.clear();
    // Clearing the slots keeps units from a previous start (for example an earlier seed) from
    // carrying over.
    world::ClearUnits(*world_);
    world_->CurrentMission = number;
    // The sub-weapon the menu would add to the player arrives through PlayerFactors, before the
    // mission is defined and units activated.
    world_->PlayerFactors = subWeaponChoice;
    world_->NormalMode = 1;
    const terrain::MissionErrorSink report = [this](const common::LocalText& m) { messages_.push_back(m.Text()); };
    // One generator drives the terrain build, the placer and activation, so a given seed always
    // yields the same battle, as TheSameSeedSetsUpTheSameBattle checks.
    common::Rng rng(seed);
    terrain::BuildMapTerrain((*missions_)[number].Map, skins_, *terrain_, rng, report);
    // The terrain runs are derived from the map just built and are made before the placer receives
    // the terrain.
    terrain::BuildTerrainRuns(*terrain_);
    Placer placer(*world_, *catalogue_, *terrain_, rng, report);
    DefineMission(*missions_, placer, choice);
    // Only sides 1 and 2 have their wave counter set to 1 and fielded count set to 0 before
    // activation.
    for (int side : {1, 2}) {
      world_->Camps[side].NextWave = 1;
      world_->Camps[side].Fielded = 0;
    }
    PlacementActivationHooks hooks(placer);
    world::ActivationContext ctx{*world_,
                                 *catalogue_,
                                 *weapons_,
                                 rng,
                                 hooks,
                                 terrain_->MapWidth,
                                 (*missions_)[number].MissionType};
    // Every slot is activated, empty ones included, before any seating takes place.
    for (int s = 0; s < world::kUnitSlots; ++s) world::ActivateUnit(ctx, s);
    // Seating comes after activation, bases first and trenches second, in the order the comment
    // above gives for the battle set-up.
    placer.SeatOnBases();
    placer.SeatInTrenches();
  }

  const TAct& Unit(int slot) const { return world_->Units[slot]; }

  // Slots placed by the mission, wrecks and carried troops included.
  std::vector<int> Placed() const {
    std::vector<int> slots;
    for (int s = 0; s < world::kUnitSlots; ++s) {
      const TAct& u = world_->Units[s];
      // A slot counts as placed when it has a name. The order follows slot index, which later
      // tests rely on when they take the first matches, such as the first eight transports.
      if (!u.Name.empty()) slots.push_back(s);
    }
    return slots;
  }

  std::map<std::tuple<int, std::string>, int> CountBySideAndType() const {
    std::map<std::tuple<int, std::string>, int> counts;
    // Keyed by (side, unit name); for Market Garden {1, "C47"} maps to 11.
    for (int s : Placed()) ++counts[{Unit(s).Side, Unit(s).Name}];
    return counts;
  }

  // Static members are shared by every test in the suite; the members below are rebuilt for each
  // test.
  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline terrain::SkinTable skins_;
  std::unique_ptr<world::MissionTable> missions_;
  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  // Text of each mission error reported during the last StartBattle.
  std::vector<std::string> messages_;
};

TEST_F(BuiltInMissionTest, ListingFillsTheRecordOfEveryBuiltInMission) {
  const std::map<int, std::pair<std::string, std::string>> expected = {
      {1, {"TUTO1", "基本操縦･着陸訓練"}},
      {2, {"TUTO2", "模擬空戦"}},
      {3, {"TUTO3", "爆撃訓練"}},
      {4, {"TUTO4", "離脱実戦"}},
      {5, {"TUTO5", "対戦闘機空戦I"}},
      {6, {"TUTO6", "対爆撃機空戦"}},
      {7, {"TUTO7", "雷撃訓練"}},
      {8, {"TUTO8", "地上攻撃実戦"}},
      {9, {"TUTO9", "対戦闘機空戦II"}},
      {900, {"SGM_PearlHarbor", "真珠湾奇襲作戦"}},
      {901, {"SGM_Guadalcanal", "ガダルカナル上陸作戦"}},
      {902, {"SGM_NSPW", "南太平洋海戦"}},
      {903, {"SGM_Track", "トラック島防空戦"}},
      {904, {"SGM_Zuikaku", "空母「瑞鶴」なおも交戦中"}},
      {905, {"SGM_VsB29", "本土防空作戦"}},
      {906, {"SGM_Dunkirk", "ダンケルク撤退作戦"}},
      {907, {"SGM_BoB", "バトル･オブ･ブリテン"}},
      {908, {"SGM_Midway", "ミッドウェイ海戦"}},
      {909, {"SGM_Kure", "呉軍港強襲作戦"}},
      {910, {"SGM_ELAL", "エル･アラメインの戦い"}},
      {911, {"SGM_LUFTWAFFE", "最後のルフトバッフェ"}},
      {912, {"SGM_Leyte", "全艦、レイテ湾に突入せよ！"}},
      {913, {"SGM_194510", "本土防空作戦一九四五一〇"}},
      {914, {"SGM_99RI", "九十九里浜の死闘"}},
      {915, {"SGM_MGarden", "マーケット・ガーデン作戦"}},
      {916, {"SGM_Imphal", "インパール防衛作戦"}},
      {917, {"SGM_Sipan", "サイパン上陸作戦"}},
      {918, {"SGM_Prokhorovka", "プロホロフカの戦い"}},
      {919, {"SGM_stalingrad", "スターリングラード反攻作戦"}},
      {998, {"SPM_MEIRYU", "冥龍出撃"}},
      {999, {"DEMO_DOGFIGHT", "空戦デモンストレーション"}},
  };
  // Every number in the table is checked. Numbers missing from expected must not exist and must
  // keep the default rank.
  for (int n = 0; n < world::kMissionCount; ++n) {
    SCOPED_TRACE(n);
    const world::TMissionData& r = (*missions_)[n];
    const auto it = expected.find(n);
    if (it == expected.end()) {
      EXPECT_FALSE(world::MissionExists(*missions_, n));
      EXPECT_EQ(r.Rank, world::kDefaultRank);
      continue;
    }
    EXPECT_EQ(r.Key, it->second.first);
    EXPECT_EQ(r.Title, it->second.second);
    EXPECT_FALSE(r.Map.empty());
    EXPECT_FALSE(r.DefaultPlane.empty());
    // The default plane name must resolve in the catalogue, not merely be non-empty.
    EXPECT_NE(units::FindUnitType(*catalogue_, r.DefaultPlane), units::NoType) << r.DefaultPlane;
    // The category follows from the number alone: 5 is a tutorial, 905 a single mission, and 998
    // or 999 a special one.
    EXPECT_EQ(MenuCategory(r), n < 10     ? kCategoryTutorial
                               : n >= 998 ? kCategorySpecial
                                          : kCategorySingle);
  }
  // The listing clears what it placed and set up.
  EXPECT_TRUE(world::IsEmptySlot(world_->Units[0]));
  // After listing, side 1 is expected to be back at a single wave.
  EXPECT_EQ(world_->Camps[1].WaveCount, 1);
}

TEST_F(BuiltInMissionTest, RecordsCarryTheirRulesTextsAndAtlasValues) {
  const world::TMissionData& pearl = (*missions_)[900];
  EXPECT_EQ(pearl.Map, "海海港陸陸海");
  EXPECT_EQ(pearl.DefaultSub, 30);
  EXPECT_EQ(pearl.Rank, 2);
  EXPECT_EQ(pearl.Reward, 1000);
  EXPECT_EQ(pearl.MissionType, 1);
  // The sort value is compared as std::uint8_t so both tuples have the same element types.
  EXPECT_EQ(std::make_tuple(pearl.AtlasSort, pearl.AtlasX, pearl.AtlasY),
            std::make_tuple(std::uint8_t{1}, 140, 87));
  EXPECT_EQ(pearl.WinText, "敵停泊艦船･地上施設･航空機の8割以上を壊滅させること");
  EXPECT_EQ(pearl.LoseText, "");

  const world::TMissionData& tuto8 = (*missions_)[8];
  EXPECT_EQ(tuto8.Sky, 3);
  EXPECT_TRUE(tuto8.MissionFlags.has(world::MissionFlag::Tutorial));
  EXPECT_FALSE(tuto8.MissionFlags.has(world::MissionFlag::PlaneSelectable));

  const world::TMissionData& nspw = (*missions_)[902];
  EXPECT_TRUE(nspw.MissionFlags.has(world::MissionFlag::LoseAtLimit));
  EXPECT_EQ(nspw.TimeLimit.Time, 175);
  EXPECT_EQ(nspw.TimeLimit.Comment, "敵空母への追撃失敗。全機帰投せよ。");
  EXPECT_EQ(nspw.LoseText, "自軍空母の全滅");

  EXPECT_EQ((*missions_)[906].EventNumber, 1);
  EXPECT_TRUE((*missions_)[906].MissionFlags.has(world::MissionFlag::HasEvents));
  // Across 900 to 919, only 906, 907, 908, 912 and 914 carry the extra values 100 and -100, and
  // only 906 has an event number.
  for (int n = 900; n <= 919; ++n) {
    const bool extras = n == 906 || n == 907 || n == 908 || n == 912 || n == 914;
    EXPECT_EQ((*missions_)[n].ExtraA, extras ? 100 : 0) << n;
    EXPECT_EQ((*missions_)[n].ExtraB, extras ? -100 : 0) << n;
    EXPECT_EQ((*missions_)[n].EventNumber, n == 906 ? 1 : 0) << n;
  }

  const world::TMissionData& dogfight = (*missions_)[kDogfightMission];
  EXPECT_TRUE(dogfight.MissionFlags.has(world::MissionFlag::DogfightMode));
  EXPECT_TRUE(dogfight.MissionFlags.has(world::MissionFlag::SpecialMission));
  EXPECT_EQ(dogfight.Map, "陸陸陸陸陸");
}

TEST_F(BuiltInMissionTest, MissionZeroIsNeverListedAndTheUserMissionIsLeftAlone) {
  (*missions_)[0].Title = "left over";
  (*missions_)[world::kUserMission].Title = "my mission";
  (*missions_)[world::kUserMission].Rank = 4;
  // Relisting must clear mission 0 and keep the user mission's title, while resetting its rank
  // from 4 to the default.
  ListAllMissions(*missions_, *world_);
  EXPECT_EQ((*missions_)[0].Title, "");
  EXPECT_FALSE(world::MissionExists(*missions_, 0));
  EXPECT_EQ((*missions_)[world::kUserMission].Title, "my mission");
  EXPECT_EQ((*missions_)[world::kUserMission].Rank, world::kDefaultRank);
}

TEST_F(BuiltInMissionTest, TheDispatcherReadiesTheContextAndHandsTheUserMissionOn) {
  // Non-default placement values are set first so the test can see the dispatcher reset them.
  world_->PlacementSide = 2;
  world_->PlacementLevel = 5;
  world_->PlacementWave = 4;
  world_->Camps[2].WaveCount = 6;
  world_->CurrentMission = world::kUserMission;
  int userRuns = 0;
  // The two null members are left null here; with the user mission current, the callback counting
  // runs is what must be called.
  MissionRun run{*missions_, *world_, nullptr, nullptr, [&] { ++userRuns; }};
  RunMissionDefinition(run);
  EXPECT_EQ(userRuns, 1);
  EXPECT_EQ(world_->PlacementSide, 1);
  EXPECT_EQ(world_->PlacementLevel, 3);
  EXPECT_EQ(world_->PlacementWave, 1);
  // Side 2's wave count of 6 must come back as 1, along with side 1, level 3 and wave 1 for
  // placement.
  EXPECT_EQ(world_->Camps[2].WaveCount, 1);
}

TEST_F(BuiltInMissionTest, EveryBuiltInMissionSetsUpWithoutAMissionError) {
  std::vector<int> numbers;
  for (int n = 0; n < world::kMissionCount; ++n) {
    if (n != world::kUserMission && !(*missions_)[n].Title.empty()) numbers.push_back(n);
  }
  // 31 missions: nine tutorials (1 to 9), twenty historical ones (900 to 919), plus 998 and 999.
  ASSERT_EQ(numbers.size(), 31u);
  for (int n : numbers) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(MissionIsPlayable(n));
    // Three seeds per mission, so a placement that fails only for some random terrain still shows
    // up.
    for (std::uint64_t seed : {1u, 7u, 99u}) {
      StartBattle(n, {}, seed);
      EXPECT_EQ(messages_, std::vector<std::string>{}) << "seed " << seed;
      // An empty result from CheckSideInvariants means the side bookkeeping agrees after set-up.
      EXPECT_TRUE(world::CheckSideInvariants(*world_).empty());
    }
    // The player's aircraft is in the air or seated on a base, never a
    // stranded ground object.
    EXPECT_NE(Unit(0).State, 4);
    EXPECT_FALSE(Placed().empty());
  }
  // 10 and 0 have no record, so neither is playable.
  EXPECT_FALSE(MissionIsPlayable(10));
  EXPECT_FALSE(MissionIsPlayable(0));
}

TEST_F(BuiltInMissionTest, EveryMissionCanBeWonAndNoneIsDecidedAtTheStart) {
  // The upper bound excludes the dogfight mission and the one after it.
  for (int n = 1; n < kDogfightMission; ++n) {
    if (n == world::kUserMission || (*missions_)[n].Title.empty()) continue;
    SCOPED_TRACE(n);
    StartBattle(n);
    const world::TCamp& own = world_->Camps[1];
    // Side 1 needs at least one goal: a win condition or a non-zero splash or escort percentage.
    const bool ownHasAGoal = !own.WinCond.empty() || own.SplashEnemyPer > 0 ||
                             own.SplashTargetPer > 0 || own.EscFriendTargetPer > 0;
    EXPECT_TRUE(ownHasAGoal);
    // A win score of 0 for both sides means no battle starts already decided.
    EXPECT_EQ(world::SideWinScore(world_->Camps, 1), 0);
    EXPECT_EQ(world::SideWinScore(world_->Camps, 2), 0);
    // A side with units has some of them in the battle from the start, or
    // its enemy cannot win before they have all set out (tutorial 6's
    // bombers come in a later wave).
    for (int side : {1, 2}) {
      bool placed = false, active = false;
      for (int s : Placed()) {
        placed = placed || Unit(s).Side == side;
        active = active || (Unit(s).Side == side && Unit(s).State > 0);
      }
      // 3 - side gives the opposing side: 1 gives 2 and 2 gives 1.
      const bool enemyWaits = world_->Camps[3 - side].WinCond.has(world::TcampFactor::NoEnemyUnrelease);
      // A side whose units are all inactive is allowed only if its enemy's win condition waits for
      // every unit to be released.
      EXPECT_TRUE(active == placed || enemyWaits) << "side " << side;
    }
    // A condition on enemy Target units needs some to be there.
    for (int side : {1, 2}) {
      if (world_->Camps[side].WinCond.has(world::TcampFactor::SplashAllTarget) ||
          world_->Camps[side].SplashTargetPer > 0) {
        EXPECT_GT(world_->Camps[3 - side].TargetsTotal, 0) << "side " << side;
      }
    }
    // Every wave after the first has a launch time after the one before.
    for (int side : {1, 2}) {
      const world::TCamp& camp = world_->Camps[side];
      // Waves are compared in pairs from index 1, so each launch time must be strictly later than
      // the one before it.
      for (int i = 1; i < camp.WaveCount; ++i) {
        EXPECT_GT(camp.Waves[i].Time, camp.Waves[i - 1].Time) << "side " << side << " wave " << i;
      }
    }
  }
}

// Activation hooks for units that never move: the deciding states below
// only lose and capture units.
class StandingHooks : public world::ActivationHooks {
 public:
  // No terrain span and no relocation: these units stay where activation left them.
  world::TerrainSpan TerrainRunAt(int) const override { return {}; }
  void RelocateToTerrain(int) override {}
};

// A built-in battle brought to a state by hand (every wave released, then
// units lost or taken as the battle would lose or take them), with the
// result the win evaluation gives.
class MissionResultTest : public BuiltInMissionTest {
 protected:
  void Start(int number) {
    StartBattle(number);
    // The context uses this fixture's own generators, latches and StandingHooks, apart from the
    // generator StartBattle used.
    ctx_ = testsupport::MakeBattleContext({*world_, *catalogue_, *weapons_, (*missions_)[number],
                                           *terrain_, rng_, cosmetic_, latches_},
                                          steps_, view_, hooks_);
    // As the battle set-up readies the result.
    world_->TimeResult = 0;
    world_->TimeOver = 0;
    world_->BattleFrame = 60 * 1000;
    // ReleaseWaves is called once for each possible wave, kMaxWaves times, so every wave is out
    // before any unit is removed.
    for (int wave = 1; wave <= world::kMaxWaves; ++wave) world::ReleaseWaves(*ctx_);
  }

  // Destroyed: the loss, then the wreck's end, which counts it.
  void Destroy(int slot) {
    // After the loss, the Destroyed count and the empty state are set at once rather than when the
    // wreck ends, so CheckWinorLose sees the unit gone immediately.
    world::LoseUnit(*ctx_, slot, false);
    TAct& u = world_->Units[slot];
    ++world_->Camps[u.Side].Destroyed;
    u.State = world::stEmpty;
    world::CheckWinorLose(*ctx_);
  }

  // Struck by a heavy bomb: the damage a unit that can sink takes.
  void Strike(int slot) {
    const int before = world_->Units[slot].HitPoints;
    // The damage is ten times the unit's hit points, for example 400 for a unit at 40. The step
    // passes only if the hit points come back unchanged.
    world::ApplyDamage(*ctx_, slot, before * 10, world::DamageSource{false, true, false, false});
    EXPECT_EQ(world_->Units[slot].HitPoints, before) << "slot " << slot << " is hurt";
  }

  // Taken by a ground unit of the other side standing on it.
  void Capture(int slot) {
    const int side = world_->Units[slot].Side;
    // Slot 0 is skipped. The first unit of the other side on the ground that moves on the surface
    // and is not a ship becomes the captor.
    for (int s = 1; s < world::kUnitSlots; ++s) {
      TAct& c = world_->Units[s];
      const units::TFig& t = (*catalogue_)[c.TypeIndex];
      if (c.Side != 3 - side || c.State != world::stGround || t.MoveClass != units::kMoveSurface ||
          t.TypeFlags.has(units::TypeFlag::Ship)) {
        continue;
      }
      // Lines up the centres: for a target at X 1000 with half width 30 and a captor with half
      // width 5, the captor moves to X 1025.
      c.X = world_->Units[slot].X + world_->Units[slot].HalfWidth - c.HalfWidth;
      c.CaptureTarget = static_cast<std::int16_t>(slot);
      // A single capture step must hand the slot over. Without a captor the test fails rather than
      // passing silently.
      world::CaptureStep(*ctx_, s);
      ASSERT_EQ(world_->Units[slot].Side, 3 - side) << "slot " << slot << " not taken";
      world::CheckWinorLose(*ctx_);
      return;
    }
    FAIL() << "no ground unit of side " << 3 - side << " to take slot " << slot;
  }

  // Seeded with 7, like StartBattle's default seed, but these are separate generators from the one
  // set-up used.
  common::Rng rng_{7};
  common::Rng cosmetic_{7};
  world::BattleSteps steps_;
  world::BattleView view_;
  StandingHooks hooks_;
  world::InputLatches latches_;
  std::unique_ptr<world::BattleContext> ctx_;
};

bool IsCarrier(const TAct& u) {
  // Both carrier unit names count, so Zuikaku's fleet is matched in full.
  return u.Name == "Carrier" || u.Name == "LCarrier";
}

TEST_F(MissionResultTest, EachDecidingStateEndsTheBattleAsItsBriefingSays) {
  enum How { kDestroy, kCapture, kStrike };
  struct Step {
    const char* what;
    How how;
    // Which units: the first `limit` of those standing that match.
    std::function<bool(const TAct&, const units::TFig&)> pick;
    int limit;
    int result;  // TimeResult afterwards
  };
  const auto named = [](const char* name) {
    return [name](const TAct& u, const units::TFig&) { return u.Name == name; };
  };
  const auto ofSide = [](int side, bool aircraft) {
    return [side, aircraft](const TAct& u, const units::TFig& t) {
      return u.Side == side && t.IsAircraft == aircraft;
    };
  };
  // all serves as a limit no scan can reach, meaning every matching unit.
  const int all = world::kUnitSlots;
  const struct {
    int mission;
    std::vector<Step> steps;
  } cases[] = {
      // Cape Engano: one carrier afloat is what counts, not Ise and Hyuga.
      {904,
       {{"every ship but the carriers sunk", kDestroy,
         [](const TAct& u, const units::TFig& t) {
           return u.Side == 1 && t.TypeFlags.has(units::TypeFlag::Ship) && !IsCarrier(u);
         },
         all, 0},
        {"three carriers sunk", kDestroy,
         [](const TAct& u, const units::TFig&) { return IsCarrier(u); }, 3, 0},
        {"the last carrier sunk", kDestroy,
         [](const TAct& u, const units::TFig&) { return IsCarrier(u); }, all, -1}}},
      {904,
       {{"every carrier sunk, Ise and Hyuga afloat", kDestroy,
         [](const TAct& u, const units::TFig&) { return IsCarrier(u); }, all, -1}}},
      // Imphal: the airfield and the headquarters, taken or destroyed.
      {916,
       {{"the headquarters taken", kCapture, named("HQ2"), all, 0},
        {"the airfield taken", kCapture, named("AirPort"), all, -1}}},
      {916,
       {{"the airfield destroyed", kDestroy, named("AirPort"), all, 0},
        {"the headquarters destroyed", kDestroy, named("HQ2"), all, -1}}},
      // Saipan: every battery falls with the troops, tanks and aircraft.
      {917,
       {{"every Japanese soldier, tank, coast gun and aircraft gone", kDestroy,
         [](const TAct& u, const units::TFig& t) {
           return u.Side == 2 && (t.IsAircraft || t.TypeFlags.has(units::TypeFlag::Vehicle) ||
                                  t.TypeFlags.has(units::TypeFlag::Infantry));
         },
         all, 0},
        {"the anti-aircraft batteries destroyed", kDestroy, named("AAC"), all, 1}}},
      // Kure: more than half of the strike's 22 aircraft not returned; the
      // carrier they refuel on never counts among the losses.
      {909,
       {{"the carrier struck", kStrike,
         [](const TAct& u, const units::TFig&) { return u.Side == 1 && u.Name == "Carrier"; }, all,
         0},
        {"half of the aircraft lost", kDestroy, ofSide(1, true), 11, 0},
        {"one more lost", kDestroy, ofSide(1, true), 1, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    Start(c.mission);
    ASSERT_EQ(world_->TimeResult, 0);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.what);
      std::vector<int> slots;
      // Skips slot 0 and stops once limit slots are chosen, so "three carriers sunk" takes exactly
      // the first three carriers by slot.
      for (int s = 1; s < world::kUnitSlots && static_cast<int>(slots.size()) < step.limit; ++s) {
        const TAct& u = Unit(s);
        // Only units still standing (state above stEmpty) are picked, so a later step never
        // reselects a unit an earlier step removed.
        if (u.State > world::stEmpty && step.pick(u, (*catalogue_)[u.TypeIndex])) slots.push_back(s);
      }
      // A step with nothing to act on would prove nothing, so it fails.
      ASSERT_FALSE(slots.empty());
      for (int s : slots) {
        switch (step.how) {
          case kDestroy: Destroy(s); break;
          case kCapture: Capture(s); break;
          case kStrike: Strike(s); break;
        }
      }
      // 0 means the battle is still undecided. In Kure, eleven of the 22 aircraft lost keeps it at
      // 0, and the twelfth makes it -1.
      EXPECT_EQ(world_->TimeResult, step.result);
    }
  }
}

TEST_F(BuiltInMissionTest, TutorialTwoFliesItsMustangAgainstThreeHarmlessTargets) {
  MissionChoice choice;
  choice.PlaneType = "Hayate";
  // Tutorial 2 ignores the chosen plane and still flies its P51C.
  StartBattle(2, choice);
  EXPECT_EQ(Unit(0).Name, "P51C");
  int targets = 0;
  for (int s : Placed()) {
    const TAct& u = Unit(s);
    if (u.Side != 2) continue;
    // Every side-2 unit must be a RAIDEN that neither shoots nor bombs and is marked as a target.
    EXPECT_EQ(u.Name, "RAIDEN");
    EXPECT_TRUE(u.AIFactors.has(TAIFactor::Noshot));
    EXPECT_TRUE(u.Factors.has(TActFactor::Nobomb));
    EXPECT_TRUE(u.Factors.has(TActFactor::Target));
    ++targets;
  }
  EXPECT_EQ(targets, 3);
  // The historical battles fly the chosen aircraft.
  StartBattle(907, choice);
  // Mission 907 accepts the same choice, and the chosen plane appears under the unit name HAYATE.
  EXPECT_EQ(Unit(0).Name, "HAYATE");
}

TEST_F(BuiltInMissionTest, MarketGardenPlacesItsForcesAndWaves) {
  StartBattle(915);
  const auto counts = CountBySideAndType();
  const auto count = [&](int side, const char* type) {
    const auto it = counts.find({side, type});
    return it == counts.end() ? 0 : it->second;
  };
  EXPECT_EQ(count(1, "C47"), 11);
  EXPECT_EQ(count(1, "USinf"), 41);
  EXPECT_EQ(count(1, "Typhoon"), 5);  // the player's default and four more
  // The three tank names are summed because the check fixes only the total of 18.
  EXPECT_EQ(count(1, "ShermanFF") + count(1, "M4") + count(1, "M5"), 18);
  EXPECT_EQ(count(1, "Bridge"), 3);
  EXPECT_EQ(count(0, "Bridge2"), 2);
  EXPECT_EQ(count(2, "GMinf"), 30);
  EXPECT_EQ(count(2, "Tiger") + count(2, "JagdTiger"), 7);
  EXPECT_EQ(count(2, "Me262A"), 4);

  // The first eight transports carry four paratroopers, the last three three.
  std::vector<int> loads;
  for (int s : Placed()) {
    // Loads are listed in slot order: eight transports carry 4 and three carry 3, 32 + 9 = 41,
    // matching the 41 USinf and the 41 enemies aboard.
    if (Unit(s).Name == "C47") loads.push_back(Unit(s).Carried.count());
  }
  EXPECT_EQ(loads, (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3}));

  // Units per side and wave.
  std::map<std::pair<int, int>, int> waves;
  for (int s : Placed()) {
    // Side 0 is skipped, which leaves the neutral Bridge2 units out of the wave counts.
    if (Unit(s).Side > 0) ++waves[{Unit(s).Side, Unit(s).Wave}];
  }
  EXPECT_EQ(waves[std::make_pair(1, 2)], 18);
  EXPECT_EQ(waves[std::make_pair(1, 3)], 5);
  EXPECT_EQ(waves[std::make_pair(1, 4)], 10);
  EXPECT_EQ(waves[std::make_pair(2, 2)], 16);
  EXPECT_EQ(waves[std::make_pair(2, 3)], 12);
  EXPECT_EQ(waves[std::make_pair(2, 4)], 4);
  EXPECT_EQ(waves[std::make_pair(2, 5)], 17);

  // Targets: the Allied armour, the German heavy tanks and their infantry.
  EXPECT_EQ(world_->Camps[1].TargetsTotal, 18);
  EXPECT_EQ(world_->Camps[2].TargetsTotal, 17);
  // The paratroopers wait aboard.
  EXPECT_EQ(world_->Camps[2].EnemyAboard.count(), 41);

  // Every river has its bridge; the goal is on the leftmost.
  for (int r = 1; r <= terrain_->RiverCount; ++r) EXPECT_EQ(terrain_->Rivers[r].Bridged, 1) << r;
  EXPECT_EQ(terrain_->RiverCount, 5);
  for (int s : Placed()) {
    if (Unit(s).Factors.has(TActFactor::Destination)) {
      // Any unit marked Destination must stand at the X of river 1.
      EXPECT_EQ(Unit(s).X, terrain_->Rivers[1].X);
    }
  }

  const world::TCamp& allies = world_->Camps[1];
  EXPECT_EQ(allies.WaveCount, 4);
  EXPECT_EQ(allies.Waves[3].Time, 100);
  EXPECT_EQ(allies.Waves[3].Comment, "英国空軍爆撃機隊、これより敵機甲部隊を叩く！");
  const world::TCamp& germans = world_->Camps[2];
  EXPECT_EQ(germans.WaveCount, 5);
  EXPECT_EQ(germans.Waves[4].Time, 165);
  EXPECT_TRUE(germans.Escape.has(world::TCampEscFactor::NoR));
  EXPECT_TRUE(germans.WinCond.has(world::TcampFactor::SplashAllTarget));
}

TEST_F(BuiltInMissionTest, TheChosenAircraftFliesWhereTheMissionAllowsIt) {
  MissionChoice choice;
  choice.PlaneType = "Hayate";
  StartBattle(1, choice);
  EXPECT_EQ(Unit(0).Name, "HAYATE");
  // Seated on the minibase's runway at 1/6.
  EXPECT_EQ(Unit(0).State, world::stOnGround);
  // Seated on the ground with CarrierUnit 1, the base the player takes off from.
  EXPECT_EQ(Unit(0).CarrierUnit, 1);
  EXPECT_TRUE(Unit(0).Factors.has(TActFactor::GoDestined));

  StartBattle(1);
  // Without a choice, tutorial 1 flies its default TYPE97.
  EXPECT_EQ(Unit(0).Name, "TYPE97");
}

TEST_F(BuiltInMissionTest, TheSubWeaponChosenInTheMenuIsLoadedWhereTheMissionLetsItBeChosen) {
  struct Choice {
    const char* name;
    // The bomb choice adds no factor; the repair pack adds HaveRPack.
    world::ActFactorSet factors;  // what the menu's choice adds to the player
    int weapon;
  };
  const Choice choices[] = {{"bomb", {}, units::kWeaponApBomb},
                            {"repair pack", {TActFactor::HaveRPack}, units::kWeaponRepairPack}};
  for (int n = 1; n < kDogfightMission; ++n) {
    const world::TMissionData& m = (*missions_)[n];
    if (n == world::kUserMission || m.Title.empty() ||
        !m.MissionFlags.has(world::MissionFlag::SubSelectable)) {
      continue;
    }
    SCOPED_TRACE(n);
    const int type = units::FindUnitType(*catalogue_, m.DefaultPlane);
    for (const Choice& c : choices) {
      // A choice is tried only if the mission's default plane stocks that weapon.
      if ((*catalogue_)[type].SubStock[c.weapon] <= 0) continue;
      SCOPED_TRACE(c.name);
      StartBattle(n, {}, 7, c.factors);
      EXPECT_EQ(Unit(0).SubWeapon, c.weapon);
      // The player must carry the default plane's full stock of the chosen weapon.
      EXPECT_EQ(Unit(0).SubCount, (*catalogue_)[type].SubStock[c.weapon]);
    }
  }
}

TEST_F(BuiltInMissionTest, TheDogfightPlacesBothWingsAsSetUp) {
  const struct {
    const char* what;
    DogfightSetup setup;
    int slots;
    int firstSide;  // side of slot 0
  } cases[] = {
      {"default", {}, 1 + 2 + 6 + 2 + 6, 0},
      {"full",
       {{DogfightSide{"P51D", 120, false, 4}, DogfightSide{"Bf109g", 120, false, 0}}},
       1 + 120 + 6 + 120 + 6,
       0},
      {"no observer",
       {{DogfightSide{"P51D", 10, true, 1}, DogfightSide{"Bf109g", 10, true, 1}}, true},
       10 + 6 + 10 + 6,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MissionChoice choice;
    choice.Dogfight = c.setup;
    StartBattle(kDogfightMission, choice);
    EXPECT_EQ(static_cast<int>(Placed().size()), c.slots);
    EXPECT_EQ(Unit(0).Side, c.firstSide);
    EXPECT_TRUE(messages_.empty());
    for (int s : Placed()) {
      const TAct& u = Unit(s);
      // Only aircraft of sides 1 and 2 are checked against their wing's setup.
      if (u.Side == 0 || !catalogue_->at(u.TypeIndex).IsAircraft) continue;
      // Sides is indexed from 0, so side 1 reads Sides[0].
      const DogfightSide& wing = c.setup.Sides[u.Side - 1];
      EXPECT_TRUE(u.AIFactors.has(TAIFactor::EID));
      EXPECT_TRUE(u.Factors.has(TActFactor::Nobomb));
      // The placed skill is one above the setup's: a setup skill of 4 becomes 5.
      EXPECT_EQ(u.Skill, wing.Skill + 1);
      EXPECT_GE(u.X, 0);
      EXPECT_LT(u.X, terrain_->MapWidth);
    }
  }
  // A large wing flies in two formations, the smaller half at the first place.
  MissionChoice big;
  big.Dogfight.Sides[0] = {"P51D", 75, false, 2};
  StartBattle(kDogfightMission, big);
  int first = 0, second = 0;
  for (int s : Placed()) {
    if (Unit(s).Side != 1 || Unit(s).Name != "P51D") continue;
    (Unit(s).X < terrain::BlockSectorToX(2, 7) ? second : first)++;
  }
  EXPECT_EQ(first, 37);
  EXPECT_EQ(second, 38);
}

TEST_F(BuiltInMissionTest, TheMeiryuSortie) {
  StartBattle(kMeiryuMission);
  EXPECT_EQ(Unit(0).Name, "MEIRYU");
  int tbd4 = 0, tbd5 = 0, ships = 0;
  for (int s : Placed()) {
    const TAct& u = Unit(s);
    if (u.Name == "TBD") {
      EXPECT_TRUE(u.Factors.has(TActFactor::HaveTorpedo));
      (u.Skill == 4 ? tbd4 : tbd5)++;
    } else if (u.Name == "TroopShip") {
      EXPECT_EQ(u.Side, 2);
      EXPECT_TRUE(u.AIFactors.has(TAIFactor::freeze));
      ++ships;
    }
  }
  EXPECT_EQ(std::make_tuple(tbd4, tbd5, ships), std::make_tuple(2, 2, 5));
  const world::TCamp& own = world_->Camps[1];
  EXPECT_EQ(own.WaveCount, 2);
  EXPECT_EQ(own.Waves[1].Time, 30);
  EXPECT_EQ(own.Waves[2].Time, 45);
  // Side 1 needs only 1 percent of the enemy splashed, while side 2 needs 100.
  EXPECT_EQ(own.SplashEnemyPer, 1);
  EXPECT_EQ(world_->Camps[2].SplashEnemyPer, 100);
  EXPECT_EQ(world_->Camps[2].Waves[1].Time, 5);
  // The player takes off from the carrier of his side.
  EXPECT_EQ(messages_, std::vector<std::string>{});
  EXPECT_NE(Unit(0).State, 4);
}

TEST_F(BuiltInMissionTest, TheSameSeedSetsUpTheSameBattle) {
  const auto snapshot = [&](std::uint64_t seed) {
    StartBattle(915, {}, seed);
    std::ostringstream out;
    // Every slot is serialised, empty ones too, so any difference in placement shows up in the
    // string.
    for (const TAct& u : world_->Units) {
      out << u.Name << ' ' << int{u.State} << ' ' << u.X << ' ' << u.Y << ' ' << u.Side << ' '
          << u.Factors.bits() << ' ' << u.HitPoints << ' ' << u.DropX << '\n';
    }
    return out.str();
  };
  EXPECT_EQ(snapshot(3), snapshot(3));
  // A different seed must change at least one slot.
  EXPECT_NE(snapshot(3), snapshot(4));
}

// The whole set-up through the battle's own code, as the shell runs it.
struct BattleRun {
  std::vector<std::string> messages;
  // Camp totals before '|', then each slot's name, position and state.
  std::string hash;
};

BattleRun SetUpThroughTheWorld(world::MissionTable& missions, const units::UnitCatalogue& catalogue,
                               const units::WeaponTable& weapons, const terrain::SkinTable& skins,
                               int number, std::uint64_t seed) {
  BattleRun result;
  auto w = std::make_unique<world::World>();
  auto terrain = std::make_unique<terrain::MapTerrain>();
  world::ClearUnits(*w);
  common::Rng rng(seed);
  // The cosmetic generator gets seed + 1, so its stream differs from the main one.
  common::Rng cosmetic(seed + 1);
  const terrain::MissionErrorSink report = [&](const common::LocalText& m) { result.messages.push_back(m.Text()); };
  BattleMissionPlacement placement(missions, *w, catalogue, *terrain, rng, report, {});
  world::BattleSteps steps;
  world::BattleView view;
  world::BattleActivationHooks hooks(*terrain, placement, view);
  world::InputLatches latches;
  const std::unique_ptr<world::BattleContext> ctx = testsupport::MakeBattleContext(
      {*w, catalogue, weapons, missions[number], *terrain, rng, cosmetic, latches}, steps, view,
      hooks);
  // Attach comes after MakeBattleContext: the hooks are handed to the context while it is built,
  // and only then can they receive its address.
  hooks.Attach(ctx.get());
  // Set-up runs through SetUpBattle and the placement adapter instead of the steps StartBattle
  // repeats by hand.
  world::SetUpBattle(*ctx, number, skins, placement, report);

  const world::TCamp& allies = w->Camps[1];
  const world::TCamp& axis = w->Camps[2];
  std::ostringstream out;
  out << allies.FightersTotal << ' ' << allies.BombersTotal << ' ' << allies.Waiting << ' '
      << allies.TargetsTotal << ' ' << axis.Waiting << ' ' << axis.TargetsTotal << ' '
      << axis.EnemyAboard.count() << '|';
  for (const TAct& u : w->Units)
    out << u.Name << ' ' << u.X << ' ' << u.Y << ' ' << int{u.State} << ';';
  result.hash = out.str();
  EXPECT_TRUE(world::CheckSideInvariants(*w).empty());
  return result;
}

TEST_F(BuiltInMissionTest, TheBattleSetUpRunsMarketGardenThroughThePlacementAdapter) {
  const BattleRun first = SetUpThroughTheWorld(*missions_, *catalogue_, *weapons_, skins_, 915, 1);
  EXPECT_EQ(first.messages, std::vector<std::string>{});
  // Five fighters and eleven transports in the air; the paratroopers and the
  // later waves of aircraft (entering from beyond the map) wait.
  EXPECT_EQ(first.hash.substr(0, first.hash.find('|')), "5 11 56 18 16 17 41");
  const BattleRun again = SetUpThroughTheWorld(*missions_, *catalogue_, *weapons_, skins_, 915, 1);
  // A second run with the same seed must reproduce the whole string, slots included.
  EXPECT_EQ(again.hash, first.hash);
}

// Bytes of the text in the Japanese code page: ASCII one byte, everything
// the briefings use two.
int Cp932Length(const std::string& utf8) {
  // Counts UTF-8 lead bytes: ASCII adds 1, any other lead byte adds 2, and continuation bytes
  // (10xxxxxx) add nothing. "A" followed by one three-byte character gives 3.
  int bytes = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) {
      ++bytes;
    } else if ((c & 0xC0) != 0x80) {
      bytes += 2;
    }
  }
  return bytes;
}

TEST(DogfightSideText, ReadsTypeCountSkillAndPlacement) {
  struct Case {
    const char* text;
    bool ok;
    DogfightSide expected;
  };
  const Case cases[] = {
      {"ZERO52,20,3", true, {"ZERO52", 20, false, 3}},
      {"F6F5,120,0,random", true, {"F6F5", 120, true, 0}},
      {"F6F5,121,0", false, {}},
      {"F6F5,0,2", false, {}},
      {"F6F5,2,5", false, {}},
      {"F6F5,2,-1", false, {}},
      {"F6F5,2", false, {}},
      {",2,2", false, {}},
      {"F6F5,2,2,formation", false, {}},
      {"F6F5,99999999999,2", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Preset values let a failed parse be checked for leaving the side untouched.
    DogfightSide side{"KEPT", 7, false, 1};
    std::string error;
    // Accepted: counts 1 to 120, skills 0 to 4 and an optional fourth field "random". Rejected: a
    // missing type or field, any other fourth field and an overflowing count.
    EXPECT_EQ(ParseDogfightSide(c.text, side, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(side.TypeName, c.expected.TypeName);
      EXPECT_EQ(side.Count, c.expected.Count);
      EXPECT_EQ(side.Skill, c.expected.Skill);
      EXPECT_EQ(side.RandomPlacement, c.expected.RandomPlacement);
    } else {
      EXPECT_EQ(side.TypeName, "KEPT");
      // A rejected line's error message must quote the input text.
      EXPECT_NE(error.find(c.text), std::string::npos);
    }
  }
}

TEST(BriefingText, EveryMissionHasABriefingThatFitsTheBriefingPage) {
  std::ifstream file(std::string(AVN_SOURCE_DIR) + "/data-src/brief.txt");
  ASSERT_TRUE(file);
  std::string text, line;
  while (std::getline(file, line)) text += line;
  auto missions = std::make_unique<world::MissionTable>();
  auto world = std::make_unique<world::World>();
  world::ClearUnits(*world);
  ListAllMissions(*missions, *world);
  std::vector<const world::TMissionData*> listed;
  for (const world::TMissionData& m : *missions) {
    if (!m.Title.empty()) listed.push_back(&m);
  }
  ASSERT_EQ(listed.size(), 31u);
  for (const world::TMissionData* mission : listed) {
    const std::string& key = mission->Key;
    SCOPED_TRACE(key);
    // A body lies between "[KEY" and "KEY]"; the closing marker is searched only after the opening
    // one.
    const std::string open = std::string("[") + key;
    const std::string close = std::string(key) + "]";
    const auto from = text.find(open);
    ASSERT_NE(from, std::string::npos);
    const auto to = text.find(close, from + open.size());
    ASSERT_NE(to, std::string::npos);
    const std::string body = text.substr(from + open.size(), to - from - open.size());
    // Each body must be longer than 100 code-page bytes.
    EXPECT_GT(Cp932Length(body), 100);
    // "#" ends a line on the page, which holds 68 bytes.
    std::istringstream lines(body);
    std::string pageLine;
    // The atlas map covers the right of the page from x 366: beside it
    // there is room for 44 bytes.
    const int width = mission->AtlasSort > 0 ? 44 : 68;
    while (std::getline(lines, pageLine, '#')) EXPECT_LE(Cp932Length(pageLine), width) << pageLine;
  }
}

}  // namespace
}  // namespace avn::missions
