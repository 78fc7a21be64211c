// Watches a battle from outside, one frame at a time, and writes down what
// a report shows. It reads the world before and after each frame and never
// changes it, so a battle watched plays exactly as one that is not.
//
// The world keeps no record of who hit whom; the observer matches each
// unit whose hit points fell in a frame with the nearest shot that ended in
// that frame. Two shots ending side by side can be told apart wrongly; the
// player's own hits and kills are exact, since the world credits them.
#pragma once

#include <array>
#include <vector>

#include "report/battle_report.h"
#include "world/update.h"

namespace avn::report {

class BattleObserver {
 public:
  // Call once the battle is set up, before its first observed frame.
  explicit BattleObserver(const world::BattleContext& ctx);

  void BeforeFrame(const world::BattleContext& ctx);
  void AfterFrame(const world::BattleContext& ctx);

  // The report so far, with the results as the battle stands now.
  BattleReport Finish(const world::BattleContext& ctx) const;

 private:
  // What one slot held before the frame.
  struct UnitBefore {
    std::int8_t State = 0;
    int Side = 0;
    int HitPoints = 0;
    int PlayerDamage = 0;
    int X = 0;
    int Y = 0;
    // The sprite's centre on screen, where shots are.
    int ScreenX = 0;
    int ScreenY = 0;
  };
  // A shot that ended in the frame: where it would have been.
  struct EndedShot {
    int Owner = 0;
    int OwnerSide = 0;
    int Weapon = 0;
    int ScreenX = 0;
    int ScreenY = 0;
  };

  void RecordStrength(const world::World& world);
  void RecordMoments(const world::BattleContext& ctx);
  void RecordPlayer(const world::BattleContext& ctx);
  void RecordHits(const world::BattleContext& ctx, const std::vector<EndedShot>& ended);
  void RecordLosses(const world::BattleContext& ctx);
  // The player's rounds and bombs released, and where the bombs ended.
  void RecordShots(const world::BattleContext& ctx, const std::vector<EndedShot>& ended);
  std::vector<EndedShot> EndedShots(const world::World& world) const;

  BattleReport report_;
  std::array<UnitBefore, world::kUnitSlots> before_{};
  world::ProjectilePool shotsBefore_{};
  std::array<std::uint8_t, 3> wavesBefore_{};
  int resultBefore_ = 0;
  int overBefore_ = 0;
  int playerSpriteX_ = 0;
  int playerSpriteY_ = 0;
  int playerSubWeapon_ = 0;
  // The slot whose shot last struck each unit; -1 for none.
  std::array<int, world::kUnitSlots> lastHitBy_{};
  // The type and side of that shooter when it fired (its slot may be
  // reused by the time the unit is lost).
  std::array<int, world::kUnitSlots> lastHitType_{};
  std::array<int, world::kUnitSlots> lastHitSide_{};
  // Cause and shooter fixed when the unit's hit points ran out.
  std::array<int, world::kUnitSlots> downedBy_{};
  std::array<int, world::kUnitSlots> downedType_{};
  std::array<int, world::kUnitSlots> downedSide_{};
};

}  // namespace avn::report
