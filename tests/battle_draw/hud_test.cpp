// The head-up display over tutorial 1: radar marks, arrows, cockpit
// gauges and numbers, the statistics panel.
#include "presentation/battle/hud.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/battle_draw/battle_fixture.h"

namespace avn::battle {
namespace {

using drawtest::Battle;
using units::TypeFlag;
using world::TAct;

// Catalogue slots no mission of the tests uses, for made-up types.
constexpr int kSpareType = 390;
// Slot of the one non-player unit the tests drive; slot 0 is the player's aircraft, whose Side the
// tests set to the player's side.
constexpr int kUnit = 200;

// Fill colour for test frames; the pixel checks treat a pixel equal to it as nothing drawn.
const kit::Pixel kBlack = kit::MakePixel(255, 0, 0, 0);

// Returns a reference into the world's unit array, so edits through it change the state the
// drawing code reads.
TAct& UnitOf(Battle& b, int slot) {
  return b.world().Units[static_cast<std::size_t>(slot)];
}

// Channel helpers: red sits in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7 of a
// pixel.
int Red(kit::Pixel p) {
  return (p >> 16) & 255;
}
int Green(kit::Pixel p) {
  return (p >> 8) & 255;
}
int Blue(kit::Pixel p) {
  return p & 255;
}

TEST(Hud, RadarMarkFollowsSidesKindsAndTheTypesFlags) {
  // expected is the mark shape, kept both in the Hud's record and in the radar sprite slot; layer
  // is the sprite depth, 20 for structures and trees and 21 for the rest.
  struct Case {
    const char* name;
    int playerSide;
    int unitSide;
    int moveClass;
    std::vector<TypeFlag> flags;
    int slot;
    int expected;
    int layer;
  };
  // Patterns in the table: a neutral player (side 0) sees side-1 infantry as 3013 and a side-2
  // fighter as the enemy 3012; tanks and ships share 3019; an enemy tree gets 3015 like a side-0
  // structure; slot 0 itself gets 3010.
  const std::vector<Case> cases = {
      {"own fighter", 1, 1, units::kMoveFighter, {}, kUnit, 3011, 21},
      {"enemy fighter", 1, 2, units::kMoveFighter, {}, kUnit, 3012, 21},
      {"enemy attacker", 1, 2, units::kMoveBomber, {TypeFlag::Attacker}, kUnit, 3017, 21},
      {"own structure", 1, 1, units::kMoveStructure, {}, kUnit, 3013, 20},
      {"enemy tank", 1, 2, units::kMoveSurface, {TypeFlag::Vehicle}, kUnit, 3019, 21},
      {"enemy ship", 1, 2, units::kMoveSurface, {TypeFlag::Ship}, kUnit, 3019, 21},
      {"own infantry", 1, 1, units::kMoveSurface, {TypeFlag::Infantry}, kUnit, 3018, 21},
      {"infantry of side 1, neutral player",
       0,
       1,
       units::kMoveSurface,
       {TypeFlag::Infantry},
       kUnit,
       3013,
       21},
      {"side 2 fighter, neutral player", 0, 2, units::kMoveFighter, {}, kUnit, 3012, 21},
      {"side 3 keeps its mark, neutral player", 0, 3, units::kMoveFighter, {}, kUnit, 3016, 21},
      {"side 0 structure", 1, 0, units::kMoveStructure, {}, kUnit, 3015, 20},
      {"enemy tree", 1, 2, units::kMoveStructure, {TypeFlag::Tree}, kUnit, 3015, 20},
      {"the player", 1, 1, units::kMoveFighter, {}, 0, 3010, 21},
  };
  Battle battle(false, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The spare type is rebuilt each pass so a flag from an earlier case, such as Attacker, cannot
    // leak into the next one.
    units::TFig& type = battle.catalogue()[kSpareType];
    type = units::TFig{};
    type.MoveClass = c.moveClass;
    for (TypeFlag f : c.flags) type.TypeFlags.add(f);
    UnitOf(battle, 0).Side = c.playerSide;
    TAct& u = UnitOf(battle, c.slot);
    // Slot 0 is the player, so in the last case the unit's side is the player's own.
    u.Side = c.slot == 0 ? c.playerSide : c.unitSide;
    u.TypeIndex = kSpareType;
    // Priming shape and width shows what the call overwrites: width must come back 0, and the
    // side-3 case expects exactly this primed 3016.
    kit::SpriteSlot& mark = battle.sprites().slot(Hud::kRadarSlots + c.slot);
    mark.shape = 3016;
    mark.width = 9;
    battle.drawing().ChooseRadarMark(c.slot);
    EXPECT_EQ(battle.drawing().hud().radarMark(c.slot), c.expected);
    EXPECT_EQ(mark.shape, c.expected);
    EXPECT_EQ(mark.z, c.layer);
    EXPECT_EQ(mark.width, 0);
  }
}

TEST(Hud, RadarPlacesMarksInStepsAndFlashesLateArrivals) {
  Battle battle(false, 0, 1);
  world::World& w = battle.world();
  const int mapWidth = battle.ctx().terrain.MapWidth;
  // x below is the map x divided by mapWidth / 240; on a map narrower than 240 that integer step
  // would be zero.
  ASSERT_GE(mapWidth, 240);
  TAct& u = UnitOf(battle, kUnit);
  u.State = world::stFlying;
  u.X = mapWidth / 2;
  u.Y = -100;
  units::TFig& fighter = battle.catalogue()[kSpareType];
  fighter = units::TFig{};
  fighter.MoveClass = units::kMoveFighter;
  UnitOf(battle, 0).Side = 1;
  u.Side = 2;
  u.TypeIndex = kSpareType;
  // An enemy fighter's mark, 3012.
  battle.drawing().ChooseRadarMark(kUnit);
  const kit::SpriteSlot& mark = battle.sprites().slot(Hud::kRadarSlots + kUnit);
  // Worked example for a 2400-wide map: step 10 and unit at 1200, so x = 120 + 391 = 511; y = -100
  // / 20 + 33 = 28.
  const int x = u.X / (mapWidth / 240) + 391;
  const int y = -100 / 20 + 33;

  struct Case {
    const char* name;
    int activeSince;
    int frame;
    bool placed;
    int shape;
  };
  // Arrival at 100: frames 150 and 153 fall in opposite flash phases (3015 and 3012) and both
  // place the mark; by 341 flashing has stopped and 341 is no multiple of 20, so x keeps its -1.
  // An arrival at 30 counts as an opening one: frame 151 does not place it, frame 160 does.
  for (const Case c : {Case{"late arrival, flash on", 100, 150, true, 3015},
                       Case{"late arrival, flash off", 100, 153, true, 3012},
                       Case{"late arrival after four seconds", 100, 341, false, 3012},
                       Case{"opening arrival never flashes", 30, 151, false, 3012},
                       Case{"re-placed every 20 frames", 30, 160, true, 3012}}) {
    SCOPED_TRACE(c.name);
    // -1 is a sentinel that survives only if UpdateRadarMark did not place the mark on this frame.
    battle.sprites().slot(Hud::kRadarSlots + kUnit).x = -1;
    u.ActiveSince = c.activeSince;
    w.BattleFrame = c.frame;
    battle.drawing().UpdateRadarMark(kUnit);
    EXPECT_TRUE(mark.visible);
    EXPECT_EQ(mark.shape, c.shape);
    EXPECT_EQ(mark.x, c.placed ? x : -1);
    if (c.placed) {
      EXPECT_EQ(mark.y, y);
    }
  }

  // Gone, beyond the map's ends, a tree, or a target on its hidden period.
  w.BattleFrame = 12;
  const std::vector<std::function<void()>> hide = {
      [&] { u.State = world::stEmpty; }, [&] { u.X = -1; }, [&] { u.X = mapWidth + 1; },
      [&] { u.Factors.add(world::TActFactor::Target); }};
  for (const auto& change : hide) {
    // Each pass restores a visible state first, so only the one change under test hides the mark.
    u.State = world::stFlying;
    u.X = mapWidth / 2;
    u.Factors = {};
    change();
    battle.drawing().UpdateRadarMark(kUnit);
    EXPECT_FALSE(mark.visible);
  }
}

TEST(Hud, StructureRadarMarksLieUnderMovingUnitsMarks) {
  Battle battle(false, 0, 1);
  units::TFig& structure = battle.catalogue()[kSpareType];
  structure = units::TFig{};
  structure.MoveClass = units::kMoveStructure;
  units::TFig& fighter = battle.catalogue()[kSpareType + 1];
  fighter = units::TFig{};
  fighter.MoveClass = units::kMoveFighter;
  UnitOf(battle, 0).Side = 1;
  // The structure takes the lower slot, which would lie on top within one layer.
  for (int slot : {kUnit, kUnit + 1}) {
    TAct& u = UnitOf(battle, slot);
    u.Side = 2;
    u.TypeIndex = slot == kUnit ? kSpareType : kSpareType + 1;
    battle.drawing().ChooseRadarMark(slot);
    kit::SpriteSlot& mark = battle.sprites().slot(Hud::kRadarSlots + slot);
    // Both marks sit at the same point, so pixel (4, 301) is source pixel (1, 1) of whichever mark
    // is drawn last.
    mark.x = 3;
    mark.y = 300;
    mark.visible = true;
  }
  const int structureShape = battle.drawing().hud().radarMark(kUnit);
  const int fighterShape = battle.drawing().hud().radarMark(kUnit + 1);
  const auto dot = [&](int shape) {
    const kit::SpriteShape& s = battle.sprites().shape(shape);
    return s.surface->pixel(s.source.x + 1, s.source.y + 1);
  };
  // The two dots must differ, or the final check could not tell which mark lies on top.
  ASSERT_NE(dot(structureShape), dot(fighterShape));
  kit::Surface frame(640, 480);
  frame.fill(kBlack);
  battle.sprites().drawAll(frame);
  // The fighter's colour shows although within one layer its higher slot would lie under the
  // structure's; the layers decide the order.
  EXPECT_EQ(frame.pixel(4, 301), dot(fighterShape));
}

TEST(Hud, ArrowShapeComesFromTheSpeedDifference) {
  Battle battle(false, 0, 1);
  world::World& w = battle.world();
  TAct& player = UnitOf(battle, 0);
  TAct& u = UnitOf(battle, kUnit);
  player.Side = 1;
  u.State = world::stFlying;
  u.TypeIndex = player.TypeIndex;
  const kit::SpriteSlot& arrow = battle.sprites().slot(Hud::kArrowSlots + kUnit);

  // difference is the player's speed minus the unit's along the tested axis; horizontal is the
  // expected shape in the horizontal series for side 2.
  struct Case {
    int difference;
    int horizontal;  // 0: keeps the previous picture
  };
  // Buckets: 0 to 99 gives 3020, 100 to 299 3021, 300 to 599 3022, 600 to 3000 3023; -1 to -99
  // gives 3024, and -100, -300 and -600 start 3025, 3026 and 3027; past ±3000 the shape is left as
  // it was.
  const Case cases[] = {{0, 3020},    {99, 3020},   {100, 3021},  {299, 3021},  {300, 3022},
                        {599, 3022},  {600, 3023},  {3000, 3023}, {-1, 3024},   {-99, 3024},
                        {-100, 3025}, {-299, 3025}, {-300, 3026}, {-600, 3027}, {-3000, 3027},
                        {3001, 0},    {-3001, 0}};
  for (const bool horizontal : {true, false}) {
    for (const int side : {2, 1}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << "side "
                                        << side << " difference " << c.difference);
        u.Side = side;
        player.Vx = player.Vy = 0;
        // With the player still, a unit velocity of -difference makes the player's speed minus the
        // unit's equal difference.
        u.Vx = horizontal ? -c.difference : 0;
        u.Vy = horizontal ? 0 : -c.difference;
        // DX[0] is set to the unit's x offset from the player, -600 like the later example; at
        // -1200, further away, no arrow is shown.
        u.DX[0] = horizontal ? -600 : 0;
        // Off screen to the left (x -200) or below the 480-pixel frame (y 700): the arrow is
        // pinned to x 0 or y 448 and keeps the other coordinate, 100.
        battle.drawing().PlaceSpriteX(kUnit, horizontal ? -200 : 100);
        battle.drawing().PlaceSpriteY(kUnit, horizontal ? 100 : 700);
        // 1234 stands for the previous picture and must survive when the difference is past ±3000.
        battle.sprites().slot(Hud::kArrowSlots + kUnit).shape = 1234;
        battle.drawing().OffScreenArrow(kUnit);
        // The vertical series starts at 3050 instead of 3020 and side 1 adds 8 to either; e.g.
        // vertical, side 1, difference 300 gives 3058 + 2 = 3060.
        const int first = (horizontal ? 3020 : 3050) + (side == 1 ? 8 : 0);
        EXPECT_EQ(arrow.shape, c.horizontal == 0 ? 1234 : first + c.horizontal - 3020);
        EXPECT_EQ(arrow.x, horizontal ? 0 : 100);
        EXPECT_EQ(arrow.y, horizontal ? 100 : 448);
      }
    }
  }

  // An enemy fighter 600 pixels to the left, the player closing at 250:
  // arrow 3021 blinking with period 6.
  u.Side = 2;
  u.X = player.X - 600;
  u.Y = player.Y;
  u.DX[0] = -600;
  // 400 - 150 = 250 falls in the 100 to 299 bucket, hence 3021.
  player.Vx = 400;
  u.Vx = 150;
  battle.drawing().PlaceSpriteX(kUnit, -300);
  battle.drawing().PlaceSpriteY(kUnit, 200);
  // Shown when frame / 6 is odd: frames 0 to 5 and 12 hidden, 6 to 11 and 18 shown.
  for (const auto& [frame, shown] : std::vector<std::pair<int, bool>>{
           {0, false}, {5, false}, {6, true}, {11, true}, {12, false}, {18, true}}) {
    w.BattleFrame = frame;
    battle.drawing().OffScreenArrow(kUnit);
    EXPECT_EQ(arrow.shape, 3021);
    EXPECT_EQ(arrow.visible, shown) << "frame " << frame;
    EXPECT_EQ(arrow.z, 21);
  }

  // On screen, or too far away: no arrow.
  w.BattleFrame = 6;
  // Frame 6 would show a blinking arrow, so the hiding here comes from x 300 lying on screen and
  // then from the offset of -1200.
  battle.drawing().PlaceSpriteX(kUnit, 300);
  battle.drawing().OffScreenArrow(kUnit);
  EXPECT_FALSE(arrow.visible);
  battle.drawing().PlaceSpriteX(kUnit, -300);
  u.DX[0] = -1200;
  battle.drawing().OffScreenArrow(kUnit);
  EXPECT_FALSE(arrow.visible);
}

TEST(Hud, StatisticsShowOnlyNumbersTheSheetsHold) {
  Battle battle(false, 0, 1);
  world::World& w = battle.world();
  world::TCamp& top = w.Camps[1];
  top = world::TCamp{};
  // 260 fighters is one past what the top sheet holds, and the bottom camp's GroundAlive of -4 is
  // negative, so both columns must show no picture.
  top.FightersAlive = 260;
  top.BombersAlive = 259;
  top.GroundAlive = 9;
  top.VehiclesAlive = 3;
  top.ShipsAlive = 2;
  top.Waiting = 0;
  top.Destroyed = 3;
  top.Fielded = 7;
  top.TargetsTotal = 6;
  top.TargetsAlive = 2;
  top.TargetsEscaped = 1;
  world::TCamp& bottom = w.Camps[2];
  bottom = world::TCamp{};
  bottom.FightersAlive = 12;
  bottom.Destroyed = 5;
  bottom.GroundAlive = -4;
  kit::Surface frame(640, 480);
  battle.drawing().DrawPanels(frame, false);

  // -1: no picture.
  const int topRow[] = {-1, 259, 3, 2, 4, 0, 42, 3, 6, 50};
  // The top row's other figures fit the camp: column 4's 4 is 9 ground units less 3 vehicles and 2
  // ships, column 6's 42 is 3 destroyed of 7 fielded as a truncated percentage, column 7's 3 is 6
  // targets less 2 alive and 1 escaped, and column 9's 50 is 3 of 6; with nothing fielded and no
  // targets the bottom row shows 0 in columns 6 and 9.
  const int bottomRow[] = {12, 0, 0, 0, -1, 0, 0, 0, 0, 0};
  for (int k = 0; k < 10; ++k) {
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << k);
      const kit::SpriteSlot& s = battle.sprites().slot(Hud::kStatisticsSlots + 10 * row + k);
      const int n = row == 0 ? topRow[k] : bottomRow[k];
      EXPECT_EQ(s.visible, n >= 0);
      if (n >= 0) {
        // Top shapes start at 3810 and bottom ones at 4070; 3810 + 260 would reach 4070, which is
        // why 259 is the top sheet's last figure.
        EXPECT_EQ(s.shape, (row == 0 ? 3810 : 4070) + n);
      }
      // Seven columns 21 pixels apart from x 409, then three columns 22 apart from x 563.
      EXPECT_EQ(s.x, k < 7 ? 409 + 21 * k : 563 + 22 * (k - 7));
      EXPECT_EQ(s.y, row == 0 ? 60 : 89);
    }
  }
}

TEST(Hud, DebugLinesShowOnlyWithTheDebugDisplay) {
  Battle battle(false, 0, 1);
  kit::Surface off(640, 480), on(640, 480);
  off.fill(kBlack);
  on.fill(kBlack);
  battle.drawing().DrawPanels(off, false);
  battle.drawing().DrawPanels(on, true);
  int changed = 0;
  // Only the left panel area, x below 120 and y from 60 to 159, is compared, and a single changed
  // pixel is enough.
  for (int y = 60; y < 160; ++y) {
    for (int x = 0; x < 120; ++x) changed += off.pixel(x, y) != on.pixel(x, y);
  }
  EXPECT_GT(changed, 0);
}

TEST(Hud, AimingAidFollowsTheGunsOrTheFallOfABomb) {
  Battle battle(false, 0, 1);
  TAct& p = UnitOf(battle, 0);
  units::TFig& type = battle.catalogue()[kSpareType];
  p.TypeIndex = kSpareType;
  p.State = world::stFlying;
  p.Facing = 1;
  p.HalfWidth = p.HalfHeight = 16;
  p.Vx = 400;
  battle.world().LookAhead = 0;
  kit::SpriteSlot& sprite = battle.sprites().slot(0);
  // A pixel counts as guide red when its red exceeds its green by more than 60.
  const auto redAt = [](const kit::Surface& f, int x, int y) {
    return Red(f.pixel(x, y)) > Green(f.pixel(x, y)) + 60;
  };

  struct Case {
    const char* name;
    bool attacker;
    int vy;
    int x, y;  // a point the guide passes through
    bool drawn;
  };
  // The sprite's top-left corner is (200, 200), 32 x 32. Guns: from the
  // nose to the right edge of the screen, sinking with the speed. Bombs,
  // 300 pixels above the ground line: the first of the curve's pieces runs
  // from (216, 232) to (357, 282).
  for (const Case& c : {Case{"level guns", false, 0, 400, 216, true},
                        Case{"diving guns", false, 700, 437, 266, true},
                        Case{"level bomb", true, 0, 286, 257, true},
                        Case{"bomb while climbing fast", true, -60, 286, 257, false}}) {
    SCOPED_TRACE(c.name);
    type = units::TFig{};
    type.MoveClass = units::kMoveFighter;
    type.Width = type.Height = 32;
    if (c.attacker) type.TypeFlags.add(TypeFlag::Attacker);
    // The bottom edge, Y + 32, stands 300 pixels above kGroundY, the height the bomb curve in the
    // comment above assumes.
    p.Y = world::kGroundY - 32 - 300;
    p.Vy = c.vy;
    // Puts the player's sprite at the (200, 200) corner the expected points are measured from.
    sprite.x = sprite.y = 200;
    sprite.width = sprite.height = 32;
    kit::Surface frame(640, 480);
    // Flushing into a frame that is then filled discards anything still queued from earlier
    // drawing, so only this pass's overlays are checked.
    battle.quads().flush(frame);
    frame.fill(kBlack);
    battle.drawing().DrawOverlays(frame);
    // With vy -60 the point on the level bomb curve stays dark, so the fall drawn depends on the
    // vertical speed.
    EXPECT_EQ(redAt(frame, c.x, c.y), c.drawn);
  }

  // The highlight: the mark over the aircraft on alternate 6-frame periods.
  type.TypeFlags = {};
  // Clearing Attacker removes the bomb curve, so red at (227, 216) can only come from the
  // highlight; it shows when frame / 6 is odd, as the arrows do.
  battle.drawing().SetPlayerHighlight(true);
  for (const auto& [frame, shown] : std::vector<std::pair<int, bool>>{{6, true}, {12, false}}) {
    battle.world().BattleFrame = frame;
    kit::Surface f(640, 480);
    f.fill(kBlack);
    battle.drawing().DrawOverlays(f);
    EXPECT_EQ(redAt(f, 227, 216), shown) << "frame " << frame;
  }
  battle.drawing().SetPlayerHighlight(false);

  // On the ground line there is no fall to show, and nothing divides by zero.
  type.TypeFlags.add(TypeFlag::Attacker);
  p.Vy = 0;
  // At the ground line, one pixel above it and below it; these passes only check that drawing
  // returns.
  for (const int y : {world::kGroundY - 32, world::kGroundY - 33, world::kGroundY + 100}) {
    p.Y = y;
    kit::Surface frame(640, 480);
    battle.drawing().DrawOverlays(frame);
  }
}

// The extent of a gauge along one row: the first x from `from` where the
// pixel no longer matches.
int RunEnd(const kit::Surface& s, int y, int from, const std::function<bool(kit::Pixel)>& match) {
  int x = from;
  while (x < s.width() && match(s.pixel(x, y))) ++x;
  return x;
}

TEST(Hud, GaugesHaveTheLengthsOfTheirValues) {
  // lit is the normal gauge colour, non-black with green above red and red under 200; white is the
  // flashing colour, red the repairable part and grey 68,68,68 the part past K.
  const auto lit = [](kit::Pixel p) { return p != kBlack && Red(p) < 200 && Green(p) > Red(p); };
  const auto white = [](kit::Pixel p) {
    return Red(p) == 255 && Green(p) == 255 && Blue(p) == 255;
  };
  const auto red = [](kit::Pixel p) { return Red(p) > 150 && Green(p) < 80; };
  const auto grey = [](kit::Pixel p) { return Red(p) == 68 && Green(p) == 68 && Blue(p) == 68; };
  const auto black = [](kit::Pixel p) { return p == kBlack; };

  // soundEnd, repairEnd and greyStart lie on row 15, which starts at x 72 and ends before 202;
  // rollEnd lies on row 31 from 72, fuelEnd on row 15 from 263.
  struct Case {
    const char* name;
    int maxHp, hp, repairable;
    int roll, rollCost, fuel;
    int frame;
    int soundEnd, repairEnd, greyStart;
    int rollEnd, fuelEnd;
    bool flashing;  // the low gauges are plain white
  };
  // Worked figures: soundEnd = 72 + K × hp / maxHp, e.g. 72 + 130 × 200 / 400 = 137; repairEnd =
  // 72 + K × (hp + repairable) / maxHp, e.g. 72 + 52 × 30 / 120 = 85; greyStart = 72 + K; rollEnd
  // = 72 + roll / 2; fuelEnd = 263 + fuel / 320, e.g. 263 + 4800 / 320 = 278.
  const Case cases[] = {
      // K = 130 for 300 hit points or more.
      {"strong type, half damaged", 400, 200, 100, 100, 10, 16000, 4, 137, 169, 202, 122, 313,
       false},
      // K = min(150, 60) x 130 / 150 = 52: the rest of the gauge is grey.
      {"weak type", 120, 90, 0, 40, 10, 320, 4, 111, 111, 124, 92, 264, false},
      {"all low, flashing", 120, 20, 10, 6, 10, 4800, 8, 80, 85, 124, 75, 278, true},
      {"all low, between flashes", 120, 20, 10, 6, 10, 4800, 4, 80, 85, 124, 75, 278, false},
  };
  // Both renderers must give the same pixels for every case.
  for (const bool surfaceMode : {false, true}) {
    Battle battle(surfaceMode, 0, 1);
    kit::Surface frame(640, 480);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << (surfaceMode ? "surface mode, " : "texture mode, ") << c.name);
      // Flushing first empties what the previous case queued, which would otherwise land on this
      // case's frame.
      battle.quads().flush(frame);
      TAct& p = UnitOf(battle, 0);
      p.MaxHitPoints = c.maxHp;
      p.HitPoints = c.hp;
      p.RepairableDamage = c.repairable;
      p.RollGauge = c.roll;
      p.RollCost = c.rollCost;
      p.Fuel = c.fuel;
      battle.world().BattleFrame = c.frame;
      battle.drawing().CockpitDisplay();
      frame.fill(kBlack);
      battle.quads().flush(frame);
      // In the low case frame 8 draws the full parts plain white and frame 4 in the normal colour.
      const auto full = [&](kit::Pixel px) { return c.flashing ? white(px) : lit(px); };

      EXPECT_TRUE(black(frame.pixel(71, 15)));
      EXPECT_EQ(RunEnd(frame, 15, 72, full), c.soundEnd);
      EXPECT_EQ(RunEnd(frame, 15, c.soundEnd, red), c.repairEnd);
      // A black run separates the repair end from the grey only when hit points were lost within
      // K; in the first case grey starts at 202, so there is no run to check.
      if (c.greyStart > c.repairEnd && c.greyStart < 202) {
        EXPECT_EQ(RunEnd(frame, 15, c.repairEnd, black), c.greyStart);
      }
      EXPECT_EQ(RunEnd(frame, 15, c.greyStart, grey), 202);
      EXPECT_TRUE(black(frame.pixel(202, 15)));
      EXPECT_EQ(RunEnd(frame, 31, 72, full), c.rollEnd);
      EXPECT_EQ(RunEnd(frame, 15, 263, full), c.fuelEnd);
      // Fourteen pixels thick about the gauge's line.
      EXPECT_TRUE(full(frame.pixel(74, 8)) && full(frame.pixel(74, 21)));
      EXPECT_TRUE(black(frame.pixel(74, 7)) && black(frame.pixel(74, 38)));
    }
  }
}

TEST(Hud, CockpitNumbersAndSpeedBar) {
  Battle battle(false, 0, 1);
  TAct& p = UnitOf(battle, 0);
  units::TFig& type = battle.catalogue()[kSpareType];
  type = units::TFig{};
  type.Ammo = 250;
  type.StallSpeed = 130;
  type.SubStock[units::kWeaponBomb] = 4;
  p.TypeIndex = kSpareType;
  p.GunAmmo = 37;
  p.SubCount = 3;
  p.SubWeapon = units::kWeaponBomb;
  p.MoveVx = -205;
  // 500 sets the speed bar's range: 500 / 40 gives 12 segments, and the slots past them stay
  // hidden.
  battle.drawing().SetUpHud(500, true);
  battle.drawing().CockpitDisplay();
  // Digit d is shape 3299 + d.
  const auto digit = [&](int slot) { return battle.sprites().slot(slot).shape - 3299; };
  EXPECT_EQ(digit(Hud::kGunAmmoDigits) * 10 + digit(Hud::kGunAmmoDigits + 1), 37);
  // The load has three figures but its drum only two.
  EXPECT_EQ(digit(Hud::kAmmoLoadDigits) * 10 + digit(Hud::kAmmoLoadDigits + 1), 99);
  EXPECT_EQ(digit(Hud::kSubCountDigits) * 10 + digit(Hud::kSubCountDigits + 1), 3);
  EXPECT_EQ(digit(Hud::kSubLoadDigits) * 10 + digit(Hud::kSubLoadDigits + 1), 4);
  // Speed shows the size of MoveVx, 205 from -205, and its last digit sits at x 310.
  EXPECT_EQ(digit(Hud::kSpeedDigits) * 100 + digit(Hud::kSpeedDigits + 1) * 10 +
                digit(Hud::kSpeedDigits + 2),
            205);
  EXPECT_EQ(battle.sprites().slot(Hud::kSpeedDigits + 2).x, 310);
  // The sub-weapon icon is 3250 plus the weapon's Graphic.
  EXPECT_EQ(battle.sprites().slot(Hud::kSubWeaponIconSlot).shape,
            3250 + battle.weapons()[units::kWeaponBomb].Graphic);
  EXPECT_TRUE(battle.sprites().slot(Hud::kEasyLabelSlot).visible);

  // 500 / 40 = 12 segments: below stall, cruising, fast; lit up to 205.
  for (int i = 1; i <= 18; ++i) {
    SCOPED_TRACE(i);
    const kit::SpriteSlot& s = battle.sprites().slot(Hud::kSpeedBarSlots + i);
    EXPECT_EQ(s.visible, i <= 12);
    if (i > 12) continue;
    // Segment i stands for speed 40 × i: under the 130 stall speed it uses 3202, under 320 it uses
    // 3204, otherwise 3206, each plus 1 when lit; i = 5 (200) is lit, i = 6 (240) is not.
    const int unlit = 40 * i < 130 ? 3202 : (40 * i < 320 ? 3204 : 3206);
    EXPECT_EQ(s.shape, 40 * i <= 205 ? unlit + 1 : unlit);
    // Segments step 6 pixels from x 240.
    EXPECT_EQ(s.x, 240 + 6 * i);
  }
}

}  // namespace
}  // namespace avn::battle
