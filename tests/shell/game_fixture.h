// A whole program in a temporary program folder, on the headless platform.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/headless/headless_platform.h"
#include "presentation/sdl/sdl_keys.h"
#include "common/cp932.h"
#include "shell/game.h"

namespace avn::shell::testing {

// Each test's game runs in its own folder. SetUp makes the folder, Start builds the headless
// platform and then the game from it, and Run drives frames. TearDown destroys the game before the
// platform it was built from, then deletes the folder.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the suite and test names go into the folder name, so concurrent runs and
    // different tests never share a folder; remove_all clears anything left under the same name.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("avn_game_") + std::to_string(::getpid()) + "_" +
               info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Every folder starts with a brief.avn whose lines end in CR LF.
    std::ofstream(folder_ / "brief.avn") << "[T1\r\nline\r\nT1]\r\n";
  }
  void TearDown() override {
    game_.reset();
    platform_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Starts the program with the given script text.
  void Start(const std::string& script = "", int desktopDepth = 16, int mission = -1) {
    headless::InputScript parsed;
    std::string error;
    // An assertion failure returns from Start alone, so a failed parse or start leaves game_
    // unset.
    ASSERT_TRUE(headless::ParseInputScript(script, "test", parsed, error, sdl::KeyCodeFromName))
        << error;
    platform_ = std::make_unique<headless::HeadlessPlatform>(parsed);
    ASSERT_TRUE(platform_->start(error)) << error;
    platform_->setDesktopBitsPerPixel(desktopDepth);
    RunSettings settings;
    // A test may set folders_ before calling Start to choose other folders; otherwise everything
    // is portable in folder_.
    settings.folders = folders_ ? *folders_ : PortableFolders(folder_.string());
    settings.headless = true;
    settings.seedGiven = true;
    settings.seed = 7;
    settings.threads = 1;
    settings.startMission = mission;
    settings.missionFile = missionFile_;
    game_ = std::make_unique<TForm1>(*platform_, settings);
    ASSERT_TRUE(game_->DDDD1Init(error)) << error;
  }

  struct SceneChange {
    std::int64_t frame;
    int from;
    int to;
    // The defaulted comparison lets a test compare changes_ with an expected vector directly.
    bool operator==(const SceneChange&) const = default;
  };

  // Runs frames as the program's loop does, recording scene changes by the
  // frame in which they happened.
  void Run(std::int64_t frames) {
    // The loop stops at the frame count or when the game asks to end, which is checked both before
    // a frame and just after beginFrame. The scene is read before beginFrame and FramesRun after
    // it, so a change made in either call is recorded under that frame's number.
    for (std::int64_t i = 0; i < frames && !game_->terminateRequested(); ++i) {
      const int before = game_->Scene;
      platform_->beginFrame(game_->FramesRun, *game_);
      if (game_->terminateRequested()) break;
      const std::int64_t frame = game_->FramesRun;
      game_->AppIdle();
      if (game_->Scene != before) changes_.push_back({frame, before, game_->Scene});
    }
  }

  std::filesystem::path folder_;
  std::string missionFile_;  // --mission-file
  // The run's folders; portable in folder_ when not set.
  std::optional<GameFolders> folders_;
  std::unique_ptr<headless::HeadlessPlatform> platform_;
  std::unique_ptr<TForm1> game_;
  std::vector<SceneChange> changes_;
};

}  // namespace avn::shell::testing
