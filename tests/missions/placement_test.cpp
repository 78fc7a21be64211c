/*
 * Exercises Placer, which puts single units and named unit sets into the world's slots using the
 * side, wave and skill held in the world's Placement fields, and reports problems through a
 * message callback instead of failing. The fixture builds the weapon table, unit catalogue and
 * skin table once per suite, then gives each test a fresh World, map terrain and seeded Rng with a
 * Placer bound to them. Tests cover spacing, per-unit factors, slot exhaustion, named sets,
 * embarked and airborne troops, seating on bases and trenches, moving units onto fitting terrain,
 * and repeatable results for one seed.
 */
#include "missions/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/activation.h"

namespace avn::missions {
namespace {

using units::FindUnitType;
using units::TFig;
using world::ActFactorSet;
using world::AIFactorSet;
using world::TAct;
using world::TActFactor;
using world::TAIFactor;

class PlacementTest : public ::testing::Test {
 protected:
  // The catalogue is built from the weapon table, so the weapons come first; the hit permission
  // table is filled along the way and then discarded.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    terrain::BuildSkinTable(skins_);
  }
  // The catalogue goes before the weapons it was built from; skins_ is a plain static and lasts
  // until program end.
  static void TearDownTestSuite() {
    catalogue_.reset();
    weapons_.reset();
  }

  // Members are initialised in declaration order, and world_, terrain_, rng_ and messages_ are all
  // declared before placer_, so everything the Placer and its callback refer to exists when it is
  // built.
  PlacementTest()
      : world_(std::make_unique<world::World>()),
        terrain_(std::make_unique<terrain::MapTerrain>()),
        placer_(*world_, *catalogue_, *terrain_, rng_,
                [this](const common::LocalText& m) { messages_.push_back(m.Text()); }) {
    // Defaults for most tests: side 2, skill level 3, wave 1 and a five-sector map; tests that
    // need another map or side set it themselves.
    world::ClearUnits(*world_);
    world_->PlacementSide = 2;
    world_->PlacementLevel = 3;
    world_->PlacementWave = 1;
    BuildMap("陸陸陸陸陸");
  }

  // The scenery generator has its own fixed seed, so rebuilding a map gives the same terrain and
  // uses none of rng_'s numbers; the terrain runs are rebuilt after every map.
  void BuildMap(std::string map) {
    common::Rng scenery(1);
    terrain::BuildMapTerrain(map, skins_, *terrain_, scenery, {});
    terrain::BuildTerrainRuns(*terrain_);
  }

  static const TFig& Type(const char* name) {
    const int slot = FindUnitType(*catalogue_, name);
    // A missing name is reported as a test failure naming it.
    EXPECT_NE(slot, units::NoType) << name;
    return (*catalogue_)[slot];
  }

  TAct& Unit(int slot) { return world_->Units[slot]; }

  // Slots that hold a unit or a wreck, in slot order.
  std::vector<int> Placed() const {
    std::vector<int> slots;
    for (int s = 0; s < world::kUnitSlots; ++s) {
      if (!world::IsEmptySlot(world_->Units[s])) slots.push_back(s);
    }
    return slots;
  }

  // Keys are the Name stored in each slot, which is the catalogue's spelling rather than the
  // caller's.
  std::map<std::string, int> CountByType() const {
    std::map<std::string, int> counts;
    for (int s : Placed()) ++counts[world_->Units[s].Name];
    return counts;
  }

  // What activation would leave: the highest slot in use.
  void MarkHighest() {
    const std::vector<int> slots = Placed();
    // An empty world also gives 0, the same as when only slot 0 is used.
    world_->HighestUnit = slots.empty() ? 0 : slots.back();
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline terrain::SkinTable skins_;
  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  // A fixed seed makes each test's random placement repeatable.
  common::Rng rng_{5};
  std::vector<std::string> messages_;
  Placer placer_;
};

// Worked from the formulas: one Typhoon gets 320 div 2 = 160, capped at three widths, 105; an M4
// gets 2 x 34 = 68, below 134; a Destroyer gets 128 + 100 = 228, below 256.
TEST_F(PlacementTest, PlaceUnitsSpacesEachKindOfUnit) {
  const struct {
    const char* type;
    int count;
    ActFactorSet factors;
    int spacing;
  } cases[] = {
      // Aircraft: min(320 div (count + 1), 3 x Width).
      {"Typhoon", 4, {}, 64},
      {"Typhoon", 1, {}, 105},
      {"C47", 2, {}, 106},
      // Surface units and structures: min(Width + 100, 2 x Width).
      {"M4", 3, {}, 68},
      {"Destroyer", 2, {}, 228},
      // In line: Width + 5.
      {"Barrack2", 3, {TActFactor::StandInLine}, 85},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    world::ClearUnits(*world_);
    // The world is cleared for each case, so the units fill slots from 0 and slots[i] is the i-th
    // unit of the row.
    placer_.PlaceUnits(c.type, c.count, {}, c.factors, 1000);
    const std::vector<int> slots = Placed();
    ASSERT_EQ(static_cast<int>(slots.size()), c.count);
    // The first unit stands exactly at the x given, the rest at fixed steps to the right.
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(Unit(slots[i]).X, 1000 + c.spacing * i);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, PlaceUnitsFillsSideWaveSkillAndState) {
  world_->PlacementSide = 2;
  world_->PlacementWave = 3;
  world_->PlacementLevel = 4;
  world_->PlacementDropX = 5000;
  placer_.PlaceUnits("zero21", 1, {TAIFactor::EID}, {TActFactor::Nobomb}, 100);
  placer_.PlaceUnits("Hanger", 1, {}, {}, 300);
  placer_.PlaceUnits("tree1", 1, {}, {TActFactor::Neutral}, 500);
  placer_.PlaceUnits("C47", 3, {}, {}, 700);

  const TAct& zero = Unit(0);
  // The requested name's case is irrelevant: zero21 is stored under the catalogue's name ZERO21.
  EXPECT_EQ(zero.Name, "ZERO21");
  EXPECT_EQ(zero.TypeIndex, FindUnitType(*catalogue_, "ZERO21"));
  EXPECT_EQ(zero.State, world::stFlying);
  EXPECT_EQ(zero.Side, 2);
  EXPECT_EQ(zero.Wave, 3);
  EXPECT_EQ(zero.Skill, 4);
  // The fighter gets no drop point though PlacementDropX is set; only the transports below receive
  // one.
  EXPECT_EQ(zero.DropX, 0);
  EXPECT_TRUE(zero.AIFactors.has(TAIFactor::EID));
  EXPECT_TRUE(zero.Factors.has(TActFactor::Nobomb));

  // Structures always belong to the first wave.
  EXPECT_EQ(Unit(1).State, world::stGround);
  EXPECT_EQ(Unit(1).Wave, 1);
  // Neutral puts the unit on side 0.
  EXPECT_EQ(Unit(2).Side, 0);
  // Transports drop within 32 pixels of the drop point.
  for (int s = 3; s <= 5; ++s) {
    // The bounds allow a random offset of -32 to +31 around the drop point for each of the three
    // transports.
    EXPECT_GE(Unit(s).DropX, 5000 - 32);
    EXPECT_LE(Unit(s).DropX, 5000 + 31);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, FiveBombersFlyInSpreadFormationFourDoNot) {
  placer_.PlaceUnits("B29", 4, {}, {}, 0);
  placer_.PlaceUnits("B29", 5, {}, {}, 3000);
  for (int s : Placed()) {
    // Slots 0 to 3 hold the group of four and 4 to 8 the group of five, so the flag must be on
    // exactly the second group.
    EXPECT_EQ(Unit(s).Factors.has(TActFactor::SpreadFormation), s >= 4) << s;
  }
}

// A wreck's state is empty yet it keeps its slot, so two wrecks in slots 0 and 1 leave 2 as the
// first free slot; its bottom edge sits at y 461.
TEST_F(PlacementTest, AlreadyDeadLeavesAWreckOnTheGroundThatKeepsItsSlot) {
  placer_.PlaceUnits("M4", 2, {}, {TActFactor::AlreadyDead}, 1000);
  const TAct& wreck = Unit(0);
  EXPECT_EQ(wreck.State, world::stEmpty);
  EXPECT_EQ(wreck.WreckShown, 1);
  EXPECT_EQ(wreck.HitPoints, 0);
  EXPECT_EQ(wreck.Y, 461 - Type("M4").Height);
  EXPECT_EQ(placer_.FindFreeSlot(), 2);
}

// Sixty units with the fixed seed are enough for each fate to appear at least once, while every
// unit must get exactly one.
TEST_F(PlacementTest, HalfDeadDrawsOneOfTheThreeFates) {
  placer_.PlaceUnits("Barrack2", 60, {}, {TActFactor::HalfDead}, 0);
  int half = 0, quarter = 0, dead = 0;
  for (int s : Placed()) {
    const ActFactorSet f = Unit(s).Factors;
    const int fates =
        f.has(TActFactor::HalfHP) + f.has(TActFactor::QuartHP) + f.has(TActFactor::AlreadyDead);
    EXPECT_EQ(fates, 1) << s;
    half += f.has(TActFactor::HalfHP);
    quarter += f.has(TActFactor::QuartHP);
    dead += f.has(TActFactor::AlreadyDead);
  }
  EXPECT_EQ(half + quarter + dead, 60);
  EXPECT_GT(half, 0);
  EXPECT_GT(quarter, 0);
  EXPECT_GT(dead, 0);
}

// The error is given once for the whole request, not once per unit.
TEST_F(PlacementTest, AnUnknownTypePlacesNothingAndIsReportedOnce) {
  placer_.PlaceUnits("Zero99", 3, {}, {}, 0);
  EXPECT_TRUE(Placed().empty());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "自動配置エラー：指定のユニットは存在しません/ユニット名：Zero99");
}

// Four rows of 50 tanks and 50 fighters fill exactly 250 slots without complaint.
TEST_F(PlacementTest, UnitsBeyondTheLastFreeSlotAreDroppedWithOneMessage) {
  placer_.PlaceUnits("M4", 50, {}, {}, 0);
  placer_.PlaceUnits("M4", 50, {}, {}, 0);
  placer_.PlaceUnits("M4", 50, {}, {}, 0);
  placer_.PlaceUnits("M4", 50, {}, {}, 0);
  placer_.PlaceUnits("Zero21", 50, {}, {}, 0);
  EXPECT_EQ(Placed().size(), 250u);
  EXPECT_TRUE(messages_.empty());

  // The six remaining slots take six of the ten carriers; the other four, the whole base set and
  // the bomber find no slot and together give one capacity message.
  placer_.PlaceUnits("Carrier", 10, {}, {}, 5000);
  placer_.PlaceSet("largebase", 3000, 1, {}, {});
  placer_.PlaceUnits("B29", 1, {}, {}, 0);

  EXPECT_EQ(Placed().size(), 256u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "ユニット数が許容量(255個)を越えています");
  // The last slot holds the sixth carrier, not an overwriting later unit.
  EXPECT_EQ(Unit(255).Name, "Carrier");
  // The sixth carrier is index 5 at spacing 308, which is width 208 plus 100 and below 2 x 208.
  EXPECT_EQ(Unit(255).X, 5000 + 5 * 308);
  EXPECT_EQ(placer_.FindFreeSlot(), kNoSlot);
}

// Matching ignores case, so m4 marks both M4 tanks and not the Tiger; a name with no catalogue
// type is cleared to an empty string while a known one keeps its spelling.
TEST_F(PlacementTest, FriendTargetsMarkEveryUnitOfTheirTypeAndForgetBadNames) {
  world::TCamp& camp = world_->Camps[2];
  camp.FriendTargets[0] = "m4";
  camp.FriendTargets[1] = "NoSuchTank";
  placer_.PlaceUnits("M4", 2, {}, {}, 0);
  placer_.PlaceUnits("Tiger", 1, {}, {}, 500);
  EXPECT_TRUE(Unit(0).Factors.has(TActFactor::Target));
  EXPECT_TRUE(Unit(1).Factors.has(TActFactor::Target));
  EXPECT_FALSE(Unit(2).Factors.has(TActFactor::Target));
  EXPECT_EQ(camp.FriendTargets[0], "m4");
  EXPECT_EQ(camp.FriendTargets[1], "");
}

TEST_F(PlacementTest, CheckUnitFactorsReportsWhatTheClassCannotUse) {
  const std::string invalid = "以下のファクターは、指定のユニットには無効です";
  const struct {
    const char* type;
    ActFactorSet factors;
    AIFactorSet ai;
    std::vector<std::string> messages;
  } cases[] = {
      {"Hanger", {TActFactor::Target}, {}, {}},
      {"Hanger", {TActFactor::InitOnBase}, {TAIFactor::EID}, {invalid + "[InitOnBase][EID]"}},
      {"AAC", {TActFactor::Nobomb}, {}, {invalid + "[Nobomb][]"}},
      {"Zero21", {TActFactor::HaveRocket}, {TAIFactor::ICOnly, TAIFactor::Berserker}, {}},
      {"Zero21",
       {TActFactor::InitOnTrench},
       {TAIFactor::Occupy},
       {invalid + "[InitOnTrench][Occupy]"}},
      // Attackers may not hunt interceptors only.
      {"Suisei", {}, {TAIFactor::ICOnly, TAIFactor::Kamikaze}, {invalid + "[][ICOnly]"}},
      {"B29", {}, {TAIFactor::BombAbout}, {invalid + "[][BombAbout]"}},
      {"Destroyer", {TActFactor::GreatGeneral}, {TAIFactor::ZoneDefense}, {}},
      {"Destroyer", {TActFactor::Embark}, {TAIFactor::Occupy}, {invalid + "[Embark][Occupy]"}},
      {"GMinf", {TActFactor::InitOnTrench}, {TAIFactor::Occupy, TAIFactor::freeze}, {}},
      {"M4", {TActFactor::PassingBridge, TActFactor::UnDoneUE}, {}, {}},
      {"Zero21", {TActFactor::HaveTorpedo}, {}, {"指定のユニットは魚雷を装備できません"}},
      {"TBD", {TActFactor::HaveTorpedo}, {}, {}},
  };
  // Each case places one unit on a cleared world; a message lists the rejected unit factors and AI
  // factors in two bracket groups, empty when none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    world::ClearUnits(*world_);
    messages_.clear();
    placer_.PlaceUnits(c.type, 1, c.ai, c.factors, 0);
    EXPECT_EQ(messages_, c.messages);
  }
  // A torpedo the type cannot carry is taken away; the other bad factors stay.
  world::ClearUnits(*world_);
  // Occupy is invalid for this fighter and is still kept, while the torpedo it cannot carry is
  // removed.
  placer_.PlaceUnits("Zero21", 1, {TAIFactor::Occupy}, {TActFactor::HaveTorpedo}, 0);
  EXPECT_FALSE(Unit(0).Factors.has(TActFactor::HaveTorpedo));
  EXPECT_TRUE(Unit(0).AIFactors.has(TAIFactor::Occupy));
}

TEST_F(PlacementTest, CinematicStarWinsOverGreatGeneral) {
  placer_.PlaceUnits("Carrier", 1, {}, {TActFactor::GreatGeneral, TActFactor::CinematicStar}, 0);
  // Given both, GreatGeneral is dropped without any message.
  EXPECT_FALSE(Unit(0).Factors.has(TActFactor::GreatGeneral));
  EXPECT_TRUE(Unit(0).Factors.has(TActFactor::CinematicStar));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, MinibasePlacesRunwayTowerAndHangar) {
  // The set name's case is not significant; members stand at fixed offsets from the given x, the
  // tower 70 to the left and the hangar 250 to the right.
  EXPECT_TRUE(placer_.PlaceSet("MiniBase", 4000, 1, {TAIFactor::EID}, {}));
  const std::vector<int> slots = Placed();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(Unit(0).Name, "AirPort");
  EXPECT_EQ(Unit(0).X, 4000);
  EXPECT_EQ(Unit(1).Name, "WatchTower");
  EXPECT_EQ(Unit(1).X, 4000 - 70);
  EXPECT_EQ(Unit(2).Name, "Hanger");
  EXPECT_EQ(Unit(2).X, 4000 + 250);
  // Bases take no AI factors, so nothing is reported.
  for (int s : slots) EXPECT_TRUE(Unit(s).AIFactors.empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, EveryNamedSetPlacesItsUnits) {
  const struct {
    const char* name;
    int units;
    int trees;  // neutral members
  } cases[] = {
      {"minibase", 3, 0},     {"minibase2", 15, 9},   {"modbase", 6, 0},      {"modbase2", 7, 0},
      {"largebase", 12, 0},   {"supplybase", 7, 0},   {"armybase", 16, 7},    {"armybase2", 12, 0},
      {"taskforce1", 3, 0},   {"taskforce2", 4, 0},   {"taskforce3", 9, 0},   {"taskforce4", 4, 0},
      {"battleforce1", 8, 0}, {"battleforce2", 6, 0}, {"battleforce3", 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world::ClearUnits(*world_);
    // The unit factor given to a set must reach every member, neutral trees included.
    EXPECT_TRUE(placer_.PlaceSet(c.name, 6000, 1, {}, {TActFactor::Target}));
    const std::vector<int> slots = Placed();
    EXPECT_EQ(static_cast<int>(slots.size()), c.units);
    int neutral = 0;
    for (int s : slots) {
      EXPECT_TRUE(Unit(s).Factors.has(TActFactor::Target));
      // Trees are the members on side 0, and PlacementSide must be back at 2 once they are placed.
      neutral += Unit(s).Side == 0;
    }
    EXPECT_EQ(neutral, c.trees);
    // The context side comes back after the neutral members.
    EXPECT_EQ(world_->PlacementSide, 2);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, FleetsPassTheirAIFactorsOnAndLineUpTheirCore) {
  EXPECT_TRUE(placer_.PlaceSet("battleforce2", 6000, 1, {TAIFactor::GoLeft}, {}));
  const std::vector<int> slots = Placed();
  ASSERT_EQ(slots.size(), 6u);
  for (int s : slots) EXPECT_TRUE(Unit(s).AIFactors.has(TAIFactor::GoLeft));
  // Two cruisers in line, then destroyers at their usual spacing.
  EXPECT_EQ(Unit(0).X, 6000);
  EXPECT_EQ(Unit(1).X, 6000 + Type("Cruiser").Width + 5);
  EXPECT_TRUE(Unit(0).Factors.has(TActFactor::StandInLine));
  // The destroyers start 420 left of the set's x and then step 228, the Destroyer spacing from the
  // spacing test.
  EXPECT_EQ(Unit(2).X, 6000 - 420);
  EXPECT_EQ(Unit(3).X, 6000 - 420 + 228);
  EXPECT_FALSE(Unit(2).Factors.has(TActFactor::StandInLine));
}

TEST_F(PlacementTest, AnUnknownSetNameIsReportedAndPlacesNothing) {
  // A near miss is not corrected: PlaceSet returns false and places nothing.
  EXPECT_FALSE(placer_.PlaceSet("minbase", 1000, 1, {}, {}));
  EXPECT_TRUE(Placed().empty());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "セット名認識エラー:minbase\rスペルを確認してください。");
}

TEST_F(PlacementTest, HouseRowsKeepTheirSharesAndStandSideBySide) {
  const struct {
    const char* set;
    std::vector<std::string> houses;
    std::vector<std::string> trees;
  } cases[] = {
      {"shouse", {"SHouse1", "SHouse2"}, {"tree3", "tree4"}},
      {"jhouse", {"Jhouse1", "Jhouse2", "Jhouse3"}, {"tree1", "tree2"}},
      {"ehouse", {"Ehouse1", "Ehouse2", "Ehouse3"}, {"tree1", "tree2"}},
  };
  // With 20 units the bounds below come to at most 11 houses, 7 farms and 5 trees.
  constexpr int kCount = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    world::ClearUnits(*world_);
    EXPECT_TRUE(placer_.PlaceSet(c.set, 1000, kCount, {}, {}));
    const std::vector<int> slots = Placed();
    ASSERT_EQ(static_cast<int>(slots.size()), kCount);
    int houses = 0, farms = 0, trees = 0;
    int x = 1000;
    for (int s : slots) {
      const TAct& u = Unit(s);
      EXPECT_EQ(u.X, x);
      // Every member, whatever its kind, starts 2 pixels after the previous one's right edge.
      x += Type(u.Name.c_str()).Width + 2;
      const auto in = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), u.Name) != names.end();
      };
      if (in(c.houses)) {
        ++houses;
      } else if (u.Name == "Farm1" || u.Name == "Farm2") {
        ++farms;
      } else {
        EXPECT_TRUE(in(c.trees)) << u.Name;
        EXPECT_EQ(u.Side, 0);
        ++trees;
      }
    }
    // A kind is accepted while its share so far is within its limit.
    EXPECT_LE(houses, kCount / 2 + 1);
    EXPECT_LE(farms, 3 * kCount / 10 + 1);
    EXPECT_LE(trees, kCount / 5 + 1);
  }
}

TEST_F(PlacementTest, CityFactoryAndHighRiseRowsPlaceTheirCount) {
  constexpr int kCount = 18;
  placer_.PlaceSet("city", 0, kCount, {}, {});
  int trees = 0;
  for (int s : Placed()) {
    const std::string& name = Unit(s).Name;
    // rfind from position 0 is a prefix test; every member that is not a tree must be a building.
    if (name.rfind("tree", 0) == 0) {
      ++trees;
      EXPECT_EQ(Unit(s).Side, 0);
    } else {
      EXPECT_EQ(name.rfind("building", 0), 0u) << name;
    }
  }
  EXPECT_EQ(Placed().size(), static_cast<std::size_t>(kCount));
  EXPECT_LE(trees, kCount / 5 + 1);

  world::ClearUnits(*world_);
  placer_.PlaceSet("factory", 0, kCount, {}, {});
  std::vector<int> slots = Placed();
  ASSERT_EQ(slots.size(), static_cast<std::size_t>(kCount));
  // Factory parts stand wall to wall.
  for (std::size_t i = 1; i < slots.size(); ++i) {
    const TAct& prev = Unit(slots[i - 1]);
    EXPECT_EQ(Unit(slots[i]).X, prev.X + Type(prev.Name.c_str()).Width);
  }

  world::ClearUnits(*world_);
  placer_.PlaceSet("highrise", 0, kCount, {}, {});
  slots = Placed();
  ASSERT_EQ(slots.size(), static_cast<std::size_t>(kCount));
  // A skipped position counts as one HighRise1 width plus the same 2-pixel margin.
  const int gap = Type("HighRise1").Width + 2;
  for (std::size_t i = 1; i < slots.size(); ++i) {
    const TAct& prev = Unit(slots[i - 1]);
    const int step = Unit(slots[i]).X - prev.X - Type(prev.Name.c_str()).Width - 2;
    // Side by side, or one gap between; never two gaps in a row.
    EXPECT_TRUE(step == 0 || step == gap) << step;
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, TroopsBoardEveryTroopShipOfTheSide) {
  world_->PlacementSide = 1;
  // Side 1 gets two troop ships in slots 0 and 1; side 2 gets one in slot 2.
  placer_.PlaceUnits("TroopShip", 2, {}, {}, 100);
  world_->PlacementSide = 2;
  placer_.PlaceUnits("TroopShip", 1, {}, {}, 900);
  world_->PlacementSide = 1;
  // Three tanks board each troop ship of side 1, giving six held units in slots 3 to 8, none on
  // the enemy ship.
  placer_.PlaceEmbarked("M4", 3, {TAIFactor::Occupy}, {TActFactor::Target});

  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(CountByType()["M4"], 6);
  EXPECT_EQ(Unit(0).Carried.count(), 3);
  EXPECT_EQ(Unit(1).Carried.count(), 3);
  EXPECT_EQ(Unit(2).Carried.count(), 0);
  for (int s = 3; s <= 8; ++s) {
    const TAct& u = Unit(s);
    EXPECT_EQ(u.State, world::stHeld);
    EXPECT_EQ(u.Side, 1);
    EXPECT_EQ(u.Wave, 1);
    EXPECT_TRUE(u.Factors.has(TActFactor::Embark));
    EXPECT_TRUE(u.Factors.has(TActFactor::Target));
    EXPECT_TRUE(u.AIFactors.has(TAIFactor::Occupy));
    // Slots 3 to 5 ride on ship 0 and 6 to 8 on ship 1.
    EXPECT_TRUE(Unit(s < 6 ? 0 : 1).Carried.contains(s));
    // Embarked units are listed in the opposing camp's EnemyAboard and EnemyWaiting, while their
    // own camp counts them as waiting and, being targets, as targets alive.
    EXPECT_TRUE(world_->Camps[2].EnemyAboard.contains(s));
    EXPECT_TRUE(world_->Camps[2].EnemyWaiting.contains(s));
  }
  EXPECT_EQ(world_->Camps[1].Waiting, 6);
  EXPECT_EQ(world_->Camps[1].TargetsTotal, 6);
  EXPECT_EQ(world_->Camps[1].TargetsAlive, 6);
  EXPECT_TRUE(world::CheckSideInvariants(*world_).empty());
}

TEST_F(PlacementTest, CarriedTroopsNeedACarrierAndTheRightKindOfUnit) {
  const struct {
    const char* what;
    const char* carrier;  // placed for the side first, or none
    bool paratroops;
    const char* type;
    std::string message;
  } cases[] = {
      {"no troop ship", nullptr, false, "M4",
       "積載指定ユニットがありましたが、輸送船が設定されていません"},
      {"no transport", nullptr, true, "USinf",
       "空挺部隊に指定されたユニットがありましたが、輸送機が設定されていません"},
      {"tank by air", "C47", true, "M4", "空挺部隊に指定できるのは歩兵ユニットのみです"},
      {"house by sea", "TroopShip", false, "Hanger",
       "積載指定できるのは車両または歩兵ユニットのみです"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world::ClearUnits(*world_);
    messages_.clear();
    if (c.carrier) placer_.PlaceUnits(c.carrier, 1, {}, {}, 0);
    if (c.paratroops) {
      placer_.PlaceAirborne(c.type, 3, {}, {});
    } else {
      placer_.PlaceEmbarked(c.type, 3, {}, {});
    }
    // Each failure produces exactly one message.
    EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    // In every failing case no troops are made: only a carrier placed beforehand remains.
    EXPECT_EQ(Placed().size(), c.carrier ? 1u : 0u);
  }
}

TEST_F(PlacementTest, ParatroopsFillEveryTransportOfTheSide) {
  placer_.PlaceUnits("C47", 2, {}, {}, 0);
  placer_.PlaceAirborne("USinf", 1, {}, {});
  placer_.PlaceUnits("C47", 1, {}, {}, 0);
  placer_.PlaceAirborne("USinf", 3, {TAIFactor::ActiveDefense}, {});
  // The first two transports were filled by both entries.
  EXPECT_EQ(Unit(0).Carried.count(), 4);
  EXPECT_EQ(Unit(1).Carried.count(), 4);
  EXPECT_EQ(Unit(4).Carried.count(), 3);
  EXPECT_EQ(CountByType()["USinf"], 11);
  for (int s : Placed()) {
    if (Unit(s).Name == "USinf") {
      EXPECT_TRUE(Unit(s).Factors.has(TActFactor::AirBorne));
    }
  }
}

TEST_F(PlacementTest, RandomTreesStandOnOpenGroundAwayFromRunways) {
  BuildMap("海陸陸川陸");
  placer_.PlaceUnits("AirPort", 1, {}, {}, 4000);
  placer_.PlaceUnits("M4", 1, {}, {}, 6000);
  placer_.PlaceSet("randomtree", 0, 40, {}, {});
  placer_.PlaceSet("randomtree2", 0, 10, {}, {});
  EXPECT_TRUE(messages_.empty());

  int broad = 0, palms = 0;
  for (int s : Placed()) {
    const TAct& u = Unit(s);
    if (u.Name == "AirPort" || u.Name == "M4") continue;
    const bool palm = u.Name == "tree3" || u.Name == "tree4";
    const int step = palm ? 24 : 32;
    (palm ? palms : broad)++;
    // Broad trees stand on a 32-pixel grid and palms on a 24-pixel grid; both edges of each tree
    // must be on land past the bank code and not on a river.
    EXPECT_EQ(u.X % step, 0);
    EXPECT_EQ(u.State, world::stGround);
    EXPECT_EQ(u.Side, 0);
    for (int x : {u.X, u.X + step}) {
      const int code = terrain_->CodeAt(x);
      EXPECT_GT(code, terrain::kCodeBank) << x;
      EXPECT_NE(code, terrain::kCodeRiver) << x;
    }
    // The runway keeps 64 pixels clear before it and 84 after it.
    EXPECT_FALSE(u.X + step >= 4000 - 64 && u.X <= 4000 + 192 + 84) << u.X;
    if (!palm) {
      // Only broad trees are checked against the tank's 34-pixel span.
      EXPECT_FALSE(u.X + step >= 6000 && u.X <= 6000 + 34) << u.X;
    }
  }
  EXPECT_EQ(broad, 40);
  EXPECT_EQ(palms, 10);
}

TEST_F(PlacementTest, RandomTreesWithoutCountFollowTheLandAndGiveUpOnTheSea) {
  BuildMap("陸陸");
  placer_.PlaceSet("randomtree", 0, 0, {}, {});
  // With a count of 0 the number of trees is two thirds of the land sectors, using integer
  // division.
  EXPECT_EQ(static_cast<int>(Placed().size()), terrain_->LandSectorCount * 2 / 3);

  world::ClearUnits(*world_);
  BuildMap("海海");
  placer_.PlaceSet("randomtree2", 0, 5, {}, {});
  EXPECT_TRUE(Placed().empty());
  // On an all-sea map no spot qualifies, so placement stops with a single message and places
  // nothing.
  EXPECT_EQ(messages_, std::vector<std::string>{"木のランダム配置を強制終了しました"});
}

TEST_F(PlacementTest, AircraftAreSeatedEvenlyAlongTheirRunway) {
  world_->PlacementSide = 1;
  placer_.PlaceUnits("AirPort", 1, {}, {}, 1000);
  placer_.PlaceUnits("Zero21", 2, {}, {TActFactor::InitOnBase}, 3000);
  Unit(0).State = world::stGround;
  // Seating reads the highest used slot, so it is set first, as activation would leave it.
  MarkHighest();
  placer_.SeatOnBases();

  const int half = Type("Zero21").Height / 2;
  // The 160-pixel runway from 1016 to 1176 is split into thirds, 160 / 3 = 53, so the two fighters
  // sit at 1069 and 1122.
  EXPECT_EQ(Unit(1).X, 1016 + 53);
  EXPECT_EQ(Unit(2).X, 1016 + 106);
  for (int s : {1, 2}) {
    EXPECT_EQ(Unit(s).State, world::stOnGround);
    EXPECT_EQ(Unit(s).Y, 451 - half);
    EXPECT_EQ(Unit(s).CarrierUnit, 0);
    EXPECT_TRUE(Unit(0).Carried.contains(s));
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, SeatingPrefersNearBasesOfTheOwnSideAndSpreadsTheLoad) {
  world_->PlacementSide = 1;
  placer_.PlaceUnits("AirPort", 1, {}, {}, 1000);  // slot 0, runway from 1016 to 1176
  placer_.PlaceUnits("AirPort", 1, {}, {}, 1400);  // slot 1, from 1416
  world_->PlacementSide = 2;
  placer_.PlaceUnits("Carrier", 1, {}, {}, 3000);  // slot 2
  world_->PlacementSide = 1;
  // Six fighters 45 apart from 1016 (slots 3-8).
  placer_.PlaceUnits("Zero21", 6, {}, {TActFactor::InitOnBase}, 1016);
  world_->PlacementSide = 2;
  placer_.PlaceUnits("Bf109g", 1, {}, {TActFactor::InitOnBase}, 9000);  // slot 9
  world_->PlacementSide = 0;
  placer_.PlaceUnits("Zero21", 1, {}, {TActFactor::InitOnBase}, 9000);  // slot 10
  MarkHighest();
  placer_.SeatOnBases();

  // Each base looks max(distance, 2 x assigned^3) away: the sixth fighter
  // at 1241 finds the first runway 2 x 125 = 250 away, the second 175.
  for (int s = 3; s <= 7; ++s) {
    EXPECT_EQ(Unit(s).CarrierUnit, 0) << s;
    // 160 / 6 = 26, so the five fighters on the first runway sit at 1042 to 1146 in steps of 26;
    // the sixth sits alone at the middle of the second runway.
    EXPECT_EQ(Unit(s).X, 1016 + 160 / 6 * (s - 2)) << s;
    EXPECT_EQ(Unit(s).State, world::stOnGround);
  }
  EXPECT_EQ(Unit(8).CarrierUnit, 1);
  EXPECT_EQ(Unit(8).X, 1416 + 80);
  // The enemy fighter lands on its own side's carrier, however far away.
  EXPECT_EQ(Unit(9).CarrierUnit, 2);
  EXPECT_EQ(Unit(9).State, world::stOnDeck);
  EXPECT_EQ(Unit(9).Y, 439 - Type("Bf109g").Height / 2);
  // The fighter sits at the middle of the 176-pixel deck, centred on y 439.
  EXPECT_EQ(Unit(9).X, 3000 + 176 / 2);
  // A neutral aircraft has no base: it is parked and the mission told.
  EXPECT_EQ(Unit(10).State, world::stGround);
  EXPECT_EQ(Unit(10).Y, 451 - Type("Zero21").Height / 2);
  EXPECT_EQ(messages_,
            std::vector<std::string>{"飛行機を配置する適切な飛行場または空母がありません"});
}

TEST_F(PlacementTest, AHalfDeadComputerAircraftIsParkedOnItsBase) {
  world_->PlacementSide = 1;
  placer_.PlaceUnits("Zero21", 1, {}, {TActFactor::InitOnBase}, 1000);
  placer_.PlaceUnits("AirPort", 1, {}, {}, 1000);
  placer_.PlaceUnits("Zero21", 1, {}, {TActFactor::InitOnBase}, 1000);
  // HalfDead is added after placement, so only seating sees it; slot 0 is the first unit placed.
  Unit(0).Factors.add(TActFactor::HalfDead);
  Unit(2).Factors.add(TActFactor::HalfDead);
  MarkHighest();
  placer_.SeatOnBases();
  EXPECT_EQ(Unit(0).State, world::stOnGround);  // the player always flies
  EXPECT_EQ(Unit(2).State, world::stGround);
}

TEST_F(PlacementTest, InfantryIsSeatedInTrenchesWithAZoneAroundIt) {
  world_->PlacementSide = 2;
  world_->Camps[2].Escape.add(world::TCampEscFactor::NoR);
  placer_.PlaceUnits("Trench", 1, {}, {}, 3000);
  placer_.PlaceUnits("GMinf", 3, {TAIFactor::freeze}, {TActFactor::InitOnTrench}, 7000);
  placer_.PlaceUnits("GMinf", 1, {}, {TActFactor::InitOnTrench, TActFactor::Target}, 7000);
  world_->PlacementSide = 1;
  placer_.PlaceUnits("USinf", 1, {}, {TActFactor::InitOnTrench}, 500);
  MarkHighest();
  // Four side-2 soldiers share the single side-2 trench; the side-1 soldier has none to go to.
  placer_.SeatInTrenches();

  const TFig& inf = Type("GMinf");
  // Trench from 3008 to 3040: four units, 32 / 5 = 6 apart.
  for (int s = 1; s <= 4; ++s) {
    const TAct& u = Unit(s);
    EXPECT_EQ(u.X, 3008 + 6 * s);
    EXPECT_EQ(u.State, world::stGround);
    EXPECT_EQ(u.Y, 461 - inf.Height);
    EXPECT_EQ(u.CarrierUnit, 0);
    EXPECT_TRUE(Unit(0).Carried.contains(s));
  }
  // The whole land map is one run; NoR keeps the zone inside the map.
  EXPECT_EQ(Unit(1).ZoneLeft, -1320);
  EXPECT_EQ(Unit(1).ZoneRight, terrain_->MapWidth - 1);
  // Targets hold their ground.
  EXPECT_EQ(Unit(4).ZoneLeft, Unit(4).X - 320);
  EXPECT_EQ(Unit(4).ZoneRight, Unit(4).X + 320);
  // No trench of side 1.
  EXPECT_EQ(Unit(5).State, world::stGround);
  EXPECT_EQ(Unit(5).Y, 461 - Type("USinf").Height);
  // Only one message is given, for the side-1 soldier, who is just put on the ground.
  EXPECT_EQ(messages_, std::vector<std::string>{"地上物を配置する適切な塹壕がありません"});
}

TEST_F(PlacementTest, UnitsOnTheWrongTerrainMoveToTheNearestRightTerrain) {
  const struct {
    const char* map;
    const char* type;
    int x;
    std::string message;
    bool water;
  } cases[] = {
      {"海陸陸", "Destroyer", 3000, "水上ユニットが陸上に配置されているので移動します", true},
      {"陸海海", "M4", 3000, "陸上ユニットが水上に配置されているので移動します", false},
      {"陸海陸", "Tiger", 2400, "陸上ユニットが水上に配置されているので移動します", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    world::ClearUnits(*world_);
    messages_.clear();
    BuildMap(c.map);
    placer_.PlaceUnits(c.type, 1, {}, {}, c.x);
    // After moving, x must differ and both the left edge and the point one width further on must
    // be on the required terrain.
    placer_.RelocateToTerrain(0);
    EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    const TAct& u = Unit(0);
    EXPECT_NE(u.X, c.x);
    EXPECT_EQ(terrain_->IsWaterAt(u.X), c.water) << u.X;
    EXPECT_EQ(terrain_->IsWaterAt(u.X + Type(c.type).Width), c.water) << u.X;
  }
}

TEST_F(PlacementTest, RelocationLeavesRightTerrainAndNoRelocationTypesAlone) {
  BuildMap("海陸陸");
  placer_.PlaceUnits("Destroyer", 1, {}, {}, 200);
  placer_.PlaceUnits("M4", 1, {}, {}, 4000);
  placer_.PlaceUnits("Dock", 1, {}, {}, 4000);
  for (int s = 0; s < 3; ++s) placer_.RelocateToTerrain(s);
  // Units already on fitting terrain keep their x, and so does the Dock, a type that is never
  // moved.
  EXPECT_EQ(Unit(0).X, 200);
  EXPECT_EQ(Unit(1).X, 4000);
  EXPECT_EQ(Unit(2).X, 4000);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PlacementTest, AShipOnAMapWithoutWaterStaysAndIsReported) {
  BuildMap("陸陸陸");
  placer_.PlaceUnits("Destroyer", 1, {}, {}, 2000);
  placer_.RelocateToTerrain(0);
  EXPECT_EQ(Unit(0).X, 2000);
  // The move notice comes first, then the failure notice, and x stays unchanged.
  EXPECT_EQ(messages_, (std::vector<std::string>{"水上ユニットが陸上に配置されているので移動します",
                                                 "移動できませんでした"}));
}

TEST_F(PlacementTest, BridgesGoOntoTheNearestFreeRiver) {
  BuildMap("陸川川陸");
  ASSERT_EQ(terrain_->RiverCount, 2);
  placer_.PlaceUnits("Bridge", 3, {}, {}, 3000);
  for (int s = 0; s < 3; ++s) placer_.RelocateToTerrain(s);
  // Rivers are numbered from 1; the first two bridges each take the nearest free river and mark it
  // bridged.
  EXPECT_EQ(Unit(0).X, 2720);
  EXPECT_EQ(Unit(1).X, 4640);
  // With no free river left, the third bridge keeps its row position, 2 x 372 past 3000, and one
  // message reports the surplus.
  EXPECT_EQ(Unit(2).X, 3000 + 2 * 372);
  EXPECT_EQ(terrain_->Rivers[1].Bridged, 1);
  EXPECT_EQ(terrain_->Rivers[2].Bridged, 1);
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "マップに登場する川（2本）よりも多くの橋が記述されていました"});

  messages_.clear();
  BuildMap("陸陸");
  // No rivers on the map: placing the bridge in slot 0 gives its own message.
  placer_.PlaceBridge(0);
  EXPECT_EQ(messages_, std::vector<std::string>{"橋を配置するための川がマップに存在しません"});
}

TEST_F(PlacementTest, ActivationThroughTheHooksRelocatesAndZonesOnTheMap) {
  BuildMap("海陸陸");
  placer_.PlaceUnits("Destroyer", 1, {}, {}, 3000);
  PlacementActivationHooks hooks(placer_);
  const world::TerrainSpan sea = hooks.TerrainRunAt(100);
  // The hook reports the sea run as starting at -1320 and ending where the terrain's own run ends.
  EXPECT_EQ(sea.First, -1320);
  EXPECT_EQ(sea.Last, terrain_->RunAt(100).Last);

  world::ActivationContext ctx{*world_, *catalogue_, *weapons_, rng_, hooks, terrain_->MapWidth, 0};
  world::ActivateUnit(ctx, 0);
  const TAct& ship = Unit(0);
  EXPECT_TRUE(terrain_->IsWaterAt(ship.X));
  EXPECT_EQ(ship.ZoneLeft, -1320);
  // Activation moved the ship from land onto the sea with one message, and its zone ends one ship
  // width before the sea run ends.
  EXPECT_EQ(ship.ZoneRight, sea.Last - Type("Destroyer").Width);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(PlacementTest, TheSameSeedPlacesTheSameUnits) {
  // Each run clears the world, reseeds the shared rng_ and rebuilds the map, so only the seed
  // differs between runs.
  const auto run = [&](std::uint64_t seed) {
    world::ClearUnits(*world_);
    rng_.reseed(seed);
    BuildMap("陸市陸陸");
    placer_.PlaceSet("city", 2000, 15, {}, {});
    placer_.PlaceSet("jhouse", 5000, 12, {}, {});
    placer_.PlaceSet("randomtree", 0, 20, {}, {});
    std::vector<std::pair<std::string, int>> units;
    for (int s : Placed()) units.emplace_back(Unit(s).Name, Unit(s).X);
    return units;
  };
  // Two runs with seed 42 must match in every name and x, while seed 43 must differ somewhere.
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

}  // namespace
}  // namespace avn::missions
