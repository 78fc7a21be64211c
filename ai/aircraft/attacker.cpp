// Attackers: dive and level bombing runs, and the low torpedo runs of
// attackers and bombers over water.
#include <algorithm>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"
#include "terrain/map_terrain.h"

namespace avn::ai {

namespace {

using world::Sign;

enum RunMode { kFar = 0, kApproach = 1, kRun = 2, kPassing = 3, kLeaving = 4 };
enum RunPhase { kLevel = 0, kDiving = 1, kPullingOut = 2 };

constexpr int kLowTurnHeight = 151;
constexpr int kWaterAhead = 450;

// Heading for the target: moving toward it, or standing. (A third way of
// heading for it that the run could test is never set, so it is left out.)
bool HeadsFor(const TAct& u, const Bearing& b) {
  return u.Vx == 0 || Sign(u.Vx) == b.dirX;
}

// The run is over: level flight out the way it leaves (never 0 here).
void FlyLeavingRun(Pilot& p) {
  p.u.RunPhase = kLevel;
  FlyOn(p, p.u.ExitDirection, kLowTurnHeight);
  if (p.u.Wandering != 0) ClearRunState(p.u);
}

void FlyFarRun(Pilot& p, const Bearing& b) {
  TAct& u = p.u;
  u.RunPhase = kLevel;
  u.StickX = p.Reversing() ? -u.Facing : b.dirX;
  if (u.EnemyFighterNear != 0) {
    JinkOnApproach(p);
  } else {
    HoldAltitude(p);
  }
  if (u.MoveVx != 0 && u.StickX == -Sign(u.MoveVx)) u.StickY = -1;
}

void FlyPassing(Pilot& p) {
  p.u.RunPhase = kLevel;
  p.u.StickX = p.u.Facing;
  p.u.StickY = p.RandomStick();
}

// Steps every run ends with: the ceiling, firing at fighters, pulling up,
// a standing start, threat and the leave decision.
void FinishRun(Pilot& p, const Bearing& b, int mode, int ceiling, bool pullUpRule) {
  TAct& u = p.u;
  if (u.Y < ceiling && u.StickY < 0) u.StickY = 1;
  if (u.EnemyFighterNear != 0) DecideFire(p.ctx, p.slot);
  if (pullUpRule && (MustPullUp(p) || (p.Reversing() && !CanTurn(p, kLowTurnHeight)))) {
    u.StickY = -1;
  }
  if (u.Vx == 0) {
    u.Turning = 0;
    u.StickX = b.dirX;
  }
  u.Threat = std::max(0, u.Threat - 1);
  if (mode != kRun && p.OnTurn(30)) DecideLeave(p.ctx, p.slot);
}

void DiveRun(Pilot& p, const Bearing& b, const TAct& target, int hazard) {
  TAct& u = p.u;
  const TFig& tt = p.TypeOf(target);
  const int s = p.Skill();
  const bool bombAbout = p.Has(TAIFactor::BombAbout);
  const int length = std::max(32, tt.Width);
  const int fall = FallTime(u.Y, u.Vy);
  const int impact = fall * ((u.MoveVx - target.Vx) / 100 + u.Facing) + tt.HalfWidth;
  u.Turning = 0;
  if (u.RunPhase != kPullingOut) {
    u.StickX = 0;
    u.StickY = -Sign(u.Vy - 50);
  }
  if (u.Vy >= 1) {
    if (u.RunPhase == kDiving) {
      u.StickX = 0;
      u.StickY = 1;
      if (u.Vy > (bombAbout ? 150 : 150 + 50 * s * (s - 1))) u.StickY = -1;
      const bool diveBomber = p.t.DiveBomber != 0;
      if (u.Y > (diveBomber ? 360 : 360 - p.t.TurnSpan)) {
        u.RunPhase = kPullingOut;
      } else if (u.Y > 100 - 30 * hazard && u.Vy > 150 - 45 * hazard) {
        // Low and fast enough to aim: release over the target, else steer the
        // impact point onto it. Above that it keeps diving, or a pilot already
        // at top speed would level out and never come down to release.
        const int j = 10 * hazard * hazard - 10 * s + 50;
        const int aim = impact + u.AimOffset;
        if (aim >= -b.dx - j && aim <= j + length - b.dx) {
          u.SubRequest = 1;
        } else {
          u.StickX = u.Facing;
          if (p.AtTopSpeed()) u.StickY = -1;
        }
      }
    } else if (u.RunPhase == kLevel) {
      const int aim = impact - u.Vx / 20;
      const int low = tt.HalfWidth + 10 * s - b.dx - 10 * hazard - 90;
      const int high = 10 * hazard + length - tt.HalfWidth - 10 * s - b.dx + 90;
      if (aim < low || aim > high) {
        u.StickX = u.Facing;
        if (p.AtTopSpeed()) u.StickY = -1;
      } else if (hazard < 2 || u.Y < 1) {
        u.RunPhase = kDiving;
      } else {
        u.SubRequest = 1;
      }
    }
  }
  if (u.RunPhase == kPullingOut) {
    u.StickY = -1;
    u.StickX = Sign(u.Vx);
  }
  if (u.Y >= 251 && u.RunPhase != kDiving) u.StickY = -1;
}

// A Kamikaze keeps its load and flies into the target.
void Ram(Pilot& p) {
  TAct& u = p.u;
  u.SubRequest = 0;
  if (u.RunPhase == kLevel) return;
  u.StickX = u.Facing;
  if (u.RunPhase == kPullingOut || p.Random(3) < 2) u.StickY = 1;
}

// Torpedo runs need open water 450 pixels before the target.
bool WaterBefore(const Pilot& p, const TAct& target, int dirX) {
  const int centre = target.X + target.HalfWidth;
  return p.ctx.terrain.CodeAt(centre - kWaterAhead * dirX) < terrain::kCodeBank;
}

void FlyTorpedo(world::BattleContext& ctx, int slot, bool bomber) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TFig& t = p.t;
  EndReversal(p);
  const int k = p.TargetSlot();
  const TAct& target = p.Unit(k);
  const TFig& tt = p.TypeOf(target);
  const Bearing b = BearingOf(p, k);
  if (target.State != world::stGround) u.TargetLocked = 0;
  // Bombers' crews are steadier the calmer their pilot.
  const int s = bomber ? (p.Temper() + 6) / 3 : p.Skill();
  const int accel = t.Accel + 1;

  int mode;
  if (u.ExitDirection != 0) {
    mode = kLeaving;
  } else if (!WaterBefore(p, target, b.dirX) || !p.Flying() ||
             std::abs(u.MoveVx) * 5 / accel - 200 * s - u.Y + 1900 < std::abs(b.dx)) {
    mode = kFar;
  } else if (!HeadsFor(u, b)) {
    mode = bomber ? kLeaving : kPassing;
  } else if (std::abs(b.dx) > (bomber ? 650 : 800) - 30 * s ||
             (!bomber && u.Y < 10 * s + 340)) {
    mode = kApproach;
  } else {
    mode = u.Reloads[4] > 0 ? kPassing : kRun;
  }

  if (FlyHome(p)) return;

  bool pullUpRule = true;
  switch (mode) {
    case kFar: FlyFarRun(p, b); break;
    case kPassing: FlyPassing(p); break;
    case kLeaving:
      if (u.ExitDirection != 0) {
        FlyLeavingRun(p);
      } else {
        // A bomber that has passed its target turns back for another run.
        u.ExitDirection = b.dirX != 0 ? b.dirX : u.Facing;
        FlyLeavingRun(p);
        u.ExitDirection = 0;
      }
      break;
    case kApproach:
      u.StickX = b.dirX;
      if (bomber) {
        u.StickY = u.Vy < (415 - 3 * p.Temper() - u.Y) * (s + 2) ? 1 : -1;
        u.AimOffset = s == 5 ? 0 : (p.Random(800) - 400) / (s + 1);
      } else {
        if (s < 4) {
          u.StickY = u.Y < 445 - p.Random(5 * p.Temper() + 9) && u.Vy <= 350 ? 1 : -1;
          if (p.Random(11) < 4 - s) pullUpRule = false;
        } else {
          u.StickY = u.Vy < (415 - u.Y) * (s + 2) ? 1 : -1;
        }
        u.AimOffset = (p.Random(800) - 400) / (s + 2);
      }
      break;
    default: {
      pullUpRule = false;
      const int half = std::min(64, tt.HalfWidth);
      u.StickX = b.dirX;
      u.StickY = -Sign(u.Vy + 8 * s - 110);
      if (p.Height() <= 5) u.StickY = -1;
      if (u.Vy >= 0 && u.Vy <= 100) {
        const int aim = std::abs(b.dx - target.MoveVx) + u.AimOffset;
        const int low = (bomber ? 300 : 290) - half;
        const int high = half + (bomber ? 340 : 320);
        const int lowest = bomber ? 10 * s + 350 : 10 * s + 340;
        if (aim >= low && aim <= high && u.Y > lowest) u.SubRequest = 1;
      }
      break;
    }
  }
  FinishRun(p, b, mode, 50 - 20 * t.ClimbRating - 10 * p.Temper(), pullUpRule);
}

}  // namespace

void FlyAttacker(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TFig& t = p.t;
  EndReversal(p);
  const int k = p.TargetSlot();
  const TAct& target = p.Unit(k);
  const Bearing b = BearingOf(p, k);
  const int hazard = (p.Has(TAIFactor::BombAbout) ? 8 : 0) + (u.EnemyFighterNear != 0 ? 1 : 0) +
                     (t.DiveBomber == 0 ? 1 : 0);
  if (target.State != world::stGround) u.TargetLocked = 0;
  const int s = p.Skill();
  const int accel = t.Accel + 1;

  int mode;
  if (u.ExitDirection != 0) {
    mode = kLeaving;
  } else if (std::abs(b.dx) > t.TopSpeed * (24 - 2 * s) / accel) {
    mode = kFar;
  } else if (!HeadsFor(u, b)) {
    mode = kPassing;
  } else if (std::abs(u.MoveVx) * 5 / accel - 100 * (t.DiveBomber != 0 ? 1 : -1) + 450 <
                 std::abs(b.dx) ||
             !p.Flying()) {
    mode = kApproach;
  } else {
    mode = kRun;
  }

  if (FlyHome(p)) return;

  switch (mode) {
    case kFar: FlyFarRun(p, b); break;
    case kPassing: FlyPassing(p); break;
    case kLeaving: FlyLeavingRun(p); break;
    case kApproach: {
      u.StickX = b.dirX;
      u.StickY = -Sign(u.Vy + 100);
      if (hazard == 0) {
        if (u.Y > 10 * p.Temper() - 50 * s + 150) {
          u.StickY = -1;
        } else if (s < 4) {
          u.StickY = 1;
        }
      } else if (u.Y < -100) {
        u.StickY = 1;
      }
      const int airspeed = std::abs(u.MoveVx);
      if (p.Has(TAIFactor::BombAbout)) {
        if (airspeed > 500) u.StickX = -b.dirX;
      } else {
        const int sameWay = Sign(target.Vx) == Sign(u.Vx) ? 1 : -1;
        if (airspeed > std::max(50 * sameWay + t.TopSpeed / 3, t.StallSpeed + t.Accel)) {
          u.StickX = -b.dirX;
        }
      }
      u.AimOffset = p.Random(120 - 15 * s) * p.RandomSign();
      break;
    }
    default: DiveRun(p, b, target, hazard); break;
  }
  FinishRun(p, b, mode, -50 - 20 * t.ClimbRating - 10 * p.Temper(), true);
  if (mode == kRun && p.Has(TAIFactor::Kamikaze)) Ram(p);
}

void FlyTorpedoAttacker(world::BattleContext& ctx, int slot) {
  FlyTorpedo(ctx, slot, false);
}

void FlyTorpedoBomber(world::BattleContext& ctx, int slot) {
  FlyTorpedo(ctx, slot, true);
}

}  // namespace avn::ai
