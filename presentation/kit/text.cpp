#include "presentation/kit/text.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <utility>

namespace avn::kit {

namespace {

// The cache key: the font spec packed in front of the text bytes.
std::string MakeKey(std::string_view utf8, const FontSpec& font) {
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

std::uint32_t Div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Blends the colour over the target with the coverage as alpha (the
// colour's own alpha is not used): channel = (c * cov + d * (255 - cov)) / 255.
void BlendRun(Surface& target, long long x, long long y, const GlyphRun& run, Pixel colour) {
  const int left = static_cast<int>(std::clamp<long long>(x, 0, target.width()));
  const int right = static_cast<int>(std::clamp<long long>(x + run.width, 0, target.width()));
  const int top = static_cast<int>(std::clamp<long long>(y, 0, target.height()));
  const int bottom = static_cast<int>(std::clamp<long long>(y + run.height, 0, target.height()));
  if (left >= right || top >= bottom) return;
  const Pixel opaque = colour | 0xFF000000u;
  const std::uint32_t cr = (colour >> 16) & 255, cg = (colour >> 8) & 255, cb = colour & 255;
  for (int ty = top; ty < bottom; ++ty) {
    const std::uint8_t* cov = run.coverage.data() + static_cast<std::size_t>(ty - y) * run.width + (left - x);
    Pixel* dst = target.row(ty);
    for (int tx = left; tx < right; ++tx, ++cov) {
      const std::uint32_t a = *cov;
      if (a == 0) continue;
      if (a == 255) {
        dst[tx] = opaque;
        continue;
      }
      const Pixel d = dst[tx];
      const std::uint32_t ia = 255 - a;
      const std::uint32_t r = Div255(cr * a + ((d >> 16) & 255) * ia);
      const std::uint32_t g = Div255(cg * a + ((d >> 8) & 255) * ia);
      const std::uint32_t b = Div255(cb * a + (d & 255) * ia);
      const std::uint32_t da = Div255(255 * a + (d >> 24) * ia);
      dst[tx] = (da << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

struct TextRenderer::Impl {
  FontRasterizer* rasterizer = nullptr;
  std::size_t capacity = 0;
  // Most recently used first.
  std::list<std::pair<std::string, GlyphRun>> lru;
  std::unordered_map<std::string, std::list<std::pair<std::string, GlyphRun>>::iterator> index;
  GlyphRun scratch;

  // The run of the text, from the cache or freshly rendered; null when the
  // rasteriser fails or gives an inconsistent run.
  const GlyphRun* find(std::string_view utf8, const FontSpec& font) {
    if (rasterizer == nullptr) return nullptr;
    if (capacity == 0) {
      scratch = GlyphRun{};
      if (!rasterizer->render(utf8, font, scratch) || !Valid(scratch)) return nullptr;
      return &scratch;
    }
    std::string key = MakeKey(utf8, font);
    auto it = index.find(key);
    if (it != index.end()) {
      lru.splice(lru.begin(), lru, it->second);
      return &it->second->second;
    }
    GlyphRun run;
    if (!rasterizer->render(utf8, font, run) || !Valid(run)) return nullptr;
    if (lru.size() >= capacity) {
      index.erase(lru.back().first);
      lru.pop_back();
    }
    lru.emplace_front(key, std::move(run));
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

void TextRenderer::draw(Surface& target, int xIn, int yIn, std::string_view utf8, const FontSpec& font,
                        TextStyle style, Pixel colour, Pixel secondColour, JitterSource* jitter) {
  long long x = xIn, y = yIn;
  if (utf8.empty() || target.empty()) return;
  const GlyphRun* run = impl_->find(utf8, font);
  if (run == nullptr) return;
  const int jitterRange = std::clamp(font.pointSize, 0, 3000) / 3 + 1;  // offsets 0 .. size / 3
  auto offset = [&]() { return jitter != nullptr ? std::clamp(jitter->below(jitterRange), 0, jitterRange - 1) : 0; };
  switch (style) {
    case TextStyle::Outlined:
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx != 0 || dy != 0) BlendRun(target, x + dx, y + dy, *run, secondColour);
        }
      }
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

Rect TextRenderer::measure(std::string_view utf8, const FontSpec& font) {
  if (utf8.empty()) return Rect{};
  const GlyphRun* run = impl_->find(utf8, font);
  if (run == nullptr) return Rect{};
  return Rect{0, 0, run->width, run->height};
}

std::size_t TextRenderer::cachedRuns() const { return impl_->lru.size(); }

}  // namespace avn::kit
