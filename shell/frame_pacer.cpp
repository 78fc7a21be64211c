#include "shell/frame_pacer.h"

#include <algorithm>

namespace avn::shell {

void FramePacer::setMaxFps(int maxFps) {
  const int fps = maxFps > 0 ? maxFps : 62;
  for (FrameTimingRow& row : FrameTiming) row.MinFrameMs = 1000 / fps;
}

void FramePacer::setSkipThreshold(int fSkipThresh) {
  FrameTiming[0].Skip2Ms = 1000 / (fSkipThresh > 0 ? fSkipThresh : 55);
}

void FramePacer::PaceFrame(PaceClock& clock) {
  const auto measure = [&] {
    Now = clock.readCounter();
    ElapsedMs = (Now - Last) / TicksPerMs;
  };
  measure();
  AvgMs = (ElapsedMs + PrevElapsedMs) / 2;
  SkipCount = 1;

  // Smooth scroll with slow frames: neither wait nor skip, the display's
  // vertical sync rules the pace.
  if (!(NoFrameSkip && PresentWaitsForVsync && AvgMs >= 9)) {
    const FrameTimingRow& row = FrameTiming[std::clamp(Force60Loop, 0, 1)];
    if (AvgMs < row.MinFrameMs) {
      // The frame ends once its whole milliseconds reach the minimum.
      const std::int64_t deadline = Last + row.MinFrameMs * TicksPerMs;
      while (ElapsedMs < row.MinFrameMs) {
        clock.waitForDeadline(deadline);
        measure();
      }
      measure();
      AvgMs = (ElapsedMs + PrevElapsedMs) / 2;
      SkipCount = 1;
    } else {
      SkipCount = ElapsedMs > row.Skip3Ms ? 3 : ElapsedMs > row.Skip2Ms ? 2 : 1;
    }
  }

  Last = Now;
  PrevElapsedMs = ElapsedMs;
  // A zero average can only follow a clock that stood still; show 0 rather
  // than dividing by it.
  FrameRate = AvgMs > 0 ? static_cast<int>(1000.0 / static_cast<double>(AvgMs)) : 0;

  if (SkipCounter == 0 && !NoFrameSkip) SkipCounter = SkipCount;
  SkipCounter = std::max(SkipCounter - 1, 0);
}

}  // namespace avn::shell
