/*
 * Keeps the registry's shape and slot tables and draws visible slots with the colour-keyed blit.
 * Out-of-range numbers never touch the tables: writes go nowhere or into a scratch slot, and reads
 * return a default. Drawing sorts the visible slots by layer with a counting sort, then finds each
 * slot's shape from its shape number plus animation offset and its displayed size before blitting.
 */
#include "presentation/kit/sprites.h"

#include <algorithm>
#include <cstdint>

#include "presentation/kit/blit.h"

namespace avn::kit {

SpriteRegistry::SpriteRegistry() : shapes_(kShapes), slots_(kSlots) {}

void SpriteRegistry::defineShape(int n, const Surface* surface, Rect source) {
  if (n < 0 || n >= kShapes) return;
  shapes_[static_cast<std::size_t>(n)] = SpriteShape{surface, source};
}

const SpriteShape& SpriteRegistry::shape(int n) const {
  if (n < 0 || n >= kShapes) return emptyShape_;
  return shapes_[static_cast<std::size_t>(n)];
}

SpriteSlot& SpriteRegistry::slot(int n) {
  if (n < 0 || n >= kSlots) {
    // Cleared on every out-of-range access, so values written through one bad number do not carry
    // over to the next. It lies outside slots_, so drawAll never draws it.
    scratch_ = SpriteSlot{};
    return scratch_;
  }
  return slots_[static_cast<std::size_t>(n)];
}

const SpriteSlot& SpriteRegistry::slot(int n) const {
  if (n < 0 || n >= kSlots) return scratch_;
  return slots_[static_cast<std::size_t>(n)];
}

void SpriteRegistry::advanceAnimation(int n) {
  if (n < 0 || n >= kSlots) return;
  SpriteSlot& s = slots_[static_cast<std::size_t>(n)];
  if (s.animLast <= s.animFirst) {
    s.animOffset = s.animFirst;
    return;
  }
  if (!s.animPingPong) {
    // An offset outside first..last, or at last, restarts at first; with first 2 and last 4 the
    // offsets run 2, 3, 4, 2.
    s.animOffset = (s.animOffset < s.animFirst || s.animOffset >= s.animLast) ? s.animFirst
                                                                                : s.animOffset + 1;
    return;
  }
  if (s.animDirection >= 0) {
    // With first 0 and last 2 this runs 0, 1, 2, 1, 0, 1. Reaching either bound flips the
    // direction and steps one back inside.
    if (s.animOffset >= s.animLast) {
      s.animDirection = -1;
      s.animOffset = s.animLast - 1;
    } else {
      s.animDirection = 1;
      s.animOffset = std::max(s.animOffset + 1, s.animFirst);
    }
  } else {
    if (s.animOffset <= s.animFirst) {
      s.animDirection = 1;
      s.animOffset = s.animFirst + 1;
    } else {
      s.animOffset = std::min(s.animOffset - 1, s.animLast);
    }
  }
}

void SpriteRegistry::resetSlots() { std::fill(slots_.begin(), slots_.end(), SpriteSlot{}); }

void SpriteRegistry::drawAll(Surface& target) const { drawAll(target, RowBand{}); }

void SpriteRegistry::drawAll(Surface& target, RowBand band) const {
  if (target.empty()) return;
  // Bucket the visible slots by layer, each bucket in descending slot order.
  std::array<std::uint16_t, kLayers + 1> start{};
  for (const SpriteSlot& s : slots_) {
    if (s.visible && s.z >= 0 && s.z < kLayers) ++start[static_cast<std::size_t>(s.z) + 1];
  }
  // Prefix sum: start[z] becomes the first index of layer z in order, and start[kLayers] the
  // number of visible slots.
  for (int z = 0; z < kLayers; ++z) start[z + 1] = static_cast<std::uint16_t>(start[z + 1] + start[z]);
  std::array<std::uint16_t, kLayers> fill{};
  std::copy(start.begin(), start.begin() + kLayers, fill.begin());
  std::array<std::uint16_t, kSlots> order;
  // Walking from the highest slot number down places higher numbers first within each layer, so
  // lower numbers are blitted later and end up on top.
  for (int n = kSlots - 1; n >= 0; --n) {
    const SpriteSlot& s = slots_[static_cast<std::size_t>(n)];
    if (s.visible && s.z >= 0 && s.z < kLayers) order[fill[static_cast<std::size_t>(s.z)]++] = static_cast<std::uint16_t>(n);
  }
  const int count = start[kLayers];
  for (int i = 0; i < count; ++i) {
    const SpriteSlot& s = slots_[order[static_cast<std::size_t>(i)]];
    // The sum is done in 64 bits so shape plus animOffset cannot overflow int before the range
    // check.
    const std::int64_t shapeNumber = static_cast<std::int64_t>(s.shape) + s.animOffset;
    if (shapeNumber < 0 || shapeNumber >= kShapes) continue;
    const SpriteShape& sh = shapes_[static_cast<std::size_t>(shapeNumber)];
    if (sh.surface == nullptr) continue;
    if (s.width < 0 || s.height < 0) continue;
    // A zero size falls back to the source rectangle, so width 0 with a 32-wide source draws 32
    // wide.
    const std::int64_t w = s.width != 0 ? s.width : sh.source.w;
    const std::int64_t h = s.height != 0 ? s.height : sh.source.h;
    detail::Blit(target, *sh.surface, sh.source, s.x, s.y, w, h, true, band);
  }
}

}  // namespace avn::kit
