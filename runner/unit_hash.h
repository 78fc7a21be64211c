// The checksum of a battle's unit table that replays store and check: the
// same on every machine, compiler and run for the same battle.
#pragma once

#include <cstdint>

#include "world/world.h"

namespace avn::runner {

// A hash of every field of every unit record, in record order. Integers
// count as 64-bit values whatever their type, reals as the bits of the
// double nearest to them, texts by their length and bytes.
std::uint64_t HashUnits(const world::World& world);

}  // namespace avn::runner
