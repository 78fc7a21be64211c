// The shape of every aircraft of the catalogue, by a few numbers and
// choices: enough to build a small 3D model that reads right at 32 pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/assetgen/livery.h"

namespace avn::assetgen {

enum class Nose : std::uint8_t { Radial, Inline, Chin, Jet, Glazed };
enum class WingPos : std::uint8_t { Low, Mid, High, Gull, InvGull, Biplane };
enum class Planform : std::uint8_t { Tapered, Elliptic, Square, Swept, Delta, Disc, ForwardSwept };
enum class Tail : std::uint8_t {
  Single,
  TwinFin,
  TTail,
  Booms,
  Tailless,
  Cruciform,
  Canard,
  TwinFuselage
};
enum class Power : std::uint8_t {
  Nose,
  Twin,
  Three,
  Four,
  Six,
  Pusher,
  PushPull,
  SixPusher,
  JetBody,
  JetTwin,
  JetTop,
  Rocket,
  Ring
};
enum class Canopy : std::uint8_t { Bubble, Framed, Long, Open, Cockpit, Hump };

inline constexpr unsigned kFixedGear = 1;   // spatted or open wheels below
inline constexpr unsigned kGunPods = 2;     // cannon pods under the wings
inline constexpr unsigned kBellyScoop = 4;  // radiator scoop under the fuselage

struct AircraftType {
  const char* name;
  float length, span, body;  // metres; body = fuselage depth
  Nose nose;
  WingPos wing;
  Planform planform;
  Tail tail;
  Power power;
  Canopy canopy;
  Scheme scheme;
  unsigned flags;
};

std::span<const AircraftType> AircraftTypes();
// nullptr for a name the table does not hold.
const AircraftType* FindAircraftType(std::string_view name);

// The national marking of a type, from its nation letter and year; the
// smaller nations by type.
Marking MarkingOf(std::string_view name, std::string_view code);

}  // namespace avn::assetgen
