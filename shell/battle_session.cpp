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

BattleSession::BattleSession(TForm1& form) {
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
  const UnitTables& tables = *form.Tables;
  runner_ = std::make_unique<runner::BattleRunner>(
      runner::BattleTables{tables.Catalogue, tables.Weapons, tables.HitPermission,
                           tables.Selection, skins_, *form.Missions, kVersionText},
      *form.Battle, form.Random, form.Cosmetic, *drawing_, form.MissionErrors);
}

BattleSession::~BattleSession() = default;

}  // namespace avn::shell
