#include "presentation/kit/text.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>

namespace avn::kit {

namespace {

// The cache key: the font's face, size and style packed in front of the
// text bytes.
std::string MakeKey(std::string_view utf8, const Font& font) {
  std::string key;
  key.reserve(utf8.size() + 8);
  key.push_back(static_cast<char>(font.face));
  key.push_back(static_cast<char>(font.bold ? 1 : 0));
  key.push_back(static_cast<char>(font.italic ? 1 : 0));
  const std::uint32_t size = static_cast<std::uint32_t>(font.pointSize);
  for (int i = 0; i < 4; ++i) key.push_back(static_cast<char>(size >> (8 * i)));
  key.push_back('\0');
  key.append(utf8);
  return key;
}

bool Valid(const GlyphRun& run) {
  return run.width > 0 && run.height > 0 && run.width <= 1 << 15 && run.height <= 1 << 15 &&
         run.coverage.size() >= static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height);
}

inline __m128i Mul255(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Blends the colour over the target with the coverage c as alpha (the
// colour's own alpha is not used): each channel becomes
// round(colour * c / 255) + round(pixel * (255 - c) / 255); the alpha
// channel likewise with 255 for the colour. SSE2, two pixels at a time.
void BlendRun(Surface& target, long long x, long long y, const GlyphRun& run, Pixel colour) {
  const int left = static_cast<int>(std::clamp<long long>(x, 0, target.width()));
  const int right = static_cast<int>(std::clamp<long long>(x + run.width, 0, target.width()));
  const int top = static_cast<int>(std::clamp<long long>(y, 0, target.height()));
  const int bottom = static_cast<int>(std::clamp<long long>(y + run.height, 0, target.height()));
  if (left >= right || top >= bottom) return;
  const Pixel opaque = colour | 0xFF000000u;
  const __m128i zero = _mm_setzero_si128();
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(opaque)), zero);
  const __m128i full = _mm_set1_epi16(255);
  for (int ty = top; ty < bottom; ++ty) {
    const std::uint8_t* cov = run.coverage.data() + static_cast<std::size_t>(ty - y) * run.width + (left - x);
    Pixel* dst = target.row(ty);
    int tx = left;
    while (tx < right) {
      // Most of a run is empty: skip eight empty pixels at a time.
      if (tx + 8 <= right) {
        std::uint64_t eight;
        std::memcpy(&eight, cov, 8);
        if (eight == 0) {
          tx += 8;
          cov += 8;
          continue;
        }
      }
      const bool two = tx + 1 < right;
      const std::uint32_t a0 = cov[0], a1 = two ? cov[1] : 0;
      if ((a0 | a1) != 0) {
        if (a0 == 255 && (a1 == 255 || !two)) {
          dst[tx] = opaque;
          if (two) dst[tx + 1] = opaque;
        } else {
          __m128i a = _mm_cvtsi32_si128(static_cast<int>(a0 | (a1 << 16)));
          a = _mm_unpacklo_epi16(a, a);
          a = _mm_unpacklo_epi32(a, a);  // a0 x 4, a1 x 4
          __m128i d = two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + tx))
                          : _mm_cvtsi32_si128(static_cast<int>(dst[tx]));
          d = _mm_unpacklo_epi8(d, zero);
          const __m128i r = _mm_add_epi16(Mul255(c16, a), Mul255(d, _mm_sub_epi16(full, a)));
          const __m128i packed = _mm_packus_epi16(r, zero);
          if (two) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + tx), packed);
          } else {
            dst[tx] = static_cast<Pixel>(_mm_cvtsi128_si32(packed));
          }
        }
      }
      tx += 2;
      cov += 2;
    }
  }
}

// The coverage of the eight outline passes as one mask, one pixel larger on
// every side: drawing the colour eight times with coverages c1..c8 leaves
// pixel * (1 - c1) ... (1 - c8) + colour * (1 - that product), which is one
// draw with coverage 1 - (1 - c1) ... (1 - c8).
GlyphRun OutlineOf(const GlyphRun& run) {
  GlyphRun out;
  out.width = run.width + 2;
  out.height = run.height + 2;
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int oy = 0; oy < out.height; ++oy) {
    for (int ox = 0; ox < out.width; ++ox) {
      std::uint32_t clear = 255;  // 255 x the product of (1 - c)
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          const int i = ox - 1 - dx, j = oy - 1 - dy;
          if (i < 0 || j < 0 || i >= run.width || j >= run.height) continue;
          const std::uint32_t c = run.coverage[static_cast<std::size_t>(j) * run.width + i];
          clear = (clear * (255 - c) + 127) / 255;
        }
      }
      out.coverage[static_cast<std::size_t>(oy) * out.width + ox] = static_cast<std::uint8_t>(255 - clear);
    }
  }
  return out;
}

struct Entry {
  GlyphRun run;
  GlyphRun outline;  // made when first drawn outlined
  bool hasOutline = false;
  const GlyphRun& outlineRun() {
    if (!hasOutline) {
      outline = OutlineOf(run);
      hasOutline = true;
    }
    return outline;
  }
};

}  // namespace

struct TextRenderer::Impl {
  FontRasterizer* rasterizer = nullptr;
  std::size_t capacity = 0;
  // Most recently used first.
  std::list<std::pair<std::string, Entry>> lru;
  std::unordered_map<std::string, std::list<std::pair<std::string, Entry>>::iterator> index;
  Entry scratch;

  // The run of the text, from the cache or freshly rendered; null when the
  // rasteriser fails or gives an inconsistent run.
  Entry* find(std::string_view utf8, const Font& font) {
    if (rasterizer == nullptr) return nullptr;
    if (capacity == 0) {
      scratch = Entry{};
      if (!rasterizer->render(utf8, font, scratch.run) || !Valid(scratch.run)) return nullptr;
      return &scratch;
    }
    std::string key = MakeKey(utf8, font);
    auto it = index.find(key);
    if (it != index.end()) {
      lru.splice(lru.begin(), lru, it->second);
      return &it->second->second;
    }
    Entry entry;
    if (!rasterizer->render(utf8, font, entry.run) || !Valid(entry.run)) return nullptr;
    if (lru.size() >= capacity) {
      index.erase(lru.back().first);
      lru.pop_back();
    }
    lru.emplace_front(key, std::move(entry));
    index.emplace(std::move(key), lru.begin());
    return &lru.front().second;
  }
};

TextRenderer::TextRenderer(FontRasterizer* rasterizer, std::size_t cacheEntries)
    : impl_(std::make_unique<Impl>()) {
  impl_->rasterizer = rasterizer;
  impl_->capacity = cacheEntries;
}

TextRenderer::~TextRenderer() = default;

void TextRenderer::draw(Surface& target, int xIn, int yIn, std::string_view utf8, const Font& font,
                        TextStyle style, Pixel colour, Pixel secondColour, JitterSource* jitter) {
  long long x = xIn, y = yIn;
  if (utf8.empty() || target.empty()) return;
  Entry* entry = impl_->find(utf8, font);
  if (entry == nullptr) return;
  const GlyphRun* run = &entry->run;
  const int jitterRange = std::clamp(font.pointSize, 0, 3000) / 3 + 1;  // offsets 0 .. size / 3
  auto offset = [&]() { return jitter != nullptr ? std::clamp(jitter->below(jitterRange), 0, jitterRange - 1) : 0; };
  switch (style) {
    case TextStyle::Outlined:
      BlendRun(target, x - 1, y - 1, entry->outlineRun(), secondColour);
      break;
    case TextStyle::Shadow:
      BlendRun(target, x + 1, y + 1, *run, secondColour);
      break;
    case TextStyle::ShadowUpLeft:
      BlendRun(target, x - 1, y - 1, *run, secondColour);
      break;
    case TextStyle::JitterX:
      x += offset();
      break;
    case TextStyle::JitterY:
      y += offset();
      break;
    case TextStyle::JitterXY:
      x += offset();
      y += offset();
      break;
    case TextStyle::Plain:
    default:
      break;
  }
  BlendRun(target, x, y, *run, colour);
}

Rect TextRenderer::measure(std::string_view utf8, const Font& font) {
  if (utf8.empty()) return Rect{};
  const Entry* entry = impl_->find(utf8, font);
  if (entry == nullptr) return Rect{};
  return Rect{0, 0, entry->run.width, entry->run.height};
}

std::size_t TextRenderer::cachedRuns() const { return impl_->lru.size(); }

}  // namespace avn::kit
