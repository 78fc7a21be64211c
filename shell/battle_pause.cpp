// The pause's state, and the main form's side of it: keys, the focus, the
// paused frame and its picture.
#include "shell/battle_pause.h"

#include <algorithm>
#include <cstdio>

#include "shell/game.h"

namespace avn::shell {

void BattlePause::Begin(bool withChoices, const input::InputState& device) {
  // The cursor resets only for a new pause or a change of kind; for example, Escape during a P
  // pause returns it to resume.
  if (!on || withChoices != choices) cursor = 0;
  on = true;
  choices = withChoices;
  previous = device;
}

void BattlePause::End() {
  on = false;
  choices = false;
  cursor = 0;
  // Clearing the picture makes the next pause capture a fresh frame.
  picture = kit::Surface();
}

PauseAction BattlePause::Step(const menus::MenuInput& in) {
  // A P or focus pause ignores menu input; only TogglePause ends it.
  if (!choices) return PauseAction::None;
  if (in.Cancel) return PauseAction::Resume;
  // The cursor stops at either end of the choices rather than wrapping.
  if (in.Y != 0) cursor = std::clamp(cursor + in.Y, 0, battle::kPauseChoiceCount - 1);
  if (!in.Ok) return PauseAction::None;
  // The cursor's value must follow PauseChoice's order.
  switch (static_cast<battle::PauseChoice>(cursor)) {
    case battle::PauseChoice::Resume: return PauseAction::Resume;
    case battle::PauseChoice::Abandon: return PauseAction::Abandon;
    case battle::PauseChoice::Quit: return PauseAction::Quit;
  }
  return PauseAction::None;
}

bool TForm1::BattlePausable() const {
  // A replay being watched is excluded; it has its own pause in Battle.Replay.
  return Scene == SceneBattle && Battle.Session && Battle.Session->runner().active() &&
         !Battle.Session->runner().playingBack();
}

bool TForm1::PauseKey(input::Key key) {
  // Returning false lets other handlers see the key.
  if (key != input::Key::Escape || !BattlePausable()) return false;
  // Escape a second time, with the choices in front of the player, quits.
  if (Battle.Pause.on && Battle.Pause.choices) {
    QuitSavingOptions();
  } else {
    Battle.Pause.Begin(true, platform.pollInput());
  }
  return true;
}

bool TForm1::TogglePause() {
  if (!BattlePausable()) return false;
  if (Battle.Pause.on) {
    Battle.Pause.End();
  } else {
    Battle.Pause.Begin(false, platform.pollInput());
  }
  return true;
}

void TForm1::KeyDown(input::KeyCode code, std::uint8_t modifiers) {
  // Menu key binding gets the key first. The pause key is consumed only when TogglePause acts;
  // otherwise it falls through to FormKeyDown.
  if (Scene == SceneMenu && Menus.Pages && Menus.Pages->BindKey(code)) return;
  if (code == platform.bindings().key(input::Action::Pause) && TogglePause()) {
    LastKeyShift = modifiers;
    return;
  }
  FormKeyDown(input::KeyOfCode(code), modifiers);
}

void TForm1::FocusLost() {
  // A replay watched stops where it is, as its own P stops it.
  if (Scene == SceneBattle && Battle.Session && Battle.Session->runner().playingBack()) {
    Battle.Replay.paused = true;
    return;
  }
  // An existing pause is left alone, so its choices and cursor survive.
  if (BattlePausable() && !Battle.Pause.on) Battle.Pause.Begin(false, platform.pollInput());
}

void TForm1::RunPausedBattle(const input::InputState& device) {
  const PauseAction action = Battle.Pause.Step(menus::DetectPresses(Battle.Pause.previous, device));
  // Updated every paused frame, so a held key counts once.
  Battle.Pause.previous = device;
  switch (action) {
    case PauseAction::None: break;
    case PauseAction::Resume:
      Battle.Pause.End();
      break;
    case PauseAction::Abandon:
      Battle.Pause.End();
      SetScene(SceneBattleEnd);
      break;
    case PauseAction::Quit:
      QuitSavingOptions();
      break;
  }
}

bool TForm1::DrawPausedBattle() {
  // Before the first paused frame has captured a picture, this returns false and the caller draws
  // the battle normally.
  if (!Battle.Pause.on || Scene != SceneBattle || Battle.Pause.picture.empty()) return false;
  BackBuffer = Battle.Pause.picture;
  DrawPauseOverlay();
  return true;
}

void TForm1::DrawPauseOverlay() {
  if (!Battle.Pause.on || Scene != SceneBattle) return;
  // Captured before the overlay is drawn, so every later paused frame starts from a picture
  // without it.
  if (Battle.Pause.picture.empty()) Battle.Pause.picture = BackBuffer;
  if (Text) {
    battle::DrawPauseOverlay(BackBuffer, *Text, Battle.Pause.choices, Battle.Pause.cursor,
                             Battle.Session->drawing().texts());
  }
}

void TForm1::QuitSavingOptions() {
  Sound->StopMusic();
  const std::string optionsFile = settings.folders.OptionsFile();
  std::string error;
  // Nothing is written when the options could not be read. A failed write is printed and shown,
  // and termination is requested either way.
  if (!OptionsUnreadable && !settings::WriteMenuSettings(optionsFile, Option, &error)) {
    std::fprintf(stderr, "aerovane: %s\n", error.c_str());
    MessageBox(kProductName, settings::SaveFailedMessage(error, Texts));
  }
  RequestTerminate();
}

}  // namespace avn::shell
