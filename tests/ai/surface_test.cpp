// The crews of tanks, ships and guns: target choice, driving, fleeing,
// captures and the aimed guns, on small battles set up by hand.
#include <gtest/gtest.h>

#include "ai/surface/surface_ai.h"
#include "tests/ai/ai_fixture.h"

namespace avn::ai {
namespace {

using testing::AIFixture;
using world::stGround;
using world::TAct;
using world::TActFactor;
using world::TAIFactor;

// Each helper calls AsCurrent(slot) before the surface AI routine it wraps. Tests that call a
// routine directly do the same.
class SurfaceAITest : public AIFixture {
 protected:
  // A standing surface unit of `type`; its zone is the stretch under it.
  TAct& Stand(int slot, const char* type, int side, int x) {
    TAct& u = Place(slot, type, side, x);
    // Both Vx and MoveVx are zeroed, so the unit starts at rest.
    u.Vx = u.MoveVx = 0;
    return u;
  }
  // Reach is the AimRange of the weapon in the type's second gun slot. It is used to place a unit
  // just beyond the tank's range.
  int Reach(const TAct& u) { return (*weapons_)[Type(u).GunSlots[1]].AimRange; }
  void Drive(int slot) {
    AsCurrent(slot);
    DriveSurfaceUnit(Ctx(), slot);
  }
  void Choose(int slot) {
    AsCurrent(slot);
    ChooseSurfaceTarget(Ctx(), slot);
  }
};

TEST_F(SurfaceAITest, TankLocksOntoTheNearestEnemyInItsZone) {
  Place(0, "ZERO21", 1, 100);
  TAct& tank = Stand(10, "Tiger", 2, 5000);
  Stand(11, "ShermanFF", 1, 4700);
  // The Sherman in slot 11 stands 300 pixels away. The one in slot 12 stands 400 pixels beyond the
  // tank's reach, so the nearest enemy in reach is slot 11.
  Stand(12, "ShermanFF", 1, 5000 - Reach(tank) - 400);
  Choose(10);
  EXPECT_EQ(tank.TargetLocked, 1);
  EXPECT_EQ(tank.TargetUnit, 11);
}

// Per case: the chooser's type, whether the infantry counts as AirBorne, and whether a lock is
// expected.
struct ChoiceCase {
  const char* name;
  const char* chooser;
  bool airborneEnemy;
  bool locks;
};

class SurfaceChoiceTest : public SurfaceAITest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SurfaceChoiceTest, WhatIsNeverChosen) {
  const ChoiceCase& c = GetParam();
  Reset("陸陸海海海");
  Place(0, "ZERO21", 1, 100);
  TAct& u = Stand(10, c.chooser, 2, 3700);
  TAct& enemy = Stand(11, "USInf", 1, 3700 - 200);
  if (c.airborneEnemy) enemy.Factors.add(TActFactor::AirBorne);
  // ZoneLeft 0 stretches the zone to the map's start, so whether a lock happens depends only on
  // the chooser's type and on AirBorne.
  u.ZoneLeft = 0;  // the enemy lies well inside the zone
  Choose(10);
  EXPECT_EQ(u.TargetLocked, c.locks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Surface, SurfaceChoiceTest,
    ::testing::Values(ChoiceCase{"DestroyerTakesInfantryOnShore", "Destroyer", false, true},
                      ChoiceCase{"SupplyShipChoosesNothing", "TroopShip", false, false},
                      ChoiceCase{"CarrierChoosesNothing", "Carrier", false, false},
                      ChoiceCase{"ParatroopsStillInTheAirAreIgnored", "Destroyer", true, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Per case: the inputs freeze and ammo, then the expected Facing, the expected Escaper factor and
// the expected StickX.
struct DriveCase {
  const char* name;
  bool freeze;
  int ammo;
  int facingAfter;
  bool escaper;
  int stick;
};

class DriveTest : public SurfaceAITest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, LockedTankTurnsToItsTarget) {
  const DriveCase& c = GetParam();
  Place(0, "ZERO21", 1, 100);
  TAct& tank = Stand(10, "Tiger", 2, 5000);
  // The tank faces +1 while its target stands 1000 pixels to the left. An advancing tank keeps its
  // facing and pushes the stick to -1. A frozen one turns to -1 but leaves the stick at 0. One
  // without ammunition gains Escaper and drives +1, away from the target.
  tank.Facing = 1;
  tank.GunAmmo = c.ammo;
  if (c.freeze) tank.AIFactors.add(TAIFactor::freeze);
  Stand(11, "ShermanFF", 1, 4000);
  tank.TargetUnit = 11;
  tank.TargetLocked = 1;
  Drive(10);
  EXPECT_EQ(tank.AIFactors.has(TAIFactor::Escaper), c.escaper);
  EXPECT_EQ(tank.Facing, c.facingAfter);
  if (c.freeze) {
    EXPECT_EQ(tank.StickX, 0);
    EXPECT_EQ(tank.Vx, 0);
  } else {
    EXPECT_EQ(tank.StickX, c.stick);
  }
}

INSTANTIATE_TEST_SUITE_P(Surface, DriveTest,
                         ::testing::Values(DriveCase{"AdvancesOnTarget", false, 10, 1, false, -1},
                                           DriveCase{"FrozenFacesButNeverMoves", true, 10, -1, false, 0},
                                           DriveCase{"OutOfAmmunitionFlees", false, 0, 1, true, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SurfaceAITest, FrozenTankStaysPutOverManyFrames) {
  Place(0, "ZERO21", 1, 100);
  TAct& tank = Stand(10, "Tiger", 2, 5000);
  tank.AIFactors.add(TAIFactor::freeze);
  tank.GunAmmo = 10;
  Stand(11, "ShermanFF", 1, 4000);
  // Over 60 frames of choosing, driving and moving, the frozen tank turns to face the target but
  // its X stays at 5000.
  for (int f = 0; f < 60; ++f) {
    Choose(10);
    Drive(10);
    world::MoveSurfaceUnit(Ctx());
  }
  EXPECT_EQ(tank.X, 5000);
  EXPECT_EQ(tank.Facing, -1);
}

TEST_F(SurfaceAITest, TroopShipPatrollingTurnsBackFromTheOpenSeaEdge) {
  Reset("海海陸陸陸");
  Place(0, "ZERO21", 1, 6000);
  TAct& ship = Stand(10, "TroopShip", 2, 3000);
  ASSERT_LT(ship.ZoneLeft, 0) << "the sea runs off the left edge";
  // The infantry in slot 11 is marked held and added to the ship's cargo, so the ship counts as
  // loaded.
  Stand(11, "USInf", 2, 0).State = world::stHeld;
  ship.Carried.add(11);
  ship.X = ship.ZoneRight - 10;  // right of the middle: the far end is the open sea
  Drive(10);
  // The loaded ship turns back toward the land at +1. The empty ship in slot 12, also near its
  // zone's right end, is expected to keep going at -1.
  EXPECT_EQ(ship.StickX, 1);

  Stand(12, "TroopShip", 2, 1000).Carried.clear();
  world_->Units[12].X = world_->Units[12].ZoneRight - 10;
  Drive(12);
  EXPECT_EQ(world_->Units[12].StickX, -1) << "an empty ship patrols on";
}

TEST_F(SurfaceAITest, OccupyingInfantryTakesTheBaseItReaches) {
  Place(0, "ZERO21", 1, 100);
  TAct& hq = Stand(20, "HQ", 2, 6000);
  TAct& inf = Stand(21, "USInf", 1, 5700);
  inf.AIFactors.add(TAIFactor::Occupy);
  inf.GunAmmo = 10;
  // With Occupy set, choosing picks the enemy HQ 300 pixels to the right as CaptureTarget, and
  // driving then steers right.
  Choose(21);
  ASSERT_EQ(inf.CaptureTarget, 20);
  Drive(21);
  EXPECT_EQ(inf.StickX, 1);
  // The infantry's centre is put on the HQ's centre. Capture then gives the HQ to side 1 and
  // resets CaptureTarget to 0.
  inf.X = hq.X + hq.HalfWidth - inf.HalfWidth;
  Drive(21);
  EXPECT_EQ(hq.Side, 1);
  EXPECT_EQ(inf.CaptureTarget, 0);
}

TEST_F(SurfaceAITest, CaptureLooksOnlyAtBasesNotMoversOrOwnBases) {
  Place(0, "ZERO21", 1, 100);
  // The own HQ and the enemy tank both stand nearer than the enemy airfield, yet slot 23 is
  // expected, so only enemy bases count.
  Stand(20, "HQ", 1, 5900);         // own base
  Stand(22, "Tiger", 2, 5800);      // an enemy mover
  Stand(23, "AirPort", 2, 7000);    // enemy airfield, further away
  TAct& inf = Stand(21, "USInf", 1, 5700);
  inf.AIFactors.add(TAIFactor::Occupy);
  AsCurrent(21);
  FindCaptureTarget(Ctx(), 21);
  EXPECT_EQ(inf.CaptureTarget, 23);
}

struct AntiAirCase {
  const char* name;
  int dx;  // how far right of the gun the aircraft flies
  int dy;
  bool tracked;
};

class AntiAirTest : public SurfaceAITest, public ::testing::WithParamInterface<AntiAirCase> {};

TEST_P(AntiAirTest, TracksOnlyAircraftOverhead) {
  const AntiAirCase& c = GetParam();
  Place(0, "ZERO21", 1, 100);
  TAct& gun = Stand(10, "AAC", 2, 5000);
  gun.GunAngle = 45;
  TAct& plane = Fly(11, "P51D", 1, 0, 0, 0);
  // The plane's centre lies dx right of the gun's centre. Its Y is the gun's Y minus dy, so a
  // positive dy means above.
  plane.X = gun.X + gun.HalfWidth + c.dx - plane.HalfWidth;
  plane.Y = gun.Y - c.dy;
  AsCurrent(10);
  AimAntiAircraft(Ctx(), 10);
  EXPECT_EQ(gun.TargetUnit == 11, c.tracked);
  if (c.tracked) {
    // Straight overhead the turret points up; to the right it leans right.
    EXPECT_NEAR(static_cast<double>(gun.GunAngle), c.dx == 0 ? 90.0 : 90.0 - 45.0, 1.0);
  } else {
    EXPECT_EQ(gun.GunAngle, 45);
  }
}

// Tracking reaches 319 pixels sideways but not 320, and does not reach 480 straight up.
INSTANTIATE_TEST_SUITE_P(Surface, AntiAirTest,
                         ::testing::Values(AntiAirCase{"Overhead", 0, 300, true},
                                           AntiAirCase{"AtTheEdgeOfReach", 319, 319, true},
                                           AntiAirCase{"JustBeyond", 320, 300, false},
                                           AntiAirCase{"TooHigh", 0, 480, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SurfaceAITest, ShipGunnersFireOnlyAtAircraftAbove) {
  Reset("海海海海海");
  Place(0, "ZERO21", 1, 100);
  TAct& ship = Stand(10, "Destroyer", 2, 4000);
  ship.GunAmmo = 50;
  TAct& plane = Fly(11, "B17E", 1, ship.X, ship.Y - 100, 0);
  world_->BattleFrame = 10;  // the ship's turn of the three-frame cycle
  for (int below : {0, 1}) {
    SCOPED_TRACE(below);
    // The plane is 100 above or 50 below the ship. FireRequest and FireMode are reset before each
    // pass, so one pass cannot decide the next.
    plane.Y = below ? ship.Y + 50 : ship.Y - 100;
    ship.FireRequest = 0;
    world_->FireMode = 0;
    AsCurrent(10);
    GunnerStep(Ctx(), 10);
    EXPECT_EQ(ship.FireRequest, below ? 0 : 1);
    EXPECT_EQ(ship.GunnerTarget, below ? world::kNoTarget : 11);
  }
}

TEST_F(SurfaceAITest, UnitsOutOfHitPointsAreWreckedByTheirStep) {
  Place(0, "ZERO21", 1, 100);
  const char* types[] = {"Tiger", "AAC", "HQ"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(types[k]);
    const int slot = 10 + k;
    TAct& u = Stand(slot, types[k], 2, 3000 + 400 * k);
    // The Tiger has 0 hit points and the others -5, so both zero and negative count as out.
    u.HitPoints = k == 0 ? 0 : -5;
    AsCurrent(slot);
    SurfaceUnitStep(Ctx(), slot);
    EXPECT_EQ(u.State, world::stDestroyed);
    // Each wreck is expected to be recorded exactly once, as "Lost " followed by the slot number.
    EXPECT_EQ(Rec().Count("Lost " + std::to_string(slot)), 1);
  }
  TAct& alive = Stand(20, "Tiger", 2, 5000);
  alive.HitPoints = 1;
  AsCurrent(20);
  SurfaceUnitStep(Ctx(), 20);
  EXPECT_EQ(alive.State, stGround);
}

TEST_F(SurfaceAITest, ZonesAtTheMapEndsAndStrayTargetsStayInRange) {
  Reset("海陸");
  Place(0, "ZERO21", 1, 100);
  // The tank is placed beyond the left end, at 0, on the last pixel and beyond the right end.
  for (int x : {-900, 0, MapWidth() - 1, MapWidth() + 900}) {
    TAct& u = Stand(10, "Tiger", 2, x);
    u.AIFactors.add(TAIFactor::ActiveDefense);
    u.AIFactors.add(TAIFactor::Escaper);
    u.AIFactors.add(TAIFactor::Occupy);
    // Both targets point at slot 255, which the test never fills.
    u.TargetUnit = 255;
    u.CaptureTarget = 255;
    for (int f = 0; f < 12; ++f) {
      // BattleFrame steps through 0 to 11, so every turn of the frame cycles comes up.
      world_->BattleFrame = f;
      Choose(10);
      SurfaceUnitStep(Ctx(), 10);
    }
    // The zone may be empty, but it may not be inverted by more than one unit's width.
    EXPECT_LE(u.ZoneLeft, u.ZoneRight + Type(u).Width);
  }
}

}  // namespace
}  // namespace avn::ai
