/*
 * Converts between the game's key names, key codes, action names and gamepad button and axis names
 * by linear scans over constant tables, and builds the default bindings. KeyboardState keeps the
 * set of held key codes, filled through set(). MergeInput then reads that set with a JoystickState
 * through a Bindings and returns one InputState per poll. In that state, keys and bound buttons
 * decide each axis first and the stick only fills an axis they leave at 0.
 */
#include "presentation/input/input_device.h"

#include <algorithm>

namespace avn::input {
namespace {

// One row of the name table: the game's Key, its script name and its key code. KeyFromName,
// KeyName, CodeOf and KeyOfCode each scan the table in order and take the first match.
struct KeyNameEntry {
  Key key;
  std::string_view name;
  KeyCode code;
};

// F2 to F5 and Kp2 to Kp9 are written as offsets from kF1 and kKp1 because their codes follow on
// in order; kKp1 + 6 is kp7.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Z, "z", keys::kZ},
    {Key::X, "x", keys::kX},
    {Key::C, "c", keys::kC},
    {Key::A, "a", keys::kA},
    {Key::S, "s", keys::kS},
    {Key::Space, "space", keys::kSpace},
    {Key::Escape, "escape", keys::kEscape},
    {Key::Return, "return", keys::kReturn},
    {Key::Left, "left", keys::kLeft},
    {Key::Right, "right", keys::kRight},
    {Key::Up, "up", keys::kUp},
    {Key::Down, "down", keys::kDown},
    {Key::F1, "f1", keys::kF1},
    {Key::F2, "f2", keys::kF1 + 1},
    {Key::F3, "f3", keys::kF1 + 2},
    {Key::F4, "f4", keys::kF1 + 3},
    {Key::F5, "f5", keys::kF1 + 4},
    {Key::Kp1, "kp1", keys::kKp1},
    {Key::Kp2, "kp2", keys::kKp1 + 1},
    {Key::Kp3, "kp3", keys::kKp1 + 2},
    {Key::Kp4, "kp4", keys::kKp1 + 3},
    {Key::Kp5, "kp5", keys::kKp1 + 4},
    {Key::Kp6, "kp6", keys::kKp1 + 5},
    {Key::Kp7, "kp7", keys::kKp1 + 6},
    {Key::Kp8, "kp8", keys::kKp1 + 7},
    {Key::Kp9, "kp9", keys::kKp1 + 8},
    {Key::P, "p", keys::kP},
    {Key::F, "f", keys::kF},
};

// Indexed by the Action's value, so the order must follow the Action enum; for example, entry 8 is
// Fire.
constexpr std::string_view kActionNames[kActionCount] = {
    "Up", "Down", "Left", "Right", "UpLeft", "UpRight", "DownLeft",
    "DownRight", "Fire", "Sub", "Switch", "PageA", "PageS", "Pause",
};

// Index i is gamepad button number i, so dpup sits at 11 and leftshoulder at 9, agreeing with the
// pad constants; PadButtonFromName returns that index.
constexpr std::string_view kPadButtonNames[kPadButtonCount] = {
    "a",          "b",           "x",          "y",        "back",    "guide",   "start",
    "leftstick",  "rightstick",  "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
    "dpright",    "misc1",       "paddle1",    "paddle2",  "paddle3", "paddle4", "touchpad",
};

constexpr std::string_view kPadAxisNames[kPadAxisCount] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

}  // namespace

Key KeyFromName(std::string_view name) {
  for (const auto& entry : kKeyNames) {
    if (entry.name == name) return entry.key;
  }
  return Key::Other;
}

std::string_view KeyName(Key key) {
  for (const auto& entry : kKeyNames) {
    if (entry.key == key) return entry.name;
  }
  return "other";
}

KeyCode CodeOf(Key key) {
  for (const auto& entry : kKeyNames) {
    if (entry.key == key) return entry.code;
  }
  return keys::kNone;
}

Key KeyOfCode(KeyCode code) {
  // The numeric pad's Enter is the Return key to the game.
  if (code == keys::kKpEnter) return Key::Return;
  for (const auto& entry : kKeyNames) {
    if (entry.code == code) return entry.key;
  }
  return Key::Other;
}

std::string_view ActionName(Action action) {
  return kActionNames[static_cast<std::size_t>(action)];
}

std::string_view PadButtonName(int button) {
  // Out-of-range numbers, kNoPadButton included, give an empty name instead of indexing the table.
  return button >= 0 && button < kPadButtonCount ? kPadButtonNames[button] : "";
}

int PadButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    if (kPadButtonNames[i] == name) return i;
  }
  return kNoPadButton;
}

std::string_view PadAxisName(int axis) {
  return axis >= 0 && axis < kPadAxisCount ? kPadAxisNames[axis] : "";
}

int PadAxisFromName(std::string_view name) {
  for (int i = 0; i < kPadAxisCount; ++i) {
    if (kPadAxisNames[i] == name) return i;
  }
  return -1;
}

// Actions without a button get kNoPadButton; kKp1 + 6, + 8, + 0 and + 2 are kp7, kp9, kp1 and kp3,
// the diagonals laid out as on the numeric pad.
Bindings DefaultBindings() {
  Bindings b;
  const auto bind = [&b](Action a, KeyCode key, int button) {
    b.key(a) = key;
    b.button(a) = button;
  };
  bind(Action::SteerUp, keys::kUp, pad::kDpadUp);
  bind(Action::SteerDown, keys::kDown, pad::kDpadDown);
  bind(Action::SteerLeft, keys::kLeft, pad::kDpadLeft);
  bind(Action::SteerRight, keys::kRight, pad::kDpadRight);
  bind(Action::UpLeft, keys::kKp1 + 6, kNoPadButton);
  bind(Action::UpRight, keys::kKp1 + 8, kNoPadButton);
  bind(Action::DownLeft, keys::kKp1, kNoPadButton);
  bind(Action::DownRight, keys::kKp1 + 2, kNoPadButton);
  bind(Action::Fire, keys::kZ, pad::kA);
  bind(Action::Sub, keys::kX, pad::kB);
  bind(Action::Switch, keys::kC, pad::kX);
  bind(Action::PageA, keys::kA, pad::kY);
  bind(Action::PageS, keys::kS, pad::kLeftShoulder);
  bind(Action::Pause, keys::kP, pad::kStart);
  return b;
}

// down_ lists each held key once: a repeated press adds nothing, and releasing a key that is not
// held changes nothing.
void KeyboardState::set(KeyCode code, bool down) {
  const auto at = std::find(down_.begin(), down_.end(), code);
  if (down && at == down_.end()) down_.push_back(code);
  if (!down && at != down_.end()) down_.erase(at);
}

bool KeyboardState::isDown(KeyCode code) const {
  // kNone never reads as held, so an action bound to no key is held only through its gamepad
  // button.
  return code != keys::kNone && std::find(down_.begin(), down_.end(), code) != down_.end();
}

int AxisDirection(int raw, int deadZonePercent) {
  // With the default 33, the threshold is 32767 * 33 / 100 = 10813 in integer arithmetic: raw
  // 10813 gives 0, 10814 gives 1 and -10814 gives -1.
  const long threshold = 32767L * deadZonePercent / 100;
  if (raw > threshold) return 1;
  if (raw < -threshold) return -1;
  return 0;
}

InputState MergeInput(const KeyboardState& keyboard, const JoystickState& joystick,
                      const Bindings& bindings, int deadZonePercent) {
  // A binding's button counts only for a present, mapped pad and a number inside the button array;
  // -1 (none) fails the range test.
  const auto held = [&](Action a) {
    const int button = bindings.button(a);
    const bool padDown = joystick.present && joystick.mapped && button >= 0 &&
                         button < kPadButtonCount && joystick.buttons[static_cast<std::size_t>(button)];
    return keyboard.isDown(bindings.key(a)) || padDown;
  };
  // Each diagonal action feeds two directions, so UpLeft sets both left and up; kKp1 + 3 is kp4, +
  // 5 is kp6, + 7 is kp8 and + 1 is kp2.
  const bool left = held(Action::SteerLeft) || held(Action::UpLeft) || held(Action::DownLeft) ||
                    keyboard.isDown(keys::kKp1 + 3);
  const bool right = held(Action::SteerRight) || held(Action::UpRight) ||
                     held(Action::DownRight) || keyboard.isDown(keys::kKp1 + 5);
  const bool up = held(Action::SteerUp) || held(Action::UpLeft) || held(Action::UpRight) ||
                  keyboard.isDown(keys::kKp1 + 7);
  const bool down = held(Action::SteerDown) || held(Action::DownLeft) ||
                    held(Action::DownRight) || keyboard.isDown(keys::kKp1 + 1);
  // Left and right held together give 0, and so do up and down.
  const int keyX = (right ? 1 : 0) - (left ? 1 : 0);
  const int keyY = (down ? 1 : 0) - (up ? 1 : 0);

  int stickX = 0;
  int stickY = 0;
  if (joystick.present) {
    stickX = AxisDirection(joystick.axisX, deadZonePercent);
    stickY = AxisDirection(joystick.axisY, deadZonePercent);
  }

  InputState state;
  // Either source pressing a direction counts; when the two disagree the
  // keys' and buttons' direction is taken.
  state.axisX = keyX != 0 ? keyX : stickX;
  state.axisY = keyY != 0 ? keyY : stickY;

  // The order is the InputState button order: 0 Fire, 1 Sub, 2 Switch, 3 PageA, 4 PageS.
  const bool bound[kButtonCount] = {
      held(Action::Fire) || keyboard.isDown(keys::kSpace),
      held(Action::Sub) || keyboard.isDown(keys::kEscape),
      held(Action::Switch),
      held(Action::PageA),
      held(Action::PageS),
  };
  for (int i = 0; i < kButtonCount; ++i) {
    // An unmapped joystick's buttons 0 to 4 act as the five buttons directly; a mapped pad reaches
    // them only through the bindings.
    const bool raw = joystick.present && !joystick.mapped && joystick.buttons[static_cast<std::size_t>(i)];
    state.buttons[static_cast<std::size_t>(i)] = bound[i] || raw;
  }
  // padButtons stays all false unless the pad is present and mapped.
  if (joystick.present && joystick.mapped) state.padButtons = joystick.buttons;
  const int pauseButton = bindings.button(Action::Pause);
  state.padPause = joystick.present && joystick.mapped && pauseButton >= 0 &&
                   pauseButton < kPadButtonCount && joystick.buttons[static_cast<std::size_t>(pauseButton)];
  return state;
}

}  // namespace avn::input
