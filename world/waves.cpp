#include "world/waves.h"

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

constexpr int kFramesPerSecond = 60;
constexpr int kSoundWaveArrives = 35;
// A held aircraft waits at a height of 0 to 199 (activation); one that
// waited in the open comes in at such a height.
constexpr int kHeldHeights = 200;

void ReleaseAircraft(BattleContext& ctx, int slot, const TFig& t, TCamp& own, TCamp& listing) {
  TAct& u = ctx.world.Units[slot];
  listing.EnemyFrozen.remove(slot);
  --own.Waiting;
  // Waiting on a base it takes off from there. Waiting anywhere else (a
  // mission may place a later wave in the open, or find it no base) it
  // comes in flying as from beyond the map edge: standing on a base needs
  // a base that carries it.
  const bool onBase = IsCarriedBy(ctx.world, slot);
  if (u.State == stHeld || u.State == stFlying || !onBase) {
    // Coming in from beyond the map edge or from the open: at its cruising
    // speed, as an aircraft flying in from the start of the battle would.
    if (u.State != stFlying) {
      if (u.State != stHeld) u.Y = ctx.rng.below(kHeldHeights);
      const int drag = ctx.weapons[u.SubWeapon].Drag;
      u.Vx = u.Facing * (t.TopSpeed - drag * u.SubCount * t.Accel);
    }
    u.State = stFlying;
  } else {
    u.State = u.Y == u.GroundY ? stOnGround : stOnDeck;
  }
  if (t.MoveClass == units::kMoveFighter && !t.TypeFlags.has(TypeFlag::Attacker)) {
    listing.EnemyFighters.add(slot);
    ++own.FightersAlive;
    ++own.FightersTotal;
  } else {
    listing.EnemyBombers.add(slot);
    ++own.BombersAlive;
    ++own.BombersTotal;
  }
}

void ReleaseSurfaceUnit(BattleContext& ctx, int slot, const TFig& t, TCamp& own, TCamp& listing) {
  TAct& u = ctx.world.Units[slot];
  ActivationContext activation = ActivationOf(ctx);
  StartSurfaceUnit(ctx.world, ctx.catalogue, slot);
  SetUpSurfaceZone(activation, slot);
  if (u.State != stHeld) return;
  // A unit frozen inside the map has been counted since the start.
  u.State = stGround;
  --own.Waiting;
  EnterGroundUnit(own, listing, t, slot);
}

// Brings wave `wave` of `side` in; true when any unit came.
bool ReleaseWave(BattleContext& ctx, int side, int wave) {
  World& w = ctx.world;
  TCamp& own = w.Camps[side];
  TCamp& listing = w.Camps[ListingSide(side)];
  bool released = false;
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int j = 0; j <= last; ++j) {
    TAct& u = w.Units[j];
    if (u.Wave != wave || u.Side != side || u.State == stEmpty) continue;
    // Units that only fight while the battle is open stay out once it is decided.
    if (u.AIFactors.has(TAIFactor::EIE) && w.TimeResult != 0) continue;
    released = true;
    u.AIFactors.remove(TAIFactor::freeze);
    listing.EnemyWaiting.remove(j);
    u.ActiveSince = w.BattleFrame;
    const TFig& t = TypeOf(ctx.catalogue, u);
    switch (t.MoveClass) {
      case units::kMoveFighter:
      case units::kMoveBomber: ReleaseAircraft(ctx, j, t, own, listing); break;
      case units::kMoveSurface: ReleaseSurfaceUnit(ctx, j, t, own, listing); break;
      default: break;
    }
  }
  return released;
}

}  // namespace

void ReleaseWaves(BattleContext& ctx) {
  World& w = ctx.world;
  for (int side = 1; side <= 2; ++side) {
    TCamp& camp = w.Camps[side];
    const int k = camp.NextWave;
    if (k < 1 || k > camp.WaveCount || k > kMaxWaves) continue;
    const TCampWave& wave = camp.Waves[k - 1];
    if (w.BattleFrame / kFramesPerSecond < wave.Time) continue;

    const bool released = k > 1 && ReleaseWave(ctx, side, k);
    if (released) ctx.view.PlaySound(kSoundWaveArrives);
    if ((released || k == 1) && !wave.Comment.empty()) {
      // Reinforcements come with their side's emblem.
      NewMessage2(w, wave.Comment, k > 1, side);
    }
    camp.NextWave = static_cast<std::uint8_t>(k + 1);
  }
}

}  // namespace avn::world
