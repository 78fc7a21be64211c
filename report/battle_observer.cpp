/*
 * Builds a battle report by comparing the world before and after each frame. BeforeFrame copies
 * each unit slot, the projectile table, wave counters and result flags; AfterFrame diffs the world
 * against that copy to credit hit points lost to the nearest ended shot, record losses and their
 * cause, count the player's shots and impacts, mark places and moments, and log side strengths.
 * Per-slot last-hit arrays carry blame from the frame of a hit to the frame of destruction.
 * BeforeFrame must run before each AfterFrame; Finish adds the final totals to a copy.
 */
#include "report/battle_observer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "world/battle_effects.h"

namespace avn::report {

namespace {

using world::TAct;

// The player's flight is drawn from a point every quarter second.
constexpr int kPathStep = 15;
// A shot this far (in screen pixels, across and down together) from a unit
// that lost hit points cannot have been the one that struck it.
constexpr int kHitReach = 96;

// Only slots in these states before a frame can produce hits, losses, captures or path points.
bool InBattle(std::int8_t state) {
  return state == world::stFlying || state == world::stOnGround || state == world::stOnDeck ||
         state == world::stGround || state == world::stLeaving || state == world::stFalling;
}

bool OnBase(std::int8_t state) {
  return state == world::stOnGround || state == world::stOnDeck;
}

// The ground count is net of vehicles and ships: 10 ground, 3 vehicles and 2 ships give 5; max
// keeps it from going negative.
std::array<int, kUnitClasses> AliveOf(const world::TCamp& camp) {
  std::array<int, kUnitClasses> alive{};
  alive[ucAircraft] = camp.FightersAlive + camp.BombersAlive;
  alive[ucShips] = camp.ShipsAlive;
  alive[ucVehicles] = camp.VehiclesAlive;
  // The ground count holds the vehicles and ships as well.
  alive[ucGround] = std::max(0, camp.GroundAlive - camp.VehiclesAlive - camp.ShipsAlive);
  return alive;
}

// A slot freed and handed to a new shot in the same frame starts a new
// life: the old shot ended there.
bool SameShot(const world::TProjectile& was, const world::TProjectile& now) {
  // Counts a slot as the same shot only when weapon and owner match and Life fell by exactly one.
  return now.Weapon == was.Weapon && now.Owner == was.Owner && now.Life == was.Life - 1;
}

// A type as the player reads it ("スピットファイアMk.I", translated when
// shown), not the key the tables know it by ("SPIT1").
std::string TypeName(const units::UnitCatalogue& catalogue, int typeIndex) {
  // An index outside the catalogue gives an empty name, and an empty DisplayName falls back to
  // Name.
  if (typeIndex < 0 || typeIndex >= units::kCatalogueSlots) return {};
  const units::TFig& type = catalogue[static_cast<std::size_t>(typeIndex)];
  return type.DisplayName.empty() ? type.Name : type.DisplayName;
}

}  // namespace

BattleObserver::BattleObserver(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  const TAct& player = world::Player(w);
  report_.Mission = w.CurrentMission;
  report_.MissionTitle = ctx.mission.Title;
  report_.Plane = TypeName(ctx.catalogue, player.TypeIndex);
  // With no sub-weapon rounds left this is 0, and every player shot then counts as guns.
  playerSubWeapon_ = player.SubCount > 0 ? player.SubWeapon : 0;
  if (const units::TBulS* sub = world::WeaponOf(ctx, playerSubWeapon_)) {
    report_.SubWeapon = sub->Name;
    report_.Sub.Name = sub->Name;
  }
  report_.Guns.Name = "guns";
  for (int s = 0; s < 2; ++s) report_.SideNames[s] = w.Camps[s + 1].SideName;
  report_.MapWidth = ctx.terrain.MapWidth;
  report_.Sky = ctx.mission.Sky;
  // -1 marks a slot with no known shooter.
  lastHitBy_.fill(-1);
  downedBy_.fill(-1);
  RecordStrength(w);
  report_.Path.push_back({w.BattleFrame, player.X, player.Y});
}

void BattleObserver::BeforeFrame(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  const int last = std::min(w.HighestUnit, world::kUnitSlots - 1);
  for (int slot = 0; slot < world::kUnitSlots; ++slot) {
    UnitBefore& b = before_[static_cast<std::size_t>(slot)];
    const TAct& u = w.Units[static_cast<std::size_t>(slot)];
    // Every slot is reset, so slots above HighestUnit carry nothing over from earlier frames.
    b = UnitBefore{};
    if (slot > last) continue;
    b.State = u.State;
    b.Side = u.Side;
    b.HitPoints = u.HitPoints;
    b.PlayerDamage = u.PlayerDamage;
    b.X = u.X;
    b.Y = u.Y;
    // The sprite's centre in screen pixels, the point that ended shots are measured against.
    b.ScreenX = world::SpriteX(ctx, u) + u.HalfWidth;
    b.ScreenY = world::SpriteY(ctx, u) + u.HalfHeight;
  }
  shotsBefore_ = w.Projectiles;
  for (int s = 1; s <= 2; ++s) wavesBefore_[static_cast<std::size_t>(s)] = w.Camps[s].NextWave;
  resultBefore_ = w.TimeResult;
  overBefore_ = w.BattleOver;
  const TAct& player = world::Player(w);
  playerSpriteX_ = world::SpriteX(ctx, player);
  playerSpriteY_ = world::SpriteY(ctx, player);
}

void BattleObserver::AfterFrame(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  report_.Frames = w.BattleFrame;
  // The ended shots are found once and shared. RecordHits must run before RecordLosses, which
  // reads the blame set when a unit was downed this frame.
  const std::vector<EndedShot> ended = EndedShots(w);
  RecordHits(ctx, ended);
  RecordLosses(ctx);
  RecordShots(ctx, ended);
  RecordPlayer(ctx);
  RecordMoments(ctx);
  RecordStrength(w);
}

std::vector<BattleObserver::EndedShot> BattleObserver::EndedShots(const world::World& world) const {
  std::vector<EndedShot> ended;
  for (int k = 0; k < world::kProjectileSlots; ++k) {
    const world::TProjectile& was = shotsBefore_[static_cast<std::size_t>(k)];
    const world::TProjectile& now = world.Projectiles[static_cast<std::size_t>(k)];
    if (was.Weapon == 0) continue;
    if (SameShot(was, now)) continue;
    // The end point is pushed one step on, with Vy divided by 100 and Vx used as is: Y 200 and Vy
    // 350 give 203.
    ended.push_back({was.Owner, was.OwnerSide, was.Weapon, was.X + was.Vx, was.Y + was.Vy / 100});
  }
  return ended;
}

void BattleObserver::RecordHits(const world::BattleContext& ctx,
                                const std::vector<EndedShot>& ended) {
  const world::World& w = ctx.world;
  for (int slot = 0; slot < world::kUnitSlots; ++slot) {
    const UnitBefore& b = before_[static_cast<std::size_t>(slot)];
    const TAct& u = w.Units[static_cast<std::size_t>(slot)];
    // Only slots in battle before the frame, still occupied and with fewer hit points afterwards
    // are matched.
    if (!InBattle(b.State) || u.State == world::stEmpty || u.HitPoints >= b.HitPoints) continue;
    const EndedShot* nearest = nullptr;
    int best = kHitReach + 1;
    for (const EndedShot& shot : ended) {
      if (shot.Owner == slot) continue;
      // A sum of horizontal and vertical distance: a shot 30 across and 40 down is 70 away, within
      // reach. On a tie the first shot found is kept.
      const int d = std::abs(shot.ScreenX - b.ScreenX) + std::abs(shot.ScreenY - b.ScreenY);
      if (d < best) {
        best = d;
        nearest = &shot;
      }
    }
    if (nearest) {
      const std::size_t s = static_cast<std::size_t>(slot);
      lastHitBy_[s] = nearest->Owner;
      lastHitType_[s] = w.Units[static_cast<std::size_t>(std::clamp(nearest->Owner, 0, 255))].TypeIndex;
      lastHitSide_[s] = nearest->OwnerSide;
      // Only the rise in the unit's PlayerDamage this frame counts, and only for the player's
      // shots on other units.
      const int credit = u.PlayerDamage - b.PlayerDamage;
      if (nearest->Owner == 0 && slot != 0 && credit > 0) {
        WeaponUse& use =
            nearest->Weapon == playerSubWeapon_ && playerSubWeapon_ != 0 ? report_.Sub : report_.Guns;
        ++use.Hits;
        use.Damage += credit;
      }
    }
    // The last hit becomes the blame for the downing; the player's kills of units on another side
    // are also marked as places.
    if (b.HitPoints > 0 && u.HitPoints <= 0) {
      const std::size_t s = static_cast<std::size_t>(slot);
      downedBy_[s] = lastHitBy_[s];
      downedType_[s] = lastHitType_[s];
      downedSide_[s] = lastHitSide_[s];
      if (downedBy_[s] == 0 && u.Side != world::Player(w).Side && slot != 0) {
        report_.Places.push_back({PlaceKind::Kill, w.BattleFrame, u.X, u.Y});
      }
    }
  }
}

void BattleObserver::RecordLosses(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  for (int slot = 0; slot < world::kUnitSlots; ++slot) {
    const std::size_t s = static_cast<std::size_t>(slot);
    const UnitBefore& b = before_[s];
    const TAct& u = w.Units[s];
    // Neutral units (trees, bridges) are no side's loss.
    if (!InBattle(b.State) || u.State != world::stDestroyed || (b.Side != 1 && b.Side != 2)) {
      continue;
    }
    Loss loss;
    loss.Frame = w.BattleFrame;
    loss.Side = b.Side;
    loss.Type = TypeName(ctx.catalogue, u.TypeIndex);
    // With no known shooter (-1) the Loss keeps its default cause and an empty ByType. A shooter
    // that is not an aircraft counts as flak, and an aircraft as friend or enemy by its side.
    const int by = downedBy_[s];
    if (by == 0) {
      loss.By = Cause::Player;
    } else if (by > 0) {
      const units::TFig& shooter = ctx.catalogue[static_cast<std::size_t>(
          std::clamp(downedType_[s], 0, units::kCatalogueSlots - 1))];
      if (!world::IsAircraftType(shooter)) {
        loss.By = Cause::Flak;
      } else {
        loss.By = downedSide_[s] == world::Player(w).Side ? Cause::Friend : Cause::Enemy;
      }
    }
    if (by >= 0) loss.ByType = TypeName(ctx.catalogue, downedType_[s]);
    report_.Losses.push_back(loss);
    // Cleared so that a slot reused by a new unit starts with no blame.
    lastHitBy_[s] = -1;
    downedBy_[s] = -1;
  }
}

void BattleObserver::RecordShots(const world::BattleContext& ctx,
                                   const std::vector<EndedShot>& ended) {
  // Rounds and bombs as they leave the aircraft (a load jettisoned falls as
  // no shot, so it is not counted).
  for (int k = 0; k < world::kProjectileSlots; ++k) {
    const world::TProjectile& now = ctx.world.Projectiles[static_cast<std::size_t>(k)];
    // A player's projectile that does not continue the slot's previous shot has just been fired.
    if (now.Weapon != 0 && now.Owner == 0 && !SameShot(shotsBefore_[static_cast<std::size_t>(k)], now)) {
      ++(now.Weapon == playerSubWeapon_ && playerSubWeapon_ != 0 ? report_.Sub : report_.Guns).Spent;
    }
  }
  if (playerSubWeapon_ == 0) return;
  // Rockets and repair packs leave no mark where they end.
  const units::TBulS* b = world::WeaponOf(ctx, playerSubWeapon_);
  // Only dropped weapons mark where they end.
  if (!b || b->WeaponKind != units::kKindDropped) return;
  const bool torpedo = (b->WeaponFlags & units::wfTorpedo) != 0;
  const UnitBefore& player = before_[0];
  for (const EndedShot& shot : ended) {
    if (shot.Owner != 0 || shot.Weapon != playerSubWeapon_) continue;
    // The player's sprite stands at the player's own world position.
    report_.Places.push_back({torpedo ? PlaceKind::TorpedoImpact : PlaceKind::BombImpact,
                              ctx.world.BattleFrame, player.X + shot.ScreenX - playerSpriteX_,
                              std::min(world::kGroundY, player.Y + shot.ScreenY - playerSpriteY_)});
  }
}

void BattleObserver::RecordPlayer(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  const TAct& p = world::Player(w);
  const UnitBefore& b = before_[0];
  // Leaving a base state for flying is a take-off, and the reverse is a landing.
  if (OnBase(b.State) && p.State == world::stFlying) {
    report_.Places.push_back({PlaceKind::TakeOff, w.BattleFrame, p.X, p.Y});
  } else if (b.State == world::stFlying && OnBase(p.State)) {
    report_.Places.push_back({PlaceKind::Landing, w.BattleFrame, p.X, p.Y});
  }
  if (InBattle(b.State) && p.HitPoints < b.HitPoints) {
    report_.Places.push_back({PlaceKind::HitTaken, w.BattleFrame, p.X, p.Y});
  }
  // A path point every 15 frames, plus one on every state change.
  if (InBattle(p.State) && (w.BattleFrame % kPathStep == 0 || p.State != b.State)) {
    report_.Path.push_back({w.BattleFrame, p.X, p.Y});
  }
}

void BattleObserver::RecordMoments(const world::BattleContext& ctx) {
  const world::World& w = ctx.world;
  for (int s = 1; s <= 2; ++s) {
    const int next = w.Camps[s].NextWave;
    // A rise in a side's next-wave counter logs a moment carrying the new wave number.
    if (next > wavesBefore_[static_cast<std::size_t>(s)]) {
      report_.Moments.push_back({MomentKind::Wave, w.BattleFrame, s, std::to_string(next)});
    }
  }
  for (int slot = 0; slot < world::kUnitSlots; ++slot) {
    const UnitBefore& b = before_[static_cast<std::size_t>(slot)];
    const TAct& u = w.Units[static_cast<std::size_t>(slot)];
    // A unit that stays in battle but moves to another positive side counts as captured.
    if (InBattle(b.State) && InBattle(u.State) && b.Side != u.Side && u.Side > 0) {
      report_.Moments.push_back(
          {MomentKind::Capture, w.BattleFrame, u.Side, TypeName(ctx.catalogue, u.TypeIndex)});
    }
  }
  // Logged once, when TimeResult leaves 0: a positive result goes to side 1, anything else to side
  // 2.
  if (resultBefore_ == 0 && w.TimeResult != 0) {
    report_.Moments.push_back({MomentKind::Decided, w.BattleFrame, w.TimeResult > 0 ? 1 : 2, {}});
  }
  if (overBefore_ == 0 && w.BattleOver != 0) {
    report_.Moments.push_back({MomentKind::Over, w.BattleFrame, 0, {}});
  }
}

void BattleObserver::RecordStrength(const world::World& w) {
  Strength now;
  now.Frame = w.BattleFrame;
  now.Alive[0] = AliveOf(w.Camps[1]);
  now.Alive[1] = AliveOf(w.Camps[2]);
  // A strength entry is added only when some count has changed.
  if (!report_.Strengths.empty() && report_.Strengths.back().Alive == now.Alive) return;
  report_.Strengths.push_back(now);
}

// Works on a copy, so it can be called mid-battle and the observer goes on unchanged. The final
// position is added unless the path already ends at this frame.
BattleReport BattleObserver::Finish(const world::BattleContext& ctx) const {
  BattleReport r = report_;
  const world::World& w = ctx.world;
  r.Frames = w.BattleFrame;
  r.Over = w.BattleOver != 0;
  r.TimeResult = w.TimeResult;
  r.SoloKills = w.Counters.SoloKills;
  r.SharedKills = w.Counters.SharedKills;
  r.Results = world::CurrentResults(w, ctx.mission, ctx.catalogue);
  const TAct& p = world::Player(w);
  if (r.Path.empty() || r.Path.back().Frame != w.BattleFrame) r.Path.push_back({w.BattleFrame, p.X, p.Y});
  return r;
}

}  // namespace avn::report
