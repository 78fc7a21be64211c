/*
 * Keeps the decorative sky. Build fills either the clouds or the wind streaks from the cosmetic
 * Rng, depending on the level. Move shifts them once per battle frame, and Draw queues the clouds
 * as textured quads. After Build, only one of the two lists is non-empty. Until Build runs, both
 * lists are empty, so Move and Draw do nothing.
 */
#include "presentation/battle/sky_layers.h"

#include <algorithm>
#include <cmath>

namespace avn::battle {

namespace {

constexpr int kCloudTexture = 128;
constexpr int kSmallestCloud = 256;  // with one level of clouds
// A thing that has left the screen comes back with this chance a frame.
constexpr int kReEntryChance = 10;

}  // namespace

// The option is clamped, so -1 gives streaks and 5 gives the two-level cloud setting.
SkyLayers::SkyLayers(int clouds) : level_(std::clamp(clouds, 0, 2)) {}

void SkyLayers::Build(common::Rng& cosmetic, int viewBottom) {
  clouds_.clear();
  streaks_.clear();
  if (level_ == 0) {
    streaks_.resize(kStreaks);
    for (WindStreak& s : streaks_) {
      s.X = cosmetic.below(640);
      s.Y = cosmetic.below(400);
      s.Depth = 1 + cosmetic.below(4);
    }
    return;
  }
  // With viewBottom 100, lowest is 330 and Y spans -100 to 229. From viewBottom 280 upward, Y
  // spans -100 to 429.
  const int lowest = viewBottom < 280 ? viewBottom + 230 : 530;
  clouds_.resize(static_cast<std::size_t>(kCloudsPerLevel * level_));
  for (Cloud& c : clouds_) {
    c.X = cosmetic.below(640);
    c.Y = cosmetic.below(lowest) - 100;
    c.Depth = 1 + cosmetic.below(10);
    // Farther clouds are smaller. Depth 1 scales by 10/11 and depth 10 by 10/20, so a raw 384
    // becomes 349 or 192.
    c.Width = (384 + cosmetic.below(384)) * 10 / (c.Depth + 10);
    c.Height = (192 + cosmetic.below(192)) * 10 / (c.Depth + 10);
    if (level_ == 1) {
      // At level 1, both sizes are raised to at least 256.
      c.Width = std::max(c.Width, kSmallestCloud);
      c.Height = std::max(c.Height, kSmallestCloud);
    }
    c.Phase = cosmetic.below(90);
    c.Texture = cosmetic.below(2);
  }
}

void SkyLayers::Move(kit::Surface& target, common::Rng& cosmetic, const SkyMotion& m) {
  for (Cloud& c : clouds_) {
    // Parallax by depth. With StepX 11, a depth-1 cloud moves -220/11 = -20 and a depth-10 cloud
    // moves -11. Integer division can leave a far cloud still on very small steps.
    c.X += -m.StepX * 20 / (c.Depth + 10);
    c.Y += m.CameraDY * 20 / (c.Depth + 10);
    ReEnterCloud(c, cosmetic, m);
  }
  const kit::Pixel faint = kit::MakePixel(17, 85, 85, 85);
  for (WindStreak& s : streaks_) {
    const kit::Vertex from{static_cast<float>(s.X), static_cast<float>(s.Y), faint};
    // With PlayerVx 800, a depth-1 streak moves -40 and a depth-4 streak -10. Vertical movement
    // happens only while the camera moves vertically.
    s.X += -m.PlayerVx / (s.Depth * 20);
    if (m.CameraDY != 0) s.Y += -m.PlayerVy / (s.Depth * 20);
    const kit::Vertex line[2] = {from, {static_cast<float>(s.X), static_cast<float>(s.Y), faint}};
    kit::DrawLineStrip(target, line, kit::Blend::Alpha);
    ReEnterStreak(s, cosmetic, m);
  }
}

void SkyLayers::ReEnterCloud(Cloud& c, common::Rng& cosmetic, const SkyMotion& m) {
  const bool leftBehindLeft = m.PlayerVx > 0 && c.X < -c.Width;
  const bool leftBehindRight = m.PlayerVx < 0 && c.X > c.Width + 640;
  // Exiting above also requires -CameraY to be below the cloud's height.
  const bool leftAbove = m.PlayerVy > 0 && c.Y < -c.Height && -m.CameraY < c.Height;
  const bool leftBelow = m.PlayerVy < 0 && c.Y > c.Height + 480;
  if (!(leftBehindLeft || leftBehindRight || leftAbove || leftBelow)) return;
  // Once off-screen, a thing returns with a 1 in 10 chance each frame, and it stays where it is
  // until then.
  if (cosmetic.below(kReEntryChance) != 0) return;
  // Lifts the new Y by however much the cloud is taller than ViewBottom.
  const int rise = std::max(c.Height - m.ViewBottom, 0);
  if (leftBehindLeft || leftBehindRight) {
    // The cloud comes back past the opposite edge, ahead of the player.
    c.X = leftBehindLeft ? c.Width + 640 : -c.Width;
    c.Y = cosmetic.below(530) - rise;
  } else {
    c.X = cosmetic.below(640);
    c.Y = leftAbove ? c.Height + 480 : -c.Height;
  }
  c.Texture = cosmetic.below(2);
}

void SkyLayers::ReEnterStreak(WindStreak& s, common::Rng& cosmetic, const SkyMotion& m) {
  const bool leftSide = (m.PlayerVx > 0 && s.X < 0) || (m.PlayerVx < 0 && s.X > 640);
  const bool leftEnd = (m.PlayerVy > 0 && s.Y < 0) || (m.PlayerVy < 0 && s.Y > 480);
  if (!(leftSide || leftEnd)) return;
  if (cosmetic.below(kReEntryChance) != 0) return;
  if (leftSide) {
    // Same as for clouds: the streak returns at the edge the player is flying towards.
    s.X = m.PlayerVx > 0 ? 640 : 0;
    s.Y = cosmetic.below(400);
  } else {
    s.Y = m.PlayerVy > 0 ? 400 : 0;
    s.X = cosmetic.below(640);
  }
}

void SkyLayers::Draw(kit::QuadBatcher& quads, const std::array<kit::Texture, 2>& textures,
                     const SkyMotion& m) const {
  for (const Cloud& c : clouds_) {
    int breath = 0;
    if (level_ == 2) {
      const double angle = c.Phase + m.BattleFrame / 50.0;
      // Only at level 2 does the width breathe. A 256-wide cloud swings by up to 5 × 256 / 64 = 20
      // pixels.
      breath = static_cast<int>(std::trunc(std::sin(angle) * 5 * c.Width / 64));
    }
    // Clouds fade as they rise; beyond the ends they stay clear or solid.
    const int alpha = std::clamp((m.ViewBottom - c.Y + 440) / 3, 0, 255);
    // Texture & 1 picks one of the two textures, and each size is scaled relative to the 128-pixel
    // texture.
    quads.quad(&textures[static_cast<std::size_t>(c.Texture & 1)],
               {0, 0, kCloudTexture, kCloudTexture}, static_cast<float>(c.X + m.LookAhead),
               static_cast<float>(c.Y), static_cast<float>(c.Width + breath) / kCloudTexture,
               static_cast<float>(c.Height) / kCloudTexture, 0, kit::MakePixel(alpha, 255, 255, 255),
               kLayer, kit::Blend::Premultiplied);
  }
}

}  // namespace avn::battle
