// The battle drawing over a real battle: tutorial 1 set up through the
// world's own set-up, drawn with the generated pictures.
#include "presentation/battle/battle_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/kit_frame.h"
#include "missions/builtin/battle_placement.h"
#include "presentation/kit/bmp_writer.h"
#include "world/battle_setup.h"

namespace avn::battle {
namespace {

using world::TAct;

std::string ProgramFolder() {
  const char* dir = std::getenv("AVN_PROGRAM_DIR");
  return std::string(dir != nullptr ? dir : AVN_PROGRAM_DIR) + "/";
}

std::uint64_t Fnv(const kit::Surface& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < s.width() * s.height(); ++i) {
    h = (h ^ s.data()[i]) * 1099511628211ull;
  }
  return h;
}

// Everything a battle frame needs, for one display mode.
class Battle {
 public:
  static constexpr std::uint64_t kSeed = 11;

  Battle(bool surfaceMode, int clouds, int mission)
      : loader_(ProgramFolder(), surfaceMode, sprites_, {}),
        text_(&fonts_),
        world_(std::make_unique<world::World>()),
        terrain_(std::make_unique<missions::MapTerrain>()),
        missions_(std::make_unique<missions::MissionTable>()) {
    common::Rng startup(1);
    loader_.LoadAtStartup(startup);
    loader_.CutAtFirstMenuStart({});
    units::HitPermissionTable hits;
    units::BuildWeaponTable(weapons_, hits);
    units::BuildCatalogue(catalogue_, weapons_);
    missions::BuildSkinTable(skins_);
    missions::ListAllMissions(*missions_, *world_);
    world::ClearUnits(*world_);

    DrawingOptions options{surfaceMode, clouds, 30 * (clouds + 1), false};
    DrawingCallbacks callbacks;
    callbacks.playSound = [this](int effect, int, bool) { sounds.push_back(effect); };
    callbacks.startTransition = [this](const missions::TMissionData&, int) { ++transitions; };
    drawing_ = std::make_unique<BattleDrawing>(sprites_, quads_, text_, loader_, background_,
                                               options, callbacks);
    const missions::MissionErrorSink report = [](const std::string&) {};
    placement_ = std::make_unique<missions::BattleMissionPlacement>(
        *missions_, *world_, catalogue_, *terrain_, rng_, report, missions::MissionChoice{});
    hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, *drawing_);
    ctx_ = std::make_unique<world::BattleContext>(world::BattleContext{
        *world_, catalogue_, weapons_, (*missions_)[mission], *terrain_, rng_, cosmetic_, steps_,
        *drawing_, *hooks_, latches_, {}});
    hooks_->Attach(ctx_.get());
    drawing_->Attach(*ctx_);
    world::SetUpBattle(*ctx_, mission, skins_, *placement_, report);
  }

  // One battle frame as the frame routine draws it.
  void Frame(kit::Surface& target, bool surfaceMode) {
    world::UpdateBattle(*ctx_, {});
    // Aircraft are drawn by their flight step; drawing a unit twice in a
    // frame changes nothing.
    for (int i = 0; i <= world_->HighestUnit; ++i) drawing_->DrawUnit(i);
    Draw(target, surfaceMode);
  }
  void Draw(kit::Surface& target, bool surfaceMode) {
    target.fill(kit::MakePixel(255, 0, 0, 0));
    background_.draw(target);
    drawing_->DrawBelowSprites(target);
    if (!surfaceMode) quads_.flush(target);
    sprites_.drawAll(target);
    if (surfaceMode) quads_.flush(target);
    drawing_->DrawSmoke(target);
    drawing_->DrawOverlays(target);
  }

  BattleDrawing& drawing() { return *drawing_; }
  world::World& world() { return *world_; }
  world::BattleContext& ctx() { return *ctx_; }
  kit::SpriteRegistry& sprites() { return sprites_; }
  kit::QuadBatcher& quads() { return quads_; }
  const units::UnitCatalogue& catalogue() const { return catalogue_; }

  std::vector<int> sounds;
  int transitions = 0;

 private:
  kit::SpriteRegistry sprites_;
  kit::QuadBatcher quads_;
  kit::Background background_;
  kit::bench::FakeFontRasterizer fonts_;
  resources::ResourceLoader loader_;
  kit::TextRenderer text_;
  units::WeaponTable weapons_{};
  units::UnitCatalogue catalogue_{};
  missions::SkinTable skins_{};
  std::unique_ptr<world::World> world_;
  std::unique_ptr<missions::MapTerrain> terrain_;
  std::unique_ptr<missions::MissionTable> missions_;
  common::Rng rng_{kSeed};
  common::Rng cosmetic_{kSeed + 1};
  world::BattleSteps steps_;
  world::InputLatches latches_;
  std::unique_ptr<BattleDrawing> drawing_;
  std::unique_ptr<missions::BattleMissionPlacement> placement_;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> ctx_;
};

// Frames of the golden tests are written beside the program for looking
// at: when a picture changes on purpose, look at the frame and take its new
// checksum.
void Keep(const kit::Surface& frame, const std::string& name) {
  kit::WriteBmp24(frame, ProgramFolder() + name);
}

TEST(BattleDrawing, TutorialOneFrameMatchesItsGoldenImageInBothModes) {
  struct Case {
    bool surfaceMode;
    std::uint64_t golden;
  };
  for (const Case c : {Case{false, 10734747317152900482ull}, Case{true, 10235955337001310514ull}}) {
    SCOPED_TRACE(c.surfaceMode ? "surface mode" : "texture mode");
    Battle battle(c.surfaceMode, 2, 1);
    EXPECT_EQ(battle.transitions, 1);
    kit::Surface frame(640, 480);
    battle.drawing().NewMessage("水平方向視界調整オン", 0xFFFFFF, false);
    for (int f = 0; f < 10; ++f) battle.Frame(frame, c.surfaceMode);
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
    const int types[] = {0, 2, 151, 201, 251, 281, 291, 300, 330, 399, -5, 999};
    const int places[] = {-1000000, -5000, -321, 0, 320, 961, 40000, 1000000};
    for (int i = 1; i < world::kUnitSlots; ++i) {
      TAct& u = w.Units[static_cast<std::size_t>(i)];
      u.TypeIndex = types[i % std::size(types)];
      const bool known = u.TypeIndex >= 0 && u.TypeIndex < units::kCatalogueSlots;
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
    w.HighestUnit = world::kUnitSlots - 1;
    kit::Surface frame(640, 480);
    for (int f = 0; f < 3; ++f) {
      for (int i = 0; i < world::kUnitSlots; ++i) {
        battle.drawing().PlaceSpriteX(i, places[(i + f) % std::size(places)]);
        battle.drawing().PlaceSpriteY(i, i % 2 ? -100000 : 100000);
        battle.drawing().DrawUnit(i);
        battle.drawing().UnitMarkers(i);
        battle.drawing().SpawnSmoke(i);
        battle.drawing().SpawnEffect(1 + i % 7, places[i % std::size(places)], 100, i - 128, i * 3);
      }
      battle.drawing().MoveEffectSprites();
      battle.Draw(frame, surfaceMode);
    }
    EXPECT_LE(battle.drawing().effects().live(), EffectPool::kRecords);
    for (int i = 0; i < world::kUnitSlots; ++i) battle.drawing().HideUnitMarks(i);
  }
}

TEST(BattleDrawing, UnitsAreQuadsInTextureModeAndSpritesInSurfaceMode) {
  for (bool surfaceMode : {false, true}) {
    SCOPED_TRACE(surfaceMode ? "surface mode" : "texture mode");
    Battle battle(surfaceMode, 0, 1);
    kit::Surface frame(640, 480);
    battle.Frame(frame, surfaceMode);
    const int before = battle.quads().queued();
    battle.drawing().DrawUnit(0);
    EXPECT_EQ(battle.sprites().slot(0).visible, surfaceMode);
    battle.drawing().DrawBelowSprites(frame);
    // The ground band and streaks are drawn at once; only units make quads.
    EXPECT_EQ(battle.quads().queued() - before, surfaceMode ? 0 : 1);
    EXPECT_EQ(battle.drawing().sky().streaks().size(), 15u);
    battle.quads().flush(frame);
  }
}

TEST(BattleDrawing, SoundsAndTheCurtainGoToTheirCallbacks) {
  Battle battle(false, 1, 1);
  battle.drawing().PlaySound(12);
  EXPECT_EQ(battle.sounds, std::vector<int>{12});
  EXPECT_EQ(battle.transitions, 1);
}

TEST(BattleDrawing, MarketGardenFrameForLooking) {
  for (bool surfaceMode : {false, true}) {
    Battle battle(surfaceMode, 2, 915);
    kit::Surface frame(640, 480);
    for (int f = 0; f < 30; ++f) battle.Frame(frame, surfaceMode);
    Keep(frame, surfaceMode ? "battle_draw_915_surface.bmp" : "battle_draw_915_texture.bmp");
  }
}

}  // namespace
}  // namespace avn::battle
