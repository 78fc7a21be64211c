#include "world/projectiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "world/battle_effects.h"
#include "world/damage.h"

namespace avn::world {

namespace {

using units::kKindCannon;
using units::kKindDropped;
using units::kKindForward;
using units::TBulS;
using units::TFig;

// The ground and sea line, below the screen y of world y 0.
constexpr int kLineBelowView = 459;
constexpr int kGravity = 7;
// Bombs this slow bounce off as duds; this fast they explode on the ground.
constexpr int kArmingSpeed = 400;
constexpr int kSmallestBox = 16;
constexpr int kDroppedBoxMargin = 16;
constexpr int kSparks = 10;
constexpr int kShellPuffs = 11;
constexpr int kBlastSize = 40;
constexpr int kRocketSpeedUpPeriod = 6;

constexpr int kSoundImpact = 12;
constexpr int kSoundMiss = 18;

bool Has(const TBulS& b, units::WeaponFlag flag) {
  return (b.WeaponFlags & flag) != 0;
}

int KindOf(const TBulS& b) {
  return std::clamp(b.WeaponKind, 0, 3);
}

bool InAir(const TAct& u) {
  return u.State == stFlying || u.State == stFalling;
}

void Free(TProjectile& p) {
  p.Weapon = 0;
}

// A bomb or torpedo raises smoke where it strikes.
void DroppedSmoke(BattleContext& ctx, const TProjectile& p, int x, int y) {
  for (int k = 0; k < std::max(0, p.Vy / 20 + 1); ++k) ctx.view.SpawnSmokeAt(x, y);
}

// The projectile met the unit in `slot`: it is spent, whatever it did.
void Strike(BattleContext& ctx, TProjectile& p, const TBulS& b, int slot) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const bool torpedo = Has(b, units::wfTorpedo);
  if (KindOf(b) == kKindDropped) {
    DroppedSmoke(ctx, p, p.X, p.Y);
    if (p.Vy < kArmingSpeed && !torpedo) {
      Free(p);
      return;
    }
  }
  for (int k = 0; k < kSparks; ++k) {
    ctx.view.SpawnEffect(ekSpark, p.X + ctx.cosmetic.below(10), p.Y - ctx.cosmetic.below(10), p.Vx,
                         0);
  }
  const bool byPlayer = p.Owner == 0;
  const int damage = std::max(0, ProjectileDamage(ctx, p, slot));
  if (damage == 0) {
    PlayPointSound(ctx, kSoundMiss, p.X, byPlayer);
  } else {
    ApplyDamage(ctx, slot, damage,
                DamageSource{byPlayer, Has(b, units::wfExplosive), torpedo, false});
  }
  if (byPlayer && u.Side == p.OwnerSide) FriendlyFire(ctx, damage);
  Free(p);
}

// The projectile reached the ground or sea line: it ends there, unless it
// is a torpedo that runs on along the water.
void ReachLine(BattleContext& ctx, TProjectile& p, const TBulS& b, int line) {
  p.Y = line;
  const bool byPlayer = p.Owner == 0;
  const bool torpedo = Has(b, units::wfTorpedo);
  // The world x under the projectile: the player's sprite stands at its
  // own world x.
  const TAct& player = Player(ctx.world);
  const int worldX = player.X + p.X - SpriteX(ctx, player);
  if (torpedo && p.Vy < 300 && ctx.terrain.CodeAt(worldX) < terrain::kCodeBank) {
    p.Vx = Sign(p.Vx) * b.Speed;
    p.Vy = 0;
    return;
  }
  if (KindOf(b) == kKindDropped) {
    DroppedSmoke(ctx, p, p.X - 16, p.Y - 16);
    if (p.Vy >= kArmingSpeed && !torpedo) {
      ctx.view.SpawnEffect(ekExplosion, p.X, p.Y, 0, p.Vy / 20);
    }
    PlayPointSound(ctx, kSoundImpact, p.X, byPlayer);
  } else if (KindOf(b) == kKindCannon && Has(b, units::wfExplosive)) {
    for (int k = 0; k < kShellPuffs; ++k) ctx.view.SpawnSmokeAt(p.X, p.Y);
    ctx.view.SpawnEffect(ekExplosion, p.X, p.Y, 0, kBlastSize);
    PlayPointSound(ctx, kSoundImpact, p.X, byPlayer);
  } else if (byPlayer) {
    PlayPointSound(ctx, kSoundMiss, p.X, true);
  }
  ctx.view.SpawnEffect(ekPuff, p.X - 4, p.Y - 8, 0, 0);
  Free(p);
}

// The live units with where each stands across the screen, kept in cells
// of 64 pixels by the centre (wrapping every 4096), so that a projectile
// finds the few it lies across without measuring every unit. A strike may
// change any unit (its state, the slots in use, the player and with it the
// view), so the cells are filled again after each.
class HitCandidates {
 public:
  // Filled when a hit test first needs them.
  void Refresh(const BattleContext& ctx) {
    if (!stale_) return;
    stale_ = false;
    const World& w = ctx.world;
    std::array<Unit, kUnitSlots> live;
    int count = 0;
    widest_ = 0;
    starts_.fill(0);
    const int last = std::min(w.HighestUnit, kUnitSlots - 1);
    for (int slot = 0; slot <= last; ++slot) {
      const TAct& u = w.Units[slot];
      if (u.State <= stEmpty) continue;
      const int halfWidth = std::max(kSmallestBox, u.HalfWidth);
      live[count] = {SpriteX(ctx, u) + u.HalfWidth, halfWidth, slot};
      widest_ = std::max(widest_, halfWidth);
      ++starts_[CellOf(live[count].centre) + 1];
      ++count;
    }
    for (int c = 0; c < kCells; ++c) starts_[c + 1] += starts_[c];
    std::array<int, kCells> next;
    std::copy(starts_.begin(), starts_.begin() + kCells, next.begin());
    for (int k = 0; k < count; ++k) units_[next[CellOf(live[k].centre)]++] = live[k];
  }

  void Invalidate() { stale_ = true; }

  // The slots of the units whose box, widened by `margin`, holds x across,
  // in slot order; returns how many.
  int Across(int x, int margin, std::array<int, kUnitSlots>& slots) const {
    // Only a centre less than `reach` from x can be near enough.
    const std::int64_t reach = std::int64_t{widest_} + margin;
    const std::int64_t first = (x - reach) >> kCellBits;
    const std::int64_t cells = std::min<std::int64_t>(((x + reach) >> kCellBits) - first + 1, kCells);
    int n = 0;
    for (std::int64_t c = 0; c < cells; ++c) {
      const auto cell = static_cast<int>((first + c) & (kCells - 1));
      for (int k = starts_[cell]; k < starts_[cell + 1]; ++k) {
        const Unit& u = units_[k];
        if (std::abs(u.centre - x) < u.halfWidth + margin) slots[n++] = u.slot;
      }
    }
    std::sort(slots.begin(), slots.begin() + n);
    return n;
  }

 private:
  static constexpr int kCellBits = 6;
  static constexpr int kCells = 64;
  struct Unit {
    int centre;
    int halfWidth;
    int slot;
  };
  static int CellOf(int centre) { return (centre >> kCellBits) & (kCells - 1); }

  bool stale_ = true;
  int widest_ = 0;
  std::array<int, kCells + 1> starts_{};
  std::array<Unit, kUnitSlots> units_{};
};

// Tests projectile `index` against the units in the direction of this
// frame's scan and strikes the first unit it meets.
void HitTest(BattleContext& ctx, int index, HitCandidates& candidates) {
  World& w = ctx.world;
  TProjectile& p = w.Projectiles[index];
  const TBulS* weapon = WeaponOf(ctx, p.Weapon);
  if (!weapon) return;
  const bool downward = (w.BattleFrame / 2) % 2 == 1;
  const int boxMargin = KindOf(*weapon) == kKindDropped ? kDroppedBoxMargin : 0;
  candidates.Refresh(ctx);
  // The cheap horizontal test first: most units are far to the side.
  std::array<int, kUnitSlots> across;
  const int count = candidates.Across(p.X, boxMargin, across);
  for (int n = 0; n < count; ++n) {
    const int slot = across[downward ? count - 1 - n : n];
    if (slot == p.Owner) continue;
    const TAct& u = w.Units[slot];
    // Just repaired, or rolling: the shot passes through.
    if (u.HitFlash < 0 || u.RollTimer > 0) continue;
    const TargetAttribute attribute = CheckTargetAttribute(ctx, p, slot);
    if (!attribute.permitted) continue;
    const int halfHeight = std::max(kSmallestBox, u.HalfHeight) * 6 / attribute.divisor;
    if (std::abs(SpriteY(ctx, u) + u.HalfHeight - p.Y) >= halfHeight) continue;
    Strike(ctx, p, *weapon, slot);
    candidates.Invalidate();
    return;
  }
}

void MoveProjectile(BattleContext& ctx, int index, int playerStride,
                    HitCandidates& candidates) {
  World& w = ctx.world;
  TProjectile& p = w.Projectiles[index];
  const TBulS* weapon = WeaponOf(ctx, p.Weapon);
  if (!weapon) {
    Free(p);
    return;
  }
  const TBulS& b = *weapon;
  const TAct& player = Player(w);

  p.X += p.Vx - w.LookAheadDelta;
  if (b.Ballistic != 0) {
    p.Vy += kGravity;
    p.X -= player.Vx / 100;
    if (ctx.rng.below(100) < std::abs(player.Vx) % 100) p.X -= Sign(player.Vx);
  } else if (Sign(p.Vx) == player.Facing) {
    p.X -= playerStride / 2;
  } else {
    p.X -= playerStride;
  }
  p.Y += p.Vy / 100 + w.CameraDY;
  if (ctx.rng.below(100) < std::abs(p.Vy % 100)) p.Y += Sign(p.Vy);

  const bool torpedo = Has(b, units::wfTorpedo);
  if (Has(b, units::wfAcceleratingRocket) && std::abs(p.Vx) < b.Speed) {
    // Not yet at full speed: it cannot hit anything.
    if (w.BattleFrame % kRocketSpeedUpPeriod == 1) p.Vx += Sign(p.Vx);
  } else if (w.BattleFrame % 2 == 1 && !torpedo && !Has(b, units::wfRepairPack)) {
    // A repair pack is no shot: it only marks the moment of the repair at
    // the aircraft it mended, and hit-tested there as the aimed gun its
    // weapon kind makes it, it would strike sparks off an enemy alongside.
    HitTest(ctx, index, candidates);
    if (p.Weapon == 0) return;
  }

  const int line = w.ViewBottom + kLineBelowView;
  if (--p.Life <= 0) {
    // A torpedo strikes only what lies where its run ends.
    if (torpedo && p.Y >= line) {
      HitTest(ctx, index, candidates);
      ctx.view.SpawnEffect(ekExplosion, p.X, p.Y, 0, kBlastSize);
      PlayPointSound(ctx, kSoundImpact, p.X, p.Owner == 0);
    }
    Free(p);
    return;
  }
  if (p.Y >= line) ReachLine(ctx, p, b, line);
}

}  // namespace

TargetAttribute CheckTargetAttribute(const BattleContext& ctx, const TProjectile& p, int slot) {
  TargetAttribute result;
  const TBulS* b = WeaponOf(ctx, p.Weapon);
  if (!b || slot < 0 || slot >= kUnitSlots) return result;
  const World& w = ctx.world;
  const TAct& u = w.Units[slot];
  const bool air = InAir(u);
  const bool same = p.OwnerSide == u.Side;
  int column;
  if (same) {
    column = air ? units::hcSameAir : units::hcSameSurface;
  } else if (u.Side > 0) {
    column = air ? units::hcEnemyAir : units::hcEnemySurface;
  } else {
    column = air ? units::hcNeutralAir : units::hcNeutralSurface;
  }
  const int kind = KindOf(*b);
  result.permitted = ctx.HitPermission[kind][column] > 0;

  if (kind == kKindForward) {
    // Forward guns pass mostly over friendly aircraft, unless the one who
    // fired is a berserker, which means to hit them. The firer's factor is
    // read (of the three candidates, the only one that gives the rule a
    // meaning).
    const TAct& firer = w.Units[std::clamp(p.Owner, 0, kUnitSlots - 1)];
    const int moveClass = TypeOf(ctx, u).MoveClass;
    if (same && air && !firer.AIFactors.has(TAIFactor::Berserker)) {
      result.divisor = 12;
    } else if (p.Owner == 0) {
      result.divisor = moveClass == units::kMoveFighter  ? 3
                       : moveClass == units::kMoveBomber ? 5
                                                         : 6;
    } else if (slot == 0) {
      result.divisor = 9;
    }
  }
  if (slot == 0) ++result.divisor;
  return result;
}

int ProjectileDamage(const BattleContext& ctx, const TProjectile& p, int slot) {
  const TBulS* weapon = WeaponOf(ctx, p.Weapon);
  if (!weapon || slot < 0 || slot >= kUnitSlots) return 0;
  const TBulS& b = *weapon;
  const World& w = ctx.world;
  const TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx, u);
  const int armour = t.Armour;

  int damage = 2 * b.Damage - (armour + 5);
  if (Has(b, units::wfTorpedo)) {
    damage -= 2 * std::abs(SpriteX(ctx, u) + u.HalfWidth - p.X);
  }
  if (Has(b, units::wfArmourPiercing)) {
    const int v = p.Vy / 80;
    damage = std::max(45, v * v) - armour + 5;
  }
  if (Has(b, units::wfRifle)) damage = p.Life / 2 + 2 * b.Damage - armour + 5;
  const TAct& firer = w.Units[std::clamp(p.Owner, 0, kUnitSlots - 1)];
  if (firer.Factors.has(TActFactor::CinematicStar)) damage += armour + 5;
  if (KindOf(b) == kKindForward && t.TypeFlags.has(units::TypeFlag::Ship)) {
    damage = (damage + 1) / 2;
  }
  // An aircraft on the ground cannot dodge.
  if (IsAircraftType(t) && (u.State == stOnGround || u.State == stOnDeck || u.State == stGround)) {
    damage *= 2;
  }
  return damage;
}

void HitTestProjectile(BattleContext& ctx, int index) {
  if (index < 0 || index >= kProjectileSlots) return;
  HitCandidates candidates;
  HitTest(ctx, index, candidates);
}

void MoveProjectiles(BattleContext& ctx) {
  const TAct& player = Player(ctx.world);
  const int stride = (player.Facing * 100 + player.Vx) / 100;
  HitCandidates candidates;
  for (int k = 0; k < kProjectileSlots; ++k) {
    if (ctx.world.Projectiles[k].Weapon > 0) MoveProjectile(ctx, k, stride, candidates);
  }
}

}  // namespace avn::world
