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

// Pilot skills: the run judgements of the skilled from 4, the ace's at 5.
constexpr int kSkilledPilot = 4;
constexpr int kAce = 5;

// Room an attacker or torpedo aircraft needs under it for a half loop.
constexpr int kLowTurnHeight = 151;
// Torpedo runs need open water this far before the target.
constexpr int kWaterAhead = 450;
constexpr int kLeaveDecisionPeriod = 30;

// Hazard of a run: 8 with BombAbout, 1 more with enemy fighters near, 1
// more for a type that is no dive bomber. Level bombing from hazard 2.
constexpr int kBombAboutHazard = 8;
constexpr int kLevelBombingHazard = 2;

// Attacker modes: far while the target lies beyond top speed x (24 - 2 x
// skill) / (acceleration + 1); the run within |airspeed| x 5 / (acceleration
// + 1) + 450, a hundred less for dive bombers and more for the others.
constexpr int kFarFrames = 24;
constexpr int kFarFramesPerSkill = 2;
constexpr int kRunSpeedFactor = 5;
constexpr int kRunDiveShift = 100;
constexpr int kRunReach = 450;

// Approach: a climb under way faster than 100 is stopped; without hazard
// the pilot climbs above 10 per temperament - 50 per skill + 150, with it
// it dives from above -100.
constexpr int kApproachClimb = 100;
constexpr int kApproachHeightPerTemper = 10;
constexpr int kApproachHeightPerSkill = 50;
constexpr int kApproachHeightBase = 150;
constexpr int kHazardTop = -100;
// It brakes above 500 with BombAbout, else above max(a third of its top
// speed + 50 against a target going its way (- 50 the other way), stall
// speed + acceleration).
constexpr int kBombAboutSpeed = 500;
constexpr int kApproachSpeedShift = 50;
constexpr int kApproachSpeedPart = 3;
// Its aim is off by up to 119 - 15 x skill pixels either way.
constexpr int kAimScatter = 120;
constexpr int kAimScatterPerSkill = 15;
// Climbing above -50 - 20 per climb rating - 10 per temperament it dives
// (from 50 instead of -50 on torpedo runs).
constexpr int kAttackCeiling = -50;
constexpr int kTorpedoCeiling = 50;
constexpr int kCeilingPerClimb = 20;
constexpr int kCeilingPerTemper = 10;

// The run: a target at least 32 pixels long. The dive is entered at a
// sink rate of 50 and held below 150 (with BombAbout) or 150 + 50 x skill
// x (skill - 1); it pulls out below 360 (less the turn span for a type
// that is no dive bomber), and under 251 it climbs outside the dive.
constexpr int kShortestTarget = 32;
constexpr int kDiveEntrySink = 50;
constexpr int kDiveSink = 150;
constexpr int kDiveSinkPerSkill = 50;
constexpr int kPullOutHeight = 360;
constexpr int kDiveFloor = 251;
// It releases below 100 - 30 x hazard at a sink rate above 150 - 45 x
// hazard, when the impact point lies within 10 x hazard² - 10 x skill + 50
// pixels of the target.
constexpr int kReleaseHeight = 100;
constexpr int kReleaseHeightPerHazard = 30;
constexpr int kReleaseSink = 150;
constexpr int kReleaseSinkPerHazard = 45;
constexpr int kAimSlackPerHazard = 10;
constexpr int kAimSlackPerSkill = 10;
constexpr int kAimSlack = 50;
// Level: the impact point, led by a twentieth of the speed, must lie within
// 90 + 10 x hazard - 10 x skill pixels of the target's ends.
constexpr int kLevelLead = 20;
constexpr int kLevelSlack = 90;
constexpr int kLevelSlackPerHazard = 10;
constexpr int kLevelSlackPerSkill = 10;
// A Kamikaze dives into the target with chance 2 in 3.
constexpr int kRamOdds = 3;
constexpr int kRamDives = 2;

// Torpedo runs. In range within |airspeed| x 5 / (acceleration + 1) - 200
// x skill - y + 1900; approaching beyond 800 - 30 x skill (bombers 650 - 30
// m) or, attackers, above 10 x skill + 340.
constexpr int kTorpedoSpeedFactor = 5;
constexpr int kTorpedoRangePerSkill = 200;
constexpr int kTorpedoRange = 1900;
constexpr int kAttackerApproach = 800;
constexpr int kBomberApproach = 650;
constexpr int kApproachPerSkill = 30;
constexpr int kRunHeightPerSkill = 10;
constexpr int kAttackerRunHeight = 340;
constexpr int kBomberRunHeight = 350;
constexpr int kSubWeaponReload = 4;
// Approach of a torpedo run: down to the sea at 415 (bombers 3 less per
// temperament), the sink rate held below the height left x (skill + 2).
// The unskilled dive while above 445 less a random 0 to 5 x temperament +
// 9, climb beyond a sink rate of 350, and ignore the pull-up rule with
// chance (4 - skill) in 11.
constexpr int kSeaSkim = 415;
constexpr int kSkimPerTemper = 3;
constexpr int kSkimSkillShift = 2;
constexpr int kUnskilledSeaLevel = 445;
constexpr int kDipPerTemper = 5;
constexpr int kDips = 10;
constexpr int kSteepestApproach = 350;
constexpr int kIgnorePullUpOdds = 11;
// Torpedo aim offset: up to 400 either way over (skill + 2), bombers over
// (m + 1) and none for the steadiest crew.
constexpr int kTorpedoAimSpread = 800;
constexpr int kTorpedoAimShift = 400;
// The run itself: a sink rate toward 110 - 8 x skill, level within 5 of
// the sea; the torpedo goes while sinking 0 to 100 when the target lies
// 290 to 320 ahead (bombers 300 to 340), widened by the target's half
// width up to 64.
constexpr int kRunSink = 110;
constexpr int kRunSinkPerSkill = 8;
constexpr int kWaveTop = 5;
constexpr int kReleaseSinkMost = 100;
constexpr int kAimHalfWidthMost = 64;
constexpr int kAttackerReleaseNear = 290;
constexpr int kAttackerReleaseFar = 320;
constexpr int kBomberReleaseNear = 300;
constexpr int kBomberReleaseFar = 340;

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
  if (mode != kRun && p.OnTurn(kLeaveDecisionPeriod)) DecideLeave(p.ctx, p.slot);
}

void DiveRun(Pilot& p, const Bearing& b, const TAct& target, int hazard) {
  TAct& u = p.u;
  const TFig& tt = p.TypeOf(target);
  const int s = p.Skill();
  const bool bombAbout = p.Has(TAIFactor::BombAbout);
  const int length = std::max(kShortestTarget, tt.Width);
  const int fall = FallTime(u.Y, u.Vy);
  const int impact = fall * ((u.MoveVx - target.Vx) / 100 + u.Facing) + tt.HalfWidth;
  u.Turning = 0;
  if (u.RunPhase != kPullingOut) {
    u.StickX = 0;
    u.StickY = -Sign(u.Vy - kDiveEntrySink);
  }
  if (u.Vy >= 1) {
    if (u.RunPhase == kDiving) {
      u.StickX = 0;
      u.StickY = 1;
      if (u.Vy > (bombAbout ? kDiveSink : kDiveSink + kDiveSinkPerSkill * s * (s - 1))) {
        u.StickY = -1;
      }
      const bool diveBomber = p.t.DiveBomber != 0;
      if (u.Y > (diveBomber ? kPullOutHeight : kPullOutHeight - p.t.TurnSpan)) {
        u.RunPhase = kPullingOut;
      } else if (u.Y > kReleaseHeight - kReleaseHeightPerHazard * hazard &&
                 u.Vy > kReleaseSink - kReleaseSinkPerHazard * hazard) {
        // Low and fast enough to aim: release over the target, else steer the
        // impact point onto it. Above that it keeps diving, or a pilot already
        // at top speed would level out and never come down to release.
        const int slack = kAimSlackPerHazard * hazard * hazard - kAimSlackPerSkill * s + kAimSlack;
        const int aim = impact + u.AimOffset;
        if (aim >= -b.dx - slack && aim <= slack + length - b.dx) {
          u.SubRequest = 1;
        } else {
          u.StickX = u.Facing;
          if (p.AtTopSpeed()) u.StickY = -1;
        }
      }
    } else if (u.RunPhase == kLevel) {
      const int aim = impact - u.Vx / kLevelLead;
      const int slack = kLevelSlack + kLevelSlackPerHazard * hazard - kLevelSlackPerSkill * s;
      const int low = tt.HalfWidth - b.dx - slack;
      const int high = length - tt.HalfWidth - b.dx + slack;
      if (aim < low || aim > high) {
        u.StickX = u.Facing;
        if (p.AtTopSpeed()) u.StickY = -1;
      } else if (hazard < kLevelBombingHazard || u.Y < 1) {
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
  if (u.Y >= kDiveFloor && u.RunPhase != kDiving) u.StickY = -1;
}

// A Kamikaze keeps its load and flies into the target.
void Ram(Pilot& p) {
  TAct& u = p.u;
  u.SubRequest = 0;
  if (u.RunPhase == kLevel) return;
  u.StickX = u.Facing;
  if (u.RunPhase == kPullingOut || p.Random(kRamOdds) < kRamDives) u.StickY = 1;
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
  if (bomber) p.FlyByCrew();
  const int s = p.Skill();
  const int accel = t.Accel + 1;

  int mode;
  if (u.ExitDirection != 0) {
    mode = kLeaving;
  } else if (!WaterBefore(p, target, b.dirX) || !p.Flying() ||
             std::abs(u.MoveVx) * kTorpedoSpeedFactor / accel - kTorpedoRangePerSkill * s - u.Y +
                     kTorpedoRange <
                 std::abs(b.dx)) {
    mode = kFar;
  } else if (!HeadsFor(u, b)) {
    mode = bomber ? kLeaving : kPassing;
  } else if (std::abs(b.dx) > (bomber ? kBomberApproach : kAttackerApproach) - kApproachPerSkill * s ||
             (!bomber && u.Y < kRunHeightPerSkill * s + kAttackerRunHeight)) {
    mode = kApproach;
  } else {
    mode = u.Reloads[kSubWeaponReload] > 0 ? kPassing : kRun;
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
        u.StickY =
            u.Vy < (kSeaSkim - kSkimPerTemper * p.Temper() - u.Y) * (s + kSkimSkillShift) ? 1 : -1;
        u.AimOffset =
            s == kAce ? 0 : (p.Random(kTorpedoAimSpread) - kTorpedoAimShift) / (s + 1);
      } else {
        if (s < kSkilledPilot) {
          const int dip = p.Random(kDipPerTemper * p.Temper() + kDips);
          u.StickY = u.Y < kUnskilledSeaLevel - dip && u.Vy <= kSteepestApproach ? 1 : -1;
          if (p.Random(kIgnorePullUpOdds) < kSkilledPilot - s) pullUpRule = false;
        } else {
          u.StickY = u.Vy < (kSeaSkim - u.Y) * (s + kSkimSkillShift) ? 1 : -1;
        }
        u.AimOffset = (p.Random(kTorpedoAimSpread) - kTorpedoAimShift) / (s + kSkimSkillShift);
      }
      break;
    default: {
      pullUpRule = false;
      const int half = std::min(kAimHalfWidthMost, tt.HalfWidth);
      u.StickX = b.dirX;
      u.StickY = -Sign(u.Vy + kRunSinkPerSkill * s - kRunSink);
      if (p.Height() <= kWaveTop) u.StickY = -1;
      if (u.Vy >= 0 && u.Vy <= kReleaseSinkMost) {
        const int aim = std::abs(b.dx - target.MoveVx) + u.AimOffset;
        const int low = (bomber ? kBomberReleaseNear : kAttackerReleaseNear) - half;
        const int high = half + (bomber ? kBomberReleaseFar : kAttackerReleaseFar);
        const int lowest =
            kRunHeightPerSkill * s + (bomber ? kBomberRunHeight : kAttackerRunHeight);
        if (aim >= low && aim <= high && u.Y > lowest) u.SubRequest = 1;
      }
      break;
    }
  }
  FinishRun(p, b, mode,
            kTorpedoCeiling - kCeilingPerClimb * t.ClimbRating - kCeilingPerTemper * p.Temper(),
            pullUpRule);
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
  const int hazard = (p.Has(TAIFactor::BombAbout) ? kBombAboutHazard : 0) +
                     (u.EnemyFighterNear != 0 ? 1 : 0) + (t.DiveBomber == 0 ? 1 : 0);
  if (target.State != world::stGround) u.TargetLocked = 0;
  const int s = p.Skill();
  const int accel = t.Accel + 1;

  int mode;
  if (u.ExitDirection != 0) {
    mode = kLeaving;
  } else if (std::abs(b.dx) > t.TopSpeed * (kFarFrames - kFarFramesPerSkill * s) / accel) {
    mode = kFar;
  } else if (!HeadsFor(u, b)) {
    mode = kPassing;
  } else if (std::abs(u.MoveVx) * kRunSpeedFactor / accel -
                     kRunDiveShift * (t.DiveBomber != 0 ? 1 : -1) + kRunReach <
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
      u.StickY = -Sign(u.Vy + kApproachClimb);
      if (hazard == 0) {
        if (u.Y > kApproachHeightPerTemper * p.Temper() - kApproachHeightPerSkill * s +
                      kApproachHeightBase) {
          u.StickY = -1;
        } else if (s < kSkilledPilot) {
          u.StickY = 1;
        }
      } else if (u.Y < kHazardTop) {
        u.StickY = 1;
      }
      const int airspeed = std::abs(u.MoveVx);
      if (p.Has(TAIFactor::BombAbout)) {
        if (airspeed > kBombAboutSpeed) u.StickX = -b.dirX;
      } else {
        const int sameWay = Sign(target.Vx) == Sign(u.Vx) ? 1 : -1;
        const int brakeAbove = std::max(kApproachSpeedShift * sameWay + t.TopSpeed / kApproachSpeedPart,
                                        t.StallSpeed + t.Accel);
        if (airspeed > brakeAbove) u.StickX = -b.dirX;
      }
      u.AimOffset = p.Random(kAimScatter - kAimScatterPerSkill * s) * p.RandomSign();
      break;
    }
    default: DiveRun(p, b, target, hazard); break;
  }
  FinishRun(p, b, mode,
            kAttackCeiling - kCeilingPerClimb * t.ClimbRating - kCeilingPerTemper * p.Temper(),
            true);
  if (mode == kRun && p.Has(TAIFactor::Kamikaze)) Ram(p);
}

void FlyTorpedoAttacker(world::BattleContext& ctx, int slot) {
  FlyTorpedo(ctx, slot, false);
}

void FlyTorpedoBomber(world::BattleContext& ctx, int slot) {
  FlyTorpedo(ctx, slot, true);
}

}  // namespace avn::ai
