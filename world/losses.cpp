#include "world/losses.h"

#include <algorithm>
#include <string>

#include "world/battle_effects.h"

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

constexpr const char* kEscaped = "戦闘エリアを離脱！";
constexpr const char* kCrashed = "墜落！";
constexpr const char* kDestroyedOnGround = "地上撃破！";
constexpr const char* kWrecked = "大破！";
constexpr const char* kKilled = "戦死！";
constexpr const char* kSunk = "沈没！";
constexpr const char* kOneAircraft = "一機、";

// How the loss reads: category, count word and outcome.
struct LossNews {
  bool categorised = false;
  std::string category;
  std::string count;
  std::string outcome;
  bool blink = false;
  // A transport's or troop ship's load goes down with it.
  bool carriedLost = false;
};

// Leaves the set, and tells whether the unit was in it.
bool Leave(UnitSet& set, int slot) {
  if (!set.contains(slot)) return false;
  set.remove(slot);
  return true;
}

void GroundLoss(LossNews& news, TCamp& own, TCamp& listing, const TFig& t, int slot, bool escaped) {
  if (t.MoveClass == units::kMoveSurface) {
    const bool ship = t.TypeFlags.has(TypeFlag::Ship);
    if (ship) {
      news.category = "艦船、";
      if (t.TypeFlags.has(TypeFlag::Command)) {
        news.category = t.TypeFlags.has(TypeFlag::Airfield) ? "空母、" : "主力艦、";
        if (Leave(listing.EnemyCommand, slot)) {
          --own.CommandAlive;
          if (escaped) ++own.CommandEscaped;
        }
        news.blink = true;
      } else if (t.TypeFlags.has(TypeFlag::TroopCarrier)) {
        news.category = "輸送船、";
        news.carriedLost = true;
      }
      news.count = "一隻";
      if (!escaped) news.outcome = kSunk;
      if (Leave(listing.EnemyShips, slot)) {
        --own.ShipsAlive;
        if (escaped) ++own.ShipsEscaped;
      }
    } else {
      const bool infantry = t.TypeFlags.has(TypeFlag::Infantry);
      news.category = infantry ? "歩兵、" : "車両、";
      news.count = infantry ? "一名" : "一両";
      if (!escaped) news.outcome = infantry ? kKilled : kWrecked;
      if (Leave(listing.EnemyVehicles, slot)) {
        --own.VehiclesAlive;
        if (escaped) ++own.VehiclesEscaped;
      }
    }
    if (escaped) news.count.clear();
  } else {
    news.category = "施設";
    if (t.TypeFlags.has(TypeFlag::Command)) {
      news.category = "司令部";
      if (Leave(listing.EnemyCommand, slot)) {
        --own.CommandAlive;
        if (escaped) ++own.CommandEscaped;
      }
      news.blink = true;
    }
    if (t.TypeFlags.has(TypeFlag::WaterStructure) && Leave(listing.EnemyWaterStructures, slot)) {
      --own.WaterStructuresAlive;
    }
    news.count = "一、";
    if (!escaped) news.outcome = kWrecked;
  }
  listing.EnemyGround.remove(slot);
  --own.GroundAlive;
  if (escaped) ++own.GroundEscaped;
}

LossNews Categorise(TCamp& own, TCamp& listing, const TFig& t, int slot, bool escaped) {
  LossNews news;
  news.categorised = true;
  if (escaped) news.outcome = kEscaped;
  if (Leave(listing.EnemyFighters, slot)) {
    news.category = "戦闘機";
    news.count = kOneAircraft;
    --own.FightersAlive;
    if (escaped) {
      ++own.FightersEscaped;
    } else {
      news.outcome = kCrashed;
    }
  } else if (Leave(listing.EnemyBombers, slot)) {
    news.carriedLost = t.TypeFlags.has(TypeFlag::Transport);
    news.category = news.carriedLost ? "輸送機" : "爆撃機";
    news.count = kOneAircraft;
    --own.BombersAlive;
    if (escaped) {
      ++own.BombersEscaped;
    } else {
      news.outcome = kCrashed;
    }
  } else if (Leave(listing.EnemyWaiting, slot)) {
    news.carriedLost = t.TypeFlags.has(TypeFlag::Transport);
    news.category = "機";
    news.count = kOneAircraft;
    if (!escaped) news.outcome = kDestroyedOnGround;
    listing.EnemyFrozen.remove(slot);
    --own.Waiting;
    ++own.LostOnGround;
  } else if (listing.EnemyGround.contains(slot)) {
    GroundLoss(news, own, listing, t, slot, escaped);
  } else {
    news.categorised = false;
  }
  return news;
}

// The units aboard are lost with their carrier, escaped or not.
void LoseCarried(World& w, TCamp& own, TCamp& listing, const TAct& carrier, bool escaped) {
  int lost = 0;
  for (int k = 0; k < kUnitSlots; ++k) {
    if (!carrier.Carried.contains(k)) continue;
    listing.EnemyAboard.remove(k);
    listing.EnemyWaiting.remove(k);
    ++lost;
    if (w.Units[k].Factors.has(TActFactor::Target)) {
      --own.TargetsAlive;
      if (escaped) ++own.TargetsEscaped;
    }
  }
  own.Waiting -= lost;
  own.Destroyed += lost;
}

}  // namespace

void LoseUnit(BattleContext& ctx, int slot, bool escaped) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);

  if (u.TargetUnit >= 0 && u.TargetUnit < kNoTarget) --w.Units[u.TargetUnit].Pursuers;
  for (int j = 0; j <= last; ++j) {
    if (w.Units[j].TargetUnit == slot) w.Units[j].TargetLocked = 0;
  }
  // Neutral units are listed in record 3; other stray sides have no records.
  const int side = u.Side;
  if (!HasSideRecords(side)) return;
  TCamp& own = w.Camps[side];
  TCamp& listing = w.Camps[ListingSide(side)];
  if (u.Factors.has(TActFactor::Target) && Leave(listing.EnemyTargets, slot)) {
    --own.TargetsAlive;
    if (escaped) ++own.TargetsEscaped;
  }

  // Off the target list under the results screen, the player's aircraft
  // is still one of its side's aircraft: shot down or crashed there, it
  // did not return.
  if (slot == 0 && w.PlayerUntargeted != 0) {
    listing.EnemyFighters.add(0);
    w.PlayerUntargeted = 0;
  }
  const TFig& t = TypeOf(ctx, u);
  const LossNews news = Categorise(own, listing, t, slot, escaped);
  if (news.carriedLost) LoseCarried(w, own, listing, u, escaped);

  if (slot > 0 && side > 0 && news.categorised) {
    NewMessage(w, own.SideName + news.category + news.count + news.outcome, own.SideColor,
               news.blink);
  }
  if (ctx.mission.MissionFlags.has(MissionFlag::DogfightMode) &&
      listing.EnemyFighters.empty() && listing.EnemyBombers.empty()) {
    w.BattleOver = 1;
  }
}

}  // namespace avn::world
