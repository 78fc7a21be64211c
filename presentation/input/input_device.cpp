#include "presentation/input/input_device.h"

namespace avn::input {
namespace {

struct KeyNameEntry {
  Key key;
  std::string_view name;
};

constexpr KeyNameEntry kKeyNames[] = {
    {Key::Z, "z"},       {Key::X, "x"},         {Key::C, "c"},       {Key::A, "a"},
    {Key::S, "s"},       {Key::Space, "space"}, {Key::Escape, "escape"},
    {Key::Return, "return"},                    {Key::Left, "left"}, {Key::Right, "right"},
    {Key::Up, "up"},     {Key::Down, "down"},   {Key::F1, "f1"},     {Key::F2, "f2"},
    {Key::F3, "f3"},     {Key::F4, "f4"},       {Key::F5, "f5"},     {Key::Kp1, "kp1"},
    {Key::Kp2, "kp2"},   {Key::Kp3, "kp3"},     {Key::Kp4, "kp4"},   {Key::Kp5, "kp5"},
    {Key::Kp6, "kp6"},   {Key::Kp7, "kp7"},     {Key::Kp8, "kp8"},   {Key::Kp9, "kp9"},
    {Key::P, "p"},       {Key::F, "f"},
};

bool AnyDown(const KeyboardState& keyboard, std::initializer_list<Key> keys) {
  for (Key k : keys) {
    if (keyboard.isDown(k)) return true;
  }
  return false;
}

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

int AxisDirection(int raw, int deadZonePercent) {
  const long threshold = 32767L * deadZonePercent / 100;
  if (raw > threshold) return 1;
  if (raw < -threshold) return -1;
  return 0;
}

InputState MergeInput(const KeyboardState& keyboard, const JoystickState& joystick,
                      int deadZonePercent) {
  const bool left = AnyDown(keyboard, {Key::Left, Key::Kp4, Key::Kp7, Key::Kp1});
  const bool right = AnyDown(keyboard, {Key::Right, Key::Kp6, Key::Kp9, Key::Kp3});
  const bool up = AnyDown(keyboard, {Key::Up, Key::Kp8, Key::Kp7, Key::Kp9});
  const bool down = AnyDown(keyboard, {Key::Down, Key::Kp2, Key::Kp1, Key::Kp3});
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
  // keyboard's direction is taken.
  state.axisX = keyX != 0 ? keyX : stickX;
  state.axisY = keyY != 0 ? keyY : stickY;

  const bool keyButtons[kButtonCount] = {
      AnyDown(keyboard, {Key::Z, Key::Space}),
      AnyDown(keyboard, {Key::X, Key::Escape}),
      keyboard.isDown(Key::C),
      keyboard.isDown(Key::A),
      keyboard.isDown(Key::S),
  };
  for (int i = 0; i < kButtonCount; ++i) {
    state.buttons[i] = keyButtons[i] || (joystick.present && joystick.buttons[i]);
  }
  return state;
}

}  // namespace avn::input
