#include <gtest/gtest.h>

#include "ai_fixture.h"

namespace avn::ai::testing {
namespace {

class ManoeuvresTest : public AIFixture {};

// A fighter flying away from a far target turns back with a half loop,
// but only with room under it; without, it climbs first.
TEST_F(ManoeuvresTest, FighterWithoutRoomToTurnClimbsInstead) {
  struct Case {
    int y;
    bool reverses;
  };
  for (const Case c : {Case{100, true}, Case{420, false}}) {
    SCOPED_TRACE(::testing::Message() << "y " << c.y);
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, c.y, 400);
    Fly(2, "F6F5", 2, 1500, 100, -400);  // far behind
    u.TargetUnit = 2;
    u.TargetLocked = 1;
    FlyFighter(Ctx(), 10);
    EXPECT_EQ(u.Turning != 0, c.reverses);
    if (c.reverses) {
      EXPECT_EQ(u.StickX, -1);
    } else {
      EXPECT_EQ(u.StickY, -1);
    }
  }
}

// A Kamikaze in its dive never lets the bomb go; the same dive of an
// ordinary dive bomber releases.
TEST_F(ManoeuvresTest, KamikazeNeverReleasesInTheDive) {
  for (bool kamikaze : {false, true}) {
    SCOPED_TRACE(kamikaze ? "Kamikaze" : "dive bomber");
    Reset("陸陸陸陸陸");
    world::TAct& target = Place(2, "Tiger", 2, 3000);
    int released = 0;
    // Dives at each height above the target: the release point lies on one.
    for (int x = 2700; x <= 3000; x += 2) {
      for (int y = 150; y <= 350; y += 10) {
        TAct& u = Fly(10, "SUISEI", 1, x, y, 200);
        if (kamikaze) u.AIFactors.add(TAIFactor::Kamikaze);
        u.TargetUnit = 2;
        u.TargetLocked = 1;
        u.GroundTarget = 1;
        u.AIRole = units::kRoleAttacker;
        u.RunPhase = 1;
        u.Vy = u.MoveVy = 400;
        u.SubRequest = 0;
        FlyAttacker(Ctx(), 10);
        released += u.SubRequest;
      }
    }
    ASSERT_EQ(target.State, world::stGround);
    if (kamikaze) {
      EXPECT_EQ(released, 0);
    } else {
      EXPECT_GT(released, 0);
    }
  }
}

// The torpedo goes only when open water lies 450 pixels before the ship:
// from the sea side the run is made, from the shore side it is not.
TEST_F(ManoeuvresTest, TorpedoRunNeedsWaterBeforeTheTarget) {
  struct Case {
    const char* name;
    int side;  // -1: the attacker comes from the left (over the shore)
    bool runs;
  };
  for (const Case& c : {Case{"from the sea", 1, true}, Case{"over the shore", -1, false}}) {
    SCOPED_TRACE(c.name);
    Reset("陸海海陸陸");
    // The ship's centre stands 350 pixels off the shore of the first block.
    world::TAct& ship = Place(2, "Destroyer", 2, 1650 - 64);
    ship.Vx = ship.MoveVx = 0;
    const int centre = ship.X + ship.HalfWidth;
    ASSERT_GE(terrain_->CodeAt(centre - 450), terrain::kCodeBank);
    ASSERT_LT(terrain_->CodeAt(centre + 450), terrain::kCodeBank);
    int released = 0;
    for (int dx = 250; dx <= 420; dx += 5) {
      TAct& u = Fly(10, "TENZAN", 1, centre + c.side * dx - 19, 400, -c.side * 300);
      u.Factors.add(TActFactor::HaveTorpedo);
      u.SubWeapon = units::kWeaponTorpedo;
      u.SubCount = 1;
      u.TargetUnit = 2;
      u.TargetLocked = 1;
      u.AIRole = units::kRoleAttacker;
      u.AimOffset = 0;
      u.SubRequest = 0;
      FlyTorpedoAttacker(Ctx(), 10);
      released += u.SubRequest;
    }
    EXPECT_EQ(released > 0, c.runs);
  }
}

// Level bombers hold their height at y 100 or above it.
TEST_F(ManoeuvresTest, LevelBomberClimbsBackAboveTheFormationFloor) {
  struct Case {
    int y;
    int vy;
    bool climbs;
  };
  const Case cases[] = {{150, 0, true}, {101, 0, true}, {60, 0, false}, {60, 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "y " << c.y << " vy " << c.vy);
    Reset("陸陸陸陸陸");
    Place(2, "Tiger", 2, 8000);
    TAct& u = Fly(10, "B17E", 1, 2000, c.y, 300);
    u.Vy = u.MoveVy = c.vy;
    u.TargetUnit = 2;
    u.TargetLocked = 1;
    FlyBomber(Ctx(), 10);
    EXPECT_EQ(u.StickY == -1, c.climbs);
  }
}

// A dogfighter with bombs drops them to fight an enemy fighter close by.
TEST_F(ManoeuvresTest, PreferDFJettisonsBombsToDogfight) {
  for (bool preferDF : {true, false}) {
    SCOPED_TRACE(preferDF ? "PreferDF" : "plain");
    Reset("陸陸陸陸陸");
    TAct& u = Fly(10, "ZERO21", 1, 3000, 100, 400);
    if (preferDF) u.AIFactors.add(TAIFactor::PreferDF);
    ASSERT_GT(u.SubCount, 0);
    Fly(2, "F6F5", 2, 3300, 100, 400);
    u.TargetUnit = 2;
    u.TargetLocked = 1;
    FlyFighter(Ctx(), 10);
    EXPECT_EQ(u.JettisonRequest != 0, preferDF);
  }
}

}  // namespace
}  // namespace avn::ai::testing
