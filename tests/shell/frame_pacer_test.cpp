#include "shell/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace avn::shell {
namespace {

// A clock that jumps by the given gaps (in ms) at each read that starts a
// frame, and by 1 ms per wait (a wait that returns early), counting the
// waits and keeping the deadlines asked for.
class ScriptedClock final : public PaceClock {
 public:
  std::int64_t now = 0;
  int waits = 0;
  std::vector<std::int64_t> deadlines;
  std::int64_t readCounter() override { return now; }
  void waitForDeadline(std::int64_t deadline) override {
    ++waits;
    deadlines.push_back(deadline);
    now += 1;
  }
};

struct PaceCase {
  const char* name;
  std::int64_t previousElapsed;  // the last frame's ElapsedMs
  std::int64_t elapsed;          // this frame's time before any wait
  bool noFrameSkip;
  bool vsync;                    // presenting waits for the vertical blank
  int row;                       // Force60Loop
  int expectSkipCount;
  bool expectWait;
  std::int64_t expectElapsed;    // after the wait, if any
};

class PaceFrameTable : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceFrameTable, WaitsAndSkipsAsTheRowsSay) {
  const PaceCase& c = GetParam();
  FramePacer pacer;
  pacer.Force60Loop = c.row;
  pacer.NoFrameSkip = c.noFrameSkip;
  pacer.PresentWaitsForVsync = c.vsync;
  pacer.PrevElapsedMs = c.previousElapsed;
  ScriptedClock clock;
  pacer.start(0);
  clock.now = c.elapsed;
  pacer.PaceFrame(clock);
  EXPECT_EQ(pacer.SkipCount, c.expectSkipCount);
  EXPECT_EQ(clock.waits > 0, c.expectWait);
  EXPECT_EQ(pacer.ElapsedMs, c.expectElapsed);
  EXPECT_EQ(pacer.Last, clock.now);
  EXPECT_EQ(pacer.PrevElapsedMs, pacer.ElapsedMs);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PaceFrameTable,
    ::testing::Values(
        // Average exactly at the minimum frame time does not wait.
        PaceCase{"AverageAtMinimumNoWait", 16, 16, false, false, 0, 1, false, 16},
        // Below it the wait runs until the minimum has passed.
        PaceCase{"ShortFrameWaits", 10, 10, false, false, 0, 1, true, 16},
        // An average below the minimum enters the wait, but a frame already
        // long enough leaves it at once.
        PaceCase{"AverageBelowButFrameLongEnough", 14, 17, false, false, 0, 1, false, 17},
        // Row 0: ElapsedMs equal to Skip2Ms (18) gives 1, one more gives 2.
        PaceCase{"Row0AtSkip2", 18, 18, false, false, 0, 1, false, 18},
        PaceCase{"Row0AboveSkip2", 19, 19, false, false, 0, 2, false, 19},
        PaceCase{"Row0AtSkip3", 60, 60, false, false, 0, 2, false, 60},
        PaceCase{"Row0AboveSkip3", 61, 61, false, false, 0, 3, false, 61},
        // Row 1 skips later.
        PaceCase{"Row1At25", 25, 25, false, false, 1, 1, false, 25},
        PaceCase{"Row1Above25", 26, 26, false, false, 1, 2, false, 26},
        // Smooth scroll: no waiting and no skipping with slow frames.
        PaceCase{"NoSkipSlowFrames", 9, 9, true, true, 0, 1, false, 9},
        PaceCase{"NoSkipVerySlow", 100, 100, true, true, 0, 1, false, 100},
        // Smooth scroll with fast frames: the normal wait applies.
        PaceCase{"NoSkipFastFramesWait", 4, 4, true, true, 0, 1, true, 16},
        // Smooth scroll on a display without vertical sync: the frame time
        // is still waited out, so the world keeps its speed.
        PaceCase{"NoSkipWithoutVsyncWaits", 11, 11, true, false, 0, 1, true, 16},
        PaceCase{"NoSkipWithoutVsyncSlowFrames", 40, 40, true, false, 0, 2, false, 40}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FramePacer, SkipCounterDrawsOneFrameInTwoOrThree) {
  for (const auto& [gap, pattern] : std::vector<std::pair<int, std::vector<bool>>>{
           {19, {false, true, false, true, false, true}},
           {70, {false, false, true, false, false, true}},
           {16, {true, true, true, true, true, true}}}) {
    FramePacer pacer;
    pacer.PrevElapsedMs = gap;
    ScriptedClock clock;
    pacer.start(0);
    std::vector<bool> drawn;
    for (int frame = 0; frame < 6; ++frame) {
      clock.now += gap;
      pacer.PaceFrame(clock);
      drawn.push_back(!pacer.drawingSkipped());
    }
    EXPECT_EQ(drawn, pattern) << "gap " << gap;
  }
}

TEST(FramePacer, NoFrameSkipNeverThinsTheDrawing) {
  FramePacer pacer;
  pacer.NoFrameSkip = true;
  ScriptedClock clock;
  pacer.start(0);
  for (int frame = 0; frame < 5; ++frame) {
    clock.now += 80;
    pacer.PaceFrame(clock);
    EXPECT_FALSE(pacer.drawingSkipped());
  }
}

TEST(FramePacer, FrameRateFromTheAverage) {
  FramePacer pacer;
  ScriptedClock clock;
  pacer.start(0);
  pacer.PrevElapsedMs = 20;
  clock.now = 30;
  pacer.PaceFrame(clock);
  EXPECT_EQ(pacer.AvgMs, 25);
  EXPECT_EQ(pacer.FrameRate, 40);
}

// One frame paced on a counter of 1,000 ticks a millisecond, begun at
// `start`, the last one `previousMs` long, with the clock `ticks` into it.
FramePacer PacedInTicks(ScriptedClock& clock, std::int64_t start, std::int64_t previousMs, std::int64_t ticks) {
  FramePacer pacer;
  pacer.TicksPerMs = 1000;
  pacer.start(start);
  pacer.PrevElapsedMs = previousMs;
  clock.now = start + ticks;
  pacer.PaceFrame(clock);
  return pacer;
}

TEST(FramePacer, TicksAreConvertedWithTruncation) {
  ScriptedClock clock;
  const FramePacer pacer = PacedInTicks(clock, 5'000, 20, 20'999);  // 20.999 ms is 20 whole ms
  EXPECT_EQ(pacer.ElapsedMs, 20);
}

// The deadline is the counter at which the frame's whole milliseconds reach
// the minimum, the same for every wait of the frame however early each
// returns.
TEST(FramePacer, WaitsTowardOneDeadlineInCounterTicks) {
  ScriptedClock clock;
  const FramePacer pacer = PacedInTicks(clock, 7'000, 10, 15'200);  // 15.2 ms into the frame
  ASSERT_FALSE(clock.deadlines.empty());
  for (std::int64_t deadline : clock.deadlines) EXPECT_EQ(deadline, 7'000 + 16'000);
  EXPECT_EQ(clock.waits, 800);
  EXPECT_EQ(pacer.ElapsedMs, 16);
}

TEST(FramePacer, MaxFpsAndThresholdSetTheRows) {
  FramePacer pacer;
  pacer.setMaxFps(50);
  pacer.setSkipThreshold(40);
  EXPECT_EQ(pacer.FrameTiming[0].MinFrameMs, 20);
  EXPECT_EQ(pacer.FrameTiming[1].MinFrameMs, 20);
  EXPECT_EQ(pacer.FrameTiming[0].Skip2Ms, 25);
  EXPECT_EQ(pacer.FrameTiming[1].Skip2Ms, 25);
  pacer.setMaxFps(0);
  EXPECT_EQ(pacer.FrameTiming[0].MinFrameMs, 16);
}

}  // namespace
}  // namespace avn::shell
