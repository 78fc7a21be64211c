// Colours and national markings of the aircraft: a livery per nation and
// era, painted onto the model by where a point lies on it.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/assetgen/image.h"

namespace avn::assetgen {

enum class Part : std::uint8_t {
  Fuselage,
  Wing,
  Tailplane,
  Fin,
  Nacelle,
  Cowl,
  Canopy,
  Glass,
  Spinner,
  Blade,
  PropBlur,  // a turning propeller, pale, so that a row of engines stays light
  Gear,
  Exhaust
};

enum class Scheme : std::uint8_t {
  JNavyEarly,
  JNavyLate,
  JArmyEarly,
  JArmyLate,
  JArmyMottle,
  JTrial,
  UsNavyPrewar,
  UsNavyGrey,
  UsNavyBlueGrey,
  UsNavySeaBlue,
  UsAafOliveDrab,
  UsAafMetal,
  UsNight,
  GerSplinter,
  GerGrey,
  GerLate,
  GerNight,
  BritEarly,
  BritLate,
  BritNavy,
  BritBomber,
  SovGreen,
  SovGrey,
  ItaSand,
  ItaGreen,
  France,
  Poland,
  Netherlands,
  Czech,
  Romania,
  Sweden,
  Yugoslavia,
  Australia,
  Dragon,
  DragonZero,
};

enum class Marking : std::uint8_t {
  Hinomaru,
  UsStar,
  UsStarBar,
  Balkenkreuz,
  RafRoundel,
  SovietStar,
  Italian,
  French,
  Polish,
  Dutch,
  Czech,
  Romanian,
  Swedish,
  Yugoslav,
  Australian,
  Dragon,
};

enum class Pattern : std::uint8_t { None, Mottle, Splinter, Wave, Trim };

struct Livery {
  Rgb upper, lower, pattern, wingUpper, cowl, spinner, glass, trim;
  Pattern patternKind = Pattern::None;
  bool yellowLeadingEdge = false;
  bool skyBand = false;    // a light band round the rear fuselage
  bool whiteBand = false;  // the white fuselage band of Italy
  float gloss = 0.2f;
};

Livery MakeLivery(Scheme scheme);

// Where the markings and colour regions lie on one model (metres, model
// axes: x forward, y up, z to the left wing).
struct PaintPlaces {
  float fuselageMarkX = 0, fuselageMarkY = 0, fuselageMarkR = 0.5f;
  float wingMarkX = 0, wingMarkZ = 0, wingMarkR = 0.5f;
  float cowlX = 1e9f;                                // fuselage ahead of this is engine cowling
  float bandX = 0;                                   // fuselage bands are centred here
  float finX0 = 0, finX1 = 0, finY0 = 0, finY1 = 0;  // fin marking box
  float leadingEdgeZ = 0;                            // yellow leading edge out to this span
  std::function<float(float z)> leadingEdgeX;
};

// The colour of a point of the model before lighting.
Rgb PaintPoint(const Livery& livery, Marking marking, const PaintPlaces& places, Part part, float x,
               float y, float z, float ny);

// The insignia alone, for portraits and marks: the colour at (u, v), in
// units of the marking's radius, or false outside it. `onWing` draws the
// wing form of markings that differ there.
bool InsigniaColour(Marking marking, bool onWing, float u, float v, Rgb& out);

}  // namespace avn::assetgen
