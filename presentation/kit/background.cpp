#include "presentation/kit/background.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "presentation/kit/blit.h"

namespace avn::kit {

namespace {

std::int64_t FloorMod(std::int64_t a, std::int64_t m) {
  const std::int64_t r = a % m;
  return r < 0 ? r + m : r;
}

// Fills row[start + period, end) with copies of row[start, start + period),
// doubling the copied stretch each time.
void Repeat(Pixel* row, int start, int period, int end) {
  for (int done = period; start + done < end;) {
    const int n = std::min(done, end - start - done);
    std::memcpy(row + start + done, row + start, static_cast<std::size_t>(n) * sizeof(Pixel));
    done += n;
  }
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

bool Background::opaque() const {
  if (cellWidth_ <= 0 || cellHeight_ <= 0 || columns_ <= 0 || rows_ <= 0) return false;
  if (cells_.size() != static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) return false;
  for (const int chip : cells_) {
    if (chip < 0 || static_cast<std::size_t>(chip) >= chips_.size()) return false;
    const BackgroundChip& c = chips_[static_cast<std::size_t>(chip)];
    const Surface* s = c.surface;
    if (s == nullptr || (c.transparent && s->colorKey())) return false;
    if (c.sourceX < 0 || c.sourceY < 0 || static_cast<std::int64_t>(c.sourceX) + cellWidth_ > s->width() ||
        static_cast<std::int64_t>(c.sourceY) + cellHeight_ > s->height()) {
      return false;
    }
  }
  return true;
}

void Background::draw(Surface& target, RowBand band) const {
  if (target.empty() || cellWidth_ <= 0 || cellHeight_ <= 0 || columns_ <= 0 || rows_ <= 0) return;
  if (cells_.size() != static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) return;
  const std::int64_t mapWidth = static_cast<std::int64_t>(cellWidth_) * columns_;
  const std::int64_t mapHeight = static_cast<std::int64_t>(cellHeight_) * rows_;
  const int bottom = target.height();
  const int width = target.width();

  // The pieces of cells across a row of the target, the same on every row:
  // where each starts, its width, its column and where in the cell it starts.
  struct Run {
    int x, n, column, inX;
  };
  thread_local std::vector<Run> runs;
  runs.clear();
  std::int64_t mx = FloorMod(-static_cast<std::int64_t>(scrollX_), mapWidth);
  for (int x = 0; x < width;) {
    const int inX = static_cast<int>(mx % cellWidth_);
    const int n = static_cast<int>(std::min<std::int64_t>(cellWidth_ - inX, width - x));
    runs.push_back(Run{x, n, static_cast<int>(mx / cellWidth_), inX});
    x += n;
    mx += n;
    if (mx >= mapWidth) mx -= mapWidth;
  }

  // What a row of cells draws, worked out once for every row of pixels
  // through it (only the chips' source rows differ): each piece copies one
  // run of a chip, and whole cells of one chip side by side repeat the
  // first of them, copied from it, doubling.
  struct Piece {
    const Surface* surface;
    std::int64_t sourceY;  // of the cell's top row
    std::int64_t sourceX;
    int out;  // the first column of the target written
    int n;
    std::optional<Pixel> key;
    int repeatStart;
    int repeatEnd;  // 0: nothing repeated
  };
  thread_local std::vector<Piece> pieces;
  std::int64_t piecesRow = -1;
  const auto planRow = [&](const int* cells) {
    pieces.clear();
    int openChip = -1;
    for (const Run& r : runs) {
      const int chip = cells[r.column];
      if (openChip >= 0 && chip == openChip && r.x == pieces.back().repeatEnd && r.n == cellWidth_) {
        pieces.back().repeatEnd += r.n;
        continue;
      }
      openChip = -1;
      if (chip < 0 || static_cast<std::size_t>(chip) >= chips_.size()) continue;
      const BackgroundChip& c = chips_[static_cast<std::size_t>(chip)];
      const Surface* s = c.surface;
      if (s == nullptr || s->empty()) continue;
      // Source columns [sx, sx + n) clipped to the chip's surface.
      const std::int64_t sx = static_cast<std::int64_t>(c.sourceX) + r.inX;
      const std::int64_t from = std::max<std::int64_t>(sx, 0);
      const std::int64_t to = std::min<std::int64_t>(sx + r.n, s->width());
      if (from >= to) continue;
      const int n = static_cast<int>(to - from);
      const std::optional<Pixel> key = c.transparent ? s->colorKey() : std::nullopt;
      Piece piece{s, c.sourceY, from, r.x + static_cast<int>(from - sx), n, key, 0, 0};
      if (!key && r.inX == 0 && n == cellWidth_) {
        piece.repeatStart = r.x;
        piece.repeatEnd = r.x + n;
        openChip = chip;
      }
      pieces.push_back(piece);
    }
  };

  for (int y = band.next(0); y < bottom; y = band.next(y + 1)) {
    const std::int64_t my = FloorMod(static_cast<std::int64_t>(y) - scrollY_, mapHeight);
    const int inY = static_cast<int>(my % cellHeight_);
    if (my / cellHeight_ != piecesRow) {
      piecesRow = my / cellHeight_;
      planRow(cells_.data() + piecesRow * columns_);
    }
    Pixel* dst = target.row(y);
    for (const Piece& p : pieces) {
      const std::int64_t sy = p.sourceY + inY;
      if (sy < 0 || sy >= p.surface->height()) continue;
      const Pixel* src = p.surface->row(static_cast<int>(sy)) + p.sourceX;
      Pixel* out = dst + p.out;
      if (p.key) {
        detail::CopyKeyed(out, src, p.n, *p.key);
      } else {
        std::memcpy(out, src, static_cast<std::size_t>(p.n) * sizeof(Pixel));
        if (p.repeatEnd > 0) Repeat(dst, p.repeatStart, cellWidth_, p.repeatEnd);
      }
    }
  }
}

}  // namespace avn::kit
