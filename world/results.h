// The figures of the results screen: each side's losses and the reward the
// player earned, with its bonuses and penalties. Recomputed every frame
// the screen shows, since the battle keeps running under it.
#pragma once

#include <cstdint>

#include "units/catalogue.h"
#include "world/camp.h"
#include "world/mission_record.h"
#include "world/world.h"

namespace avn::world {

struct SideFigures {
  std::int32_t AircraftTotal = 0;
  // Still in the battle or left the area.
  std::int32_t AircraftReturned = 0;
  std::int32_t GroundTotal = 0;
  std::int32_t GroundSurvivors = 0;
  // Vehicles and infantry.
  std::int32_t VehiclesLost = 0;
  std::int32_t ShipsLost = 0;
  std::int32_t LostOnGround = 0;

  std::int32_t AircraftLost() const { return AircraftTotal - AircraftReturned; }
  std::int32_t GroundLost() const { return GroundTotal - GroundSurvivors; }

  bool operator==(const SideFigures&) const = default;
};

SideFigures ComputeSideFigures(const TCamp& camp);

// What the reward is made of, besides the side figures.
struct RewardInput {
  int TimeResult = 0;
  std::int32_t MissionReward = 0;
  std::int32_t KillScore = 0;
  std::int32_t GroundDamage = 0;
  std::int32_t FriendlyFireDamage = 0;
};

// Penalties are negative; the total may be too.
struct RewardLines {
  std::int32_t Mission = 0;
  std::int32_t KillBonus = 0;
  std::int32_t GroundBonus = 0;
  std::int32_t LossPenalty = 0;
  std::int32_t FriendlyFirePenalty = 0;
  std::int32_t SpecialAircraftPenalty = 0;
  std::int32_t Total = 0;

  bool operator==(const RewardLines&) const = default;
};

// `own` is the player's side: every one of its aircraft that did not come
// back costs 25, the player's own included.
RewardLines ComputeReward(const RewardInput& input, const units::TFig& playerType,
                          const SideFigures& own);

// The share of the player's hit points lost, in whole percent; a wreck
// whose hit points fell below zero still shows 100.
int DamageRate(int hitPoints, int maxHitPoints);

// Everything the results screen shows, read from the battle as it stands.
struct ResultsFigures {
  // A DogfightMode mission: no ground losses and no reward lines.
  bool AirBattle = false;
  int DamageRate = 0;
  SideFigures Own;
  SideFigures Enemy;
  RewardLines Reward;
};

ResultsFigures CurrentResults(const World& world, const TMissionData& mission,
                              const units::UnitCatalogue& catalogue);

// The heading of the results: the end of an air battle, else the mission
// won or lost as the time result says.
const char* ResultsTitle(bool airBattle, int timeResult);

// The hold on the player while the results are due, run by the world
// update at the end of every frame once the battle is over: the player's
// stick is let go and no computer fighter takes the player's aircraft as a
// target any more.
void HoldPlayerForResults(World& world);

// The results screen is left once it has run 1200 frames, or after 90 when
// the first button is down (a button held from the battle included).
bool ResultsScreenLeaves(int resultsFrames, bool buttonDown);

}  // namespace avn::world
