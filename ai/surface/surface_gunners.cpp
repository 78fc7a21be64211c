/*
 * Aims the guns that track aircraft. GunnerStep acts only when some aimed weapon in a gun slot has
 * reloaded. FindGunnerTarget, which runs every third frame, picks the aircraft and sets the
 * world's FireMode, which GunnerStep then reads. AimAntiAircraft turns a fixed gun's turret toward
 * an aircraft, leading it by part of its speed.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/portable_math.h"
#include "ai/aircraft/pilot.h"
#include "ai/surface/surface_ai.h"

namespace avn::ai {

namespace {

constexpr int kGunnerPeriod = 3;
constexpr int kGunnerMaxRange = 360;
constexpr int kAntiAirRangeX = 319;
constexpr int kAntiAirRangeY = 479;

// Enemy fighters and bombers of the unit's side, or none.
common::UnitSet EnemyAircraft(const Pilot& p) {
  if (!world::HasSideRecords(p.u.Side)) return {};
  const world::TCamp& camp = p.w.Camps[p.u.Side];
  return camp.EnemyFighters | camp.EnemyBombers;
}

}  // namespace

void GunnerStep(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  bool ready = false;
  for (int k = 0; k < static_cast<int>(p.t.GunSlots.size()); ++k) {
    const int weapon = p.t.GunSlots[k];
    // Only weapon indexes from 1 up to the table's end count.
    if (weapon <= 0 || weapon >= static_cast<int>(ctx.weapons.size())) continue;
    if (ctx.weapons[weapon].WeaponKind == units::kKindAimed && p.u.Reloads[k] == 0) ready = true;
  }
  if (!ready) return;
  FindGunnerTarget(ctx, slot);
  if (p.w.FireMode > 0) p.u.FireRequest = 1;
}

void FindGunnerTarget(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  if (!p.OnTurn(kGunnerPeriod)) return;
  TAct& u = p.u;
  const int weapon = std::clamp(p.t.GunSlots[0], 0, static_cast<int>(ctx.weapons.size()) - 1);
  const int reach = ctx.weapons[weapon].Life * ctx.weapons[weapon].Speed;
  // Example: Life 20 and Speed 4 give a vertical reach of 80 and a horizontal one of min(4000,
  // 360) = 360. Only aircraft with DY from 0 to reach qualify, and the last in set order wins.
  const int across = std::min(reach * 50, kGunnerMaxRange);
  u.GunnerTarget = world::kNoTarget;
  EnemyAircraft(p).forEach([&](int i) {
    p.Measure(i);
    const int dy = u.DY[i];
    if (std::abs(u.CentreDX[i] + u.HalfWidth) >= across || dy < 0 || dy > reach) return;
    u.GunnerTarget = i;
    // FireMode is 2 when the unit is already firing.
    p.w.FireMode = u.FireRequest != 0 ? 2 : 1;
  });
}

void AimAntiAircraft(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  int aimed = -1;
  EnemyAircraft(p).forEach([&](int i) {
    p.Measure(i);
    // The last aircraft in range gets the aim; each one in range gives a burst when Random(10)
    // returns 0.
    if (std::abs(u.CentreDX[i]) > kAntiAirRangeX || std::abs(u.DY[i]) > kAntiAirRangeY) return;
    u.TargetUnit = i;
    aimed = i;
    if (p.Random(10) == 0) u.FireRequest = 1;
  });
  if (aimed < 0) return;
  // Leading the aircraft by a part of its speed.
  const long double lead =
      static_cast<long double>(p.Unit(aimed).Vx) / static_cast<long double>(p.Random(5) + 3);
  const long double across = static_cast<long double>(u.CentreDX[aimed]) - lead;
  const long double down = std::abs(static_cast<long double>(u.DY[aimed]));
  const long double degrees = common::Atan2L(across, down) * 180.0L / std::numbers::pi_v<long double>;
  // The 90 offset makes an across of 0 give 90; an angle outside 0 to 180 leaves the turret where
  // it was.
  const int angle = static_cast<int>(std::trunc(degrees + 90.0L));
  if (angle >= 0 && angle <= 180) u.GunAngle = angle;
}

}  // namespace avn::ai
