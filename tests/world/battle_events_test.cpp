// Reinforcement waves, troop landings, paratroops, captures and the
// destination check, on small battles built by hand.
#include <gtest/gtest.h>

#include "tests/world/battle_fixture.h"
#include "world/captures.h"
#include "world/invariants.h"
#include "world/troops.h"
#include "world/waves.h"

namespace avn::world {
namespace {

using testing::BattleFixture;
using testing::MessageTexts;

class BattleEventsTest : public BattleFixture {
 protected:
  // Writes what placement writes for a unit riding in `carrier`.
  TAct& Embark(int slot, const char* type, int carrier, TActFactor how) {
    TAct& u = Put(slot, type, world_->Units[carrier].Side, world_->Units[carrier].X);
    u.State = stHeld;
    u.Factors.add(how);
    world_->Units[carrier].Carried.add(slot);
    TCamp& own = world_->Camps[u.Side];
    TCamp& listing = world_->Camps[ListingSide(u.Side)];
    listing.EnemyAboard.add(slot);
    listing.EnemyWaiting.add(slot);
    ++own.Waiting;
    ++own.Fielded;
    Activate(slot);
    return u;
  }

  void ExpectSoundRecords() {
    // Each broken rule becomes its own failure so all of them are shown at once.
    for (const std::string& broken : CheckSideInvariants(*world_)) ADD_FAILURE() << broken;
  }

  TCamp& Camp(int side) { return world_->Camps[side]; }
};

// ---- Waves -------------------------------------------------------------

struct WaveCase {
  const char* name;
  int seconds;      // battle time of the check
  int waveTime;     // time of wave 2
  bool unitInWave;  // whether side 1 has a unit in wave 2
  bool eieDecided;  // the unit has EIE and the battle is decided
  bool released;
  int nextWave;
  bool message;
};

class WaveReleaseTest : public BattleEventsTest, public ::testing::WithParamInterface<WaveCase> {};

// Wave 2 lives in `Waves[1]`. A unit outside wave 2 is given wave 3 so it stays held.
// `ReleaseWaves` runs twice to show a due wave is released and announced only once and NextWave
// then moves on, e.g. from 2 to 3.
TEST_P(WaveReleaseTest, ReleasesOnlyWhenDueAndMovesOn) {
  const WaveCase& c = GetParam();
  Camp(1).WaveCount = 2;
  Camp(1).NextWave = 2;
  Camp(1).Waves[1] = {c.waveTime, "第二波到着"};
  Camp(2).NextWave = 2;  // side 2 has no second wave
  Place(0, "ZERO21", 1, 2000);
  TAct& tank = Put(5, "Tiger", 1, -400);
  tank.Wave = c.unitInWave ? 2 : 3;
  if (c.eieDecided) {
    tank.AIFactors.add(TAIFactor::EIE);
    world_->TimeResult = 1;
  }
  Activate(5);
  ASSERT_EQ(tank.State, stHeld);

  // Frames run 60 to the second, so 59 seconds is frame 3540, one second before a wave due at 60.
  world_->BattleFrame = c.seconds * 60;
  ReleaseWaves(*ctx_);
  ReleaseWaves(*ctx_);

  EXPECT_EQ(tank.State == stGround, c.released);
  EXPECT_EQ(Camp(1).NextWave, c.nextWave);
  EXPECT_EQ(Camp(2).NextWave, 2);
  EXPECT_EQ(world_->Messages.centresPosted(), c.message ? 1 : 0);
  EXPECT_EQ(Rec().sounds.size(), c.released ? 1u : 0u);
  // Waiting is 1 whenever the tank is still held: in wave 2 but not released, or in wave 3; it is
  // 0 only after release.
  EXPECT_EQ(Camp(1).Waiting, c.unitInWave && !c.released ? 1 : (c.unitInWave ? 0 : 1));
  ExpectSoundRecords();
}

INSTANTIATE_TEST_SUITE_P(
    Waves, WaveReleaseTest,
    ::testing::Values(WaveCase{"NotYetDue", 59, 60, true, false, false, 2, false},
                      WaveCase{"DueReleasedOnce", 60, 60, true, false, true, 3, true},
                      WaveCase{"NothingInWaveStillAdvances", 60, 60, false, false, false, 3, false},
                      WaveCase{"EieAfterResultPassedOver", 90, 60, true, true, false, 3, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The first wave's comment is posted with no units in it; the second wave's is posted after it
// with the side's picture 2, so the last centre message is the reinforcements'.
TEST_F(BattleEventsTest, FirstWaveCommentShowsWithoutUnitsAndLaterWavesWithThePicture) {
  Camp(1).WaveCount = 1;
  Camp(1).Waves[0] = {0, "作戦開始"};
  Camp(2).WaveCount = 2;
  Camp(2).NextWave = 2;
  Camp(2).Waves[1] = {0, "敵増援"};
  Place(0, "ZERO21", 1, 2000);
  TAct& late = Put(9, "ZERO21", 2, -300);
  late.Wave = 2;
  Activate(9);

  ReleaseWaves(*ctx_);
  // Both are shown in turn; the reinforcements' with their side's emblem.
  EXPECT_EQ(world_->Messages.centresPosted(), 2);
  EXPECT_EQ(world_->Messages.centre().Text, "敵増援");
  EXPECT_EQ(world_->Messages.centre().Picture, 2);
}

struct LateAircraftCase {
  const char* name;
  int x;
  bool onBase;  // seated on a runway as the placement seats it
  UnitState before;
  UnitState after;
  bool moving;
};

class LateAircraftTest : public BattleEventsTest,
                         public ::testing::WithParamInterface<LateAircraftCase> {};

TEST_P(LateAircraftTest, WaitsUntilItsWaveThenEnters) {
  const LateAircraftCase& c = GetParam();
  Camp(2).WaveCount = 2;
  Camp(2).NextWave = 2;
  Camp(2).Waves[1] = {30, ""};
  Place(0, "ZERO21", 1, 2000);
  TAct& a = Put(9, "P51D", 2, c.x);
  a.Wave = 2;
  if (c.onBase) Place(8, "AirPort", 2, c.x);
  Activate(9);
  // Seated on the airfield after activation, since activation itself gives the late aircraft its
  // wave state.
  if (c.onBase) {
    a.State = stOnGround;
    a.CarrierUnit = 8;
    world_->Units[8].Carried.add(9);
  }
  EXPECT_EQ(a.State, c.before);
  EXPECT_TRUE(Camp(1).EnemyWaiting.contains(9));
  EXPECT_EQ(Camp(2).Waiting, 1);
  EXPECT_FALSE(Camp(1).EnemyFighters.contains(9));
  // The checker is built before the release and compares the world after it, so it can judge the
  // change.
  InvariantChecker checker(*world_);

  // Wave 2 falls due at 30 seconds, frame 1800, which becomes ActiveSince.
  world_->BattleFrame = 30 * 60;
  ReleaseWaves(*ctx_);

  EXPECT_EQ(a.State, c.after);
  EXPECT_FALSE(a.AIFactors.has(TAIFactor::freeze));
  EXPECT_FALSE(Camp(1).EnemyWaiting.contains(9));
  EXPECT_FALSE(Camp(1).EnemyFrozen.contains(9));
  EXPECT_TRUE(Camp(1).EnemyFighters.contains(9));
  EXPECT_EQ(Camp(2).Waiting, 0);
  EXPECT_EQ(Camp(2).FightersAlive, 1);
  EXPECT_EQ(a.ActiveSince, 30 * 60);
  EXPECT_EQ(a.Vx != 0, c.moving);
  if (c.moving) {
    EXPECT_GT(a.Vx, 0) << "flies in toward the map";
    EXPECT_LT(a.Y, a.GroundY) << "flies above the ground";
  }
  EXPECT_EQ(checker.Check(*world_), std::vector<std::string>{});
  ExpectSoundRecords();
}

INSTANTIATE_TEST_SUITE_P(
    Waves, LateAircraftTest,
    ::testing::Values(
        LateAircraftCase{"OnABaseInsideMapTakesOffLater", 3000, true, stOnGround, stOnGround, false},
        // No base carries it: standing "on a base" would leave it carried by
        // nobody, so it comes in flying.
        LateAircraftCase{"InTheOpenInsideMapComesInFlying", 3000, false, stGround, stFlying, true},
        LateAircraftCase{"OutsideMapEntersFlying", -500, false, stHeld, stFlying, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BattleEventsTest, HeldShipJoinsTheGroundCountsOnRelease) {
  // An all-sea terrain string, so a battleship can sail; Waves[2] is wave 3, due at 10 seconds,
  // frame 600.
  Reset("海海海海海");
  Camp(2).WaveCount = 3;
  Camp(2).NextWave = 3;
  Camp(2).Waves[2] = {10, "艦隊到着"};
  Place(0, "ZERO21", 1, 2000);
  TAct& ship = Put(12, "BattleShip", 2, MapWidth() + 300);
  ship.Wave = 3;
  Activate(12);
  ASSERT_EQ(ship.State, stHeld);
  // While held, the ship is not in the ground count; on release it joins ground, ships and command
  // at once.
  EXPECT_EQ(Camp(2).GroundAlive, 0);

  world_->BattleFrame = 600;
  ReleaseWaves(*ctx_);
  EXPECT_EQ(ship.State, stGround);
  EXPECT_EQ(Camp(2).GroundAlive, 1);
  EXPECT_EQ(Camp(2).ShipsAlive, 1);
  EXPECT_EQ(Camp(2).CommandAlive, 1);
  EXPECT_TRUE(Camp(1).EnemyShips.contains(12));
  EXPECT_TRUE(Camp(1).EnemyCommand.contains(12));
  EXPECT_EQ(Rec().sounds, std::vector<int>{35});
  ExpectSoundRecords();
}

// ---- Landings and paratroops --------------------------------------------

// Facing right the bow is the ship's right end: the row starts 100 pixels
// beyond it, on the shore, not inside the hull.
TEST_F(BattleEventsTest, TroopShipLandsARowAheadOfTheBow) {
  // Ship at 1000 facing right with three infantry of width w: they land at bow + 100, bow + 100 +
  // w and bow + 100 + 2w, where bow is 1000 plus the ship's width.
  Place(0, "ZERO21", 1, 4000);
  TAct& ship = Place(20, "TroopShip", 1, 1000);
  ship.Facing = 1;
  for (int s = 21; s <= 23; ++s) Embark(s, "USInf", 20, TActFactor::Embark);
  const int waitingBefore = Camp(1).Waiting;
  const int fieldedBefore = Camp(1).Fielded;
  const int w = Type(world_->Units[21]).Width;
  const int bow = 1000 + Type(ship).Width;

  LandTroops(*ctx_, 20);

  for (int c = 0; c < 3; ++c) {
    const TAct& u = world_->Units[21 + c];
    EXPECT_EQ(u.X, bow + 100 + c * w) << "unit " << c;
    EXPECT_EQ(u.State, stGround);
    EXPECT_TRUE(Camp(2).EnemyVehicles.contains(21 + c));
  }
  EXPECT_TRUE(ship.Carried.empty());
  EXPECT_TRUE(Camp(2).EnemyAboard.empty());
  // Landing takes the troops out of Waiting but not out of Fielded, since they were fielded when
  // embarked.
  EXPECT_EQ(Camp(1).Waiting, waitingBefore - 3);
  EXPECT_EQ(Camp(1).Fielded, fieldedBefore);
  EXPECT_EQ(Rec().sounds, std::vector<int>{19});
  ASSERT_EQ(world_->Messages.posted(), 1);
  ExpectSoundRecords();
}

// Facing left, the row starts 100 pixels left of the ship's x: 3000 - 100 = 2900, then 2900 - w.
TEST_F(BattleEventsTest, TroopShipFacingLeftLandsToItsLeft) {
  Place(0, "ZERO21", 1, 4000);
  TAct& ship = Place(20, "TroopShip", 2, 3000);
  ship.Facing = -1;
  Embark(21, "USInf", 20, TActFactor::Embark);
  Embark(22, "USInf", 20, TActFactor::Embark);
  LandTroops(*ctx_, 20);
  const int w = Type(world_->Units[21]).Width;
  EXPECT_EQ(world_->Units[21].X, 2900);
  EXPECT_EQ(world_->Units[22].X, 2900 - w);
}

struct DropCase {
  const char* name;
  int x;  // the transport's x; the drop may lie outside the map
};

class ParatroopDropTest : public BattleEventsTest,
                          public ::testing::WithParamInterface<DropCase> {};

// Four troopers plus one carrying Target drop from a transport at height 100: each lands in the
// transport's width and within 15 pixels of its height, 85 to 114, and keeps AirBorne.
TEST_P(ParatroopDropTest, TroopersLeaveUnderTheTransportAndSink) {
  Place(0, "ZERO21", 1, 4000);
  TAct& t = Place(30, "C47", 1, GetParam().x);
  t.Y = 100;
  for (int s = 31; s <= 34; ++s) Embark(s, "USInf", 30, TActFactor::AirBorne);
  Embark(35, "USInf", 30, TActFactor::AirBorne).Factors.add(TActFactor::Target);
  // The target trooper is counted in advance as it would have been at placement, so the drop must
  // not count it again.
  Camp(1).TargetsAlive = Camp(1).TargetsTotal = 1;

  DropParatroops(*ctx_, 30);

  for (int s = 31; s <= 35; ++s) {
    const TAct& u = world_->Units[s];
    EXPECT_EQ(u.State, stGround);
    EXPECT_TRUE(u.Factors.has(TActFactor::AirBorne));
    EXPECT_GE(u.X, t.X);
    EXPECT_LT(u.X, t.X + 2 * t.HalfWidth);
    EXPECT_GE(u.Y, 85);
    EXPECT_LE(u.Y, 114);
  }
  EXPECT_TRUE(t.Carried.empty());
  EXPECT_EQ(Camp(1).TargetsTotal, 1) << "the trooper is counted as a target once";
  EXPECT_EQ(Rec().sounds, std::vector<int>{20});

  // They come down through the frame's own movement.
  world_->CurrentUnit = 31;
  const int y = world_->Units[31].Y;
  DescendParatroop(*ctx_);
  EXPECT_EQ(world_->Units[31].Y, y + 1);
  ExpectSoundRecords();
}

INSTANTIATE_TEST_SUITE_P(Troops, ParatroopDropTest,
                         ::testing::Values(DropCase{"OverTheMap", 3000},
                                           DropCase{"BeyondTheLeftEdge", -700},
                                           DropCase{"BeyondTheRightEdge", 11000}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The ship lists itself and the player as carried; landing moves only the infantry, leaves the
// ship at 1000 and the player at 4000, and empties Carried.
TEST_F(BattleEventsTest, CarrierCarryingItselfOrThePlayerUnloadsOnlyTroops) {
  Place(0, "ZERO21", 1, 4000);
  TAct& ship = Place(20, "TroopShip", 1, 1000);
  ship.Facing = 1;
  ship.Carried.add(20);
  ship.Carried.add(0);
  Embark(21, "USInf", 20, TActFactor::Embark);
  LandTroops(*ctx_, 20);
  EXPECT_EQ(ship.State, stGround);
  EXPECT_EQ(ship.X, 1000);
  EXPECT_EQ(world_->Units[0].X, 4000);
  EXPECT_EQ(world_->Units[21].X, 1000 + Type(ship).Width + 100);
  EXPECT_TRUE(ship.Carried.empty());
}

// ---- Captures ----------------------------------------------------------

struct CaptureCase {
  const char* name;
  const char* base;
  int baseSide;
  int gap;  // centre distance from the capturer
  bool captured;
  int groundAlive1;  // side 1's ground count afterwards (capturer and base)
  int commandAlive1;
  int commandAlive2;
  const char* message;
};

class CaptureTest : public BattleEventsTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTest, BaseChangesHandsWithinReach) {
  const CaptureCase& c = GetParam();
  Camp(1).SideName = "米軍";
  Place(0, "ZERO21", 1, 6000);
  TAct& base = Place(40, c.base, c.baseSide, 3000);
  TAct& inf = Place(41, "USInf", 1, 0);
  // Places the infantry's centre `gap` pixels left of the base's centre (right when negative), so
  // StickX steers toward the base by the gap's sign.
  inf.X = base.X + base.HalfWidth - inf.HalfWidth - c.gap;
  inf.CaptureTarget = 40;
  // A second side 1 unit aimed and locked on the base; a capture from side 2 frees it.
  TAct& other = Place(42, "Tiger", 1, 2500);
  other.TargetUnit = 40;
  other.TargetLocked = 1;
  other.CaptureTarget = 40;
  const int side2Ground = Camp(2).GroundAlive;

  CaptureStep(*ctx_, 41);

  EXPECT_EQ(inf.StickX, Sign(c.gap));
  EXPECT_EQ(base.Side, c.captured ? 1 : c.baseSide);
  EXPECT_EQ(Camp(1).GroundAlive, c.groundAlive1);
  EXPECT_EQ(Camp(1).CommandAlive, c.commandAlive1);
  EXPECT_EQ(Camp(2).CommandAlive, c.commandAlive2);
  if (c.captured && c.baseSide == 2) {
    // The base leaves side 2's ground count only if it is ground: 0 for an airfield, 1 for
    // headquarters.
    EXPECT_EQ(Camp(2).GroundAlive, side2Ground - (c.groundAlive1 - 2));
    EXPECT_EQ(other.TargetLocked, 0);
    EXPECT_EQ(other.CaptureTarget, 0);
  } else {
    EXPECT_EQ(other.TargetLocked, 1);
  }
  if (*c.message) {
    EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{c.message});
  } else {
    EXPECT_TRUE(MessageTexts(*world_).empty());
  }
  ExpectSoundRecords();
}

// Gaps of 10 and -16 are within reach, 17 is not; a base already on the capturer's side is left
// alone. Side 1 ground is 2 with infantry and tank, 3 once headquarters join it.
INSTANTIATE_TEST_SUITE_P(
    Captures, CaptureTest,
    ::testing::Values(CaptureCase{"AirfieldChangesSideOnly", "AirPort", 2, 10, true, 2, 0, 0,
                                  "米軍陸上部隊、飛行場を占領！"},
                      CaptureCase{"HeadquartersChangeCommandSets", "HQ", 2, -16, true, 3, 1, 0,
                                  "米軍陸上部隊、司令部を占領！"},
                      CaptureCase{"TooFarOnlySteers", "HQ", 2, 17, false, 2, 0, 1, ""},
                      CaptureCase{"OwnSideBaseIgnored", "HQ", 1, 0, false, 3, 1, 0, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A captured target headquarters loses Target and leaves side 1's target list, side 2's target
// count drops to 0, it moves into side 2's listings, and a win-or-lose check is run once.
TEST_F(BattleEventsTest, CapturedHeadquartersCountForTheCaptor) {
  Place(0, "ZERO21", 1, 6000);
  TAct& hq = Place(40, "HQ", 2, 3000);
  hq.Factors.add(TActFactor::Target);
  Camp(1).EnemyTargets.add(40);
  Camp(2).TargetsAlive = Camp(2).TargetsTotal = 1;
  TAct& inf = Place(41, "USInf", 1, hq.X + hq.HalfWidth - 8);
  inf.CaptureTarget = 40;

  CaptureStep(*ctx_, 41);

  EXPECT_EQ(hq.Side, 1);
  EXPECT_TRUE(Camp(2).EnemyCommand.contains(40)) << "side 2 now has to fight it";
  EXPECT_FALSE(Camp(1).EnemyCommand.contains(40));
  EXPECT_TRUE(Camp(2).EnemyGround.contains(40));
  EXPECT_FALSE(hq.Factors.has(TActFactor::Target));
  EXPECT_FALSE(Camp(1).EnemyTargets.contains(40));
  EXPECT_EQ(Camp(2).TargetsAlive, 0);
  EXPECT_EQ(Rec().Count("CheckWinorLose"), 1);
  ExpectSoundRecords();
}

// A base is taken only once no vehicle or infantry of its own side stands
// on it; what does not hold it is listed beside what does.
struct DefenceCase {
  const char* name;
  int state;
  bool airborne;
  int offset;  // the defender's centre from the base's centre
  bool captured;
};

class DefendedBaseTest : public BattleEventsTest, public ::testing::WithParamInterface<DefenceCase> {};

// The defender's centre lies `offset` pixels from the trench's centre: 32 still holds it, 33 does
// not; a destroyed squad or paratroops still falling do not hold it either.
TEST_P(DefendedBaseTest, OnlyAnUndefendedBaseChangesHands) {
  const DefenceCase& c = GetParam();
  Place(0, "ZERO21", 1, 6000);
  TAct& trench = Place(40, "Trench", 2, 3000);
  const int centre = trench.X + trench.HalfWidth;
  TAct& attacker = Place(41, "USInf", 1, 0);
  attacker.X = centre - attacker.HalfWidth - 4;
  attacker.CaptureTarget = 40;
  TAct& defender = Place(42, "GMInf", 2, 0);
  defender.X = centre - defender.HalfWidth + c.offset;
  defender.State = c.state;
  if (c.airborne) defender.Factors.add(TActFactor::AirBorne);

  CaptureStep(*ctx_, 41);

  EXPECT_EQ(trench.Side, c.captured ? 1 : 2);
  EXPECT_EQ(attacker.CaptureTarget, c.captured ? 0 : 40);
  EXPECT_EQ(MessageTexts(*world_).size(), c.captured ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, DefendedBaseTest,
    ::testing::Values(DefenceCase{"SquadInTheTrenchHoldsIt", stGround, false, 0, false},
                      DefenceCase{"SquadAtItsEdgeHoldsIt", stGround, false, 32, false},
                      DefenceCase{"SquadBesideItDoesNot", stGround, false, 33, true},
                      DefenceCase{"WreckedSquadDoesNot", stDestroyed, false, 0, true},
                      DefenceCase{"ParatroopsStillFallingDoNot", stGround, true, 0, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Two squads of opposite sides at one trench, each sent to take it: the
// trench stays with its holder until the holder's squad is gone, then
// changes hands once and stays with the squad that took it.
TEST_F(BattleEventsTest, TwoSquadsAtOneTrenchDoNotTradeIt) {
  Place(0, "ZERO21", 1, 6000);
  TAct& trench = Place(40, "Trench", 2, 3000);
  const int centre = trench.X + trench.HalfWidth;
  TAct& allied = Place(41, "USInf", 1, 0);
  allied.X = centre - allied.HalfWidth - 6;
  TAct& german = Place(42, "GMInf", 2, 0);
  german.X = centre - german.HalfWidth + 6;
  // Each step advances one frame and resets both squads' targets before both capture steps, since
  // a capture clears the taker's target.
  auto bothTryFor = [&](int steps) {
    for (int k = 0; k < steps; ++k) {
      world_->BattleFrame += 1;
      allied.CaptureTarget = german.CaptureTarget = 40;
      CaptureStep(*ctx_, 41);
      CaptureStep(*ctx_, 42);
    }
  };

  bothTryFor(100);
  EXPECT_EQ(trench.Side, 2);
  EXPECT_TRUE(MessageTexts(*world_).empty());

  // Once the German squad is gone, one step hands the trench over; the new squad that follows
  // cannot take it back while the Allied squad stands on it, and only one capture message is ever
  // posted.
  german.State = stDestroyed;
  bothTryFor(1);
  EXPECT_EQ(trench.Side, 1);

  german.State = stGround;  // a second squad arrives
  bothTryFor(100);
  EXPECT_EQ(trench.Side, 1);
  EXPECT_EQ(MessageTexts(*world_).size(), 1u);
  ExpectSoundRecords();
}

TEST_F(BattleEventsTest, CaptureTargetFreedMeanwhileIsDropped) {
  Place(0, "ZERO21", 1, 6000);
  TAct& hq = Place(40, "HQ", 2, 3000);
  TAct& inf = Place(41, "USInf", 1, hq.X);
  inf.CaptureTarget = 40;
  // A target slot that has become empty is dropped and not captured; indices -3 and 300 lie
  // outside the slots and post nothing.
  hq.State = stEmpty;
  CaptureStep(*ctx_, 41);
  EXPECT_EQ(inf.CaptureTarget, 0);
  EXPECT_EQ(hq.Side, 2);
  for (int stray : {-3, 300}) {
    inf.CaptureTarget = static_cast<std::int16_t>(stray);
    CaptureStep(*ctx_, 41);
  }
  EXPECT_TRUE(MessageTexts(*world_).empty());
}

// ---- Destination -------------------------------------------------------

TEST_F(BattleEventsTest, DestinationReachedWhenTheLeftEdgeCrossesItsCentre) {
  struct Case {
    int x, vx;
    bool reached;
  };
  // The destination headquarters sits at 4960, so its centre is 5000: moving right to 5010 or left
  // to 4990 crosses it, while 5200 moving right does not.
  const Case cases[] = {
      {5010, 1000, true},   // moved right from 5000 to 5010 over the centre at 5000 + hw
      {4990, -1000, true},  // moved left
      {5200, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Each case resets the world on all-land terrain so a reached destination does not carry over.
    Reset("陸陸陸陸陸");
    Place(0, "ZERO21", 1, 1000);
    TAct& d = Place(50, "HQ", 2, 5000 - 40);
    d.Factors.add(TActFactor::Destination);
    TAct& u = Place(51, "Tiger", 1, c.x);
    u.Vx = c.vx;
    CheckDestination(*ctx_, 51);
    EXPECT_EQ(Camp(1).DestinationReached, c.reached ? 1 : 0);
    EXPECT_EQ(Rec().Count("CheckWinorLose"), c.reached ? 1 : 0);
  }
}

// With DestinationReached already set, three frames leave it set and never call `CheckDestination`
// for the GoDestined tank.
TEST_F(BattleEventsTest, DestinationStaysReachedAndIsNoLongerChecked) {
  Place(0, "ZERO21", 1, 1000);
  TAct& d = Place(50, "HQ", 2, 4960);
  d.Factors.add(TActFactor::Destination);
  TAct& u = Place(51, "Tiger", 1, 5000);
  u.Factors.add(TActFactor::GoDestined);
  u.Vx = 0;
  Camp(1).DestinationReached = 1;
  Frames(3);
  EXPECT_EQ(Camp(1).DestinationReached, 1);
  EXPECT_EQ(Rec().Count("CheckDestination 51"), 0);
}

}  // namespace
}  // namespace avn::world
