// The player's controls in "Options.avn", through the program on the
// headless platform: a rebound key takes the action, the old one loses it.
#include <fstream>
#include <string>

#include "settings/options.h"
#include "shell/bindings.h"
#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

// Mission 900 from the command line: its battle runs from program frame 74.
constexpr int kMission = 900;

class PlayerBindings : public GameFixture {
 protected:
  void WriteOptions(const std::string& lines) {
    std::ofstream(PortableFolders(folder_.string()).OptionsFile(), std::ios::binary)
        << "[OPTION]\r\n" << lines;
  }
  int GunAmmo() const { return game_->Battle.World->Units[0].GunAmmo; }
};

TEST_F(PlayerBindings, FireBoundToQFiresOnQAndNotOnZ) {
  WriteOptions("KeyFire=q\r\n");
  Start("150 z down\n200 z up\n250 q down\n300 q up\n", 16, kMission);
  Run(150);
  const int full = GunAmmo();
  Run(100);
  EXPECT_EQ(GunAmmo(), full) << "Z still fires";
  Run(60);
  EXPECT_LT(GunAmmo(), full) << "Q does not fire";
  // The replay holds the fire button, so it plays back the same anywhere.
  const replay::Replay recording = game_->Battle.Session->runner().recording();
  bool fired = false;
  for (const replay::InputRun& run : recording.Runs) fired = fired || run.Input.ToPlayerInput().Button(0);
  EXPECT_TRUE(fired);
}

TEST_F(PlayerBindings, NamesInTheFileRoundTripAndBadOnesKeepTheDefault) {
  WriteOptions("KeyFire=Left Shift\r\nKeyUp=w\r\nKeyPause=No Such Key\r\nPadFire=rightshoulder\r\n"
               "PadSub=nothing\r\n");
  const std::string file = PortableFolders(folder_.string()).OptionsFile();
  settings::TOPTION option = settings::LoadOptions(file);
  const input::Bindings bindings = BindingsOf(option);
  input::Bindings expected = input::DefaultBindings();
  expected.key(input::Action::Fire) = input::keys::FromScancode(225);
  expected.key(input::Action::SteerUp) = 'w';
  expected.button(input::Action::Fire) = 10;
  EXPECT_EQ(bindings, expected);

  NameBindings(bindings, option);
  EXPECT_EQ(option.KeyNames[static_cast<std::size_t>(input::Action::Fire)], "Left Shift");
  EXPECT_EQ(option.KeyNames[static_cast<std::size_t>(input::Action::Pause)], "p");
  EXPECT_EQ(option.PadNames[static_cast<std::size_t>(input::Action::Sub)], "b");
  ASSERT_TRUE(settings::WriteBindings(file, option));
  EXPECT_EQ(BindingsOf(settings::LoadOptions(file)), expected);
  // The other options are left as they were.
  EXPECT_EQ(settings::LoadOptions(file).HScrollOn, 1);
}

}  // namespace
}  // namespace avn::shell::testing
