// The battle scene's battle: the one battle runner, drawn through the
// battle drawing on the run's kit, with its tune and sounds.
#pragma once

#include <memory>
#include <string>

#include "common/text_catalogue.h"
#include "presentation/battle/battle_drawing.h"
#include "presentation/input/input_device.h"
#include "runner/battle_runner.h"
#include "shell/unit_tables.h"

namespace avn::shell {

// The player's device poll as the world's per-frame input record.
world::PlayerInput ToPlayerInput(const input::InputState& state);

// What a battle session draws with and plays, each owned by the form: the
// run's kit and pictures, the fixed tables and the missions, the battle's
// world, the run's generators and where mission errors go.
struct BattleSessionParts {
  kit::SpriteRegistry& sprites;
  kit::QuadBatcher& quads;
  kit::TextRenderer& text;
  const resources::ResourceLoader& resources;
  kit::Background& background;
  const UnitTables& tables;
  world::MissionTable& missions;
  world::World& world;
  common::Rng& rng;
  common::Rng& cosmetic;
  missions::MissionErrorScope& errors;
  // The player's language, which a battle keeps from its start.
  const common::TextCatalogue& texts;
};

class BattleSession {
 public:
  // The drawing takes the options and reaches the form's sound and curtain
  // through `callbacks`; `markers`: the unit markers start shown.
  BattleSession(const BattleSessionParts& parts, const battle::DrawingOptions& options,
                battle::DrawingCallbacks callbacks, bool markers);
  ~BattleSession();
  BattleSession(const BattleSession&) = delete;
  BattleSession& operator=(const BattleSession&) = delete;

  // Scene 19: sets the battle up on a cleared world; the drawing starts the
  // curtain into it with its tune, and the first frame runs. False with a
  // one-line reason when it cannot be set up.
  bool SetUp(const runner::BattlePlan& plan, const runner::FrameControls& first,
             std::string& error) {
    texts_ = playerTexts_;
    return runner_->SetUp(plan, first, error);
  }
  bool SetUpPlayback(const replay::Replay& replay, std::string& error) {
    texts_ = playerTexts_;
    return runner_->SetUpPlayback(replay, error);
  }
  // Scene 20: one battle frame.
  void Frame(const runner::FrameControls& live) { runner_->Step(live); }
  // The battle's end: the world and the drawing's pools are left as a
  // fresh run starts its first battle.
  void End() { runner_->End(); }

  bool active() const { return runner_->active(); }
  runner::BattleRunner& runner() { return *runner_; }
  battle::BattleDrawing& drawing() { return *drawing_; }

 private:
  terrain::SkinTable skins_{};
  const common::TextCatalogue& playerTexts_;
  // The battle's language, copied when it starts; the drawing reads it.
  common::TextCatalogue texts_;
  std::unique_ptr<battle::BattleDrawing> drawing_;
  std::unique_ptr<runner::BattleRunner> runner_;
};

}  // namespace avn::shell
