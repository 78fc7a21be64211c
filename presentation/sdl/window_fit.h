// Where the frame goes in a window: the window's size at start-up, the
// whole-number scaling of the 640 x 480 frame into it and the rows that
// changed since the last frame shown, and the scaling of those. No SDL
// here.
#pragma once

#include <cstdint>

namespace avn::sdl {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
// The smallest window the player can drag it to.
inline constexpr int kMinWindowWidth = kFrameWidth / 2;
inline constexpr int kMinWindowHeight = kFrameHeight / 2;

struct WindowSize {
  int width = kFrameWidth;
  int height = kFrameHeight;
};

// The window to open on a desktop whose usable area is usableWidth x
// usableHeight. A remembered width (above 0) comes back at 4:3, made smaller
// where it no longer fits and never below the smallest window; without one,
// the largest whole multiple of 640 x 480 that fits, and 640 x 480 on a
// desktop smaller than that. An unknown area (0 or less) gives 640 x 480 or
// the remembered size.
WindowSize InitialWindowSize(int usableWidth, int usableHeight, int rememberedWidth);

// The frame scaled by the largest whole factor that fits an output of
// outWidth x outHeight (at least 1), centred.
struct ScaledFrame {
  int factor = 1;
  int x = 0;
  int y = 0;
  int width = kFrameWidth;
  int height = kFrameHeight;
};
ScaledFrame PlaceScaledFrame(int outWidth, int outHeight);

// The frame at 4:3, as large as fits an output of outWidth x outHeight at
// any size, centred: where the picture goes once it is filtered to fit.
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = kFrameWidth;
  int height = kFrameHeight;
};
FrameRect FitFrame(int outWidth, int outHeight);

// Copies the width x height picture into dst (pitch in pixels) with every
// pixel repeated factor times across and down; dst must hold width *
// factor x height * factor pixels.
void ScaleWhole(const std::uint32_t* src, int width, int height, std::uint32_t* dst, int dstPitch,
                int factor);

// The rows first to end - 1 of a width x height picture hold every pixel in
// which after differs from before; empty when the two are equal.
struct RowSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
};
RowSpan ChangedRows(const std::uint32_t* before, const std::uint32_t* after, int width, int height);

// Brings dst, which holds the picture `shown` as ScaleWhole scales it, up
// to the picture `frame`: only the runs of pixels in which the two differ
// are scaled into dst and copied into shown, so that a frame in which most
// of the picture stood still (the sky behind the clouds) writes little to
// the window. Gives the rows in which anything changed (empty when nothing
// did) and how many of the runs of kChangeRun pixels (the last of a row
// may be shorter) changed.
inline constexpr int kChangeRun = 16;
struct ChangedRuns {
  RowSpan rows;
  int runs = 0;
};
ChangedRuns ScaleChanged(const std::uint32_t* frame, std::uint32_t* shown, int width, int height,
                         std::uint32_t* dst, int dstPitch, int factor);

}  // namespace avn::sdl
