// The platform without a window: no X server, no sound device, input from
// a script and a virtual clock that advances exactly the minimum frame time
// per frame, so runs are deterministic and as fast as the machine allows.
#pragma once

#include <cstdint>
#include <string>

#include "presentation/headless/input_script.h"
#include "presentation/platform.h"
#include "presentation/sdl/ttf_fonts.h"

namespace avn::headless {

class HeadlessPlatform final : public platform::Platform {
 public:
  static constexpr std::int64_t kTicksPerSecond = 1'000'000;

  explicit HeadlessPlatform(InputScript script = {});

  // Opens the fonts; false with a reason.
  bool start(std::string& error);

  bool openDisplay(const platform::DisplayRequest& request, std::string& error) override;
  void setCaption(const std::string& caption) override { caption_ = caption; }
  // No desktop whose colours could matter: reported as the 16 bits the game
  // was made for, unless a test asks for another depth.
  int desktopBitsPerPixel() override { return depth_; }
  void setDesktopBitsPerPixel(int depth) { depth_ = depth; }
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  std::int64_t counterFrequency() override { return kTicksPerSecond; }
  std::int64_t readCounter() override { return clock_; }
  void beginFrame(std::int64_t frame, platform::EventSink& sink) override;
  void processMessages(platform::EventSink&) override {}
  void waitForDeadline(std::int64_t deadline, platform::EventSink& sink) override;
  void sleepMs(int ms) override;
  input::InputState pollInput() override;
  void setFrameTime(int minFrameMs) override { frameMs_ = minFrameMs; }
  void present(const kit::Surface& frame) override;
  // The virtual clock paces the frames itself.
  bool presentWaitsForVsync() override { return false; }
  int windowWidth() override { return 0; }
  void showMessageBox(const std::string& caption, const std::string& text) override;
  kit::FontRasterizer& fonts() override { return fonts_; }
  bool writePng(const kit::Surface& picture, const std::string& path, std::string& error) override;

  const std::string& caption() const { return caption_; }
  bool cursorVisible() const { return cursorVisible_; }
  std::int64_t presentedFrames() const { return presented_; }
  std::int64_t clockMs() const { return clock_ / (kTicksPerSecond / 1000); }

 private:
  InputScript script_;
  std::size_t nextEvent_ = 0;
  input::KeyboardState keyboard_;
  input::JoystickState pad_;
  std::int64_t clock_ = 0;
  int frameMs_ = 16;
  int depth_ = 16;
  std::int64_t presented_ = 0;
  std::string caption_;
  bool cursorVisible_ = true;
  sdl::TtfFonts fonts_;
};

}  // namespace avn::headless
