/*
 * Tests how MergeInput turns keyboard and joystick state into two axes and numbered buttons, with
 * or without Bindings, and the AxisDirection dead zone. Also tests headless input scripts, parsed
 * with and without the SDL name lookup and then applied with ApplyScript, and how SDL key names
 * round-trip to codes.
 */
#include <gtest/gtest.h>

#include "presentation/headless/input_script.h"
#include "presentation/input/input_device.h"
#include "presentation/sdl/sdl_keys.h"

namespace avn::input {
namespace {

// Keys held down, with the axis values they should give.
struct AxisCase {
  std::vector<Key> keys;
  int x;
  int y;
};

TEST(KeyAssignment, KeysGiveTheAxes) {
  // Arrows and the numeric pad both steer, and pad 7, 9, 1 and 3 set both axes. Opposite
  // directions sum to zero: Up gives -1 and Kp2 gives +1, so y is 0.
  const std::vector<AxisCase> cases = {
      {{}, 0, 0},
      {{Key::Left}, -1, 0},
      {{Key::Kp4}, -1, 0},
      {{Key::Right}, 1, 0},
      {{Key::Kp6}, 1, 0},
      {{Key::Up}, 0, -1},
      {{Key::Kp8}, 0, -1},
      {{Key::Down}, 0, 1},
      {{Key::Kp2}, 0, 1},
      {{Key::Kp7}, -1, -1},
      {{Key::Kp9}, 1, -1},
      {{Key::Kp1}, -1, 1},
      {{Key::Kp3}, 1, 1},
      {{Key::Left, Key::Right}, 0, 0},  // both directions cancel
      {{Key::Up, Key::Kp2}, 0, 0},
  };
  for (const AxisCase& c : cases) {
    KeyboardState keyboard;
    for (Key k : c.keys) keyboard.set(k, true);
    const InputState state = MergeInput(keyboard, JoystickState{});
    // An empty case is labelled with Key::Other's name, since it has no first key.
    EXPECT_EQ(state.axisX, c.x) << c.keys.size() << " keys, first " << KeyName(c.keys.empty() ? Key::Other : c.keys[0]);
    EXPECT_EQ(state.axisY, c.y) << c.keys.size() << " keys, first " << KeyName(c.keys.empty() ? Key::Other : c.keys[0]);
  }
}

TEST(KeyAssignment, KeysGiveTheButtons) {
  // Z and Space both give button 0, and X and Escape both give button 1; each key must set exactly
  // one button.
  const std::vector<std::pair<Key, int>> cases = {
      {Key::Z, 0}, {Key::Space, 0}, {Key::X, 1}, {Key::Escape, 1},
      {Key::C, 2}, {Key::A, 3},     {Key::S, 4},
  };
  for (const auto& [key, button] : cases) {
    KeyboardState keyboard;
    keyboard.set(key, true);
    const InputState state = MergeInput(keyboard, JoystickState{});
    for (int b = 0; b < kButtonCount; ++b) {
      EXPECT_EQ(state.button(b), b == button) << KeyName(key) << " button " << b;
    }
  }
  // Indices outside the buttons, such as 5 and -1, read false.
  EXPECT_FALSE(InputState{}.button(5));
  EXPECT_FALSE(InputState{}.button(-1));
}

TEST(KeyAssignment, JoystickMergesWithTheKeyboard) {
  KeyboardState keyboard;
  keyboard.set(Key::C, true);
  JoystickState stick;
  stick.present = true;
  stick.axisX = -20000;
  // -20000 is beyond the dead zone and gives -1, while 5000 is inside it and gives 0. Stick button
  // 0 and the keyboard's C add up to buttons 0 and 2.
  stick.axisY = 5000;  // inside the dead zone
  stick.buttons[0] = true;
  const InputState state = MergeInput(keyboard, stick);
  EXPECT_EQ(state.axisX, -1);
  EXPECT_EQ(state.axisY, 0);
  EXPECT_TRUE(state.button(0));
  EXPECT_TRUE(state.button(2));
  EXPECT_FALSE(state.button(1));
}

TEST(KeyAssignment, DeadZoneIsAThirdOfTheRange) {
  // The edge is between 10813, which gives 0, and 10814, which gives 1; negatives mirror it, and
  // the extremes give ±1.
  const std::vector<std::pair<int, int>> cases = {
      {0, 0},      {10813, 0},  {10814, 1},  {-10813, 0}, {-10814, -1},
      {32767, 1},  {-32768, -1},
  };
  for (const auto& [raw, direction] : cases) EXPECT_EQ(AxisDirection(raw), direction) << raw;
}

TEST(InputScript, ParsesEventsInFrameOrder) {
  headless::InputScript script;
  std::string error;
  // Comment and blank lines are skipped, CR LF is accepted and key names ignore case. Events come
  // out sorted by frame, with ties in file order: both frame-100 lines keep z before kp7.
  ASSERT_TRUE(headless::ParseInputScript(
      "# take-off\n\n200 Z up\r\n100 z down\n100 kp7 down\n150 F3 down\n", "t", script, error))
      << error;
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_EQ(script.events[0].frame, 100);
  EXPECT_EQ(script.events[0].key, Key::Z);
  EXPECT_TRUE(script.events[0].down);
  EXPECT_EQ(script.events[1].key, Key::Kp7);
  EXPECT_EQ(script.events[2].key, Key::F3);
  EXPECT_EQ(script.events[3].frame, 200);
  EXPECT_FALSE(script.events[3].down);
}

TEST(InputScript, BadLinesAreNamed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"100 z\n", "t:1:"},
      {"1 z down\nten z down\n", "t:2:"},
      {"1 z down\n\n5 q down\n", "t:3:"},
      {"5 z pressed\n", "t:1:"},
      {"-5 z down\n", "t:1:"},
      {"5 z down now\n", "t:1:"},
      {"99999999999999999999999 z down\n", "t:1:"},
  };
  for (const auto& [text, prefix] : cases) {
    headless::InputScript script;
    std::string error;
    EXPECT_FALSE(headless::ParseInputScript(text, "t", script, error)) << text;
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
  }
}

TEST(InputScript, TakesEveryKeyNameOfSdlAndTheGamepad) {
  headless::InputScript script;
  std::string error;
  // With the SDL lookup, names may have several words, and q becomes a plain code with Key::Other.
  // Pad lines give a button with up or down, or an axis with a value from -32768 to 32767.
  ASSERT_TRUE(headless::ParseInputScript(
      "1 q down\n2 Left Shift down\n3 Keypad 7 up\n4 Return down\n5 pad a down\n"
      "6 pad DPUP up\n7 pad leftx -32768\n8 pad lefty 32767\n9 left down\n",
      "t", script, error, sdl::KeyCodeFromName))
      << error;
  ASSERT_EQ(script.events.size(), 9u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].code, 'q');
  EXPECT_EQ(e[0].key, Key::Other);
  EXPECT_EQ(e[1].code, keys::FromScancode(225));  // SDL's left Shift
  EXPECT_EQ(e[2].code, CodeOf(Key::Kp7));
  EXPECT_EQ(e[2].key, Key::Kp7);
  EXPECT_FALSE(e[2].down);
  EXPECT_EQ(e[3].key, Key::Return);
  EXPECT_EQ(e[4].device, headless::ScriptDevice::PadButton);
  EXPECT_EQ(e[4].pad, pad::kA);
  EXPECT_EQ(e[5].pad, pad::kDpadUp);
  EXPECT_FALSE(e[5].down);
  EXPECT_EQ(e[6].device, headless::ScriptDevice::PadAxis);
  EXPECT_EQ(e[6].pad, pad::kLeftX);
  EXPECT_EQ(e[6].value, -32768);
  EXPECT_EQ(e[7].pad, pad::kLeftY);
  EXPECT_EQ(e[8].key, Key::Left);

  // Applied: the pad is present from its first event, its stick steers.
  KeyboardState keyboard;
  JoystickState stick;
  std::size_t next = 0;
  // Events up to frame 7 are applied, so frames 8 and 9 are not. Only key-down events are
  // returned, in order: the Keypad 7 release at frame 3 is absent.
  const std::vector<KeyCode> pressed = headless::ApplyScript(script, next, 7, keyboard, stick);
  EXPECT_EQ(pressed, (std::vector<KeyCode>{'q', keys::FromScancode(225), keys::kReturn}));
  // Pad events make the stick both present and mapped.
  EXPECT_TRUE(stick.present && stick.mapped);
  const InputState state = MergeInput(keyboard, stick);
  EXPECT_EQ(state.axisX, -1);
  EXPECT_TRUE(state.button(0));  // pad a
}

TEST(InputScript, BadKeysAndPadLinesAreNamed) {
  // Each case has one fault: an unknown key name, an unknown pad button, a bad pad state, an axis
  // out of range or not a number, a missing pad state, or a bad key state.
  const std::vector<std::string> cases = {
      "5 No Such Key down\n", "5 pad z down\n",       "5 pad a pressed\n",
      "5 pad leftx 40000\n",  "5 pad leftx left\n",   "5 pad a\n",
      "5 Left Shift now\n",
  };
  for (const std::string& text : cases) {
    headless::InputScript script;
    std::string error;
    EXPECT_FALSE(headless::ParseInputScript(text, "t", script, error, sdl::KeyCodeFromName)) << text;
    EXPECT_EQ(error.rfind("t:1:", 0), 0u) << error;
  }
}

TEST(SdlKeys, NamesRoundTripWithoutTheVideo) {
  // Names round-trip exactly. The lookup ignores case, so "Z" gives kZ, and empty or unknown names
  // give kNone.
  for (const char* name : {"z", "q", "Left", "Space", "Return", "Escape", "Left Shift",
                           "Keypad 7", "F5", "Tab", "Right Ctrl"}) {
    const KeyCode code = sdl::KeyCodeFromName(name);
    EXPECT_NE(code, keys::kNone) << name;
    EXPECT_EQ(sdl::KeyCodeName(code), name);
  }
  EXPECT_EQ(sdl::KeyCodeFromName("Z"), keys::kZ);
  EXPECT_EQ(sdl::KeyCodeFromName(""), keys::kNone);
  EXPECT_EQ(sdl::KeyCodeFromName("Not A Key"), keys::kNone);
  // The codes the game names without SDL are SDL's.
  for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::F1, Key::F5, Key::Kp1, Key::Kp9,
                  Key::Escape, Key::Return, Key::Space}) {
    EXPECT_EQ(sdl::KeyCodeFromName(sdl::KeyCodeName(CodeOf(key))), CodeOf(key)) << KeyName(key);
  }
  EXPECT_EQ(sdl::KeyCodeName(CodeOf(Key::Kp7)), "Keypad 7");
  EXPECT_EQ(sdl::KeyCodeName(CodeOf(Key::F3)), "F3");
  EXPECT_EQ(sdl::KeyCodeName(CodeOf(Key::Up)), "Up");
}

TEST(Bindings, AReboundKeyTakesTheActionAndTheOldOneLosesIt) {
  // Fire moves to q, so z no longer fires, but Space still does. SteerLeft moves to j, so Left
  // stops steering, while Kp4 still steers. UpRight is unbound, so Kp9 does nothing, while Kp7
  // still steers up and left.
  Bindings b = DefaultBindings();
  b.key(Action::Fire) = 'q';
  b.key(Action::SteerLeft) = 'j';
  b.key(Action::UpRight) = keys::kNone;
  const struct {
    KeyCode key;
    int x, y, button;
  } cases[] = {
      {'q', 0, 0, 0},  {'z', 0, 0, -1},  {keys::kSpace, 0, 0, 0},  // Space always fires
      {'j', -1, 0, -1}, {keys::kLeft, 0, 0, -1},
      {CodeOf(Key::Kp4), -1, 0, -1},  // the numeric pad's 4 steers whatever the bindings
      {CodeOf(Key::Kp9), 0, 0, -1},   {CodeOf(Key::Kp7), -1, -1, -1},
  };
  for (const auto& c : cases) {
    KeyboardState keyboard;
    keyboard.set(c.key, true);
    const InputState state = MergeInput(keyboard, JoystickState{}, b);
    EXPECT_EQ(state.axisX, c.x) << c.key;
    EXPECT_EQ(state.axisY, c.y) << c.key;
    for (int n = 0; n < kButtonCount; ++n) EXPECT_EQ(state.button(n), n == c.button) << c.key;
  }
}

TEST(Bindings, AMappedPadSteersWithTheDpadAndUsesItsBoundButtons) {
  // On a mapped pad the D-pad steers. A, B and the left shoulder give buttons 0, 1 and 4. Start
  // sets padPause instead of a button, and Back does nothing.
  const struct {
    int button;
    int x, y, fires;
    bool pause;
  } cases[] = {
      {pad::kDpadLeft, -1, 0, -1, false}, {pad::kDpadDown, 0, 1, -1, false},
      {pad::kA, 0, 0, 0, false},          {pad::kB, 0, 0, 1, false},
      {pad::kLeftShoulder, 0, 0, 4, false}, {pad::kStart, 0, 0, -1, true},
      {pad::kBack, 0, 0, -1, false},
  };
  for (const auto& c : cases) {
    JoystickState stick;
    stick.present = stick.mapped = true;
    stick.buttons[static_cast<std::size_t>(c.button)] = true;
    const InputState state = MergeInput(KeyboardState{}, stick);
    EXPECT_EQ(state.axisX, c.x) << PadButtonName(c.button);
    EXPECT_EQ(state.axisY, c.y) << PadButtonName(c.button);
    EXPECT_EQ(state.padPause, c.pause) << PadButtonName(c.button);
    for (int n = 0; n < kButtonCount; ++n) EXPECT_EQ(state.button(n), n == c.fires) << PadButtonName(c.button);
  }
  // A pad rebound: fire on the right shoulder, A does nothing.
  Bindings b = DefaultBindings();
  b.button(Action::Fire) = PadButtonFromName("rightshoulder");
  JoystickState stick;
  stick.present = stick.mapped = true;
  stick.buttons[pad::kA] = true;
  EXPECT_FALSE(MergeInput(KeyboardState{}, stick, b).button(0));
  // Index 10 is the button this test expects for "rightshoulder"; pressing it now fires.
  stick.buttons[10] = true;
  EXPECT_TRUE(MergeInput(KeyboardState{}, stick, b).button(0));
  // An unknown joystick's buttons count by number, whatever the bindings.
  JoystickState raw;
  // With mapped left false, button numbers pass straight through and the bindings and padPause are
  // not applied.
  raw.present = true;
  raw.buttons[3] = true;
  EXPECT_TRUE(MergeInput(KeyboardState{}, raw, b).button(3));
  EXPECT_FALSE(MergeInput(KeyboardState{}, raw, b).padPause);
}

}  // namespace
}  // namespace avn::input
