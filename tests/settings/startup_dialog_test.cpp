/*
 * Tests the widget-free start-up dialog logic. StartupDialog is built over a TOPTION, a version
 * caption and a colour depth. Activate loads the options into the speed bar, the check boxes, the
 * clouds group and the language choice, and each setter writes straight back into the option. Some
 * changes also call the onAlphaTexChanged or onLanguageChanged hooks. The file tests run
 * LoadOptions, the dialog and WriteDialogSettings in turn inside a temporary folder, and the last
 * test ties the help headings to the dialog's captions.
 */
#include "settings/startup_dialog.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace avn::settings {
namespace {

// After activation, the dialog shows this string as its caption.
constexpr const char* kVersion = "-Version 1.02 test";
using D = StartupDialog;

// The five positions stand for 42, 47, 52, 57 and 62 frames per second. Activation picks the
// lowest step at or above MaxFPS, capped at position 4: for example 44 gives position 1 (47) and
// 70 gives position 4. Smooth scrolling forces position 4 and disables the bar.
TEST(StartupDialog, SpeedBarOnActivation) {
  // The bar starts at position 0, so only a position other than 0 replaces MaxFPS.
  const struct {
    int maxFps;
    bool smooth;
    int position, maxFpsAfter;
    bool barEnabled;
  } cases[] = {
      {62, false, 4, 62, true}, {60, false, 4, 62, true}, {57, false, 3, 57, true},
      {55, false, 3, 57, true}, {44, false, 1, 47, true}, {42, false, 0, 42, true},
      {10, false, 0, 10, true}, {70, false, 4, 62, true}, {10, true, 4, 62, false},
      {62, true, 4, 62, false},
  };
  for (const auto& c : cases) {
    TOPTION option;
    option.MaxFPS = c.maxFps;
    option.NoFrameSkip = c.smooth;
    D dialog(option, kVersion, 16);
    dialog.Activate();
    EXPECT_EQ(dialog.SpeedPosition(), c.position) << c.maxFps << " " << c.smooth;
    EXPECT_EQ(option.MaxFPS, c.maxFpsAfter) << c.maxFps << " " << c.smooth;
    EXPECT_EQ(dialog.SpeedBarEnabled(), c.barEnabled) << c.maxFps << " " << c.smooth;
  }
}

TEST(StartupDialog, SpeedBarPositionsSetMaxFps) {
  TOPTION option;
  D dialog(option, kVersion, 16);
  dialog.Activate();
  // Position p sets 42 + 5p, and positions out of range are clamped: 9 gives 62 and −2 gives 42.
  const std::pair<int, int> positions[] = {{0, 42}, {1, 47}, {2, 52}, {3, 57}, {4, 62}, {9, 62}, {-2, 42}};
  for (const auto& [position, maxFps] : positions) {
    dialog.SetSpeedPosition(position);
    EXPECT_EQ(option.MaxFPS, maxFps) << position;
  }
  // A new activation (after the help window closes) keeps the player's choice.
  dialog.SetSpeedPosition(1);
  dialog.Activate();
  EXPECT_EQ(dialog.SpeedPosition(), 1);
  EXPECT_EQ(option.MaxFPS, 47);
}

TEST(StartupDialog, SmoothScrollDrivesTheSpeedBar) {
  TOPTION option;
  option.MaxFPS = 47;
  D dialog(option, kVersion, 16);
  dialog.Activate();
  ASSERT_EQ(dialog.SpeedPosition(), 1);
  // Turning smooth scrolling on sets NoFrameSkip, moves the bar to 4 (62) and disables it. Turning
  // it off re-enables the bar but leaves it at 4.
  dialog.SetChecked(D::kSmoothScroll, true);
  EXPECT_TRUE(option.NoFrameSkip);
  EXPECT_FALSE(dialog.SpeedBarEnabled());
  EXPECT_EQ(dialog.SpeedPosition(), 4);
  EXPECT_EQ(option.MaxFPS, 62);
  dialog.SetChecked(D::kSmoothScroll, false);
  EXPECT_FALSE(option.NoFrameSkip);
  EXPECT_TRUE(dialog.SpeedBarEnabled());
  EXPECT_EQ(dialog.SpeedPosition(), 4);
}

TEST(StartupDialog, FighterSizeBoxFollowsAlternativeDisplay) {
  TOPTION option;
  option.SurfaceMode = true;
  option.NoZoomFighter = true;
  D dialog(option, kVersion, 16);
  dialog.Activate();
  EXPECT_TRUE(dialog.CheckBox(D::kNoZoomFighter).enabled);
  EXPECT_TRUE(dialog.CheckBox(D::kNoZoomFighter).checked);
  // Unticking SurfaceMode also clears NoZoomFighter in the option and disables that box. Ticking
  // SurfaceMode again enables the box but does not restore its tick.
  dialog.SetChecked(D::kSurfaceMode, false);
  EXPECT_FALSE(option.SurfaceMode);
  EXPECT_FALSE(option.NoZoomFighter);
  EXPECT_FALSE(dialog.CheckBox(D::kNoZoomFighter).checked);
  EXPECT_FALSE(dialog.CheckBox(D::kNoZoomFighter).enabled);
  dialog.SetChecked(D::kSurfaceMode, true);
  EXPECT_TRUE(dialog.CheckBox(D::kNoZoomFighter).enabled);
  EXPECT_FALSE(dialog.CheckBox(D::kNoZoomFighter).checked);

  // A default option has SurfaceMode off, so the fighter-size box starts disabled.
  TOPTION fresh;
  D closed(fresh, kVersion, 16);
  closed.Activate();
  EXPECT_FALSE(closed.CheckBox(D::kNoZoomFighter).enabled);
}

TEST(StartupDialog, SkipBoxNeedsAPassedQuizOrSkippingAlreadyOn) {
  // The skip box is enabled when the quiz has been passed or skipping is already on. Its tick
  // follows SkipTest.
  const struct {
    bool quizPassed, skipTest;
    bool enabled, checked;
  } cases[] = {
      {false, false, false, false},
      {true, false, true, false},
      {false, true, true, true},
      {true, true, true, true},
  };
  for (const auto& c : cases) {
    TOPTION option;
    option.QuizPassed = c.quizPassed;
    option.SkipTest = c.skipTest;
    D dialog(option, kVersion, 16);
    dialog.Activate();
    EXPECT_EQ(dialog.CheckBox(D::kSkipTest).enabled, c.enabled) << c.quizPassed << c.skipTest;
    EXPECT_EQ(dialog.CheckBox(D::kSkipTest).checked, c.checked) << c.quizPassed << c.skipTest;
  }
  // Unticking a skip that was on leaves the box usable until the next activation.
  TOPTION option;
  option.SkipTest = true;
  D dialog(option, kVersion, 16);
  dialog.Activate();
  dialog.SetChecked(D::kSkipTest, false);
  EXPECT_FALSE(option.SkipTest);
  EXPECT_TRUE(dialog.CheckBox(D::kSkipTest).enabled);
  // Activate re-checks the rule, so after skipping was turned off without a passed quiz, the box
  // is disabled again.
  dialog.Activate();
  EXPECT_FALSE(dialog.CheckBox(D::kSkipTest).enabled);
}

TEST(StartupDialog, CloudsRadioGroup) {
  for (int clouds = 0; clouds <= 2; ++clouds) {
    TOPTION option;
    option.Clouds = static_cast<std::uint8_t>(clouds);
    D dialog(option, kVersion, 16);
    // Before Activate no cloud item is chosen (−1). After it, the index is 2 − Clouds, and
    // choosing an index writes 2 − index back.
    EXPECT_EQ(dialog.CloudsIndex(), -1);
    dialog.Activate();
    EXPECT_EQ(dialog.CloudsIndex(), 2 - clouds);
    for (int index = 0; index <= 2; ++index) {
      dialog.SetCloudsIndex(index);
      EXPECT_EQ(option.Clouds, 2 - index);
    }
  }
}

TEST(StartupDialog, CaptionsAndColourDepth) {
  const std::pair<int, const char*> depths[] = {
      {16, "ウィンドウモードで起動"}, {24, "ウィンドウモードで起動(非推奨)"},
      {32, "ウィンドウモードで起動(非推奨)"}, {8, "ウィンドウモードで起動(非推奨)"}};
  for (const auto& [depth, caption] : depths) {
    TOPTION option;
    D dialog(option, kVersion, depth);
    // Before activation the dialog shows "画面モード選択" with Button1 off. Activation switches the
    // caption to the version string and turns Button1 on.
    EXPECT_EQ(dialog.Caption(), "画面モード選択");
    EXPECT_FALSE(dialog.Button1Enabled());
    dialog.Activate();
    EXPECT_EQ(dialog.Caption(), kVersion);
    EXPECT_TRUE(dialog.Button1Enabled());
    // Only a depth of 16 gives the plain window caption; 8, 24 and 32 all add "(非推奨)".
    EXPECT_EQ(dialog.Button2Caption(), caption) << depth;
  }
}

TEST(StartupDialog, AlphaTextureSwitchFollowsAtOnce) {
  TOPTION option;
  option.UseAlphaTex = true;
  D dialog(option, kVersion, 16);
  std::vector<bool> calls;
  dialog.onAlphaTexChanged = [&calls](bool on) { calls.push_back(on); };
  // Activating twice does not call the hook, even though UseAlphaTex is on. Each SetChecked call
  // does, including one that sets the value already there.
  dialog.Activate();
  dialog.Activate();
  dialog.SetChecked(D::kAlphaTex, true);
  dialog.SetChecked(D::kAlphaTex, false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(option.UseAlphaTex);
}

// The language choice shows the options' "Language" and writes the pick
// back at once, telling the owner; a language the choice does not list
// stays until another is picked.
TEST(StartupDialog, LanguageChoice) {
  const struct {
    const char* setting;
    int index;
  } cases[] = {{"auto", 0}, {"ja", 1}, {"en", 2}, {"pt_BR", -1}};
  for (const auto& c : cases) {
    TOPTION option;
    option.Language = c.setting;
    D dialog(option, kVersion, 16);
    std::vector<std::string> told;
    dialog.onLanguageChanged = [&told](const std::string& code) { told.push_back(code); };
    dialog.Activate();
    EXPECT_EQ(dialog.LanguageIndex(), c.index) << c.setting;
    // Setting the index already shown, or an index out of range, neither notifies nor changes the
    // setting.
    dialog.SetLanguageIndex(c.index);
    dialog.SetLanguageIndex(7);
    EXPECT_TRUE(told.empty()) << c.setting;
    EXPECT_EQ(option.Language, c.setting);
    // Any other listed index writes its code and calls the hook once: Japanese (1) from English,
    // English (2) otherwise.
    dialog.SetLanguageIndex(c.index == 2 ? 1 : 2);
    const std::string picked = c.index == 2 ? "ja" : "en";
    EXPECT_EQ(option.Language, picked);
    EXPECT_EQ(told, std::vector<std::string>{picked}) << c.setting;
    // Another activation (a window opened from the dialog closed) keeps it.
    dialog.Activate();
    EXPECT_EQ(option.Language, picked);
  }
}

using StartupDialogFile = ProgramFolderTest;

// The whole road from the file through the dialog back to the file.
TEST_F(StartupDialogFile, ValuesFromTheFileComeBackAsTheDialogLeavesThem) {
  // Out-of-range values come back changed. Clouds=5 ends as 2, MaxFPS=5 ends as 10, and 60 ends as
  // 62, the step activation chose. Values already in range stay as they are.
  const struct {
    const char* file;
    const char* expectClouds;
    const char* expectMaxFps;
  } cases[] = {
      {"Clouds=5", "Clouds=2", "MaxFPS=62"},
      {"MaxFPS=5", "Clouds=2", "MaxFPS=10"},
      {"MaxFPS=60", "Clouds=2", "MaxFPS=62"},
      {"Clouds=0\r\nMaxFPS=52", "Clouds=0", "MaxFPS=52"},
  };
  for (const auto& c : cases) {
    WriteUtf8(kOptionsFileName, std::string("[OPTION]\r\n") + c.file + "\r\n");
    TOPTION option = LoadOptions(Path(kOptionsFileName));
    D dialog(option, kVersion, 24);
    dialog.Activate();
    ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
    const std::string text = ReadUtf8(kOptionsFileName);
    EXPECT_NE(text.find(std::string("\r\n") + c.expectClouds + "\r\n"), std::string::npos) << c.file;
    EXPECT_NE(text.find(std::string("\r\n") + c.expectMaxFps + "\r\n"), std::string::npos) << c.file;
  }
}

TEST_F(StartupDialogFile, TheChosenLanguageIsSaved) {
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nLanguage=ja\r\n");
  TOPTION option = LoadOptions(Path(kOptionsFileName));
  D dialog(option, kVersion, 16);
  dialog.Activate();
  // Index 2 is English, so the file reloads with Language "en".
  dialog.SetLanguageIndex(2);
  ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).Language, "en");
}

TEST_F(StartupDialogFile, UntickingAlternativeDisplayWritesNoZoomOff) {
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nSurfaceMode=1\r\nNoZoomFighter=1\r\n");
  TOPTION option = LoadOptions(Path(kOptionsFileName));
  D dialog(option, kVersion, 16);
  dialog.Activate();
  // The cleared NoZoomFighter reaches the file, so both keys read back as off.
  dialog.SetChecked(D::kSurfaceMode, false);
  ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
  const TOPTION back = LoadOptions(Path(kOptionsFileName));
  EXPECT_FALSE(back.SurfaceMode);
  EXPECT_FALSE(back.NoZoomFighter);
}

TEST(StartupHelp, HeadingsAreTheDialogsCaptions) {
  // Seven entries. The first four headings are the check-box captions in Box order 0–3, followed
  // by clouds, game speed and language; no text holds a carriage return.
  const std::vector<HelpEntry> entries = StartupHelpEntries();
  ASSERT_EQ(entries.size(), 7u);
  for (int box = 0; box < 4; ++box) {
    EXPECT_EQ(entries[box].heading, D::CheckBoxCaption(static_cast<D::Box>(box)));
  }
  EXPECT_EQ(entries[4].heading, "雲の表示");
  EXPECT_EQ(entries[5].heading, "ゲームスピード");
  EXPECT_EQ(entries[6].heading, "言語");
  for (const HelpEntry& entry : entries) {
    EXPECT_FALSE(entry.text.empty());
    EXPECT_EQ(entry.text.find('\r'), std::string::npos);
  }
}

}  // namespace
}  // namespace avn::settings
