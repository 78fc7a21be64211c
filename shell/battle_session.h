// The battle being played: its map, its rules, its view and the placement
// of its mission, rebuilt at every set-up on the run's fixed tables.
#pragma once

#include <memory>

#include "ai/battle_ai.h"
#include "missions/builtin/battle_placement.h"
#include "missions/builtin/builtin_missions.h"
#include "terrain/map_terrain.h"
#include "missions/user/user_missions.h"
#include "presentation/battle/battle_drawing.h"
#include "presentation/input/input_device.h"
#include "world/battle_rules.h"
#include "world/battle_setup.h"
#include "world/update.h"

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

  // Scene 19: sets the chosen mission up on a cleared world, starts the
  // curtain into the battle with its tune and runs the first frame.
  void SetUp(int mission, const missions::MissionChoice& choice, const world::PlayerInput& input,
             const world::BattleSettings& settings);
  // Scene 20: one battle frame.
  void Frame(const world::PlayerInput& input);
  // The battle's end: the world and the drawing's pools are left as a
  // fresh run starts its first battle.
  void End();

  bool active() const { return context_ != nullptr; }
  world::BattleContext* context() { return context_.get(); }
  battle::BattleDrawing& drawing() { return *drawing_; }

 private:
  // Lets go of the battle's rules, placement and drawing.
  void Release();

  TForm1& form_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  terrain::SkinTable skins_{};
  ai::BattleAI rules_;
  std::unique_ptr<battle::BattleDrawing> drawing_;
  world::InputLatches latches_;
  // The chosen mission file (mission 899), read when its battle is set up.
  missions::MissionFile userFile_;
  std::unique_ptr<missions::BattleMissionPlacement> placement_;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> context_;
};

}  // namespace avn::shell
