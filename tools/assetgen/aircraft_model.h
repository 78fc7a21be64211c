// A small 3D model of an aircraft built from its type's numbers, and an
// orthographic renderer that draws it from the side at any bank angle with
// light from above.
#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/aircraft_types.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/livery.h"

namespace avn::assetgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Vertex {
  Vec3 p, n;
};

struct Triangle {
  Vertex v[3];
  Part part = Part::Fuselage;
  bool twoSided = false;
  int piece = 0;      // the separate shape it belongs to: a wing, a boom, a blade
  float shade = 1.0f;  // light reaching it: below 1 in another part's shadow
};

struct AircraftModel {
  std::vector<Triangle> triangles;
  Livery livery;
  Marking marking = Marking::Hinomaru;
  PaintPlaces places;
  float minX = 0, maxX = 0;
  float reach = 0;  // largest distance of any point from the fuselage axis
};

// Model axes: x forward (nose at +length / 2), y up, z towards the left
// wing, which faces the viewer in level flight.
AircraftModel BuildAircraft(const AircraftType& type, std::string_view code);

struct View {
  float bankDegrees = 0;  // 0 level, 90 the upper side towards the viewer, 180 inverted
  float pixelsPerMetre = 1;
  float centreX = 0, centreY = 0;        // where the model's reference point lands, in pixels
  float referenceX = 0, referenceY = 0;  // model point drawn at the centre
};

// Scale and centre that fit the model into a w x h box for this bank
// angle, or for every bank angle when `allBanks`.
View FitView(const AircraftModel& model, float bankDegrees, int width, int height, float margin,
             bool allBanks);

// Draws the model into the box (x, y, width, height) of `target`. With
// `keyed`, pixels the model barely covers stay untouched and edges darken
// instead of blending, for sheets keyed on black; otherwise edges blend
// with what is there.
void RenderAircraft(const AircraftModel& model, const View& view, Image& target, int x, int y,
                    int width, int height, bool keyed);

}  // namespace avn::assetgen
