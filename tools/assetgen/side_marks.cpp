#include "tools/assetgen/side_marks.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/aircraft_types.h"
#include "tools/assetgen/livery.h"

namespace avn::assetgen {

namespace {

constexpr int kCell = 32;
// The insignia's radius in pixels and its centre in the cell: the game
// places the cell's top 8 pixels over the bottom of the aircraft, so the
// mark sits just beneath it.
constexpr float kRadius = 6.0f;
constexpr float kCentreX = 16.0f, kCentreY = 14.0f;
constexpr int kSamples = 4;

int YearOf(const std::string& code) {
  return code.size() >= 5 ? (code[3] - '0') * 10 + (code[4] - '0') : 40;
}

// The colour at (u, v) in units of the radius, with the marks of the era
// that the shared insignia do not tell apart.
bool MarkColour(Marking marking, int year, float u, float v, Rgb& out) {
  if (!InsigniaColour(marking, false, u, v, out)) return false;
  // Until the spring of 1942 the American star carried a red centre.
  if (marking == Marking::UsStar && year <= 41 && u * u + v * v < 0.09f) out = Hex(0xC8202A);
  return true;
}

void DrawMark(Marking marking, int year, Image& image, int x0, int y0) {
  bool inside[kCell][kCell] = {};
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      float r = 0, g = 0, b = 0;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (x + (sx + 0.5f) / kSamples - kCentreX) / kRadius;
          const float v = (y + (sy + 0.5f) / kSamples - kCentreY) / kRadius;
          Rgb c;
          if (!MarkColour(marking, year, u, v, c)) continue;
          r += c.r;
          g += c.g;
          b += c.b;
          ++hits;
        }
      }
      // A pixel belongs to the mark when most of it is covered; its colour
      // is the mean of the covered samples, so thin rings stay crisp.
      if (hits * 2 < kSamples * kSamples) continue;
      inside[y][x] = true;
      image.setPixel(x0 + x, y0 + y, OpaquePixel(Rgb{r / hits, g / hits, b / hits}));
    }
  }
  // A dark rim keeps pale marks readable against cloud and sky.
  const std::uint32_t rim = OpaquePixel(Hex(0x1C1C20));
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (inside[y][x]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < kCell && ny < kCell && inside[ny][nx];
        }
      if (near) image.setPixel(x0 + x, y0 + y, rim);
    }
  }
}

}  // namespace

void DrawSideMarks(const units::UnitCatalogue& catalogue, Image& image) {
  for (int slot = units::kFighterBase; slot < units::kVehicleBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    if (fig.Name.empty()) continue;
    DrawMark(MarkingOf(fig.Name, fig.Code), YearOf(fig.Code), image, kCell * (slot % 10),
             kCell * (slot / 10));
  }
}

}  // namespace avn::assetgen
