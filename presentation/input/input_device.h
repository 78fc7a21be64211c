// The input device: keyboard and the first joystick read together as two
// axes and five buttons, with the game's fixed key assignment.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace avn::input {

// The keys the game knows by name; everything else is Other.
enum class Key : std::uint8_t {
  Other,
  Z, X, C, A, S, Space, Escape, Return,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5,
  Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
  // Replay playback: pause and fast-forward.
  P, F,
  Count,
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// Modifier set of a key press, one bit each in this order.
enum Modifier : std::uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kMouseLeft = 8,
  kMouseRight = 16,
  kMouseMiddle = 32,
};

// The script and command-line names of keys ("z", "space", "f3", "kp7");
// Key::Other when the name is unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class KeyboardState {
 public:
  void set(Key key, bool down) { down_[static_cast<int>(key)] = down; }
  bool isDown(Key key) const { return down_[static_cast<int>(key)]; }
  void releaseAll() { down_.fill(false); }

 private:
  std::array<bool, kKeyCount> down_{};
};

constexpr int kButtonCount = 5;

// Raw joystick readings: axes in -32768..32767, the first five buttons.
struct JoystickState {
  bool present = false;
  int axisX = 0;
  int axisY = 0;
  std::array<bool, kButtonCount> buttons{};
};

// What one poll of the device gives.
struct InputState {
  int axisX = 0;  // -1 left, 0, +1 right
  int axisY = 0;  // -1 up, 0, +1 down
  std::array<bool, kButtonCount> buttons{};

  bool button(int n) const { return n >= 0 && n < kButtonCount && buttons[n]; }
};

// The joystick's dead zone is a third of the axis range.
constexpr int kDeadZonePercent = 33;

// A joystick axis value as -1, 0 or +1 outside the dead zone.
int AxisDirection(int raw, int deadZonePercent = kDeadZonePercent);

// Merges the two sources: an axis direction or a button counts when either
// reports it; both keyboard directions of one axis cancel out.
InputState MergeInput(const KeyboardState& keyboard, const JoystickState& joystick,
                      int deadZonePercent = kDeadZonePercent);

}  // namespace avn::input
