/*
 * Books the loss or escape of a unit against its side. LoseUnit first releases pursuit and target
 * locks. It then lowers the alive counters, and on escape raises the escaped counters, in the
 * unit's own side record. The unit's slot is removed from the sets kept in the record that
 * ListingSide names for it. Categorise picks the first set the unit belongs to: fighters, bombers,
 * waiting, then ground. GroundLoss splits ground units further into ships, vehicles and
 * structures. The chosen words yield one message; a transport's load is written off too; and in
 * dogfight mode the battle ends once no fighter or bomber remains listed.
 */
#include "world/losses.h"

#include <algorithm>
#include <string>

#include "common/text_catalogue.h"
#include "world/battle_effects.h"

namespace avn::world {

namespace {

using common::N_;
using units::TFig;
using units::TypeFlag;

// The news of a loss, a whole sentence per kind of unit so that a
// translation can word each its own way; "{0}" is the side's name.
struct LossWords {
  const char* lost;
  const char* escaped;
};

constexpr LossWords kFighter{N_("{0}戦闘機一機、墜落！"), N_("{0}戦闘機一機、戦闘エリアを離脱！")};
constexpr LossWords kBomber{N_("{0}爆撃機一機、墜落！"), N_("{0}爆撃機一機、戦闘エリアを離脱！")};
constexpr LossWords kTransport{N_("{0}輸送機一機、墜落！"),
                               N_("{0}輸送機一機、戦闘エリアを離脱！")};
constexpr LossWords kAircraftWaiting{N_("{0}機一機、地上撃破！"),
                                     N_("{0}機一機、戦闘エリアを離脱！")};
constexpr LossWords kShip{N_("{0}艦船、一隻沈没！"), N_("{0}艦船、戦闘エリアを離脱！")};
constexpr LossWords kCarrier{N_("{0}空母、一隻沈没！"), N_("{0}空母、戦闘エリアを離脱！")};
constexpr LossWords kCapitalShip{N_("{0}主力艦、一隻沈没！"), N_("{0}主力艦、戦闘エリアを離脱！")};
constexpr LossWords kTroopShip{N_("{0}輸送船、一隻沈没！"), N_("{0}輸送船、戦闘エリアを離脱！")};
constexpr LossWords kInfantry{N_("{0}歩兵、一名戦死！"), N_("{0}歩兵、戦闘エリアを離脱！")};
constexpr LossWords kVehicle{N_("{0}車両、一両大破！"), N_("{0}車両、戦闘エリアを離脱！")};
constexpr LossWords kFacility{N_("{0}施設一、大破！"), N_("{0}施設一、戦闘エリアを離脱！")};
constexpr LossWords kHeadquarters{N_("{0}司令部一、大破！"), N_("{0}司令部一、戦闘エリアを離脱！")};

// How the loss reads.
struct LossNews {
  // Stays false when the unit was in none of the sets, and then no message is shown.
  bool categorised = false;
  LossWords words{};
  bool blink = false;
  // A transport's or troop ship's load goes down with it.
  bool carriedLost = false;
};

// Leaves the set, and tells whether the unit was in it.
bool Leave(UnitSet& set, int slot) {
  // Counters are changed only when this returns true, so a second loss of the same slot changes no
  // count.
  if (!set.contains(slot)) return false;
  set.remove(slot);
  return true;
}

void GroundLoss(LossNews& news, TCamp& own, TCamp& listing, const TFig& t, int slot, bool escaped) {
  // Surface movers are ships or vehicles; any other ground unit counts as a facility. Each case
  // ends by leaving EnemyGround and lowering GroundAlive.
  if (t.MoveClass == units::kMoveSurface) {
    const bool ship = t.TypeFlags.has(TypeFlag::Ship);
    if (ship) {
      news.words = kShip;
      if (t.TypeFlags.has(TypeFlag::Command)) {
        // A command ship reads as a carrier when it has an airfield, and as a capital ship
        // otherwise. Both blink.
        news.words = t.TypeFlags.has(TypeFlag::Airfield) ? kCarrier : kCapitalShip;
        if (Leave(listing.EnemyCommand, slot)) {
          --own.CommandAlive;
          if (escaped) ++own.CommandEscaped;
        }
        news.blink = true;
      } else if (t.TypeFlags.has(TypeFlag::TroopCarrier)) {
        news.words = kTroopShip;
        news.carriedLost = true;
      }
      if (Leave(listing.EnemyShips, slot)) {
        --own.ShipsAlive;
        if (escaped) ++own.ShipsEscaped;
      }
    } else {
      const bool infantry = t.TypeFlags.has(TypeFlag::Infantry);
      news.words = infantry ? kInfantry : kVehicle;
      if (Leave(listing.EnemyVehicles, slot)) {
        --own.VehiclesAlive;
        if (escaped) ++own.VehiclesEscaped;
      }
    }
  } else {
    news.words = kFacility;
    if (t.TypeFlags.has(TypeFlag::Command)) {
      news.words = kHeadquarters;
      if (Leave(listing.EnemyCommand, slot)) {
        --own.CommandAlive;
        if (escaped) ++own.CommandEscaped;
      }
      news.blink = true;
    }
    // Water structures have an alive counter but no escaped counter.
    if (t.TypeFlags.has(TypeFlag::WaterStructure) && Leave(listing.EnemyWaterStructures, slot)) {
      --own.WaterStructuresAlive;
    }
  }
  listing.EnemyGround.remove(slot);
  --own.GroundAlive;
  if (escaped) ++own.GroundEscaped;
}

LossNews Categorise(TCamp& own, TCamp& listing, const TFig& t, int slot, bool escaped) {
  LossNews news;
  news.categorised = true;
  // The first set that holds the slot decides the case. A unit is taken from the later class sets
  // only through the ground branch.
  if (Leave(listing.EnemyFighters, slot)) {
    news.words = kFighter;
    --own.FightersAlive;
    if (escaped) ++own.FightersEscaped;
  } else if (Leave(listing.EnemyBombers, slot)) {
    news.carriedLost = t.TypeFlags.has(TypeFlag::Transport);
    news.words = news.carriedLost ? kTransport : kBomber;
    --own.BombersAlive;
    if (escaped) ++own.BombersEscaped;
  } else if (Leave(listing.EnemyWaiting, slot)) {
    news.carriedLost = t.TypeFlags.has(TypeFlag::Transport);
    news.words = kAircraftWaiting;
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
  // The units in carrier.Carried leave the aboard and waiting sets; each counts once against
  // Waiting and once toward Destroyed. Targets among them are counted as well.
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

  // Negative values and kNoTarget and above mean the unit chased nothing, so no Pursuers count is
  // lowered.
  if (u.TargetUnit >= 0 && u.TargetUnit < kNoTarget) --w.Units[u.TargetUnit].Pursuers;
  for (int j = 0; j <= last; ++j) {
    if (w.Units[j].TargetUnit == slot) w.Units[j].TargetLocked = 0;
  }
  // Neutral units are listed in record 3; other stray sides have no records.
  const int side = u.Side;
  // Stray sides still release the locks above, but they touch no counters or sets.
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

  // The player's own loss, side 0 and uncategorised units post no message.
  if (slot > 0 && side > 0 && news.categorised) {
    NewMessage(w, common::LocalText{escaped ? news.words.escaped : news.words.lost, {own.SideName}},
               own.SideColor, news.blink);
  }
  // This test sees the sets after this loss, so the last listed fighter or bomber lost ends the
  // dogfight.
  if (ctx.mission.MissionFlags.has(MissionFlag::DogfightMode) &&
      listing.EnemyFighters.empty() && listing.EnemyBombers.empty()) {
    w.BattleOver = 1;
  }
}

}  // namespace avn::world
