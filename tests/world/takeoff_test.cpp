// Tutorial 1 flown through the whole battle frame with the game's rules:
// take off from its airfield, climb, come back down onto the runway.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "missions/builtin/battle_placement.h"
#include "tests/support/battle_context_fixture.h"
#include "world/battle_rules.h"
#include "world/battle_setup.h"
#include "world/flight.h"

namespace avn::world {
namespace {

// The player's controls held for a number of frames.
struct Leg {
  // The stick axes held on every frame of the leg, and the number of frames that the leg lasts.
  int axisX, axisY, frames;
};

// Builds the shared game tables once for the suite. Each test then gets its own world, terrain and
// battle context set up for mission 1, so tests cannot disturb one another.
class TutorialFlight : public ::testing::Test {
 protected:
  // The catalogue is built from the weapon table, so the weapon table has to be filled first.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    skins_ = std::make_unique<terrain::SkinTable>();
    terrain::BuildSkinTable(*skins_);
  }
  // Releases the tables in the reverse order of construction.
  static void TearDownTestSuite() {
    skins_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  TutorialFlight()
      : missions_(std::make_unique<world::MissionTable>()),
        world_(std::make_unique<World>()),
        terrain_(std::make_unique<terrain::MapTerrain>()) {
    // The world is cleared again after the missions are listed, so that whatever the listing left
    // in the unit table is gone before the battle is set up.
    ClearUnits(*world_);
    missions::ListAllMissions(*missions_, *world_);
    ClearUnits(*world_);
    // Collects every mission error as text, and the first test requires this list to be empty.
    const terrain::MissionErrorSink report = [this](const common::LocalText& m) {
      errors_.push_back(m.Text());
    };
    placement_ = std::make_unique<missions::BattleMissionPlacement>(
        *missions_, *world_, *catalogue_, *terrain_, rng_, report, missions::MissionChoice{});
    // The hooks and the rules are attached only after the context exists, because the context is
    // built holding references to them.
    hooks_ = std::make_unique<BattleActivationHooks>(*terrain_, *placement_, view_);
    ctx_ = testsupport::MakeBattleContext(
        {*world_, *catalogue_, *weapons_, (*missions_)[1], *terrain_, rng_, cosmetic_, latches_},
        rules_, view_, *hooks_);
    hooks_->Attach(ctx_.get());
    rules_.Attach(ctx_.get());
    SetUpBattle(*ctx_, 1, *skins_, *placement_, report);
  }

  TAct& Player() { return world_->Units[0]; }
  // The runway is the unit in the slot that the player's CarrierUnit names.
  const TAct& Runway() { return world_->Units[Player().CarrierUnit]; }

  // Each leg repeats one PlayerInput for the leg's number of frames. Y decreases upward, so
  // lowest_ ends up as the highest point reached.
  void Fly(const std::vector<Leg>& legs) {
    for (const Leg& leg : legs) {
      PlayerInput in;
      in.AxisX = leg.axisX;
      in.AxisY = leg.axisY;
      for (int k = 0; k < leg.frames; ++k) {
        UpdateBattle(*ctx_, in);
        lowest_ = std::min(lowest_, Player().Y);
      }
    }
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::unique_ptr<terrain::SkinTable> skins_;
  std::unique_ptr<world::MissionTable> missions_;
  std::unique_ptr<World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  // Fixed seeds make every run fly the same battle. The cosmetic stream is kept apart from the
  // rules stream.
  common::Rng rng_{11};
  common::Rng cosmetic_{12};
  BattleRules rules_;
  BattleView view_;
  InputLatches latches_;
  std::unique_ptr<missions::BattleMissionPlacement> placement_;
  std::unique_ptr<BattleActivationHooks> hooks_;
  std::unique_ptr<BattleContext> ctx_;
  std::vector<std::string> errors_;
  // The value 1000 only has to exceed any Y reached in flight, so that the first frame replaces
  // it.
  int lowest_ = 1000;
};

TEST_F(TutorialFlight, ThePlayerStartsParkedOnTheRunway) {
  EXPECT_TRUE(errors_.empty());
  const TAct& p = Player();
  EXPECT_EQ(p.State, stOnGround);
  EXPECT_EQ(p.Y, p.GroundY);
  const units::TFig& base = (*catalogue_)[Runway().TypeIndex];
  EXPECT_TRUE(base.TypeFlags.has(units::TypeFlag::Runway));
  EXPECT_TRUE(Runway().Carried.contains(0));
  // Parked means that the player lies within the runway's width and is listed in its Carried set.
  EXPECT_GT(p.X, Runway().X);
  EXPECT_LT(p.X, Runway().X + base.Width);
}

TEST_F(TutorialFlight, ThePlayerTakesOffAndClimbs) {
  const int start = Player().X;
  // Full throttle along the runway, then the stick back.
  Fly({{1, 0, 20}, {1, -1, 120}});
  const TAct& p = Player();
  EXPECT_EQ(p.State, stFlying);
  EXPECT_LT(p.Y, p.GroundY - 100);
  EXPECT_LT(p.Vy, 0);
  EXPECT_GT(p.X, start + 300);
  EXPECT_EQ(p.HitPoints, p.MaxHitPoints);
  EXPECT_EQ(world_->BattleOver, 0);

  // With nothing loaded, button 1 rolls.
  const int gauge = p.RollGauge;
  PlayerInput roll;
  roll.AxisX = 1;
  roll.Buttons[1] = true;
  UpdateBattle(*ctx_, roll);
  // Button 1 starts a roll when the aircraft carries no sub-weapon. The roll timer has already
  // counted down once within the same frame, and the cost is taken from the gauge.
  EXPECT_EQ(p.RollTimer, kRollFrames - 1);
  EXPECT_EQ(p.RollGauge, gauge - p.RollCost);
}

TEST_F(TutorialFlight, ALowHopLandsBackOnTheRunway) {
  // Just past the stall speed, a short climb, the nose down, then level.
  Fly({{1, 0, 14}, {0, -1, 4}, {0, 1, 8}, {0, 0, 30}});
  const TAct& p = Player();
  // The aircraft must have left the ground for the landing to count.
  EXPECT_LT(lowest_, p.GroundY);
  EXPECT_EQ(p.State, stOnGround);
  EXPECT_EQ(p.Y, p.GroundY);
  EXPECT_EQ(p.Vx, 0);
  EXPECT_TRUE(Runway().Carried.contains(0));
  // Landing on the runway posts the repair message exactly once and restores the aircraft's hit
  // points.
  EXPECT_EQ(world_->Messages.line(1).Text, "機体を応急修理しました");
  EXPECT_EQ(world_->Messages.posted(), 1);
  EXPECT_EQ(p.HitPoints, p.MaxHitPoints);
}

TEST_F(TutorialFlight, TouchingDownTooFastBouncesOffTheRunway) {
  // Past 320 on the runway the aircraft flies without climbing and meets
  // the ground at once.
  Fly({{1, 0, 25}});
  const TAct& p = Player();
  EXPECT_EQ(p.State, stFlying);
  // Meeting the ground at speed costs hit points and posts no repair message.
  EXPECT_LT(p.HitPoints, p.MaxHitPoints);
  EXPECT_EQ(world_->Messages.posted(), 0);
}

}  // namespace
}  // namespace avn::world
