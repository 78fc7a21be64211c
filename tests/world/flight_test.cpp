/*
 * Tests the flight model. Each test places units through the battle fixture, writes their flight
 * fields directly, runs FlightStep for one or more frames (or calls GroundImpact, Refit or
 * SwitchSubWeapon), and then checks speeds, states, fuel, landings and what was reported.
 * FlightLog stands in for both the damage rules and the drawing, and records each request so a
 * test can assert which ones happened and in what order. FlightTest makes a new log and context
 * whenever the fixture's battle is rebuilt. CarrierTest starts on an all-sea map with a carrier
 * kept in slot 5. Slot 0 is treated as the player; other slots are computer aircraft.
 */
#include "world/flight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/world/battle_fixture.h"
#include "world/battle_rules.h"

namespace avn::world {
namespace {

using testing::BattleFixture;
using F = TActFactor;

// What the flight model asks of the damage rules and the drawing.
class FlightLog : public BattleSteps, public BattleView {
 public:
  // Each loss, ram and draw request is kept as text in call order, for example "Lost 3", so tests
  // can compare the whole list or only the last entry.
  std::vector<std::string> calls;
  // Plain and panned sounds both land here; the pan arguments are dropped, so only the effect ids
  // can be checked.
  std::vector<int> sounds;
  std::vector<int> effects;
  // Runs in step with effects: the value at index i belongs to the effect kind at the same index.
  std::vector<int> effectValues;
  // Only the number of puffs is kept; their positions are ignored.
  int smokePuffs = 0;

  // The escaped flag picks the text, so an aircraft that leaves the battle is told apart from one
  // that is destroyed.
  void LoseUnit(int s, bool escaped) override {
    calls.push_back((escaped ? "Escaped " : "Lost ") + std::to_string(s));
  }
  void RamGroundUnits(int s) override { calls.push_back("Ram " + std::to_string(s)); }
  void DrawUnit(int s) override { calls.push_back("Draw " + std::to_string(s)); }
  void PlaySound(int effect) override { sounds.push_back(effect); }
  void PlaySoundPanned(int effect, int, bool, bool) override { sounds.push_back(effect); }
  void SpawnSmokeAt(int, int) override { ++smokePuffs; }
  void SpawnEffect(int kind, int, int, int, int value) override {
    effects.push_back(kind);
    effectValues.push_back(value);
  }

  // Adds one for every recorded effect of this kind; the comparison converts to 0 or 1.
  int Count(int effect) const {
    int n = 0;
    for (int e : effects) n += e == effect;
    return n;
  }
  // True as soon as any recorded sound matches, however many others were played.
  bool Sounded(int effect) const {
    for (int s : sounds) {
      if (s == effect) return true;
    }
    return false;
  }
};

// The message list is compared against these exact texts: the first after a refit, the second when
// fuel runs out.
constexpr const char* kRefitText = "機体を応急修理しました";
constexpr const char* kFuelText = "燃料が切れました";

class FlightTest : public BattleFixture {
 protected:
  // Binding after the fixture's own setup gives every test an empty log and a context on the
  // starting map.
  void SetUp() override {
    BattleFixture::SetUp();
    Bind();
  }

  // A fresh battle on `map` whose rules report to the flight log.
  void Rebuild(const std::string& map) {
    // A reset alone would leave the old context in place; binding again makes the log and context
    // fresh for the new map.
    Reset(map);
    Bind();
  }
  void Bind() {
    // The same log serves as both the damage rules and the view that MakeContext takes. Replacing
    // it discards everything recorded so far.
    log_ = std::make_unique<FlightLog>();
    flight_ = MakeContext(*log_, *log_);
  }

  // An aircraft of side 1 in level flight at (x, y), 300 to the right,
  // nothing loaded.
  TAct& Flying(int slot, int x = 2000, int y = 100, const char* type = "ZERO21") {
    // Flying resets the sticks, roll, load and factors. Loops can therefore reuse one slot and
    // start each case from level flight.
    TAct& u = Place(slot, type, 1, x);
    u.State = stFlying;
    u.X = x;
    u.Y = y;
    // At 300 the Zero is above its stall speed of 182, below its top speed of 532, and below the
    // 320 at which fuel use starts. A plain Flying unit therefore neither stalls, slows down nor
    // burns fuel.
    u.Vx = u.MoveVx = 300;
    u.Vy = u.MoveVy = 0;
    u.Facing = 1;
    u.Factors = ActFactorSet{};
    u.SubCount = 0;
    u.StickX = u.StickY = 0;
    u.RollTimer = 0;
    return u;
  }

  // A runway of side 1 from x to x + 192.
  TAct& Runway(int slot, int x, int side = 1) { return Place(slot, "AirPort", side, x); }

  // An aircraft standing on the runway in `runway`.
  TAct& Parked(int slot, int runway, int x) {
    // A parked aircraft is linked in both directions: CarrierUnit points to the runway, and the
    // runway's Carried set holds the aircraft. Take-off tests check both links.
    TAct& u = Flying(slot, x);
    u.State = stOnGround;
    u.Y = u.GroundY;
    u.Vx = u.MoveVx = 0;
    u.CarrierUnit = static_cast<std::int16_t>(runway);
    world_->Units[runway].Carried.add(slot);
    return u;
  }

  void Step(int slot) {
    // Sets the unit being updated for this frame.
    world_->CurrentUnit = slot;
    TAct& u = world_->Units[slot];
    // Facing follows the sign of Vx before the step, so a case that sets a negative Vx flies left.
    // A Vx of zero keeps the previous facing.
    if (u.Vx != 0) u.Facing = static_cast<std::int8_t>(Sign(u.Vx));
    FlightStep(*flight_, slot);
  }
  void Steps(int slot, int n) {
    for (int k = 0; k < n; ++k) Step(slot);
  }

  // The catalogue entry for ZERO21, whose figures the first test pins down.
  const units::TFig& Zero() const {
    return (*catalogue_)[units::FindUnitType(*catalogue_, "ZERO21")];
  }

  std::unique_ptr<FlightLog> log_;
  std::unique_ptr<BattleContext> flight_;
};

// The worked numbers in later tests follow from these figures. For example, a top speed of 532 and
// an Accel of 14 give the 504 reached with two drag-1 bombs.
TEST_F(FlightTest, TheZeroHasTheFiguresTheseTestsAssume) {
  const units::TFig& t = Zero();
  EXPECT_EQ(t.TopSpeed, 532);
  EXPECT_EQ(t.AltitudeDrag, 426);
  EXPECT_EQ(t.Accel, 14);
  EXPECT_EQ(t.ClimbAccel, 13);
  EXPECT_EQ(t.StallSpeed, 182);
  EXPECT_EQ(t.MaxClimbSpeed, -404);
  EXPECT_EQ(t.DiveBomber, 0);
  const units::TFig& diveBomber = (*catalogue_)[units::FindUnitType(*catalogue_, "T99SB")];
  EXPECT_EQ(diveBomber.DiveBomber, 1);
  EXPECT_EQ(diveBomber.ClimbAccel, 10);
  EXPECT_EQ((*weapons_)[units::kWeaponApBomb].Drag, 1);
  EXPECT_EQ((*weapons_)[units::kWeaponTorpedo].Drag, 2);
}

// The cases fit a top speed that drops by Accel times drag for each item carried. Two AP bombs
// give 532 - 2×14 = 504. Two torpedoes with drag 2 give 532 - 4×14 = 476.
TEST_F(FlightTest, TopSpeedFallsWithTheLoadCarried) {
  struct Case {
    int weapon, count, maxSpeed;
  };
  const Case cases[] = {
      {units::kWeaponApBomb, 2, 504},
      {units::kWeaponApBomb, 1, 518},
      {units::kWeaponApBomb, 0, 532},
      {units::kWeaponTorpedo, 2, 476},
      // An index outside the weapon table carries no drag.
      {200, 2, 532},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(0);
    u.SubWeapon = c.weapon;
    u.SubCount = c.count;
    Step(0);
    EXPECT_EQ(u.MaxSpeed, c.maxSpeed) << c.weapon << " x" << c.count;
  }
}

// With two bombs the limit is 504. The aircraft loses one Accel step per frame (532, 518, 504) and
// then holds, even with the stick forward.
TEST_F(FlightTest, AboveTheTopSpeedTheAircraftSlowsOneStepAFrame) {
  TAct& u = Flying(0);
  u.SubWeapon = units::kWeaponApBomb;
  u.SubCount = 2;
  u.Vx = 532;
  u.StickX = 1;
  Step(0);
  EXPECT_EQ(u.Vx, 518);
  Step(0);
  EXPECT_EQ(u.Vx, 504);
  Step(0);
  EXPECT_EQ(u.Vx, 504);
}

// The cases fit a loss of Vx × AltitudeDrag / TopSpeed, scaled by height up to the ceiling at
// -480. At -480 a Zero at 532 loses 426 and keeps 106. At -240 it loses 213 and keeps 319. At 133
// the loss of 106.5 rounds to 106, leaving 27.
TEST_F(FlightTest, ThinAirTakesSpeedAwayWithHeight) {
  struct Case {
    int y, vx, moveVx;
  };
  const Case cases[] = {
      {-240, 532, 319},
      {-480, 532, 106},
      {0, 532, 532},
      {200, 532, 532},
      {-480, -532, -106},
      // Halves go to the even neighbour: 106.5 and 319.5 are lost.
      {-480, 133, 27},
      {-480, -133, -27},
      {-480, 399, 79},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(0, 2000, c.y);
    u.Vx = u.MoveVx = c.vx;
    // Vy equals Vx here, so the same loss is checked on the vertical move through MoveVy.
    u.Vy = c.vx;
    Step(0);
    EXPECT_EQ(u.MoveVx, c.moveVx) << c.y << " " << c.vx;
    EXPECT_EQ(u.MoveVy, c.moveVx) << c.y << " " << c.vx;
  }
}

// The stall is judged on MoveVx, last frame's airspeed, against StallSpeed 182, in either
// direction: 181 stalls and 182 flies. Zero speed always stalls.
TEST_F(FlightTest, TheStallFollowsLastFramesAirspeed) {
  struct Case {
    int moveVx;
    bool stalled;
  };
  const Case cases[] = {{181, true}, {182, false}, {-181, true}, {-182, false}, {0, true}};
  for (const Case& c : cases) {
    TAct& u = Flying(0);
    u.Vx = u.MoveVx = c.moveVx;
    u.StickY = -1;
    Step(0);
    EXPECT_EQ(u.Stalled, c.stalled ? 1 : 0) << c.moveVx;
    // A stalled aircraft cannot climb and starts to sink; one that flies
    // climbs by one step.
    EXPECT_EQ(u.Vy, c.stalled ? 5 : -13) << c.moveVx;
  }
}

// Each command moves Vy by ClimbAccel (13 for the Zero). A step that would pass the limit is not
// taken, so -400 stays at -400 instead of being pushed to -404. Dive bombers pull out with two
// steps (200 - 2×10 = 180). A roll also doubles the pull-out (200 - 26 = 174).
TEST_F(FlightTest, VerticalCommandsAndTheirLimits) {
  struct Case {
    const char* what;
    const char* type;
    int state, vy, stickY, rollTimer, expectedVy;
  };
  const Case cases[] = {
      {"climb", "ZERO21", stFlying, 0, -1, 0, -13},
      {"dive", "ZERO21", stFlying, 0, 1, 0, 13},
      {"at the climb limit", "ZERO21", stFlying, -400, -1, 0, -400},
      {"at the dive limit", "ZERO21", stFlying, 404, 1, 0, 404},
      {"no dive on a runway", "ZERO21", stOnGround, 0, 1, 0, 0},
      {"no dive while leaving", "ZERO21", stLeaving, 0, 1, 0, 0},
      {"pulling out", "ZERO21", stFlying, 200, -1, 0, 187},
      {"a dive bomber pulls out twice as hard", "T99SB", stFlying, 200, -1, 0, 180},
      {"but climbs as any other", "T99SB", stFlying, -20, -1, 0, -30},
      {"pulling out in a roll", "ZERO21", stFlying, 200, -1, 10, 174},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(0, 2000, 100, c.type);
    u.State = static_cast<std::int8_t>(c.state);
    u.Vy = c.vy;
    u.StickY = c.stickY;
    u.RollTimer = c.rollTimer;
    u.RollStep = 1;
    Step(0);
    EXPECT_EQ(u.Vy, c.expectedVy) << c.what;
  }
}

// At 100 the aircraft is below the stall. The rolling pull-out of two steps (200 - 26 = 174) loses
// one step to the stall, giving 187, and the usual sink of 5 is not added.
TEST_F(FlightTest, AStalledRollTakesBackOnlyOneOfTwoClimbSteps) {
  TAct& u = Flying(0);
  u.Vx = u.MoveVx = 100;
  u.Vy = 200;
  u.StickY = -1;
  u.RollTimer = 10;
  u.RollStep = 1;
  Step(0);
  // 200 - 13 - 13, one step taken back; no sinking while rolling.
  EXPECT_EQ(u.Vy, 187);
}

TEST_F(FlightTest, TheCeilingHoldsTheAircraft) {
  TAct& u = Flying(0, 2000, -478);
  // Thin air leaves a quarter of this climb.
  u.Vy = -2000;
  // Positions move by a hundredth of the speed. After thin air the climb would carry the aircraft
  // above -480, so it is held there and its vertical speed is zeroed.
  Step(0);
  EXPECT_EQ(u.Y, -480);
  EXPECT_EQ(u.Vy, 0);
}

// The starting frame takes RollCost (53) from the gauge, sets the timer to 41, clears any fire
// request and plays sound 14. Forty-one more frames bring the timer to zero, and only then does a
// fire request survive the step.
TEST_F(FlightTest, ARollCostsGaugeLastsFortyTwoFramesAndBlocksFiring) {
  TAct& u = Flying(0);
  const int cost = u.RollCost;
  ASSERT_EQ(cost, 53);
  u.RollGauge = 260;
  u.RollRequest = 1;
  u.FireRequest = 1;
  Step(0);
  EXPECT_EQ(u.RollRequest, 0);
  EXPECT_EQ(u.RollGauge, 260 - cost);
  EXPECT_EQ(u.RollTimer, 41);
  EXPECT_EQ(u.FireRequest, 0);
  EXPECT_TRUE(log_->Sounded(14));
  Steps(0, 40);
  EXPECT_EQ(u.RollTimer, 1);
  Step(0);
  EXPECT_EQ(u.RollTimer, 0);
  u.FireRequest = 1;
  Step(0);
  EXPECT_EQ(u.FireRequest, 1);
}

// A refused roll clears the request, leaves the gauge untouched and plays nothing. A gauge of 52
// is one short of the 53 cost.
TEST_F(FlightTest, ARollThatCannotStartIsDropped) {
  struct Case {
    const char* why;
    int gauge, subCount, state, vx, rollTimer;
  };
  const Case cases[] = {
      {"gauge one short", 52, 0, stFlying, 300, 0},
      {"a sub-weapon loaded", 260, 1, stFlying, 300, 0},
      {"on a runway", 260, 0, stOnGround, 300, 0},
      // One step of slowing down comes first.
      {"faster than the top speed", 260, 0, stFlying, 560, 0},
      {"already rolling", 260, 0, stFlying, 300, 5},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(0);
    u.RollGauge = c.gauge;
    u.SubCount = c.subCount;
    u.SubWeapon = units::kWeaponApBomb;
    u.State = static_cast<std::int8_t>(c.state);
    u.Vx = u.MoveVx = c.vx;
    u.RollTimer = c.rollTimer;
    u.RollStep = 1;
    u.RollRequest = 1;
    log_->sounds.clear();
    Step(0);
    EXPECT_EQ(u.RollRequest, 0) << c.why;
    EXPECT_EQ(u.RollGauge, c.gauge) << c.why;
    EXPECT_FALSE(log_->Sounded(14)) << c.why;
  }
  // The last case rolls on.
  EXPECT_EQ(world_->Units[0].RollTimer, 4);
}

// During the roll Vx keeps rising by Accel: 532 + 33×14 = 994, and one more step would pass 999.
// After the roll it slows by 14 a frame: 980, then 32 frames later 532, where it holds.
TEST_F(FlightTest, ARollAcceleratesPastTheTopSpeedThenTheAircraftSlowsBack) {
  TAct& u = Flying(0);
  u.Vx = u.MoveVx = 532;
  u.StickX = 1;
  u.RollRequest = 1;
  Steps(0, 42);
  EXPECT_EQ(u.RollTimer, 0);
  // One extra step a frame up to the bound of 999.
  EXPECT_EQ(u.Vx, 994);
  Step(0);
  EXPECT_EQ(u.Vx, 980);
  Steps(0, 32);
  EXPECT_EQ(u.Vx, 532);
  Step(0);
  EXPECT_EQ(u.Vx, 532);
}

// The cases fit a use of |Vx|/100 from 320 upward: 320 uses 3 and 532 uses 5, while 319 uses none.
// A CinematicStar or an aircraft already out of fuel uses none.
TEST_F(FlightTest, FuelIsUsedFromThreeHundredAndTwentyAndItsEndDisarms) {
  struct Case {
    int vx;
    F factor;
    bool hasFactor;
    int fuelUsed;
  };
  const Case cases[] = {
      {319, F::Nogun, false, 0}, {320, F::Nogun, false, 3},        {-320, F::Nogun, false, 3},
      {532, F::Nogun, false, 5}, {532, F::CinematicStar, true, 0}, {532, F::runout, true, 0},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(1);
    u.Vx = u.MoveVx = c.vx;
    if (c.hasFactor) u.Factors.add(c.factor);
    const int before = u.Fuel;
    Step(1);
    EXPECT_EQ(before - u.Fuel, c.fuelUsed) << c.vx;
  }

  // Three units of fuel at 320 run out in one frame. The player's aircraft then loses its gun
  // ammunition and sub-weapons and gets the one fuel message.
  TAct& player = Flying(0);
  player.Vx = player.MoveVx = 320;
  player.Fuel = 3;
  player.GunAmmo = 50;
  player.SubCount = 2;
  Step(0);
  EXPECT_TRUE(player.Factors.has(F::runout));
  EXPECT_EQ(player.Fuel, 0);
  EXPECT_EQ(player.GunAmmo, 0);
  EXPECT_EQ(player.SubCount, 0);
  EXPECT_EQ(testing::MessageTexts(*world_), std::vector<std::string>{kFuelText});
  // It flies on, unarmed, using no more fuel and saying nothing more.
  Step(0);
  EXPECT_EQ(player.Fuel, 0);
  EXPECT_EQ(player.Vx, 320);
  EXPECT_EQ(testing::MessageTexts(*world_).size(), 1u);

  // At 400 the computer aircraft needs 4 and has 1, so it runs out too. The message count stays at
  // 1, because only the player is told.
  TAct& ai = Flying(1);
  ai.Fuel = 1;
  ai.Vx = ai.MoveVx = 400;
  Step(1);
  EXPECT_TRUE(ai.Factors.has(F::runout));
  EXPECT_EQ(testing::MessageTexts(*world_).size(), 1u);
}

// Without fuel and below its stall speed an aircraft must come down, even
// with the stick held back and no horizontal command to regain speed: a
// stalled aircraft that stayed at its height would never end its battle.
TEST_F(FlightTest, AStalledAircraftWithoutFuelFallsToTheGround) {
  struct Case {
    const char* what;
    int slot, y, vx, vy, stickY, withinFrames;
  };
  const Case cases[] = {
      {"the player standing still in a climb", 0, 306, 0, -85, -1, 120},
      {"a computer aircraft the same", 5, 306, 0, -85, -1, 120},
      {"slower than the stall, stick let go", 5, 0, 100, 0, 0, 160},
      {"at the ceiling, where thin air slows the fall", 0, -480, 0, 0, -1, 300},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(c.slot, 2000, c.y);
    u.Factors.add(F::runout);
    u.Fuel = 0;
    u.HitPoints = 1;
    u.Vx = u.MoveVx = c.vx;
    u.Vy = u.MoveVy = c.vy;
    u.StickY = c.stickY;
    log_->calls.clear();
    int frames = 0;
    // The loop stops at the first frame that ends level flight, so the failure text shows how far
    // the aircraft got within the frame budget.
    while (frames < c.withinFrames && u.State == stFlying) {
      Step(c.slot);
      ++frames;
    }
    EXPECT_EQ(u.State, stDestroyed) << c.what << ": still at y " << u.Y << " with Vy " << u.Vy
                                    << " after " << frames << " frames";
    // The crash is reported as a loss, not an escape.
    EXPECT_EQ(log_->calls.back(), "Lost " + std::to_string(c.slot)) << c.what;
  }
}

// Landing on a runway of side 1 at x 1000 (192 wide); the aircraft touches
// it this frame.
TEST_F(FlightTest, RunwayLandingsAndCrashes) {
  // The cases show the landing rules. |Vx| must be below 320 and not zero, the sink must be slower
  // than the forward speed, the aircraft must not be rolling, and the runway must be its own
  // side's.
  struct Case {
    const char* what;
    int x, vx, vy, rollTimer, runwaySide;
    bool lands;
  };
  const Case cases[] = {
      {"slow and shallow", 1100, 319, 100, 0, 1, true},
      {"backwards", 1100, -319, 100, 0, 1, true},
      {"too fast", 1100, 320, 100, 0, 1, false},
      {"standing still", 1100, 0, 10, 0, 1, false},
      {"sinking as fast as it flies", 1100, 200, 200, 0, 1, false},
      {"rolling", 1100, 300, 100, 5, 1, false},
      {"the enemy's runway", 1100, 300, 100, 0, 2, false},
      // The aircraft is 34 wide: its box may hang 16 pixels off either end.
      {"left end", 1000 - 16, 300, 100, 0, 1, true},
      {"short of it", 1000 - 17, 300, 100, 0, 1, false},
      {"right end", 1000 + 191, 300, 100, 0, 1, true},
      {"past it", 1000 + 192, 300, 100, 0, 1, false},
  };
  for (const Case& c : cases) {
    // A fresh land map for each case, so a landing from an earlier case does not carry over.
    Rebuild("陸陸陸陸陸");
    TAct& u = Flying(0, c.x);
    Runway(1, 1000, c.runwaySide);
    u.Y = u.GroundY;
    u.Vx = c.vx;
    // MoveVx is kept at 300 so last frame's airspeed never stalls; only Vx differs between cases.
    u.MoveVx = 300;
    u.Vy = c.vy;
    u.RollTimer = c.rollTimer;
    u.RollStep = 1;
    u.HitPoints = 100;
    u.Fuel = 10;
    // The 7.9 of repairable damage restores 7 hit points on landing, 100 to 107, as the landing
    // refit truncates it.
    u.RepairableDamage = 7.9L;
    // Placed one move short, so this frame's step of Vx/100 brings the aircraft to c.x, for
    // example 1100 - 3 = 1097.
    u.X = c.x - u.Vx / 100;
    u.Factors.add(F::runout);
    Step(0);
    if (c.lands) {
      EXPECT_EQ(u.State, stOnGround) << c.what;
      EXPECT_EQ(u.Y, u.GroundY) << c.what;
      EXPECT_EQ(u.CarrierUnit, 1) << c.what;
      EXPECT_TRUE(world_->Units[1].Carried.contains(0)) << c.what;
      EXPECT_EQ(u.HitPoints, 107) << c.what;
      EXPECT_EQ(u.Vx, 0) << c.what;
      EXPECT_FALSE(u.Factors.has(F::runout)) << c.what;
      EXPECT_EQ(testing::MessageTexts(*world_), std::vector<std::string>{kRefitText}) << c.what;
    } else {
      EXPECT_EQ(u.State, stFlying) << c.what;
      // A touch that is not a landing strikes the ground for max(Vy/4, 30): 30 at a sink of 100,
      // and 50 at a sink of 200. The aircraft then bounces upward.
      EXPECT_EQ(u.HitPoints, 100 - std::max(c.vy / 4, 30)) << c.what;
      EXPECT_LT(u.Vy, 0) << c.what;
      EXPECT_TRUE(testing::MessageTexts(*world_).empty()) << c.what;
    }
  }
}

// Each frame adds 14: 12 frames reach 168, still below the stall speed of 182, so the aircraft
// stays on the runway.
TEST_F(FlightTest, AStalledAircraftOnARunwayCannotTakeOff) {
  Runway(1, 1000);
  TAct& u = Parked(0, 1, 1100);
  u.StickY = -1;
  u.StickX = 1;
  Steps(0, 12);
  // Thirteen steps of 14 reach the stall speed of 182.
  EXPECT_EQ(u.State, stOnGround);
  EXPECT_EQ(u.Y, u.GroundY);
  EXPECT_EQ(u.Vy, 0);
  EXPECT_EQ(u.Vx, 168);
  Steps(0, 2);
  EXPECT_EQ(u.State, stFlying);
  EXPECT_LT(u.Y, u.GroundY);
  // Climbing off a runway does not leave it yet.
  EXPECT_TRUE(world_->Units[1].Carried.contains(0));
}

// The cases show the conditions for leaving. Speed above 320 or a stick held against the motion
// take the aircraft off. So does a runway that stands over water. At 320 or below it stays.
TEST_F(FlightTest, AnAircraftLeavesItsRunway) {
  struct Case {
    const char* what;
    std::string map;
    int vx, stickX;
    bool leaves;
  };
  const Case cases[] = {
      {"taxiing", "陸陸陸陸陸", 300, 0, false},        {"at 320", "陸陸陸陸陸", 320, 0, false},
      {"faster than 320", "陸陸陸陸陸", 334, 0, true}, {"braking", "陸陸陸陸陸", 100, -1, true},
      {"over water", "海海海海海", 100, 0, true},
  };
  for (const Case& c : cases) {
    Rebuild(c.map);
    Runway(1, 1000);
    TAct& u = Parked(0, 1, 1100);
    u.Vx = u.MoveVx = c.vx;
    u.StickX = c.stickX;
    Step(0);
    EXPECT_EQ(u.State, c.leaves ? stFlying : stOnGround) << c.what;
    EXPECT_EQ(world_->Units[1].Carried.contains(0), !c.leaves) << c.what;
  }
}

class CarrierTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    Rebuild("海海海海海");
  }
  // A carrier of `side` at x 3000 (208 wide), and an aircraft of side 1 at
  // deck level in `slot` sinking onto it at x.
  TAct& Approach(int slot, int x, int vx, int vy, int side = 1) {
    // The carrier always takes slot 5, and its X is set after Place so the deck spans 3000 onward.
    Place(5, "Carrier", side, 3000).X = 3000;
    TAct& u = Flying(slot, x);
    u.Y = DeckLevel(u);
    u.Vx = vx;
    u.MoveVx = 300;
    u.Vy = vy;
    u.HitPoints = 100;
    return u;
  }
  // The same height Refit gives an aircraft on a deck: kDeckY less half the type's height, less 4.
  int DeckLevel(const TAct& u) const { return kDeckY - Type(u).Height / 2 - 4; }
};

// The player lands only when slow (below 320), sinking, and sinking no faster than it flies
// forward. A steeper or faster touch strikes the deck instead. Level flight or an enemy carrier
// lets it pass.
TEST_F(CarrierTest, TheDeckTakesThePlayerAtFourFortyThree) {
  struct Case {
    const char* what;
    int x, vx, vy, side;
    const char* outcome;  // "lands", "strikes", "flies on"
  };
  const Case cases[] = {
      {"slow", 3100, 300, 100, 1, "lands"},
      {"too fast", 3100, 320, 100, 1, "strikes"},
      {"steeper than fast", 3100, 90, 100, 1, "strikes"},
      {"level", 3100, 300, 0, 1, "flies on"},
      {"the enemy's carrier", 3100, 300, 100, 2, "flies on"},
      // 16 pixels of reach past the left end; the 34-wide box may hang 17
      // off it; the right end is the deck's width.
      {"left end", 3000 - 33, 300, 100, 1, "lands"},
      {"short of it", 3000 - 34, 300, 100, 1, "flies on"},
      {"right end", 3000 + 192, 300, 100, 1, "lands"},
      {"past it", 3000 + 193, 300, 100, 1, "flies on"},
  };
  for (const Case& c : cases) {
    Rebuild("海海海海海");
    TAct& u = Approach(0, c.x, c.vx, c.vy, c.side);
    const int deck = u.Y;
    // Placed so that this frame's move brings it to x.
    u.X = c.x - c.vx / 100;
    world_->Units[5].X = 3000;
    Step(0);
    // An aircraft on deck counts as landed; lost hit points count as a strike; anything else flies
    // on.
    const std::string outcome = u.State == stOnDeck ? "lands"
                                : u.HitPoints < 100 ? "strikes"
                                                    : "flies on";
    EXPECT_EQ(outcome, c.outcome) << c.what;
    if (outcome == "lands") {
      EXPECT_EQ(u.Y, deck) << c.what;
      EXPECT_EQ(u.CarrierUnit, 5) << c.what;
      EXPECT_TRUE(world_->Units[5].Carried.contains(0)) << c.what;
    }
    if (outcome == "strikes") {
      EXPECT_EQ(u.Y, deck) << c.what;
      EXPECT_LT(u.Vy, 0) << c.what;
    }
  }
}

// A computer aircraft that is not Returning passes over the deck untouched. A returning one lands,
// its Returning and ExitDirection are cleared, and no message is shown.
TEST_F(CarrierTest, OnlyReturningComputerAircraftLookForTheDeck) {
  TAct& passing = Approach(1, 3100, 300, 100);
  Step(1);
  EXPECT_EQ(passing.State, stFlying);
  EXPECT_EQ(passing.HitPoints, 100);

  TAct& returning = Approach(2, 3100, 300, 100);
  returning.Returning = 1;
  returning.ExitDirection = 1;
  Step(2);
  EXPECT_EQ(returning.State, stOnDeck);
  EXPECT_EQ(returning.Returning, 0);
  EXPECT_EQ(returning.ExitDirection, 0);
  // No message for a computer aircraft.
  EXPECT_TRUE(testing::MessageTexts(*world_).empty());
}

TEST_F(CarrierTest, AWreckedCarrierTakesNoOne) {
  TAct& u = Approach(0, 3100, 300, 100);
  // A carrier whose wreck is shown refuses landings and causes no strike.
  world_->Units[5].WreckShown = 1;
  Step(0);
  EXPECT_EQ(u.State, stFlying);
  EXPECT_EQ(u.HitPoints, 100);
}

// The cases show the conditions for leaving the deck. Reaching the stall speed of 182 takes the
// aircraft off, as does moving past the deck's end at 3000 + 209 or holding the stick against the
// roll. Each departure also removes it from the carrier's Carried set.
TEST_F(CarrierTest, AnAircraftOnTheDeckStaysWhileSlowAndOverIt) {
  struct Case {
    const char* what;
    int x, vx, stickX;
    bool leaves;
  };
  const Case cases[] = {
      {"parked", 3100, 0, 0, false},
      {"rolling slowly", 3100, 100, 0, false},
      {"fast enough to fly", 3100, 182, 0, true},
      {"off the deck", 3000 + 209, 0, 0, true},
      {"commanded against the roll", 3100, 100, -1, true},
  };
  for (const Case& c : cases) {
    Rebuild("海海海海海");
    TAct& u = Approach(0, c.x, 0, 0);
    world_->Units[5].X = 3000;
    u.State = stOnDeck;
    u.CarrierUnit = 5;
    world_->Units[5].Carried.add(0);
    u.Vx = u.MoveVx = c.vx;
    u.StickX = c.stickX;
    Step(0);
    EXPECT_EQ(u.State, c.leaves ? stFlying : stOnDeck) << c.what;
    EXPECT_EQ(world_->Units[5].Carried.contains(0), !c.leaves) << c.what;
  }
}

TEST_F(FlightTest, ADestroyedAircraftFallsSpinningAndCrashes) {
  TAct& u = Flying(3, 2000, 300);
  u.HitPoints = 0;
  u.StickX = 1;
  u.StickY = -1;
  // Zero hit points turn flight into a fall. Both sticks are cleared, and a spin of 0, 2 or 4 is
  // chosen.
  Step(3);
  EXPECT_EQ(u.State, stFalling);
  EXPECT_EQ(u.StickX, 0);
  EXPECT_EQ(u.StickY, 0);
  EXPECT_TRUE(u.RollStep == 0 || u.RollStep == 2 || u.RollStep == 4) << u.RollStep;
  const int spin = u.RollStep;

  Step(3);
  // The climb it had, less one frame's fall.
  EXPECT_EQ(u.Vy, -13 + 5);
  // A spinning wreck's timer runs from kRollFrames less the spin; a zero spin leaves no timer.
  EXPECT_EQ(u.RollTimer, spin > 0 ? kRollFrames - spin : 0);
  // The bound of 1000 frames keeps a failing fall from looping forever.
  for (int k = 0; k < 1000 && u.State == stFalling; ++k) Step(3);
  EXPECT_EQ(u.State, stDestroyed);
  EXPECT_EQ(u.HitPoints, 0);
  EXPECT_EQ(u.Vy, 0);
  EXPECT_EQ(u.Vx, 0);
  EXPECT_EQ(u.RollTimer, 0);
  EXPECT_EQ(log_->calls.back(), "Lost 3");
  // The crash spawns one flame for every ten pixels of the type's width.
  EXPECT_EQ(log_->Count(ekFlame), Type(u).Width / 10);
  EXPECT_TRUE(log_->Sounded(12));
}

TEST_F(FlightTest, AWreckStaysAWreckWhateverTheStickSays) {
  TAct& u = Flying(0, 2000);
  u.Y = u.GroundY;
  u.Vy = 500;
  u.HitPoints = 50;
  u.StickX = -1;
  // Striking at 500 costs max(500/4, 30) = 125, more than the 50 hit points left, so the aircraft
  // is destroyed whatever the stick asks.
  Step(0);
  EXPECT_EQ(u.State, stDestroyed);
}

TEST_F(FlightTest, AFallingAircraftLandedOnARunwayFallsAgainAndBurns) {
  Runway(1, 1000);
  TAct& u = Flying(0, 1100);
  u.State = stFalling;
  u.HitPoints = 0;
  u.Y = u.GroundY;
  u.Vx = u.MoveVx = 200;
  u.Vy = 50;
  u.RollStep = 0;
  u.RepairableDamage = 0;
  // A falling wreck that touches its runway is not parked: it keeps falling, still in the runway's
  // Carried set, and is destroyed within a few frames.
  Step(0);
  EXPECT_EQ(u.State, stFalling);
  EXPECT_TRUE(world_->Units[1].Carried.contains(0));
  for (int k = 0; k < 5 && u.State != stDestroyed; ++k) Step(0);
  EXPECT_EQ(u.State, stDestroyed);
}

// A ram is reported after the draw call, as the second entry. It needs a sink of more than 388 at
// height 604, or a dive of 400 at height 424 or more. At 423 nothing is rammed.
TEST_F(FlightTest, ALowSteepDiveRamsWhatStandsBelow) {
  struct Case {
    int y, vy;
    bool rams;
  };
  // The Zero dives at most at 404: the limit is 404 - 16.
  // y is the height after this frame's move.
  const Case cases[] = {{604, 389, true}, {604, 388, false}, {424, 400, true}, {423, 400, false}};
  for (const Case& c : cases) {
    Rebuild("陸陸陸陸陸");
    // Starts one move above, so this frame's step of Vy/100 lands the aircraft at c.y.
    TAct& u = Flying(0, 2000, c.y - c.vy / 100);
    u.Vy = c.vy;
    u.GroundY = 1000;
    Step(0);
    EXPECT_EQ(log_->calls.size() == 2 && log_->calls[1] == "Ram 0", c.rams) << c.y << " " << c.vy;
  }
}

// GroundImpact costs d = max(Vy/4, 30). The aircraft bounces only when it has more than d hit
// points: 31 survives a cost of 30 with 1 left, and 30 does not. A sink of 400 costs 100.
TEST_F(FlightTest, StrikingTheGround) {
  struct Case {
    int vy, hitPoints;
    bool bounces;
    int hitPointsAfter;
  };
  const Case cases[] = {
      {100, 50, true, 20}, {0, 31, true, 1},    {-200, 31, true, 1},
      {0, 30, false, 0},   {400, 101, true, 1}, {400, 100, false, 0},
  };
  for (const Case& c : cases) {
    TAct& u = Flying(2, 2000, 460);
    u.Vy = c.vy;
    u.HitPoints = c.hitPoints;
    u.RepairableDamage = 0;
    log_->calls.clear();
    GroundImpact(*flight_, 2, kGroundY);
    EXPECT_EQ(u.HitPoints, c.hitPointsAfter) << c.vy << " " << c.hitPoints;
    if (c.bounces) {
      const int d = std::max(c.vy / 4, 30);
      EXPECT_EQ(u.State, stFlying);
      EXPECT_EQ(u.Y, u.GroundY);
      // Seven tenths of the damage is repairable: a cost of 30 leaves 21.
      EXPECT_EQ(u.RepairableDamage, d * 70 / 100);
      // The bounce sends the aircraft up at half its sink, at least 140 and at most its climb
      // limit: a sink of 100 bounces at -140, and 400 at -200.
      EXPECT_EQ(u.Vy, std::max(-std::max(c.vy / 2, 140), Type(u).MaxClimbSpeed));
      EXPECT_TRUE(log_->calls.empty());
    } else {
      EXPECT_EQ(u.State, stDestroyed);
      EXPECT_EQ(log_->calls, std::vector<std::string>{"Lost 2"});
    }
  }
}

// The destroyed runway spans 1000 to 1192. The aircraft parked at 1100 and at 968 are put in the
// air with no hit points. The one at 1193, and the aircraft already flying, keep theirs.
TEST_F(FlightTest, ADestroyedAirfieldTakesItsParkedAircraftWithIt) {
  TAct& base = Runway(1, 1000);
  TAct& near = Parked(2, 1, 1100);
  TAct& edge = Parked(3, 1, 1000 - 32);
  TAct& away = Parked(4, 1, 1000 + 193);
  TAct& flying = Flying(5, 1100);
  base.HitPoints = 10;
  GroundImpact(*flight_, 1, kGroundY);
  EXPECT_EQ(base.State, stDestroyed);
  for (const TAct* u : {&near, &edge}) {
    EXPECT_EQ(u->State, stFlying);
    EXPECT_EQ(u->HitPoints, 0);
  }
  EXPECT_EQ(away.State, stOnGround);
  EXPECT_GT(away.HitPoints, 0);
  EXPECT_GT(flying.HitPoints, 0);
}

// The refit fills the gun and sub-weapon to the type's stock and gives the type's fuel plus 5000.
// It restores the truncated repairable damage (30.9 gives 30, shown as a number effect) and clears
// the return, roll and motion state. It rests the aircraft at deck height and records the frame of
// the refit.
TEST_F(FlightTest, ARefitRestoresTheAircraftAndStopsItOnTheBase) {
  TAct& u = Flying(0);
  const units::TFig& t = Type(u);
  u.GunAmmo = 3;
  u.SubWeapon = units::kWeaponApBomb;
  u.SubCount = 0;
  u.Fuel = 0;
  u.Factors.add(F::runout);
  u.HitPoints = 50;
  u.RepairableDamage = 30.9L;
  u.ExitDirection = -1;
  u.Wandering = 1;
  u.Returning = 1;
  u.RollTimer = 9;
  u.Vy = 40;
  u.MoveVy = 40;
  world_->BattleFrame = 777;
  Refit(*flight_, 0, kDeckY, stOnDeck);
  EXPECT_EQ(u.GunAmmo, t.Ammo);
  EXPECT_EQ(u.SubCount, 2);
  EXPECT_EQ(u.Fuel, t.Fuel + 5000);
  EXPECT_FALSE(u.Factors.has(F::runout));
  EXPECT_EQ(u.HitPoints, 80);
  EXPECT_EQ(u.RepairableDamage, 0);
  EXPECT_EQ(u.ExitDirection + u.Wandering + u.Returning + u.RollTimer, 0);
  EXPECT_EQ(u.Vx + u.Vy + u.MoveVx + u.MoveVy, 0);
  EXPECT_EQ(u.Y, kDeckY - t.Height / 2 - 4);
  EXPECT_EQ(u.State, stOnDeck);
  EXPECT_EQ(u.RefitFrame, 777);
  EXPECT_EQ(log_->effects, std::vector<int>{ekRepairNumber});
  EXPECT_EQ(log_->effectValues, std::vector<int>{30});
  EXPECT_EQ(testing::MessageTexts(*world_), std::vector<std::string>{kRefitText});
  EXPECT_TRUE(log_->Sounded(15));
  EXPECT_EQ(world_->BattleOver, 0);
}

// Torpedoes are not in the Zero's stock, so the count of 1 is kept. The repair of 40 stops at
// MaxHitPoints. A computer aircraft gets no message.
TEST_F(FlightTest, ARefitKeepsTheCountOfAnUnstockedSubWeaponAndCapsTheRepair) {
  TAct& u = Flying(1);
  u.SubWeapon = units::kWeaponTorpedo;
  u.SubCount = 1;
  u.HitPoints = u.MaxHitPoints - 1;
  u.RepairableDamage = 40;
  Refit(*flight_, 1, kGroundY, stOnGround);
  EXPECT_EQ(u.SubCount, 1);
  EXPECT_EQ(u.HitPoints, u.MaxHitPoints);
  EXPECT_TRUE(testing::MessageTexts(*world_).empty());
}

// Once TimeResult is set, only the player's refit ends the battle.
TEST_F(FlightTest, LandingOnceTheBattleIsDecidedEndsItForThePlayerOnly) {
  world_->TimeResult = 1;
  Flying(1);
  Refit(*flight_, 1, kGroundY, stOnGround);
  EXPECT_EQ(world_->BattleOver, 0);
  Flying(0);
  Refit(*flight_, 0, kGroundY, stOnGround);
  EXPECT_EQ(world_->BattleOver, 1);
}

// The cases fit a cycle from the AP bomb through the rocket to the repair pack and back, skipping
// types the aircraft has no stock of. SubCount becomes the new type's stock. Sound 30 plays every
// time, even when nothing changes.
TEST_F(FlightTest, SwitchingTheSubWeaponCyclesThroughWhatTheTypeCarries) {
  struct Case {
    const char* type;
    int from, to, count;
  };
  const Case cases[] = {
      // The Zero carries two bombs and a repair pack, no rockets or torpedoes.
      {"ZERO21", units::kWeaponApBomb, units::kWeaponRepairPack, 1},
      {"ZERO21", units::kWeaponRepairPack, units::kWeaponApBomb, 2},
      {"ZERO21", units::kWeaponRocket, units::kWeaponRepairPack, 1},
      // A bomber's bomb lies outside the cycle and stays.
      {"ZERO21", units::kWeaponBomb, units::kWeaponBomb, 2},
      // With nothing stocked the choice ends one step past the start.
      {"Tiger", units::kWeaponApBomb, units::kWeaponRocket, 0},
      {"Tiger", units::kWeaponRepairPack, units::kWeaponApBomb, 0},
      // An id beyond the stock table has no stock.
      {"Tiger", 200, 200, 0},
  };
  for (const Case& c : cases) {
    TAct& u = Place(0, c.type, 1, 1000);
    u.SubWeapon = u.SubWeaponId = static_cast<std::uint8_t>(c.from);
    u.SubCount = 9;
    log_->sounds.clear();
    SwitchSubWeapon(*flight_, 0);
    EXPECT_EQ(u.SubWeaponId, c.to) << c.type << " " << c.from;
    EXPECT_EQ(u.SubWeapon, c.to) << c.type << " " << c.from;
    EXPECT_EQ(u.SubCount, c.count) << c.type << " " << c.from;
    EXPECT_EQ(log_->sounds, std::vector<int>{30});
  }
}

TEST_F(FlightTest, TheRulesRunTheFlightModelInTheBattleFrame) {
  BattleRules rules;
  // The context here uses the real rules; the log remains the view.
  const std::unique_ptr<BattleContext> ctx = MakeContext(rules, *log_);
  TAct& u = Flying(0);
  u.Factors.add(F::CinematicStar);
  u.SubWeapon = u.SubWeaponId = units::kWeaponApBomb;
  u.SubCount = 0;

  // Without a battle attached the rules do nothing.
  rules.SwitchSubWeapon(0);
  EXPECT_EQ(u.SubWeaponId, units::kWeaponApBomb);

  // Once attached, one battle frame with the stick right adds one Accel step (300 to 314) and
  // moves the aircraft at least 314/100 = 3.
  rules.Attach(ctx.get());
  const int x = u.X;
  PlayerInput in;
  in.AxisX = 1;
  // The third button is the jettison button.
  in.Buttons[2] = true;
  UpdateBattle(*ctx, in);
  EXPECT_EQ(u.Vx, 314);
  EXPECT_GE(u.X, x + 3);
  // The jettison button of a star with nothing loaded picks the next type.
  EXPECT_EQ(u.SubWeaponId, units::kWeaponRepairPack);
}

}  // namespace
}  // namespace avn::world
