/*
 * Tests for the invariant checker. Each test builds a small consistent battle and constructs the
 * checker on it. It then changes the world and calls Check, which returns a list of fault strings.
 * Faults about what a slot holds, or about a unit leaving a set, are judged against that starting
 * state, so the checker must be built before the change. The tests cover three things: an
 * untouched battle stays fault-free, each single broken rule is reported with its frame, and
 * permitted ways of leaving a set or a waiting list raise nothing.
 */
#include "world/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/results.h"

namespace avn::world {
namespace {

// A small sound battle: the player flying, a friendly airfield carrying a
// fighter on its runway, and an enemy tank, with both sides' class sets;
// waiting on the enemy side, a later wave's bomber frozen on the ground, a
// tank held beyond the edge and troops aboard a ship.
std::unique_ptr<World> SoundWorld() {
  auto w = std::make_unique<World>();
  // Starts from cleared slots so that fields the lambda below does not set keep their cleared
  // values.
  ClearUnits(*w);
  const auto place = [&](int slot, const char* name, UnitState state, int side) {
    TAct& u = w->Units[slot];
    u.Name = name;
    u.State = state;
    u.Side = side;
    u.HitPoints = 100;
  };
  place(0, "ZERO21", stFlying, 1);
  place(1, "AIRFIELD", stGround, 1);
  place(2, "ZERO52", stOnGround, 1);
  place(3, "TYPE97", stGround, 2);
  // Both are set to the same value because a mismatch between them is itself a fault, as the "has
  // sub-weapon 1 but id 2" case shows.
  w->Units[0].SubWeapon = w->Units[0].SubWeaponId = 1;
  // The carrier link is kept both ways. The airfield's Carried set holds slot 2, and slot 2 names
  // slot 1 as its carrier. Breaking either side is reported.
  w->Units[1].Carried.add(2);
  w->Units[2].CarrierUnit = 1;
  // Each side's camp record lists the other side's units by class. Record 1 holds the side-2 tank
  // as ground and vehicle. Record 2 holds slots 0 and 2 as fighters and the airfield as ground.
  w->Camps[1].EnemyGround.add(3);
  w->Camps[1].EnemyVehicles.add(3);
  w->Camps[2].EnemyFighters.add(0);
  w->Camps[2].EnemyFighters.add(2);
  w->Camps[2].EnemyGround.add(1);
  // Waiting units on side 2: the bomber is waiting and frozen, the held tank is ground and
  // waiting, and the infantry in state stEmpty is aboard and waiting. The transport is ground and
  // ship and carries slot 6.
  place(4, "B25", stGround, 2);
  place(5, "TYPE97", stHeld, 2);
  place(6, "INFANTRY", stEmpty, 2);
  place(7, "TRANSPORT", stGround, 2);
  w->Units[7].Carried.add(6);
  w->Camps[1].EnemyWaiting.add(4);
  w->Camps[1].EnemyFrozen.add(4);
  w->Camps[1].EnemyGround.add(5);
  w->Camps[1].EnemyWaiting.add(5);
  w->Camps[1].EnemyAboard.add(6);
  w->Camps[1].EnemyWaiting.add(6);
  w->Camps[1].EnemyGround.add(7);
  w->Camps[1].EnemyShips.add(7);
  // Slot 7 is the last one placed.
  w->HighestUnit = 7;
  return w;
}

// Puts one fault per line for the failure message.
std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

TEST(InvariantChecker, ASoundBattleHasNoFaultFrameAfterFrame) {
  auto w = SoundWorld();
  InvariantChecker checker(*w);
  // Advancing only the frame number over an unchanged world must keep the list empty, so repeated
  // checks alone raise nothing.
  for (int frame = 1; frame <= 3; ++frame) {
    w->BattleFrame = frame;
    // The streamed Check runs only when the expectation fails, to print the faults.
    EXPECT_TRUE(checker.Check(*w).empty()) << Joined(checker.Check(*w));
  }
}

// Each case breaks one promise of a sound battle after its set-up; the
// checker must name it in that frame.
TEST(InvariantChecker, CatchesEachBrokenPromise) {
  struct Case {
    const char* what;
    std::function<void(World&)> breakIt;
    const char* expected;
  };
  // Each expected text is matched as a substring of all faults joined. The type-change case gives
  // only "slot 0 holds" because the rest of its text is not fixed here.
  const Case kCases[] = {
      {"player below 0 hit points", [](World& w) { w.Units[0].HitPoints = -1; },
       "the player's hit points are -1"},
      {"slot 0 reused", [](World& w) { w.Units[0].Name = "B17"; }, "slot 0 holds B17"},
      {"slot 0 changes type", [](World& w) { w.Units[0].TypeIndex = 7; }, "slot 0 holds"},
      {"sub-weapon and id differ", [](World& w) { w.Units[0].SubWeaponId = 2; },
       "slot 0 (ZERO21) has sub-weapon 1 but id 2"},
      {"on a runway outside the carrier's set", [](World& w) { w.Units[1].Carried.remove(2); },
       "slot 2 (ZERO52) is on a base but not carried by slot 1"},
      {"on a deck with a carrier beyond the table",
       [](World& w) {
         // A carrier number of 300 must produce a fault naming slot 300, not a lookup outside the
         // unit table.
         w.Units[2].State = stOnDeck;
         w.Units[2].CarrierUnit = 300;
       },
       "not carried by slot 300"},
      {"in two class sets", [](World& w) { w.Camps[1].EnemyFighters.add(3); },
       "record 1, slot 3: in more than one of fighters, bombers, ground"},
      {"a ship outside the ground set",
       [](World& w) {
         // Moves the tank from ground to ships, which breaks the rule that ships are also ground.
         w.Camps[1].EnemyGround.remove(3);
         w.Camps[1].EnemyShips.add(3);
       },
       "record 1, slot 3: in EnemyShips but not in EnemyGround"},
      {"a command unit outside the ground set", [](World& w) { w.Camps[2].EnemyCommand.add(0); },
       "record 2, slot 0: in EnemyCommand but not in EnemyGround"},
      {"a fighter dropped from the sets while on its runway",
       [](World& w) { w.Camps[2].EnemyFighters.remove(2); },
       "side 2: slot 2 (ZERO52) left its class set while still fighting"},
      {"a frozen bomber let go but kept waiting, in no class set",
       [](World& w) { w.Camps[1].EnemyFrozen.remove(4); },
       "side 1: slot 4 (B25) stopped waiting without entering the battle or being lost"},
      {"a bomber released to fly but never listed",
       [](World& w) {
         // Released and no longer waiting, but never added to the bombers set, so the unit
         // vanished from every list.
         w.Units[4].State = stFlying;
         w.Camps[1].EnemyWaiting.remove(4);
         w.Camps[1].EnemyFrozen.remove(4);
       },
       "slot 4 (B25) stopped waiting"},
      {"a held tank dropped from the waiting units, still held",
       [](World& w) { w.Camps[1].EnemyWaiting.remove(5); },
       "side 1: slot 5 (TYPE97) stopped waiting"},
      {"troops put ashore outside the ground set",
       [](World& w) {
         w.Units[6].State = stGround;
         w.Camps[1].EnemyAboard.remove(6);
         w.Camps[1].EnemyWaiting.remove(6);
       },
       "side 1: slot 6 (INFANTRY) stopped waiting"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh world and checker for each case keep the breaks from piling up.
    auto w = SoundWorld();
    InvariantChecker checker(*w);
    c.breakIt(*w);
    // Set before Check so that every fault must begin with "frame 9: ".
    w->BattleFrame = 9;
    const std::vector<std::string> found = checker.Check(*w);
    ASSERT_FALSE(found.empty());
    // rfind at position 0 returns 0 only when the fault starts with the prefix.
    for (const std::string& f : found) EXPECT_EQ(f.rfind("frame 9: ", 0), 0u) << f;
    EXPECT_NE(Joined(found).find(c.expected), std::string::npos) << Joined(found);
  }
}

// A unit lost, escaping or changing side may leave its class sets.
TEST(InvariantChecker, LetsAUnitLeaveItsClassSetsWhenItMay) {
  // Destroyed, leaving, empty and switched side are the four states in which the tank may drop out
  // of its sets.
  const std::function<void(World&)> kWays[] = {
      [](World& w) { w.Units[3].State = stDestroyed; },
      [](World& w) { w.Units[3].State = stLeaving; },
      [](World& w) { w.Units[3].State = stEmpty; },
      [](World& w) { w.Units[3].Side = 1; },
  };
  for (const auto& way : kWays) {
    auto w = SoundWorld();
    InvariantChecker checker(*w);
    way(*w);
    // The tank is removed from both sets of record 1 that held it, leaving it in none.
    w->Camps[1].EnemyGround.remove(3);
    w->Camps[1].EnemyVehicles.remove(3);
    EXPECT_TRUE(checker.Check(*w).empty()) << Joined(checker.Check(*w));
  }
}

// Once the battle is over the results let the player go: no computer
// fighter chases it any more, though it still flies.
TEST(InvariantChecker, LetsThePlayerOffTheTargetListsUnderTheResults) {
  auto w = SoundWorld();
  InvariantChecker checker(*w);
  // BattleOver is set before the hold, which then takes the player out of record 2's fighters.
  w->BattleOver = 1;
  HoldPlayerForResults(*w);
  // Asserted so the empty check below really covers a player missing from the target list.
  ASSERT_FALSE(w->Camps[2].EnemyFighters.contains(0));
  EXPECT_TRUE(checker.Check(*w).empty()) << Joined(checker.Check(*w));
}

// Waiting units stop waiting when released or unloaded into their class
// set, or when lost, however they were waiting.
TEST(InvariantChecker, LetsAUnitStopWaitingWhenReleasedUnloadedOrLost) {
  struct Way {
    const char* what;
    std::function<void(World&)> change;
  };
  const Way kWays[] = {
      {"the frozen bomber released",
       [](World& w) {
         w.Units[4].State = stFlying;
         w.Camps[1].EnemyWaiting.remove(4);
         w.Camps[1].EnemyFrozen.remove(4);
         w.Camps[1].EnemyBombers.add(4);
       }},
      {"the frozen bomber destroyed on the ground",
       [](World& w) {
         w.Units[4].State = stDestroyed;
         w.Camps[1].EnemyWaiting.remove(4);
         w.Camps[1].EnemyFrozen.remove(4);
       }},
      {"the held tank released",
       [](World& w) {
         w.Units[5].State = stGround;
         w.Camps[1].EnemyWaiting.remove(5);
         w.Camps[1].EnemyVehicles.add(5);
       }},
      {"the troops landed",
       [](World& w) {
         w.Units[6].State = stGround;
         // Landing also takes the troops out of the transport's Carried set.
         w.Units[7].Carried.remove(6);
         w.Camps[1].EnemyAboard.remove(6);
         w.Camps[1].EnemyWaiting.remove(6);
         w.Camps[1].EnemyGround.add(6);
       }},
      {"the troops lost with their ship",
       [](World& w) {
         // The ship is lost and leaves its sets. The troops stay in state stEmpty and drop out of
         // aboard and waiting without joining any class set.
         w.Units[7].State = stDestroyed;
         w.Camps[1].EnemyGround.remove(7);
         w.Camps[1].EnemyShips.remove(7);
         w.Camps[1].EnemyAboard.remove(6);
         w.Camps[1].EnemyWaiting.remove(6);
       }},
  };
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.what);
    auto w = SoundWorld();
    InvariantChecker checker(*w);
    way.change(*w);
    EXPECT_TRUE(checker.Check(*w).empty()) << Joined(checker.Check(*w));
  }
}

}  // namespace
}  // namespace avn::world
