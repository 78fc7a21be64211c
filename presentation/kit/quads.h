// The quad batcher (TAlpha32) and the immediate triangle drawing of the
// 3D device, both rasterised in software into a 32-bit frame.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "presentation/kit/surface.h"

namespace avn::kit {

// Blend modes of the batcher; colours are pre-mixed by their alpha.
//  0 alpha / one-minus-alpha      4 as 0 with the texture added
//  1 one / one on colour x alpha  5 one-minus-destination / one-minus-source
//  2 destination colour / zero    6 one / one-minus-source
//  3 zero / one-minus-source      7 destination colour / one
//
// How the kit computes them. Everything is premultiplied: the source S of a
// pixel is texel x diffuse, both premultiplied (so the diffuse colour's RGB
// is multiplied by its A, "pre-mixed by its alpha"; a colour-keyed texel is
// transparent black), Sa its alpha, D the target pixel; x/255 products are
// rounded to nearest; results saturate at 255.
//  0 Alpha:                   D = S + D (1 - Sa)   ("over")
//  1 Add:                     D = D + S
//  2 Multiply:                D = D (S + 1 - Sa)   (S mixed from white)
//  3 Darken:                  D = D (1 - S)
//  4 AlphaAddTexture:         as 0 with S = texel colour + diffuse colour
//                             (straight, saturated) at alpha Ta x Ca
//  5 Screen:                  D = S (1 - D) + D (1 - S)
//  6 Premultiplied:           D = S + D (1 - S)    (the source added, each
//                             channel damped by its own value, so black
//                             adds nothing whatever its alpha)
//  7 MultiplyAdd:             D = S D + D
//  Opaque:                    D = S, alpha 255
// "3, 5, 6 and 7 mix from opaque black": their S is the premultiplied
// colour, i.e. the colour mixed over opaque black by its alpha, so a
// transparent texel or colour (black) leaves the target as it was, as it
// does in every mode but Opaque. In modes 2, 3, 5 and 7 the alpha channel
// of the target becomes Sa + Da (1 - Sa), so an opaque frame stays opaque.
enum class Blend : std::uint8_t {
  Alpha = 0,
  Add = 1,
  Multiply = 2,
  Darken = 3,
  AlphaAddTexture = 4,
  Screen = 5,
  Premultiplied = 6,
  MultiplyAdd = 7,
  Opaque = 255,  // no blending: the 3D device with alpha blending off
};

// A texture: a surface prepared for sampling (colour key made transparent,
// colours premultiplied).
class Texture {
 public:
  Texture() = default;
  // keyTopLeft: the colour key is the top-left pixel (archive textures);
  // otherwise the surface's own colour key, if any, is used.
  static Texture FromSurface(const Surface& surface, bool keyTopLeft);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return padded_.empty(); }
  // For the kit's rasteriser: the premultiplied ARGB texels with one more
  // column and row that repeat the last ones (stride width + 1), so a 2 x 2
  // block can always be read. Only this padded copy is kept: the textures
  // are a large part of the game's memory.
  const std::uint32_t* paddedTexels() const { return padded_.data(); }
  int paddedStride() const { return width_ + 1; }
  // For the rasteriser too: the columns [first, last] of a row of the padded
  // texels outside which every texel is fully transparent (first > last
  // for a clear row).
  struct Columns {
    int first = 0;
    int last = -1;
  };
  Columns visibleColumns(int paddedRow) const { return visible_[static_cast<std::size_t>(paddedRow)]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> padded_;
  std::vector<Columns> visible_;  // one per padded row
};

struct Point {
  float x = 0;
  float y = 0;
};

// A pre-transformed vertex: screen position, ARGB diffuse colour and
// texture coordinates in 0..1.
struct Vertex {
  float x = 0;
  float y = 0;
  Pixel colour = 0xFFFFFFFFu;
  float u = 0;
  float v = 0;
};

// Pixel centres lie at (x + 0.5, y + 0.5); a pixel is drawn when its centre
// lies inside the triangle or quad (left and top edges inclusive), so
// neighbouring triangles of a strip never draw a pixel twice. Texture
// coordinates are clamped to the texture's edge.
struct SamplingOptions {
  bool bilinear = true;
  float texelInset = 0.5f;  // source rectangles are shrunk by this much on each side
};

// Immediate drawing, as the 3D device draws between begin and end scene.
// Texture x diffuse; a null texture draws the diffuse colour alone.
void DrawTriangleStrip(Surface& target, const Texture* texture, std::span<const Vertex> vertices,
                       Blend blend, const SamplingOptions& sampling = {});
void DrawTriangleFan(Surface& target, const Texture* texture, std::span<const Vertex> vertices,
                     Blend blend, const SamplingOptions& sampling = {});
void DrawLineStrip(Surface& target, std::span<const Vertex> vertices, Blend blend);

class QuadBatcher {
 public:
  static constexpr int kCapacity = 4096;

  // threads: row bands the flush is split into (1 = on the caller's thread;
  // at most kMaxThreads). The bands are the interleaved stripes of RowBand,
  // worked by a pool of threads - 1 workers created here and the
  // caller's thread, with one barrier per flush.
  static constexpr int kMaxThreads = 16;
  explicit QuadBatcher(int threads = 1);
  ~QuadBatcher();
  QuadBatcher(const QuadBatcher&) = delete;
  QuadBatcher& operator=(const QuadBatcher&) = delete;

  void setSampling(const SamplingOptions& sampling);

  // Each queue call returns false and queues nothing once the capacity of
  // the frame is reached. rotation is in turns (1.0 = 360 degrees),
  // clockwise on the screen; the quad is centred on (centreX, centreY) and
  // its size is the source rectangle times the scales.
  bool quad(const Texture* texture, Rect source, float centreX, float centreY, float scaleX,
            float scaleY, float rotation, Pixel colour, int layer, Blend blend);
  // A textured quad stretched from one point to another with a thickness.
  bool quadBetween(const Texture* texture, Rect source, Point from, Point to, float thickness,
                   Pixel colour, int layer, Blend blend);
  bool line(Point from, Point to, float thickness, Pixel colour, int layer, Blend blend);
  bool fillRect(Rect rect, Pixel colour, int layer, Blend blend);
  // A band of the given thickness through the points (one quad per segment).
  bool ribbon(const Texture* texture, std::span<const Point> points, float thickness,
              Pixel colour, int layer, Blend blend);
  // Queued triangles with per-vertex colour.
  bool triangleStrip(const Texture* texture, std::span<const Vertex> vertices, int layer,
                     Blend blend);
  bool triangleFan(const Texture* texture, std::span<const Vertex> vertices, int layer,
                   Blend blend);

  int queued() const;
  int threads() const;
  // Runs work(context, band) once for each band of the pool, on the pool,
  // and returns when all are done: for callers that draw other layers
  // (background, sprites) in the same bands.
  void runBands(void (*work)(void* context, RowBand band), void* context);

  // Draws the queue sorted by layer ascending, equal layers in submission
  // order, then empties it. The output does not depend on the thread count.
  void flush(Surface& target);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace avn::kit
