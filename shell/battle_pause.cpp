// The pause's state, and the main form's side of it: keys, the focus, the
// paused frame and its picture.
#include "shell/battle_pause.h"

#include <algorithm>
#include <cstdio>

#include "shell/game.h"

namespace avn::shell {

void BattlePause::Begin(bool withChoices, const input::InputState& device) {
  if (!on || withChoices != choices) cursor = 0;
  on = true;
  choices = withChoices;
  previous = device;
}

void BattlePause::End() {
  on = false;
  choices = false;
  cursor = 0;
  picture = kit::Surface();
}

PauseAction BattlePause::Step(const menus::MenuInput& in) {
  if (!choices) return PauseAction::None;
  if (in.Cancel) return PauseAction::Resume;
  if (in.Y != 0) cursor = std::clamp(cursor + in.Y, 0, battle::kPauseChoiceCount - 1);
  if (!in.Ok) return PauseAction::None;
  switch (static_cast<battle::PauseChoice>(cursor)) {
    case battle::PauseChoice::Resume: return PauseAction::Resume;
    case battle::PauseChoice::Abandon: return PauseAction::Abandon;
    case battle::PauseChoice::Quit: return PauseAction::Quit;
  }
  return PauseAction::None;
}

bool TForm1::BattlePausable() const {
  return Scene == SceneBattle && Session && Session->runner().active() &&
         !Session->runner().playingBack();
}

bool TForm1::PauseKey(input::Key key) {
  if (key != input::Key::Escape || !BattlePausable()) return false;
  // Escape a second time, with the choices in front of the player, quits.
  if (Pause.on && Pause.choices) {
    QuitSavingOptions();
  } else {
    Pause.Begin(true, platform.pollInput());
  }
  return true;
}

bool TForm1::TogglePause() {
  if (!BattlePausable()) return false;
  if (Pause.on) {
    Pause.End();
  } else {
    Pause.Begin(false, platform.pollInput());
  }
  return true;
}

void TForm1::KeyDown(input::KeyCode code, std::uint8_t modifiers) {
  if (Scene == SceneMenu && Menus && Menus->BindKey(code)) return;
  if (code == platform.bindings().key(input::Action::Pause) && TogglePause()) {
    LastKeyShift = modifiers;
    return;
  }
  FormKeyDown(input::KeyOfCode(code), modifiers);
}

void TForm1::FocusLost() {
  // A replay watched stops where it is, as its own P stops it.
  if (Scene == SceneBattle && Session && Session->runner().playingBack()) {
    Replay.paused = true;
    return;
  }
  if (BattlePausable() && !Pause.on) Pause.Begin(false, platform.pollInput());
}

void TForm1::RunPausedBattle(const input::InputState& device) {
  const PauseAction action = Pause.Step(menus::DetectPresses(Pause.previous, device));
  Pause.previous = device;
  switch (action) {
    case PauseAction::None: break;
    case PauseAction::Resume:
      Pause.End();
      break;
    case PauseAction::Abandon:
      Pause.End();
      SetScene(SceneBattleEnd);
      break;
    case PauseAction::Quit:
      QuitSavingOptions();
      break;
  }
}

bool TForm1::DrawPausedBattle() {
  if (!Pause.on || Scene != SceneBattle || Pause.picture.empty()) return false;
  BackBuffer = Pause.picture;
  DrawPauseOverlay();
  return true;
}

void TForm1::DrawPauseOverlay() {
  if (!Pause.on || Scene != SceneBattle) return;
  if (Pause.picture.empty()) Pause.picture = BackBuffer;
  if (Text) battle::DrawPauseOverlay(BackBuffer, *Text, Pause.choices, Pause.cursor);
}

void TForm1::QuitSavingOptions() {
  Sound->StopMusic();
  const std::string optionsFile = settings.folders.OptionsFile();
  std::string error;
  if (!OptionsUnreadable && !settings::WriteMenuSettings(optionsFile, Option, &error)) {
    std::fprintf(stderr, "aerovane: %s\n", error.c_str());
    MessageBox(kProductName, settings::SaveFailedMessage(error, Texts));
  }
  RequestTerminate();
}

}  // namespace avn::shell
