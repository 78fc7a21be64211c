/*
 * Exercises the per-frame battle update through BattleFixture. The fixture's recorder, Rec(), logs
 * named steps such as "FlightStep 0" together with sounds and banners, so tests can assert the
 * order and number of calls. Tests drive whole frames with Frame and Frames, or call a single step
 * such as CheckLeaveArea after AsCurrent selects the unit. World, mission and context state
 * persist within a test, so table cases call Reset with a map string first. The cases cover AI
 * cadence, leaving the area, escape rules, time limits, wrecks, the camera, input latching, the
 * 30-frame and 60-frame ticks, and the side records.
 */
#include "world/update.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/world/battle_fixture.h"

namespace avn::world {
namespace {

using testing::BattleFixture;
using testing::MessageTexts;
using F = TActFactor;
using A = TAIFactor;

class UpdateTest : public BattleFixture {};

// Builds an input with only the stick axes set.
PlayerInput Axis(int x, int y = 0) {
  PlayerInput in;
  in.AxisX = x;
  in.AxisY = y;
  return in;
}

// Builds an input with the listed button indices held down.
PlayerInput Buttons(std::initializer_list<int> down) {
  PlayerInput in;
  for (int b : down) in.Buttons[b] = true;
  return in;
}

TEST_F(UpdateTest, OneFrameVisitsTheSlotsInOrderAndEachSlotsStepsInOrder) {
  Place(0, "ZERO21", 1, 1000);
  Place(1, "ZERO21", 2, 3000);
  Place(2, "Tiger", 2, 5000);
  // Placing units leaves its own records in the log, so the log is cleared to keep only this
  // frame's calls.
  Rec().log.clear();

  Frame(Axis(1));

  const std::vector<std::string> expected = {
      "AILevels",
      // The player: input, flight, aimed guns on its 6-frame turn, the
      // 30-frame steps, markers and reloads.
      "FlightStep 0", "GunnerStep 0", "ReleaseWaves", "Markers 0", "CountDownReloads 0",
      // A computer fighter without a locked target chooses one every frame;
      // frame 0 is not its manoeuvre frame.
      "Sense 1", "ChooseFighterTarget 1", "FlightStep 1", "ReleaseWaves", "Markers 1",
      "CountDownReloads 1",
      // A standing tank gets its AI step at once and moves.
      "SurfaceUnitStep 2", "Draw 2", "ReleaseWaves", "Markers 2", "CountDownReloads 2",
      "MoveProjectiles", "Cockpit"};
  EXPECT_EQ(Rec().log, expected);
  // The input reached the aircraft before its flight step.
  EXPECT_EQ(Rec().playerStickAtFlight, 1);
  // The frame counter advances by one for each frame.
  EXPECT_EQ(world_->BattleFrame, 1);
}

TEST_F(UpdateTest, AHeldUnitIsNeitherMovedNorDrawnNorCheckedButKeepsItsSlot) {
  Place(0, "ZERO21", 1, 1000);
  TAct& held = Put(3, "Tiger", 2, -5000);
  held.State = stHeld;
  held.Vx = 500;
  // Raising HighestUnit to 3 makes the unit loop reach the held slot, so the test shows that the
  // slot is skipped rather than simply out of reach.
  world_->HighestUnit = 3;
  Rec().log.clear();

  // Sixty-one frames include two 30-frame ticks, so the slot-turn steps would have had their
  // chance to run as well.
  Frames(61);

  EXPECT_EQ(held.State, stHeld);
  EXPECT_EQ(held.X, -5000);
  EXPECT_EQ(held.Name, "Tiger");
  // Each record ends with its slot number, so any step run for slot 3 would contain " 3".
  for (const std::string& e : Rec().log) EXPECT_EQ(e.find(" 3"), std::string::npos) << e;
}

TEST_F(UpdateTest, TargetChoiceRunsEveryFrameUntilLockedThenOnTheSlotsTurnWhenWorthIt) {
  struct Case {
    const char* what;
    const char* type;
    std::uint8_t locked;
    int vx, maxSpeed;
    int playerX;  // the target; the unit flies at 3000
    int choices;  // in 60 frames
  };
  // The unit flies at 3000, so a player at 1000 is 2000 away and a player at 2600 is 400 away. A
  // locked unit chooses again only on its 2 turns in 60 frames, and only when the choice is worth
  // it. A fighter does so at full speed while far away. An attacker does so when its Vx carries it
  // away from the target rather than toward it.
  const Case cases[] = {
      {"not locked", "ZERO21", 0, 500, 500, 1000, 60},
      {"fighter far behind its target", "ZERO21", 1, 500, 500, 1000, 2},
      {"fighter close to its target", "ZERO21", 1, 500, 500, 2600, 0},
      {"fighter below full speed", "ZERO21", 1, 400, 500, 1000, 0},
      {"attacker flying at its target", "SUISEI", 1, -500, 500, 1000, 0},
      {"attacker past its target", "SUISEI", 1, 500, 500, 1000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset("陸陸陸陸陸");
    Place(0, "ZERO21", 1, c.playerX);
    TAct& u = Place(1, c.type, 2, 3000);
    u.TargetUnit = 0;
    u.TargetLocked = c.locked;
    u.Vx = c.vx;
    u.MaxSpeed = c.maxSpeed;
    Frames(60);
    const std::string choice =
        Type(u).Role == units::kRoleFighter ? "ChooseFighterTarget 1" : "ChooseAttackTarget 1";
    EXPECT_EQ(Rec().Count(choice), c.choices);
    // Once a target is locked, sensing drops from every frame to the slot's 2 turns in 60 frames.
    EXPECT_EQ(Rec().Count("Sense 1"), c.locked ? 2 : 60);
  }
}

TEST_F(UpdateTest, ManoeuvresRunOnAlternateFramesOrEveryFrameWhenStill) {
  Place(0, "ZERO21", 1, 1000);
  Place(1, "ZERO21", 2, 3000).TargetLocked = 1;
  TAct& still = Place(2, "ZERO21", 2, 4000);
  still.TargetLocked = 1;
  still.Vx = 0;
  TAct& bomber = Place(3, "B29", 2, 5000);
  bomber.TargetLocked = 1;
  TAct& torpedo = Place(4, "B29", 2, 6000);
  torpedo.TargetLocked = 1;
  torpedo.SubWeapon = units::kWeaponTorpedo;

  // Over 10 frames a moving locked aircraft manoeuvres on alternate frames, 5 times, while the
  // stationary one manoeuvres on all 10. A torpedo as the sub-weapon sends the B29 to the
  // torpedo-bomber routine.
  Frames(10);

  EXPECT_EQ(Rec().Count("FlyFighter 1"), 5);
  EXPECT_EQ(Rec().Count("FlyFighter 2"), 10);
  // An aircraft standing still with no command gets a random push.
  EXPECT_TRUE(still.StickX == -1 || still.StickX == 1);
  EXPECT_EQ(Rec().Count("FlyBomber 3"), 5);
  EXPECT_EQ(Rec().Count("FlyTorpedoBomber 4"), 5);
}

TEST_F(UpdateTest, EscapersAndTimeOutEscapersStopChasingTargets) {
  Place(0, "ZERO21", 1, 1000);
  TAct& escaper = Place(1, "ZERO21", 2, 3000);
  escaper.AIFactors.add(A::Escaper);
  escaper.TargetLocked = 1;
  TAct& eie = Place(2, "ZERO21", 2, 4000);
  eie.AIFactors.add(A::EIE);
  eie.TargetLocked = 1;

  // An Escaper turns to escape on its first frame and drops its lock. The EIE unit waits until
  // TimeResult becomes -1.
  Frame();
  EXPECT_EQ(escaper.Escaping, 1);
  EXPECT_EQ(escaper.TargetLocked, 0);
  EXPECT_EQ(eie.Escaping, 0);

  world_->TimeResult = -1;
  Frame();
  EXPECT_EQ(eie.Escaping, 1);
  EXPECT_EQ(eie.TargetLocked, 0);
}

TEST_F(UpdateTest, AUnitFarBeyondTheEdgeLeavesOnceAndIsNeverCountedAgain) {
  Place(0, "ZERO21", 1, 1000);
  TAct& u = Place(1, "ZERO21", 2, 3000);
  // Placed one pixel past the 960-pixel extended area beyond the right edge.
  u.X = MapWidth() + 961;
  u.Vx = 300;
  // The unit is counted as escaped and a win check runs once in ten frames, so a unit in stLeaving
  // is not counted again. An enemy leaving does not end the battle.
  Frames(10);
  EXPECT_EQ(u.State, stLeaving);
  EXPECT_EQ(Rec().Count("Escaped 1"), 1);
  EXPECT_EQ(Rec().Count("CheckWinorLose"), 1);
  EXPECT_EQ(world_->BattleOver, 0);
}

TEST_F(UpdateTest, TheExtendedAreaEndsAt960PixelsBeyondTheMap) {
  for (int x : {-960, -961}) {
    SCOPED_TRACE(x);
    Reset("陸陸陸陸陸");
    Place(0, "ZERO21", 1, 1000);
    TAct& u = Place(1, "ZERO21", 2, 3000);
    u.X = x;
    u.Vx = -300;
    AsCurrent(1);
    CheckLeaveArea(*ctx_);
    // At -960 the unit is still inside the area, and at -961 it has left.
    EXPECT_EQ(u.State, x == -960 ? stFlying : stLeaving);
  }
}

TEST_F(UpdateTest, ThePlayerLeavingEndsTheBattleWithoutAWinCheck) {
  TAct& p = Place(0, "ZERO21", 1, 1000);
  p.X = -2000;
  p.Vx = -300;
  // The player leaving sets BattleOver straight away. It neither records an escape nor runs the
  // win check.
  Frame();
  EXPECT_EQ(p.State, stLeaving);
  EXPECT_EQ(world_->BattleOver, 1);
  EXPECT_EQ(Rec().Count("CheckWinorLose"), 0);
  EXPECT_EQ(Rec().Count("Escaped 0"), 0);
}

// The results are due from the frame the battle ends, and the world itself
// lets the player go then: a replay or a simulation that never draws them
// must fight the same battle as the game.
TEST_F(UpdateTest, TheWorldLetsThePlayerGoFromTheFrameTheBattleEnds) {
  for (const bool airBattle : {false, true}) {
    SCOPED_TRACE(airBattle ? "air battle" : "ordinary mission");
    // SetUp is called again so that each variant starts from a fresh fixture.
    SetUp();
    if (airBattle) mission_.MissionFlags.add(world::MissionFlag::DogfightMode);
    TAct& p = Place(0, "ZERO21", 1, 1000);
    Place(1, "ZERO21", 2, 3000);
    const UnitSet& chasable = world_->Camps[2].EnemyFighters;
    ASSERT_TRUE(chasable.contains(0));

    // A decided result alone does not end the battle.
    world_->TimeResult = 1;
    Frame(Axis(1, 1));
    EXPECT_EQ(p.StickX, 1);
    EXPECT_TRUE(chasable.contains(0));

    world_->BattleOver = 1;
    // Once BattleOver is set, each frame centres the player's controls, takes the player off the
    // opponents' list of fighters to chase and sets PlayerUntargeted.
    Frame(Axis(1, 1));
    EXPECT_EQ(p.StickX, 0);
    EXPECT_EQ(p.StickY, 0);
    EXPECT_FALSE(chasable.contains(0));
    EXPECT_EQ(world_->PlayerUntargeted, 1);

    // An air battle still reads the stick under the results, for the
    // frame's flight only.
    Frame(Axis(-1, 1));
    // In an air battle the flight step still sees the stick, -1 here, but the stored controls are
    // centred again after the frame.
    EXPECT_EQ(Rec().playerStickAtFlight, airBattle ? -1 : 0);
    EXPECT_EQ(p.StickX, 0);
    EXPECT_EQ(p.StickY, 0);
  }
}

TEST_F(UpdateTest, AClosedEdgeBouncesThePlayerEveryFrameWithTheMessage) {
  // NoL closes side 1's edge, so the player is turned back rather than allowed out.
  world_->Camps[1].Escape = {TCampEscFactor::NoL};
  TAct& p = Place(0, "ZERO21", 1, 1000);
  p.X = -10;
  p.Turning = 1;
  for (int k = 0; k < 3; ++k) {
    p.Vx = -300;  // the flight model keeps pushing outwards
    Frame();
    // The bounce reverses Vx, turning -300 into 300, and it also cancels the turn in progress.
    EXPECT_EQ(p.Vx, 300);
  }
  EXPECT_EQ(p.Turning, 0);
  // Posted at every bounce, but the list drops the repeats within 30 frames.
  EXPECT_EQ(MessageTexts(*world_), std::vector<std::string>{"作戦空域を離脱できません"});
  // Moving back in is no bounce.
  Frame();
  EXPECT_EQ(p.Vx, 300);
  // Still one message after the inward frame, so only a bounce posts it.
  EXPECT_EQ(world_->Messages.posted(), 1);
}

TEST_F(UpdateTest, EscapeRulesDecideWhoIsHeldAtTheEdge) {
  using E = TCampEscFactor;
  struct Case {
    const char* what;
    const char* type;
    CampEscFactorSet escape;
    void (*prepare)(TAct&);
    int timeResult;
    bool held;
  };
  const auto none = [](TAct&) {};
  // Each unit sits at X -100 moving left, and being held shows as Vx flipped to 300. With HTF a
  // unit is held unless it has dropped below a quarter of its hit points, is low on gun
  // ammunition, is flying out, has no lock, is an Escaper, or is a bomber with no sub-weapons
  // left. For a MaxHitPoints of 100, 24 is released and 25 is held. Succeed releases when side 2
  // has won, which is TimeResult -1, and fail releases when it has lost. NoL overrides every
  // release.
  const Case cases[] = {
      {"armed fighter with a target", "ZERO21", {E::HTF}, none, 0, true},
      {"badly damaged",
       "ZERO21",
       {E::HTF},
       [](TAct& u) { u.HitPoints = u.MaxHitPoints / 4 - 1; },
       0,
       false},
      {"a quarter left is not enough",
       "ZERO21",
       {E::HTF},
       [](TAct& u) { u.HitPoints = u.MaxHitPoints / 4; },
       0,
       true},
      {"out of ammunition", "ZERO21", {E::HTF}, [](TAct& u) { u.GunAmmo = 5; }, 0, false},
      {"flying out", "ZERO21", {E::HTF}, [](TAct& u) { u.ExitDirection = -1; }, 0, false},
      {"no target", "ZERO21", {E::HTF}, [](TAct& u) { u.TargetLocked = 0; }, 0, false},
      {"escaper", "ZERO21", {E::HTF}, [](TAct& u) { u.AIFactors.add(A::Escaper); }, 0, false},
      {"bomber with bombs", "B29", {E::HTF}, none, 0, true},
      {"bomber without bombs", "B29", {E::HTF}, [](TAct& u) { u.SubCount = 0; }, 0, false},
      {"without HTF damage does not release",
       "ZERO21",
       {},
       [](TAct& u) { u.HitPoints = 1; },
       0,
       true},
      {"own side won", "ZERO21", {E::Succeed}, none, -1, false},
      {"own side lost", "ZERO21", {E::fail}, none, 1, false},
      {"own side lost without fail", "ZERO21", {E::Succeed}, none, 1, true},
      {"closed edge wins over everything",
       "ZERO21",
       {E::NoL, E::HTF},
       [](TAct& u) { u.TargetLocked = 0; },
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset("陸陸陸陸陸");
    Place(0, "ZERO21", 1, 1000);
    world_->Camps[2].Escape = c.escape;
    TAct& u = Place(1, c.type, 2, 3000);
    u.TargetLocked = 1;
    u.X = -100;
    u.Vx = -300;
    c.prepare(u);
    world_->TimeResult = c.timeResult;
    AsCurrent(1);
    CheckLeaveArea(*ctx_);
    EXPECT_EQ(u.Vx, c.held ? 300 : -300);
  }
}

TEST_F(UpdateTest, ParkedAircraftOutsideTheAreaAreCheckedEvenStandingStill) {
  Reset("海海海海海");
  world_->Camps[2].Escape = {TCampEscFactor::HTF};
  Place(0, "ZERO21", 1, 1000);
  TAct& carrier = Place(1, "Carrier", 2, 3000);
  TAct& parked = Place(2, "ZERO21", 2, 3000);
  parked.State = stOnDeck;
  parked.CarrierUnit = 1;
  carrier.Carried.add(2);
  parked.X = -2000;
  parked.Vx = 0;
  AsCurrent(2);
  CheckLeaveArea(*ctx_);
  // The edge check applies to a parked aircraft even though it is not moving.
  EXPECT_EQ(parked.State, stLeaving);
}

TEST_F(UpdateTest, ATimeLimitDecidesTheResultOnceAndZeroMeansNone) {
  struct Case {
    const char* what;
    world::MissionFlag flag;
    int seconds;
    int result;
    std::vector<int> sounds;
  };
  // The two sound ids recorded differ between the winning and the losing outcome. A limit of zero
  // seconds decides nothing and records no sound.
  const Case cases[] = {
      {"win at the limit", world::MissionFlag::WinAtLimit, 2, 1, {37}},
      {"lose at the limit", world::MissionFlag::LoseAtLimit, 2, -1, {38}},
      {"no limit", world::MissionFlag::WinAtLimit, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset("陸陸陸陸陸");
    mission_.MissionFlags.add(c.flag);
    mission_.TimeLimit = {c.seconds, "時間切れ"};
    Place(0, "ZERO21", 1, 1000);
    Place(1, "ZERO21", 2, 3000);
    // With a two-second limit nothing is decided after 120 frames, but the result is set by frame
    // 420, and TimeOver marks it.
    Frames(120);
    EXPECT_EQ(world_->TimeResult, 0);
    Frames(300);
    EXPECT_EQ(world_->TimeResult, c.result);
    EXPECT_EQ(world_->TimeOver, c.result != 0 ? 1 : 0);
    EXPECT_EQ(Rec().sounds, c.sounds);
  }
}

TEST_F(UpdateTest, TheEndOfABattleLeavesTheWorldAsAFreshRunStartsIt) {
  mission_.MissionFlags.add(world::MissionFlag::LoseAtLimit);
  mission_.TimeLimit = {1, "時間切れ"};
  // CurrentMission is the one value that a reset must keep, so the fresh World is given the same
  // mission.
  world_->CurrentMission = 915;
  Place(0, "ZERO21", 1, 1000);
  Place(1, "Tiger", 2, 3000);
  Place(2, "B29", 2, 5000).Factors.add(F::Target);
  world_->Camps[1].WinComment = "勝利";
  // Before the reset the battle is left with a decided time limit, a Target unit, a win comment, a
  // last-destroyed record and a pending spawn, so the reset must clear each of them.
  Frames(130);
  ASSERT_EQ(world_->TimeOver, 1);
  world_->BattleOver = 1;
  world_->LastDestroyed = world_->Units[1];
  world_->PendingSpawn.add(7);

  ResetBattle(*world_);
  auto fresh = std::make_unique<World>();
  ClearUnits(*fresh);
  fresh->CurrentMission = 915;
  // Slots and sides are compared one by one before the whole World, so that a failure names the
  // record that differs.
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    EXPECT_TRUE(world_->Units[slot] == fresh->Units[slot]) << "slot " << slot;
  }
  for (std::size_t side = 0; side < world_->Camps.size(); ++side) {
    EXPECT_TRUE(world_->Camps[side] == fresh->Camps[side]) << "side " << side;
  }
  EXPECT_EQ(world_->TimeResult, 0);
  EXPECT_EQ(world_->BattleOver, 0);
  EXPECT_EQ(world_->BattleFrame, 0);
  EXPECT_TRUE(*world_ == *fresh);
}

TEST_F(UpdateTest, TheTimeBannerBlinksWhileAResultStandsAndTheBattleGoesOn) {
  Place(0, "ZERO21", 1, 1000);
  world_->TimeResult = -1;
  Frames(40);
  // The banner id holds for frames 0 to 19 and is 0 from frame 20, which is one blink phase. Once
  // the battle is over the banner stays 0.
  EXPECT_EQ(Rec().banners[0], 3041);
  EXPECT_EQ(Rec().banners[19], 3041);
  EXPECT_EQ(Rec().banners[20], 0);
  world_->BattleOver = 1;
  world_->BattleFrame = 0;
  Frame();
  EXPECT_EQ(Rec().banners.back(), 0);
}

TEST_F(UpdateTest, AWreckCountsAsDestroyedWhenItsTwelfthFrameCompletes) {
  Place(0, "ZERO21", 1, 1000);
  TAct& u = Place(1, "Tiger", 2, 3000);
  u.State = stDestroyed;
  // After 11 frames the wreck is not yet counted. The twelfth frame empties the slot, counts it as
  // Destroyed, runs one win check and copies the unit into LastDestroyed.
  Frames(11);
  EXPECT_EQ(world_->Camps[2].Destroyed, 0);
  EXPECT_EQ(Rec().Count("CheckWinorLose"), 0);
  Frame();
  EXPECT_EQ(world_->Camps[2].Destroyed, 1);
  EXPECT_EQ(Rec().Count("CheckWinorLose"), 1);
  EXPECT_EQ(u.State, stEmpty);
  EXPECT_EQ(u.WreckShown, 1);
  EXPECT_EQ(world_->LastDestroyed.Name, "Tiger");
  EXPECT_EQ(world_->BattleOver, 0);
  // The ground wreck keeps burning and smoking every third frame.
  Rec().log.clear();
  // In 6 frames the emptied wreck is drawn on every frame and smokes on every third, twice, and it
  // is not counted again.
  Frames(6);
  EXPECT_EQ(Rec().Count("Draw 1"), 6);
  EXPECT_EQ(Rec().Count("Smoke 1"), 2);
  EXPECT_EQ(world_->Camps[2].Destroyed, 1);
}

TEST_F(UpdateTest, ThePlayersWreckSlowsTheViewAndEndsTheBattle) {
  TAct& p = Place(0, "ZERO21", 1, 1000);
  p.State = stDestroyed;
  p.Vx = 1000;
  Frame();
  // The player's wreck loses half its Vx in one frame, going from 1000 to 500, and its twelfth
  // frame ends the battle.
  EXPECT_EQ(p.Vx, 500);
  Frames(11);
  EXPECT_EQ(world_->BattleOver, 1);
  EXPECT_EQ(world_->Camps[1].Destroyed, 1);
}

TEST_F(UpdateTest, ThePlayersHitPointsNeverStayBelowZero) {
  TAct& p = Place(0, "ZERO21", 1, 1000);
  p.HitPoints = -40;
  Frame();
  EXPECT_EQ(p.HitPoints, 0);
  // A shot that hits in the projectile pass, after the unit loop.
  p.HitPoints = 30;
  // This hit lands during the projectile pass, after the unit loop's clamp has run, so the
  // end-of-frame clamp has to catch it too.
  Rec().projectilePass = [&p] { p.HitPoints -= 45; };
  Frame();
  EXPECT_EQ(p.HitPoints, 0);
}

TEST_F(UpdateTest, PursuersCountLockedChasersAndThePlayerButNoMissingTarget) {
  Place(0, "ZERO21", 1, 1000).TargetUnit = 3;  // the player's lock is its last hit
  Place(1, "ZERO21", 2, 2000);
  Place(2, "ZERO21", 2, 2100);
  Place(3, "ZERO21", 1, 2200);
  Place(4, "ZERO21", 2, 2300);
  Place(5, "ZERO21", 2, 2400);
  Place(6, "ZERO21", 2, 2500);
  // Units 1, 2, 4 and 5 all aim at slot 3. Only units 1 and 2 count, because 4 is not locked and 5
  // is flying out. The player counts through its TargetUnit alone, which makes 3 in total, and the
  // stale 9 is overwritten.
  for (int s : {1, 2, 4, 5}) world_->Units[s].TargetUnit = 3;
  world_->Units[1].TargetLocked = 1;
  world_->Units[2].TargetLocked = 1;
  world_->Units[5].TargetLocked = 1;
  world_->Units[5].ExitDirection = 1;
  world_->Units[6].TargetLocked = 1;  // TargetUnit still "none"
  world_->Units[3].Pursuers = 9;

  RecountPursuers(*world_, *catalogue_);

  EXPECT_EQ(world_->Units[3].Pursuers, 3);
  // Unit 6 is locked on kNoTarget, but that slot's counter stays 0.
  EXPECT_EQ(world_->Units[kNoTarget].Pursuers, 0);
  EXPECT_EQ(world_->Units[1].Pursuers, 0);
}

TEST_F(UpdateTest, ParatroopersLandOnGroundAndDrownInWater) {
  for (const char* map : {"陸陸陸陸陸", "海海海海海"}) {
    SCOPED_TRACE(map);
    Reset(map);
    Place(0, "ZERO21", 1, 1000);
    TAct& u = Put(1, "JPinf", 1, 3000);
    u.Factors.add(F::AirBorne);
    // The trooper starts 3 pixels above its standing height.
    const int foot = 461 - Type(u).Height;
    u.Y = foot - 3;
    Activate(1);
    // It reaches its standing height within three frames but stays AirBorne until the fourth
    // frame. On water that frame destroys it with 0 hit points.
    Frames(3);
    EXPECT_TRUE(u.Factors.has(F::AirBorne));
    EXPECT_EQ(u.Y, foot);
    Frame();
    EXPECT_FALSE(u.Factors.has(F::AirBorne));
    EXPECT_EQ(u.Y, foot);
    const bool water = std::string(map) == "海海海海海";
    EXPECT_EQ(u.State, water ? stDestroyed : stGround);
    EXPECT_EQ(u.HitPoints == 0, water);
  }
}

TEST_F(UpdateTest, SurfaceUnitsAccelerateUpToTheirTopSpeedAndStopAtTheirZone) {
  Place(0, "ZERO21", 1, 1000);
  TAct& tank = Place(1, "Tiger", 2, 3000);
  const units::TFig& t = Type(tank);
  tank.StickX = 1;
  AsCurrent(1);
  // Fifty steps from rest never exceed TopSpeed and end within one Accel step of it.
  for (int k = 0; k < 50; ++k) {
    MoveSurfaceUnit(*ctx_);
    ASSERT_LE(tank.Vx, t.TopSpeed);
  }
  EXPECT_GT(tank.Vx, t.TopSpeed - t.Accel);
  EXPECT_EQ(tank.MoveVx, tank.Vx);

  // With ZoneRight at the tank's own X, a further step to the right stops the tank in place, while
  // a step to the left is allowed and starts at -Accel.
  tank.ZoneRight = tank.X;
  const int x = tank.X;
  MoveSurfaceUnit(*ctx_);
  EXPECT_EQ(tank.Vx, 0);
  EXPECT_EQ(tank.X, x);
  // Turning back into the zone is allowed.
  tank.StickX = -1;
  MoveSurfaceUnit(*ctx_);
  EXPECT_EQ(tank.Vx, -t.Accel);
}

// A troop ship with troops aboard sailing for the shore stops with its bow
// there and lands them, whichever way it sails.
TEST_F(UpdateTest, ATroopShipSailingForTheShoreLandsItsTroopsThere) {
  struct Case {
    const char* map;
    int facing;
  };
  for (const Case& c : {Case{"海海陸陸陸", 1}, Case{"陸陸陸海海", -1}}) {
    SCOPED_TRACE(c.map);
    Reset(c.map);
    Place(0, "ZERO21", 1, 1000);
    const int block = MapWidth() / 5;
    // On the first map the ship starts mid-way through the first sea block facing right. On the
    // second map it starts at the start of the last block, which is sea, facing left. Either way
    // the shore lies ahead.
    TAct& ship = Place(1, "TroopShip", 1, c.facing > 0 ? block / 2 : MapWidth() - block);
    ship.Facing = static_cast<std::int8_t>(c.facing);
    ship.Carried.add(2);
    AsCurrent(1);
    // The loop runs until the troops are landed, with 20000 steps only as an upper bound.
    for (int k = 0; k < 20000 && Rec().Count("LandTroops 1") == 0; ++k) {
      ship.StickX = c.facing;
      MoveSurfaceUnit(*ctx_);
    }
    EXPECT_EQ(Rec().Count("LandTroops 1"), 1);
    // The ship stops at the zone edge that faces the shore.
    EXPECT_EQ(ship.X, c.facing > 0 ? ship.ZoneRight : ship.ZoneLeft);
  }
}

TEST_F(UpdateTest, ACarrierTakesTheAircraftOnItsDeckAlong) {
  Reset("海海海海海");
  TAct& p = Place(0, "ZERO21", 1, 3050);
  TAct& carrier = Place(1, "Carrier", 1, 3000);
  p.State = stOnDeck;
  p.CarrierUnit = 1;
  p.Vx = 0;
  p.StepX = 0;
  carrier.Carried.add(0);
  carrier.Vx = 250;
  AsCurrent(1);
  MoveSurfaceUnit(*ctx_);
  // The carrier's movement this step is at least 2 pixels, and the aircraft on its deck is shifted
  // by exactly the same StepX.
  EXPECT_GE(carrier.StepX, 2);
  EXPECT_EQ(p.X, 3050 + carrier.StepX);
  EXPECT_EQ(p.StepX, carrier.StepX);
}

TEST_F(UpdateTest, AVehicleInRiverWaterCrawlsAndChecksBridges) {
  Reset("陸川陸");
  Place(0, "ZERO21", 1, 1000);
  TAct& tank = Place(1, "Tiger", 2, 3000);
  // The river of the block's sector 5.
  tank.X = 1920 + 5 * 160 + 20 - tank.HalfWidth;
  tank.ZoneLeft = 0;
  tank.ZoneRight = MapWidth();
  tank.Vx = 40;
  tank.Facing = 1;
  AsCurrent(1);
  MoveSurfaceUnit(*ctx_);
  EXPECT_EQ(Rec().Count("CheckBridges 1"), 1);
  // In river water Vx drops from 40 to one Accel step after a bridge check. A unit with
  // PassingBridge keeps its speed.
  EXPECT_EQ(tank.Vx, Type(tank).Accel);
  tank.Factors.add(F::PassingBridge);
  tank.Vx = 40;
  MoveSurfaceUnit(*ctx_);
  EXPECT_EQ(tank.Vx, 40);
}

TEST_F(UpdateTest, TheCameraFollowsThePlayerInThreeBands) {
  struct Case {
    int y, vy, vx, hScrollOn;
    int cameraY, screenY, lookAhead;
  };
  // From the cases, PlayerScreenY equals Y + CameraY + 480. For example, Y 0 with CameraY -280
  // gives 200. A dive at Vy 300 moves the player up the screen by 300/3 = 100, to 100. Vy 900
  // would give 300 but is capped at 200, so screen Y is 0.
  const Case cases[] = {
      {-400, 0, 0, 0, 0, 80, 0},        // high: the view shows -480..0
      {0, 0, 0, 0, -280, 200, 0},       // middle: the player stays at 200
      {-280, 300, 0, 0, -100, 100, 0},  // leading a dive by Vy div 3
      {-100, 900, 0, 0, -380, 0, 0},    // the lead is at most 200
      {300, 0, 0, 0, -480, 300, 0},     // low: the view shows 0..480
      {1200, 0, 0, 0, -480, 300, 0},    // beyond the bands: kept
      {0, 0, 800, 0, -280, 200, -100},  // looking ahead
      {0, 0, 800, 1, -280, 200, 0},     // view adjustment off
  };
  Place(0, "ZERO21", 1, 1000);
  TAct& p = world_->Units[0];
  // The cases run in order on one camera, so CameraDY and LookAheadDelta are measured against the
  // previous case's values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const int cameraBefore = world_->CameraY;
    const int lookBefore = world_->LookAhead;
    p.Y = c.y;
    p.Vy = c.vy;
    p.Vx = c.vx;
    ctx_->settings.HScrollOn = c.hScrollOn;
    AsCurrent(0);
    UpdateCamera(*ctx_);
    EXPECT_EQ(world_->CameraY, c.cameraY);
    EXPECT_EQ(ctx_->PlayerScreenY, c.screenY);
    EXPECT_EQ(world_->LookAhead, c.lookAhead);
    EXPECT_EQ(world_->CameraDY, c.cameraY - cameraBefore);
    EXPECT_EQ(world_->LookAheadDelta, lookBefore - c.lookAhead);
    EXPECT_EQ(world_->ViewBottom, c.cameraY + 480);
  }
}

TEST_F(UpdateTest, PlayerInputSetsTheControlsAndNeedsFreshPressesForSubWeaponAndRoll) {
  TAct& p = Place(0, "ZERO21", 1, 1000);
  AsCurrent(0);
  const auto read = [&](const PlayerInput& in) {
    // ReadPlayerInput sets requests but is not relied on to clear them, so each read starts from
    // zero.
    p.FireRequest = p.SubRequest = p.RollRequest = p.JettisonRequest = 0;
    ReadPlayerInput(*ctx_, in);
  };

  read(Axis(-1, -1));
  EXPECT_EQ(p.StickX, -1);
  EXPECT_EQ(p.StickY, -1);
  // Setting RevControl to 0 inverts the vertical axis compared with the fixture's default.
  ctx_->settings.RevControl = 0;
  read(Axis(0, -1));
  EXPECT_EQ(p.StickY, 1);

  ASSERT_GT(p.SubCount, 0);
  // Button 1 asks for the sub-weapon only on a fresh press. With no sub-weapon left, the same
  // fresh press asks for a roll instead.
  read(Buttons({1}));
  EXPECT_EQ(p.SubRequest, 1);
  read(Buttons({1}));  // still held
  EXPECT_EQ(p.SubRequest, 0);
  read({});
  p.SubCount = 0;
  read(Buttons({1}));
  EXPECT_EQ(p.RollRequest, 1);
  EXPECT_EQ(p.SubRequest, 0);
  read({});

  // A new press of button 2 takes the place of firing.
  read(Buttons({0, 2}));
  EXPECT_EQ(p.JettisonRequest, 1);
  EXPECT_EQ(p.FireRequest, 0);
  read(Buttons({0, 2}));
  EXPECT_EQ(p.JettisonRequest, 0);
  EXPECT_EQ(p.FireRequest, 1);

  // During a roll nothing is requested, but button 2's latch follows.
  read({});
  p.RollTimer = 5;
  read(Buttons({0, 1, 2}));
  // A roll in progress blocks every request. The button-2 latch still records that the button is
  // held, while the button-1 latch stays clear.
  EXPECT_EQ(p.FireRequest + p.SubRequest + p.RollRequest + p.JettisonRequest, 0);
  EXPECT_EQ(latches_.JettisonButtonHeld, 1);
  EXPECT_EQ(latches_.SubButtonHeld, 0);
}

TEST_F(UpdateTest, RequestsAreConsumedInTheFrameUnlessAGroundBattleIsOver) {
  TAct& p = Place(0, "ZERO21", 1, 1000);
  TAct& quiet = Place(1, "ZERO21", 2, 3000);
  quiet.AIFactors.add(A::Noshot);
  quiet.FireRequest = 1;
  Frame(Buttons({0}));
  // The player's fire request is used up by FireGuns in the frame. A Noshot unit never fires, so
  // its request stays pending.
  EXPECT_EQ(Rec().Count("FireGuns 0"), 1);
  EXPECT_EQ(p.FireRequest, 0);
  EXPECT_EQ(Rec().Count("FireGuns 1"), 0);
  EXPECT_EQ(quiet.FireRequest, 1);

  world_->BattleOver = 1;
  p.FireRequest = 1;
  // Once a ground battle is over, the player's request is neither fired nor cleared. In dogfight
  // mode the request fires again.
  Frame(Buttons({0}));
  EXPECT_EQ(Rec().Count("FireGuns 0"), 1);
  EXPECT_EQ(p.FireRequest, 1);

  // An air battle fights on under the results screen: the demonstration's
  // observer leaving must not silence the two sides.
  mission_.MissionFlags.add(world::MissionFlag::DogfightMode);
  Frame(Buttons({0}));
  EXPECT_EQ(Rec().Count("FireGuns 0"), 2);
  EXPECT_EQ(p.FireRequest, 0);
}

TEST_F(UpdateTest, RollsRecoverAndDamageWearsEveryThirtyFrames) {
  struct Case {
    int slot;
    std::uint8_t normalMode;
    int gain;
  };
  // Each case gives the per-tick gain of the roll gauge: 3 for the player in normal mode, 4
  // outside it, and 2 for a computer unit.
  for (const Case& c : {Case{0, 1, 3}, Case{0, 0, 4}, Case{1, 1, 2}}) {
    SCOPED_TRACE(c.slot * 10 + c.normalMode);
    Reset("陸陸陸陸陸");
    Place(0, "ZERO21", 1, 1000);
    TAct& u = Place(1, "ZERO21", 2, 3000);
    TAct& v = world_->Units[c.slot];
    world_->NormalMode = c.normalMode;
    v.RollGauge = 100;
    u.HitPoints = u.MaxHitPoints - 10;
    // Thirty frames include only the tick at frame 0. The thirty-first frame reaches frame 30 and
    // adds a second gain.
    Frames(30);
    EXPECT_EQ(v.RollGauge, 100 + c.gain);
    EXPECT_NEAR(static_cast<double>(u.RepairableDamage), 0.2, 1e-9);
    Frame();
    EXPECT_EQ(v.RollGauge, 100 + 2 * c.gain);
  }
}

TEST_F(UpdateTest, PendingSpawnsAreActivatedOnTheMinuteTick) {
  Place(0, "ZERO21", 1, 1000);
  Put(7, "ZERO21", 2, 3000);
  Put(5, "Tiger", 2, 4000);
  world_->HighestUnit = 0;
  world_->BattleFrame = 30;
  world_->PendingSpawn.add(7);
  world_->PendingSpawn.add(5);
  // Starting at frame 30, frames 30 to 59 pass without a tick. Frame 60 activates both pending
  // units, empties the list, raises HighestUnit to 7 and adds one ground unit and one fighter to
  // side 2.
  Frames(30);
  EXPECT_FALSE(world_->Spawned.contains(5));
  Frame();
  EXPECT_TRUE(world_->PendingSpawn.empty());
  EXPECT_TRUE(world_->Spawned.contains(5));
  EXPECT_TRUE(world_->Spawned.contains(7));
  EXPECT_EQ(world_->HighestUnit, 7);
  EXPECT_GT(world_->Units[7].HitPoints, 0);
  EXPECT_EQ(world_->Camps[2].GroundAlive, 1);
  EXPECT_EQ(world_->Camps[2].FightersAlive, 1);
}

TEST_F(UpdateTest, ScriptedEventsRunOnTheMinuteTickOfMissionsWithEvents) {
  mission_.MissionFlags.add(world::MissionFlag::HasEvents);
  Place(0, "ZERO21", 1, 1000);
  // Frames 0, 60 and 120 are the three ticks in 121 frames.
  Frames(121);
  EXPECT_EQ(Rec().Count("ScriptedEvents"), 3);
}

TEST_F(UpdateTest, EnemyNearMarksAFlyingUnitWithin200PixelsOfThePlayer) {
  Place(0, "ZERO21", 1, 1000);
  // A distance of 199 counts as near and 200 does not.
  TAct& u = Place(1, "ZERO21", 2, 1199);
  Frame();
  EXPECT_EQ(world_->EnemyNear, 1);
  u.X = 1200;
  Frame();
  EXPECT_EQ(world_->EnemyNear, 0);
}

TEST_F(UpdateTest, TheSideRecordsKeepTheirRulesThroughEveryFrameOfACrowdedBattle) {
  Reset("海陸陸陸陸陸海");
  const char* types[] = {"ZERO21", "B29",       "SUISEI", "C47",
                         "Tiger",  "Destroyer", "JPinf",  "AirPort"};
  // A seeded generator gives the same crowd on every run. The crowd fills every slot after the
  // player with random types, sides, positions, waves, speeds and Target flags.
  common::Rng pick(3);
  Place(0, "ZERO21", 1, 2000);
  for (int s = 1; s < kUnitSlots; ++s) {
    TAct& u = Put(s, types[pick.below(8)], 1 + pick.below(2), pick.below(MapWidth() + 2000) - 1000);
    u.Wave = static_cast<std::uint8_t>(1 + pick.below(3));
    u.Vx = pick.below(601) - 300;
    if (pick.below(10) == 0) u.Factors.add(F::Target);
    Activate(s);
  }
  EXPECT_EQ(CheckSideInvariants(*world_), std::vector<std::string>{});
  for (int f = 0; f < 300; ++f) {
    Frame();
    // ASSERT stops at the first frame that breaks a rule and reports that frame.
    ASSERT_EQ(CheckSideInvariants(*world_), std::vector<std::string>{}) << "frame " << f;
  }
}

}  // namespace
}  // namespace avn::world
