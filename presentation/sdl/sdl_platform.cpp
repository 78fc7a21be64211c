#include "presentation/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "presentation/sdl/direct_rendering.h"
#include "presentation/sdl/png_writer.h"
#include "presentation/sdl/window_fit.h"

namespace avn::sdl {

namespace {

// A present that returns sooner than this after the last one did not wait
// for a vertical blank (no display refreshes faster than 200 times a second).
constexpr Uint64 kShortestVsyncMicros = 5000;

// After a frame in which more than three runs in four changed, this many
// frames are sent as whole bands of rows before runs are compared again.
constexpr int kWholeBandFrames = 15;

// True when SDL's first choice of renderer draws with a GPU that is really
// the processor (Mesa's llvmpipe or softpipe, a virtual machine's or an X
// server's software rasteriser): asked of a hidden window of its own, so the
// game's window never gets a GL context it would not use.
bool RendererIsSoftware() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  bool software = false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, 0)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
      const std::string_view name = info.name != nullptr ? info.name : "";
      software = name == "software" || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      if (!software && name.substr(0, 6) == "opengl") {
        // GL_RENDERER, asked without a GL header.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = glGetString != nullptr ? glGetString(kGlRenderer) : nullptr;
        const std::string_view gpu = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
          if (gpu.find(soft) != std::string_view::npos) software = true;
        }
      }
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return software;
}

}  // namespace

struct SdlPlatform::Impl {
  bool started = false;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;    // the 640 x 480 picture
  SDL_Texture* upscale = nullptr;  // the picture at the largest integer factor
  int upscaleFactor = 0;
  // The window surface path: the frame is copied straight into the
  // window's own pixels, with no GL in between.
  bool surfacePath = false;
  bool vsync = false;
  // The frame on screen, to leave out presenting it again; cleared when
  // the window must be drawn anew (resized, uncovered, switched).
  std::vector<kit::Pixel> shown;
  // Frames left to present by whole bands of rows rather than by runs.
  int wholeBands = 0;
  // The window surface the frame was last drawn into, with its size: only
  // there may the rows that did not change be left as they are.
  SDL_Surface* drawnInto = nullptr;
  int drawnWidth = 0;
  int drawnHeight = 0;
  bool fullScreen = false;
  int openedWidth = 0;
  int windowedWidth = 0;
  input::KeyboardState keyboard;
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // when the device has no controller mapping

  void openFirstController() {
    if (controller != nullptr || joystick != nullptr) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i)) {
        controller = SDL_GameControllerOpen(i);
        if (controller != nullptr) return;
      }
    }
    if (SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
  }

  void closeController() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    if (joystick != nullptr) SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
  }
};

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}

SdlPlatform::~SdlPlatform() {
  impl_->closeController();
  if (impl_->upscale != nullptr) SDL_DestroyTexture(impl_->upscale);
  if (impl_->frame != nullptr) SDL_DestroyTexture(impl_->frame);
  if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  if (impl_->started) SDL_Quit();
}

bool SdlPlatform::start(std::string& error) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  impl_->started = true;
  return true;
}

bool SdlPlatform::openDisplay(const platform::DisplayRequest& request, std::string& error) {
  if (!DisplayAvailable()) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  impl_->videoStarted = true;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  // SDL reads SDL_GAMECONTROLLERCONFIG itself; the player's file adds to it.
  if (!request.controllerMappings.empty() &&
      SDL_GameControllerAddMappingsFromFile(request.controllerMappings.c_str()) < 0 &&
      std::filesystem::exists(request.controllerMappings)) {
    std::fprintf(stderr, "aerovane: the gamepad mappings %s cannot be read: %s\n",
                 request.controllerMappings.c_str(), SDL_GetError());
  }
  impl_->fullScreen = request.fullScreen;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  const WindowSize size = InitialWindowSize(usable.w, usable.h, request.windowWidth);
  impl_->openedWidth = size.width;
  impl_->windowedWidth = size.width;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (request.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (impl_->window == nullptr) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(impl_->window, kMinWindowWidth, kMinWindowHeight);

  // Where the X server alone tells that GL would be software, no GL driver
  // is loaded just to ask it.
  impl_->surfacePath = request.present == platform::PresentPath::WindowSurface ||
                       (request.present == platform::PresentPath::Automatic &&
                        (OnlySoftwareGl(impl_->window) || RendererIsSoftware()));
  if (impl_->surfacePath) {
    // Straight into the window's pixels: SDL must not put a renderer of its
    // own behind the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(impl_->window) != nullptr) {
      impl_->openFirstController();
      return true;
    }
    impl_->surfacePath = false;
  }

  const Uint32 vsyncFlag = request.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
  if (impl_->renderer == nullptr) {
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
  }
  if (impl_->renderer == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  impl_->frame = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight);
  if (impl_->frame == nullptr) {
    error = std::string("cannot create the frame texture: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (request.vsync && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
      (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) {
    // Some displays accept the request and never wait: time a few black
    // frames to see whether presenting really waits.
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
    constexpr int kProbes = 3;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kProbes; ++i) {
      SDL_RenderClear(impl_->renderer);
      SDL_RenderPresent(impl_->renderer);
    }
    const Uint64 micros = (SDL_GetPerformanceCounter() - start) * 1'000'000 / SDL_GetPerformanceFrequency();
    impl_->vsync = micros >= kShortestVsyncMicros * kProbes;
  }
  impl_->openFirstController();
  return true;
}

void SdlPlatform::setCaption(const std::string& caption) {
  if (impl_->window != nullptr) SDL_SetWindowTitle(impl_->window, caption.c_str());
}

int SdlPlatform::desktopBitsPerPixel() {
  if (!impl_->videoStarted) {
    if (!DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 16;
    impl_->videoStarted = true;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 16;
  return platform::ColourDepthForGame(static_cast<int>(SDL_BITSPERPIXEL(mode.format)));
}

void SdlPlatform::showCursor(bool visible) {
  if (impl_->videoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::int64_t SdlPlatform::counterFrequency() {
  return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

std::int64_t SdlPlatform::readCounter() {
  return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

void SdlPlatform::beginFrame(std::int64_t, platform::EventSink& sink) { processMessages(sink); }

void SdlPlatform::toggleFullScreen() {
  if (impl_->window == nullptr) return;
  impl_->fullScreen = !impl_->fullScreen;
  SDL_SetWindowFullscreen(impl_->window, impl_->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl_->shown.clear();
}

void SdlPlatform::handleEvent(const void* raw, platform::EventSink& sink) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  switch (event.type) {
    case SDL_QUIT:
      sink.RequestTerminate();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const input::KeyCode code = event.key.keysym.sym;
      const bool down = event.type == SDL_KEYDOWN;
      impl_->keyboard.set(code, down);
      if (!down) break;
      const input::Key key = input::KeyOfCode(code);
      const Uint16 mod = event.key.keysym.mod;
      if (key == input::Key::Return && (mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) toggleFullScreen();
        break;
      }
      std::uint8_t modifiers = 0;
      if (mod & KMOD_SHIFT) modifiers |= input::kShift;
      if (mod & KMOD_ALT) modifiers |= input::kAlt;
      if (mod & KMOD_CTRL) modifiers |= input::kCtrl;
      const Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
      if (mouse & SDL_BUTTON_LMASK) modifiers |= input::kMouseLeft;
      if (mouse & SDL_BUTTON_RMASK) modifiers |= input::kMouseRight;
      if (mouse & SDL_BUTTON_MMASK) modifiers |= input::kMouseMiddle;
      sink.KeyDown(code, modifiers);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          impl_->keyboard.releaseAll();
          sink.FocusLost();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (!impl_->fullScreen && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) == 0) {
            impl_->windowedWidth = event.window.data1;
          }
          impl_->shown.clear();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          impl_->shown.clear();
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      impl_->openFirstController();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      impl_->closeController();
      impl_->openFirstController();
      break;
    default:
      break;
  }
}

void SdlPlatform::processMessages(platform::EventSink& sink) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(&event, sink);
}

void SdlPlatform::waitForDeadline(std::int64_t deadline, platform::EventSink& sink) {
  // Sleep in the event queue until a millisecond or two before the deadline,
  // then once more, to the deadline itself: the frame time is kept to a
  // tenth of a millisecond, and the thread wakes twice or so a frame rather
  // than at every tenth of the last millisecond.
  const std::int64_t ticks = deadline - readCounter();
  if (ticks <= 0) return;
  const std::int64_t us = ticks * 1'000'000 / std::max<std::int64_t>(counterFrequency(), 1);
  if (us > 2000) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(us / 1000 - 1, 1000)))) {
      handleEvent(&event, sink);
    }
    processMessages(sink);
    return;
  }
  processMessages(sink);
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void SdlPlatform::sleepMs(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

input::InputState SdlPlatform::pollInput() {
  SDL_GameControllerUpdate();
  input::JoystickState stick;
  if (impl_->controller != nullptr) {
    // The d-pad steers as the bindings' buttons; the stick as axes.
    stick.present = true;
    stick.mapped = true;
    stick.axisX = SDL_GameControllerGetAxis(impl_->controller, SDL_CONTROLLER_AXIS_LEFTX);
    stick.axisY = SDL_GameControllerGetAxis(impl_->controller, SDL_CONTROLLER_AXIS_LEFTY);
    for (int i = 0; i < input::kPadButtonCount && i < SDL_CONTROLLER_BUTTON_MAX; ++i) {
      stick.buttons[static_cast<std::size_t>(i)] =
          SDL_GameControllerGetButton(impl_->controller, static_cast<SDL_GameControllerButton>(i)) != 0;
    }
  } else if (impl_->joystick != nullptr) {
    stick.present = true;
    stick.axisX = SDL_JoystickGetAxis(impl_->joystick, 0);
    stick.axisY = SDL_JoystickGetAxis(impl_->joystick, 1);
    for (int i = 0; i < input::kButtonCount && i < SDL_JoystickNumButtons(impl_->joystick); ++i) {
      stick.buttons[static_cast<std::size_t>(i)] = SDL_JoystickGetButton(impl_->joystick, i) != 0;
    }
  }
  return input::MergeInput(impl_->keyboard, stick, bindings());
}

void SdlPlatform::present(const kit::Surface& frame) {
  if (impl_->window == nullptr || frame.width() != kFrameWidth || frame.height() != kFrameHeight) {
    return;
  }
  if (impl_->surfacePath) {
    presentThroughSurface(frame);
    return;
  }
  if (keepShown(frame, false).empty()) return;
  presentThroughTexture(frame);
}

RowSpan SdlPlatform::keepShown(const kit::Surface& frame, bool whole) {
  // A frame equal to the one on screen is not sent again (a title or a menu
  // standing still), unless the display's vertical blank paces the frames.
  const std::size_t pixels = static_cast<std::size_t>(kFrameWidth) * kFrameHeight;
  if (impl_->vsync) {
    impl_->shown.clear();
    return {0, kFrameHeight};
  }
  // Only the band of rows that changed is copied into the kept frame.
  RowSpan rows{0, kFrameHeight};
  if (!whole && impl_->shown.size() == pixels) {
    rows = ChangedRows(impl_->shown.data(), frame.data(), kFrameWidth, kFrameHeight);
    if (rows.empty()) return rows;
  }
  impl_->shown.resize(pixels);
  const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(rows.first) * kFrameWidth;
  const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(rows.end) * kFrameWidth;
  std::copy(frame.data() + from, frame.data() + to, impl_->shown.begin() + from);
  return rows;
}

void SdlPlatform::presentThroughSurface(const kit::Surface& frame) {
  SDL_Surface* window = SDL_GetWindowSurface(impl_->window);
  if (window == nullptr) return;
  const bool windowChanged =
      window != impl_->drawnInto || window->w != impl_->drawnWidth || window->h != impl_->drawnHeight;
  impl_->drawnInto = window;
  impl_->drawnWidth = window->w;
  impl_->drawnHeight = window->h;
  const ScaledFrame placed = PlaceScaledFrame(window->w, window->h);
  const bool fits = placed.x >= 0 && placed.y >= 0;
  if (fits && window->format->format == SDL_PIXELFORMAT_RGB888 && SDL_MUSTLOCK(window) == 0) {
    // The window's pixels are laid out as ours and still hold the frame
    // shown last: only the runs of pixels that changed since are scaled
    // into it, and the band of rows that holds them is sent. A new window,
    // or one whose contents were lost, gets the whole frame and its black
    // border.
    const std::size_t pixels = static_cast<std::size_t>(kFrameWidth) * kFrameHeight;
    const int pitch = window->pitch / 4;
    auto* dst = static_cast<std::uint32_t*>(window->pixels) + static_cast<std::ptrdiff_t>(placed.y) * pitch + placed.x;
    if (!impl_->vsync && !windowChanged && impl_->shown.size() == pixels) {
      // Where most of the picture changes frame after frame (a battle whose
      // view climbs or dives), comparing run by run costs more than it
      // saves: for a while the band of rows that changed is scaled whole,
      // then runs are compared again.
      RowSpan rows;
      if (impl_->wholeBands > 0) {
        --impl_->wholeBands;
        rows = keepShown(frame, false);
        if (rows.empty()) return;
        ScaleWhole(frame.data() + static_cast<std::ptrdiff_t>(rows.first) * kFrameWidth, kFrameWidth,
                   rows.end - rows.first, dst + static_cast<std::ptrdiff_t>(rows.first) * placed.factor * pitch,
                   pitch, placed.factor);
      } else {
        const ChangedRuns changed = ScaleChanged(frame.data(), impl_->shown.data(), kFrameWidth, kFrameHeight,
                                                 dst, pitch, placed.factor);
        constexpr int kRuns = kFrameHeight * (kFrameWidth / kChangeRun);
        if (changed.runs * 4 > kRuns * 3) impl_->wholeBands = kWholeBandFrames;
        rows = changed.rows;
        if (rows.empty()) return;
      }
      const SDL_Rect band{placed.x, placed.y + rows.first * placed.factor, placed.width,
                          (rows.end - rows.first) * placed.factor};
      SDL_UpdateWindowSurfaceRects(impl_->window, &band, 1);
      return;
    }
    keepShown(frame, true);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    ScaleWhole(frame.data(), kFrameWidth, kFrameHeight, dst, pitch, placed.factor);
    SDL_UpdateWindowSurface(impl_->window);
    return;
  }
  // Any other layout, or a window smaller than the frame: SDL converts and
  // scales, nearest, the whole frame.
  if (keepShown(frame, windowChanged).empty()) return;
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<kit::Pixel*>(frame.data()), kFrameWidth, kFrameHeight, 32, kFrameWidth * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (source == nullptr) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect dest{placed.x, placed.y, placed.width, placed.height};
  if (!fits) {
    const FrameRect fitted = FitFrame(window->w, window->h);
    dest = SDL_Rect{fitted.x, fitted.y, fitted.width, fitted.height};
  }
  SDL_BlitScaled(source, nullptr, window, &dest);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(impl_->window);
}

void SdlPlatform::presentThroughTexture(const kit::Surface& frame) {
  SDL_UpdateTexture(impl_->frame, nullptr, frame.data(), kFrameWidth * 4);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &outW, &outH);
  // Largest integer factor that fits, sampled nearest; the rest of the way to
  // the window is filtered linearly with the aspect kept.
  const int factor = PlaceScaledFrame(outW, outH).factor;
  if (factor != impl_->upscaleFactor) {
    if (impl_->upscale != nullptr) SDL_DestroyTexture(impl_->upscale);
    impl_->upscale = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, kFrameWidth * factor,
                                       kFrameHeight * factor);
    if (impl_->upscale != nullptr) SDL_SetTextureScaleMode(impl_->upscale, SDL_ScaleModeLinear);
    impl_->upscaleFactor = factor;
  }
  SDL_Texture* source = impl_->frame;
  SDL_SetTextureScaleMode(impl_->frame, SDL_ScaleModeLinear);
  if (impl_->upscale != nullptr && factor > 1 && SDL_SetRenderTarget(impl_->renderer, impl_->upscale) == 0) {
    SDL_SetTextureScaleMode(impl_->frame, SDL_ScaleModeNearest);
    SDL_RenderCopy(impl_->renderer, impl_->frame, nullptr, nullptr);
    SDL_SetRenderTarget(impl_->renderer, nullptr);
    source = impl_->upscale;
  }
  const FrameRect fitted = FitFrame(outW, outH);
  const SDL_Rect dest{fitted.x, fitted.y, fitted.width, fitted.height};
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, source, nullptr, &dest);
  SDL_RenderPresent(impl_->renderer);
}

bool SdlPlatform::presentWaitsForVsync() { return impl_->vsync; }

int SdlPlatform::windowWidth() {
  return impl_->window != nullptr && impl_->windowedWidth != impl_->openedWidth ? impl_->windowedWidth : 0;
}

void SdlPlatform::showMessageBox(const std::string& caption, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), impl_->window);
}

bool SdlPlatform::writePng(const kit::Surface& picture, const std::string& path,
                           std::string& error) {
  return WritePng(picture, path, error);
}

}  // namespace avn::sdl
