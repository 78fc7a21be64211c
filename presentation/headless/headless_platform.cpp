/*
 * Implements Platform without a window. The clock moves only when a frame begins, a deadline is
 * waited for, or a sleep is asked for. Input comes from the script, applied at each beginFrame.
 * Fonts and PNG writing use the SDL-side helpers, and present only counts frames.
 */
#include "presentation/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>

#include "presentation/sdl/png_writer.h"

namespace avn::headless {

namespace {
// 1000 ticks per millisecond.
constexpr std::int64_t kTicksPerMs = HeadlessPlatform::kTicksPerSecond / 1000;
}

HeadlessPlatform::HeadlessPlatform(InputScript script) : script_(std::move(script)) {}

bool HeadlessPlatform::start(std::string& error) {
  return fonts_.open(sdl::DefaultFontFiles(), error);
}

bool HeadlessPlatform::openDisplay(const platform::DisplayRequest& request, std::string&) {
  caption_ = request.caption;
  return true;
}

void HeadlessPlatform::beginFrame(std::int64_t frame, platform::EventSink& sink) {
  // Each frame advances the clock by frameMs_, so 16 ms adds 16000 ticks.
  clock_ += static_cast<std::int64_t>(frameMs_) * kTicksPerMs;
  // Only presses are forwarded to the sink. Releases change only keyboard_.
  for (input::KeyCode code : ApplyScript(script_, nextEvent_, frame, keyboard_, pad_)) {
    sink.KeyDown(code, 0);
  }
}

void HeadlessPlatform::waitForDeadline(std::int64_t deadline, platform::EventSink&) {
  // The clock never moves backwards: a deadline already passed leaves it unchanged.
  clock_ = std::max(clock_, deadline);
}

void HeadlessPlatform::sleepMs(int ms) {
  if (ms > 0) clock_ += static_cast<std::int64_t>(ms) * kTicksPerMs;
}

input::InputState HeadlessPlatform::pollInput() {
  return input::MergeInput(keyboard_, pad_, bindings());
}

void HeadlessPlatform::present(const kit::Surface&) { ++presented_; }

void HeadlessPlatform::showMessageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

bool HeadlessPlatform::writePng(const kit::Surface& picture, const std::string& path,
                                std::string& error) {
  return sdl::WritePng(picture, path, error);
}

}  // namespace avn::headless
