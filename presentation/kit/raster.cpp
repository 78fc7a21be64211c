// The software rasteriser. Spans are drawn by kernels specialised at compile
// time for the blend mode, the sampling (none, nearest, bilinear) and the
// colour (flat or Gouraud); the choice is made once per primitive through a
// table, so the inner loops carry no branch on settings. The kernels use
// SSE2 (the x86-64 baseline), two pixels per iteration in 16-bit lanes,
// but for the soft clouds' one, plain loops the compiler vectorises.
//
// Every value of a pixel is computed from the primitive and the pixel's own
// row and column (each row's span starts from the plane equations, never
// from the previous row), so drawing in bands gives the same bytes as
// drawing the whole frame at once.
#include "presentation/kit/raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "presentation/kit/vector_clones.h"

namespace avn::kit::detail {

namespace {

// ---------------------------------------------------------------- helpers

inline __m128i Mul255(__m128i a, __m128i b) {
  // round(a * b / 255) for 0..255 values in 16-bit lanes.
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i AlphaOf(__m128i p) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
}

inline __m128i Inv(__m128i p) { return _mm_sub_epi16(_mm_set1_epi16(255), p); }

inline __m128i AlphaMask() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }

// Replaces the alpha lanes of r by Sa + Da (1 - Sa).
inline __m128i OverAlpha(__m128i r, __m128i s, __m128i d) {
  const __m128i sa = AlphaOf(s);
  const __m128i a = _mm_add_epi16(sa, Mul255(d, Inv(sa)));
  const __m128i mask = AlphaMask();
  return _mm_or_si128(_mm_andnot_si128(mask, r), _mm_and_si128(mask, a));
}

inline std::uint32_t Div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

inline Pixel Premultiply(Pixel c) {
  const std::uint32_t a = c >> 24;
  const std::uint32_t r = Div255(((c >> 16) & 255) * a);
  const std::uint32_t g = Div255(((c >> 8) & 255) * a);
  const std::uint32_t b = Div255((c & 255) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

constexpr int kModes = 9;  // the eight blend modes and Opaque

inline int ModeIndex(Blend b) {
  const int m = static_cast<int>(b);
  return m < 8 ? m : 8;
}

// ---------------------------------------------------------------- blending

template <Blend B>
inline __m128i BlendOp(__m128i s, __m128i d) {
  if constexpr (B == Blend::Alpha || B == Blend::AlphaAddTexture) {
    return _mm_add_epi16(s, Mul255(d, Inv(AlphaOf(s))));
  } else if constexpr (B == Blend::Premultiplied) {
    return _mm_add_epi16(s, Mul255(d, Inv(s)));
  } else if constexpr (B == Blend::Add) {
    return _mm_add_epi16(s, d);  // saturated by the pack
  } else if constexpr (B == Blend::Multiply) {
    return OverAlpha(Mul255(d, _mm_add_epi16(s, Inv(AlphaOf(s)))), s, d);
  } else if constexpr (B == Blend::Darken) {
    return OverAlpha(Mul255(d, Inv(s)), s, d);
  } else if constexpr (B == Blend::Screen) {
    return OverAlpha(_mm_add_epi16(Mul255(s, Inv(d)), Mul255(d, Inv(s))), s, d);
  } else if constexpr (B == Blend::MultiplyAdd) {
    return OverAlpha(_mm_add_epi16(Mul255(s, d), d), s, d);
  } else {  // Opaque
    return _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  }
}

// ---------------------------------------------------------------- spans

// kBilinearRow: bilinear where v is the same along the whole span (quads
// that are not rotated): the two texel rows are mixed vertically once per
// span into a row buffer, and each pixel only mixes two neighbours of it.
// It computes exactly what kBilinear does (vertical first, same rounding).
enum Sampler { kNone = 0, kNearest = 1, kBilinear = 2, kBilinearRow = 3 };

// SoftRowSpan's pixels a block, and their channels.
constexpr int kBlockPixels = 16;
constexpr int kBlockLanes = 4 * kBlockPixels;

struct SpanContext {
  const std::uint32_t* texels = nullptr;  // padded
  std::int64_t stride = 0;
  const std::uint32_t* row = nullptr;  // kBilinearRow: the mixed row, indexed by texel column
  // kBilinearRow in mode 6 with a flat colour, unclamped: the mixed row as
  // 16-bit channels, four a texel column, and that colour's channels
  // repeated across a block.
  const std::uint16_t* lanes = nullptr;
  alignas(16) std::array<std::uint16_t, kBlockLanes> tint{};
  std::int64_t uMax = 0;  // clamp bounds of the fixed-point coordinates
  std::int64_t vMax = 0;
  __m128i colour;  // flat premultiplied colour, twice, 16-bit lanes
};

struct SpanState {
  std::int64_t u = 0, v = 0, du = 0, dv = 0;  // 16.16
  __m128i c, dc;  // Gouraud: premultiplied B, G, R, A in 16.16, 32-bit lanes
};

inline std::int64_t Clamp64(std::int64_t x, std::int64_t hi) { return std::min(std::max(x, std::int64_t{0}), hi); }

// Bilinear sample at fixed-point (u, v) (texel centres at integers), as
// 32-bit lanes B, G, R, A. Vertical first, then horizontal, each rounded down.
inline __m128i Bilinear(const SpanContext& ctx, std::int64_t u, std::int64_t v) {
  const __m128i zero = _mm_setzero_si128();
  const std::int64_t x0 = u >> 16;
  const std::int64_t y0 = v >> 16;
  const int fx = static_cast<int>((u >> 8) & 255);
  const int fy = static_cast<int>((v >> 8) & 255);
  const std::uint32_t* p = ctx.texels + y0 * ctx.stride + x0;
  const __m128i r0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i r1 =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + ctx.stride)), zero);
  const __m128i wy = _mm_set1_epi32((fy << 16) | (256 - fy));
  const __m128i wx = _mm_set1_epi32((fx << 16) | (256 - fx));
  // [t00, t01] and [t10, t11] interleaved by channel, weighted vertically.
  const __m128i left = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r0, r1), wy), 8);
  const __m128i right = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r0, r1), wy), 8);
  const __m128i lr = _mm_packs_epi32(left, right);
  const __m128i mixed = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
  return _mm_srli_epi32(_mm_madd_epi16(mixed, wx), 8);
}

// True when every texel the bilinear sample reads is fully transparent.
inline bool BilinearTransparent(const SpanContext& ctx, std::int64_t u, std::int64_t v) {
  const std::uint32_t* p = ctx.texels + (v >> 16) * ctx.stride + (u >> 16);
  std::uint64_t a, b;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + ctx.stride, 8);
  return ((a | b) & 0xFF000000FF000000ull) == 0;
}

// kBilinearRow: horizontal mix of the pre-mixed row at fixed-point u.
inline __m128i RowSample(const SpanContext& ctx, std::int64_t u) {
  const __m128i zero = _mm_setzero_si128();
  const int fx = static_cast<int>((u >> 8) & 255);
  const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ctx.row + (u >> 16)));
  const __m128i mixed = _mm_unpacklo_epi8(_mm_unpacklo_epi8(pair, _mm_srli_si128(pair, 4)), zero);
  return _mm_srli_epi32(_mm_madd_epi16(mixed, _mm_set1_epi32((fx << 16) | (256 - fx))), 8);
}

// Mixes texel rows y0 and y0 + 1 of the padded texture with weight fy
// (0..255) for the columns [first, last], into out[first..last], or, with
// lanes given, into its 16-bit channels lanes[4 first..4 last + 3].
void MixRows(const SpanContext& ctx, std::int64_t y0, int fy, std::int64_t first, std::int64_t last,
             std::uint32_t* out, std::uint16_t* lanes) {
  const std::uint32_t* r0 = ctx.texels + y0 * ctx.stride;
  const std::uint32_t* r1 = r0 + ctx.stride;
  const __m128i zero = _mm_setzero_si128();
  const __m128i w0 = _mm_set1_epi16(static_cast<short>(256 - fy));
  const __m128i w1 = _mm_set1_epi16(static_cast<short>(fy));
  std::int64_t k = first;
  // Four at a time while the reads stay within this row of the padded texture.
  for (; k + 3 <= last && k + 4 <= ctx.stride; k += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + k));
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1)), 8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1)), 8);
    if (lanes != nullptr) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4 * k), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 4 * k + 8), hi);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(lo, hi));
    }
  }
  for (; k <= last; ++k) {
    const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r0[k])), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r1[k])), zero);
    const __m128i m = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)), 8);
    if (lanes != nullptr) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(lanes + 4 * k), m);
    } else {
      out[k] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(m, zero)));
    }
  }
}

inline std::int64_t FloorDiv64(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The pixels [begin, end) of a span of n pixels whose sampled u (u0 + i du,
// clamped to [0, uMax] with clamp set) lies within [lo, hi], an interval
// that meets [0, uMax]. u is monotonic along the span, so they are one run.
void PixelsWithin(std::int64_t u0, std::int64_t du, std::int64_t n, bool clamp, std::int64_t uMax,
                  std::int64_t lo, std::int64_t hi, std::int64_t& begin, std::int64_t& end) {
  // Clamped, a bound at or beyond the texture's edge holds for every pixel.
  const bool anyLow = clamp && lo <= 0;
  const bool anyHigh = clamp && hi >= uMax;
  if (du == 0) {
    const std::int64_t u = clamp ? Clamp64(u0, uMax) : u0;
    const bool inside = u >= lo && u <= hi;
    begin = 0;
    end = inside ? n : 0;
    return;
  }
  begin = 0;
  end = n;
  if (du > 0) {
    // First i with u0 + i du >= lo; last with u0 + i du <= hi.
    if (!anyLow) begin = std::max<std::int64_t>(begin, -FloorDiv64(u0 - lo, du));
    if (!anyHigh) end = std::min<std::int64_t>(end, FloorDiv64(hi - u0, du) + 1);
  } else {
    // First i with u0 + i du <= hi; last with u0 + i du >= lo.
    if (!anyHigh) begin = std::max<std::int64_t>(begin, -FloorDiv64(u0 - hi, du));
    if (!anyLow) end = std::min<std::int64_t>(end, FloorDiv64(lo - u0, du) + 1);
  }
  end = std::max(end, begin);
}

inline std::uint32_t Nearest(const SpanContext& ctx, std::int64_t u, std::int64_t v) {
  return ctx.texels[(v >> 16) * ctx.stride + (u >> 16)];
}

// One pair of pixels of a span (Two false: the single last pixel of an
// odd span), advancing the span state past it.
//
// Clamp: the span's texture coordinates may leave the texture, so each is
// clamped to its edge (spans that stay inside, as every quad's with the
// usual inset, skip that).
template <Blend B, int S, bool Gouraud, bool Clamp, bool Two>
[[gnu::always_inline]] inline void ShadePair(Pixel* out, const SpanContext& ctx, SpanState& st) {
  const __m128i zero = _mm_setzero_si128();
  // The diffuse colours of the two pixels.
  __m128i colour;
  if constexpr (Gouraud) {
    const __m128i cb = _mm_add_epi32(st.c, st.dc);
    colour = _mm_packs_epi32(_mm_srai_epi32(st.c, 16), _mm_srai_epi32(cb, 16));
    colour = _mm_min_epi16(_mm_max_epi16(colour, zero), _mm_set1_epi16(255));
    st.c = _mm_add_epi32(cb, st.dc);
  } else {
    colour = ctx.colour;
  }
  // The source: texel x diffuse.
  __m128i s;
  if constexpr (S == kNone) {
    s = colour;
  } else {
    // The second sample of an odd span's last pixel repeats the first.
    std::int64_t ua = st.u, ub = Two ? st.u + st.du : st.u, va = 0, vb = 0;
    if constexpr (Clamp) {
      ua = Clamp64(ua, ctx.uMax);
      ub = Clamp64(ub, ctx.uMax);
    }
    st.u += 2 * st.du;
    if constexpr (S != kBilinearRow) {
      va = st.v;
      vb = Two ? st.v + st.dv : st.v;
      if constexpr (Clamp) {
        va = Clamp64(va, ctx.vMax);
        vb = Clamp64(vb, ctx.vMax);
      }
      st.v += 2 * st.dv;
    }
    __m128i t;
    if constexpr (S == kBilinearRow) {
      // No test for transparent texels here: the span was cut to the
      // columns of the mixed row that hold any colour, and a transparent
      // sample within leaves the target as it was in every mode.
      t = _mm_packs_epi32(RowSample(ctx, ua), RowSample(ctx, ub));
    } else if constexpr (S == kBilinear) {
      const bool ta = BilinearTransparent(ctx, ua, va);
      const bool tb = !Two || BilinearTransparent(ctx, ub, vb);
      if (B != Blend::Opaque && ta && tb) return;  // fast path: nothing to draw
      t = _mm_packs_epi32(ta ? zero : Bilinear(ctx, ua, va), tb ? zero : Bilinear(ctx, ub, vb));
    } else {
      const std::uint32_t pa = Nearest(ctx, ua, va);
      const std::uint32_t pb = Two ? Nearest(ctx, ub, vb) : 0;
      if (B != Blend::Opaque && ((pa | pb) >> 24) == 0) return;
      t = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pa)), zero);
      t = _mm_unpacklo_epi64(t, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pb)), zero));
    }
    if constexpr (B == Blend::AlphaAddTexture) {
      const __m128i ta = AlphaOf(t), ca = AlphaOf(colour);
      const __m128i sum = _mm_add_epi16(Mul255(t, ca), Mul255(colour, ta));
      s = _mm_min_epi16(sum, Mul255(ta, ca));
    } else {
      s = Mul255(t, colour);
    }
  }
  if constexpr (B == Blend::Alpha || B == Blend::AlphaAddTexture) {
    // Fast path: an opaque source replaces the target.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(AlphaOf(s), _mm_set1_epi16(255))) == 0xFFFF) {
      const __m128i packed = _mm_packus_epi16(s, s);
      if constexpr (Two) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
      } else {
        *out = static_cast<Pixel>(_mm_cvtsi128_si32(packed));
      }
      return;
    }
  }
  __m128i d = Two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out))
                  : _mm_cvtsi32_si128(static_cast<int>(*out));
  d = _mm_unpacklo_epi8(d, zero);
  const __m128i packed = _mm_packus_epi16(BlendOp<B>(s, d), zero);
  if constexpr (Two) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  } else {
    *out = static_cast<Pixel>(_mm_cvtsi128_si32(packed));
  }
}

// round(a b / 255) for 0..255 values, as Mul255: (t + t / 256) / 256 is
// t 257 / 65536, the high half of one 16-bit product.
inline std::uint16_t MulDiv255(std::uint16_t a, std::uint16_t b) {
  const auto t = static_cast<std::uint16_t>(a * b + 128);
  return static_cast<std::uint16_t>((std::uint32_t{t} * 257) >> 16);
}

// The clouds' and the surface mode's smoke: a row-mixed span of a flat
// colour in mode 6 whose samples stay inside the texture, computing what
// ShadePair does. Written as plain loops over blocks of a fixed number of
// pixels, so that the compiler works many channels at once: the two texel
// columns of every pixel of the block are gathered first, then every
// channel of the block is weighted, coloured and blended in one loop
// without a branch. Channels past the end of the last block are worked on
// stale values and not written back.
constexpr std::array<std::uint16_t, kBlockLanes> PixelOfLane() {
  std::array<std::uint16_t, kBlockLanes> pixel{};
  for (std::size_t k = 0; k < pixel.size(); ++k) pixel[k] = static_cast<std::uint16_t>(k / 4);
  return pixel;
}
alignas(16) constexpr std::array<std::uint16_t, kBlockLanes> kPixelOfLane = PixelOfLane();

// The channels of texel columns x0 and x0 + 1 of count pixels (Fixed, or m).
template <int Fixed>
[[gnu::always_inline]] inline void GatherColumns(std::uint16_t* left, std::uint16_t* right,
                                                 const std::uint16_t* lanes, SpanState& st,
                                                 int m = Fixed) {
  const int count = Fixed != 0 ? Fixed : m;
#pragma GCC unroll 16
  for (int j = 0; j < count; ++j) {
    const std::uint16_t* texel = lanes + 4 * (st.u >> 16);
    st.u += st.du;
    std::memcpy(left + 4 * j, texel, 8);
    std::memcpy(right + 4 * j, texel + 4, 8);
  }
}

AVN_VECTOR_CLONES
void SoftRowSpan(Pixel* dst, int n, const SpanContext& ctx, SpanState st) {
  alignas(16) std::uint16_t left[kBlockLanes] = {};
  alignas(16) std::uint16_t right[kBlockLanes] = {};
  alignas(16) std::uint8_t target[kBlockLanes];
  constexpr std::size_t kWhole = sizeof target;
  for (int i = 0; i < n; i += kBlockPixels) {
    const int m = std::min(kBlockPixels, n - i);
    const auto partial = static_cast<std::size_t>(m) * sizeof(Pixel);
    // A pixel's weight is bits 8..15 of its u, so the low 16 bits suffice.
    const auto u0 = static_cast<std::uint16_t>(st.u);
    const auto du = static_cast<std::uint16_t>(st.du);
    if (m == kBlockPixels) {
      GatherColumns<kBlockPixels>(left, right, ctx.lanes, st);
      std::memcpy(target, dst + i, kWhole);
    } else {
      GatherColumns<0>(left, right, ctx.lanes, st, m);
      std::memcpy(target, dst + i, partial);
    }
    for (int k = 0; k < kBlockLanes; ++k) {
      const auto f = static_cast<std::uint16_t>(static_cast<std::uint16_t>(u0 + kPixelOfLane[k] * du) >> 8);
      const auto t = static_cast<std::uint16_t>(
          static_cast<std::uint16_t>(left[k] * (256 - f) + right[k] * f) >> 8);
      const std::uint16_t s = MulDiv255(t, ctx.tint[k]);
      target[k] = static_cast<std::uint8_t>(s + MulDiv255(target[k], static_cast<std::uint16_t>(255 - s)));
    }
    std::memcpy(dst + i, target, m == kBlockPixels ? kWhole : partial);
  }
}

template <Blend B, int S, bool Gouraud, bool Clamp>
void SpanKernel(Pixel* dst, int n, const SpanContext& ctx, SpanState st) {
  if constexpr (B == Blend::Premultiplied && S == kBilinearRow && !Gouraud && !Clamp) {
    SoftRowSpan(dst, n, ctx, st);
  } else {
    int i = 0;
    for (; i + 1 < n; i += 2) ShadePair<B, S, Gouraud, Clamp, true>(dst + i, ctx, st);
    if (i < n) ShadePair<B, S, Gouraud, Clamp, false>(dst + i, ctx, st);
  }
}

using SpanFn = void (*)(Pixel*, int, const SpanContext&, SpanState);

// Index: sampler * 4 + Gouraud * 2 + Clamp.
template <Blend B>
constexpr std::array<SpanFn, 16> KernelsOf() {
  return {&SpanKernel<B, kNone, false, false>,        &SpanKernel<B, kNone, false, false>,
          &SpanKernel<B, kNone, true, false>,         &SpanKernel<B, kNone, true, false>,
          &SpanKernel<B, kNearest, false, false>,     &SpanKernel<B, kNearest, false, true>,
          &SpanKernel<B, kNearest, true, false>,      &SpanKernel<B, kNearest, true, true>,
          &SpanKernel<B, kBilinear, false, false>,    &SpanKernel<B, kBilinear, false, true>,
          &SpanKernel<B, kBilinear, true, false>,     &SpanKernel<B, kBilinear, true, true>,
          &SpanKernel<B, kBilinearRow, false, false>, &SpanKernel<B, kBilinearRow, false, true>,
          &SpanKernel<B, kBilinearRow, true, false>,  &SpanKernel<B, kBilinearRow, true, true>};
}

const std::array<std::array<SpanFn, 16>, kModes> kKernels = {
    KernelsOf<Blend::Alpha>(),           KernelsOf<Blend::Add>(),
    KernelsOf<Blend::Multiply>(),        KernelsOf<Blend::Darken>(),
    KernelsOf<Blend::AlphaAddTexture>(), KernelsOf<Blend::Screen>(),
    KernelsOf<Blend::Premultiplied>(),   KernelsOf<Blend::MultiplyAdd>(),
    KernelsOf<Blend::Opaque>()};

__m128i ColourLanes(Pixel premultiplied) {
  const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(premultiplied)),
                                      _mm_setzero_si128());
  return _mm_unpacklo_epi64(c, c);
}

// ---------------------------------------------------------------- planes

// f(x, y) = a x + b y + c.
struct Plane {
  double a = 0, b = 0, c = 0;
  double at(double x, double y) const { return a * x + b * y + c; }
};

constexpr double kFixedLimit = 70368744177664.0;  // 2^46

// Rounded to nearest (halves away from zero), without a library call.
inline std::int64_t ToFixed(double value) {
  const double f = std::clamp(value * 65536.0, -kFixedLimit, kFixedLimit);
  return static_cast<std::int64_t>(f + (f >= 0 ? 0.5 : -0.5));
}

inline std::int32_t ToFixed32(double value) {
  const double f = std::clamp(value * 65536.0, -1073741824.0, 1073741824.0);
  return static_cast<std::int32_t>(f + (f >= 0 ? 0.5 : -0.5));
}

bool Finite(const RasterVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

// The rows whose centres lie in [y0, y1) are [rowBegin, rowEnd), within
// the target's rows.
struct Edge {
  double x0, y0, y1, slope;
  int rowBegin, rowEnd;
};

// clamp(ceil(v), 0, limit) for v that is not a NaN.
inline int CeilWithin(double v, int limit) {
  if (!(v > 0.0)) return 0;
  if (v >= limit) return limit;
  const int whole = static_cast<int>(v);
  return whole + (whole < v ? 1 : 0);
}

}  // namespace

void FillPolygon(Surface& target, RowBand band, const Texture* texture,
                 const RasterVertex* vertices, int count, bool flat, Blend blend, bool bilinear) {
  if (target.empty() || count < 3 || count > 4) return;
  if (texture != nullptr && texture->empty()) return;
  for (int i = 0; i < count; ++i) {
    if (!Finite(vertices[i])) return;
  }
  const RasterVertex& p0 = vertices[0];
  const RasterVertex& p1 = vertices[1];
  const RasterVertex& p2 = vertices[2];
  const double e1x = double(p1.x) - p0.x, e1y = double(p1.y) - p0.y;
  const double e2x = double(p2.x) - p0.x, e2y = double(p2.y) - p0.y;
  const double det = e1x * e2y - e2x * e1y;
  if (!(std::fabs(det) > 1e-9)) return;  // degenerate (or NaN)
  auto planeOf = [&](double f0, double f1, double f2) {
    Plane p;
    p.a = ((f1 - f0) * e2y - (f2 - f0) * e1y) / det;
    p.b = ((f2 - f0) * e1x - (f1 - f0) * e2x) / det;
    p.c = f0 - p.a * p0.x - p.b * p0.y;
    return p;
  };

  const bool allSame = flat || (p0.colour == p1.colour && p0.colour == p2.colour &&
                                (count == 3 || p0.colour == vertices[3].colour));
  const Pixel flatColour = Premultiply(p0.colour);
  if (allSame && blend != Blend::Opaque && (flatColour >> 24) == 0) return;  // invisible

  int sampler = texture == nullptr ? kNone : (bilinear ? kBilinear : kNearest);

  SpanContext ctx;
  ctx.colour = ColourLanes(flatColour);
  Plane pu, pv;
  if (texture != nullptr) {
    ctx.texels = texture->paddedTexels();
    ctx.stride = texture->paddedStride();
    const double shift = bilinear ? 0.5 : 0.0;  // bilinear: texel centres at integers
    pu = planeOf(p0.u - shift, p1.u - shift, p2.u - shift);
    pv = planeOf(p0.v - shift, p1.v - shift, p2.v - shift);
    if (bilinear) {
      ctx.uMax = static_cast<std::int64_t>(texture->width() - 1) << 16;
      ctx.vMax = static_cast<std::int64_t>(texture->height() - 1) << 16;
    } else {
      ctx.uMax = (static_cast<std::int64_t>(texture->width()) << 16) - 1;
      ctx.vMax = (static_cast<std::int64_t>(texture->height()) << 16) - 1;
    }
  }
  // v constant along rows: mix the two texel rows once per span.
  const bool rowMix = sampler == kBilinear && ToFixed(pv.a) == 0;
  if (rowMix) sampler = kBilinearRow;
  // Row-mixed spans are cut to their visible pixels: where nothing is seen,
  // every mode but Opaque leaves the target as it was. (The Gouraud colour
  // of a later start would need the products of the step.)
  const bool trimRows = rowMix && allSame && blend != Blend::Opaque;
  const SpanFn* kernels = kKernels[static_cast<std::size_t>(ModeIndex(blend))].data() +
                          sampler * 4 + (allSame ? 0 : 2);
  thread_local std::vector<std::uint32_t> mixedRow;
  thread_local std::vector<std::uint16_t> mixedLanes;
  // Mode 6 of a flat colour mixes unclamped rows into 16-bit channels for
  // SoftRowSpan.
  const bool laneMix = rowMix && allSame && blend == Blend::Premultiplied;
  if (laneMix) {
    for (std::size_t k = 0; k < ctx.tint.size(); ++k) {
      ctx.tint[k] = static_cast<std::uint16_t>((flatColour >> (8 * (k % 4))) & 255);
    }
  }
  if (rowMix && mixedRow.size() < static_cast<std::size_t>(ctx.stride) + 2) {
    mixedRow.assign(static_cast<std::size_t>(ctx.stride) + 2, 0);
  }
  if (laneMix && mixedLanes.size() < 4 * (static_cast<std::size_t>(ctx.stride) + 2)) {
    mixedLanes.assign(4 * (static_cast<std::size_t>(ctx.stride) + 2), 0);
  }

  std::array<Plane, 4> pc;  // premultiplied B, G, R, A
  if (!allSame) {
    const Pixel c0 = Premultiply(p0.colour), c1 = Premultiply(p1.colour), c2 = Premultiply(p2.colour);
    for (int k = 0; k < 4; ++k) {
      pc[static_cast<std::size_t>(k)] =
          planeOf((c0 >> (8 * k)) & 255, (c1 >> (8 * k)) & 255, (c2 >> (8 * k)) & 255);
    }
  }

  // Edges, each oriented downwards so shared edges give the same x. A row
  // centre y + 0.5 lies in [y0, y1) exactly when y lies in [ceil(y0 - 0.5),
  // ceil(y1 - 0.5)).
  const int height = target.height();
  const int width = target.width();
  std::array<Edge, 4> edges;
  int edgeCount = 0;
  double yMin = p0.y, yMax = p0.y;
  for (int i = 0; i < count; ++i) {
    const RasterVertex* a = &vertices[i];
    const RasterVertex* b = &vertices[(i + 1) % count];
    yMin = std::min<double>(yMin, a->y);
    yMax = std::max<double>(yMax, a->y);
    if (a->y == b->y) continue;
    if (a->y > b->y || (a->y == b->y && a->x > b->x)) std::swap(a, b);
    edges[static_cast<std::size_t>(edgeCount++)] =
        Edge{a->x, a->y, b->y, (double(b->x) - a->x) / (double(b->y) - a->y),
             CeilWithin(double(a->y) - 0.5, height), CeilWithin(double(b->y) - 0.5, height)};
  }
  const int rowFirst = CeilWithin(yMin - 0.5, height);
  const int rowEnd = CeilWithin(yMax - 0.5, height);

  // The steps along a row are the same for every row.
  const std::int64_t du = texture != nullptr ? ToFixed(pu.a) : 0;
  const std::int64_t dv = texture != nullptr ? ToFixed(pv.a) : 0;
  const __m128i dc = allSame ? _mm_setzero_si128()
                             : _mm_set_epi32(ToFixed32(pc[3].a), ToFixed32(pc[2].a),
                                             ToFixed32(pc[1].a), ToFixed32(pc[0].a));

  // The span of row y from xl to xr.
  const auto drawSpan = [&](int y, double yc, double xl, double xr) {
    int xs = CeilWithin(xl - 0.5, width);
    int xe = CeilWithin(xr - 0.5, width);
    if (xs >= xe) return;
    const double xc = xs + 0.5;
    SpanState st;
    bool clamp = false;
    if (texture != nullptr) {
      st.u = ToFixed(pu.at(xc, yc));
      st.v = ToFixed(pv.at(xc, yc));
      st.du = du;
      st.dv = dv;
      // Clamping is needed when the first or the last sample lies outside
      // the texture.
      const std::int64_t n = xe - xs;
      if (n > 8192) {  // keep u + du * n within 64 bits on surfaces of any width
        const std::int64_t stepLimit = (std::int64_t{1} << 60) / (n + 1);
        st.du = std::clamp(st.du, -stepLimit, stepLimit);
        st.dv = std::clamp(st.dv, -stepLimit, stepLimit);
      }
      std::int64_t uEnd = st.u + st.du * (n - 1);
      const std::int64_t vEnd = st.v + st.dv * (n - 1);
      clamp = st.u < 0 || st.u > ctx.uMax || uEnd < 0 || uEnd > ctx.uMax ||
              (!rowMix && (st.v < 0 || st.v > ctx.vMax || vEnd < 0 || vEnd > ctx.vMax));
      if (rowMix) {
        const std::int64_t vc = Clamp64(st.v, ctx.vMax);
        const std::int64_t y0 = vc >> 16;
        if (trimRows) {
          // Only the pixels that read a visible texel are drawn: a pixel
          // mixes columns x0 and x0 + 1 of texel rows y0 and y0 + 1.
          const Texture::Columns top = texture->visibleColumns(static_cast<int>(y0));
          const Texture::Columns bottom = texture->visibleColumns(static_cast<int>(y0) + 1);
          const std::int64_t from = std::min(top.first, bottom.first);
          const std::int64_t to = std::max(top.last, bottom.last);
          if (from > to) return;
          std::int64_t begin = 0, end = 0;
          PixelsWithin(st.u, st.du, n, clamp, ctx.uMax, (from - 1) * 65536, (to + 1) * 65536 - 1, begin, end);
          if (begin >= end) return;
          st.u += begin * st.du;
          xs += static_cast<int>(begin);
          xe = xs + static_cast<int>(end - begin);
          uEnd = st.u + st.du * (end - begin - 1);
        }
        // The texel columns this span reads: x0 and x0 + 1 for every pixel.
        const std::int64_t uFirst = Clamp64(st.u, ctx.uMax);
        const std::int64_t uLast = Clamp64(uEnd, ctx.uMax);
        const std::int64_t first = std::min(uFirst, uLast) >> 16;
        const std::int64_t last = (std::max(uFirst, uLast) >> 16) + 1;
        MixRows(ctx, y0, static_cast<int>((vc >> 8) & 255), first, last, mixedRow.data(),
                laneMix && !clamp ? mixedLanes.data() : nullptr);
        ctx.row = mixedRow.data();
        ctx.lanes = mixedLanes.data();
      }
    }
    if (!allSame) {
      st.c = _mm_set_epi32(ToFixed32(pc[3].at(xc, yc)), ToFixed32(pc[2].at(xc, yc)),
                           ToFixed32(pc[1].at(xc, yc)), ToFixed32(pc[0].at(xc, yc)));
      st.dc = dc;
    } else {
      st.c = st.dc = _mm_setzero_si128();
    }
    kernels[clamp ? 1 : 0](target.row(y) + xs, xe - xs, ctx, st);
  };

  // Between two neighbouring ends of edges the same edges cross every row:
  // the rows are walked in such runs, the edges of each found once.
  std::array<int, 10> ends{};
  int endCount = 0;
  ends[static_cast<std::size_t>(endCount++)] = rowFirst;
  ends[static_cast<std::size_t>(endCount++)] = rowEnd;
  for (int e = 0; e < edgeCount; ++e) {
    ends[static_cast<std::size_t>(endCount++)] = edges[static_cast<std::size_t>(e)].rowBegin;
    ends[static_cast<std::size_t>(endCount++)] = edges[static_cast<std::size_t>(e)].rowEnd;
  }
  std::sort(ends.begin(), ends.begin() + endCount);
  for (int r = 0; r + 1 < endCount; ++r) {
    const int runFirst = std::max(ends[static_cast<std::size_t>(r)], rowFirst);
    const int runEnd = std::min(ends[static_cast<std::size_t>(r) + 1], rowEnd);
    if (runFirst >= runEnd) continue;
    std::array<const Edge*, 4> crossing{};
    int crossingCount = 0;
    for (int e = 0; e < edgeCount; ++e) {
      const Edge& ed = edges[static_cast<std::size_t>(e)];
      if (ed.rowBegin <= runFirst && runFirst < ed.rowEnd) crossing[static_cast<std::size_t>(crossingCount++)] = &ed;
    }
    if (crossingCount == 0) continue;
    for (int y = band.next(runFirst); y < runEnd; y = band.next(y + 1)) {
      const double yc = y + 0.5;
      double xl = std::numeric_limits<double>::infinity();
      double xr = -xl;
      for (int c = 0; c < crossingCount; ++c) {
        const Edge& ed = *crossing[static_cast<std::size_t>(c)];
        const double x = ed.x0 + (yc - ed.y0) * ed.slope;
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
      if (xl <= xr) drawSpan(y, yc, xl, xr);
    }
  }
}

void DrawLine(Surface& target, RowBand band, const RasterVertex& a, const RasterVertex& b,
              Blend blend) {
  if (target.empty() || !Finite(a) || !Finite(b)) return;
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  const double major = xMajor ? dx : dy;
  if (major == 0) return;
  const double a0 = xMajor ? a.x : a.y;   // start along the major axis
  const double m0 = xMajor ? a.y : a.x;   // start along the minor axis
  const double slope = (xMajor ? dy : dx) / major;
  const int limit = xMajor ? target.width() : target.height();
  // Pixels whose centres lie in [start, end) along the major axis.
  const double lo = std::min(a0, a0 + major), hi = std::max(a0, a0 + major);
  const int first = static_cast<int>(std::clamp(std::ceil(lo - 0.5), 0.0, double(limit)));
  const int last = static_cast<int>(std::clamp(std::ceil(hi - 0.5), 0.0, double(limit)));
  const SpanFn kernel = kKernels[static_cast<std::size_t>(ModeIndex(blend))][0];
  const Pixel ca = Premultiply(a.colour), cb = Premultiply(b.colour);
  SpanContext ctx;
  SpanState st;
  st.c = st.dc = _mm_setzero_si128();
  for (int i = first; i < last; ++i) {
    const double t = (i + 0.5 - a0) / major;  // 0 at a, 1 at b
    if (major > 0 ? t >= 1.0 : t > 1.0) continue;
    const double minor = m0 + (i + 0.5 - a0) * slope;
    const double mf = std::floor(minor);
    const int x = xMajor ? i : static_cast<int>(std::clamp(mf, -1.0, double(target.width())));
    const int y = xMajor ? static_cast<int>(std::clamp(mf, -1.0, double(target.height()))) : i;
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height() || !band.owns(y)) continue;
    Pixel c = ca;
    if (ca != cb) {
      const double tc = std::clamp(t, 0.0, 1.0);
      c = 0;
      for (int k = 0; k < 4; ++k) {
        const double va = (ca >> (8 * k)) & 255, vb = (cb >> (8 * k)) & 255;
        c |= static_cast<Pixel>(std::lround(va + (vb - va) * tc)) << (8 * k);
      }
    }
    ctx.colour = ColourLanes(c);
    kernel(target.row(y) + x, 1, ctx, st);
  }
}

}  // namespace avn::kit::detail
