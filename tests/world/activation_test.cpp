/*
 * Tests how a placed unit slot is brought to life before a battle: hit points, weapons, fuel,
 * starting height, speed and facing, and the camp records it is counted and listed in. Each test
 * writes a slot the way placement does (`Put`), builds an `ActivationContext` over a fresh
 * `World`, the shared catalogue and weapon tables, a seeded generator and `FakeHooks`, then calls
 * `ActivateUnit` and reads the slot, the camps and the hook records back. A side's counts go in
 * its own camp and its units are listed in camp `3 - side`, so side 1 is listed in camp 2, side 2
 * in camp 1 and neutral side 0 in camp 3. `CheckSideInvariants` must return no messages after most
 * activations.
 */
#include "world/activation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace avn::world {
namespace {

using units::FindUnitType;
using units::TFig;

// Five screens of 1920 pixels; the map's centre, 4800, decides which way aircraft face.
constexpr int kMapWidth = 5 * 1920;

// A map of one stretch of ground from -1320 to the map's end + 1320, unless
// a test sets another span; records what activation asked for.
class FakeHooks : public ActivationHooks {
 public:
  // Default span reaches 1320 pixels beyond both map edges, so ground units see the whole map as
  // their run unless a test narrows it.
  TerrainSpan span{-1320, kMapWidth + 1320};
  std::vector<int> relocated;
  std::vector<std::pair<int, int>> labels;
  std::vector<std::pair<int, int>> layers;
  std::vector<int> radarMarks;
  // Records `World::CurrentUnit` at call time, which shows that activation points CurrentUnit at
  // the slot while it is placed on screen.
  std::vector<int> onScreen;  // CurrentUnit seen by each call
  int playerPlaced = 0;
  // Must point at the fixture's current world before any activation, or `PlaceOnScreen`
  // dereferences null; `SetUp` sets it.
  const World* world = nullptr;

  TerrainSpan TerrainRunAt(int) const override { return span; }
  void RelocateToTerrain(int slot) override { relocated.push_back(slot); }
  void ShowSideLabel(int slot, int picture) override { labels.emplace_back(slot, picture); }
  void ChooseRadarMark(int slot) override { radarMarks.push_back(slot); }
  void SetPictureLayer(int slot, int layer) override { layers.emplace_back(slot, layer); }
  void PlaceOnScreen(int) override { onScreen.push_back(world->CurrentUnit); }
  void PlacePlayerPicture() override { ++playerPlaced; }
};

// Designated-initialiser defaults: a side 2 unit at x 1000 in wave 1 with skill 3 and no factors;
// tests override only what they check.
struct Placed {
  const char* type;
  int side = 2;
  int x = 1000;
  ActFactorSet factors{};
  AIFactorSet ai{};
  int wave = 1;
  int skill = 3;
};

class ActivationTest : public ::testing::Test {
 protected:
  // The weapon table is built first because `BuildCatalogue` takes it; both live for the whole
  // suite and are shared read-only by every test.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
  }
  static void TearDownTestSuite() {
    catalogue_.reset();
    weapons_.reset();
  }

  // A new `World` for each test (and for each loop pass that calls `SetUp` again); `hooks_`,
  // `rng_` and `missionType_` are not reset by it.
  void SetUp() override {
    world_ = std::make_unique<World>();
    ClearUnits(*world_);
    world_->NormalMode = 1;
    hooks_.world = world_.get();
  }

  // An unknown name only records a failure; the function still indexes the catalogue with
  // `NoType`.
  static const TFig& Type(const char* name) {
    const int slot = FindUnitType(*catalogue_, name);
    EXPECT_NE(slot, units::NoType) << name;
    return (*catalogue_)[slot];
  }

  // Writes what placement writes into the slot.
  void Put(int slot, const Placed& p) {
    // State follows the catalogue's move class: anything up to and including `kMoveBomber` starts
    // flying, everything else on the ground. Activation may then change it.
    TAct& u = world_->Units[slot];
    const TFig& t = Type(p.type);
    u.Name = p.type;
    u.TypeIndex = FindUnitType(*catalogue_, p.type);
    u.State = t.MoveClass <= units::kMoveBomber ? stFlying : stGround;
    u.Side = p.side;
    u.X = p.x;
    u.Factors = p.factors;
    u.AIFactors = p.ai;
    // Wave is stored in a byte, so values above 255 would wrap.
    u.Wave = static_cast<std::uint8_t>(p.wave);
    u.Skill = p.skill;
  }

  TAct& Activate(int slot, const Placed& p) {
    Put(slot, p);
    Activate(slot);
    return world_->Units[slot];
  }

  void Activate(int slot) {
    // A context is built per call so a change to `missionType_` inside a test loop takes effect on
    // the next activation; the player-durability argument is left at its default.
    ActivationContext ctx{*world_, *catalogue_, *weapons_, rng_, hooks_, kMapWidth, missionType_};
    ActivateUnit(ctx, slot);
  }

  TCamp& Camp(int side) { return world_->Camps[side]; }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  std::unique_ptr<World> world_;
  FakeHooks hooks_;
  common::Rng rng_{11};
  int missionType_ = 0;
};

// ZERO21 at 110 points: a computer unit gets 220 (x2), the player 264 in normal mode and 396 in
// EASY mode, a cinematic star 660. Half and quarter strength cut only the starting points (220 to
// 110 or 55), keep the maximum, and half wins when both are set. DamagedLevel is two fifths of the
// maximum, e.g. 220 * 2 / 5 = 88.
TEST_F(ActivationTest, HitPointsFollowTheMultipliersAndTheReducedStarts) {
  using F = TActFactor;
  struct Case {
    const char* what;
    int slot;
    std::uint8_t normalMode;
    ActFactorSet factors;
    int maxHitPoints, hitPoints;
  };
  // ZERO21 has HitPoints 110.
  const Case cases[] = {
      {"computer fighter", 5, 1, {}, 220, 220},
      {"player", 0, 1, {}, 264, 264},
      {"player in EASY mode", 0, 0, {}, 396, 396},
      {"computer in EASY mode", 5, 0, {}, 220, 220},
      {"cinematic star", 5, 1, {F::CinematicStar}, 660, 660},
      {"half strength", 5, 1, {F::HalfHP}, 220, 110},
      {"quarter strength", 5, 1, {F::QuartHP}, 220, 55},
      {"half wins over quarter", 5, 1, {F::HalfHP, F::QuartHP}, 220, 110},
      {"player at half strength", 0, 1, {F::HalfHP}, 264, 110},
  };
  // Each case calls `SetUp` again so counts and flags from the previous case do not leak into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    world_->NormalMode = c.normalMode;
    const TAct& u = Activate(c.slot, {.type = "ZERO21", .side = 1, .factors = c.factors});
    EXPECT_EQ(u.MaxHitPoints, c.maxHitPoints);
    EXPECT_EQ(u.HitPoints, c.hitPoints);
    EXPECT_EQ(u.DamagedLevel, c.maxHitPoints * 2 / 5);
  }
}

// Passing 1.5 as the context's last argument gives the player 110 x 2 x 1.5 = 330, where the
// default run gives 264.
TEST_F(ActivationTest, PlayerDurabilityComesFromTheCaller) {
  Put(0, {.type = "ZERO21", .side = 1});
  ActivationContext ctx{*world_, *catalogue_, *weapons_, rng_, hooks_, kMapWidth, 0, 1.5L};
  ActivateUnit(ctx, 0);
  EXPECT_EQ(world_->Units[0].MaxHitPoints, 330);
}

// An enemy ZERO21 at x 100, placed on frame 77: checks the timing stamps, size, roll gauge,
// weapons, speed, ground line and the camp and hook records in one go.
TEST_F(ActivationTest, FighterOfTheEnemyGetsItsFlyingStart) {
  world_->BattleFrame = 77;
  const TAct& u = Activate(7, {.type = "ZERO21", .side = 2, .x = 100});

  EXPECT_EQ(u.State, stFlying);
  EXPECT_EQ(u.ActiveSince, 77);
  EXPECT_EQ(u.RefitFrame, 77);
  // Temperament is random; only its upper bound is fixed.
  EXPECT_LE(u.Temperament, 9);
  EXPECT_EQ(u.HalfWidth, 17);
  EXPECT_EQ(u.HalfHeight, 17);
  EXPECT_EQ(u.RollGauge, 260);
  EXPECT_EQ(u.RollGaugeMax, 260);
  EXPECT_EQ(u.RollCost, 53);
  EXPECT_EQ(u.AIRole, 0);
  EXPECT_EQ(u.Fuel, 30000);
  EXPECT_EQ(u.GunAmmo, 70);
  EXPECT_EQ(u.SubWeapon, 30);
  EXPECT_EQ(u.SubWeaponId, 30);
  EXPECT_EQ(u.SubCount, 2);
  EXPECT_EQ(u.Picture, 0);
  EXPECT_EQ(u.Facing, 1);
  // Loaded top speed: 532 less drag 1 x 2 bombs x accel 14.
  EXPECT_EQ(u.Vx, 504);
  // Starting height is drawn from -100 to 99.
  EXPECT_GE(u.Y, -100);
  EXPECT_LE(u.Y, 99);
  // The ground line sits HalfHeight (17) above 451.
  EXPECT_EQ(u.GroundY, 451 - 17);
  // Side 2 is set hostile to the player; the side 1 bomber below is not.
  EXPECT_EQ(u.HostileToPlayer, 1);
  EXPECT_TRUE(world_->Spawned.contains(7));
  EXPECT_EQ(world_->HighestUnit, 7);

  // Side 2's fighter is counted in camp 2 but listed only in camp 1, the record of those that
  // fight it.
  EXPECT_EQ(Camp(2).Fielded, 1);
  EXPECT_EQ(Camp(2).FightersTotal, 1);
  EXPECT_EQ(Camp(2).FightersAlive, 1);
  EXPECT_TRUE(Camp(1).EnemyFighters.contains(7));
  EXPECT_FALSE(Camp(2).EnemyFighters.contains(7));
  // Side label picture is 2800 plus the type's picture for aircraft; the Tiger below gets 3036 or
  // 3037.
  EXPECT_EQ(hooks_.labels, (std::vector<std::pair<int, int>>{{7, 0 + 2800}}));
  EXPECT_EQ(hooks_.layers, (std::vector<std::pair<int, int>>{{7, 18}}));
  EXPECT_EQ(hooks_.radarMarks, std::vector<int>{7});
  // Aircraft are never moved onto terrain here; only surface units call `RelocateToTerrain`.
  EXPECT_TRUE(hooks_.relocated.empty());
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// Without GoLeft or GoRight an aircraft faces the centre: x up to and including 4800 faces right,
// 4801 faces left. GoRight wins when both are set. Speed takes the facing's sign, e.g. -504.
TEST_F(ActivationTest, AircraftFaceTheMapCentreUnlessToldOtherwise) {
  using A = TAIFactor;
  struct Case {
    int x;
    AIFactorSet ai;
    int facing;
  };
  const Case cases[] = {
      {kMapWidth / 2 - 1, {}, 1},
      {kMapWidth / 2, {}, 1},
      {kMapWidth / 2 + 1, {}, -1},
      {-500, {}, 1},
      {100, {A::GoLeft}, -1},
      {9000, {A::GoRight}, 1},
      {9000, {A::GoLeft, A::GoRight}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const TAct& u = Activate(3, {.type = "ZERO21", .x = c.x, .ai = c.ai});
    EXPECT_EQ(u.Facing, c.facing);
    EXPECT_EQ(u.Vx, c.facing * 504);
  }
}

// B29 at x 9000, right of the centre, so it faces left: 574 less drag 1 x 24 bombs x 7 gives |Vx|
// 406. Its ground line is 451 - 30, its AI role 3, and side 1 makes it not hostile to the player.
TEST_F(ActivationTest, BomberCountsAsBomberWithItsBombLoad) {
  const TAct& u = Activate(12, {.type = "B29", .side = 1, .x = 9000});
  EXPECT_EQ(u.MaxHitPoints, 580);
  EXPECT_EQ(u.SubWeapon, 31);
  EXPECT_EQ(u.SubCount, 24);
  EXPECT_EQ(u.Facing, -1);
  EXPECT_EQ(u.Vx, -(574 - 1 * 24 * 7));
  EXPECT_EQ(u.GroundY, 451 - 30);
  EXPECT_EQ(u.AIRole, 3);
  EXPECT_EQ(u.HostileToPlayer, 0);
  EXPECT_EQ(Camp(1).BombersTotal, 1);
  EXPECT_EQ(Camp(1).BombersAlive, 1);
  EXPECT_EQ(Camp(1).FightersTotal, 0);
  EXPECT_TRUE(Camp(2).EnemyBombers.contains(12));
}

// Sub-weapon factors are applied one after another and each replaces the last: Rocket gives 37 x
// 7, then Torpedo 32 x 0, then RPack 40 x 1. Nobomb empties the stock but keeps the index, and the
// B29 case shows RPack also overrides a bomber's own load.
TEST_F(ActivationTest, SubWeaponFactorsAreAppliedInOrderAndTheLastWins) {
  using F = TActFactor;
  struct Case {
    const char* type;
    ActFactorSet factors;
    int subWeapon;
    int subCount;
  };
  const Case cases[] = {
      {"Typhoon", {}, 30, 4},
      {"Typhoon", {F::HaveRocket}, 37, 7},
      {"Typhoon", {F::HaveRocket, F::HaveTorpedo}, 32, 0},
      {"Typhoon", {F::HaveRocket, F::HaveTorpedo, F::HaveRPack}, 40, 1},
      {"Typhoon", {F::HaveRocket, F::Nobomb}, 37, 0},
      {"B29", {F::HaveRPack}, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The factor bits are traced because several cases share a type.
    SCOPED_TRACE(c.factors.bits());
    const TAct& u = Activate(4, {.type = c.type, .factors = c.factors});
    EXPECT_EQ(u.SubWeapon, c.subWeapon);
    EXPECT_EQ(u.SubWeaponId, c.subWeapon);
    EXPECT_EQ(u.SubCount, c.subCount);
  }
  // Surface units have no stock of anything, whatever index they keep.
  EXPECT_EQ(Activate(4, {.type = "Tiger"}).SubCount, 0);
}

// Nogun zeroes only the gun ammunition; the sub-weapon stock of 2 stays.
TEST_F(ActivationTest, NogunEmptiesTheGuns) {
  const TAct& u = Activate(4, {.type = "ZERO21", .factors = {TActFactor::Nogun}});
  EXPECT_EQ(u.GunAmmo, 0);
  EXPECT_EQ(u.SubCount, 2);
}

// An aircraft frozen from the start is put on the ground at 451 - 17 with no speed, forced to
// Nobomb, and counted as waiting, not as a fighter. It is listed in all three wait sets of the
// enemy camp.
TEST_F(ActivationTest, FrozenFromTheStartWaitsOnTheGroundWithoutBombs) {
  const TAct& u = Activate(9, {.type = "ZERO21", .side = 1, .ai = {TAIFactor::freeze}});
  EXPECT_EQ(u.State, stGround);
  EXPECT_EQ(u.Vx, 0);
  EXPECT_EQ(u.Y, 451 - 17);
  EXPECT_TRUE(u.Factors.has(TActFactor::Nobomb));
  EXPECT_EQ(u.SubCount, 0);
  EXPECT_EQ(Camp(1).Waiting, 1);
  EXPECT_EQ(Camp(1).FightersTotal, 0);
  EXPECT_TRUE(Camp(2).EnemyWaiting.contains(9));
  EXPECT_TRUE(Camp(2).EnemyFrozen.contains(9));
  EXPECT_TRUE(Camp(2).EnemyFrozenFromStart.contains(9));
  EXPECT_FALSE(Camp(2).EnemyFighters.contains(9));
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// Wave 2 at x 0 lies inside the map, so it waits frozen on the ground but keeps its bombs, unlike
// one frozen from the start. Wave 3 at x `kMapWidth` lies outside, so it is held at a height
// between 0 and 199 with InitOnBase cleared and no freeze.
TEST_F(ActivationTest, LaterWaveAircraftWaitFrozenInsideTheMapOrHeldOutside) {
  const TAct& inside = Activate(20, {.type = "ZERO21", .x = 0, .wave = 2});
  EXPECT_EQ(inside.State, stGround);
  EXPECT_TRUE(inside.AIFactors.has(TAIFactor::freeze));
  EXPECT_FALSE(inside.Factors.has(TActFactor::Nobomb));
  EXPECT_EQ(inside.SubCount, 2);
  EXPECT_EQ(inside.Y, 451 - 17);
  EXPECT_TRUE(Camp(1).EnemyWaiting.contains(20));
  EXPECT_TRUE(Camp(1).EnemyFrozen.contains(20));
  EXPECT_FALSE(Camp(1).EnemyFrozenFromStart.contains(20));

  const TAct& outside = Activate(
      21, {.type = "ZERO21", .x = kMapWidth, .factors = {TActFactor::InitOnBase}, .wave = 3});
  EXPECT_EQ(outside.State, stHeld);
  EXPECT_FALSE(outside.AIFactors.has(TAIFactor::freeze));
  EXPECT_FALSE(outside.Factors.has(TActFactor::InitOnBase));
  EXPECT_GE(outside.Y, 0);
  EXPECT_LE(outside.Y, 199);
  EXPECT_TRUE(Camp(1).EnemyWaiting.contains(21));
  EXPECT_FALSE(Camp(1).EnemyFrozen.contains(21));

  // Both late aircraft are fielded and waiting but neither counts as a fighter until released.
  EXPECT_EQ(Camp(2).Waiting, 2);
  EXPECT_EQ(Camp(2).FightersTotal, 0);
  EXPECT_EQ(Camp(2).FightersAlive, 0);
  EXPECT_EQ(Camp(2).Fielded, 2);
  EXPECT_TRUE(Camp(1).EnemyFighters.empty());
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// A unit already set on a runway or deck keeps that state and is seated at its height: 451 - 30
// for the B29 on ground, 439 - 17 for the ZERO21 on deck, standing still.
TEST_F(ActivationTest, AircraftOnRunwaysAndDecksSitOnTheirCentreLines) {
  TAct& u = world_->Units[6];
  Put(6, {.type = "B29"});
  u.State = stOnGround;
  Activate(6);
  EXPECT_EQ(u.Y, 451 - 30);
  Put(6, {.type = "ZERO21"});
  u.State = stOnDeck;
  Activate(6);
  EXPECT_EQ(u.Y, 439 - 17);
  EXPECT_EQ(u.Vx, 0);
}

// In EASY mode (NormalMode 0) computer aircraft of sides 2 and 0 lose one skill point, never below
// 1; side 1, normal mode and surface units keep their skill.
TEST_F(ActivationTest, ComputerEnemiesFlyWorseInEasyMode) {
  struct Case {
    std::uint8_t normalMode;
    const char* type;
    int side;
    int skill;
    int expected;
  };
  const Case cases[] = {
      {0, "ZERO21", 2, 3, 2}, {0, "ZERO21", 2, 1, 1}, {0, "ZERO21", 0, 4, 3},
      {0, "ZERO21", 1, 3, 3}, {1, "ZERO21", 2, 3, 3}, {0, "Tiger", 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.type << " side " << c.side << " mode " << int{c.normalMode});
    world_->NormalMode = c.normalMode;
    EXPECT_EQ(Activate(8, {.type = c.type, .side = c.side, .skill = c.skill}).Skill, c.expected);
  }
}

// Mission type 1 shortens side 1 fuel and takes side 2 fighters' bombs; type 2 does the reverse,
// sparing the player in slot 0, the Ju87D and any plane carrying rockets or an RPack. Types 0 and
// 3 change nothing. Without LessFuel a unit gets its type's fuel plus 5000.
TEST_F(ActivationTest, MissionTypesShortenFuelAndTakeBombs) {
  using F = TActFactor;
  struct Case {
    int missionType;
    int slot;
    const char* type;
    int side;
    ActFactorSet factors;
    bool lessFuel;
    bool noBomb;
  };
  const Case cases[] = {
      {0, 5, "ZERO21", 1, {}, false, false},
      {1, 5, "ZERO21", 1, {}, true, false},
      {1, 5, "ZERO21", 2, {}, false, true},
      {1, 5, "Ju87D", 2, {}, false, false},
      {2, 5, "ZERO21", 1, {}, false, true},
      {2, 0, "ZERO21", 1, {}, false, false},
      {2, 5, "Ju87D", 1, {}, false, false},
      {2, 5, "ZERO21", 1, {F::HaveRocket}, false, false},
      {2, 5, "ZERO21", 1, {F::HaveRPack}, false, false},
      {2, 5, "ZERO21", 2, {}, true, false},
      {3, 5, "ZERO21", 1, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.missionType << " " << c.type << " slot "
                                    << c.slot << " side " << c.side);
    missionType_ = c.missionType;
    const TFig& t = Type(c.type);
    const TAct& u = Activate(c.slot, {.type = c.type, .side = c.side, .factors = c.factors});
    EXPECT_EQ(u.Factors.has(F::LessFuel), c.lessFuel);
    EXPECT_EQ(u.Fuel, c.lessFuel ? t.Fuel : t.Fuel + 5000);
    EXPECT_EQ(u.Factors.has(F::Nobomb), c.noBomb);
    if (c.noBomb) {
      EXPECT_EQ(u.SubCount, 0);
    }
  }
}

// The first aircraft type flagged with oblique guns is searched for, so the test does not depend
// on one type's name.
TEST_F(ActivationTest, TypesWithObliqueGunsOnlyInterceptAndNeverStrafe) {
  int oblique = -1;
  for (int s = 0; s < units::kCatalogueSlots && oblique < 0; ++s) {
    const TFig& t = (*catalogue_)[s];
    if (t.IsAircraft && t.TypeFlags.has(units::TypeFlag::ObliqueGuns)) oblique = s;
  }
  ASSERT_GE(oblique, 0);
  // The name is copied because `Placed` keeps only the pointer.
  const std::string name = (*catalogue_)[oblique].Name;
  const TAct& u = Activate(2, {.type = name.c_str()});
  EXPECT_TRUE(u.AIFactors.has(TAIFactor::ICOnly));
  EXPECT_TRUE(u.AIFactors.has(TAIFactor::NoStrafe));
  EXPECT_FALSE(Activate(2, {.type = "ZERO21"}).AIFactors.has(TAIFactor::ICOnly));
}

// The chosen `PlayerFactors` apply to slot 0 only: the player's Typhoon gets rockets, 37 x 7,
// while the wingman in slot 1 keeps 30. The player is placed through `PlacePlayerPicture`, never
// `PlaceOnScreen`.
TEST_F(ActivationTest, ThePlayerGetsTheChosenSubWeaponAndIsPlacedOnScreen) {
  world_->PlayerFactors = {TActFactor::HaveRocket};
  const TAct& player = Activate(0, {.type = "Typhoon", .side = 1});
  EXPECT_EQ(player.SubWeapon, 37);
  EXPECT_EQ(player.SubCount, 7);
  EXPECT_EQ(hooks_.playerPlaced, 1);
  EXPECT_TRUE(hooks_.onScreen.empty());

  const TAct& wingman = Activate(1, {.type = "Typhoon", .side = 1});
  EXPECT_EQ(wingman.SubWeapon, 30);
  EXPECT_EQ(hooks_.playerPlaced, 1);
}

// With the player at 500 and a tank at 800, the offset to the player is 300 and the centre offset
// (800 + 18) - (500 + 17) = 301. CurrentUnit is the tank's slot during `PlaceOnScreen` and returns
// to 42 afterwards.
TEST_F(ActivationTest, OtherUnitsAreMeasuredAgainstThePlayerWithCurrentUnitSetMeanwhile) {
  Activate(0, {.type = "ZERO21", .side = 1, .x = 500});
  world_->CurrentUnit = 42;
  const TAct& tank = Activate(30, {.type = "Tiger", .x = 800});
  EXPECT_EQ(hooks_.onScreen, std::vector<int>{30});
  EXPECT_EQ(world_->CurrentUnit, 42);
  EXPECT_EQ(tank.DX[0], 300);
  EXPECT_EQ(tank.CentreDX[0], (800 + 18) - (500 + 17));
  EXPECT_EQ(tank.DY[0], tank.Y - world_->Units[0].Y);
}

// A Tiger is moved onto terrain, stands at 461 - 32 and may roam its whole run less its width of
// 36, so 0 to 9564. It starts still and facing nowhere.
TEST_F(ActivationTest, GroundVehicleStandsOnTheGroundInItsZone) {
  hooks_.span = {0, 9600};
  const TAct& u = Activate(40, {.type = "Tiger", .side = 2, .x = 2000});
  EXPECT_EQ(hooks_.relocated, std::vector<int>{40});
  EXPECT_EQ(u.State, stGround);
  EXPECT_EQ(u.Y, 461 - 32);
  EXPECT_EQ(u.ZoneLeft, 0);
  EXPECT_EQ(u.ZoneRight, 9600 - 36);
  EXPECT_EQ(u.Facing, 0);
  EXPECT_EQ(u.Vx, 0);
  EXPECT_EQ(u.MaxHitPoints, 180);
  EXPECT_EQ(u.GunAmmo, 25);
  EXPECT_EQ(u.Fuel, 5000);
  EXPECT_EQ(u.AIRole, 2);
  EXPECT_EQ(u.HostileToPlayer, 0);
  EXPECT_EQ(hooks_.labels, (std::vector<std::pair<int, int>>{{40, 3036}}));

  EXPECT_EQ(Camp(2).Fielded, 1);
  EXPECT_EQ(Camp(2).GroundTotal, 1);
  EXPECT_EQ(Camp(2).GroundAlive, 1);
  EXPECT_EQ(Camp(2).VehiclesTotal, 1);
  EXPECT_EQ(Camp(2).VehiclesAlive, 1);
  EXPECT_TRUE(Camp(1).EnemyGround.contains(40));
  EXPECT_TRUE(Camp(1).EnemyVehicles.contains(40));
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());

  Activate(41, {.type = "Tiger", .side = 1});
  EXPECT_EQ(hooks_.labels.back(), std::make_pair(41, 3037));
}

// Surface units stay at facing 0 unless told a way; GoRight wins over GoLeft, and their speed is 5
// in the facing's direction.
TEST_F(ActivationTest, SurfaceUnitsStartStandingUnlessToldWhichWayToGo) {
  using A = TAIFactor;
  struct Case {
    AIFactorSet ai;
    int facing;
  };
  const Case cases[] = {
      {{}, 0}, {{A::GoLeft}, -1}, {{A::GoRight}, 1}, {{A::GoLeft, A::GoRight}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    const TAct& u = Activate(40, {.type = "Tiger", .ai = c.ai});
    EXPECT_EQ(u.Facing, c.facing);
    EXPECT_EQ(u.Vx, c.facing * 5);
  }
}

// Zone defence narrows the zone to 320 pixels each side of x 2000, giving 1680 to 2320; active
// defence keeps the terrain span. A camp's closed edge puts that end one pixel inside the map, 1
// or `kMapWidth - 1`, instead of the terrain's.
TEST_F(ActivationTest, MovementZoneIsCutByDefenceAndClosedEdges) {
  using A = TAIFactor;
  struct Case {
    const char* what;
    TerrainSpan span;
    AIFactorSet ai;
    CampEscFactorSet escape;
    int left, right;
  };
  const Case cases[] = {
      {"whole run", {-1320, 11000}, {}, kDefaultEscape, -1320, 11000 - 36},
      {"zone defence", {-1320, 11000}, {A::ZoneDefense}, kDefaultEscape, 1680, 2320},
      {"active defence", {1900, 2100}, {A::ActiveDefense}, kDefaultEscape, 1900, 2100 - 36},
      {"closed edges",
       {-1320, 11000},
       {},
       {TCampEscFactor::NoL, TCampEscFactor::NoR},
       1,
       kMapWidth - 1},
      {"closed left only", {-1320, 11000}, {}, {TCampEscFactor::NoL}, 1, 11000 - 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks_.span = c.span;
    Camp(2).Escape = c.escape;
    const TAct& u = Activate(40, {.type = "Tiger", .side = 2, .x = 2000, .ai = c.ai});
    EXPECT_EQ(u.ZoneLeft, c.left);
    EXPECT_EQ(u.ZoneRight, c.right);
  }
}

// An airborne trooper keeps the height it was given (120) and is not moved onto terrain, yet
// counts as a vehicle.
TEST_F(ActivationTest, ParatroopsKeepTheirHeightAndAreNotRelocated) {
  TAct& u = world_->Units[50];
  Put(50, {.type = "USInf", .side = 1, .factors = {TActFactor::AirBorne}});
  u.Y = 120;
  Activate(50);
  EXPECT_EQ(u.Y, 120);
  EXPECT_TRUE(hooks_.relocated.empty());
  EXPECT_EQ(Camp(1).VehiclesTotal, 1);
}

// Each surface kind stands at 461 less its half height and is counted in ground and, where it
// applies, in vehicles, ships or command; a carrier is both ship and command.
TEST_F(ActivationTest, EachSurfaceKindIsCountedInItsClasses) {
  struct Case {
    const char* type;
    int y;
    bool ground, vehicles, ships, command;
    bool fielded;
  };
  const Case cases[] = {
      {"Tiger", 461 - 32, true, true, false, false, true},
      {"USInf", 461 - 16, true, true, false, false, true},
      {"Destroyer", 461 - 40, true, false, true, false, true},
      {"Carrier", 461 - 48, true, false, true, true, true},
      {"HQ", 461 - 40, true, false, false, true, true},
      {"AAC", 461 - 32, true, false, false, false, true},
      {"GasTank", 461 - 40, true, false, false, false, true},
      // A runway is ground to land on: no unit to count or to fight.
      {"AirPort", 458, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh world per kind, so each count can only be 0 or 1.
    SetUp();
    const TAct& u = Activate(60, {.type = c.type, .side = 2});
    EXPECT_EQ(u.State, stGround);
    EXPECT_EQ(u.Y, c.y);
    const TCamp& own = Camp(2);
    const TCamp& enemy = Camp(1);
    EXPECT_EQ(own.GroundTotal, int{c.ground});
    EXPECT_EQ(own.GroundAlive, int{c.ground});
    EXPECT_EQ(enemy.EnemyGround.contains(60), c.ground);
    EXPECT_EQ(own.VehiclesTotal, int{c.vehicles});
    EXPECT_EQ(enemy.EnemyVehicles.contains(60), c.vehicles);
    EXPECT_EQ(own.ShipsTotal, int{c.ships});
    EXPECT_EQ(own.ShipsAlive, int{c.ships});
    EXPECT_EQ(enemy.EnemyShips.contains(60), c.ships);
    EXPECT_EQ(own.CommandTotal, int{c.command});
    EXPECT_EQ(own.CommandAlive, int{c.command});
    EXPECT_EQ(enemy.EnemyCommand.contains(60), c.command);
    EXPECT_EQ(own.Fielded, int{c.fielded});
    EXPECT_TRUE(CheckSideInvariants(*world_).empty());
  }
}

// The first type flagged as a water structure is searched for; it is counted in its own class and
// also as ground.
TEST_F(ActivationTest, WaterStructuresHaveTheirOwnCount) {
  int slot = -1;
  for (int s = 0; s < units::kCatalogueSlots && slot < 0; ++s) {
    if ((*catalogue_)[s].TypeFlags.has(units::TypeFlag::WaterStructure)) slot = s;
  }
  ASSERT_GE(slot, 0);
  const std::string name = (*catalogue_)[slot].Name;
  Activate(70, {.type = name.c_str(), .side = 1});
  EXPECT_EQ(Camp(1).WaterStructuresTotal, 1);
  EXPECT_EQ(Camp(1).WaterStructuresAlive, 1);
  EXPECT_TRUE(Camp(2).EnemyWaterStructures.contains(70));
  EXPECT_TRUE(Camp(2).EnemyGround.contains(70));
}

// The Target factor counts an airfield, a fighter and a later-wave tank alike.
TEST_F(ActivationTest, TargetsAreCountedWhateverTheirKind) {
  Activate(10, {.type = "AirPort", .factors = {TActFactor::Target}});
  Activate(11, {.type = "ZERO21", .factors = {TActFactor::Target}});
  Activate(12, {.type = "Tiger", .factors = {TActFactor::Target}, .wave = 2});
  EXPECT_EQ(Camp(2).TargetsTotal, 3);
  EXPECT_EQ(Camp(2).TargetsAlive, 3);
  EXPECT_TRUE(Camp(1).EnemyTargets.contains(10));
  EXPECT_TRUE(Camp(1).EnemyTargets.contains(11));
  EXPECT_TRUE(Camp(1).EnemyTargets.contains(12));
}

// Inside the map means x from 0 to `kMapWidth - 1`: at `kMapWidth - 1` the tank stands frozen and
// counts at once. At -1 it is held: listed as ground and waiting, but not yet in GroundTotal or
// the vehicle list, and counted as waiting.
TEST_F(ActivationTest, LaterWaveGroundUnitsStandFrozenInsideOrAreHeldOutside) {
  const TAct& inside = Activate(80, {.type = "Tiger", .x = kMapWidth - 1, .wave = 2});
  EXPECT_EQ(inside.State, stGround);
  EXPECT_TRUE(inside.AIFactors.has(TAIFactor::freeze));
  EXPECT_EQ(Camp(2).GroundTotal, 1);
  EXPECT_EQ(Camp(2).VehiclesTotal, 1);
  EXPECT_EQ(Camp(2).Waiting, 0);

  const TAct& outside = Activate(81, {.type = "Tiger", .x = -1, .wave = 2});
  EXPECT_EQ(outside.State, stHeld);
  EXPECT_FALSE(outside.AIFactors.has(TAIFactor::freeze));
  EXPECT_EQ(Camp(2).GroundTotal, 1);
  EXPECT_EQ(Camp(2).VehiclesTotal, 1);
  EXPECT_EQ(Camp(2).Waiting, 1);
  EXPECT_TRUE(Camp(1).EnemyGround.contains(81));
  EXPECT_TRUE(Camp(1).EnemyWaiting.contains(81));
  EXPECT_FALSE(Camp(1).EnemyVehicles.contains(81));
  EXPECT_EQ(Camp(2).Fielded, 2);
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// HighestUnit starts at 0 so the test can show which slots raise it.
TEST_F(ActivationTest, EmptySlotsCarriedTroopsAndWrecksAreOnlyTidied) {
  world_->HighestUnit = 0;

  // A slot never placed as a unit, though it names a type, is set empty with no hit points, facing
  // right and the type's half width of 18.
  TAct& empty = world_->Units[90];
  empty.TypeIndex = FindUnitType(*catalogue_, "Tiger");
  empty.HitPoints = 50;
  empty.Facing = -1;
  Activate(90);
  EXPECT_EQ(empty.State, stEmpty);
  EXPECT_EQ(empty.HitPoints, 0);
  EXPECT_EQ(empty.Facing, 1);
  EXPECT_EQ(empty.HalfWidth, 18);

  // Carried troops count as fielded but wait, empty, until they are unloaded.
  TAct& troop = world_->Units[91];
  Put(91, {.type = "USInf", .side = 1, .factors = {TActFactor::Embark}});
  troop.State = stHeld;
  Activate(91);
  EXPECT_EQ(troop.State, stEmpty);
  EXPECT_EQ(troop.HitPoints, 0);
  EXPECT_EQ(Camp(1).Fielded, 1);

  // Neither the empty slot nor the carried troop raises HighestUnit or enters Spawned, and nothing
  // is relocated.
  EXPECT_EQ(world_->HighestUnit, 0);
  EXPECT_FALSE(world_->Spawned.contains(90));
  EXPECT_FALSE(world_->Spawned.contains(91));
  EXPECT_TRUE(hooks_.relocated.empty());

  // A wreck the mission placed is moved onto its terrain and kept in the pass.
  TAct& wreck = world_->Units[92];
  Put(92, {.type = "Tiger", .factors = {TActFactor::AlreadyDead}});
  wreck.State = stEmpty;
  wreck.WreckShown = 1;
  Activate(92);
  EXPECT_EQ(hooks_.relocated, std::vector<int>{92});
  EXPECT_EQ(world_->HighestUnit, 92);
  EXPECT_EQ(wreck.HitPoints, 0);
  EXPECT_EQ(wreck.WreckShown, 1);
  EXPECT_EQ(Camp(2).GroundTotal, 0);
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// Neutral units are counted in camp 0 and listed in camp 3, are not fielded, and are not hostile
// to the player.
TEST_F(ActivationTest, NeutralUnitsAreCountedInRecordZeroAndListedInRecordThree) {
  Activate(100, {.type = "ZERO21", .side = 0});
  Activate(101, {.type = "Tiger", .side = 0});
  EXPECT_EQ(Camp(0).FightersTotal, 1);
  EXPECT_EQ(Camp(0).GroundTotal, 1);
  EXPECT_EQ(Camp(0).Fielded, 0);
  EXPECT_TRUE(Camp(3).EnemyFighters.contains(100));
  EXPECT_TRUE(Camp(3).EnemyGround.contains(101));
  EXPECT_EQ(world_->Units[100].HostileToPlayer, 0);
  EXPECT_TRUE(Camp(1).EnemyFighters.empty());
  EXPECT_TRUE(Camp(2).EnemyFighters.empty());
  EXPECT_TRUE(CheckSideInvariants(*world_).empty());
}

// Sides outside 0 to 2 still get a state but touch no camp; slots 256 and -1 are passed over, so
// HighestUnit stays at 111.
TEST_F(ActivationTest, StraySidesAndSlotsTouchNoRecord) {
  Activate(110, {.type = "Tiger", .side = 7});
  Activate(111, {.type = "ZERO21", .side = -2});
  EXPECT_EQ(world_->Units[110].State, stGround);
  EXPECT_EQ(world_->Units[111].State, stFlying);
  for (const TCamp& c : world_->Camps) {
    EXPECT_EQ(c.GroundTotal + c.FightersTotal + c.Fielded, 0);
    EXPECT_TRUE(c.EnemyGround.empty());
    EXPECT_TRUE(c.EnemyFighters.empty());
  }
  Activate(256);
  Activate(-1);
  EXPECT_EQ(world_->HighestUnit, 111);
}

// Temperament and starting height are combined into one number per slot so that both must repeat
// for the same seed and differ for another.
TEST_F(ActivationTest, TemperamentComesFromTheGivenGeneratorAlone) {
  auto run = [&](std::uint64_t seed) {
    SetUp();
    rng_.reseed(seed);
    std::vector<int> out;
    for (int slot = 1; slot < 40; ++slot) {
      const TAct& u = Activate(slot, {.type = "ZERO21"});
      out.push_back(u.Temperament * 1000 + u.Y);
    }
    return out;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

// Seven aircraft whose states and exit settings are set after activation; `CountUnitsInCombat`
// then recounts each side's units in combat.
TEST_F(ActivationTest, UnitsFlyingOutForGoodLeaveTheInCombatCounts) {
  struct Flyer {
    const char* type;
    int side;
    std::int8_t state;
    int exitDirection;
    int wandering;
  };
  const Flyer flyers[] = {
      {"ZERO21", 1, stFlying, 0, 0},   // fighting
      {"ZERO21", 1, stFlying, 1, 0},   // leaving for good
      {"ZERO21", 1, stFlying, -1, 1},  // only wandering off
      {"ZERO21", 1, stLeaving, 1, 0},  // already past the edge
      {"B29", 1, stFlying, -1, 0},     // leaving for good
      {"ZERO21", 2, stFlying, 1, 0},   // leaving for good
      {"ZERO21", 0, stFlying, 1, 0},   // neutral: no camp to count in
  };
  int slot = 1;
  for (const Flyer& f : flyers) {
    TAct& u = Activate(slot++, {.type = f.type, .side = f.side});
    u.State = f.state;
    u.ExitDirection = f.exitDirection;
    u.Wandering = f.wandering;
  }
  // Camp 0 has nothing to count, so its preset 9 must survive the recount.
  Camp(0).FightersInCombat = 9;

  // Three runs give the same numbers, so the in-combat counts are rebuilt each time rather than
  // added to.
  for (int frame = 0; frame < 3; ++frame) {
    CountUnitsInCombat(*world_, *catalogue_);
    // Side 1's four ZERO21s are alive, but only three are in combat; the leaving B29 adds no
    // bomber in combat.
    EXPECT_EQ(Camp(1).FightersAlive, 4);
    EXPECT_EQ(Camp(1).FightersInCombat, 3);
    EXPECT_EQ(Camp(1).BombersInCombat, 0);
    EXPECT_EQ(Camp(2).FightersInCombat, 0);
    EXPECT_EQ(Camp(0).FightersInCombat, 9);
  }
}

// A full table of random units, as a mission of any shape might place them:
// after activating every slot the sets obey their rules and each class count
// matches its set.
TEST_F(ActivationTest, AFullTableOfRandomUnitsKeepsTheRecordsConsistent) {
  using F = TActFactor;
  using A = TAIFactor;
  // Types cover fighters, bombers, a transport, surface units, buildings, an airfield and a
  // trench, so every class and the uncounted airfield appear.
  const char* const types[] = {"ZERO21", "Typhoon", "B29",    "C47",     "Ju87D",
                               "Tiger",  "USInf",   "AAC",    "Carrier", "Destroyer",
                               "HQ",     "AirPort", "Trench", "GasTank"};
  const F unitFactors[] = {F::Target, F::HalfHP,     F::QuartHP, F::CinematicStar,
                           F::Nobomb, F::HaveRocket, F::AirBorne};
  const A aiFactors[] = {A::freeze, A::GoLeft, A::GoRight, A::ZoneDefense};
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    common::Rng pick(seed);
    world_->NormalMode = static_cast<std::uint8_t>(pick.below(2));
    missionType_ = pick.below(4);
    for (int slot = 0; slot < kUnitSlots; ++slot) {
      Placed p{.type = types[pick.below(std::size(types))]};
      // Slot 0 is always side 1 so it is the player; others are spread over sides 0 to 2.
      p.side = slot == 0 ? 1 : pick.below(3);
      // x runs from -2000 to `kMapWidth` + 1999, so units fall inside and outside the map.
      p.x = pick.below(kMapWidth + 4000) - 2000;
      p.wave = 1 + pick.below(3);
      p.skill = 1 + pick.below(5);
      for (F f : unitFactors) {
        if (pick.below(6) == 0) p.factors.add(f);
      }
      for (A a : aiFactors) {
        if (pick.below(6) == 0) p.ai.add(a);
      }
      Put(slot, p);
      // About one slot in ten is forced empty or held before activation.
      const int roll = pick.below(20);
      if (roll == 0) world_->Units[slot].State = stEmpty;
      if (roll == 1) world_->Units[slot].State = stHeld;
    }
    // All slots are written before any is activated.
    for (int slot = 0; slot < kUnitSlots; ++slot) Activate(slot);

    EXPECT_EQ(CheckSideInvariants(*world_), std::vector<std::string>{});
    for (int side = 0; side <= 2; ++side) {
      SCOPED_TRACE(side);
      const TCamp& own = Camp(side);
      // Counts of side `side` are compared with the listings in camp `3 - side`.
      const TCamp& listing = Camp(3 - side);
      EXPECT_EQ(own.FightersTotal, listing.EnemyFighters.count());
      EXPECT_EQ(own.BombersTotal, listing.EnemyBombers.count());
      EXPECT_EQ(own.VehiclesTotal, listing.EnemyVehicles.count());
      EXPECT_EQ(own.ShipsTotal, listing.EnemyShips.count());
      EXPECT_EQ(own.CommandTotal, listing.EnemyCommand.count());
      EXPECT_EQ(own.TargetsTotal, listing.EnemyTargets.count());
      EXPECT_EQ(own.Waiting, listing.EnemyWaiting.count());
      // Held ground units are listed at once but counted on their release.
      int groundInBattle = 0;
      for (int slot = 0; slot < kUnitSlots; ++slot) {
        const TAct& u = world_->Units[slot];
        if (u.Side != side) continue;
        if (u.State == stHeld) {
          EXPECT_TRUE(listing.EnemyWaiting.contains(slot)) << slot;
        }
        if (listing.EnemyGround.contains(slot) && u.State != stHeld) ++groundInBattle;
      }
      EXPECT_EQ(own.GroundTotal, groundInBattle);
    }
  }
}

// Each case breaks one rule on an otherwise sound world with a side 2 Tiger in slot 5 and checks
// the checker reports exactly that one rule in its wording.
TEST_F(ActivationTest, InvariantCheckerNamesEachBrokenRule) {
  struct Case {
    const char* what;
    void (*breakIt)(World&);
    const char* expected;
  };
  const Case cases[] = {
      {"two classes", [](World& w) { w.Camps[1].EnemyFighters.add(5); },
       "record 1, slot 5: in more than one of fighters, bombers, ground"},
      {"vehicle outside ground",
       [](World& w) {
         w.Units[6].Side = 2;
         w.Camps[1].EnemyVehicles.add(6);
       },
       "record 1, slot 6: in EnemyVehicles but not in EnemyGround"},
      {"ship outside ground",
       [](World& w) {
         w.Units[6].Side = 2;
         w.Camps[1].EnemyShips.add(6);
       },
       "record 1, slot 6: in EnemyShips but not in EnemyGround"},
      {"listed by its own side", [](World& w) { w.Camps[2].EnemyTargets.add(5); },
       "record 2, slot 5: in EnemyTargets but of side 2"},
      {"negative counter", [](World& w) { w.Camps[2].Waiting = -1; }, "record 2: Waiting is -1"},
      {"more alive than entered", [](World& w) { w.Camps[2].ShipsAlive = 1; },
       "record 2: ShipsAlive 1 above ShipsTotal 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Activate(5, {.type = "Tiger", .side = 2});
    ASSERT_TRUE(CheckSideInvariants(*world_).empty());
    c.breakIt(*world_);
    EXPECT_EQ(CheckSideInvariants(*world_), std::vector<std::string>{c.expected});
  }
}

}  // namespace
}  // namespace avn::world
