// The one place the tests and benchmarks make a battle's context by hand.
// The game, simulate and the soak get theirs from the battle runner; a test
// that places units itself, or watches the rules through a recorder of its
// own, puts the pieces it owns together here, so a new piece of the context
// is added in two places and no more.
#pragma once

#include <memory>

#include "world/activation.h"
#include "world/update.h"

namespace avn::testsupport {

// The battle's state and tables, owned by the fixture.
struct BattleParts {
  world::World& world;
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  world::TMissionData& mission;
  terrain::MapTerrain& terrain;
  common::Rng& rng;
  common::Rng& cosmetic;
  world::InputLatches& latches;
};

// A context over `parts` whose frame runs `steps`, is shown through `view`
// and activates units through `hooks`, with the default options and the
// player's sprite where the game puts it. Attaching the hooks and the rules
// to it is the caller's: some tests watch a battle with nothing attached.
inline std::unique_ptr<world::BattleContext> MakeBattleContext(const BattleParts& parts,
                                                               world::BattleSteps& steps,
                                                               world::BattleView& view,
                                                               world::ActivationHooks& hooks) {
  return std::make_unique<world::BattleContext>(world::BattleContext{
      parts.world, parts.catalogue, parts.weapons, parts.mission, parts.terrain, parts.rng,
      parts.cosmetic, steps, view, hooks, parts.latches, {}});
}

}  // namespace avn::testsupport
