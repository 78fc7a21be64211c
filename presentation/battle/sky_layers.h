// The sky in front of the background: drifting clouds at several depths,
// or, with clouds switched off, faint wind streaks.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/rng.h"
#include "presentation/kit/quads.h"

namespace avn::battle {

// What the sky follows each frame: the camera and the player's flight.
struct SkyMotion {
  int StepX = 0;
  int CameraDY = 0;
  int CameraY = 0;
  int ViewBottom = 0;
  int LookAhead = 0;
  int PlayerVx = 0;
  int PlayerVy = 0;
  int BattleFrame = 0;
};

struct Cloud {
  int X = 0;
  int Y = 0;
  int Depth = 1;  // 1..10, higher is farther
  int Width = 0;
  int Height = 0;
  int Texture = 0;
  int Phase = 0;
};

struct WindStreak {
  int X = 0;
  int Y = 0;
  int Depth = 1;  // 1..4
};

class SkyLayers {
 public:
  static constexpr int kCloudsPerLevel = 7;
  static constexpr int kStreaks = 15;
  static constexpr int kLayer = 25;

  // clouds: the option "Clouds", 0 (streaks), 1 or 2.
  explicit SkyLayers(int clouds);

  // Battle start: a new sky for a view whose bottom is at viewBottom.
  void Build(common::Rng& cosmetic, int viewBottom);

  // One battle frame: clouds drift with the camera by their depth, or the
  // streaks with the player's speed (each streak is drawn as it moves, so
  // it lands on the target at once); then, now and then, what has left the
  // screen comes back on the side the player flies towards.
  void Move(kit::Surface& target, common::Rng& cosmetic, const SkyMotion& motion);
  // Queues the cloud quads.
  void Draw(kit::QuadBatcher& quads, const std::array<kit::Texture, 2>& textures,
            const SkyMotion& motion) const;

  std::span<const Cloud> clouds() const { return clouds_; }
  std::span<const WindStreak> streaks() const { return streaks_; }
  int level() const { return level_; }

 private:
  void ReEnterCloud(Cloud& c, common::Rng& cosmetic, const SkyMotion& motion);
  void ReEnterStreak(WindStreak& s, common::Rng& cosmetic, const SkyMotion& motion);

  int level_;
  std::vector<Cloud> clouds_;
  std::vector<WindStreak> streaks_;
};

}  // namespace avn::battle
