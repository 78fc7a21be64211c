// The battle scene's battle: the one battle runner, drawn through the
// battle drawing on the run's kit, with its tune and sounds.
#pragma once

#include <memory>
#include <string>

#include "presentation/battle/battle_drawing.h"
#include "presentation/input/input_device.h"
#include "runner/battle_runner.h"

namespace avn::shell {

class TForm1;

// The player's device poll as the world's per-frame input record.
world::PlayerInput ToPlayerInput(const input::InputState& state);

class BattleSession {
 public:
  explicit BattleSession(TForm1& form);
  ~BattleSession();
  BattleSession(const BattleSession&) = delete;
  BattleSession& operator=(const BattleSession&) = delete;

  // Scene 19: sets the battle up on a cleared world; the drawing starts the
  // curtain into it with its tune, and the first frame runs. False with a
  // one-line reason when it cannot be set up.
  bool SetUp(const runner::BattlePlan& plan, const runner::FrameControls& first,
             std::string& error) {
    return runner_->SetUp(plan, first, error);
  }
  bool SetUpPlayback(const replay::Replay& replay, std::string& error) {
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
  std::unique_ptr<battle::BattleDrawing> drawing_;
  std::unique_ptr<runner::BattleRunner> runner_;
};

}  // namespace avn::shell
