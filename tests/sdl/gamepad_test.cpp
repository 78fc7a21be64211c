// Gamepads through the desktop platform under SDL's dummy video driver,
// with SDL's virtual joysticks: a pad steers and fires through the
// bindings, is unplugged and plugged back in mid-run, and a joystick SDL
// has no mapping for gives its buttons by number.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "presentation/sdl/sdl_platform.h"

namespace avn::sdl {
namespace {

class NoEvents final : public platform::EventSink {
 public:
  void FormKeyDown(input::Key, std::uint8_t) override {}
  void RequestTerminate() override {}
};

class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The dummy window never has the focus, without which SDL drops the
    // sticks' input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The platform opens a window only where a display is named.
    if (!DisplayAvailable()) setenv("DISPLAY", ":dummy", 1);
    std::string error;
    ASSERT_TRUE(platform_.start(error)) << error;
    ASSERT_TRUE(platform_.openDisplay(platform::DisplayRequest{}, error)) << error;
  }

  // A virtual device; true buttons and axes as a game controller's.
  int Attach(SDL_JoystickType type, int buttons) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    Settle();
    return index;
  }
  void Settle() {
    SDL_PumpEvents();
    platform_.processMessages(sink_);
  }
  SDL_Joystick* Device(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  SdlPlatform platform_;
  NoEvents sink_;
};

TEST_F(Gamepads, APadSteersAndFiresAndComesBackAfterBeingUnplugged) {
  int index = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));
  SDL_Joystick* pad = Device(index);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Settle();
  input::InputState state = platform_.pollInput();
  EXPECT_TRUE(state.button(0));
  EXPECT_EQ(state.axisX, -1);
  // Inside the dead zone the stick is still; the d-pad steers.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 8000);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  Settle();
  state = platform_.pollInput();
  EXPECT_EQ(state.axisX, 0);
  EXPECT_EQ(state.axisY, 1);

  // Unplugged: nothing pressed; plugged back in: it works again.
  SDL_JoystickDetachVirtual(index);
  Settle();
  EXPECT_FALSE(platform_.pollInput().button(0));
  index = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_JoystickSetVirtualButton(Device(index), SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualButton(Device(index), SDL_CONTROLLER_BUTTON_B, 1);
  Settle();
  state = platform_.pollInput();
  EXPECT_TRUE(state.padPause);
  EXPECT_TRUE(state.button(1));
  SDL_JoystickDetachVirtual(index);
  Settle();
}

TEST_F(Gamepads, AJoystickWithoutAMappingGivesItsButtonsByNumber) {
  const int index = Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
  ASSERT_GE(index, 0) << SDL_GetError();
  if (SDL_IsGameController(index)) GTEST_SKIP() << "SDL made a mapping for the stick";
  SDL_Joystick* stick = Device(index);
  SDL_JoystickSetVirtualButton(stick, 3, 1);
  SDL_JoystickSetVirtualAxis(stick, 1, -32768);
  Settle();
  const input::InputState state = platform_.pollInput();
  EXPECT_TRUE(state.button(3));
  EXPECT_EQ(state.axisY, -1);
  EXPECT_FALSE(state.button(0));
  SDL_JoystickDetachVirtual(index);
  Settle();
}

}  // namespace
}  // namespace avn::sdl
