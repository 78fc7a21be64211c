#include "presentation/kit/background.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace avn::kit {

namespace {

std::int64_t FloorMod(std::int64_t a, std::int64_t m) {
  const std::int64_t r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

void Background::setup(int cellWidth, int cellHeight, int columns, int rows) {
  cellWidth_ = std::max(cellWidth, 0);
  cellHeight_ = std::max(cellHeight, 0);
  columns_ = std::clamp(columns, 0, kMaxCells);
  rows_ = std::clamp(rows, 0, kMaxCells);
  if (static_cast<std::int64_t>(columns_) * rows_ > kMaxCells) rows_ = kMaxCells / std::max(columns_, 1);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
}

void Background::setChip(int chip, const Surface* surface, int sourceX, int sourceY,
                         bool transparent) {
  if (chip < 0 || chip >= kMaxChips) return;
  if (static_cast<std::size_t>(chip) >= chips_.size()) chips_.resize(static_cast<std::size_t>(chip) + 1);
  chips_[static_cast<std::size_t>(chip)] = BackgroundChip{surface, sourceX, sourceY, transparent};
}

void Background::setCell(int column, int row, int chip) {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
  if (chip < -1 || chip >= kMaxChips) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] = chip;
}

void Background::setScroll(int x, int y) {
  scrollX_ = x;
  scrollY_ = y;
}

void Background::draw(Surface& target) const { draw(target, RowBand{}); }

void Background::draw(Surface& target, RowBand band) const {
  if (target.empty() || cellWidth_ <= 0 || cellHeight_ <= 0 || columns_ <= 0 || rows_ <= 0) return;
  if (cells_.size() != static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) return;
  const std::int64_t mapWidth = static_cast<std::int64_t>(cellWidth_) * columns_;
  const std::int64_t mapHeight = static_cast<std::int64_t>(cellHeight_) * rows_;
  const int bottom = target.height();
  const int width = target.width();
  const std::int64_t mapX0 = FloorMod(-static_cast<std::int64_t>(scrollX_), mapWidth);
  for (int y = band.next(0); y < bottom; y = band.next(y + 1)) {
    const std::int64_t my = FloorMod(static_cast<std::int64_t>(y) - scrollY_, mapHeight);
    const int cellRow = static_cast<int>(my / cellHeight_);
    const int inY = static_cast<int>(my % cellHeight_);
    Pixel* dst = target.row(y);
    std::int64_t mx = mapX0;
    int x = 0;
    while (x < width) {
      const int column = static_cast<int>(mx / cellWidth_);
      const int inX = static_cast<int>(mx % cellWidth_);
      const int run = static_cast<int>(std::min<std::int64_t>(cellWidth_ - inX, width - x));
      const int chip = cells_[static_cast<std::size_t>(cellRow) * static_cast<std::size_t>(columns_) +
                              static_cast<std::size_t>(column)];
      if (chip >= 0 && static_cast<std::size_t>(chip) < chips_.size()) {
        const BackgroundChip& c = chips_[static_cast<std::size_t>(chip)];
        const Surface* s = c.surface;
        const std::int64_t sy = static_cast<std::int64_t>(c.sourceY) + inY;
        if (s != nullptr && !s->empty() && sy >= 0 && sy < s->height()) {
          // Source columns [sx, sx + run) clipped to the chip's surface.
          const std::int64_t sx = static_cast<std::int64_t>(c.sourceX) + inX;
          const std::int64_t from = std::max<std::int64_t>(sx, 0);
          const std::int64_t to = std::min<std::int64_t>(sx + run, s->width());
          if (from < to) {
            const Pixel* src = s->row(static_cast<int>(sy)) + from;
            Pixel* out = dst + x + (from - sx);
            const int n = static_cast<int>(to - from);
            if (c.transparent && s->colorKey()) {
              const Pixel key = *s->colorKey();
              for (int i = 0; i < n; ++i) {
                const Pixel p = src[i];
                out[i] = ((p ^ key) & 0x00FFFFFFu) != 0 ? p : out[i];
              }
            } else {
              std::memcpy(out, src, static_cast<std::size_t>(n) * sizeof(Pixel));
            }
          }
        }
      }
      x += run;
      mx += run;
      if (mx >= mapWidth) mx -= mapWidth;
    }
  }
}

}  // namespace avn::kit
