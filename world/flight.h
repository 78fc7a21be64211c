// The flight model: every aircraft of the battle, the player's and the
// computer's alike, flies one frame at a time from its controls (StickX,
// StickY) and one-frame requests. Also what belongs to flying: the stall,
// the altitude drag, the ceiling, the evasive roll, the fall of a
// destroyed aircraft, landing and taking off, fuel, and the player's choice
// of sub-weapon; and the two damage rules landing and crashing need, the
// refit at a base and the strike on the ground.
#pragma once

#include "world/update.h"

namespace avn::world {

// Speeds (hundredths of a pixel per frame) that bound landing, staying on a
// runway, and below which no fuel is used.
inline constexpr int kLandingSpeed = 320;
// Frames of an evasive roll, and of one turn of a falling aircraft's spin.
inline constexpr int kRollFrames = 42;

// One frame of flight for the aircraft in `slot` (states 1, 2, 3, 5, 7).
void FlightStep(BattleContext& ctx, int slot);

// A fighter's roll and fall spin, then its drawing.
void EvasiveRoll(BattleContext& ctx, int slot);

// The aircraft is at or below its ground line while flying or falling:
// lands on a runway of its side under it, or strikes the ground.
void TryAirfieldLanding(BattleContext& ctx, int slot);

// The aircraft is at or below deck level: lands on a carrier of its side
// under it, or strikes the deck.
void TryCarrierLanding(BattleContext& ctx, int slot);

// Empty tanks: no guns, no sub-weapons, and no more fuel use until a refit.
void OutOfFuel(BattleContext& ctx, int slot);

// The next sub-weapon in the cycle bomb, rocket, torpedo, repair pack that
// the type can carry, loaded in full.
void SwitchSubWeapon(BattleContext& ctx, int slot);

// The aircraft leaves the runway or deck it stood on and flies.
void LeaveBase(World& world, int slot);

// Repairs, re-arms and refuels the aircraft on a base at ground `level`
// (455 runways, 443 decks) and stops it there in `newState`.
void Refit(BattleContext& ctx, int slot, int level, int newState);

// The unit strikes the ground at `level`: a bounce that costs hit points,
// or its destruction.
void GroundImpact(BattleContext& ctx, int slot, int level);

// The base in `slot` is destroyed: aircraft standing on it fall.
void LoseParkedAircraft(BattleContext& ctx, int slot);

// MaxSpeed for the type's top speed less the drag of the load carried.
int LoadedTopSpeed(const BattleContext& ctx, const TAct& unit);

}  // namespace avn::world
