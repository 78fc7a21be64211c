/*
 * Queues textured quads, lines, rectangles, ribbons and triangle strips or fans for one frame,
 * then rasterises them in software; it also draws strips, fans and lines immediately. Each queue
 * call turns its geometry into raster vertices, with texture coordinates in texels and source
 * rectangles inset, and appends them to one shared vertex store. It then records a primitive that
 * points at its range of that store. flush sorts primitive indices by layer, has BandPool run draw
 * once per row band with the target passed through the frame field, and then empties the queue.
 * Texture::FromSurface builds the padded premultiplied texels and the per-row visible column
 * ranges that the rasteriser reads.
 */
#include "presentation/kit/quads.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <thread>

#include "presentation/kit/raster.h"

namespace avn::kit {

using detail::RasterVertex;

namespace {

// Rounds v / 255 to nearest for products of two 0..255 values. For example, v = 255 x 128 = 32640
// becomes 32768, and (32768 + 128) >> 8 = 128.
std::uint32_t Div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// A source rectangle's edges in texels, shrunk by the inset on each side
// (to its middle when it is narrower than two insets); reversed for a
// negative size.
void InsetRange(int start, int size, float inset, float& first, float& last) {
  // Example with inset 0.5: start 10 and size 4 give 10.5..13.5, and start 14 and size -4 give
  // 13.5..10.5. With size 0, a = 10.5 passes b = 9.5, so both collapse to 10.
  const double lo = std::min<double>(start, double(start) + size);
  const double hi = std::max<double>(start, double(start) + size);
  double a = lo + inset, b = hi - inset;
  if (a > b) a = b = (lo + hi) / 2;
  first = static_cast<float>(size >= 0 ? a : b);
  last = static_cast<float>(size >= 0 ? b : a);
}

void DrawTriangles(Surface& target, RowBand band, const Texture* texture,
                   const RasterVertex* v, std::size_t count, bool fan, Blend blend,
                   bool bilinear) {
  // A strip takes triangles (i, i+1, i+2) and a fan takes (0, i+1, i+2), so fewer than three
  // vertices draw nothing. flat is false so that each vertex's colour counts.
  for (std::size_t i = 0; i + 2 < count; ++i) {
    RasterVertex tri[3];
    if (fan) {
      tri[0] = v[0];
      tri[1] = v[i + 1];
      tri[2] = v[i + 2];
    } else {
      tri[0] = v[i];
      tri[1] = v[i + 1];
      tri[2] = v[i + 2];
    }
    detail::FillPolygon(target, band, texture, tri, 3, false, blend, bilinear);
  }
}

// Scales 0..1 coordinates to texels; without a texture u and v become 0. It appends to out without
// clearing it.
void ToRaster(const Texture* texture, std::span<const Vertex> in, std::vector<RasterVertex>& out) {
  const float w = texture != nullptr ? static_cast<float>(texture->width()) : 0.0f;
  const float h = texture != nullptr ? static_cast<float>(texture->height()) : 0.0f;
  for (const Vertex& v : in) out.push_back(RasterVertex{v.x, v.y, v.u * w, v.v * h, v.colour});
}

}  // namespace

// ------------------------------------------------------------------ Texture

Texture Texture::FromSurface(const Surface& surface, bool keyTopLeft) {
  Texture t;
  // An empty surface gives an empty texture, because padded_ stays empty.
  if (surface.empty()) return t;
  std::optional<Pixel> key = keyTopLeft ? std::optional<Pixel>(surface.pixel(0, 0)) : surface.colorKey();
  t.width_ = surface.width();
  t.height_ = surface.height();
  const int stride = t.width_ + 1;
  t.padded_.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(t.height_ + 1));
  for (int y = 0; y < t.height_; ++y) {
    const Pixel* row = surface.row(y);
    std::uint32_t* out = t.padded_.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < t.width_; ++x) {
      const Pixel p = row[x];
      // The key compares RGB only: a keyed texel matches whatever its alpha and becomes
      // transparent black.
      if (key && ((p ^ *key) & 0x00FFFFFFu) == 0) {
        out[x] = 0;
        continue;
      }
      const std::uint32_t a = p >> 24;
      if (a == 255) {
        out[x] = p;
        continue;
      }
      // Colours are premultiplied here, so the rasteriser never multiplies by the texel alpha
      // again.
      out[x] = (a << 24) | (Div255(((p >> 16) & 255) * a) << 16) |
               (Div255(((p >> 8) & 255) * a) << 8) | Div255((p & 255) * a);
    }
    // The padding column repeats the last texel so that a 2 x 2 read at the right edge stays in
    // bounds. width_ is at least 1 here because the surface is not empty.
    out[t.width_] = out[t.width_ - 1];
  }
  // The extra row repeats the last one.
  std::copy_n(t.padded_.data() + static_cast<std::size_t>(t.height_ - 1) * stride, stride,
              t.padded_.data() + static_cast<std::size_t>(t.height_) * stride);
  // For a fully transparent row, first runs to stride and last stays at stride - 1, which gives
  // first > last.
  t.visible_.resize(static_cast<std::size_t>(t.height_ + 1));
  for (int y = 0; y <= t.height_; ++y) {
    const std::uint32_t* row = t.padded_.data() + static_cast<std::size_t>(y) * stride;
    Columns& c = t.visible_[static_cast<std::size_t>(y)];
    c.first = 0;
    while (c.first < stride && (row[c.first] >> 24) == 0) ++c.first;
    c.last = stride - 1;
    while (c.last >= c.first && (row[c.last] >> 24) == 0) --c.last;
  }
  return t;
}

// ------------------------------------------------------------- immediate

void DrawTriangleStrip(Surface& target, const Texture* texture, std::span<const Vertex> vertices,
                       Blend blend, const SamplingOptions& sampling) {
  std::vector<RasterVertex> v;
  ToRaster(texture, vertices, v);
  DrawTriangles(target, RowBand{}, texture, v.data(), v.size(), false, blend, sampling.bilinear);
}

void DrawTriangleFan(Surface& target, const Texture* texture, std::span<const Vertex> vertices,
                     Blend blend, const SamplingOptions& sampling) {
  std::vector<RasterVertex> v;
  ToRaster(texture, vertices, v);
  DrawTriangles(target, RowBand{}, texture, v.data(), v.size(), true, blend, sampling.bilinear);
}

// Each neighbouring pair of vertices is one untextured line, coloured from its two ends; fewer
// than two vertices draw nothing.
void DrawLineStrip(Surface& target, std::span<const Vertex> vertices, Blend blend) {
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[i + 1];
    detail::DrawLine(target, RowBand{}, RasterVertex{a.x, a.y, 0, 0, a.colour},
                     RasterVertex{b.x, b.y, 0, 0, b.colour}, blend);
  }
}

// ------------------------------------------------------------ the batcher

namespace {

enum class Kind : std::uint8_t { Quad, Strip, Fan };

// first and count select this primitive's vertices in the shared store; layer is the only sort key
// of flush.
struct Primitive {
  const Texture* texture = nullptr;
  std::uint32_t first = 0;  // into the vertex store
  std::uint32_t count = 0;
  int layer = 0;
  Blend blend = Blend::Alpha;
  Kind kind = Kind::Quad;
};

// A persistent pool: threads - 1 workers and the caller's thread. Each run
// is one barrier: the caller hands the work out, does band 0 and waits for
// the rest.
class BandPool {
 public:
  explicit BandPool(int bands) : bands_(bands) {
    // Workers take bands 1..bands - 1, and the thread that calls run takes band 0.
    for (int i = 1; i < bands_; ++i) workers_.emplace_back([this, i] { loop(i); });
  }
  ~BandPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  int bands() const { return bands_; }

  void run(void (*work)(void*, RowBand), void* context) {
    // With one band the work runs inline and no lock is taken.
    if (bands_ <= 1) {
      work(context, RowBand{0, 1});
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      work_ = work;
      context_ = context;
      pending_ = bands_ - 1;
      // generation_ lets a worker tell a new run from a spurious wakeup, so it runs each job
      // exactly once.
      ++generation_;
    }
    wake_.notify_all();
    work(context, RowBand{0, bands_});
    // context stays valid for the workers because run returns only after pending_ reaches 0.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  void loop(int band) {
    std::uint64_t seen = 0;
    for (;;) {
      void (*work)(void*, RowBand) = nullptr;
      void* context = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        // stop_ is checked first; the destructor sets it only between runs, because run blocks
        // until every worker has finished.
        if (stop_) return;
        seen = generation_;
        work = work_;
        context = context_;
      }
      work(context, RowBand{band, bands_});
      std::lock_guard<std::mutex> lock(mutex_);
      if (--pending_ == 0) done_.notify_one();
    }
  }

  int bands_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  int pending_ = 0;
  bool stop_ = false;
  void (*work_)(void*, RowBand) = nullptr;
  void* context_ = nullptr;
};

}  // namespace

struct QuadBatcher::Impl {
  // Four vertices are reserved per primitive for quads; longer strips and fans grow the store.
  explicit Impl(int threads) : pool(threads) {
    primitives.reserve(kCapacity);
    vertices.reserve(kCapacity * 4);
    order.reserve(kCapacity);
  }

  // Only primitives are counted, so a single strip with many vertices still uses one slot.
  bool room(std::size_t n) const { return primitives.size() + n <= static_cast<std::size_t>(kCapacity); }

  void push(const Texture* texture, const RasterVertex* v, std::size_t n, int layer, Blend blend,
            Kind kind) {
    Primitive p;
    p.texture = texture;
    p.first = static_cast<std::uint32_t>(vertices.size());
    p.count = static_cast<std::uint32_t>(n);
    p.layer = layer;
    p.blend = blend;
    p.kind = kind;
    vertices.insert(vertices.end(), v, v + n);
    primitives.push_back(p);
  }

  // A quad with the source rectangle laid from the first to the second
  // corner (top edge) and down to the fourth.
  void pushQuad(const Texture* texture, Rect source, const float (&x)[4], const float (&y)[4],
                Pixel colour, int layer, Blend blend) {
    // Without a texture, u and v stay 0 and the quad draws the colour alone.
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (texture != nullptr) {
      InsetRange(source.x, source.w, sampling.texelInset, u0, u1);
      InsetRange(source.y, source.h, sampling.texelInset, v0, v1);
    }
    const RasterVertex v[4] = {{x[0], y[0], u0, v0, colour},
                               {x[1], y[1], u1, v0, colour},
                               {x[2], y[2], u1, v1, colour},
                               {x[3], y[3], u0, v1, colour}};
    push(texture, v, 4, layer, blend, Kind::Quad);
  }

  void pushBetween(const Texture* texture, Rect source, Point from, Point to, float thickness,
                   Pixel colour, int layer, Blend blend) {
    // (nx, ny) is the unit normal times half the thickness. From (0,0) to (10,0) with thickness 4
    // gives ny = 2, corners (0,-2), (10,-2), (10,2), (0,2), and the source's top edge along y =
    // -2.
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double nx = 0, ny = 0;
    // A zero or non-finite length leaves a flat quad, which FillPolygon rejects as degenerate.
    if (length > 0 && std::isfinite(length)) {
      nx = -dy / length * thickness / 2;
      ny = dx / length * thickness / 2;
    }
    const float x[4] = {float(from.x - nx), float(to.x - nx), float(to.x + nx), float(from.x + nx)};
    const float y[4] = {float(from.y - ny), float(to.y - ny), float(to.y + ny), float(from.y + ny)};
    pushQuad(texture, source, x, y, colour, layer, blend);
  }

  void draw(Surface& target, RowBand band) const {
    // Every band walks the whole sorted list, and the band argument limits each one to its own
    // rows, so the output does not depend on the thread count.
    for (std::uint32_t index : order) {
      const Primitive& p = primitives[index];
      const RasterVertex* v = vertices.data() + p.first;
      switch (p.kind) {
        case Kind::Quad:
          // A quad is a single 4-vertex polygon with flat set, so only the first vertex's colour
          // is used.
          detail::FillPolygon(target, band, p.texture, v, 4, true, p.blend, sampling.bilinear);
          break;
        case Kind::Strip:
        case Kind::Fan:
          DrawTriangles(target, band, p.texture, v, p.count, p.kind == Kind::Fan, p.blend,
                        sampling.bilinear);
          break;
      }
    }
  }

  SamplingOptions sampling;
  std::vector<Primitive> primitives;
  std::vector<RasterVertex> vertices;
  std::vector<std::uint32_t> order;
  // It is set only during flush, so the captureless callback that run takes as a function pointer
  // can reach the target.
  Surface* frame = nullptr;  // the target of the flush under way
  BandPool pool;
};

QuadBatcher::QuadBatcher(int threads)
    : impl_(std::make_unique<Impl>(std::clamp(threads, 1, kMaxThreads))) {}

QuadBatcher::~QuadBatcher() = default;

void QuadBatcher::setSampling(const SamplingOptions& sampling) {
  impl_->sampling = sampling;
  // A non-finite inset is replaced by 0 so that InsetRange never produces NaN coordinates.
  if (!std::isfinite(impl_->sampling.texelInset)) impl_->sampling.texelInset = 0;
}

bool QuadBatcher::quad(const Texture* texture, Rect source, float centreX, float centreY,
                       float scaleX, float scaleY, float rotation, Pixel colour, int layer,
                       Blend blend) {
  if (!impl_->room(1)) return false;
  const double hw = double(source.w) * scaleX / 2;
  const double hh = double(source.h) * scaleY / 2;
  // Turns become radians. For rotation 0.25, c = 0 and s = 1, so the corner (-hw, -hh) lands at
  // (centreX + hh, centreY - hw), which is clockwise on a y-down screen.
  const double angle = double(rotation) * 2 * std::numbers::pi;
  const double c = std::cos(angle), s = std::sin(angle);
  const double lx[4] = {-hw, hw, hw, -hw};
  const double ly[4] = {-hh, -hh, hh, hh};
  float x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = static_cast<float>(centreX + lx[i] * c - ly[i] * s);
    y[i] = static_cast<float>(centreY + lx[i] * s + ly[i] * c);
  }
  impl_->pushQuad(texture, source, x, y, colour, layer, blend);
  return true;
}

bool QuadBatcher::quadBetween(const Texture* texture, Rect source, Point from, Point to,
                              float thickness, Pixel colour, int layer, Blend blend) {
  if (!impl_->room(1)) return false;
  impl_->pushBetween(texture, source, from, to, thickness, colour, layer, blend);
  return true;
}

bool QuadBatcher::line(Point from, Point to, float thickness, Pixel colour, int layer, Blend blend) {
  if (!impl_->room(1)) return false;
  impl_->pushBetween(nullptr, Rect{}, from, to, thickness, colour, layer, blend);
  return true;
}

bool QuadBatcher::fillRect(Rect rect, Pixel colour, int layer, Blend blend) {
  if (!impl_->room(1)) return false;
  const float x0 = float(rect.x), y0 = float(rect.y);
  const float x1 = float(double(rect.x) + rect.w), y1 = float(double(rect.y) + rect.h);
  const float x[4] = {x0, x1, x1, x0};
  const float y[4] = {y0, y0, y1, y1};
  impl_->pushQuad(nullptr, Rect{}, x, y, colour, layer, blend);
  return true;
}

bool QuadBatcher::ribbon(const Texture* texture, std::span<const Point> points, float thickness,
                         Pixel colour, int layer, Blend blend) {
  const std::size_t segments = points.size() < 2 ? 0 : points.size() - 1;
  // Room is checked for every segment at once, so a ribbon is either queued whole or not at all. A
  // ribbon of fewer than two points queues nothing, but it still needs one free slot to return
  // true.
  if (!impl_->room(std::max<std::size_t>(segments, 1))) return false;
  // Each segment maps the whole texture.
  const Rect source = texture != nullptr ? Rect{0, 0, texture->width(), texture->height()} : Rect{};
  for (std::size_t i = 0; i < segments; ++i) {
    impl_->pushBetween(texture, source, points[i], points[i + 1], thickness, colour, layer, blend);
  }
  return true;
}

bool QuadBatcher::triangleStrip(const Texture* texture, std::span<const Vertex> vertices, int layer,
                                Blend blend) {
  if (!impl_->room(1)) return false;
  std::vector<RasterVertex> v;
  ToRaster(texture, vertices, v);
  // The whole strip becomes one primitive, whatever its vertex count.
  impl_->push(texture, v.data(), v.size(), layer, blend, Kind::Strip);
  return true;
}

bool QuadBatcher::triangleFan(const Texture* texture, std::span<const Vertex> vertices, int layer,
                              Blend blend) {
  if (!impl_->room(1)) return false;
  std::vector<RasterVertex> v;
  ToRaster(texture, vertices, v);
  impl_->push(texture, v.data(), v.size(), layer, blend, Kind::Fan);
  return true;
}

int QuadBatcher::queued() const { return static_cast<int>(impl_->primitives.size()); }

int QuadBatcher::threads() const { return impl_->pool.bands(); }

void QuadBatcher::runBands(void (*work)(void* context, RowBand band), void* context) {
  impl_->pool.run(work, context);
}

void QuadBatcher::flush(Surface& target) {
  Impl& m = *impl_;
  m.order.resize(m.primitives.size());
  for (std::uint32_t i = 0; i < m.order.size(); ++i) m.order[i] = i;
  // The sort is stable, so equal layers keep their submission order.
  std::stable_sort(m.order.begin(), m.order.end(), [&m](std::uint32_t a, std::uint32_t b) {
    return m.primitives[a].layer < m.primitives[b].layer;
  });
  // An empty target or queue skips drawing, but the queue is still cleared below.
  if (!target.empty() && !m.primitives.empty()) {
    m.frame = &target;
    m.pool.run(
        [](void* context, RowBand band) {
          const Impl& self = *static_cast<const Impl*>(context);
          self.draw(*self.frame, band);
        },
        &m);
    m.frame = nullptr;
  }
  // The queue is cleared even when nothing was drawn, so queued primitives never carry over to the
  // next flush.
  m.primitives.clear();
  m.vertices.clear();
  m.order.clear();
}

}  // namespace avn::kit
