// The desktop platform: an SDL window scaled from the 640 x 480 frame,
// the keyboard and the first game controller or joystick, the performance
// counter and message boxes.
#pragma once

#include <memory>

#include "presentation/platform.h"
#include "presentation/sdl/ttf_fonts.h"
#include "presentation/sdl/window_fit.h"

namespace avn::sdl {

// True when an X11 or Wayland display is named in the environment; the
// program must not try to open a window otherwise.
bool DisplayAvailable();

class SdlPlatform final : public platform::Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  // Starts SDL without video (fonts and timers); false with a reason.
  bool start(std::string& error);

  bool openDisplay(const platform::DisplayRequest& request, std::string& error) override;
  void setCaption(const std::string& caption) override;
  int desktopBitsPerPixel() override;
  void showCursor(bool visible) override;
  std::int64_t counterFrequency() override;
  std::int64_t readCounter() override;
  void beginFrame(std::int64_t frame, platform::EventSink& sink) override;
  void processMessages(platform::EventSink& sink) override;
  void waitForDeadline(std::int64_t deadline, platform::EventSink& sink) override;
  void sleepMs(int ms) override;
  input::InputState pollInput() override;
  void setFrameTime(int) override {}
  void present(const kit::Surface& frame) override;
  bool presentWaitsForVsync() override;
  int windowWidth() override;
  void showMessageBox(const std::string& caption, const std::string& text) override;
  kit::FontRasterizer& fonts() override { return fonts_; }
  bool writePng(const kit::Surface& picture, const std::string& path, std::string& error) override;

  TtfFonts& ttf() { return fonts_; }

 private:
  struct Impl;
  void handleEvent(const void* event, platform::EventSink& sink);
  void toggleFullScreen();
  // rows: the frame's rows that changed; whole: the window must be drawn
  // anew, border and all.
  void presentThroughSurface(const kit::Surface& frame);
  // Keeps the frame as the one on screen and gives the rows copied into the
  // kept one: empty when the two are equal and it need not be sent (never
  // with whole, or when the vertical blank paces the frames and nothing is
  // kept).
  RowSpan keepShown(const kit::Surface& frame, bool whole);
  void presentThroughTexture(const kit::Surface& frame);
  std::unique_ptr<Impl> impl_;
  TtfFonts fonts_;
};

}  // namespace avn::sdl
