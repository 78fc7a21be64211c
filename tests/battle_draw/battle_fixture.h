// A battle for the drawing tests: a mission set up through the world's own
// set-up, drawn with the generated pictures as the frame routine draws it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/kit_frame.h"
#include "missions/builtin/battle_placement.h"
#include "presentation/battle/battle_drawing.h"
#include "presentation/kit/bmp_writer.h"
#include "tests/support/battle_context_fixture.h"
#include "world/battle_setup.h"

namespace avn::battle::drawtest {

inline std::string ProgramFolder() {
  const char* dir = std::getenv("AVN_PROGRAM_DIR");
  return std::string(dir != nullptr ? dir : AVN_PROGRAM_DIR) + "/";
}

inline std::uint64_t Fnv(const kit::Surface& s) {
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
        terrain_(std::make_unique<terrain::MapTerrain>()),
        missions_(std::make_unique<world::MissionTable>()) {
    common::Rng startup(1);
    loader_.LoadAtStartup(startup);
    loader_.CutAtFirstMenuStart({});
    units::HitPermissionTable hits;
    units::BuildWeaponTable(weapons_, hits);
    units::BuildCatalogue(catalogue_, weapons_);
    terrain::BuildSkinTable(skins_);
    missions::ListAllMissions(*missions_, *world_);
    world::ClearUnits(*world_);

    DrawingOptions options{surfaceMode, clouds, 30 * (clouds + 1), false};
    DrawingCallbacks callbacks;
    callbacks.playSound = [this](int effect, int, bool, bool) { sounds.push_back(effect); };
    callbacks.startTransition = [this](const world::TMissionData&, int) { ++transitions; };
    drawing_ = std::make_unique<BattleDrawing>(sprites_, quads_, text_, loader_, background_,
                                               options, callbacks, texts_);
    const terrain::MissionErrorSink report = [](const common::LocalText&) {};
    placement_ = std::make_unique<missions::BattleMissionPlacement>(
        *missions_, *world_, catalogue_, *terrain_, rng_, report, missions::MissionChoice{});
    hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, *drawing_);
    ctx_ = testsupport::MakeBattleContext(
        {*world_, catalogue_, weapons_, (*missions_)[mission], *terrain_, rng_, cosmetic_, latches_},
        steps_, *drawing_, *hooks_);
    hooks_->Attach(ctx_.get());
    drawing_->Attach(world::DrawnOf(*ctx_));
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
    drawing_->DrawPanels(target, debugOn);
    drawing_->DrawOverlays(target);
  }

  BattleDrawing& drawing() { return *drawing_; }
  world::World& world() { return *world_; }
  world::BattleContext& ctx() { return *ctx_; }
  kit::SpriteRegistry& sprites() { return sprites_; }
  kit::QuadBatcher& quads() { return quads_; }
  units::UnitCatalogue& catalogue() { return catalogue_; }
  const units::WeaponTable& weapons() const { return weapons_; }
  const resources::ResourceLoader& loader() const { return loader_; }

  bool debugOn = false;
  std::vector<int> sounds;
  int transitions = 0;

 private:
  kit::SpriteRegistry sprites_;
  kit::QuadBatcher quads_;
  kit::Background background_;
  kit::bench::FakeFontRasterizer fonts_;
  resources::ResourceLoader loader_;
  kit::TextRenderer text_;
  common::TextCatalogue texts_;
  units::WeaponTable weapons_{};
  units::UnitCatalogue catalogue_{};
  terrain::SkinTable skins_{};
  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  std::unique_ptr<world::MissionTable> missions_;
  common::Rng rng_{kSeed};
  common::Rng cosmetic_{kSeed + 1};
  world::BattleSteps steps_;
  world::InputLatches latches_;
  std::unique_ptr<BattleDrawing> drawing_;
  std::unique_ptr<missions::BattleMissionPlacement> placement_;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> ctx_;
};

// When a picture changes on purpose, run the golden tests with
// AVN_KEEP_FRAMES naming a folder: their frames are written there as BMP
// files to be looked at before the new checksum is taken. Without it no
// test writes a file.
inline void Keep(const kit::Surface& frame, const std::string& name) {
  const char* folder = std::getenv("AVN_KEEP_FRAMES");
  if (folder != nullptr && *folder != '\0') kit::WriteBmp24(frame, std::string(folder) + "/" + name);
}

}  // namespace avn::battle::drawtest
