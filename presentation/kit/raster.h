// Private to the kit: the triangle, quad and line rasteriser behind the
// quad batcher and the immediate triangle drawing.
#pragma once

#include <cstdint>

#include "presentation/kit/quads.h"
#include "presentation/kit/surface.h"

namespace avn::kit::detail {

// A vertex ready for rasterising: screen position, texture position in
// texels (not 0..1) and the straight ARGB diffuse colour.
struct RasterVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  Pixel colour = 0xFFFFFFFFu;
};

// Fills the convex polygon of 3 or 4 vertices (in order around it) within
// the rows of the band. With flat set, the colour of the first vertex is
// used everywhere; otherwise colours are interpolated (Gouraud). texture may
// be null (diffuse alone); an empty texture draws nothing.
void FillPolygon(Surface& target, RowBand band, const Texture* texture,
                 const RasterVertex* vertices, int count, bool flat, Blend blend,
                 bool bilinear);

// A one-pixel line from a to b (b's pixel excluded), colours interpolated.
void DrawLine(Surface& target, RowBand band, const RasterVertex& a, const RasterVertex& b,
              Blend blend);

}  // namespace avn::kit::detail
