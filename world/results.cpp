/*
 * Turns the battle's counters into the figures on the results screen. ComputeSideFigures reduces a
 * camp's totals to returns and losses, and ComputeReward builds the reward lines from the player's
 * side figures and aircraft type. CurrentResults gathers both for camps 1 and 2 each time it is
 * called. The remaining functions hold the player while the results are due, pick the title, and
 * decide when the screen closes.
 */
#include "world/results.h"

#include <algorithm>

#include "common/text_catalogue.h"

namespace avn::world {

namespace {

// The one special type that is cheaper to bring into a battle.
constexpr const char* kCheaperSpecialType = "DIDOZU0";

}  // namespace

SideFigures ComputeSideFigures(const TCamp& camp) {
  SideFigures f;
  f.AircraftTotal = camp.FightersTotal + camp.BombersTotal;
  f.AircraftReturned =
      camp.FightersAlive + camp.FightersEscaped + camp.BombersAlive + camp.BombersEscaped;
  f.GroundTotal = camp.GroundTotal;
  f.GroundSurvivors = camp.GroundAlive + camp.GroundEscaped;
  f.VehiclesLost = camp.VehiclesTotal - camp.VehiclesAlive - camp.VehiclesEscaped;
  f.ShipsLost = camp.ShipsTotal - camp.ShipsAlive - camp.ShipsEscaped;
  f.LostOnGround = camp.LostOnGround;
  return f;
}

RewardLines ComputeReward(const RewardInput& input, const units::TFig& playerType,
                          const SideFigures& own) {
  RewardLines r;
  // The mission reward is paid only for a time result of 1, the value ResultsTitle shows as
  // success; any other result gives 0.
  r.Mission = input.TimeResult == 1 ? input.MissionReward : 0;
  r.KillBonus = input.KillScore;
  r.GroundBonus = input.GroundDamage / 2;
  // Attackers and bombers are paid double for what they destroy.
  if (playerType.Role != units::kRoleFighter) {
    r.KillBonus *= 2;
    r.GroundBonus *= 2;
  }
  // With 8 aircraft of which 6 returned, (6 - 8) * 25 = -50.
  r.LossPenalty = (own.AircraftReturned - own.AircraftTotal) * 25;
  r.FriendlyFirePenalty = -2 * input.FriendlyFireDamage;
  if (playerType.TypeFlags.has(units::TypeFlag::Special)) {
    // A special type costs -10000, or -2500 (7500 - 10000) when it is the cheaper type.
    const int m = playerType.Name == kCheaperSpecialType ? 1 : 0;
    r.SpecialAircraftPenalty = 7500 * m - 10000;
  }
  r.Total = r.Mission + r.KillBonus + r.GroundBonus + r.LossPenalty + r.FriendlyFirePenalty +
            r.SpecialAircraftPenalty;
  return r;
}

int DamageRate(int hitPoints, int maxHitPoints) {
  // A type without hit points would divide by zero; it shows no damage.
  if (maxHitPoints <= 0) return 0;
  // Clamping first keeps the rate within 0..100: -5 hit points of 40 give 100, and 30 of 40 give
  // 25.
  const int left = std::clamp(hitPoints, 0, maxHitPoints);
  return (maxHitPoints - left) * 100 / maxHitPoints;
}

ResultsFigures CurrentResults(const World& world, const TMissionData& mission,
                              const units::UnitCatalogue& catalogue) {
  const TAct& player = Player(world);
  ResultsFigures f;
  f.AirBattle = mission.MissionFlags.has(MissionFlag::DogfightMode);
  f.DamageRate = DamageRate(player.HitPoints, player.MaxHitPoints);
  f.Own = ComputeSideFigures(world.Camps[1]);
  f.Enemy = ComputeSideFigures(world.Camps[2]);
  RewardInput in;
  in.TimeResult = world.TimeResult;
  in.MissionReward = mission.Reward;
  in.KillScore = world.Counters.KillScore;
  in.GroundDamage = world.Counters.GroundDamage;
  in.FriendlyFireDamage = world.Counters.FriendlyFireDamage;
  f.Reward = ComputeReward(in, TypeOf(catalogue, player), f.Own);
  return f;
}

void HoldPlayerForResults(World& world) {
  TAct& player = Player(world);
  player.StickX = 0;
  player.StickY = 0;
  if (!HasSideRecords(player.Side)) return;
  UnitSet& fighters = world.Camps[ListingSide(player.Side)].EnemyFighters;
  // Once slot 0 has been removed, later frames return here and leave PlayerUntargeted as it
  // stands.
  if (!fighters.contains(0)) return;
  fighters.remove(0);
  world.PlayerUntargeted = 1;
}

bool ResultsScreenLeaves(int resultsFrames, bool buttonDown) {
  // With the button down, frame 91 leaves but frame 90 does not; without it, only frame 1201
  // onward leaves.
  return resultsFrames > 1200 || (resultsFrames > 90 && buttonDown);
}

const char* ResultsTitle(bool airBattle, int timeResult) {
  if (airBattle) return common::N_("空戦終了");
  return timeResult == 1 ? common::N_("任務成功") : common::N_("任務失敗");
}

}  // namespace avn::world
