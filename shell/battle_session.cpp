/*
 * Builds a battle session: the skin table, then the battle drawing over the run's kit, reading the
 * session's own copy of the texts, then the battle runner over the fixed tables and that drawing.
 * Also turns a device poll into the world's per-frame input record, copying the axes as they are
 * and every button as down or not.
 */
#include "shell/battle_session.h"

#include "shell/version.h"

namespace avn::shell {

world::PlayerInput ToPlayerInput(const input::InputState& state) {
  world::PlayerInput in;
  in.AxisX = state.axisX;
  in.AxisY = state.axisY;
  for (int b = 0; b < input::kButtonCount; ++b) in.Buttons[b] = state.button(b);
  return in;
}

BattleSession::BattleSession(const BattleSessionParts& parts, const battle::DrawingOptions& options,
                             battle::DrawingCallbacks callbacks, bool markers)
    : playerTexts_(parts.texts) {
  // Filled first, because the runner's tables below are given skins_.
  terrain::BuildSkinTable(skins_);
  // The drawing must exist before the runner, which is handed *drawing_; the drawing is given
  // texts_, which SetUp and SetUpPlayback later overwrite with the player's language.
  drawing_ = std::make_unique<battle::BattleDrawing>(parts.sprites, parts.quads, parts.text,
                                                      parts.resources, parts.background, options,
                                                      std::move(callbacks), texts_);
  drawing_->SetMarkerDisplay(markers);
  // The runner gets the form's world, both generators and the error scope through parts, so they
  // must outlive the session.
  runner_ = std::make_unique<runner::BattleRunner>(
      runner::BattleTables{parts.tables.Catalogue, parts.tables.Weapons,
                           parts.tables.HitPermission, parts.tables.Selection, skins_,
                           parts.missions, kVersionText},
      parts.world, parts.rng, parts.cosmetic, *drawing_, parts.errors);
}

BattleSession::~BattleSession() = default;

}  // namespace avn::shell
