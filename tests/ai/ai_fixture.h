// Battles for the AI's tests: the world's battle fixture with helpers that
// pose aircraft (height, speed, facing) the way a manoeuvre test needs.
#pragma once

#include "../world/battle_fixture.h"
#include "ai/aircraft/aircraft_ai.h"

namespace avn::ai::testing {

using world::TAct;
using world::TActFactor;
using world::TAIFactor;

class AIFixture : public world::testing::BattleFixture {
 protected:
  // A flying aircraft at (x, y) moving at `vx` (its facing follows).
  TAct& Fly(int slot, const char* type, int side, int x, int y, int vx) {
    TAct& u = Place(slot, type, side, x);
    u.State = world::stFlying;
    u.Y = y;
    u.GroundY = world::kGroundY;
    u.Vx = u.MoveVx = vx;
    u.Vy = u.MoveVy = 0;
    u.Facing = static_cast<std::int8_t>(world::Sign(vx));
    u.MaxSpeed = Type(u).TopSpeed;
    u.Skill = 3;
    u.Temperament = 5;
    return u;
  }

  world::TCamp& Camp(int side) { return world_->Camps[side]; }
  world::BattleContext& Ctx() { return *ctx_; }
};

}  // namespace avn::ai::testing
