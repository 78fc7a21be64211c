// Frame pacing: waits out the minimum frame time to the millisecond and,
// under load, thins the drawing to one frame in two or three while the
// world keeps its speed.
#pragma once

#include <array>
#include <cstdint>

namespace avn::shell {

struct FrameTimingRow {
  std::int64_t MinFrameMs;
  std::int64_t Skip2Ms;
  std::int64_t Skip3Ms;
};

// What the pacer needs of the machine: the counter, and a way to let time
// pass while window messages are handled.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual std::int64_t readCounter() = 0;
  // Called while the counter has not reached the frame's deadline; may
  // return before it.
  virtual void waitForDeadline(std::int64_t deadline) = 0;
};

class FramePacer {
 public:
  // Row 0 skips drawing sooner; the option Force60Loop picks the row.
  std::array<FrameTimingRow, 2> FrameTiming{{{16, 18, 60}, {16, 25, 60}}};
  int Force60Loop = 0;
  bool NoFrameSkip = false;
  // Presenting waits for the display's vertical blank. Smooth scroll leaves
  // the pace to the display only then; without it the frame time is waited
  // out as usual, or the world would run at whatever rate the machine draws.
  bool PresentWaitsForVsync = false;
  std::int64_t TicksPerMs = 1;

  std::int64_t Now = 0;
  std::int64_t Last = 0;
  std::int64_t ElapsedMs = 0;
  std::int64_t PrevElapsedMs = 0;
  std::int64_t AvgMs = 0;
  int SkipCount = 1;
  int SkipCounter = 0;
  int FrameRate = 0;

  // The minimum frame time of both rows, from the target frame rate.
  void setMaxFps(int maxFps);
  // Row 0's skip threshold, from the frame rate below which it skips.
  void setSkipThreshold(int fSkipThresh);

  void start(std::int64_t counter) { Last = counter; }
  void PaceFrame(PaceClock& clock);

  bool drawingSkipped() const { return SkipCounter != 0; }
};

}  // namespace avn::shell
