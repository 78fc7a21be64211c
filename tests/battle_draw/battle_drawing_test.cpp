// The battle drawing over a real battle: tutorial 1 set up through the
// world's own set-up, drawn with the generated pictures.
#include "presentation/battle/battle_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/battle_draw/battle_fixture.h"

namespace avn::battle {
namespace {

using drawtest::Battle;
using drawtest::Fnv;
using drawtest::Keep;
using world::TAct;

TEST(BattleDrawing, TutorialOneFrameMatchesItsGoldenImageInBothModes) {
  struct Case {
    bool surfaceMode;
    std::uint64_t golden;
  };
  // The golden values are 64-bit FNV hashes of the whole frame, one for each display mode.
  for (const Case c : {Case{false, 13766657717587217501ull}, Case{true, 17401850418879303340ull}}) {
    SCOPED_TRACE(c.surfaceMode ? "surface mode" : "texture mode");
    Battle battle(c.surfaceMode, 2, 1);
    // Setting up the battle has already started exactly one transition through the callback.
    EXPECT_EQ(battle.transitions, 1);
    kit::Surface frame(640, 480);
    // The message is posted before any frame is drawn, so its line is part of the hashed image.
    world::NewMessage(battle.world(), "水平方向視界調整オン", world::kWhite, false);
    // Ten frames of updating and drawing are hashed; changing that count changes the image and
    // therefore the golden value.
    for (int f = 0; f < 10; ++f) battle.Frame(frame, c.surfaceMode);
    // Keep writes the frame only when AVN_KEEP_FRAMES names a folder.
    Keep(frame, c.surfaceMode ? "battle_draw_t1_surface.bmp" : "battle_draw_t1_texture.bmp");
    EXPECT_EQ(Fnv(frame), c.golden) << std::hex << Fnv(frame);
  }
}

TEST(BattleDrawing, UnitsAtTheEdgesOfTheWorldDrawSafely) {
  // Every slot in use at once, far outside the screen, past the map's ends,
  // at the ceiling, with types and pictures that name nothing.
  for (bool surfaceMode : {false, true}) {
    SCOPED_TRACE(surfaceMode ? "surface mode" : "texture mode");
    Battle battle(surfaceMode, 2, 1);
    world::World& w = battle.world();
    // The type list mixes valid indices with -5 and 999, which lie outside the catalogue; the
    // places reach far past both ends of the map.
    const int types[] = {0, 2, 151, 201, 251, 281, 291, 300, 330, 399, -5, 999};
    const int places[] = {-1000000, -5000, -321, 0, 320, 961, 40000, 1000000};
    // The loop starts at 1, so slot 0 keeps the state the set-up gave it.
    for (int i = 1; i < world::kUnitSlots; ++i) {
      TAct& u = w.Units[static_cast<std::size_t>(i)];
      u.TypeIndex = types[i % std::size(types)];
      const bool known = u.TypeIndex >= 0 && u.TypeIndex < units::kCatalogueSlots;
      // Every seventh slot gets picture -3, unknown types get 500, and known types get their
      // catalogue sprite.
      u.Picture = i % 7 == 0 ? -3 : (known ? battle.catalogue()[u.TypeIndex].SpriteIndex : 500);
      u.State = static_cast<std::int8_t>(i % 8);
      u.WreckShown = i % 5 == 0 ? 1 : 0;
      u.X = places[i % std::size(places)];
      u.Y = i % 3 == 0 ? world::kCeilingY : 455;
      u.Vy = i % 2 ? 100000 : -100000;
      u.Facing = i % 2 ? 1 : -1;
      u.Side = i % 4;
      u.Skill = i % 9 - 2;
      u.SubWeapon = i % 50 - 3;
      u.SubCount = i % 3;
      u.RollTimer = i % 50 - 5;
      u.HitFlash = i % 3 - 1;
      u.GunAngle = i * 37.0L;
      if (i % 11 == 0) u.Factors.add(world::TActFactor::GreatGeneral);
      if (i % 13 == 0) u.Factors.add(world::TActFactor::Target);
      battle.drawing().ShowSideLabel(i, 3036);
    }
    // Raising HighestUnit to the last slot makes the drawing walk every slot.
    w.HighestUnit = world::kUnitSlots - 1;
    kit::Surface frame(640, 480);
    for (int f = 0; f < 3; ++f) {
      for (int i = 0; i < world::kUnitSlots; ++i) {
        // Sprite positions shift through the places list each frame and swing far above and below
        // the screen.
        battle.drawing().PlaceSpriteX(i, places[(i + f) % std::size(places)]);
        battle.drawing().PlaceSpriteY(i, i % 2 ? -100000 : 100000);
        battle.drawing().DrawUnit(i);
        battle.drawing().UnitMarkers(i);
        battle.drawing().SpawnSmoke(i);
        // Each unit also spawns an effect of kind 1 to 7 at extreme positions; the pool must still
        // stay within its kRecords limit.
        battle.drawing().SpawnEffect(1 + i % 7, places[i % std::size(places)], 100, i - 128, i * 3);
      }
      battle.drawing().MoveEffectSprites();
      battle.Draw(frame, surfaceMode);
    }
    EXPECT_LE(battle.drawing().effects().live(), EffectPool::kRecords);
    // Hiding the marks of every slot afterwards must also complete without failure.
    for (int i = 0; i < world::kUnitSlots; ++i) battle.drawing().HideUnitMarks(i);
  }
}

// The gun's picture by seven bands of the angle of its line of fire, from
// the low right (picture 0) over straight up (3) to the low left (6).
TEST(BattleDrawing, AnAntiAircraftGunsPictureFollowsItsAngleInSevenBands) {
  Battle battle(true, 0, 1);
  world::World& w = battle.world();
  // Slot 5 is set up as an AAC standing on the ground, on side 1, at the same X as unit 0.
  const int slot = 5;
  TAct& gun = w.Units[slot];
  gun.Name = "AAC";
  gun.TypeIndex = units::FindUnitType(battle.catalogue(), "AAC");
  gun.Picture = battle.catalogue()[gun.TypeIndex].SpriteIndex;
  gun.State = world::stGround;
  gun.Side = 1;
  gun.X = w.Units[0].X;
  // HighestUnit is raised if needed so that slot 5 counts as in use.
  w.HighestUnit = std::max(w.HighestUnit, slot);
  const struct {
    int degrees;
    int picture;
  } cases[] = {{0, 0},    {25, 0},   {26, 1},  {50, 1},  {51, 2},  {76, 2},  {77, 3},
               {90, 3},   {103, 3},  {104, 4}, {129, 4}, {130, 5}, {155, 5}, {156, 6},
               {180, 6}};
  for (const auto& c : cases) {
    gun.GunAngle = c.degrees;
    battle.drawing().DrawUnit(slot);
    const kit::SpriteShape& shape = battle.sprites().shape(battle.sprites().slot(slot).shape);
    // Pictures are 32 pixels wide in the source, so picture n starts at x = 32n: at 90 degrees the
    // source x is 96, which gives picture 3.
    EXPECT_EQ(shape.source.x / 32, c.picture) << c.degrees << " degrees";
  }
}

TEST(BattleDrawing, UnitsAreQuadsInTextureModeAndSpritesInSurfaceMode) {
  for (bool surfaceMode : {false, true}) {
    SCOPED_TRACE(surfaceMode ? "surface mode" : "texture mode");
    Battle battle(surfaceMode, 0, 1);
    kit::Surface frame(640, 480);
    battle.Frame(frame, surfaceMode);
    // The count is taken after a full frame, so only DrawUnit(0) and DrawBelowSprites add to it.
    const int before = battle.quads().queued();
    battle.drawing().DrawUnit(0);
    // Surface mode shows unit 0 as a visible sprite slot; texture mode leaves that slot hidden and
    // queues a quad instead.
    EXPECT_EQ(battle.sprites().slot(0).visible, surfaceMode);
    battle.drawing().DrawBelowSprites(frame);
    // The ground band and streaks are drawn at once; only units make quads.
    EXPECT_EQ(battle.quads().queued() - before, surfaceMode ? 0 : 1);
    // With the clouds setting 0 the sky holds fifteen streaks.
    EXPECT_EQ(battle.drawing().sky().streaks().size(), 15u);
    // Flushing empties the queue before the next mode's battle is built.
    battle.quads().flush(frame);
  }
}

TEST(BattleDrawing, SoundsAndTheCurtainGoToTheirCallbacks) {
  Battle battle(false, 1, 1);
  // The effect number reaches the playSound callback, and the fixture records it in sounds.
  battle.drawing().PlaySound(12);
  EXPECT_EQ(battle.sounds, std::vector<int>{12});
  EXPECT_EQ(battle.transitions, 1);
}

// Mission 915 thirty frames in: a crowded sky of transports and escorts
// over land, both display modes.
TEST(BattleDrawing, MarketGardenFrameMatchesItsGoldenImageInBothModes) {
  struct Case {
    bool surfaceMode;
    std::uint64_t golden;
  };
  // Like the tutorial case, but with mission 915 and thirty frames before the hash is taken.
  for (const Case c : {Case{false, 3654529363558630131ull}, Case{true, 12309325688898926186ull}}) {
    SCOPED_TRACE(c.surfaceMode ? "surface mode" : "texture mode");
    Battle battle(c.surfaceMode, 2, 915);
    kit::Surface frame(640, 480);
    for (int f = 0; f < 30; ++f) battle.Frame(frame, c.surfaceMode);
    Keep(frame, c.surfaceMode ? "battle_draw_915_surface.bmp" : "battle_draw_915_texture.bmp");
    EXPECT_EQ(Fnv(frame), c.golden) << Fnv(frame);
  }
}

}  // namespace
}  // namespace avn::battle
