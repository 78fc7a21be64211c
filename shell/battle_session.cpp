#include "shell/battle_session.h"

#include "shell/game.h"
#include "sound/tune_choice.h"

namespace avn::shell {

world::PlayerInput ToPlayerInput(const input::InputState& state) {
  world::PlayerInput in;
  in.AxisX = state.axisX;
  in.AxisY = state.axisY;
  for (int b = 0; b < input::kButtonCount; ++b) in.Buttons[b] = state.button(b);
  return in;
}

// What the battle sounds and the tune it starts with; its pictures join
// with the battle drawing.
class BattleSession::View final : public world::BattleView {
 public:
  explicit View(TForm1& form) : form_(form) {}

  void StartBattleTransition(const missions::TMissionData& mission, int randomOneOrTwo) override {
    const int tune =
        sound::ChooseBattleTune(mission.MissionType, mission.Sky, mission.Bgm, randomOneOrTwo);
    form_.StartTransition(sound::BattleTuneName(tune), SceneBattle, 0);
  }
  void PlaySound(int effect) override { form_.Sound->PlayEffect(effect, 0, false, false); }

 private:
  TForm1& form_;
};

BattleSession::BattleSession(TForm1& form)
    : form_(form),
      terrain_(std::make_unique<missions::MapTerrain>()),
      view_(std::make_unique<View>(form)) {
  missions::BuildSkinTable(skins_);
}

BattleSession::~BattleSession() = default;

void BattleSession::SetUp(int mission, const missions::MissionChoice& choice,
                          const world::PlayerInput& input) {
  End();
  const auto report = [this](const std::string& text) { form_.ShowMissionError(text); };
  placement_ = std::make_unique<missions::BattleMissionPlacement>(
      *form_.Missions, *form_.Battle, form_.Tables->Catalogue, *terrain_, form_.Random, report,
      choice);
  hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, *view_);
  world::BattleSettings settings;
  settings.EasyMode = form_.Option.EasyMode;
  settings.HScrollOn = form_.Option.HScrollOn;
  settings.RevControl = form_.Option.RevControl;
  settings.PlayerDurability = form_.PlayerDurability;
  context_ = std::make_unique<world::BattleContext>(world::BattleContext{
      *form_.Battle, form_.Tables->Catalogue, form_.Tables->Weapons, (*form_.Missions)[mission],
      *terrain_, form_.Random, form_.Cosmetic, steps_, *view_, *hooks_, latches_, settings});
  hooks_->Attach(context_.get());
  world::SetUpBattle(*context_, mission, skins_, *placement_, report, input);
}

void BattleSession::Frame(const world::PlayerInput& input) {
  if (context_) world::UpdateBattle(*context_, input);
}

void BattleSession::End() {
  context_.reset();
  hooks_.reset();
  placement_.reset();
  world::ClearUnits(*form_.Battle);
}

}  // namespace avn::shell
