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
  bool empty() const { return texels_.empty(); }
  const std::uint32_t* texels() const { return texels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> texels_;  // premultiplied ARGB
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

  // threads: row bands the flush is split into (1 = on the caller's thread).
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

  // Draws the queue sorted by layer ascending, equal layers in submission
  // order, then empties it. The output does not depend on the thread count.
  void flush(Surface& target);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace avn::kit
