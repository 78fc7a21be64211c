#include <gtest/gtest.h>

#include "presentation/headless/input_script.h"
#include "presentation/input/input_device.h"

namespace avn::input {
namespace {

struct AxisCase {
  std::vector<Key> keys;
  int x;
  int y;
};

TEST(KeyAssignment, KeysGiveTheAxes) {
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
    EXPECT_EQ(state.axisX, c.x) << c.keys.size() << " keys, first " << KeyName(c.keys.empty() ? Key::Other : c.keys[0]);
    EXPECT_EQ(state.axisY, c.y) << c.keys.size() << " keys, first " << KeyName(c.keys.empty() ? Key::Other : c.keys[0]);
  }
}

TEST(KeyAssignment, KeysGiveTheButtons) {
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
  EXPECT_FALSE(InputState{}.button(5));
  EXPECT_FALSE(InputState{}.button(-1));
}

TEST(KeyAssignment, JoystickMergesWithTheKeyboard) {
  KeyboardState keyboard;
  keyboard.set(Key::C, true);
  JoystickState stick;
  stick.present = true;
  stick.axisX = -20000;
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
  const std::vector<std::pair<int, int>> cases = {
      {0, 0},      {10813, 0},  {10814, 1},  {-10813, 0}, {-10814, -1},
      {32767, 1},  {-32768, -1},
  };
  for (const auto& [raw, direction] : cases) EXPECT_EQ(AxisDirection(raw), direction) << raw;
}

TEST(InputScript, ParsesEventsInFrameOrder) {
  headless::InputScript script;
  std::string error;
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

}  // namespace
}  // namespace avn::input
