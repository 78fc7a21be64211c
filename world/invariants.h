// What every writer of the battle world promises to keep true after each
// frame. The soak checks it after every frame, so a rule broken anywhere is
// caught in the frame it breaks rather than as a crash much later.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "world/world.h"

namespace avn::world {

// Checks one battle frame by frame. Some promises compare a frame with the
// one before (slot 0 keeps its unit; a unit leaves a side's class sets only
// when lost, escaping or changing side), so the checker keeps what it saw.
class InvariantChecker {
 public:
  // Starts with the battle as its set-up left it.
  explicit InvariantChecker(const World& start);

  // One line per broken promise, empty when the world is sound. Remembers
  // this frame for the next check.
  std::vector<std::string> Check(const World& world);

 private:
  // The class sets a unit may only leave when lost, escaping or changing
  // side, per side record.
  struct ClassSets {
    UnitSet fighters, bombers, ground;
  };
  std::string playerName_;
  int playerType_ = 0;
  std::array<ClassSets, kSideRecords> classSets_{};
  std::array<int, kUnitSlots> sides_{};
  void Remember(const World& world);
};

}  // namespace avn::world
