/*
 * Copies pixels between surfaces for the kit's drawing: CopyKeyed skips pixels matching a colour
 * key, and Blit clips a source rectangle to the target, the band's rows and the source surface. An
 * unscaled copy moves whole row spans, using CopyKeyed when keyed. A scaled copy first works out
 * each target column's source column, then fills every row from that list.
 */
#include "presentation/kit/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace avn::kit::detail {

// The loops are written as unconditional stores of a selected value so the
// compiler vectorises them.
void CopyKeyed(Pixel* dst, const Pixel* src, int n, Pixel key) {
  for (int i = 0; i < n; ++i) {
    const Pixel p = src[i];
    // Only the low 24 bits are compared, so a pixel whose colour equals the key's but whose top
    // byte differs is still skipped; dst is rewritten with its own value there.
    dst[i] = ((p ^ key) & 0x00FFFFFFu) != 0 ? p : dst[i];
  }
}

void Blit(Surface& to, const Surface& from, Rect source, std::int64_t x, std::int64_t y,
          std::int64_t width, std::int64_t height, bool keyed, RowBand band) {
  if (to.empty() || from.empty() || width <= 0 || height <= 0 || source.w <= 0 ||
      source.h <= 0) {
    return;
  }
  const bool useKey = keyed && from.colorKey().has_value();
  const Pixel key = useKey ? *from.colorKey() : 0;
  // top, bottom, left and right form the destination rectangle clipped to the target; nothing is
  // drawn when it is empty.
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y + height, to.height());
  if (top >= bottom) return;
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t right = std::min<std::int64_t>(x + width, to.width());
  if (left >= right) return;

  const std::int64_t sw = source.w;
  const std::int64_t sh = source.h;
  // A size equal to the source rectangle takes the direct row copy; any other size takes the
  // nearest-pixel path.
  const bool stretched = width != sw || height != sh;

  if (!stretched) {
    // Plain copy: the columns whose source lies inside `from`.
    const std::int64_t colBegin = std::max(left, x + (0 - static_cast<std::int64_t>(source.x)));
    const std::int64_t colEnd =
        std::min(right, x + (static_cast<std::int64_t>(from.width()) - source.x));
    if (colBegin >= colEnd) return;
    const int n = static_cast<int>(colEnd - colBegin);
    for (std::int64_t dy = band.next(static_cast<int>(top)); dy < bottom; dy = band.next(static_cast<int>(dy) + 1)) {
      const std::int64_t sy = source.y + (dy - y);
      if (sy < 0 || sy >= from.height()) continue;
      const Pixel* src = from.row(static_cast<int>(sy)) + (source.x + (colBegin - x));
      Pixel* dst = to.row(static_cast<int>(dy)) + colBegin;
      if (useKey) {
        CopyKeyed(dst, src, n, key);
      } else {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(Pixel));
      }
    }
    return;
  }

  // Stretched (nearest): destination column i of the displayed rectangle
  // shows source column i * sw / width. The columns are worked out once.
  thread_local std::vector<std::int32_t> columns;
  columns.clear();
  std::int64_t firstColumn = -1;
  for (std::int64_t dx = left; dx < right; ++dx) {
    // For example, sw 2 stretched to width 4 gives source offsets 0, 0, 1, 1 for dx - x = 0 to 3.
    const std::int64_t sx = source.x + ((dx - x) * sw) / width;
    if (sx < 0 || sx >= from.width()) {
      if (firstColumn >= 0) break;  // sx only grows: nothing further is inside
      continue;
    }
    // firstColumn is the target column where the inside columns start; columns before it read
    // outside `from` and are left untouched.
    if (firstColumn < 0) firstColumn = dx;
    columns.push_back(static_cast<std::int32_t>(sx));
  }
  if (columns.empty()) return;
  const int n = static_cast<int>(columns.size());
  const std::int32_t* cols = columns.data();
  for (std::int64_t dy = band.next(static_cast<int>(top)); dy < bottom; dy = band.next(static_cast<int>(dy) + 1)) {
    // Rows scale the same way: with sh 2 and height 4, rows dy - y = 0 to 3 read source rows
    // source.y + 0, 0, 1, 1.
    const std::int64_t sy = source.y + ((dy - y) * sh) / height;
    if (sy < 0 || sy >= from.height()) continue;
    const Pixel* srcRow = from.row(static_cast<int>(sy));
    Pixel* dst = to.row(static_cast<int>(dy)) + firstColumn;
    if (useKey) {
      for (int i = 0; i < n; ++i) {
        const Pixel p = srcRow[cols[i]];
        dst[i] = ((p ^ key) & 0x00FFFFFFu) != 0 ? p : dst[i];
      }
    } else {
      for (int i = 0; i < n; ++i) dst[i] = srcRow[cols[i]];
    }
  }
}

}  // namespace avn::kit::detail
