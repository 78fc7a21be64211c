/*
 * Decides from the side records whether either side has won, and records the result. SideWinScore
 * reads the side's WinCond flags and its three percentage thresholds and checks each against the
 * side's lists of enemy units and both sides' counters. It then folds the results into one score,
 * by OR or by AND. CheckWinorLose scores both sides and writes TimeResult, 1 for a side 1 win and
 * -1 for a side 2 win, announcing a side only when the result turns to it.
 */
#include "world/win_lose.h"

#include <cstdint>

namespace avn::world {

namespace {


constexpr int kSoundSuccess = 37;
constexpr int kSoundFailure = 38;

// Every unit of a later wave has been released: what still waits is only
// aircraft frozen from the start and troops aboard their carriers.
bool AllReleased(const TCamp& own) {
  // A waiting slot that is neither frozen from the start nor aboard a carrier belongs to a wave
  // that has not come.
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    if (own.EnemyWaiting.contains(slot) && !own.EnemyFrozenFromStart.contains(slot) &&
        !own.EnemyAboard.contains(slot)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int SideWinScore(const SideRecords& camps, int side) {
  const TCamp& own = camps[static_cast<std::size_t>(side)];
  // Only sides 1 and 2 are valid: 3 - side names the other one.
  const TCamp& enemy = camps[static_cast<std::size_t>(3 - side)];
  const CampFactorSet& cond = own.WinCond;
  const bool orCheck = cond.has(TcampFactor::OrCheck);
  // Products in 64 bits: the counters are 32-bit.
  const std::int64_t destroyed = enemy.Destroyed;
  const std::int64_t fielded = enemy.Fielded;
  const std::int64_t enemyTargetsLost =
      std::int64_t{enemy.TargetsTotal} - enemy.TargetsAlive - enemy.TargetsEscaped;

  // With OrCheck the score starts at 0 and gains 1 per met condition; without it, the score starts
  // at 1 and drops to 0 at the first unmet one. Three conditions with two met give 2 or 0.
  int score = orCheck ? 0 : 1;
  bool present = false;
  const auto note = [&](bool met) {
    present = true;
    score = orCheck ? score + (met ? 1 : 0) : score * (met ? 1 : 0);
  };
  const auto when = [&](TcampFactor factor, bool met) {
    if (cond.has(factor)) note(met);
  };
  when(TcampFactor::NoEnemyTank, own.EnemyVehicles.empty());
  when(TcampFactor::NoEnemyFleet, own.EnemyShips.empty());
  when(TcampFactor::NoEnemyHead, own.EnemyCommand.empty());
  when(TcampFactor::NoEnemyFighter, own.EnemyFighters.empty());
  when(TcampFactor::NoEnemyBomber, own.EnemyBombers.empty());
  when(TcampFactor::PassDestined, own.DestinationReached == 1);
  when(TcampFactor::SplashOne, destroyed > 0);
  when(TcampFactor::NoEnemyEmbark, own.EnemyAboard.empty());
  // Eight of ten destroyed gives 40 >= 40, met; an enemy that fielded nothing also counts as met.
  when(TcampFactor::Splash80Per, destroyed * 5 >= fielded * 4);
  when(TcampFactor::Splash50Per, destroyed * 2 >= fielded);
  when(TcampFactor::TargetEscape, own.CommandEscaped + own.TargetsEscaped > 0);
  when(TcampFactor::NoEnemyUnrelease, AllReleased(own));
  when(TcampFactor::SplashAllTarget, own.EnemyTargets.empty() && enemy.TargetsEscaped == 0);
  if (own.SplashEnemyPer > 0) note(destroyed * 100 >= fielded * own.SplashEnemyPer);
  if (own.SplashTargetPer > 0) {
    note(enemyTargetsLost * 100 >= std::int64_t{enemy.TargetsTotal} * own.SplashTargetPer);
  }
  if (own.EscFriendTargetPer > 0) {
    note(std::int64_t{own.TargetsEscaped} * 100 >=
         std::int64_t{own.EscFriendTargetPer} * own.TargetsTotal);
  }
  // A side with no condition never wins.
  if (!present || cond.has(TcampFactor::TemporaryVoid)) return 0;
  return score;
}

void CheckWinorLose(BattleContext& ctx) {
  World& w = ctx.world;
  if (w.TimeOver == 1) return;
  const bool reversePrior = ctx.mission.MissionFlags.has(MissionFlag::ReversePrior);
  // Side 2's win is final unless ReversePrior lets side 1 take it back.
  if (w.TimeResult == -1 && !reversePrior) return;
  const int side1 = SideWinScore(w.Camps, 1);
  const int side2 = SideWinScore(w.Camps, 2);
  const auto decide = [&](int side, int result, int sound) {
    // Only a change of result posts the comment and plays the sound.
    if (w.TimeResult != result) {
      const std::string& comment = w.Camps[static_cast<std::size_t>(side)].WinComment;
      if (!comment.empty()) NewMessage2(w, comment);
      ctx.view.PlaySound(sound);
    }
    w.TimeResult = result;
  };
  if (side1 > 0) {
    decide(1, 1, kSoundSuccess);
    // Without ReversePrior the check goes on, and a side 2 score overwrites side 1's win in the
    // same call.
    if (reversePrior) return;
  }
  if (side2 > 0) decide(2, -1, kSoundFailure);
}

}  // namespace avn::world
