/*
 * Runs two fixed pools of short-lived battle effects. EffectPool ties record n to sprite slot
 * kFirstSlot + n. Spawn claims the lowest free record and sets up its slot by kind. Update moves
 * each live record with its drift and the camera, blinks and ages it, and frees it when its life
 * runs out. Flames and explosions hide their sprite and are queued as scaled quads instead.
 * SmokePool keeps puffs as loose quads: SpawnAt and SpawnAtUnit admit a request, Start lays out a
 * 32-pixel square, and Draw moves, grows, ages, frees and draws each puff.
 */
#include "presentation/battle/battle_effects.h"

#include <algorithm>
#include <cstdlib>

namespace avn::battle {

namespace {

// These are the kind codes Spawn accepts; a record's Kind of 0 marks it free, and code 3 is
// rejected.
enum Kind : int {
  kPuff = 1,
  kSpark = 2,
  kFlame = 4,
  kExplosion = 5,
  kDamageNumber = 6,
  kRepairNumber = 7,
};

// Shape numbers in the sprite registry; a number effect's shape is its base plus the clamped
// number.
constexpr int kGroundPuffShape = 3100;
constexpr int kSparkShape = 3000;
constexpr int kAnimationFrames = 5;  // puffs and sparks
constexpr int kRepairNumbers = 3810;
constexpr int kDamageNumbers = 4070;
constexpr int kHighestNumber = 255;
// Effects younger than this many frames from their end are shown.
constexpr int kShownBelowLife = 40;
constexpr int kFlameLayer = 25;
constexpr int kExplosionTexture = 32;

constexpr float kSmokeSize = 32;
// A puff grows by one pixel each way a frame.
constexpr float kSpread = 0.5f;
constexpr int kSmokeLeftmostX = -320;
constexpr int kSmokeRightmostX = 960;

// Gives -1, 0 or 1, so a spark's drift follows only the direction of its source, not its speed.
int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

// Also resets live_, which Update's early stop depends on matching the records whose Kind is
// non-zero.
void EffectPool::Clear(kit::SpriteRegistry& sprites) {
  for (int n = 0; n < kRecords; ++n) {
    records_[static_cast<std::size_t>(n)] = Record{};
    sprites.slot(kFirstSlot + n).visible = false;
  }
  live_ = 0;
}

bool EffectPool::Spawn(kit::SpriteRegistry& sprites, common::Rng& cosmetic,
                       const ScreenMotion& motion, int kind, int x, int y, int sourceVx, int value,
                       int unitVx, int unitVy) {
  // Off-range requests return before any record is taken.
  if (x < kLeftmostX || x > kRightmostX) return false;
  if (kind != kPuff && kind != kSpark && kind != kFlame && kind != kExplosion &&
      kind != kDamageNumber && kind != kRepairNumber) {
    return false;
  }
  // The lowest free index wins. A full pool drops the request and leaves live_ unchanged.
  const auto free = std::find_if(records_.begin(), records_.end(),
                                 [](const Record& r) { return r.Kind == 0; });
  if (free == records_.end()) return false;
  const int n = static_cast<int>(free - records_.begin());
  Record& r = *free;
  ++live_;

  kit::SpriteSlot& s = sprites.slot(kFirstSlot + n);
  s.x = x;
  s.z = kLayer;
  s.visible = true;
  // Size and animation fields are reset so nothing from the slot's previous effect carries over.
  s.width = s.height = 0;
  s.animOffset = s.animFirst = s.animLast = 0;
  s.animPingPong = false;
  r = Record{kind, 0, 0, 0, 0};
  // Numbers have one picture each from 0 to the highest.
  const int number = std::clamp(value, 0, kHighestNumber);
  switch (kind) {
    case kPuff:
      r.Life = 20;
      s.shape = kGroundPuffShape;
      s.animLast = kAnimationFrames - 1;
      // A ground puff ignores y and sits a fixed distance below the view's bottom value.
      s.y = motion.ViewBottom + 439;
      break;
    case kSpark:
      r.Life = 30;
      // Example: if below(7) returns 4 and sourceVx is -250, DriftX is -4; a sourceVx of 0 leaves
      // the spark without sideways drift.
      r.DriftX = cosmetic.below(7) * Sign(sourceVx);
      r.DriftY = cosmetic.below(4) - 2;
      // The five dots take turns, starting anywhere among them.
      s.shape = kSparkShape;
      s.animLast = kAnimationFrames - 1;
      s.animOffset = cosmetic.below(kAnimationFrames);
      // Raised by the shape's source height, so the spark's bottom edge sits at y.
      s.y = y - sprites.shape(kSparkShape).source.h;
      break;
    case kFlame:
      r.Life = 24 + cosmetic.below(36);
      r.Size = 8 + cosmetic.below(16);
      s.y = motion.ViewBottom + 455 - cosmetic.below(24);
      break;
    case kExplosion:
      r.Life = 40;
      // Example: value -40 gives Size 40, and the slot is raised by 20 to centre it on y.
      r.Size = std::abs(value);
      s.y = y - r.Size / 2;
      break;
    case kDamageNumber:
      r.Life = 30;
      r.DriftY = -1;
      s.shape = kDamageNumbers + number;
      s.y = y;
      break;
    case kRepairNumber:
      r.Life = 30;
      // Integer division truncates toward zero: unitVx 250 gives 2, and -150 gives -1.
      r.DriftX = unitVx / 100;
      r.DriftY = unitVy / 100;
      s.shape = kRepairNumbers + number;
      s.y = y;
      break;
  }
  // Flames and explosions keep their slot hidden; Update draws them as quads instead.
  if (kind == kFlame || kind == kExplosion) s.visible = false;
  return true;
}

void EffectPool::Update(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads,
                        const kit::Texture& explosion, kit::Blend smokeBlend,
                        const ScreenMotion& motion) {
  // The live_ > 0 test ends the scan as soon as the last live record has been handled.
  for (int n = 0; n < kRecords && live_ > 0; ++n) {
    Record& r = records_[static_cast<std::size_t>(n)];
    if (r.Kind == 0) continue;
    kit::SpriteSlot& s = sprites.slot(kFirstSlot + n);
    // The camera's step and look-ahead change are subtracted, so effects stay put relative to the
    // ground while the view moves.
    s.x += r.DriftX - motion.StepX - motion.LookAheadDelta;
    s.y += r.DriftY + motion.CameraDY;

    if (r.Kind == kFlame || r.Kind == kExplosion) {
      s.visible = false;
      // Size grows by 4 on every fourth frame. The scale is Size/48 of a 32-pixel texture, so Size
      // 24 draws at 0.5, which is 16 pixels across.
      if (r.Life % 4 == 0) r.Size += 4;
      const float scale = static_cast<float>(r.Size) / 48.0f;
      quads.quad(&explosion, {0, 0, kExplosionTexture, kExplosionTexture}, static_cast<float>(s.x),
                 static_cast<float>(s.y + 16), scale, scale, 0, kit::MakePixel(255, 255, 255, 255),
                 kFlameLayer, smokeBlend);
    } else if (r.Life >= kShownBelowLife) {
      s.visible = false;
    } else {
      // A four-frame blink. The slot is hidden when Life%4 is 1 and shown otherwise. The animation
      // steps once per cycle, when Life%4 is 0.
      switch (r.Life % 4) {
        case 0:
          s.visible = true;
          sprites.advanceAnimation(kFirstSlot + n);
          break;
        case 1: s.visible = false; break;
        default: s.visible = true; break;
      }
    }

    // When a record expires, both it and its slot are reset, so the slot can be reused at once.
    if (--r.Life <= 0) {
      r = Record{};
      s.visible = false;
      --live_;
    }
  }
}

// A negative or zero count gives an empty pool, in which Admit always refuses and no smoke
// appears.
SmokePool::SmokePool(int records) : puffs_(static_cast<std::size_t>(std::max(records, 0))) {}

void SmokePool::Clear() {
  std::fill(puffs_.begin(), puffs_.end(), Puff{});
}

// Scans from index 0, so the lowest free puff is reused first.
int SmokePool::FirstFree() const {
  for (std::size_t i = 0; i < puffs_.size(); ++i) {
    if (!puffs_[i].Live) return static_cast<int>(i);
  }
  return -1;
}

int SmokePool::live() const {
  return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(),
                                        [](const Puff& p) { return p.Live; }));
}

int SmokePool::Admit(common::Rng& cosmetic) const {
  const int n = FirstFree();
  // Only one request in four makes a puff.
  if (n < 0 || cosmetic.below(20) <= 14) return -1;
  return n;
}

void SmokePool::Start(int n, int x, int y, float driftY) {
  // A puff beyond the effect range is freed at once.
  if (x < kSmokeLeftmostX || x > kSmokeRightmostX) return;
  Puff& p = puffs_[static_cast<std::size_t>(n)];
  p.Live = true;
  p.Life = kLife;
  p.DriftY = driftY;
  const float left = static_cast<float>(x), top = static_cast<float>(y);
  // The corners are in strip order, which Draw relies on when it spreads them and builds the
  // triangle strip.
  p.Corners = {kit::Point{left, top}, kit::Point{left + kSmokeSize, top},
               kit::Point{left, top + kSmokeSize}, kit::Point{left + kSmokeSize, top + kSmokeSize}};
}

void SmokePool::SpawnAt(common::Rng& cosmetic, int lookAhead, int x, int y) {
  const int n = Admit(cosmetic);
  if (n < 0) return;
  // Example: x 400, lookAhead 40 and a roll of 20 give 364; Draw adds the look-ahead back, placing
  // the puff at 404.
  const int px = x + cosmetic.below(32) - lookAhead - 16;
  const int py = y + cosmetic.below(32) - 16;
  Start(n, px, py, -2);
}

void SmokePool::SpawnAtUnit(common::Rng& cosmetic, int lookAhead, int spriteX, int spriteY,
                            int halfWidth, bool rising) {
  const int n = Admit(cosmetic);
  if (n < 0) return;
  // The roll spreads the puff across the sprite's width; the look-ahead is taken off as in
  // SpawnAt.
  const int px = spriteX + cosmetic.below(2 * halfWidth) - lookAhead - 16;
  Start(n, px, spriteY, rising ? -2 : 0);
}

void SmokePool::Draw(kit::Surface& target, const kit::Texture& smoke, const ScreenMotion& motion,
                     const kit::SamplingOptions& sampling) {
  const kit::Pixel colour = kit::MakePixel(85, 85, 85, 85);
  const float dx = static_cast<float>(-motion.StepX);
  for (std::size_t n = 0; n < puffs_.size(); ++n) {
    Puff& p = puffs_[n];
    if (!p.Live) continue;
    const float dy = p.DriftY + static_cast<float>(motion.CameraDY);
    for (int c = 0; c < 4; ++c) {
      // Left corners move 0.5 left and right ones 0.5 right, top ones up and bottom ones down, so
      // the square grows by one pixel each way per frame.
      p.Corners[c].x += dx + (c % 2 == 0 ? -kSpread : kSpread);
      p.Corners[c].y += dy + (c < 2 ? -kSpread : kSpread);
    }
    --p.Life;
    const float left = p.Corners[0].x;
    // A puff is tested after it moves and ages. One whose life reaches 0, or whose left edge
    // leaves the range, is freed without being drawn that frame.
    if (p.Life <= 0 || left < kSmokeLeftmostX || left > kSmokeRightmostX) {
      p = Puff{};
      continue;
    }
    // Corners are stored without the look-ahead, which is added only at draw time.
    const float shift = static_cast<float>(motion.LookAhead);
    const kit::Vertex quad[4] = {
        {p.Corners[0].x + shift, p.Corners[0].y, colour, 0, 0},
        {p.Corners[1].x + shift, p.Corners[1].y, colour, 1, 0},
        {p.Corners[2].x + shift, p.Corners[2].y, colour, 0, 1},
        {p.Corners[3].x + shift, p.Corners[3].y, colour, 1, 1},
    };
    // Alternate records use additive or darkening blends, which mixes light and dark puffs.
    kit::DrawTriangleStrip(target, &smoke, quad, n % 2 == 1 ? kit::Blend::Add : kit::Blend::Darken,
                           sampling);
  }
}

}  // namespace avn::battle
