// Fighter manoeuvres: far approach, chase, head-on pass, a target behind,
// leaving and drifting, then the checks every fighter makes each step.
#include <algorithm>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"

namespace avn::ai {

namespace {

using world::Sign;

enum FighterMode { kFar = 0, kChase = 1, kHeadOn = 2, kBehind = 3, kLeaving = 4, kDrifting = 5 };

constexpr int kTurnHeight = 51;

bool EnemyHasAircraft(const Pilot& p) {
  if (p.u.Side < 0 || p.u.Side >= world::kSideRecords) return false;
  const world::TCamp& camp = p.w.Camps[p.u.Side];
  return !camp.EnemyFighters.empty() || !camp.EnemyBombers.empty();
}

// Vertical evasion with enemy fighters about: a random height, or keep the
// climb or dive under way while it is slow.
int EvasiveVertical(const Pilot& p, int slowLimit) {
  const TAct& u = p.u;
  return std::abs(u.Vy) < slowLimit ? Sign(u.Vy) : Sign(p.Random(300) - u.Y);
}

// Fly slower than a target ahead when closing on it, faster when falling back.
void MatchSpeed(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const int dx = std::abs(b.dx);
  if (std::abs(u.MoveVx) >= std::abs(target.MoveVx) && dx >= 70 && dx <= 350) {
    u.StickX = std::abs(u.MoveVx) > p.t.StallSpeed + 3 * p.t.Accel ? -b.dirX : b.dirX;
  }
}

void FlyFar(Pilot& p, const Bearing& b, bool onTail) {
  TAct& u = p.u;
  const bool away = u.Vx != 0 && Sign(u.Vx) != b.dirX;
  if (away) {
    if (p.Reversing()) {
      u.StickX = -u.Facing;
    } else if (CanTurn(p, kTurnHeight)) {
      p.StartReversal();
    } else {
      u.StickY = -1;
    }
  } else {
    u.StickX = b.dirX;
    const bool keepHeight = std::abs(b.dx) > 1199 || p.CarriesRockets() ||
                            (!u.Outguns && !u.GroundTarget && !u.TargetAttacks);
    if (keepHeight) {
      HoldAltitude(p);
    } else {
      u.StickY = b.dirY;
      if (Sign(u.Vy) == b.dirY && std::abs(u.Vy) > 6 * std::abs(b.dy)) u.StickY = -b.dirY;
    }
  }
  if (u.EnemyFighterNear != 0) {
    u.StickY = EvasiveVertical(p, 100 * p.Skill() + 300);
    if (p.Skill() > 2) u.StickY = p.RandomStick();
  }
  const int side = u.Side;
  if (onTail && side >= 0 && side < world::kSideRecords && p.w.Camps[side].Aggression > 0) {
    u.RollRequest = 1;
  }
  if (MustPullUp(p) || u.Stalled != 0 || u.Y > 405 - p.t.TurnDrop) u.StickY = -1;
}

void FlyChase(Pilot& p, const Bearing& b, const TAct& target, bool onTail) {
  TAct& u = p.u;
  const TFig& tt = p.TypeOf(target);
  const bool oblique = p.t.TypeFlags.has(TypeFlag::ObliqueGuns);
  u.StickY = b.dirY;
  u.StickX = u.Facing;
  if (Sign(u.Vy) == b.dirY && std::abs(b.dy) < std::abs((u.Vy - target.Vy) / 2)) {
    u.StickY = -u.StickY;
  }
  if (p.Skill() > 2 || oblique) {
    CheckGunSolution(p.ctx, p.slot);
  } else {
    MeasureAim(p.ctx, p.slot);
  }
  const long double aim = u.SightAngle - u.GunAngle;
  if (p.Skill() == 5 || (p.Random(7) < p.Skill() && std::abs(aim) > 18 - 2 * p.Skill())) {
    u.StickY = SignOf(aim + 1);
  }
  const int reach = std::min(20 * p.Skill() + 230, p.t.MaxGunReach);
  if (std::abs(b.dx) - tt.HalfWidth > reach) {
    u.FireRequest = 0;
    if (onTail && (target.RollTimer > 0 || u.Faster == 0)) u.RollRequest = 1;
  } else {
    if (p.Skill() < 4 && !oblique && Sign(u.Vy) == b.dirY && 2 * std::abs(b.dy) < std::abs(b.dx) &&
        std::abs(target.Vy) < std::abs(u.Vy)) {
      u.FireRequest = 1;
    }
    if (p.Skill() > 3) {
      MatchSpeed(p, b, target);
      if (target.State == world::stFlying && target.AIRole == units::kRoleAttacker &&
          std::abs(b.dx) < 10 * p.Temper() + 150 && !p.Reversing() && CanTurn(p, kTurnHeight)) {
        p.StartReversal();
      }
    }
  }
  if (p.Reversing()) u.StickX = -Sign(u.Vx);
}

void FlyHeadOn(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const bool oblique = p.t.TypeFlags.has(TypeFlag::ObliqueGuns);
  u.StickY = b.dirY;
  u.StickX = b.dirX;
  if (p.Skill() > 2 || oblique) {
    CheckGunSolution(p.ctx, p.slot);
  } else {
    MeasureAim(p.ctx, p.slot);
  }
  const bool breakAway = u.Outguns == 0 && u.Y >= -400 && u.Y <= 370 &&
                         std::abs(b.dx) >= std::abs(b.dy) && p.Skill() >= 4;
  if (breakAway) {
    u.StickY = -b.dirY;
  } else {
    if (p.t.Accel * std::abs(b.dy) / 2 < std::abs(target.Vy + u.Vy)) u.StickY = -u.StickY;
    if (p.Skill() > 2) {
      u.StickY = SignOf(u.SightAngle - u.GunAngle);
      MatchSpeed(p, b, target);
    }
  }
  const int reach = std::min(30 * p.Skill() + 250, 6 * p.t.MaxGunReach / 5);
  if (std::abs(b.dx) > reach) {
    u.FireRequest = 0;
  } else if (!oblique && Sign(u.Vy) == b.dirY && 3 * std::abs(b.dy) < std::abs(b.dx) &&
             std::abs(target.Vy) < std::abs(u.Vy)) {
    u.FireRequest = 1;
  }
  if (p.Skill() > 3 && u.MoreAgile != 0 && u.HeadOnPass == 0 && CanTurn(p, kTurnHeight)) {
    const int e = p.InRoll() ? 1 : -1;
    const int accel = std::max(1, p.t.Accel);
    if (std::abs(b.dx) < (3 - e) * std::abs(u.Vx - target.Vx) / accel) {
      u.HeadOnPass = 1;
      if (p.Random(30) < 10 * p.Skill() - 30 || u.TargetAttacks != 0) p.StartReversal();
    }
  }
}

void FlyBehind(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const bool ground = u.GroundTarget != 0;
  if (ground) u.TargetLocked = 0;
  u.StickX = u.Vx != 0 ? Sign(u.Vx) : b.dirX;
  if (p.Random(5) == 0 || u.Vy == 0) u.StickY = p.RandomStick();
  const int s = p.Skill();
  if (!CanTurn(p, kTurnHeight)) {
    if (p.Random(50) < s * s + 5) u.StickY = -1;
  } else if (u.FasterNotAgile != 0 && target.Facing == u.Facing && std::abs(b.dy) < 100) {
    // Outrun it rather than turn with it.
    if (p.Random(100) < (s == 5 ? 6 : 2)) u.RollRequest = 1;
    if (p.Reversing() &&
        (u.Y > 380 || (u.Vy >= -99 && p.Random(1000) < p.t.TurnSpan))) {
      u.StickY = -1;
    }
  } else if (!ground && !p.Reversing()) {
    const bool close = s > 2 && std::abs(b.dx) < 40 && std::abs(b.dy) < 200 &&
                       (p.Random(150) < s * s || u.TargetAttacks != 0 || u.OutgunNotAgile != 0) &&
                       std::abs(u.MoveVx) >= p.t.StallSpeed && target.State == world::stFlying;
    if (close || (u.Stalled == 0 && p.Random(300) < s * s)) p.StartReversal();
  }
  if (ground && std::abs(u.Vx) < 100 && !p.Reversing()) u.StickY = Sign(350 - u.Y);
}

void FlyLeaving(Pilot& p) {
  TAct& u = p.u;
  const int exit = u.ExitDirection;
  u.StickX = u.Facing;
  if (u.Facing != exit && !p.Reversing()) {
    if (CanTurn(p, kTurnHeight)) {
      p.StartReversal();
    } else {
      u.StickY = -1;
    }
  }
  if (u.EnemyFighterNear != 0) {
    u.StickY = EvasiveVertical(p, 100 * p.Skill() + 300);
    if (p.Skill() > 2 && !p.Reversing() && CanTurn(p, kTurnHeight) && p.Random(500) < 5) {
      p.StartReversal();
    }
    if (u.Facing == exit && p.Random(500) < 3 * p.Skill() + 10) u.RollRequest = 1;
  } else {
    HoldAltitude(p);
  }
  if (p.Reversing()) {
    u.StickX = -u.Facing;
    u.StickY = -1;
  }
  if (u.Wandering != 0) ClearRunState(u);
}

void FlyDrifting(Pilot& p, Bearing& b) {
  TAct& u = p.u;
  u.StickX = std::abs(u.MoveVx) > p.t.StallSpeed + 3 * p.t.Accel ? -b.dirX : b.dirX;
  if (std::abs(u.MoveVy) > 200) u.StickY = -Sign(u.MoveVy);
  if (u.Y > 0) u.StickY = -1;
  if (p.Reversing()) {
    u.StickX = -u.Facing;
    u.StickY = -1;
    b.dirX = p.RandomSign();
  } else if (p.Random(180) == 0 && CanTurn(p, kTurnHeight)) {
    p.StartReversal();
  }
  ClearRunState(u);
}

}  // namespace

void FlyFighter(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TFig& t = p.t;
  EndReversal(p);
  const int k = p.TargetSlot();
  TAct& target = p.Unit(k);
  Bearing b = BearingOf(p, k);
  if (target.HitPoints <= 0) u.TargetLocked = 0;
  SenseThreat(ctx, slot);

  const bool facesTarget = u.Facing == b.dirX;
  const bool onTail = 2 * u.HitPoints > u.MaxHitPoints && u.GroundTarget == 0 && p.Skill() >= 3 &&
                      target.Facing == u.Facing && facesTarget && !p.Reversing() &&
                      u.Stalled == 0;
  const int k2 = u.GroundTarget != 0 ? 1 : -1;
  int mode;
  if (u.ExitDirection != 0) {
    mode = u.Wandering != 0 && EnemyHasAircraft(p) ? kDrifting : kLeaving;
  } else if (std::abs(b.dx) > (2 * k2 + 4) * t.TurnSpan + 20 * p.Temper() + 400 || !p.Flying()) {
    mode = kFar;
  } else if (facesTarget) {
    mode = target.Facing == u.Facing || u.GroundTarget != 0 ? kChase : kHeadOn;
  } else {
    mode = kBehind;
  }

  if (FlyHome(p)) return;

  switch (mode) {
    case kFar: FlyFar(p, b, onTail); break;
    case kChase: FlyChase(p, b, target, onTail); break;
    case kHeadOn: FlyHeadOn(p, b, target); break;
    case kBehind: FlyBehind(p, b, target); break;
    case kLeaving: FlyLeaving(p); break;
    default: FlyDrifting(p, b); break;
  }

  const bool fightingAircraft = mode >= kChase && mode <= kBehind;
  if (p.Has(TAIFactor::PreferDF) && p.CarriesDroppedWeapon() && p.Flying() && fightingAircraft &&
      p.TypeOf(target).Role == units::kRoleFighter) {
    u.JettisonRequest = 1;
  }
  if (t.TypeFlags.has(TypeFlag::ObliqueGuns) && b.dy < 150 && u.Y < 300) u.StickY = 1;
  if (u.FireRequest != 0 || u.EnemyFighterNear != 0) DecideFire(ctx, slot);
  if (mode != kHeadOn) FireRockets(ctx, slot);
  const int s = p.Skill();
  if (u.Y < -400 && p.Random(50) < s * s) u.StickY = 1;
  if (mode > kHeadOn && u.Y < -30 * t.ClimbRating - 10 * p.Temper() - 100) u.StickY = 1;
  if (s < 4 && mode != kLeaving && std::abs(u.MoveVy) > 100 * s + 100) u.StickY = -Sign(u.MoveVy);
  if (p.Reversing() && !CanTurn(p, kTurnHeight)) u.StickY = -1;
  const int h = p.Height();
  if (MustPullUp(p) &&
      (p.Reversing() || mode != kChase || h > 40 || h < u.Vy / 2 || b.dy > 0)) {
    u.StickY = -1;
  }
  if (DivingTooFast(p)) {
    if (u.SubCount <= 0) {
      u.RollRequest = 1;
    } else {
      u.JettisonRequest = 1;
    }
  }
  if (u.MoveVx != 0 && std::abs(u.MoveVx) <= t.StallSpeed + t.Accel && !p.Reversing()) {
    u.StickX = u.Facing;
  }
  if (u.Vx == 0) {
    u.Turning = 0;
    u.StickX = b.dirX;
    if (p.Random(40) <= 10 - p.Temper() && p.Flying() && u.GroundTarget == 0 &&
        u.TargetAttacks == 0 && (mode == kChase || mode == kHeadOn)) {
      u.StickX = -u.Facing;
    }
  }
  if (u.Threat > 3 && s == 5) u.RollRequest = 1;
  u.Threat = p.InRoll() ? 0 : std::max(0, u.Threat - 1);
  if (p.OnTurn(30)) DecideLeave(ctx, slot);
}

}  // namespace avn::ai
