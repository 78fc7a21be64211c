/*
 * Tests world-level helpers. ClearUnits is checked on unit slots and on side records.
 * HorizontalStep and VerticalStep are checked as dithered per-frame steps, along with the
 * extended-area bound, screen placement, and NameToHimself's lookup of a unit type by name. Each
 * test builds its own World through MakeWorld. The step tests draw from a seeded common::Rng, so
 * their measured frequencies repeat from run to run.
 */
#include "world/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace avn::world {
namespace {

std::unique_ptr<World> MakeWorld() {
  return std::make_unique<World>();
}

// Slots 0, 17 and 255 cover the first slot, a middle one and the last one; the NameToHimself test
// shows that row 256 is already outside the table.
TEST(ClearUnits, EmptiesEverySlotAndLeavesOnlySlotZeroInTheFramePass) {
  auto w = MakeWorld();
  w->HighestUnit = 200;
  for (int i : {0, 17, 255}) {
    TAct& u = w->Units[i];
    u.Name = "ZERO21";
    u.State = stFlying;
    u.WreckShown = 1;
    u.Vx = 500;
    u.MoveVy = -30;
    u.StickX = 1;
    u.RollTimer = 9;
    u.SubCount = 2;
    u.Pursuers = 3;
    u.TargetLocked = 1;
    u.FireRequest = u.SubRequest = u.RollRequest = u.JettisonRequest = 1;
    u.RepairableDamage = 12.5L;
    u.Threat = 40;
    u.Returning = 1;
    u.Factors.add(TActFactor::HalfHP);
    u.AIFactors.add(TAIFactor::Kamikaze);
    u.Carried.add(3);
    u.TargetUnit = 4;
    u.Wave = 3;
    u.X = 1234;
    u.HitPoints = 77;
    u.Temperament = 6;
  }

  ClearUnits(*w);

  // HighestUnit drops from 200 to 0.
  EXPECT_EQ(w->HighestUnit, 0);
  for (int i : {0, 17, 255}) {
    const TAct& u = w->Units[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsEmptySlot(u));
    EXPECT_TRUE(u.Name.empty());
    EXPECT_EQ(u.Vx, 0);
    EXPECT_EQ(u.MoveVy, 0);
    EXPECT_EQ(u.StickX, 0);
    EXPECT_EQ(u.RollTimer, 0);
    EXPECT_EQ(u.SubCount, 0);
    EXPECT_EQ(u.Pursuers, 0);
    EXPECT_EQ(u.TargetLocked, 0);
    EXPECT_EQ(u.FireRequest + u.SubRequest + u.RollRequest + u.JettisonRequest, 0);
    EXPECT_EQ(u.RepairableDamage, 0);
    EXPECT_EQ(u.Threat, 0);
    EXPECT_EQ(u.Returning, 0);
    EXPECT_TRUE(u.Factors.empty());
    EXPECT_TRUE(u.AIFactors.empty());
    EXPECT_TRUE(u.Carried.empty());
    // The target is reset to kNoTarget, not to 0, so slot 0 is not taken for a target.
    EXPECT_EQ(u.TargetUnit, kNoTarget);
    // Waves count from 1, so a cleared slot returns to wave 1 rather than 0.
    EXPECT_EQ(u.Wave, 1);
    // Set again by activation, so left as they were.
    EXPECT_EQ(u.X, 1234);
    EXPECT_EQ(u.HitPoints, 77);
    EXPECT_EQ(u.Temperament, 6);
  }
}

// Counts, unit sets, conditions, texts, waves and percentages are cleared. Escape returns to the
// Succeed, fail and HTF set, and WaveCount and NextWave return to 1. The combat counts,
// Aggression, BombingAllowance and SideColor keep their values.
TEST(ClearUnits, ResetsTheSideRecordsButKeepsColoursAndRecomputedLevels) {
  auto w = MakeWorld();
  for (TCamp& c : w->Camps) {
    c.FightersTotal = 4;
    c.FightersAlive = 3;
    c.Waiting = 2;
    c.Destroyed = 1;
    c.EnemyGround.add(9);
    c.EnemyFrozenFromStart.add(200);
    c.WinCond.add(TcampFactor::SplashOne);
    c.Escape = {TCampEscFactor::NoL};
    c.SideName = "友軍";
    c.WinComment = "勝利";
    c.WaveCount = 5;
    c.Waves[4] = {120, "増援"};
    c.FriendTargets[8] = "Carrier";
    c.SplashEnemyPer = c.SplashTargetPer = c.EscFriendTargetPer = 80;
    c.NextWave = 4;
    c.DestinationReached = 1;
    // Refreshed on the next battle's first frames, or set by its set-up.
    c.FightersInCombat = 7;
    c.BombersInCombat = 6;
    c.Aggression = 5;
    c.BombingAllowance = 4;
    c.SideColor = 0xFF00FF;
  }

  ClearUnits(*w);

  // Every record is checked, index 0 included, not only the two sides' records.
  for (int side = 0; side < kSideRecords; ++side) {
    SCOPED_TRACE(side);
    const TCamp& c = w->Camps[side];
    EXPECT_EQ(c.FightersTotal + c.FightersAlive + c.Waiting + c.Destroyed, 0);
    EXPECT_TRUE(c.EnemyGround.empty());
    EXPECT_TRUE(c.EnemyFrozenFromStart.empty());
    EXPECT_TRUE(c.WinCond.empty());
    EXPECT_EQ(c.Escape, (CampEscFactorSet{TCampEscFactor::Succeed, TCampEscFactor::fail,
                                          TCampEscFactor::HTF}));
    EXPECT_TRUE(c.SideName.empty());
    EXPECT_TRUE(c.WinComment.empty());
    EXPECT_EQ(c.WaveCount, 1);
    EXPECT_EQ(c.Waves[4].Time, 0);
    EXPECT_TRUE(c.Waves[4].Comment.empty());
    EXPECT_TRUE(c.FriendTargets[8].empty());
    EXPECT_EQ(c.SplashEnemyPer + c.SplashTargetPer + c.EscFriendTargetPer, 0);
    EXPECT_EQ(c.NextWave, 1);
    EXPECT_EQ(c.DestinationReached, 0);
    EXPECT_EQ(c.FightersInCombat, 7);
    EXPECT_EQ(c.BombersInCombat, 6);
    EXPECT_EQ(c.Aggression, 5);
    EXPECT_EQ(c.BombingAllowance, 4);
    EXPECT_EQ(c.SideColor, 0xFF00FF);
  }
}

// Clearing b leaves a untouched, so ClearUnits writes only to the World it is given.
TEST(ClearUnits, WorldsAreIndependent) {
  auto a = MakeWorld();
  auto b = MakeWorld();
  a->Units[5].State = stGround;
  ClearUnits(*b);
  EXPECT_EQ(a->Units[5].State, stGround);
}

// One expected outcome for a speed: every draw must give whole, or whole + extra with the given
// chance.
struct StepCase {
  int speed;
  int whole;    // the step without the extra pixel
  int extra;    // the direction of the extra pixel, 0 when it never comes
  int percent;  // chance of the extra pixel
};

// Counts how often each step comes out of many draws.
void CheckStep(const StepCase& c, int (*step)(int, common::Rng&)) {
  common::Rng rng(42);
  constexpr int kDraws = 20000;
  int extras = 0;
  for (int n = 0; n < kDraws; ++n) {
    const int s = step(c.speed, rng);
    if (s == c.whole) continue;
    // A case with extra 0 admits only the whole step.
    ASSERT_NE(c.extra, 0) << "speed " << c.speed << " gave " << s;
    ASSERT_EQ(s, c.whole + c.extra) << "speed " << c.speed;
    ++extras;
  }
  EXPECT_NEAR(extras * 100.0 / kDraws, c.percent, 1.5) << "speed " << c.speed;
}

// The expected values show the whole step as speed / 100 truncated toward zero, with the remainder
// as the percent chance of one more pixel in the speed's direction. For example, -532 gives -5, or
// -6 with a 32% chance; 100 gives exactly 1.
TEST(SpeedStep, HorizontalTruncatesTowardZeroAndDithersTheRemainder) {
  const StepCase cases[] = {
      {0, 0, 0, 0},   {100, 1, 0, 0}, {532, 5, 1, 32},    {-532, -5, -1, 32},
      {99, 0, 1, 99}, {-1, 0, -1, 1}, {-250, -2, -1, 50}, {20, 0, 1, 20},
  };
  for (const StepCase& c : cases) CheckStep(c, HorizontalStep);
}

// Only speeds of magnitude 30 or less never move. A remainder of 30 still dithers once the whole
// step is non-zero: 130 gives 1, or 2 with a 30% chance, while 31 gives 0 or 1 at 31%.
TEST(SpeedStep, VerticalGetsNoExtraPixelAtThirtyOrLess) {
  const StepCase cases[] = {
      {30, 0, 0, 0},   {-30, 0, 0, 0},     {31, 0, 1, 31}, {-31, 0, -1, 31},
      {130, 1, 1, 30}, {-250, -2, -1, 50}, {300, 3, 0, 0},
  };
  for (const StepCase& c : cases) CheckStep(c, VerticalStep);
}

// Each step consumes exactly one below(100) draw at any speed, including 0, so the generator's
// sequence does not depend on the speeds involved.
TEST(SpeedStep, DrawsExactlyOneNumberWhateverTheSpeed) {
  for (int speed : {0, 30, 100, -777}) {
    common::Rng used(7), reference(7);
    HorizontalStep(speed, used);
    VerticalStep(speed, used);
    reference.below(100);
    reference.below(100);
    EXPECT_EQ(used.state(), reference.state()) << speed;
  }
}

// Both bounds are inclusive: -960 and width + 960 are inside, and one pixel further is out.
TEST(Geometry, ExtendedAreaReachesNineHundredSixtyPixelsBeyondTheMap) {
  constexpr int kWidth = 3 * 1920;
  EXPECT_TRUE(InsideExtendedArea(-960, kWidth));
  EXPECT_FALSE(InsideExtendedArea(-961, kWidth));
  EXPECT_TRUE(InsideExtendedArea(kWidth + 960, kWidth));
  EXPECT_FALSE(InsideExtendedArea(kWidth + 961, kWidth));
}

// The expected values place the player at x 320 less its HalfWidth, with the third argument added
// as an offset. The other unit lands 100 pixels to the right of the player. Screen y equals Y +
// 480 + the second argument, and PassingBridge raises the unit by 14 pixels.
TEST(Geometry, ScreenPlacementFollowsThePlayerAndTheCamera) {
  TAct player;
  player.X = 1000;
  player.Y = 200;
  player.HalfWidth = 17;
  TAct other;
  other.X = 1100;
  other.Y = -100;

  EXPECT_EQ(ScreenX(player, player, 0), 320 - 17);
  EXPECT_EQ(ScreenX(player, player, -40) + player.HalfWidth, 280);
  EXPECT_EQ(ScreenX(other, player, 12), 100 + 320 + 12 - 17);
  EXPECT_EQ(ScreenY(other, -480), -100);
  EXPECT_EQ(ScreenY(other, 0), 380);
  other.Factors.add(TActFactor::PassingBridge);
  EXPECT_EQ(ScreenY(other, 0), 366);
}

// "carrier" resolves to row 254 without a report. An unknown name leaves TypeIndex unchanged and
// reports once, naming the row. Without a sink a miss is silent, and rows 256 and -1 are ignored.
TEST(NameToHimself, ResolvesTheRowsTypeNameOrReportsTheRow) {
  units::WeaponTable weapons;
  units::HitPermissionTable hits;
  units::BuildWeaponTable(weapons, hits);
  auto catalogue = std::make_unique<units::UnitCatalogue>();
  units::BuildCatalogue(*catalogue, weapons);
  auto w = MakeWorld();
  std::vector<std::string> messages;
  const units::MissionErrorSink sink = [&](const common::LocalText& m) { messages.push_back(m.Text()); };

  w->Units[3].Name = "carrier";
  NameToHimself(*w, *catalogue, 3, sink);
  EXPECT_EQ(w->Units[3].TypeIndex, 254);
  EXPECT_TRUE(messages.empty());

  w->Units[5].Name = "Yamato";
  w->Units[5].TypeIndex = 37;
  NameToHimself(*w, *catalogue, 5, sink);
  EXPECT_EQ(w->Units[5].TypeIndex, 37);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "ID5:ユニット名「Yamato」は存在しません");

  // Outside battle set-up a miss is silent; a row outside the table is ignored.
  NameToHimself(*w, *catalogue, 5);
  NameToHimself(*w, *catalogue, 256, sink);
  NameToHimself(*w, *catalogue, -1, sink);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace avn::world
