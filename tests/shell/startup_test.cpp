/*
 * Tests game start-up through the game fixture: reading Options.avn into the frame pacer and
 * writing the defaults back, the numbered boot log and the missing-picture messages, the
 * colour-depth warning and when it stops, and the unit catalogue built at start. Start takes an
 * optional input script and a desktop colour depth, and Run moves the game on by frames on the
 * fixture's virtual clock. Resetting game_ ends one game, so the next Start reads back what the
 * last one wrote.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/shell/game_fixture.h"
#include "tests/test_files.h"

namespace avn::shell::testing {
namespace {

using StartUp = GameFixture;

TEST_F(StartUp, OptionsSetTheFrameTiming) {
  // The file uses CRLF line ends under an [OPTION] section; MaxFPS=50 gives 1000 / 50 = 20 ms a
  // frame and FSkipThresh=40 gives 1000 / 40 = 25 ms, for both timing entries.
  std::ofstream(folder_ / "Options.avn")
      << "[OPTION]\r\nMaxFPS=50\r\nFSkipThresh=40\r\nForce60Loop=1\r\nNoFrameSkip=1\r\n";
  Start();
  EXPECT_EQ(game_->Pacer.FrameTiming[0].MinFrameMs, 20);
  EXPECT_EQ(game_->Pacer.FrameTiming[1].MinFrameMs, 20);
  EXPECT_EQ(game_->Pacer.FrameTiming[0].Skip2Ms, 25);
  EXPECT_EQ(game_->Pacer.FrameTiming[1].Skip2Ms, 25);
  EXPECT_EQ(game_->Pacer.Force60Loop, 1);
  EXPECT_TRUE(game_->Pacer.NoFrameSkip);
  // The virtual clock follows the configured frame time.
  const std::int64_t start = platform_->clockMs();
  // Ten frames at 20 ms each move the virtual clock on by 200 ms.
  Run(10);
  EXPECT_EQ(platform_->clockMs() - start, 200);
}

TEST_F(StartUp, WithoutAnOptionsFileTheDefaultsAreWrittenBack) {
  Start();
  // 16 ms is 1000 / 62 rounded down, matching the MaxFPS=62 written back below.
  EXPECT_EQ(game_->Pacer.FrameTiming[0].MinFrameMs, 16);
  EXPECT_EQ(game_->Pacer.FrameTiming[0].Skip2Ms, 18);
  EXPECT_EQ(game_->Pacer.Force60Loop, 0);
  const std::string written = avn::test_files::ReadWholeFile(folder_ / "Options.avn");
  EXPECT_NE(written.find("[OPTION]\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("MaxFPS=62\r\n"), std::string::npos) << written;
}

// The fixture's folder holds no pictures: the game starts all the same,
// but the log says the picture steps failed and the terminal says which
// pictures are missing, one line each.
TEST_F(StartUp, BootLogNamesTheProgramFolderThenTheLoadingStepsThatFailed) {
  ::testing::internal::CaptureStderr();
  Start();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  // bootlog.txt is stored in CP932, so it is converted to UTF-8 before it is compared with these
  // literals.
  const std::string log = common::Cp932ToUtf8(avn::test_files::ReadWholeFile(folder_ / "bootlog.txt"));
  // The first step names the program folder with a trailing slash and succeeds.
  const std::string first = "1：格納フォルダ：" + folder_.string() + "/...成功\r\n";
  EXPECT_EQ(log.substr(0, first.size()), first);
  // The picture loading follows, one numbered line a step.
  EXPECT_NE(log.find("\r\n2：タイトル画面とメニュー画面のBMPファイル読み込み...失敗\r\n"), std::string::npos);
  // For these two steps only the outcome is checked, not the step number.
  EXPECT_NE(log.find("：Direct3Dの初期化...成功\r\n"), std::string::npos);
  EXPECT_NE(log.find("：雲テクスチャ読み込み...失敗\r\n"), std::string::npos);

  const std::string archive = folder_.string() + "/avn.qda";
  for (const std::string& line :
       {"aerovane: picture qtitle.bmp: " + archive + " is missing\n",
        "aerovane: picture bmp\\minikumo1.bmp: " + folder_.string() + "/bmp/minikumo1.bmp is missing\n"}) {
    EXPECT_NE(stderrText.find(line), std::string::npos) << line << "in\n" << stderrText;
  }
  std::size_t lines = 0;
  // Counts every picture line, then expects exactly one line for each entry in missing().
  for (std::size_t at = 0; (at = stderrText.find("aerovane: picture ", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, game_->Resources->missing().size());
}

TEST_F(StartUp, ColourWarningRepeatsUntilTheMenuIsReached) {
  // Two starts in a row: the first quits before the menu, so the second start still shows the
  // warning.
  for (int run = 0; run < 2; ++run) {
    ::testing::internal::CaptureStderr();
    // Depth 24 is not 16, so the warning is due.
    Start("5 z down\n6 z up\n", 24);
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game_->Option.ColourWarningShown) << "run " << run;
    EXPECT_NE(shown.find("画面の色数が16ビット以外に設定されています。"), std::string::npos) << shown;
    if (run == 0) {
      Run(3);  // quit before the menu: the warning comes again next time
      game_.reset();
    }
  }
  Run(20);  // the menu is reached: the warning is not shown any more
  ASSERT_EQ(game_->Scene, SceneTransition);
  // Reaching the menu saves Boot32bitOK=1, and the start that follows at 24 bits no longer warns.
  EXPECT_NE(avn::test_files::ReadWholeFile(folder_ / "Options.avn").find("Boot32bitOK=1\r\n"), std::string::npos);
  game_.reset();
  ::testing::internal::CaptureStderr();
  Start("", 24);
  EXPECT_FALSE(game_->Option.ColourWarningShown);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("画面の色数"), std::string::npos);
}

TEST_F(StartUp, SixteenBitDesktopShowsNoWarning) {
  Start("", 16);
  EXPECT_FALSE(game_->Option.ColourWarningShown);
}

TEST_F(StartUp, CatalogueIsBuiltAndShrunkWithoutFighterZoom) {
  Start();
  // Looks ZERO21 up by its code to get its catalogue entry.
  const units::TFig& zero = game_->Records.Tables->Catalogue[units::FindUnitType(game_->Records.Tables->Catalogue, "ZERO21")];
  EXPECT_GT(zero.TopSpeed, 0);
  // Entry 250 has a code, so the catalogue is filled at least that far.
  EXPECT_FALSE(game_->Records.Tables->Catalogue[250].Code.empty());
  EXPECT_GT(game_->Records.Tables->Selection.Count[0][0], 0);
  const int normalWidth = zero.Width;
  game_.reset();
  // NoZoomFighter=1 shrinks the fighter to 32 wide with halves of 16; the normal width is not 32,
  // so the change comes from the option.
  std::ofstream(folder_ / "Options.avn") << "[OPTION]\r\nNoZoomFighter=1\r\n";
  Start();
  const units::TFig& small = game_->Records.Tables->Catalogue[units::FindUnitType(game_->Records.Tables->Catalogue, "ZERO21")];
  EXPECT_EQ(small.Width, 32);
  EXPECT_EQ(small.HalfWidth, 16);
  EXPECT_EQ(small.HalfHeight, 16);
  EXPECT_NE(normalWidth, 32);
}

}  // namespace
}  // namespace avn::shell::testing
