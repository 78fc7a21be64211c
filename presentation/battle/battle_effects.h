// Short-lived things over the battle: the effect sprites (puffs, sparks,
// flames, explosions, damage and repair numbers) and the smoke puffs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/rng.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"

namespace avn::battle {

// The camera's movement this frame and the values effects are placed by.
struct ScreenMotion {
  int StepX = 0;           // the player's StepX
  int CameraDY = 0;
  int LookAhead = 0;
  int LookAheadDelta = 0;
  int ViewBottom = 0;
};

class EffectPool {
 public:
  static constexpr int kRecords = 1200;
  static constexpr int kFirstSlot = 1800;
  static constexpr int kLayer = 22;
  // Requests outside this range of screen X are dropped.
  static constexpr int kLeftmostX = -320;
  static constexpr int kRightmostX = 960;

  struct Record {
    int Kind = 0;  // 0 free
    int DriftX = 0;
    int DriftY = 0;
    int Life = 0;
    int Size = 0;  // flames and explosions
  };

  // Frees every record and hides its slot.
  void Clear(kit::SpriteRegistry& sprites);

  // SpawnEffect: kind (1 puff, 2 spark, 4 flame, 5 explosion, 6 damage
  // number, 7 repair number) at screen (x, y). sourceVx gives a spark its
  // direction; value is the size of an explosion or the number shown.
  // (unitVx, unitVy) are the speeds of the unit being processed, which a
  // repair number drifts with. False when nothing was created.
  bool Spawn(kit::SpriteRegistry& sprites, common::Rng& cosmetic, const ScreenMotion& motion,
             int kind, int x, int y, int sourceVx, int value, int unitVx, int unitVy);

  // One frame: every live effect moves with its drift and the camera,
  // blinks, animates and ages; flames and explosions queue their quads.
  void Update(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads, const kit::Texture& explosion,
              kit::Blend smokeBlend, const ScreenMotion& motion);

  int live() const { return live_; }
  const Record& record(int n) const { return records_[static_cast<std::size_t>(n)]; }

 private:
  std::array<Record, kRecords> records_{};
  int live_ = 0;
};

class SmokePool {
 public:
  static constexpr int kLife = 60;

  struct Puff {
    bool Live = false;
    int Life = 0;
    float DriftY = 0;
    // Top-left, top-right, bottom-left, bottom-right, in screen
    // coordinates without the look-ahead.
    std::array<kit::Point, 4> Corners{};
  };

  // `records`: 30 x (Clouds + 1), or 0 when smoke is switched off.
  explicit SmokePool(int records);

  void Clear();

  // SpawnSmoke at a point of the screen (mode 1): the puff rises.
  void SpawnAt(common::Rng& cosmetic, int lookAhead, int x, int y);
  // SpawnSmoke at a unit's sprite (mode 0): `rising` unless the unit's own
  // motion leaves the trail.
  void SpawnAtUnit(common::Rng& cosmetic, int lookAhead, int spriteX, int spriteY, int halfWidth,
                   bool rising);

  // Moves, spreads and ages every puff, then draws the live ones: odd
  // records add light, even ones darken.
  void Draw(kit::Surface& target, const kit::Texture& smoke, const ScreenMotion& motion,
            const kit::SamplingOptions& sampling);

  int size() const { return static_cast<int>(puffs_.size()); }
  int live() const;
  const Puff& puff(int n) const { return puffs_[static_cast<std::size_t>(n)]; }

 private:
  // The record a request takes, or -1 when it makes no puff.
  int Admit(common::Rng& cosmetic) const;
  void Start(int n, int x, int y, float driftY);
  int FirstFree() const;

  std::vector<Puff> puffs_;
};

}  // namespace avn::battle
