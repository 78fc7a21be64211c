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
// when lost, escaping or changing side; it leaves the waiting, frozen and
// aboard sets only when released or unloaded into the battle, or lost), so
// the checker keeps what it saw.
class InvariantChecker {
 public:
  // Starts with the battle as its set-up left it.
  explicit InvariantChecker(const World& start);

  // One line per broken promise, the side records' rules of
  // CheckSideInvariants among them; empty when the world is sound.
  // Remembers this frame for the next check.
  std::vector<std::string> Check(const World& world);

 private:
  // The sets a unit may only leave in those ways, per side record.
  struct KeptSets {
    UnitSet fighters, bombers, ground;
    UnitSet waiting, frozen, aboard;
  };
  std::string playerName_;
  int playerType_ = 0;
  std::array<KeptSets, kSideRecords> kept_{};
  std::array<int, kUnitSlots> sides_{};
  void Remember(const World& world);
};

}  // namespace avn::world
