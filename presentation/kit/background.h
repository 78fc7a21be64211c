// The background layer: a grid of map cells, each showing one chip (a
// rectangle of a surface), drawn with wrap-around scroll.
#pragma once

#include <vector>

#include "presentation/kit/surface.h"

namespace avn::kit {

struct BackgroundChip {
  const Surface* surface = nullptr;
  int sourceX = 0;
  int sourceY = 0;
  bool transparent = false;  // colour-keyed when set
};

class Background {
 public:
  static constexpr int kMaxChips = 4096;
  static constexpr int kMaxCells = 1 << 16;

  // One cell of cellWidth x cellHeight; the grid repeats in both
  // directions when drawn. Every cell starts empty (-1). The grid holds at
  // most kMaxCells cells.
  void setup(int cellWidth, int cellHeight, int columns, int rows);
  // Chips 0 .. kMaxChips - 1; a cell may name a chip before it is set (it
  // draws nothing until then). Parts of a chip outside its surface draw
  // nothing; a transparent chip skips the surface's colour key.
  void setChip(int chip, const Surface* surface, int sourceX, int sourceY, bool transparent);
  // Out-of-range cells or chips are ignored; chip -1 empties the cell.
  void setCell(int column, int row, int chip);
  // The top-left of the map is drawn at (x, y) of the target, and the map
  // repeats from there in both directions: target pixel (X, Y) shows map
  // pixel ((X - x) mod map width, (Y - y) mod map height).
  void setScroll(int x, int y);
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // True when a drawing writes every pixel of the target: every cell shows
  // a chip that lies wholly inside its surface and has no colour key.
  bool opaque() const;

  void draw(Surface& target) const;
  // The same, restricted to the rows of one band.
  void draw(Surface& target, RowBand band) const;

 private:
  int cellWidth_ = 640;
  int cellHeight_ = 480;
  int columns_ = 1;
  int rows_ = 1;
  int scrollX_ = 0;
  int scrollY_ = 0;
  std::vector<BackgroundChip> chips_;
  std::vector<int> cells_;  // chip per cell, -1 = none
};

}  // namespace avn::kit
