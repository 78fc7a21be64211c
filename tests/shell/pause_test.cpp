// The battle's pause through the program on the headless platform: P, the
// window losing the focus, and Escape with its three choices.
#include <string>

#include "common/ini_file.h"
#include "settings/options.h"
#include "shell/battle_pause.h"
#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

// Mission 900 started from the command line: the battle's frame 0 is
// program frame 74.
constexpr int kMission = 900;
constexpr int kBattleStart = 74;

// Builds two script lines for one key stroke: the key goes down in the given frame and up in the
// next, so Press(150, "p") gives "150 p down" and "151 p up".
std::string Press(int frame, const char* key) {
  return std::to_string(frame) + " " + key + " down\n" + std::to_string(frame + 1) + " " + key +
         " up\n";
}

class Pause : public GameFixture {
 protected:
  // Reads the battle's own frame counter, which stands still while the pause is on, unlike the
  // program frames that the scripts are timed in.
  int BattleFrame() const { return game_->Battle.World->BattleFrame; }
};

TEST_F(Pause, PStopsTheBattleAndItsRecordingUntilPressedAgain) {
  Start(Press(150, "p") + Press(250, "p"), 16, kMission);
  Run(152);
  ASSERT_EQ(game_->Scene, SceneBattle);
  ASSERT_TRUE(game_->Battle.Pause.on);
  EXPECT_FALSE(game_->Battle.Pause.choices);
  const int frame = BattleFrame();
  // The battle counted program frames 74 to 149, 76 in all, so the P read in frame 150 stops the
  // battle before that frame's step.
  EXPECT_EQ(frame, 150 - kBattleStart);
  Run(90);
  EXPECT_EQ(BattleFrame(), frame);
  Run(20);
  EXPECT_FALSE(game_->Battle.Pause.on);
  // Run has now gone through program frame 261. The second P resumes the battle in frame 250, and
  // frames 250 to 261 each step it, 12 in all.
  EXPECT_EQ(BattleFrame(), frame + 12);
}

TEST_F(Pause, TheWindowLosingTheFocusPausesUntilTheKey) {
  Start(Press(200, "p"), 16, kMission);
  Run(120);
  // The focus is lost between frames, after frame 119, and the P at frame 200 ends this pause.
  game_->FocusLost();
  ASSERT_TRUE(game_->Battle.Pause.on);
  const int frame = BattleFrame();
  Run(60);
  EXPECT_EQ(BattleFrame(), frame);
  Run(30);
  EXPECT_FALSE(game_->Battle.Pause.on);
  EXPECT_GT(BattleFrame(), frame);
}

TEST_F(Pause, OutsideABattleTheFocusAndPChangeNothing) {
  // No mission is given, so the program stays in its title and menu scenes, where neither P at
  // frame 30 nor the lost focus starts a pause.
  Start(Press(30, "p"));
  Run(40);
  game_->FocusLost();
  EXPECT_FALSE(game_->Battle.Pause.on);
  EXPECT_NE(game_->Scene, SceneBattle);
}

TEST_F(Pause, EscapeTwiceQuitsWithTheMenuOptionsSaved) {
  // F4 turns the view adjustment on in memory; only the quit saves it.
  Start(Press(120, "f4") + Press(150, "escape") + Press(170, "escape"), 16, kMission);
  Run(160);
  ASSERT_TRUE(game_->Battle.Pause.on);
  ASSERT_TRUE(game_->Battle.Pause.choices);
  EXPECT_FALSE(game_->terminateRequested());
  const std::string optionsFile = game_->settings.folders.OptionsFile();
  // Frame 160 falls after the first Escape and before the second, so the choices are up and the
  // file still holds the value it had before F4.
  EXPECT_EQ(settings::LoadOptions(optionsFile).HScrollOn, 1);
  Run(20);
  EXPECT_TRUE(game_->terminateRequested());
  // The second Escape, in frame 170, quits, and the quit writes the option value that F4 turned in
  // memory.
  EXPECT_EQ(settings::LoadOptions(optionsFile).HScrollOn, 0);
}

// One row of the table below: the keys pressed on the choices, and the pause state, scene and quit
// request expected after program frame 199.
struct ChoiceCase {
  const char* name;
  std::string keys;  // pressed on the choices from frame 160
  bool paused;
  int scene;
  bool quit;
};

class PauseChoices : public Pause, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PauseChoices, EscapeOffersResumeAbandonAndQuit) {
  const ChoiceCase& c = GetParam();
  Start(Press(150, "escape") + c.keys, 16, kMission);
  Run(200);
  EXPECT_EQ(game_->Battle.Pause.on, c.paused);
  EXPECT_EQ(game_->terminateRequested(), c.quit);
  if (!c.quit) {
    EXPECT_EQ(game_->Scene, c.scene);
  }
}

// The choices are three rows, resume, abandon and quit, and the cursor starts on resume; Z is OK
// and X is cancel. Abandoning goes on through the curtain (SceneTransition), while quitting leaves
// the battle paused with termination requested. In the cursor case, three downs stop on the last
// row and one up brings the cursor back to abandon.
INSTANTIATE_TEST_SUITE_P(
    Keys, PauseChoices,
    ::testing::Values(
        ChoiceCase{"Nothing", "", true, SceneBattle, false},
        ChoiceCase{"OkOnTheFirstRowResumes", Press(160, "z"), false, SceneBattle, false},
        ChoiceCase{"CancelResumes", Press(160, "x"), false, SceneBattle, false},
        ChoiceCase{"DownAndOkAbandons", Press(160, "down") + Press(165, "z"), false,
                   SceneTransition, false},
        ChoiceCase{"TwiceDownAndOkQuits", Press(160, "down") + Press(165, "down") + Press(170, "z"),
                   true, SceneBattle, true},
        ChoiceCase{"TheCursorStopsAtTheLastRow",
                   Press(160, "down") + Press(165, "down") + Press(170, "down") +
                       Press(175, "up") + Press(180, "z"),
                   false, SceneTransition, false},
        ChoiceCase{"PResumesToo", Press(160, "p"), false, SceneBattle, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return param.param.name; });

TEST(BattlePause, WithoutTheChoicesOnlyTheKeyResumes) {
  BattlePause pause;
  pause.Begin(true, input::InputState{});
  pause.cursor = 2;
  // Beginning again without the choices starts the cursor afresh.
  pause.Begin(false, input::InputState{});
  EXPECT_EQ(pause.cursor, 0);
  // Step returns None for OK here, since there are no choices to act on.
  EXPECT_EQ(pause.Step(menus::MenuInput{.Ok = true}), PauseAction::None);
}

}  // namespace
}  // namespace avn::shell::testing
