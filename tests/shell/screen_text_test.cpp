/*
 * Reads the pixels the program draws into its back buffer on the headless platform. It checks the
 * version text on the title screen, and the mission error box with its stderr line and how many
 * frames are presented.
 */
#include <gtest/gtest.h>

#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

using ScreenText = GameFixture;

// Counts the pixels of the rectangle, x to x + w − 1 and y to y + h − 1, whose low 24 bits equal
// the colour's, so the top byte plays no part.
int CountPixels(const kit::Surface& s, kit::Rect area, kit::Pixel colour) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      n += (s.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
  }
  return n;
}

TEST_F(ScreenText, TitleShowsTheVersionInLimeWithAGreyShadow) {
  Start();
  Run(3);
  const kit::Surface& screen = game_->BackBuffer;
  // MakePixel takes alpha first, so (255, 0, 255, 0) is lime and (255, 128, 128, 128) is the grey.
  const kit::Rect textArea{278, 105, 300, 30};
  EXPECT_GT(CountPixels(screen, textArea, kit::MakePixel(255, 0, 255, 0)), 40);
  EXPECT_GT(CountPixels(screen, textArea, kit::MakePixel(255, 128, 128, 128)), 10);
  // Nothing is drawn left of the text's origin.
  EXPECT_EQ(CountPixels(screen, {0, 0, 270, 480}, kit::MakePixel(255, 0, 255, 0)), 0);
}

TEST_F(ScreenText, MissionErrorDrawsTheBoxTextAndShowsIt) {
  Start();
  Run(2);
  const std::int64_t presented = platform_->presentedFrames();
  game_->MissionErrorSection = "UnitSet3";
  ::testing::internal::CaptureStderr();
  game_->ShowMissionError("X座標が範囲外です");
  const std::string box = ::testing::internal::GetCapturedStderr();
  // The error goes to stderr with the section in brackets before the message.
  EXPECT_EQ(box, "エラー: [UnitSet3]X座標が範囲外です\n");
  const kit::Surface& screen = game_->BackBuffer;
  // Four yellow lines at the top, white below.
  for (int line = 0; line < 4; ++line) {
    // Lines are 16 pixels tall, so rows 0 to 63 carry the yellow text.
    EXPECT_GT(CountPixels(screen, {20, 16 * line, 600, 16}, kit::MakePixel(255, 255, 255, 0)), 20)
        << "line " << line;
  }
  EXPECT_GT(CountPixels(screen, {20, 80, 600, 30}, kit::MakePixel(255, 255, 255, 255)), 20);
  // Shown, then shown again when the box has closed.
  EXPECT_EQ(platform_->presentedFrames(), presented + 2);
  EXPECT_TRUE(platform_->cursorVisible());
}

}  // namespace
}  // namespace avn::shell::testing
