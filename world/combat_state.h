// What the fighting of a battle leaves in the world besides the units:
// the shots in flight and the player's tally.
#pragma once

#include <array>
#include <cstdint>

namespace avn::world {

// A shot, bomb, torpedo or rocket in flight. It lives in the screen
// coordinates of the battle view and is shifted each frame to follow it.
struct TProjectile {
  std::int32_t X = 0;  // screen pixels
  std::int32_t Y = 0;
  std::int32_t Weapon = 0;  // weapon table index; 0 is a free slot
  std::int32_t Vx = 0;      // pixels per frame
  std::int32_t Vy = 0;      // hundredths of a pixel per frame, downward
  std::int32_t Life = 0;    // frames left
  std::int32_t OwnerSide = 0;
  std::int32_t Owner = 0;  // the firing unit's slot

  bool operator==(const TProjectile&) const = default;
};

inline constexpr int kProjectileSlots = 301;
// The last slot is never handed out.
inline constexpr int kShotSlots = 300;

using ProjectilePool = std::array<TProjectile, kProjectileSlots>;

// The player's tally of the battle, read by the results.
struct BattleCounters {
  std::int32_t SoloKills = 0;
  std::int32_t SharedKills = 0;
  std::int32_t KillScore = 0;
  // Damage the player did to units of its own side.
  std::int32_t FriendlyFireDamage = 0;
  // The player's credit for damaging units that are not aircraft.
  std::int32_t GroundDamage = 0;

  bool operator==(const BattleCounters&) const = default;
};

}  // namespace avn::world
