// Fighter manoeuvres: far approach, chase, head-on pass, a target behind,
// leaving and drifting, then the checks every fighter makes each step.
#include <algorithm>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"

namespace avn::ai {

namespace {

using world::Sign;

enum FighterMode { kFar = 0, kChase = 1, kHeadOn = 2, kBehind = 3, kLeaving = 4, kDrifting = 5 };

// Pilot skills: gun solutions from 3 on, the speed and turn judgements of
// the skilled from 4, the ace's at 5.
constexpr int kAimingSkill = 3;
constexpr int kSkilledPilot = 4;
constexpr int kAce = 5;

// Room a fighter needs under it for a half loop.
constexpr int kTurnHeight = 51;

// Far: the target lies beyond (2k + 4) turn spans + 20 per temperament +
// 400 pixels, k = +1 for a ground target, -1 for an air target.
constexpr int kFarSpans = 4;
constexpr int kFarSpansPerGround = 2;
constexpr int kFarPerTemper = 20;
constexpr int kFarBase = 400;
// Beyond this it holds its height instead of climbing or diving to the
// target's.
constexpr int kLevelApproachRange = 1199;
// It levels out when it moves vertically faster than this many times the
// height still to go.
constexpr int kLevelOutRate = 6;
// It climbs below this height less its type's turn drop.
constexpr int kFarLowest = 405;

// Evading enemy fighters: a climb or dive slower than 100 per skill + 300
// is kept up, else it heads for a random height above 300.
constexpr int kEvadeSlowPerSkill = 100;
constexpr int kEvadeSlowBase = 300;
constexpr int kEvadeHeights = 300;

// Matching speed with a target between these distances.
constexpr int kMatchSpeedNearest = 70;
constexpr int kMatchSpeedFarthest = 350;
// Brakes only while this many accelerations above its stall speed.
constexpr int kBrakeMarginAccels = 3;

// Chase: the aim is corrected with chance skill in 7 while it is off by
// more than 18 - 2 x skill degrees.
constexpr int kAimCorrectOdds = 7;
constexpr int kAimToleranceDegrees = 18;
constexpr int kAimTolerancePerSkill = 2;
// Gun reach in a chase: 20 per skill + 230, at most the guns' own reach.
constexpr int kChaseReachPerSkill = 20;
constexpr int kChaseReachBase = 230;
// Fires while the target is within this slope of its line (|dx| over |dy|).
constexpr int kChaseFireSlope = 2;
// Turns about within 10 per temperament + 150 pixels of a flying attacker.
constexpr int kTurnOnAttackerPerTemper = 10;
constexpr int kTurnOnAttackerBase = 150;

// Head-on: breaks away vertically between these heights.
constexpr int kBreakAwayTop = -400;
constexpr int kBreakAwayBottom = 370;
// Gun reach head-on: 30 per skill + 250, at most six fifths of the guns'.
constexpr int kHeadOnReachPerSkill = 30;
constexpr int kHeadOnReachBase = 250;
constexpr int kHeadOnReachStretch = 6;
constexpr int kHeadOnReachOver = 5;
constexpr int kHeadOnFireSlope = 3;
// The pass is decided within (3 - e) frames' closing of it, e = +1 in an
// evasive manoeuvre, else -1; it turns with chance (10 x skill - 30) in 30.
constexpr int kPassFrames = 3;
constexpr int kPassTurnOdds = 30;
constexpr int kPassTurnPerSkill = 10;
constexpr int kPassTurnBase = 30;

// A target behind: vertical at random one step in five; without room to
// turn it climbs with chance (skill² + 5) in 50.
constexpr int kBehindJinkOdds = 5;
constexpr int kNoTurnClimbOdds = 50;
constexpr int kNoTurnClimbBase = 5;
// A faster, less agile pilot within 100 pixels of its height outruns the
// target: an evasive roll with chance 6 % (an ace) or 2 %.
constexpr int kSameHeight = 100;
constexpr int kOutrunRollOdds = 100;
constexpr int kAceOutrunRoll = 6;
constexpr int kOutrunRoll = 2;
// While it reverses it climbs below this height, or climbing slower than
// 99 with chance turn span in 1000.
constexpr int kBehindLowest = 380;
constexpr int kSlowClimb = -99;
constexpr int kTurnSpanClimbOdds = 1000;
// Close behind it: within 40 pixels across and 200 up or down, it turns
// with chance skill² in 150; otherwise skill² in 300.
constexpr int kCloseBehindX = 40;
constexpr int kCloseBehindY = 200;
constexpr int kCloseTurnOdds = 150;
constexpr int kTurnOdds = 300;
// Over a ground target, slower than this, it heads for this height.
constexpr int kGroundTargetSlow = 100;
constexpr int kGroundTargetHeight = 350;

// Leaving and drifting: a reversal with chance 5 in 500; a roll facing the
// exit with chance (3 x skill + 10) in 500; drifting turns one step in 180.
constexpr int kLeavingOdds = 500;
constexpr int kLeavingTurn = 5;
constexpr int kLeavingRollPerSkill = 3;
constexpr int kLeavingRollBase = 10;
constexpr int kSteepPitch = 200;
constexpr int kDriftTurnOdds = 180;

// The checks after the mode. Oblique guns point up: the fighter dives under
// a target less than 150 pixels above it, over 300.
constexpr int kObliqueUnder = 150;
constexpr int kObliqueLowest = 300;
// Too high: above -400 it dives with chance skill² in 50; in the modes
// after the head-on pass above -30 per climb rating - 10 per temperament
// - 100.
constexpr int kTooHigh = -400;
constexpr int kTooHighOdds = 50;
constexpr int kCeilingPerClimb = 30;
constexpr int kCeilingPerTemper = 10;
constexpr int kCeilingBase = 100;
// The unskilled correct a pitch beyond 100 per skill + 100.
constexpr int kPitchPerSkill = 100;
constexpr int kPitchBase = 100;
// In a chase a pull-up is taken more than 40 above the ground (or below
// the target, or lower than half the sink rate).
constexpr int kChasePullUpHeight = 40;
// Standing still, it turns away from an air target with chance
// (11 - temperament) in 40.
constexpr int kStandingTurnOdds = 40;
constexpr int kStandingTurnBase = 10;
// An ace rolls away once threatened for more than three steps.
constexpr int kThreatRoll = 3;
constexpr int kLeaveDecisionPeriod = 30;

bool EnemyHasAircraft(const Pilot& p) {
  if (p.u.Side < 0 || p.u.Side >= world::kSideRecords) return false;
  const world::TCamp& camp = p.w.Camps[p.u.Side];
  return !camp.EnemyFighters.empty() || !camp.EnemyBombers.empty();
}

// Vertical evasion with enemy fighters about: a random height, or keep the
// climb or dive under way while it is slow.
int EvasiveVertical(const Pilot& p, int slowLimit) {
  const TAct& u = p.u;
  return std::abs(u.Vy) < slowLimit ? Sign(u.Vy) : Sign(p.Random(kEvadeHeights) - u.Y);
}

// The climb or dive kept up while evading.
int EvadeSlowLimit(const Pilot& p) {
  return kEvadeSlowPerSkill * p.Skill() + kEvadeSlowBase;
}

// Above its stall speed by a margin it can brake without stalling.
bool RoomToBrake(const Pilot& p) {
  return std::abs(p.u.MoveVx) > p.t.StallSpeed + kBrakeMarginAccels * p.t.Accel;
}

// Fly slower than a target ahead when closing on it, faster when falling back.
void MatchSpeed(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const int dx = std::abs(b.dx);
  if (std::abs(u.MoveVx) >= std::abs(target.MoveVx) && dx >= kMatchSpeedNearest &&
      dx <= kMatchSpeedFarthest) {
    u.StickX = RoomToBrake(p) ? -b.dirX : b.dirX;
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
    const bool keepHeight = std::abs(b.dx) > kLevelApproachRange || p.CarriesRockets() ||
                            (!u.Outguns && !u.GroundTarget && !u.TargetAttacks);
    if (keepHeight) {
      HoldAltitude(p);
    } else {
      u.StickY = b.dirY;
      if (Sign(u.Vy) == b.dirY && std::abs(u.Vy) > kLevelOutRate * std::abs(b.dy)) {
        u.StickY = -b.dirY;
      }
    }
  }
  if (u.EnemyFighterNear != 0) {
    u.StickY = EvasiveVertical(p, EvadeSlowLimit(p));
    if (p.Skill() >= kAimingSkill) u.StickY = p.RandomStick();
  }
  const int side = u.Side;
  if (onTail && side >= 0 && side < world::kSideRecords && p.w.Camps[side].Aggression > 0) {
    u.RollRequest = 1;
  }
  if (MustPullUp(p) || u.Stalled != 0 || u.Y > kFarLowest - p.t.TurnDrop) u.StickY = -1;
}

// Skilled pilots and oblique guns take a gun solution; others only measure.
void Aim(Pilot& p, bool oblique) {
  if (p.Skill() >= kAimingSkill || oblique) {
    CheckGunSolution(p.ctx, p.slot);
  } else {
    MeasureAim(p.ctx, p.slot);
  }
}

void FlyChase(Pilot& p, const Bearing& b, const TAct& target, bool onTail) {
  TAct& u = p.u;
  const TFig& tt = p.TypeOf(target);
  const bool oblique = p.t.TypeFlags.has(TypeFlag::ObliqueGuns);
  const int s = p.Skill();
  u.StickY = b.dirY;
  u.StickX = u.Facing;
  if (Sign(u.Vy) == b.dirY && std::abs(b.dy) < std::abs((u.Vy - target.Vy) / 2)) {
    u.StickY = -u.StickY;
  }
  Aim(p, oblique);
  const long double aim = u.SightAngle - u.GunAngle;
  if (s == kAce || (p.Random(kAimCorrectOdds) < s &&
                    std::abs(aim) > kAimToleranceDegrees - kAimTolerancePerSkill * s)) {
    u.StickY = SignOf(aim + 1);
  }
  const int reach = std::min(kChaseReachPerSkill * s + kChaseReachBase, p.t.MaxGunReach);
  if (std::abs(b.dx) - tt.HalfWidth > reach) {
    u.FireRequest = 0;
    if (onTail && (target.RollTimer > 0 || u.Faster == 0)) u.RollRequest = 1;
  } else {
    if (s < kSkilledPilot && !oblique && Sign(u.Vy) == b.dirY &&
        kChaseFireSlope * std::abs(b.dy) < std::abs(b.dx) &&
        std::abs(target.Vy) < std::abs(u.Vy)) {
      u.FireRequest = 1;
    }
    if (s >= kSkilledPilot) {
      MatchSpeed(p, b, target);
      if (target.State == world::stFlying && target.AIRole == units::kRoleAttacker &&
          std::abs(b.dx) < kTurnOnAttackerPerTemper * p.Temper() + kTurnOnAttackerBase &&
          !p.Reversing() && CanTurn(p, kTurnHeight)) {
        p.StartReversal();
      }
    }
  }
  if (p.Reversing()) u.StickX = -Sign(u.Vx);
}

void FlyHeadOn(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const bool oblique = p.t.TypeFlags.has(TypeFlag::ObliqueGuns);
  const int s = p.Skill();
  u.StickY = b.dirY;
  u.StickX = b.dirX;
  Aim(p, oblique);
  const bool breakAway = u.Outguns == 0 && u.Y >= kBreakAwayTop && u.Y <= kBreakAwayBottom &&
                         std::abs(b.dx) >= std::abs(b.dy) && s >= kSkilledPilot;
  if (breakAway) {
    u.StickY = -b.dirY;
  } else {
    if (p.t.Accel * std::abs(b.dy) / 2 < std::abs(target.Vy + u.Vy)) u.StickY = -u.StickY;
    if (s >= kAimingSkill) {
      u.StickY = SignOf(u.SightAngle - u.GunAngle);
      MatchSpeed(p, b, target);
    }
  }
  const int reach = std::min(kHeadOnReachPerSkill * s + kHeadOnReachBase,
                             kHeadOnReachStretch * p.t.MaxGunReach / kHeadOnReachOver);
  if (std::abs(b.dx) > reach) {
    u.FireRequest = 0;
  } else if (!oblique && Sign(u.Vy) == b.dirY && kHeadOnFireSlope * std::abs(b.dy) < std::abs(b.dx) &&
             std::abs(target.Vy) < std::abs(u.Vy)) {
    u.FireRequest = 1;
  }
  if (s >= kSkilledPilot && u.MoreAgile != 0 && u.HeadOnPass == 0 && CanTurn(p, kTurnHeight)) {
    const int evading = p.InRoll() ? 1 : -1;
    const int accel = std::max(1, p.t.Accel);
    if (std::abs(b.dx) < (kPassFrames - evading) * std::abs(u.Vx - target.Vx) / accel) {
      u.HeadOnPass = 1;
      if (p.Random(kPassTurnOdds) < kPassTurnPerSkill * s - kPassTurnBase ||
          u.TargetAttacks != 0) {
        p.StartReversal();
      }
    }
  }
}

void FlyBehind(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const bool ground = u.GroundTarget != 0;
  if (ground) u.TargetLocked = 0;
  u.StickX = u.Vx != 0 ? Sign(u.Vx) : b.dirX;
  if (p.Random(kBehindJinkOdds) == 0 || u.Vy == 0) u.StickY = p.RandomStick();
  const int s = p.Skill();
  if (!CanTurn(p, kTurnHeight)) {
    if (p.Random(kNoTurnClimbOdds) < s * s + kNoTurnClimbBase) u.StickY = -1;
  } else if (u.FasterNotAgile != 0 && target.Facing == u.Facing && std::abs(b.dy) < kSameHeight) {
    // Outrun it rather than turn with it.
    if (p.Random(kOutrunRollOdds) < (s == kAce ? kAceOutrunRoll : kOutrunRoll)) u.RollRequest = 1;
    if (p.Reversing() && (u.Y > kBehindLowest ||
                          (u.Vy >= kSlowClimb && p.Random(kTurnSpanClimbOdds) < p.t.TurnSpan))) {
      u.StickY = -1;
    }
  } else if (!ground && !p.Reversing()) {
    const bool close = s >= kAimingSkill && std::abs(b.dx) < kCloseBehindX &&
                       std::abs(b.dy) < kCloseBehindY &&
                       (p.Random(kCloseTurnOdds) < s * s || u.TargetAttacks != 0 ||
                        u.OutgunNotAgile != 0) &&
                       std::abs(u.MoveVx) >= p.t.StallSpeed && target.State == world::stFlying;
    if (close || (u.Stalled == 0 && p.Random(kTurnOdds) < s * s)) p.StartReversal();
  }
  if (ground && std::abs(u.Vx) < kGroundTargetSlow && !p.Reversing()) {
    u.StickY = Sign(kGroundTargetHeight - u.Y);
  }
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
    u.StickY = EvasiveVertical(p, EvadeSlowLimit(p));
    if (p.Skill() >= kAimingSkill && !p.Reversing() && CanTurn(p, kTurnHeight) &&
        p.Random(kLeavingOdds) < kLeavingTurn) {
      p.StartReversal();
    }
    if (u.Facing == exit &&
        p.Random(kLeavingOdds) < kLeavingRollPerSkill * p.Skill() + kLeavingRollBase) {
      u.RollRequest = 1;
    }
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
  u.StickX = RoomToBrake(p) ? -b.dirX : b.dirX;
  if (std::abs(u.MoveVy) > kSteepPitch) u.StickY = -Sign(u.MoveVy);
  if (u.Y > 0) u.StickY = -1;
  if (p.Reversing()) {
    u.StickX = -u.Facing;
    u.StickY = -1;
    b.dirX = p.RandomSign();
  } else if (p.Random(kDriftTurnOdds) == 0 && CanTurn(p, kTurnHeight)) {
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
  // On the tail: more than half its hit points left, an air target going
  // its way ahead, and it neither turning nor stalled.
  const bool onTail = 2 * u.HitPoints > u.MaxHitPoints && u.GroundTarget == 0 &&
                      p.Skill() >= kAimingSkill && target.Facing == u.Facing && facesTarget &&
                      !p.Reversing() && u.Stalled == 0;
  const int groundSign = u.GroundTarget != 0 ? 1 : -1;
  const int farAway = (kFarSpansPerGround * groundSign + kFarSpans) * t.TurnSpan +
                      kFarPerTemper * p.Temper() + kFarBase;
  int mode;
  if (u.ExitDirection != 0) {
    mode = u.Wandering != 0 && EnemyHasAircraft(p) ? kDrifting : kLeaving;
  } else if (std::abs(b.dx) > farAway || !p.Flying()) {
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
  if (t.TypeFlags.has(TypeFlag::ObliqueGuns) && b.dy < kObliqueUnder && u.Y < kObliqueLowest) {
    u.StickY = 1;
  }
  if (u.FireRequest != 0 || u.EnemyFighterNear != 0) DecideFire(ctx, slot);
  if (mode != kHeadOn) FireRockets(ctx, slot);
  const int s = p.Skill();
  if (u.Y < kTooHigh && p.Random(kTooHighOdds) < s * s) u.StickY = 1;
  if (mode > kHeadOn &&
      u.Y < -kCeilingPerClimb * t.ClimbRating - kCeilingPerTemper * p.Temper() - kCeilingBase) {
    u.StickY = 1;
  }
  if (s < kSkilledPilot && mode != kLeaving &&
      std::abs(u.MoveVy) > kPitchPerSkill * s + kPitchBase) {
    u.StickY = -Sign(u.MoveVy);
  }
  if (p.Reversing() && !CanTurn(p, kTurnHeight)) u.StickY = -1;
  const int h = p.Height();
  if (MustPullUp(p) && (p.Reversing() || mode != kChase || h > kChasePullUpHeight ||
                        h < u.Vy / 2 || b.dy > 0)) {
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
    if (p.Random(kStandingTurnOdds) <= kStandingTurnBase - p.Temper() && p.Flying() &&
        u.GroundTarget == 0 && u.TargetAttacks == 0 && (mode == kChase || mode == kHeadOn)) {
      u.StickX = -u.Facing;
    }
  }
  if (u.Threat > kThreatRoll && s == kAce) u.RollRequest = 1;
  u.Threat = p.InRoll() ? 0 : std::max(0, u.Threat - 1);
  if (p.OnTurn(kLeaveDecisionPeriod)) DecideLeave(ctx, slot);
}

}  // namespace avn::ai
