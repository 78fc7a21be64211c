/*
 * Chooses what a surface unit goes for and where a fleeing one runs. ChooseSurfaceTarget gathers
 * candidates from GroundTargetsOf, or, for Occupy units, from enemy waiting units, ships and
 * vehicles, and then locks one. It calls EscapeDirection for escapers, FindCaptureTarget for
 * occupiers and CentreZone for active defenders that found something. The escape direction, stored
 * in StickX, also limits which targets a fleeing unit considers.
 */
#include <algorithm>
#include <cstdlib>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"
#include "ai/surface/surface_ai.h"

namespace avn::ai {

namespace {

using world::Sign;
using world::TCamp;
using world::TCampEscFactor;

constexpr int kFarAway = 100000;
constexpr int kDefenceReach = 640;
constexpr int kDefenceHalfZone = 320;

const TCamp* OwnCamp(const world::World& w, int side) {
  return world::HasSideRecords(side) ? &w.Camps[side] : nullptr;
}

// Reach of the main gun (gun slot 1).
int MainGunReach(const Pilot& p) {
  const int weapon = p.t.GunSlots[1];
  if (weapon < 0 || weapon >= static_cast<int>(p.ctx.weapons.size())) return 0;
  return p.ctx.weapons[weapon].AimRange;
}

}  // namespace

int EscapeDirection(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  const TAct& u = p.u;
  const int mapWidth = ctx.terrain.MapWidth;
  // A zone that touches a map edge is what lets a unit run off that way.
  const bool reachesLeft = u.ZoneLeft < 1;
  const bool reachesRight = u.ZoneRight >= mapWidth;
  const int c = Sign(u.ZoneLeft - u.X);
  int e = 1;
  // A zone ending short of the right edge runs left; otherwise the unit runs right, except that a
  // zone covering both edges runs opposite Sign(ZoneLeft - X).
  if (u.ZoneRight < mapWidth) {
    e = -1;
  } else if (reachesLeft) {
    e = -c;
  }
  const TCamp* camp = OwnCamp(p.w, u.Side);
  const world::CampEscFactorSet escape = camp ? camp->Escape : world::kDefaultEscape;
  // The result seen from the unit's own side.
  const int result = u.Side == world::kPlayerSide ? p.w.TimeResult : -p.w.TimeResult;
  // Leaving is allowed on success with Succeed, on failure with fail, and always with HTF. When
  // leaving is not allowed, or the zone touches neither edge, the stick opposes the velocity,
  // which is 0 for a stopped unit. GoLeft and GoRight override everything, with GoRight checked
  // last.
  const bool mayLeave = (escape.has(TCampEscFactor::Succeed) && result == 1) ||
                        (escape.has(TCampEscFactor::fail) && result == -1) ||
                        escape.has(TCampEscFactor::HTF);
  if ((!reachesLeft && !reachesRight) || !mayLeave) e = -Sign(u.Vx);
  if (p.Has(TAIFactor::GoLeft)) e = -1;
  if (p.Has(TAIFactor::GoRight)) e = 1;
  return e;
}

void FindCaptureTarget(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  u.CaptureTarget = 0;
  const TCamp* camp = OwnCamp(p.w, u.Side);
  if (!camp) return;

  int low = u.ZoneLeft;
  int high = u.ZoneRight;
  // ActiveDefense searches the 640 pixels left of the unit's centre up to that centre; an escaper
  // searches only on its stick's side.
  if (p.Has(TAIFactor::ActiveDefense)) {
    low = u.X + u.HalfWidth - kDefenceReach;
    high = u.X + u.HalfWidth;
  } else if (p.Has(TAIFactor::Escaper)) {
    if (u.StickX < 0) high = u.X;
    if (u.StickX > 0) low = u.X;
  }

  int best = kFarAway;
  const int last = std::min(p.w.HighestUnit, world::kUnitSlots - 1);
  // Slot 0 is the player's aircraft, and 0 means "no capture target".
  for (int i = 1; i <= last; ++i) {
    const TAct& c = p.Unit(i);
    const TFig& ct = p.TypeOf(c);
    const bool enemyBase = camp->EnemyGround.contains(i);
    const bool runway = ct.TypeFlags.has(TypeFlag::Runway) && c.State == world::stGround &&
                        c.Side != u.Side;
    // Enemy bases and enemy runways on the ground qualify, surface movers never; ties keep the
    // lower slot.
    if (!(enemyBase || runway) || ct.MoveClass == units::kMoveSurface) continue;
    if (c.X < low || c.X > high) continue;
    const int dx = std::abs((u.X + u.HalfWidth) - (c.X + c.HalfWidth));
    if (dx < best) {
      best = dx;
      u.CaptureTarget = static_cast<std::int16_t>(i);
    }
  }
}

void CentreZone(world::BattleContext& ctx, int slot) {
  world::ActivationContext activation = world::ActivationOf(ctx);
  world::SetUpSurfaceZone(activation, slot);
  TAct& u = ctx.world.Units[slot];
  // Example: a zone from 0 to 2000 with X 1500 becomes 1180 to 1820.
  u.ZoneLeft = std::max(u.ZoneLeft, u.X - kDefenceHalfZone);
  u.ZoneRight = std::min(u.ZoneRight, u.X + kDefenceHalfZone);
}

void ChooseSurfaceTarget(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TCamp* camp = OwnCamp(p.w, u.Side);
  if (!camp) return;
  const int reach = MainGunReach(p);

  u.CaptureTarget = 0;
  u.TargetLocked = 0;
  int best = kFarAway;
  common::UnitSet candidates = GroundTargetsOf(p.w, slot).attackable;

  bool standing = false;
  if (p.Has(TAIFactor::Escaper)) {
    u.StickX = EscapeDirection(ctx, slot);
    // An escaper whose escape direction is 0 stands still and looks for no base.
    standing = u.StickX == 0;
  }
  if (p.Has(TAIFactor::Occupy) && !standing) {
    FindCaptureTarget(ctx, slot);
    candidates = (camp->EnemyWaiting | camp->EnemyShips | camp->EnemyVehicles) - camp->EnemyAboard;
  }
  const TAct& player = world::Player(p.w);
  // Slot 0, the player's aircraft, becomes a candidate while it is on the ground for an enemy
  // side.
  if (player.State == world::stOnGround && player.Side != u.Side) candidates.add(0);

  // Supply units lock nothing.
  if (!p.t.TypeFlags.has(TypeFlag::Supply)) {
    int nearest = -1;
    int pick = -1;
    int k = 1;
    const bool fleeing = p.Has(TAIFactor::Escaper) && !p.Has(TAIFactor::freeze);
    candidates.forEach([&](int i) {
      const TAct& c = p.Unit(i);
      // Candidates must lie within the zone widened by gun reach and must not be airborne; a
      // fleeing unit takes only those on its stick's side.
      if (c.X < u.ZoneLeft - reach || c.X > u.ZoneRight + reach) return;
      if (c.Factors.has(TActFactor::AirBorne)) return;
      if (fleeing && Sign(c.X - u.X) != u.StickX) return;
      p.Measure(i);
      const int dx = std::abs(u.CentreDX[i]);
      if (dx < best) {
        best = dx;
        nearest = i;
      }
      // The n-th candidate within gun reach replaces pick when Random(n) is 0, and k ends one
      // above their count.
      if (dx < reach && p.Random(k) == 0) {
        pick = i;
        ++k;
      }
    });
    if (nearest >= 0) {
      u.TargetLocked = 1;
      // TargetUnit still holds the previous target here. If that unit has locked onto this one,
      // the nearest is kept; otherwise the random pick wins when Random(k) is above 0.
      const TAct& current = p.Unit(p.TargetSlot());
      const bool lockedOnUs = current.TargetUnit == slot && current.TargetLocked != 0;
      const bool takePick = !lockedOnUs && p.Random(k) > 0;
      u.TargetUnit = takePick && pick >= 0 ? pick : nearest;
    }
  }

  // Active defenders that found a target or base recentre their zone on where they stand.
  if (p.Has(TAIFactor::ActiveDefense) && (u.TargetLocked != 0 || u.CaptureTarget != 0)) {
    CentreZone(ctx, slot);
  }
}

}  // namespace avn::ai
