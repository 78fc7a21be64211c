#include "presentation/sdl/window_fit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// One row of pixels each written factor times in a row.
void WidenRow(const std::uint32_t* in, int width, std::uint32_t* out, int factor) {
  for (int x = 0; x < width; ++x) {
    std::fill_n(out + static_cast<std::ptrdiff_t>(x) * factor, factor, in[x]);
  }
}

// The usual window: each pixel becomes a square of four, written to both
// rows at once rather than copied from the first. The window's pixels are
// written past the caches where they are aligned for it: they are only
// read again by the display, and four times the frame would push the
// frame's own pixels out.
void DoubleRow(const std::uint32_t* in, int width, std::uint32_t* top, std::uint32_t* bottom) {
  int x = 0;
#if defined(__SSE2__)
  const bool aligned = ((reinterpret_cast<std::uintptr_t>(top) | reinterpret_cast<std::uintptr_t>(bottom)) & 15) == 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i low = _mm_unpacklo_epi32(four, four);
    const __m128i high = _mm_unpackhi_epi32(four, four);
    auto* t = reinterpret_cast<__m128i*>(top + 2 * x);
    auto* b = reinterpret_cast<__m128i*>(bottom + 2 * x);
    if (aligned) {
      _mm_stream_si128(t, low);
      _mm_stream_si128(t + 1, high);
      _mm_stream_si128(b, low);
      _mm_stream_si128(b + 1, high);
    } else {
      _mm_storeu_si128(t, low);
      _mm_storeu_si128(t + 1, high);
      _mm_storeu_si128(b, low);
      _mm_storeu_si128(b + 1, high);
    }
  }
#endif
  for (; x < width; ++x) {
    top[2 * x] = top[2 * x + 1] = in[x];
    bottom[2 * x] = bottom[2 * x + 1] = in[x];
  }
}

}  // namespace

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
    if (factor == 2) {
      DoubleRow(in, width, first, first + dstPitch);
      continue;
    }
    WidenRow(in, width, first, factor);
    for (int copy = 1; copy < factor; ++copy) {
      std::memcpy(first + static_cast<std::size_t>(copy) * static_cast<std::size_t>(dstPitch), first, rowBytes);
    }
  }
#if defined(__SSE2__)
  // The writes past the caches are complete before the picture is handed on.
  _mm_sfence();
#endif
}

RowSpan ChangedRows(const std::uint32_t* before, const std::uint32_t* after, int width, int height) {
  const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  const auto row = [&](const std::uint32_t* picture, int y) {
    return picture + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  };
  RowSpan rows{0, height};
  while (rows.first < rows.end && std::memcmp(row(before, rows.first), row(after, rows.first), rowBytes) == 0) {
    ++rows.first;
  }
  while (rows.end > rows.first && std::memcmp(row(before, rows.end - 1), row(after, rows.end - 1), rowBytes) == 0) {
    --rows.end;
  }
  return rows;
}

}  // namespace avn::sdl
