#include "presentation/sdl/window_fit.h"

#include <algorithm>
#include <cstring>

namespace avn::sdl {

WindowSize InitialWindowSize(int usableWidth, int usableHeight, int rememberedWidth) {
  const bool known = usableWidth > 0 && usableHeight > 0;
  if (rememberedWidth > 0) {
    int width = std::max(rememberedWidth, kMinWindowWidth);
    if (known) {
      // 4:3 inside the usable area, computed on whole pixels.
      const int fitting = std::min(usableWidth, usableHeight * kFrameWidth / kFrameHeight);
      width = std::max(std::min(width, fitting), kMinWindowWidth);
    }
    return {width, width * kFrameHeight / kFrameWidth};
  }
  if (!known) return {};
  const int factor = std::max(1, std::min(usableWidth / kFrameWidth, usableHeight / kFrameHeight));
  return {kFrameWidth * factor, kFrameHeight * factor};
}

ScaledFrame PlaceScaledFrame(int outWidth, int outHeight) {
  ScaledFrame placed;
  placed.factor = std::max(1, std::min(outWidth / kFrameWidth, outHeight / kFrameHeight));
  placed.width = kFrameWidth * placed.factor;
  placed.height = kFrameHeight * placed.factor;
  placed.x = (outWidth - placed.width) / 2;
  placed.y = (outHeight - placed.height) / 2;
  return placed;
}

FrameRect FitFrame(int outWidth, int outHeight) {
  int width = outWidth;
  int height = outWidth * kFrameHeight / kFrameWidth;
  if (height > outHeight) {
    height = outHeight;
    width = outHeight * kFrameWidth / kFrameHeight;
  }
  return {(outWidth - width) / 2, (outHeight - height) / 2, width, height};
}

void ScaleWhole(const std::uint32_t* src, int width, int height, std::uint32_t* dst, int dstPitch,
                int factor) {
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(factor) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    std::uint32_t* first = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) *
                                     static_cast<std::size_t>(dstPitch);
    if (factor == 1) {
      std::memcpy(first, in, rowBytes);
      continue;
    }
    std::uint32_t* out = first;
    for (int x = 0; x < width; ++x) {
      out = std::fill_n(out, factor, in[x]);
    }
    for (int copy = 1; copy < factor; ++copy) {
      std::memcpy(first + static_cast<std::size_t>(copy) * static_cast<std::size_t>(dstPitch), first, rowBytes);
    }
  }
}

}  // namespace avn::sdl
