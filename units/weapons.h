// The weapon table: every gun, shell, bomb, torpedo and rocket a unit fires.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace avn::units {

inline constexpr int kWeaponCount = 43;

// Sub-weapon indices; a unit's SubStock at that index says how many it gets.
inline constexpr int kWeaponApBomb = 30;  // fighters and attackers
inline constexpr int kWeaponBomb = 31;    // bombers
inline constexpr int kWeaponTorpedo = 32;
inline constexpr int kWeaponRocket = 37;
inline constexpr int kWeaponRepairPack = 40;

// WeaponFlags bits.
enum WeaponFlag : std::uint16_t {
  wfExplosive = 1u << 2,
  wfArmourPiercing = 1u << 3,
  wfTorpedo = 1u << 4,
  wfFiredUpward = 1u << 6,
  wfAcceleratingRocket = 1u << 7,
  wfAimedByRange = 1u << 8,
  wfRifle = 1u << 9,
  wfRepairPack = 1u << 10,
};

// What a weapon's WeaponKind says about how it is fired.
inline constexpr int kKindForward = 0;  // forward gun or rocket
inline constexpr int kKindAimed = 1;    // flexible or anti-aircraft gun
inline constexpr int kKindCannon = 2;   // cannon shell
inline constexpr int kKindDropped = 3;  // bomb or torpedo

struct TBulS {
  std::string Name;
  int Graphic = 0;
  int SubWeaponKind = 0;  // 0 bomb, 1 torpedo, 2 rocket, 5 repair pack
  int FireSound = 0;
  int Speed = 0;  // pixels per frame
  int Elevation = 0;
  int ElevationStep = 0;
  int Reload = 0;  // frames between shots
  int Damage = 0;
  int Life = 0;        // frames
  int WeaponKind = 0;  // 0 forward gun, 1 flexible or AA gun, 2 cannon, 3 dropped
  int Drag = 0;        // top-speed penalty of one carried sub-weapon
  float Scale = 0;
  std::uint8_t Ballistic = 0;
  std::uint8_t RifleFire = 0;
  int Unused1 = 0;
  int Unused2 = 0;
  int HitMark = 0;
  int MinRange = 0;
  int AimRange = 0;
  std::uint16_t WeaponFlags = 0;
};

using WeaponTable = std::array<TBulS, kWeaponCount>;

// Target columns of the hit permission table.
enum HitColumn : int {
  hcSameAir,
  hcSameSurface,
  hcEnemyAir,
  hcEnemySurface,
  hcNeutralAir,
  hcNeutralSurface,
};

// Indexed by WeaponKind, then HitColumn; a value above 0 allows the hit.
using HitPermissionTable = std::array<std::array<int, 6>, 4>;

// The table BuildWeaponTable gives.
const HitPermissionTable& StandardHitPermission();

void BuildWeaponTable(WeaponTable& weapons, HitPermissionTable& hitPermission);

}  // namespace avn::units
