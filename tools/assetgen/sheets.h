// Every picture the game loads, described once: where it goes (an archive
// entry or a plain file beside the program), its size, how the game cuts
// it into numbered cells, and how it is drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "units/catalogue.h"

namespace avn::assetgen {

// A grid of cells the game cuts from a picture: cell (row, column) at
// (x + column * cellWidth, y + row * cellHeight) becomes shape
// firstShape + row * rowStep + column * columnStep (no shape number when
// firstShape is negative).
struct CellGrid {
  int x = 0, y = 0;
  int cellWidth = 0, cellHeight = 0;
  int columns = 1, rows = 1;
  int firstShape = -1;
  int columnStep = 1, rowStep = 1;
};

struct Sheet {
  std::string name;  // archive entry, or a Windows-style path for a plain file
  bool inArchive = true;
  int width = 0, height = 0;
  // Transparent pixels become the black colour key of the game's surfaces.
  bool keyed = true;
  std::vector<CellGrid> cells;
  std::function<void(Image&)> draw;  // empty: the picture stays blank
};

// The sheets in the order they are generated. Reads the catalogue for the
// aircraft each sheet holds.
std::vector<Sheet> AllSheets(const units::UnitCatalogue& catalogue);

// Generates every sheet into the program folder: "avn.qda" and the plain
// files. Returns the pictures by sheet, in the order of `sheets`.
std::vector<Image> RenderSheets(const std::vector<Sheet>& sheets);
bool WriteProgramFolder(const std::vector<Sheet>& sheets, const std::vector<Image>& images,
                        const std::string& folder, std::string& error);

// PNGs at twice the size with cell numbers, one per sheet, for review.
bool WriteContactSheets(const std::vector<Sheet>& sheets, const std::vector<Image>& images,
                        const std::string& folder, std::string& error);

}  // namespace avn::assetgen
