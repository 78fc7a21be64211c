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

BattleSession::BattleSession(TForm1& form)
    : form_(form), terrain_(std::make_unique<terrain::MapTerrain>()) {
  terrain::BuildSkinTable(skins_);
  battle::DrawingOptions options;
  options.surfaceMode = form.Option.SurfaceMode;
  options.clouds = form.Option.Clouds;
  options.smokeLimit = form.Option.SmokeLimit;
  options.noZoomFighter = form.Option.NoZoomFighter;
  battle::DrawingCallbacks callbacks;
  callbacks.playSound = [&form](int effect, int pan, bool quiet, bool noSteal) {
    form.Sound->PlayEffect(effect, pan, noSteal, quiet);
  };
  callbacks.startTransition = [&form](const world::TMissionData& mission, int randomOneOrTwo) {
    const int tune =
        sound::ChooseBattleTune(mission.MissionType, mission.Sky, mission.Bgm, randomOneOrTwo);
    form.StartTransition(sound::BattleTuneName(tune), SceneBattle, 0);
  };
  drawing_ = std::make_unique<battle::BattleDrawing>(form.Sprites, *form.Quads, *form.Text,
                                                      *form.Resources, form.Background, options,
                                                      std::move(callbacks));
  drawing_->SetMarkerDisplay(form.MarkersOn != 0);
}

BattleSession::~BattleSession() = default;

void BattleSession::SetUp(int mission, const missions::MissionChoice& choice,
                          const world::PlayerInput& input, const world::BattleSettings& settings) {
  Release();
  // The menus' choices for this battle stay in the world.
  world::ClearUnits(*form_.Battle);
  // Every message, also those of the map and of placement, goes through
  // the mission file's scope so that it names the section being read.
  missions::MissionErrorScope& errors = form_.MissionErrors;
  errors.Leave();
  errors.Restart(missions::kMaxMissionErrorBoxes);
  const terrain::MissionErrorSink report = errors.Sink();
  std::function<void()> userMission;
  if (mission == world::kUserMission) {
    userFile_ = missions::LoadMissionFile(form_.UserMissions.Current.FileName);
    userMission = [this, choice, &errors] {
      missions::ReadMissionFile(userFile_.Ini, (*form_.Missions)[world::kUserMission], choice,
                                placement_->placer(), form_.Tables->Catalogue, errors);
    };
  }
  placement_ = std::make_unique<missions::BattleMissionPlacement>(
      *form_.Missions, *form_.Battle, form_.Tables->Catalogue, *terrain_, form_.Random, report,
      choice, std::move(userMission));
  hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, *drawing_);
  context_ = std::make_unique<world::BattleContext>(world::BattleContext{
      *form_.Battle, form_.Tables->Catalogue, form_.Tables->Weapons, (*form_.Missions)[mission],
      *terrain_, form_.Random, form_.Cosmetic, rules_, *drawing_, *hooks_, latches_, settings});
  context_->HitPermission = form_.Tables->HitPermission;
  hooks_->Attach(context_.get());
  rules_.Attach(context_.get());
  drawing_->Attach(*context_);
  world::SetUpBattle(*context_, mission, skins_, *placement_, report, input);
  if (settings.Autopilot) ai::PrepareAutopilot(*form_.Battle);
}

void BattleSession::Frame(const world::PlayerInput& input) {
  if (context_) world::UpdateBattle(*context_, input);
}

void BattleSession::Release() {
  if (context_) drawing_->Detach();
  rules_.Attach(nullptr);
  context_.reset();
  hooks_.reset();
  placement_.reset();
  world::ClearUnits(*form_.Battle);
  world::ClearCombatState(*form_.Battle);
}

void BattleSession::End() {
  Release();
  world::ResetBattle(*form_.Battle);
}

}  // namespace avn::shell
