// The side records: each camp's statistics, the sets of units it has to
// fight, and the part a mission writes (win conditions, escapes, waves).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/unit_set.h"
#include "units/catalogue.h"

namespace avn::world {

using common::UnitSet;

// Side 0 is neutral, 1 the player's side, 2 the enemy; the other records
// stay empty. A unit of side s is counted in record s and listed in the
// sets of record 3 - s, so neutral units are listed in record 3.
inline constexpr int kSideRecords = 10;
inline constexpr int kPlayerSide = 1;
inline constexpr int kMaxWaves = 9;
inline constexpr int kFriendTargets = 9;

// A side's win condition factors; the names are also mission-file keywords.
enum class TcampFactor : int {
  TemporaryVoid,
  NoEnemyFighter,
  NoEnemyBomber,
  NoEnemyFleet,
  NoEnemyTank,
  NoEnemyHead,
  NoEnemyEmbark,
  NoEnemyTarget,
  MoreHead,
  OrCheck,
  SplashOne,
  PassDestined,
  PCheckEnable,
  NoEnemyUnrelease,
  Splash80Per,
  Splash50Per,
  SplashAllTarget,
  TargetEscape,
};

// A side's escape factors: which map edges its units may leave by, and when.
enum class TCampEscFactor : int {
  NoL,
  NoR,
  Succeed,
  fail,
  HTF,
  NoBase,
};

using CampFactorSet = common::FlagSet<TcampFactor>;
using CampEscFactorSet = common::FlagSet<TCampEscFactor>;

// A reinforcement wave (launch time in seconds from battle start and the
// message shown at launch); a mission's time limit uses the same record.
struct TCampWave {
  std::int32_t Time = 0;
  std::string Comment;

  bool operator==(const TCampWave&) const = default;
};

inline const CampEscFactorSet kDefaultEscape{TCampEscFactor::Succeed, TCampEscFactor::fail,
                                             TCampEscFactor::HTF};

struct TCamp {
  // Counters of the side's own units.
  std::int32_t FightersTotal = 0;
  std::int32_t FightersAlive = 0;
  std::int32_t FightersInCombat = 0;
  std::int32_t FightersEscaped = 0;
  std::int32_t BombersTotal = 0;
  std::int32_t BombersAlive = 0;
  std::int32_t BombersInCombat = 0;
  std::int32_t BombersEscaped = 0;
  std::int32_t GroundTotal = 0;
  std::int32_t GroundAlive = 0;
  std::int32_t GroundEscaped = 0;
  std::int32_t VehiclesTotal = 0;
  std::int32_t VehiclesAlive = 0;
  std::int32_t VehiclesEscaped = 0;
  std::int32_t ShipsTotal = 0;
  std::int32_t ShipsAlive = 0;
  std::int32_t ShipsEscaped = 0;
  std::int32_t CommandTotal = 0;
  std::int32_t CommandAlive = 0;
  std::int32_t CommandEscaped = 0;
  std::int32_t WaterStructuresAlive = 0;
  std::int32_t WaterStructuresTotal = 0;
  std::int32_t TargetsTotal = 0;
  std::int32_t TargetsAlive = 0;
  std::int32_t TargetsEscaped = 0;
  std::int32_t LostOnGround = 0;
  std::int32_t Waiting = 0;
  std::int32_t Fielded = 0;
  std::int32_t Destroyed = 0;
  std::int32_t Aggression = 0;
  std::int32_t BombingAllowance = 0;

  // The opposing side's units this side has to fight.
  UnitSet EnemyFighters;
  UnitSet EnemyBombers;
  UnitSet EnemyGround;
  UnitSet EnemyVehicles;
  UnitSet EnemyShips;
  UnitSet EnemyCommand;
  UnitSet EnemyWaterStructures;
  UnitSet EnemyAboard;
  UnitSet EnemyWaiting;
  UnitSet EnemyTargets;
  UnitSet EnemyFrozen;
  UnitSet EnemyFrozenFromStart;

  // Written by the mission.
  CampFactorSet WinCond;
  CampEscFactorSet Escape = kDefaultEscape;
  std::string SideName;
  std::string WinComment;

  std::int32_t SideColor = 0;  // $BBGGRR
  std::uint8_t NextWave = 1;

  // Written by the mission. Waves[0] is wave 1, which starts at time 0;
  // FriendTargets[0] is friendly target 1.
  std::uint8_t WaveCount = 1;
  std::array<TCampWave, kMaxWaves> Waves{};
  std::array<std::string, kFriendTargets> FriendTargets{};
  std::uint8_t SplashEnemyPer = 0;
  std::uint8_t SplashTargetPer = 0;
  std::uint8_t EscFriendTargetPer = 0;

  std::uint8_t DestinationReached = 0;

  bool operator==(const TCamp&) const = default;
};

using SideRecords = std::array<TCamp, kSideRecords>;

// Readies a record for the next battle or mission run. The in-combat counts
// and the two AI levels are left alone (they are recomputed on the next
// battle's first frames), and so is the colour, which the battle set-up
// assigns.
void ResetCamp(TCamp& camp);

// A ground unit of type `type` in `slot` enters the battle: counted alive in
// its side's record `own` and listed by class (vehicles and infantry, ships,
// water structures, headquarters) in `listing`, the enemy's record. Units
// placed in the battle are entered at activation, held ones when their wave
// comes; EnemyGround lists both from activation on.
void EnterGroundUnit(TCamp& own, TCamp& listing, const units::TFig& type, int slot);

// The record that lists a unit of side `side` in its enemy sets.
inline int ListingSide(int side) {
  return 3 - side;
}

// Sides whose records exist; units of other sides are neither counted nor
// listed (a stray side from mission data cannot index past the records).
inline bool HasSideRecords(int side) {
  return side >= 0 && side <= 3;
}

// Every counter of a side record by name, for the checks and the battle
// summaries that go through them all.
struct CampCounter {
  const char* name;
  std::int32_t TCamp::*value;
};

inline constexpr CampCounter kCampCounters[] = {
    {"FightersTotal", &TCamp::FightersTotal},
    {"FightersAlive", &TCamp::FightersAlive},
    {"FightersInCombat", &TCamp::FightersInCombat},
    {"FightersEscaped", &TCamp::FightersEscaped},
    {"BombersTotal", &TCamp::BombersTotal},
    {"BombersAlive", &TCamp::BombersAlive},
    {"BombersInCombat", &TCamp::BombersInCombat},
    {"BombersEscaped", &TCamp::BombersEscaped},
    {"GroundTotal", &TCamp::GroundTotal},
    {"GroundAlive", &TCamp::GroundAlive},
    {"GroundEscaped", &TCamp::GroundEscaped},
    {"VehiclesTotal", &TCamp::VehiclesTotal},
    {"VehiclesAlive", &TCamp::VehiclesAlive},
    {"VehiclesEscaped", &TCamp::VehiclesEscaped},
    {"ShipsTotal", &TCamp::ShipsTotal},
    {"ShipsAlive", &TCamp::ShipsAlive},
    {"ShipsEscaped", &TCamp::ShipsEscaped},
    {"CommandTotal", &TCamp::CommandTotal},
    {"CommandAlive", &TCamp::CommandAlive},
    {"CommandEscaped", &TCamp::CommandEscaped},
    {"WaterStructuresAlive", &TCamp::WaterStructuresAlive},
    {"WaterStructuresTotal", &TCamp::WaterStructuresTotal},
    {"TargetsTotal", &TCamp::TargetsTotal},
    {"TargetsAlive", &TCamp::TargetsAlive},
    {"TargetsEscaped", &TCamp::TargetsEscaped},
    {"LostOnGround", &TCamp::LostOnGround},
    {"Waiting", &TCamp::Waiting},
    {"Fielded", &TCamp::Fielded},
    {"Destroyed", &TCamp::Destroyed},
};

}  // namespace avn::world
