// The input device: the keyboard and the first gamepad or joystick read
// together as two axes, five buttons and the pause, through the player's
// bindings of keys and gamepad buttons to actions.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace avn::input {

// A key as SDL numbers it: the character for keys that type one ('z', ' ',
// '\r', Escape 27), else the key's scancode with bit 30 set. The values are
// SDL's published key codes, so they can be named here without SDL.
using KeyCode = std::int32_t;

namespace keys {
constexpr KeyCode kNone = 0;
constexpr KeyCode kReturn = '\r';
constexpr KeyCode kEscape = 27;
constexpr KeyCode kSpace = ' ';
constexpr KeyCode kA = 'a';
constexpr KeyCode kC = 'c';
constexpr KeyCode kF = 'f';
constexpr KeyCode kP = 'p';
constexpr KeyCode kS = 's';
constexpr KeyCode kX = 'x';
constexpr KeyCode kZ = 'z';
constexpr KeyCode FromScancode(int scancode) { return scancode | (1 << 30); }
constexpr KeyCode kF1 = FromScancode(58);  // F2 to F5 follow
constexpr KeyCode kRight = FromScancode(79);
constexpr KeyCode kLeft = FromScancode(80);
constexpr KeyCode kDown = FromScancode(81);
constexpr KeyCode kUp = FromScancode(82);
constexpr KeyCode kKpEnter = FromScancode(88);
constexpr KeyCode kKp1 = FromScancode(89);  // Kp2 to Kp9 follow
}  // namespace keys

// The keys the game knows by name: the hot keys and the script's old
// names; everything else is Other.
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

// Modifier set of a key press, one bit each in this order.
enum Modifier : std::uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kMouseLeft = 8,
  kMouseRight = 16,
  kMouseMiddle = 32,
};

// The script's own names of keys ("z", "space", "f3", "kp7"); Key::Other
// when the name is not one of them.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
KeyCode CodeOf(Key key);
// The named key of a code; Key::Other for any other key.
Key KeyOfCode(KeyCode code);

// What the player can bind a key and a gamepad button to.
enum class Action : std::uint8_t {
  SteerUp, SteerDown, SteerLeft, SteerRight,
  UpLeft, UpRight, DownLeft, DownRight,  // the numeric pad's diagonals
  Fire,    // fire, OK and start
  Sub,     // sub-weapon or roll, cancel
  Switch,  // jettison or switch the sub-weapon; the menus' C
  PageA,   // the menus' A
  PageS,   // the menus' S
  Pause,
  Count,
};
constexpr int kActionCount = static_cast<int>(Action::Count);

// The action's name in "Options.avn" after "Key" and "Pad" ("Fire" for
// "KeyFire" and "PadFire").
std::string_view ActionName(Action action);

// The gamepad's buttons and axes as SDL's game controller interface numbers
// and names them ("a", "dpup", "leftshoulder"; "leftx", "righttrigger").
constexpr int kPadButtonCount = 21;
constexpr int kPadAxisCount = 6;
constexpr int kNoPadButton = -1;
namespace pad {
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kStart = 6, kLeftShoulder = 9;
constexpr int kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
constexpr int kLeftX = 0, kLeftY = 1;
}  // namespace pad
std::string_view PadButtonName(int button);
// kNoPadButton when the name is none of them.
int PadButtonFromName(std::string_view name);
std::string_view PadAxisName(int axis);
int PadAxisFromName(std::string_view name);  // -1 when unknown

// A key and a gamepad button for each action; kNone and kNoPadButton for
// none.
struct Bindings {
  std::array<KeyCode, kActionCount> keys{};
  std::array<int, kActionCount> pad{};

  KeyCode& key(Action a) { return keys[static_cast<std::size_t>(a)]; }
  KeyCode key(Action a) const { return keys[static_cast<std::size_t>(a)]; }
  int& button(Action a) { return pad[static_cast<std::size_t>(a)]; }
  int button(Action a) const { return pad[static_cast<std::size_t>(a)]; }
  bool operator==(const Bindings&) const = default;
};

// The arrows, the numeric pad's diagonals, Z, X, C, A, S and P; the pad's
// d-pad, A, B, X, Y, left shoulder and start.
Bindings DefaultBindings();

class KeyboardState {
 public:
  void set(KeyCode code, bool down);
  void set(Key key, bool down) { set(CodeOf(key), down); }
  bool isDown(KeyCode code) const;
  void releaseAll() { down_.clear(); }

 private:
  std::vector<KeyCode> down_;
};

constexpr int kButtonCount = 5;

// Raw readings of the gamepad or joystick: axes in -32768..32767. A pad
// SDL knows the mapping of gives its buttons by the game controller's
// numbers; a joystick it does not know gives them by number, the first
// five being the five buttons.
struct JoystickState {
  bool present = false;
  bool mapped = false;
  int axisX = 0;
  int axisY = 0;
  std::array<bool, kPadButtonCount> buttons{};
};

// What one poll of the device gives.
struct InputState {
  int axisX = 0;  // -1 left, 0, +1 right
  int axisY = 0;  // -1 up, 0, +1 down
  std::array<bool, kButtonCount> buttons{};
  // The pause button of a gamepad; the pause key acts as a key press.
  bool padPause = false;
  // A mapped gamepad's buttons as they are, for the controls page.
  std::array<bool, kPadButtonCount> padButtons{};

  bool button(int n) const { return n >= 0 && n < kButtonCount && buttons[n]; }
};

// The joystick's dead zone is a third of the axis range.
constexpr int kDeadZonePercent = 33;

// A joystick axis value as -1, 0 or +1 outside the dead zone.
int AxisDirection(int raw, int deadZonePercent = kDeadZonePercent);

// Merges the two sources through the bindings: an axis direction or a
// button counts when either reports it; both directions of one axis from
// keys and buttons cancel out, and the stick counts where they give none.
// Space fires and the numeric pad's 8, 2, 4 and 6 steer whatever the
// bindings say.
InputState MergeInput(const KeyboardState& keyboard, const JoystickState& joystick,
                      const Bindings& bindings = DefaultBindings(),
                      int deadZonePercent = kDeadZonePercent);

}  // namespace avn::input
