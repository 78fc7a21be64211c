// The narrow table between the game and the machine it runs on: a window
// (or none), the clock, events, the input device, message boxes, fonts and
// picture files. The SDL adapter and the headless adapter implement it.
#pragma once

#include <cstdint>
#include <string>

#include "presentation/input/input_device.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"

namespace avn::platform {

// Receives what the platform hears between frames.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void FormKeyDown(input::Key key, std::uint8_t modifiers) = 0;
  // Every key press, by its code; the hot keys among them go on to
  // FormKeyDown.
  virtual void KeyDown(input::KeyCode code, std::uint8_t modifiers) {
    FormKeyDown(input::KeyOfCode(code), modifiers);
  }
  // The window was closed.
  virtual void RequestTerminate() = 0;
  // The window lost the keyboard's focus.
  virtual void FocusLost() {}
};

// How the frame reaches the window.
enum class PresentPath {
  Automatic,  // through a GPU texture, or the window surface where the GPU is a software one
  Texture,
  WindowSurface,
};

struct DisplayRequest {
  bool fullScreen = false;
  std::string caption;
  // Presenting waits for the vertical blank where the display offers it.
  bool vsync = false;
  // The window's width as the player left it last time (its height follows
  // at 4:3); 0 for the largest whole multiple of 640 x 480 that fits the
  // desktop.
  int windowWidth = 0;
  PresentPath present = PresentPath::Automatic;
  // Gamepad mappings to add to SDL's own and SDL_GAMECONTROLLERCONFIG's,
  // when the file is there.
  std::string controllerMappings;
};

// Our compositor shows its 32-bit frame on any desktop of 15 bits or more,
// so such a desktop counts as the 16 bits the game was made for; below that
// the desktop's own depth stands, and the game warns about it.
constexpr int ColourDepthForGame(int desktopBits) { return desktopBits >= 15 ? 16 : desktopBits; }

class Platform {
 public:
  virtual ~Platform() = default;

  // Opens the display (a window, or nothing when headless); false with a
  // one-line reason when it cannot.
  virtual bool openDisplay(const DisplayRequest& request, std::string& error) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // The colour depth the game sees of the desktop (ColourDepthForGame).
  virtual int desktopBitsPerPixel() = 0;
  virtual void showCursor(bool visible) = 0;

  // The high-resolution counter.
  virtual std::int64_t counterFrequency() = 0;
  virtual std::int64_t readCounter() = 0;

  // Called before every frame with its number (0 for the first): scripted
  // input and the virtual clock act here.
  virtual void beginFrame(std::int64_t frame, EventSink& sink) = 0;
  // Handles pending events without waiting.
  virtual void processMessages(EventSink& sink) = 0;
  // Waits toward the frame's deadline, a value of the counter, while still
  // handling events; the real clock may return before it (an event came, or
  // it slept part of the way) and is called again, the virtual clock jumps
  // to it.
  virtual void waitForDeadline(std::int64_t deadline, EventSink& sink) = 0;
  // A plain sleep that handles no events.
  virtual void sleepMs(int ms) = 0;

  // The keyboard and the gamepad through the bindings.
  virtual input::InputState pollInput() = 0;
  void setBindings(const input::Bindings& bindings) { bindings_ = bindings; }
  const input::Bindings& bindings() const { return bindings_; }

  // The minimum frame time; a virtual clock advances by exactly this much
  // per frame.
  virtual void setFrameTime(int minFrameMs) = 0;

  // Shows the frame. A window may leave out a frame equal to the one it
  // shows already.
  virtual void present(const kit::Surface& frame) = 0;
  // Presenting waits for the display's vertical blank, so the display paces
  // the frames.
  virtual bool presentWaitsForVsync() = 0;
  // The window's width when not full screen, once the player has changed
  // it since it opened (what the next start should open); else 0.
  virtual int windowWidth() = 0;
  virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;

  virtual kit::FontRasterizer& fonts() = 0;
  // Writes the picture as PNG, only over a regular file or nothing; false
  // with the reason on failure.
  virtual bool writePng(const kit::Surface& picture, const std::string& path, std::string& error) = 0;

 private:
  input::Bindings bindings_ = input::DefaultBindings();
};

}  // namespace avn::platform
