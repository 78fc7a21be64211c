/*
 * Builds a triangle mesh of an aircraft from an AircraftType and renders it into an Image with a
 * software rasteriser. BuildAircraft picks the livery and marking, then AircraftBuilder fixes the
 * planform curves first, because the wing, tail, nacelles, gear and paint places all read them. It
 * then lofts the shapes through Builder, which tags each triangle with a part, a piece number and
 * a shade. FitView turns the model's x extent and its reach or banked height into a scale.
 * RenderAircraft banks the vertices, depth-buffers them at kSupersample squared samples per pixel,
 * darkens samples behind another piece's edge, shades them and writes each pixel keyed or blended
 * by coverage.
 */
#include "tools/assetgen/aircraft_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

namespace avn::assetgen {

namespace {

constexpr float kPi = 3.14159265f;
// Every ring has exactly this many vertices; loft and cap index rings modulo this count, so a ring
// of any other size would be misread.
constexpr int kRingPoints = 14;
// Samples per pixel along each axis, so each output pixel averages up to 16 samples.
constexpr int kSupersample = 4;
// Depth in metres by which a piece must stand in front of another for the
// edge between them to be drawn.
constexpr float kEdgeDepth = 0.25f;

Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// A zero vector gives +y instead of dividing by zero.
Vec3 Normalise(Vec3 a) {
  const float l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1 / l) : Vec3{0, 1, 0};
}
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Piecewise-linear curve through (t, value) points.
float Curve(std::initializer_list<std::pair<float, float>> points, float t) {
  const auto* prev = points.begin();
  if (t <= prev->first) return prev->second;
  for (const auto* p = points.begin() + 1; p != points.end(); ++p) {
    if (t <= p->first)
      return prev->second +
             (p->second - prev->second) * (t - prev->first) / (p->first - prev->first);
    prev = p;
  }
  return prev->second;
}

// Needs a < b. Gives 0 below a and 1 above b, following 3s² - 2s³ in between, so the midpoint
// gives 0.5.
float SmoothStep(float a, float b, float t) {
  const float s = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
  return s * s * (3 - 2 * s);
}

// An elliptical ring round `centre`: half-axis `a` along `axisA`, and along
// `axisB` `up` on its positive side and `down` on the other.
using Ring = std::vector<Vertex>;
// Half-axes are raised to at least 0.005 so a degenerate ring keeps its size and the normal's
// divisions stay finite. Point k sits at angle 2πk/14, and its normal (c/a, s/b) is the gradient
// of the ellipse. The half-axis along axisB switches from up to down where the sine turns
// negative, so the upper and lower halves can differ.
Ring MakeRing(Vec3 centre, Vec3 axisA, float a, Vec3 axisB, float up, float down) {
  Ring ring;
  a = std::max(a, 0.005f);
  up = std::max(up, 0.005f);
  down = std::max(down, 0.005f);
  for (int k = 0; k < kRingPoints; ++k) {
    const float t = 2 * kPi * k / kRingPoints;
    const float c = std::cos(t), s = std::sin(t);
    const float b = s >= 0 ? up : down;
    ring.push_back(
        {centre + axisA * (a * c) + axisB * (b * s), Normalise(axisA * (c / a) + axisB * (s / b))});
  }
  return ring;
}

// Appends triangles to the model in order. piece_ rises once per loft or plate, so every such
// shape, caps included, carries its own piece number for the renderer's edge darkening. shade_
// stays in force until setShade changes it again.
class Builder {
 public:
  explicit Builder(AircraftModel& model) : model_(model) {}

  void triangle(Vertex a, Vertex b, Vertex c, Part part, bool twoSided = false) {
    Triangle t;
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    t.part = part;
    t.twoSided = twoSided;
    t.piece = piece_;
    t.shade = shade_;
    model_.triangles.push_back(t);
  }

  // Joins consecutive rings and closes both ends.
  void loft(const std::vector<Ring>& rings, Part part, Part endPart = Part::Fuselage,
            bool darkEnds = false) {
    ++piece_;
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
      for (int k = 0; k < kRingPoints; ++k) {
        const int k2 = (k + 1) % kRingPoints;
        triangle(rings[i][k], rings[i + 1][k], rings[i + 1][k2], part);
        triangle(rings[i][k], rings[i + 1][k2], rings[i][k2], part);
      }
    }
    cap(rings.front(), rings[1], darkEnds ? endPart : part);
    cap(rings.back(), rings[rings.size() - 2], darkEnds ? endPart : part);
  }

  // A fan from the ring's centroid. Its single flat normal points from the neighbouring ring's
  // centroid toward this one, which is outward along the loft's axis at either end.
  void cap(const Ring& ring, const Ring& inner, Part part) {
    Vec3 c{}, ci{};
    for (const Vertex& v : ring) c = c + v.p;
    for (const Vertex& v : inner) ci = ci + v.p;
    c = c * (1.0f / kRingPoints);
    ci = ci * (1.0f / kRingPoints);
    const Vec3 n = Normalise(c - ci);
    for (int k = 0; k < kRingPoints; ++k) {
      triangle({c, n}, {ring[k].p, n}, {ring[(k + 1) % kRingPoints].p, n}, part);
    }
  }

  // A flat two-sided quad.
  void plate(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Part part) {
    ++piece_;
    const Vec3 n = Normalise(Cross(b - a, c - a));
    triangle({a, n}, {b, n}, {c, n}, part, true);
    triangle({a, n}, {c, n}, {d, n}, part, true);
  }

  // The light that the pieces built from now on receive.
  void setShade(float shade) { shade_ = shade; }

 private:
  AircraftModel& model_;
  int piece_ = 0;
  float shade_ = 1.0f;
};

// Each function takes the distance from the centre line, which every caller passes as a
// non-negative value.
struct Planform_ {
  std::function<float(float)> chord;    // by distance from the centre line
  std::function<float(float)> leading;  // x of the leading edge
  std::function<float(float)> rise;     // height above the root
};

class AircraftBuilder {
 public:
  AircraftBuilder(const AircraftType& t, AircraftModel& m) : t_(t), m_(m), b_(m) {
    L_ = t.length;
    D_ = t.body;
    // Length above 14.5 m selects the larger proportions used throughout the builder.
    big_ = t.length > 14.5f;
  }

  // The order matters: semi_, wingY_ and the planform must exist before wings, tail, engines, gear
  // and places read them. fuselageZ_ must be set before tail() and scoop(); for a single fuselage
  // it stays 0, so the scoop lies on the centre line. With booms the fuselage is a pod ending at
  // 60% of the length.
  void build() {
    const bool booms = t_.tail == Tail::Booms;
    const bool twinFuselage = t_.tail == Tail::TwinFuselage;
    semi_ = t_.span / 2;
    wingY_ = wingHeight();
    makePlanform();

    if (twinFuselage) {
      fuselageZ_ = 0.19f * t_.span;
      fuselage(fuselageZ_, 1.0f);
      fuselage(-fuselageZ_, 1.0f);
    } else {
      fuselage(0, booms ? 0.6f : 1.0f);
    }
    wing();
    tail();
    engines();
    if (t_.flags & kFixedGear) gear();
    if (t_.flags & kGunPods) gunPods();
    if (t_.flags & kBellyScoop) scoop();
    places();
  }

 private:
  // Fuselage depth multiplier along its length (t = 0 nose, 1 tail).
  float profile(float t) const {
    switch (t_.nose) {
      case Nose::Radial:
        return Curve({{0, 0.84f},
                      {0.04f, 0.96f},
                      {0.12f, 1},
                      {0.36f, 1},
                      {0.58f, 0.8f},
                      {0.82f, 0.46f},
                      {1, 0.16f}},
                     t);
      case Nose::Inline:
      case Nose::Chin:
        return Curve({{0, 0.3f},
                      {0.06f, 0.64f},
                      {0.18f, 0.86f},
                      {0.36f, 1},
                      {0.58f, 0.82f},
                      {0.82f, 0.46f},
                      {1, 0.16f}},
                     t);
      case Nose::Jet:
        return Curve(
            {{0, 0.45f}, {0.07f, 0.78f}, {0.22f, 0.98f}, {0.42f, 1}, {0.7f, 0.75f}, {1, 0.34f}}, t);
      case Nose::Glazed:
        return Curve({{0, 0.42f},
                      {0.05f, 0.76f},
                      {0.14f, 0.96f},
                      {0.3f, 1},
                      {0.6f, 0.86f},
                      {0.86f, 0.46f},
                      {1, 0.16f}},
                     t);
    }
    return 1;
  }
  // The centre line stays level over the front half and rises smoothly to 0.2 D_ at the tail.
  float axisY(float t) const { return 0.2f * D_ * SmoothStep(0.5f, 1.0f, t); }
  // t = 0 maps to x = +L/2 at the nose and t = 1 to -L/2 at the tail; tAt is its inverse.
  float xAt(float t) const { return L_ / 2 - t * L_; }
  float tAt(float x) const { return (L_ / 2 - x) / L_; }
  float topAt(float t) const { return axisY(t) + 0.5f * D_ * profile(t); }

  // The wing root's height as a fraction of body depth, measured from the centre line.
  float wingHeight() const {
    switch (t_.wing) {
      case WingPos::Low: return -0.3f * D_;
      case WingPos::Mid: return -0.05f * D_;
      case WingPos::High: return 0.36f * D_;
      case WingPos::Gull: return 0.42f * D_;
      case WingPos::InvGull: return -0.26f * D_;
      case WingPos::Biplane: return -0.32f * D_;
    }
    return 0;
  }

  // The root chord follows from span, aspect and a 0.5 taper: 2 × span / (aspect × 1.5). For an 11
  // m span at aspect 5.8 this gives 22 / 8.7 ≈ 2.53 m. A big aircraft of 40 m span takes aspect
  // 7.6 + 0.12 × 8 = 8.56, capped at 11.
  void makePlanform() {
    // Each wing of a biplane carries half the load: narrower chords.
    // The giants of over 32 metres span had slenderer wings than the rest.
    const float aspect = t_.planform == Planform::Swept ? 4.6f
                         : big_ ? std::min(11.0f, 7.6f + 0.12f * std::max(0.0f, t_.span - 32))
                         : t_.wing == WingPos::Biplane ? 8.5f
                                                       : 5.8f;
    float taper = 0.5f;
    float rootChord = 2 * t_.span / (aspect * (1 + taper));
    float wingStart = t_.nose == Nose::Radial ? 0.22f : 0.27f;
    if (big_) wingStart = 0.3f;
    if (t_.tail == Tail::Canard) wingStart = 0.5f;
    if (t_.tail == Tail::Tailless) wingStart = 0.3f;
    const float s = semi_;
    const Planform form = t_.planform;
    if (form == Planform::Delta) rootChord = 0.82f * L_;
    if (form == Planform::Disc) rootChord = 0.8f * L_;
    if (form == Planform::Swept && t_.tail == Tail::Tailless) rootChord = 0.5f * L_;
    const float lead = L_ / 2 - wingStart * L_;
    rootChord_ = rootChord;
    switch (form) {
      case Planform::Tapered:
        // Each lambda captures by value, so plan_ keeps working after this call returns. The
        // Elliptic and Disc leading edges hold their own copy of the chord function.
        plan_.chord = [=](float z) {
          return rootChord * (1 - 0.5f * z / s) *
                 std::sqrt(std::max(0.02f, 1 - std::pow(z / s, 8.0f)));
        };
        plan_.leading = [=](float z) { return lead - 0.35f * rootChord * 0.5f * z / s; };
        break;
      case Planform::Elliptic:
        plan_.chord = [=](float z) {
          return rootChord * std::sqrt(std::max(0.01f, 1 - (z / s) * (z / s)));
        };
        plan_.leading = [lead, rootChord, chord = plan_.chord](float z) {
          return lead - 0.2f * (rootChord - chord(z));
        };
        break;
      case Planform::Square:
        plan_.chord = [=](float z) {
          return rootChord * (1 - 0.4f * z / s) *
                 std::sqrt(std::max(0.05f, 1 - std::pow(z / s, 16.0f)));
        };
        plan_.leading = [=](float z) { return lead - 0.1f * rootChord * z / s; };
        break;
      case Planform::Swept:
        plan_.chord = [=](float z) {
          return rootChord * (1 - 0.55f * z / s) *
                 std::sqrt(std::max(0.05f, 1 - std::pow(z / s, 10.0f)));
        };
        plan_.leading = [=](float z) { return lead - std::tan(26 * kPi / 180) * z; };
        break;
      case Planform::Delta:
        plan_.chord = [=](float z) { return rootChord * std::max(0.1f, 1 - 0.88f * z / s); };
        // The delta's leading edge starts at a tenth of the length behind the nose, independent of
        // wingStart.
        plan_.leading = [length = L_](float z) {
          return length / 2 - 0.1f * length - std::tan(34 * kPi / 180) * z;
        };
        break;
      case Planform::Disc:
        plan_.chord = [=](float z) {
          return rootChord * std::sqrt(std::max(0.02f, 1 - (z / s) * (z / s)));
        };
        plan_.leading = [length = L_, chord = plan_.chord](float z) {
          return 0.15f * length + chord(z) / 2;
        };
        break;
      case Planform::ForwardSwept:
        plan_.chord = [=](float z) {
          return rootChord * (1 - 0.55f * z / s) *
                 std::sqrt(std::max(0.05f, 1 - std::pow(z / s, 10.0f)));
        };
        plan_.leading = [=](float z) {
          return lead - 0.4f * rootChord + std::tan(24 * kPi / 180) * z;
        };
        break;
    }
    const WingPos pos = t_.wing;
    // The gull rises at slope 0.45 out to a quarter of the semispan, then almost flat. With s = 5
    // the break is at z = 1.25, with 0.5625 of rise.
    plan_.rise = [=](float z) {
      switch (pos) {
        case WingPos::Gull:
          return z < 0.25f * s ? z * 0.45f : 0.25f * s * 0.45f + (z - 0.25f * s) * 0.03f;
        case WingPos::InvGull:
          return z < 0.3f * s ? -z * 0.3f : -0.3f * s * 0.3f + (z - 0.3f * s) * 0.2f;
        case WingPos::High: return z * 0.03f;
        default: return z * 0.08f;
      }
    };
  }

  // Places 19 rings over t from 0 to extent. A pod shorter than the whole length narrows over its
  // last quarter to 0.45, and a chin nose deepens the lower half by up to 35% between about t =
  // 0.1 and 0.16. In a twin-fuselage layout each call adds a nose propeller to its own fuselage.
  void fuselage(float z, float extent) {
    const int stations = 18;
    std::vector<Ring> rings;
    for (int i = 0; i <= stations; ++i) {
      float t = extent * i / stations;
      // Close a pod that ends short of the tail.
      float f = profile(t);
      if (extent < 1) f *= Curve({{0, 1}, {0.75f, 1}, {1, 0.45f}}, t / extent);
      const float half = 0.5f * D_ * f;
      float down = half;
      if (t_.nose == Nose::Chin)
        down *= 1 + 0.35f * SmoothStep(0.02f, 0.1f, t) * (1 - SmoothStep(0.16f, 0.28f, t));
      rings.push_back(MakeRing({xAt(t), axisY(t), z}, kZ, half * 0.84f, kY, half, down));
    }
    const bool jet = t_.power == Power::JetBody || t_.power == Power::Rocket;
    // The nose cap of a glazed nose is glass; a jet or rocket tail is dark.
    b_.loft(rings, Part::Fuselage, jet ? Part::Exhaust : Part::Fuselage, jet);
    if (t_.nose == Nose::Glazed) glazedNose(z);
    canopy(z, extent);
    if (t_.power == Power::Nose || t_.power == Power::PushPull || t_.power == Power::Three ||
        (t_.tail == Tail::TwinFuselage)) {
      propeller({L_ / 2, 0, z}, 0.3f * D_, singlePropRadius(), 1);
    }
    if (t_.power == Power::PushPull || (t_.power == Power::Pusher && t_.tail != Tail::Booms)) {
      propeller({-L_ / 2 - 0.05f, axisY(1), z}, 0.2f * D_, singlePropRadius() * 0.95f, -1);
    }
    if (t_.power == Power::Pusher && t_.tail == Tail::Booms) {
      propeller({xAt(extent), axisY(extent), z}, 0.2f * D_, singlePropRadius() * 0.9f, -1);
    }
  }

  // Five rings over the front 7.5% of the length, made 2% larger and moved 0.02 forward so the
  // glass lies over the fuselage's nose.
  void glazedNose(float z) {
    std::vector<Ring> rings;
    for (int i = 0; i <= 4; ++i) {
      const float t = 0.075f * i / 4;
      const float half = 0.5f * D_ * profile(t) * 1.02f;
      rings.push_back(MakeRing({xAt(t) + 0.02f, axisY(t), z}, kZ, half * 0.86f, kY, half, half));
    }
    b_.loft(rings, Part::Glass);
  }

  // 16% of the span, capped at 1.6 m.
  float singlePropRadius() const { return std::min(0.16f * t_.span, 1.6f); }

  // t0 and t1 span the canopy along the fuselage, and h sets its height as a fraction of body
  // depth. The end rings are flattened so the loft closes down onto the fuselage.
  void canopy(float z, float extent) {
    float t0 = 0.33f, t1 = 0.52f, h = 0.4f;
    switch (t_.canopy) {
      case Canopy::Bubble:
        t0 = 0.33f;
        t1 = 0.5f;
        h = 0.46f;
        break;
      case Canopy::Framed:
        t0 = 0.33f;
        t1 = 0.53f;
        h = 0.4f;
        break;
      case Canopy::Long:
        t0 = 0.28f;
        t1 = 0.6f;
        h = 0.36f;
        break;
      case Canopy::Open:
        t0 = 0.4f;
        t1 = 0.47f;
        h = 0.3f;
        break;
      case Canopy::Cockpit:
        t0 = 0.1f;
        t1 = 0.2f;
        h = 0.22f;
        break;
      case Canopy::Hump:
        t0 = 0.36f;
        t1 = 0.58f;
        h = 0.42f;
        break;
    }
    if (t_.tail == Tail::Canard || t_.power == Power::Pusher) {
      t0 -= 0.06f;
      t1 -= 0.06f;
    }
    if (extent < 1) {
      t0 = 0.22f;
      t1 = 0.38f;
    }
    // The canopy's cross-section at s = 0 (front) .. 1 (rear).
    auto ringAt = [&](float s, bool closed) {
      const float t = t0 + (t1 - t0) * s;
      float shape = std::pow(std::sin(kPi * std::min(1.0f, s * 1.6f) / 2), 0.7f);
      shape *= std::min(1.0f, (1 - s) * (t_.canopy == Canopy::Bubble ? 3.0f : 1.6f) + 0.08f);
      if (closed) shape = 0.05f;
      const float width = 0.3f * D_ * std::max(shape, 0.1f);
      return MakeRing({xAt(t), topAt(t) - 0.12f * D_, z}, kZ, width, kY,
                      0.12f * D_ + h * D_ * shape, 0.05f);
    };
    const int stations = 8;
    std::vector<Ring> rings;
    for (int i = 0; i <= stations; ++i) {
      rings.push_back(ringAt(static_cast<float>(i) / stations, i == 0 || i == stations));
    }
    // A hump is lofted in the body's part; only its first four rings, raised 0.02 along their
    // normals, become glass.
    const Part part = t_.canopy == Canopy::Hump ? Part::Fuselage : Part::Canopy;
    b_.loft(rings, part);
    if (t_.canopy == Canopy::Hump) {
      // The glazed front of the hump.
      std::vector<Ring> glass(rings.begin(), rings.begin() + 4);
      for (Ring& r : glass) {
        for (Vertex& v : r) v.p = v.p + v.n * 0.02f;
      }
      b_.loft(glass, Part::Canopy);
    }
    // Frame bows across the glass, in the airframe's paint: the windscreen
    // on every closed canopy, more along a framed or long one.
    std::vector<float> bows;
    switch (t_.canopy) {
      case Canopy::Bubble: bows = {0.2f}; break;
      case Canopy::Framed: bows = {0.2f, 0.42f, 0.62f, 0.8f}; break;
      case Canopy::Long: bows = {0.14f, 0.3f, 0.46f, 0.62f, 0.78f}; break;
      case Canopy::Hump: bows = {0.16f, 0.32f}; break;
      case Canopy::Open:
      case Canopy::Cockpit: break;
    }
    // The bow's 0.045 m half-width is turned into a fraction of the canopy's length. For example,
    // a 2 m canopy gives 0.0225. The bows sit 0.03 out along the normals, above the glass.
    const float halfWidth = 0.045f / std::max(0.5f, (t1 - t0) * L_);
    for (float at : bows) {
      std::vector<Ring> bow{ringAt(at - halfWidth, false), ringAt(at + halfWidth, false)};
      for (Ring& r : bow) {
        for (Vertex& v : r) v.p = v.p + v.n * 0.03f;
      }
      b_.loft(bow, Part::Fuselage);
    }
  }

  // The spinner is five rings along x, with direction +1 pointing forward and -1 aft. Three blades
  // at 120° are placed with their chords tilted toward x, which is why they also show from the
  // side.
  void propeller(Vec3 hub, float spinnerRadius, float radius, float direction) {
    std::vector<Ring> rings;
    for (int i = 0; i <= 4; ++i) {
      const float s = i / 4.0f;
      const float r = spinnerRadius * std::sqrt(std::max(0.0f, 1 - s * s));
      rings.push_back(MakeRing(hub + kX * (direction * s * spinnerRadius * 1.6f), kY, r, kZ, r, r));
    }
    b_.loft(rings, Part::Spinner);
    // Blades turned to their pitch, so that they show from the side too.
    const Vec3 at = hub + kX * (direction * spinnerRadius * 0.5f);
    const float w = std::max(0.14f, 0.12f * radius);
    for (int k = 0; k < 3; ++k) {
      const float a = kPi / 2 + k * 2 * kPi / 3;
      const Vec3 d{0, std::sin(a), std::cos(a)};
      const Vec3 chord = Normalise(Vec3{0, -d.z, d.y} + kX * 1.2f) * w;
      b_.plate(at + chord, at + d * radius + chord * 0.6f, at + d * radius - chord * 0.6f,
               at - chord, Part::Blade);
    }
  }

  void wing() {
    const bool biplane = t_.wing == WingPos::Biplane;
    // A biplane's lower wing is shorter, set well behind the upper and lies
    // in its shadow, so that the two stay apart when the aircraft banks.
    if (biplane) b_.setShade(0.72f);
    wingAt(wingY_, biplane ? 0.86f * t_.span : t_.span, 0);
    b_.setShade(1.0f);
    if (biplane) {
      // The upper wing sits 1.25 D_ above the centre line and stagger × the root chord further
      // forward; the struts lean by the same amount.
      const float upperY = 0.5f * D_ + 0.75f * D_;
      const float stagger = 0.6f * rootChord_;
      wingAt(upperY, t_.span, stagger);
      // Interplane struts, leaning forward with the stagger.
      for (float side : {-1.0f, 1.0f}) {
        const float z = side * 0.55f * semi_;
        const float x = plan_.leading(0.55f * semi_) - 0.5f * plan_.chord(0.55f * semi_);
        std::vector<Ring> strut;
        for (int i = 0; i <= 1; ++i) {
          const float y = wingY_ + plan_.rise(std::fabs(z)) + i * (upperY - wingY_);
          strut.push_back(MakeRing({x + i * stagger, y, z}, kX, 0.2f, kZ, 0.05f, 0.05f));
        }
        b_.loft(strut, Part::Gear);
      }
    }
    if (t_.tail == Tail::Canard) {
      std::vector<Ring> rings;
      // The foreplane spans 16% of the span with an elliptical chord, set 12% of the length behind
      // the nose.
      const float cs = 0.16f * t_.span;
      for (int i = -6; i <= 6; ++i) {
        const float z = cs * std::sin(kPi / 2 * i / 6.0f);
        const float c = 0.09f * L_ * std::sqrt(std::max(0.05f, 1 - (z / cs) * (z / cs)));
        const float x = L_ / 2 - 0.12f * L_ - std::fabs(z) * 0.3f - c / 2;
        rings.push_back(MakeRing({x, 0.0f, z}, kX, c / 2, kY, 0.06f, 0.05f));
      }
      b_.loft(rings, Part::Tailplane);
    }
  }

  // Uses sine spacing over 19 stations, so the stations crowd toward the tips where the chord
  // changes fastest. az rescales a shorter wing onto the full planform, so the biplane's lower
  // wing keeps the same chord shape. Thickness runs from 13% of chord at the root to 9% at the
  // tip, never under 0.06.
  void wingAt(float y0, float span, float forward) {
    std::vector<Ring> rings;
    const int half = 9;
    const float s = span / 2;
    for (int i = -half; i <= half; ++i) {
      const float z = s * std::sin(kPi / 2 * i / static_cast<float>(half));
      const float az = std::fabs(z) * semi_ / s;
      const float c = plan_.chord(az);
      const float thick = std::max(0.06f, c * (0.13f - 0.04f * az / semi_));
      const float x = plan_.leading(az) + forward - c / 2;
      rings.push_back(
          MakeRing({x, y0 + plan_.rise(az), z}, kX, c / 2, kY, thick * 0.6f, thick * 0.4f));
    }
    b_.loft(rings, Part::Wing);
  }

  // A negative height builds downward as a ventral fin. An oval fin is centred round yRoot, from
  // 0.45 of its height below to 0.55 above. mark records the fin's paint box, which a later marked
  // fin overwrites.
  void fin(float z, float yRoot, float height, float rootChord, float xTrailing, bool oval,
           bool mark) {
    std::vector<Ring> rings;
    const int stations = 7;
    const float sign = height < 0 ? -1.0f : 1.0f;
    height = std::fabs(height);
    for (int i = 0; i <= stations; ++i) {
      const float s = static_cast<float>(i) / stations;
      float c;
      float trailing = xTrailing;
      if (oval) {
        const float e = 2 * s - 1;
        c = rootChord * std::sqrt(std::max(0.04f, 1 - e * e));
        trailing = xTrailing + (rootChord - c) * 0.5f;
      } else {
        c = rootChord * (1 - 0.45f * s) * std::sqrt(std::max(0.04f, 1 - std::pow(s, 6.0f)));
        trailing = xTrailing + 0.12f * rootChord * s;
      }
      const float y = oval ? yRoot - 0.45f * height + s * height : yRoot + sign * s * height;
      rings.push_back(
          MakeRing({trailing + c / 2, y, z}, kX, c / 2, kZ, 0.06f + 0.03f * c, 0.06f + 0.03f * c));
    }
    b_.loft(rings, Part::Fin);
    if (mark) {
      m_.places.finX0 = xTrailing;
      m_.places.finX1 = xTrailing + rootChord * 0.85f;
      m_.places.finY0 = oval ? yRoot - 0.3f * height : yRoot + 0.12f * height;
      m_.places.finY1 = oval ? yRoot + 0.4f * height : yRoot + 0.8f * height;
    }
  }

  // The chord narrows by 35% toward the tips, whose leading edge sweeps back slightly.
  void tailplane(float x, float y, float span, float chord) {
    std::vector<Ring> rings;
    const int half = 6;
    const float s = span / 2;
    for (int i = -half; i <= half; ++i) {
      const float z = s * std::sin(kPi / 2 * i / static_cast<float>(half));
      const float c = chord * (1 - 0.35f * std::fabs(z) / s) *
                      std::sqrt(std::max(0.05f, 1 - std::pow(z / s, 6.0f)));
      rings.push_back(MakeRing({x + chord / 2 - c / 2 - std::fabs(z) * 0.12f, y, z}, kX, c / 2, kY,
                               0.06f + 0.03f * c, 0.05f + 0.02f * c));
    }
    b_.loft(rings, Part::Tailplane);
  }

  // The fin and tailplane sizes are fractions of the length, and the tailplane is never under 3 m
  // of span.
  void tail() {
    const float tailX = -L_ / 2;
    const float finH = (big_ ? 0.21f : 0.2f) * L_;
    const float finC = 0.17f * L_;
    const float tpSpan = std::max(3.0f, (big_ ? 0.4f : 0.36f) * t_.span);
    const float tpChord = 0.13f * L_;
    const float yTail = axisY(1);
    switch (t_.tail) {
      case Tail::Single:
        fin(0, yTail, finH, finC, tailX, false, true);
        tailplane(tailX + tpChord * 0.55f, yTail + 0.05f, tpSpan, tpChord);
        break;
      case Tail::TTail:
        fin(0, yTail, finH, finC, tailX, false, true);
        tailplane(tailX + tpChord * 0.35f + 0.12f * finC, yTail + 0.7f * finH, tpSpan * 0.9f,
                  tpChord * 0.9f);
        break;
      case Tail::Cruciform:
        fin(0, yTail, finH * 0.85f, finC, tailX, false, true);
        fin(0, yTail, -finH * 0.6f, finC * 0.9f, tailX, false, false);
        tailplane(tailX + tpChord * 0.55f, yTail, tpSpan, tpChord);
        break;
      case Tail::TwinFin:
        tailplane(tailX + tpChord * 0.55f, yTail + 0.05f, tpSpan, tpChord);
        for (float side : {-1.0f, 1.0f}) {
          fin(side * tpSpan / 2, yTail + 0.05f, 0.15f * L_, 0.13f * L_, tailX + 0.03f * L_, true,
              side > 0);
        }
        break;
      case Tail::Booms:
      case Tail::TwinFuselage: {
        const float z = t_.tail == Tail::Booms ? boomZ() : fuselageZ_;
        if (t_.tail == Tail::Booms) booms(z);
        const float chord =
            t_.tail == Tail::Booms && t_.power != Power::Twin ? 0.7f * tpChord : tpChord;
        tailplane(tailX + chord * 0.55f, yTail + (t_.tail == Tail::Booms ? wingY_ * 0.5f : 0.05f),
                  2 * z + 0.6f, chord);
        for (float side : {-1.0f, 1.0f}) {
          if (t_.tail == Tail::Booms) {
            fin(side * z, yTail + wingY_ * 0.5f, 0.15f * L_, 0.14f * L_, tailX + 0.02f * L_, true,
                side > 0);
          } else {
            fin(side * z, yTail, finH, finC, tailX, false, side > 0);
          }
        }
        break;
      }
      case Tail::Tailless:
        if (t_.planform != Planform::Delta)
          fin(0, yTail, 0.3f * L_, 0.32f * L_, tailX, false, true);
        break;
      case Tail::Canard:
        for (float side : {-1.0f, 1.0f}) {
          const float z = side * 0.32f * semi_;
          const float c = plan_.chord(0.32f * semi_);
          fin(z, wingY_ + plan_.rise(0.32f * semi_), 0.14f * L_, c * 0.8f,
              plan_.leading(0.32f * semi_) - c, false, side > 0);
        }
        break;
    }
  }

  // Booms carrying engines sit out on the wing; bare tail booms run close
  // beside the pod, so that from above they read as two thin rods and not
  // as a box.
  float boomZ() const { return (t_.power == Power::Twin ? 0.17f : 0.12f) * t_.span; }

  // A boom carrying an engine starts 0.2 L ahead of the wing's leading edge and holds a tractor
  // propeller; a bare boom starts just behind the leading edge. Each boom's height blends from the
  // wing to the tail over its rear part.
  void booms(float z) {
    const bool engines = t_.power == Power::Twin;
    for (float side : {-1.0f, 1.0f}) {
      const float zb = side * z;
      const float lead = plan_.leading(z);
      const float front = engines ? lead + 0.2f * L_ : lead - 0.3f * plan_.chord(z);
      const float rear = -L_ / 2 + 0.05f * L_;
      const float r0 = engines ? 0.42f * D_ : 0.15f * D_;
      std::vector<Ring> rings;
      for (int i = 0; i <= 10; ++i) {
        const float s = i / 10.0f;
        const float x = front + (rear - front) * s;
        const float r =
            engines ? r0 * Curve({{0, 0.8f}, {0.1f, 1}, {0.3f, 1}, {0.55f, 0.55f}, {1, 0.4f}}, s)
                    : r0 * Curve({{0, 0.6f}, {0.1f, 1}, {1, 0.6f}}, s);
        const float y = wingY_ + (axisY(1) + wingY_ * 0.5f - wingY_) * SmoothStep(0.3f, 1, s);
        rings.push_back(MakeRing({x, y, zb}, kZ, r * 0.9f, kY, r, r));
      }
      b_.loft(rings, Part::Fuselage);
      if (engines)
        propeller({front, wingY_, zb}, 0.25f * r0 * 2, std::min(0.12f * t_.span, 2.0f), 1);
    }
  }

  void nacelle(float z, bool jet, bool under, bool pusher) {
    const float az = std::fabs(z);
    // The chord is read no further out than 95% of the semispan, where it has not yet narrowed to
    // almost nothing.
    const float c = plan_.chord(std::min(az, semi_ * 0.95f));
    const float lead = plan_.leading(az);
    const float y0 = wingY_ + plan_.rise(az);
    float r = jet ? 0.36f * D_ : big_ ? std::max(0.5f, 0.02f * t_.span) : 0.5f;
    if (t_.tail == Tail::Canard) r = 0.22f * D_;
    // Each engine stands well ahead of the wing, so that a row of them
    // reads as so many engines and not as ribs across the wing.
    const float front = jet ? lead + 0.12f * L_ : lead + (big_ ? 0.1f : 0.14f) * L_;
    const float rear = jet ? lead - c - 0.05f * L_ : lead - c * 1.1f;
    const float y = under ? y0 - r * 0.9f : y0;
    std::vector<Ring> rings;
    for (int i = 0; i <= 8; ++i) {
      const float s = i / 8.0f;
      const float f = jet ? Curve({{0, 0.85f}, {0.12f, 1}, {0.8f, 0.9f}, {1, 0.6f}}, s)
                          : Curve({{0, 0.82f}, {0.12f, 1}, {0.35f, 1}, {1, 0.25f}}, s);
      rings.push_back(MakeRing({front + (rear - front) * s, y, z}, kZ, r * f, kY, r * f, r * f));
    }
    // The cowling ring ahead of the wing takes the cowl colour.
    std::vector<Ring> cowl(rings.begin(), rings.begin() + 3);
    std::vector<Ring> body(rings.begin() + 2, rings.end());
    b_.loft(cowl, jet ? Part::Nacelle : Part::Cowl, Part::Exhaust, jet);
    b_.loft(body, Part::Nacelle, jet ? Part::Exhaust : Part::Nacelle, jet);
    if (t_.power == Power::Ring) {
      // For Ring power, the last two rings are raised 0.03 along their normals and lofted as
      // canopy over the exhaust end.
      std::vector<Ring> glow(rings.end() - 2, rings.end());
      for (Ring& g : glow) {
        for (Vertex& v : g) v.p = v.p + v.n * 0.03f;
      }
      b_.loft(glow, Part::Canopy);
    }
    if (!jet) {
      const float propR = std::min((big_ ? 0.075f : 0.12f) * t_.span, 2.4f);
      if (pusher) {
        propeller({rear, y, z}, r * 0.5f, propR, -1);
      } else {
        propeller({front, y, z}, r * 0.5f, propR, 1);
      }
    }
  }

  void engines() {
    // Places nacelles mirrored at fraction × the full span, not the semispan, from the centre
    // line.
    auto pair = [&](float fraction, bool jet, bool under, bool pusher) {
      for (float side : {-1.0f, 1.0f}) nacelle(side * fraction * t_.span, jet, under, pusher);
    };
    switch (t_.power) {
      case Power::Twin:
        // Twin engines on booms or on twin fuselages are built by booms() and fuselage() instead.
        if (t_.tail != Tail::Booms && t_.tail != Tail::TwinFuselage)
          pair(t_.planform == Planform::Disc ? 0.36f : 0.19f, false, false, false);
        break;
      case Power::Three: pair(0.22f, false, false, false); break;
      case Power::Four:
        pair(0.18f, false, false, false);
        pair(0.34f, false, false, false);
        break;
      case Power::Six:
        pair(0.14f, false, false, false);
        pair(0.26f, false, false, false);
        pair(0.38f, false, false, false);
        break;
      case Power::SixPusher:
        pair(0.14f, false, false, true);
        pair(0.26f, false, false, true);
        pair(0.38f, false, false, true);
        break;
      case Power::JetTwin: pair(0.24f, true, t_.wing != WingPos::Mid, false); break;
      case Power::Ring: pair(0.5f, true, false, false); break;
      case Power::JetTop: {
        const float r = 0.36f * D_;
        std::vector<Ring> rings;
        const float front = xAt(0.3f), rear = xAt(0.74f);
        for (int i = 0; i <= 8; ++i) {
          const float s = i / 8.0f;
          const float f = Curve({{0, 0.85f}, {0.12f, 1}, {0.8f, 0.9f}, {1, 0.65f}}, s);
          const float x = front + (rear - front) * s;
          rings.push_back(MakeRing({x, topAt(tAt(x)) + r * 0.55f, 0}, kZ, r * f, kY, r * f, r * f));
        }
        b_.loft(rings, Part::Nacelle, Part::Exhaust, true);
        break;
      }
      default: break;
    }
  }

  // A biplane's wheels sit at a fixed 0.9 m out. Each side gets a spat shaped as an ellipsoid at
  // the ground line and a leg up to the wing's underside; a biplane's leg is pulled in at the top
  // to 60% of that distance.
  void gear() {
    const bool biplane = t_.wing == WingPos::Biplane;
    const float z = biplane ? 0.9f : 0.16f * t_.span * (big_ ? 0.8f : 1.0f);
    const float x = plan_.leading(z) - 0.15f * plan_.chord(z);
    const float ground = -0.5f * D_ - (big_ ? 0.09f : 0.13f) * L_;
    const float len = (big_ ? 0.07f : 0.12f) * L_;
    const float r = (big_ ? 0.5f : 0.26f) * D_ * (big_ ? 1.0f : 1.0f);
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Ring> spat;
      for (int i = 0; i <= 6; ++i) {
        const float s = i / 6.0f;
        const float f = std::sqrt(std::max(0.02f, 1 - (2 * s - 1) * (2 * s - 1)));
        spat.push_back(MakeRing({x + len * 0.45f - len * s, ground + r, side * z}, kZ, r * 0.5f * f,
                                kY, r * f, r * f));
      }
      b_.loft(spat, Part::Gear);
      std::vector<Ring> leg;
      leg.push_back(MakeRing({x, ground + r, side * z}, kX, 0.22f * r + 0.05f, kZ, 0.06f, 0.06f));
      leg.push_back(MakeRing({x, wingY_ + plan_.rise(z), side * z * (biplane ? 0.6f : 1.0f)}, kX,
                             0.3f * r + 0.08f, kZ, 0.06f, 0.06f));
      b_.loft(leg, Part::Gear);
    }
  }

  // Pods sit at 34% of the semispan, 0.35 m below the wing root height, reaching from 12% of the
  // length ahead of the leading edge to 24% behind it.
  void gunPods() {
    for (float side : {-1.0f, 1.0f}) {
      const float z = side * 0.34f * semi_;
      const float lead = plan_.leading(std::fabs(z));
      std::vector<Ring> rings;
      for (int i = 0; i <= 4; ++i) {
        const float s = i / 4.0f;
        const float r = 0.14f * Curve({{0, 0.5f}, {0.15f, 1}, {1, 0.7f}}, s);
        rings.push_back(
            MakeRing({lead + 0.12f * L_ - 0.36f * L_ * s, wingY_ - 0.35f, z}, kZ, r, kY, r, r));
      }
      b_.loft(rings, Part::Gear);
    }
  }

  // The scoop runs under the belly from t = 0.44 to 0.64, following the fuselage's bottom line.
  void scoop() {
    std::vector<Ring> rings;
    for (int i = 0; i <= 5; ++i) {
      const float s = i / 5.0f;
      const float t = 0.44f + 0.2f * s;
      const float f = Curve({{0, 0.4f}, {0.2f, 1}, {0.7f, 0.9f}, {1, 0.2f}}, s);
      const float bottom = axisY(t) - 0.5f * D_ * profile(t);
      rings.push_back(
          MakeRing({xAt(t), bottom, fuselageZ_}, kZ, 0.22f * D_ * f, kY, 0.1f * D_, 0.2f * D_ * f));
    }
    b_.loft(rings, Part::Fuselage);
  }

  // Records the anchor points the paint uses for fuselage, wing, cowl, band and leading-edge
  // marks. For a nose that is not radial, cowlX is set to 1e9, far beyond any x on the model.
  void places() {
    PaintPlaces& p = m_.places;
    const float tm = t_.tail == Tail::Booms ? 0.42f : 0.64f;
    p.fuselageMarkX = xAt(tm);
    p.fuselageMarkY = axisY(tm);
    p.fuselageMarkR = std::max(0.3f, 0.36f * D_ * profile(tm));
    if (t_.tail == Tail::Booms) {
      p.fuselageMarkX = xAt(0.75f);
      p.fuselageMarkY = axisY(1) * 0.5f + wingY_ * 0.6f;
      p.fuselageMarkR = 0.3f * D_;
    }
    const float zm = 0.66f * semi_;
    const float cm = plan_.chord(zm);
    p.wingMarkZ = zm;
    p.wingMarkX = plan_.leading(zm) - cm / 2;
    p.wingMarkR = std::min(0.4f * cm, 0.09f * t_.span);
    if (m_.marking == Marking::UsStarBar) p.wingMarkR *= 0.8f;
    p.cowlX = t_.nose == Nose::Radial ? xAt(0.13f) : 1e9f;
    p.bandX = xAt(0.8f);
    const Planform_ plan = plan_;
    p.leadingEdgeX = plan.leading;
    p.leadingEdgeZ = 0.45f * semi_;
  }

  const AircraftType& t_;
  AircraftModel& m_;
  Builder b_;
  float L_ = 0, D_ = 0, semi_ = 0, wingY_ = 0, rootChord_ = 0, fuselageZ_ = 0;
  bool big_ = false;
  Planform_ plan_;
};

// Rotates about the x axis by the angle whose cosine and sine are c and s.
Vec3 Bank(Vec3 p, float c, float s) {
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

}  // namespace

// After building, records the model's x extent and its reach, the greatest distance of any vertex
// from the x axis. The reach bounds the banked height at every bank angle.
AircraftModel BuildAircraft(const AircraftType& type, std::string_view code) {
  AircraftModel model;
  model.livery = MakeLivery(type.scheme);
  model.marking = MarkingOf(type.name, code);
  AircraftBuilder(type, model).build();
  model.minX = 1e9f;
  model.maxX = -1e9f;
  for (const Triangle& t : model.triangles) {
    for (const Vertex& v : t.v) {
      model.minX = std::min(model.minX, v.p.x);
      model.maxX = std::max(model.maxX, v.p.x);
      model.reach = std::max(model.reach, std::sqrt(v.p.y * v.p.y + v.p.z * v.p.z));
    }
  }
  return model;
}

// With allBanks, the height fits twice the reach, so one scale serves every bank. Otherwise the
// actual banked y range is fitted and centred. The scale takes the tighter of the two fits; for
// example, a 10 m length in 64 pixels with a margin of 2 gives 6 pixels per metre.
View FitView(const AircraftModel& model, float bankDegrees, int width, int height, float margin,
             bool allBanks) {
  View view;
  view.bankDegrees = bankDegrees;
  view.centreX = width / 2.0f;
  view.centreY = height / 2.0f;
  view.referenceX = (model.minX + model.maxX) / 2;
  const float length = model.maxX - model.minX;
  if (allBanks) {
    view.pixelsPerMetre =
        std::min((width - 2 * margin) / length, (height - 2 * margin) / (2 * model.reach));
    return view;
  }
  const float a = bankDegrees * kPi / 180;
  const float c = std::cos(a), s = std::sin(a);
  float lo = 1e9f, hi = -1e9f;
  for (const Triangle& t : model.triangles) {
    for (const Vertex& v : t.v) {
      const float y = Bank(v.p, c, s).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  }
  view.referenceY = (lo + hi) / 2;
  view.pixelsPerMetre = std::min((width - 2 * margin) / length, (height - 2 * margin) / (hi - lo));
  return view;
}

// The first pass keeps, for each sample, the nearest triangle and two barycentric weights. The
// second pass shades the samples and resolves them into pixels of target at (x0, y0), skipping
// pixels outside the image.
void RenderAircraft(const AircraftModel& model, const View& view, Image& target, int x0, int y0,
                    int width, int height, bool keyed) {
  const int W = width * kSupersample, H = height * kSupersample;
  std::vector<float> depth(static_cast<std::size_t>(W) * H, -1e30f);
  std::vector<int> owner(static_cast<std::size_t>(W) * H, -1);
  std::vector<float> bary(static_cast<std::size_t>(W) * H * 2, 0);
  const float a = view.bankDegrees * kPi / 180;
  const float c = std::cos(a), s = std::sin(a);
  const float scale = view.pixelsPerMetre * kSupersample;

  for (std::size_t ti = 0; ti < model.triangles.size(); ++ti) {
    const Triangle& t = model.triangles[ti];
    float sx[3], sy[3], sz[3];
    for (int k = 0; k < 3; ++k) {
      const Vec3 q = Bank(t.v[k].p, c, s);
      // Screen y grows downward, so the banked y is subtracted.
      sx[k] = view.centreX * kSupersample + (q.x - view.referenceX) * scale;
      sy[k] = view.centreY * kSupersample - (q.y - view.referenceY) * scale;
      sz[k] = q.z;
    }
    // Twice the signed area. Dividing the weights by it accepts both windings, so no triangle is
    // culled; near-degenerate triangles are skipped.
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::fabs(area) < 1e-6f) continue;
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int maxX = std::min(W - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int maxY = std::min(H - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int py = minY; py <= maxY; ++py) {
      const float fy = py + 0.5f;
      for (int px = minX; px <= maxX; ++px) {
        const float fx = px + 0.5f;
        const float w0 = ((sx[1] - fx) * (sy[2] - fy) - (sx[2] - fx) * (sy[1] - fy)) / area;
        const float w1 = ((sx[2] - fx) * (sy[0] - fy) - (sx[0] - fx) * (sy[2] - fy)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
        const std::size_t i = static_cast<std::size_t>(py) * W + px;
        // A larger z is nearer. On equal depth the triangle drawn first keeps the sample.
        if (z <= depth[i]) continue;
        depth[i] = z;
        owner[i] = static_cast<int>(ti);
        bary[2 * i] = w0;
        bary[2 * i + 1] = w1;
      }
    }
  }

  // Where a piece passes in front of another (a biplane's upper wing over
  // the lower, the fuselage over the far wing, a boom over the tailplane),
  // the farther one darkens along the edge, one pixel wide, so the two read
  // apart even at 32 pixels.
  auto behindAnEdge = [&](int px, int py) {
    const std::size_t i = static_cast<std::size_t>(py) * W + px;
    const int piece = model.triangles[static_cast<std::size_t>(owner[i])].piece;
    for (const auto& [dx, dy] : {std::pair{kSupersample, 0}, std::pair{-kSupersample, 0},
                                 std::pair{0, kSupersample}, std::pair{0, -kSupersample}}) {
      const int nx = px + dx, ny = py + dy;
      if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
      const std::size_t j = static_cast<std::size_t>(ny) * W + nx;
      if (owner[j] < 0 || depth[j] < depth[i] + kEdgeDepth) continue;
      if (model.triangles[static_cast<std::size_t>(owner[j])].piece != piece) return true;
    }
    return false;
  };

  const Vec3 light = Normalise({-0.3f, 1.0f, 0.55f});
  // The half vector between the light and a view along +z, used for the specular highlight.
  const Vec3 half = Normalise(light + Vec3{0, 0, 1});
  for (int y = 0; y < height; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= target.height()) continue;
    for (int x = 0; x < width; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= target.width()) continue;
      Rgb sum;
      int covered = 0;
      for (int sy2 = 0; sy2 < kSupersample; ++sy2) {
        for (int sx2 = 0; sx2 < kSupersample; ++sx2) {
          const std::size_t i =
              static_cast<std::size_t>(y * kSupersample + sy2) * W + x * kSupersample + sx2;
          if (owner[i] < 0) continue;
          const Triangle& t = model.triangles[static_cast<std::size_t>(owner[i])];
          const float w0 = bary[2 * i], w1 = bary[2 * i + 1], w2 = 1 - w0 - w1;
          const Vec3 p = t.v[0].p * w0 + t.v[1].p * w1 + t.v[2].p * w2;
          Vec3 n = Normalise(t.v[0].n * w0 + t.v[1].n * w1 + t.v[2].n * w2);
          Vec3 vn = Bank(n, c, s);
          // Two-sided plates facing away are flipped so they are lit from the viewer's side.
          if (t.twoSided && vn.z < 0) vn = vn * -1.0f;
          const Rgb base =
              PaintPoint(model.livery, model.marking, model.places, t.part, p.x, p.y, p.z, n.y);
          const float diffuse = std::max(0.0f, Dot(vn, light));
          const bool glass = t.part == Part::Canopy || t.part == Part::Glass;
          const float gloss = glass ? 0.9f : model.livery.gloss * 0.5f;
          const float specular = gloss * std::pow(std::max(0.0f, Dot(vn, half)), glass ? 18.0f : 10.0f);
          // A little light from below keeps undersides readable.
          const float fill = 0.12f * std::max(0.0f, -vn.y);
          // Ambient 0.45 plus up to 0.62 of diffuse light, scaled by the piece's shade; samples
          // behind an edge keep 55%.
          float k = (0.45f + 0.62f * diffuse) * t.shade + fill;
          if (behindAnEdge(x * kSupersample + sx2, y * kSupersample + sy2)) k *= 0.55f;
          sum.r += base.r * k + specular;
          sum.g += base.g * k + specular;
          sum.b += base.b * k + specular;
          ++covered;
        }
      }
      if (covered == 0) continue;
      const float coverage = static_cast<float>(covered) / (kSupersample * kSupersample);
      // Colour is the average of the covered samples only; coverage is their share of the 16.
      Rgb colour = Scale(sum, 1.0f / covered);
      std::uint32_t& out = target.row(ty)[tx];
      if (keyed) {
        // Keyed output skips pixels under 30% coverage and darkens partial ones: half coverage
        // gives a factor of 0.35 + 0.65 × 0.5 = 0.675.
        if (coverage < 0.3f) continue;
        colour = Scale(colour, 0.35f + 0.65f * coverage);
        out = OpaquePixel(colour);
      } else {
        const std::uint32_t old = out;
        // Unkeyed output reads the existing pixel's low three bytes as red, green and blue, then
        // mixes toward the new colour by coverage.
        const Rgb under{((old >> 16) & 255) / 255.0f, ((old >> 8) & 255) / 255.0f,
                        (old & 255) / 255.0f};
        out = OpaquePixel(Mix(under, colour, coverage));
      }
    }
  }
}

}  // namespace avn::assetgen
