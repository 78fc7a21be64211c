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

// count pixels of one row scaled into factor rows of out, one after the
// other pitch pixels apart.
void ScaleRun(const std::uint32_t* in, int count, std::uint32_t* out, int pitch, int factor) {
  const auto bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(factor) * 4;
  if (factor == 1) {
    std::memcpy(out, in, bytes);
    return;
  }
  if (factor == 2) {
    DoubleRow(in, count, out, out + pitch);
    return;
  }
  WidenRow(in, count, out, factor);
  for (int copy = 1; copy < factor; ++copy) {
    std::memcpy(out + static_cast<std::ptrdiff_t>(copy) * pitch, out, bytes);
  }
}

// The pixels compared and scaled together: a cache line of the frame.
constexpr int kRun = kChangeRun;

bool SameRun(const std::uint32_t* a, const std::uint32_t* b, int count) {
#if defined(__SSE2__)
  if (count == kRun) {
    __m128i equal = _mm_set1_epi32(-1);
    for (int i = 0; i < kRun; i += 4) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      equal = _mm_and_si128(equal, _mm_cmpeq_epi32(x, y));
    }
    return _mm_movemask_epi8(equal) == 0xFFFF;
  }
#endif
  return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(std::uint32_t)) == 0;
}

// The writes past the caches are complete before the picture is handed on.
void FinishWrites() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

void ScaleWhole(const std::uint32_t* src, int width, int height, std::uint32_t* dst, int dstPitch,
                int factor) {
  for (int y = 0; y < height; ++y) {
    ScaleRun(src + static_cast<std::ptrdiff_t>(y) * width, width,
             dst + static_cast<std::ptrdiff_t>(y) * factor * dstPitch, dstPitch, factor);
  }
  FinishWrites();
}

ChangedRuns ScaleChanged(const std::uint32_t* frame, std::uint32_t* shown, int width, int height,
                         std::uint32_t* dst, int dstPitch, int factor) {
  RowSpan rows{height, 0};
  int runs = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = frame + static_cast<std::ptrdiff_t>(y) * width;
    std::uint32_t* before = shown + static_cast<std::ptrdiff_t>(y) * width;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * factor * dstPitch;
    bool changed = false;
    for (int x = 0; x < width; x += kRun) {
      const int count = std::min(kRun, width - x);
      if (SameRun(in + x, before + x, count)) continue;
      changed = true;
      ++runs;
      std::memcpy(before + x, in + x, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
      ScaleRun(in + x, count, out + static_cast<std::ptrdiff_t>(x) * factor, dstPitch, factor);
    }
    if (changed) {
      rows.first = std::min(rows.first, y);
      rows.end = y + 1;
    }
  }
  FinishWrites();
  return {rows.empty() ? RowSpan{} : rows, runs};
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
