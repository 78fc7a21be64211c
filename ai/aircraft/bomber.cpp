// Level bombers: loose formation at height, a bombing run that releases on
// the computed fall time, and the way home.
#include <algorithm>

#include "ai/aircraft/aircraft_ai.h"
#include "ai/aircraft/pilot.h"

namespace avn::ai {

namespace {

using world::Sign;

enum BomberMode { kFar = 0, kRun = 1, kPassing = 2, kLeaving = 4 };

constexpr int kTurnHeight = 51;
constexpr int kRunRange = 900;
constexpr int kBrakeRange = 500;
// Formation height: bombers fly above this line.
constexpr int kFormationFloor = 100;

// Steers ahead. Within 500 pixels of the target and faster than stall speed plus acceleration, it
// pushes the stick away from the target and holds the sink rate near 30. Once sinking, it requests
// a release when the predicted impact falls within the spread around the target's span.
void BombRun(Pilot& p, const Bearing& b, const TAct& target) {
  TAct& u = p.u;
  const TFig& tt = p.TypeOf(target);
  u.StickX = u.Facing;
  if (p.Random(4) == 0) u.StickY = -1;
  if (std::abs(b.dx) <= kBrakeRange && std::abs(u.MoveVx) > p.t.StallSpeed + p.t.Accel) {
    u.StickX = -b.dirX;
    u.StickY = -Sign(u.Vy - 30);
  }
  if (u.Vy > 0) {
    const int fall = FallTime(u.Y, u.Vy);
    // The relative speed is divided by a random 95 to 124, so the predicted impact point scatters
    // from one frame to the next.
    const int impact =
        fall * ((u.MoveVx - target.MoveVx) / (p.Random(30) + 95) + u.Facing) + tt.HalfWidth;
    const int length = std::max(32, tt.Width);
    // Example: a target of half width 16 gives 80 - 16 - 8 = 56 for a heavy bomber and 112 - 16 -
    // 8 = 88 for others.
    const int spread =
        (p.t.TypeFlags.has(TypeFlag::HeavyBomber) ? 80 : 112) - tt.HalfWidth - 8;
    u.SubRequest = impact >= -b.dx - spread && impact <= -b.dx + length + spread ? 1 : 0;
  }
}

}  // namespace

// Every 10 frames: a bomber too close to another of its kind flying the same
// way drops back or pulls ahead.
void KeepFormation(Pilot& p) {
  TAct& u = p.u;
  u.Spacing = 0;
  // Spacing is a random 80 to 109 percent of the bomber's own width; a width of 40 gives 32 to 43
  // pixels.
  const int spacing = (p.Random(30) + 80) * p.t.Width / 100;
  const int last = std::min(p.w.HighestUnit, world::kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const TAct& c = p.Unit(i);
    if (i == p.slot || c.TypeIndex != u.TypeIndex || c.State != u.State ||
        Sign(c.Vx) != Sign(u.Vx)) {
      continue;
    }
    const int gap = c.X - u.X;
    if (std::abs(gap) < spacing) {
      // With a match ahead, Spacing becomes -Facing, so the bomber drops back; with one behind it
      // becomes Facing, so it pulls ahead. A later close match overwrites an earlier one.
      const int ahead = Sign(gap) == u.Facing ? 1 : -1;
      u.Spacing = static_cast<std::int8_t>(-u.Facing * ahead);
    }
  }
}

void FlyBomber(world::BattleContext& ctx, int slot) {
  Pilot p(ctx, slot);
  TAct& u = p.u;
  const TFig& t = p.t;
  EndReversal(p);
  const int k = p.TargetSlot();
  const TAct& target = p.Unit(k);
  const Bearing b = BearingOf(p, k);

  int mode;
  if (u.ExitDirection != 0) {
    mode = kLeaving;
  } else if (std::abs(b.dx) > kRunRange || !p.Flying()) {
    mode = kFar;
  } else if (Sign(u.Vx) == b.dirX || u.Vx == 0 || b.closeOrRight) {
    mode = kRun;
  } else {
    mode = kPassing;
  }

  if (FlyHome(p)) return;

  u.StickY = -Sign(u.Vy);
  switch (mode) {
    case kFar: FlyOn(p, u.TargetLocked != 0 ? b.dirX : 0, kTurnHeight); break;
    case kLeaving: FlyOn(p, u.ExitDirection, kTurnHeight); break;
    case kRun: BombRun(p, b, target); break;
    default:
      u.StickX = u.Facing;
      u.StickY = p.RandomStick();
      break;
  }

  if (!p.Reversing()) {
    if (p.AtTopSpeed()) u.StickX = -u.Facing;
    if (p.OnTurn(10)) KeepFormation(p);
    if (u.Stalled == 0 && u.Y < kFormationFloor && u.Spacing != 0) u.StickX = u.Spacing;
  }
  // The ceiling is 175 - 50 x climb rating - 35 x temperament; a climb rating of 1 and temperament
  // of 2 give 55.
  if (u.Y < 175 - 50 * t.ClimbRating - 35 * p.Temper() && u.StickY < 0) u.StickY = 1;
  if (u.Vy > 200 || u.Y > kFormationFloor) u.StickY = -1;
  // This runs after the ceiling and floor checks, so pulling up overrides both.
  if (MustPullUp(p)) u.StickY = -1;
  if (u.Vx == 0) {
    u.Turning = 0;
    u.StickX = b.dirX;
  }
  if (p.OnTurn(30)) DecideLeave(ctx, slot);
  // A temperament of 3 gives 26 percent: an EID bomber at or below that share of its hit points
  // jettisons any remaining load, unless it is on its run.
  const int staying = 2 * p.Temper() + 20;
  if (p.Has(TAIFactor::EID) && 100 * u.HitPoints <= staying * u.MaxHitPoints && mode != kRun &&
      u.SubCount > 0) {
    u.JettisonRequest = 1;
  }
}

}  // namespace avn::ai
