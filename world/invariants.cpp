#include "world/invariants.h"

#include "world/activation.h"

namespace avn::world {

namespace {

std::string Slot(const World& w, int slot) {
  return "slot " + std::to_string(slot) + " (" + w.Units[slot].Name + ")";
}

// A unit still in the battle under its own side: neither lost nor on its
// way out, so nothing entitles it to leave a class set.
bool StillFighting(const TAct& u) {
  return u.State == stFlying || u.State == stOnGround || u.State == stOnDeck || u.State == stGround;
}

// Left the set since the frame before.
bool Left(const UnitSet& was, const UnitSet& is, int slot) {
  return was.contains(slot) && !is.contains(slot);
}

}  // namespace

InvariantChecker::InvariantChecker(const World& start)
    : playerName_(start.Units[0].Name), playerType_(start.Units[0].TypeIndex) {
  Remember(start);
}

void InvariantChecker::Remember(const World& w) {
  for (int s = 0; s < kSideRecords; ++s) {
    const TCamp& c = w.Camps[s];
    kept_[s] = {c.EnemyFighters, c.EnemyBombers, c.EnemyGround,
                c.EnemyWaiting,  c.EnemyFrozen,  c.EnemyAboard};
  }
  for (int slot = 0; slot < kUnitSlots; ++slot) sides_[slot] = w.Units[slot].Side;
}

std::vector<std::string> InvariantChecker::Check(const World& w) {
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& text) {
    faults.push_back("frame " + std::to_string(w.BattleFrame) + ": " + text);
  };

  const TAct& player = Player(w);
  if (player.HitPoints < 0) {
    fault("the player's hit points are " + std::to_string(player.HitPoints));
  }
  if (player.Name != playerName_ || player.TypeIndex != playerType_) {
    fault("slot 0 holds " + player.Name + " instead of the player's " + playerName_);
  }

  for (int slot = 0; slot < kUnitSlots; ++slot) {
    const TAct& u = w.Units[slot];
    if (u.State == stEmpty) continue;
    if (u.SubWeapon != u.SubWeaponId) {
      fault(Slot(w, slot) + " has sub-weapon " + std::to_string(u.SubWeapon) + " but id " +
            std::to_string(u.SubWeaponId));
    }
    if (u.State == stOnGround || u.State == stOnDeck) {
      const int carrier = u.CarrierUnit;
      if (carrier < 0 || carrier >= kUnitSlots || !w.Units[carrier].Carried.contains(slot)) {
        fault(Slot(w, slot) + " is on a base but not carried by slot " + std::to_string(carrier));
      }
    }
  }

  for (int s = 0; s < kSideRecords; ++s) {
    const TCamp& c = w.Camps[s];
    const std::string side = "side " + std::to_string(s) + ": ";
    for (int slot = 0; slot < kUnitSlots; ++slot) {
      const TAct& u = w.Units[slot];
      if (u.Side != sides_[slot]) continue;
      const KeptSets& was = kept_[s];
      const bool inClass = c.EnemyFighters.contains(slot) || c.EnemyBombers.contains(slot) ||
                           c.EnemyGround.contains(slot);
      const bool leftClass = Left(was.fighters, c.EnemyFighters, slot) ||
                             Left(was.bombers, c.EnemyBombers, slot) ||
                             Left(was.ground, c.EnemyGround, slot);
      // Under the results the player's aircraft is off the target lists.
      const bool heldForResults = slot == 0 && w.PlayerUntargeted != 0;
      if (leftClass && StillFighting(u) && !heldForResults) {
        fault(side + Slot(w, slot) + " left its class set while still fighting");
      }
      // Released or unloaded, a unit fights in its class set; otherwise it
      // must have been lost (a held unit is neither).
      const bool leftWaiting = Left(was.waiting, c.EnemyWaiting, slot) ||
                               Left(was.frozen, c.EnemyFrozen, slot) ||
                               Left(was.aboard, c.EnemyAboard, slot);
      if (leftWaiting && (StillFighting(u) ? !inClass : u.State == stHeld)) {
        fault(side + Slot(w, slot) + " stopped waiting without entering the battle or being lost");
      }
    }
  }
  // The rules that hold of every single frame.
  for (const std::string& broken : CheckSideInvariants(w)) fault(broken);
  Remember(w);
  return faults;
}

}  // namespace avn::world
