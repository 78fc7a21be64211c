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
  // One cell of cellWidth x cellHeight; the grid repeats in both
  // directions when drawn.
  void setup(int cellWidth, int cellHeight, int columns, int rows);
  void setChip(int chip, const Surface* surface, int sourceX, int sourceY, bool transparent);
  // Out-of-range cells or chips are ignored.
  void setCell(int column, int row, int chip);
  void setScroll(int x, int y);
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  void draw(Surface& target) const;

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
