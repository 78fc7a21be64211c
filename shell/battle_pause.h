// A paused battle: P, the window losing the focus, or Escape with its three
// choices. The scene runs no battle frame while paused, so nothing is
// recorded and a replay plays back as if the pause had never been.
#pragma once

#include "menus/menu_input.h"
#include "presentation/battle/pause_overlay.h"
#include "presentation/input/input_device.h"
#include "presentation/kit/surface.h"

namespace avn::shell {

// What a paused frame asks of the scene.
enum class PauseAction { None, Resume, Abandon, Quit };

struct BattlePause {
  bool on = false;
  // Escape's choices are shown (resume, abandon, quit).
  bool choices = false;
  int cursor = 0;
  // The device at the last paused frame: a key held when the pause began
  // is not a press.
  input::InputState previous;
  // The battle as it stood when the pause began, drawn again under the
  // overlay every paused frame; empty until the first paused frame.
  kit::Surface picture;
  // The gamepad's pause button was down at the last battle frame, paused
  // or not: only a new press pauses or resumes.
  bool padHeld = false;

  // Pauses (again) from the device's state now; with the choices the
  // cursor starts on resume.
  void Begin(bool withChoices, const input::InputState& device);
  void End();
  // One paused frame's menu: up and down move between the choices, OK takes
  // one, cancel resumes.
  PauseAction Step(const menus::MenuInput& in);
};

}  // namespace avn::shell
