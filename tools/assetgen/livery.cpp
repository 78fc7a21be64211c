/*
 * Works out the paint colour of any point on an aircraft model. MakeLivery turns a scheme into a
 * Livery of base colours, a camouflage pattern kind and band flags. PaintPoint takes that livery,
 * a marking and one model's PaintPlaces, and for a point's part, position and normal picks the
 * base colour, applies the pattern from hashed value noise or sines, overlays bands and leading
 * edges, and finally the insignia from InsigniaColour. No state is kept between calls, so a colour
 * depends only on the arguments.
 */
#include "tools/assetgen/livery.h"

#include <cmath>
#include <cstdint>

namespace avn::assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Hashes a lattice point to a value from 0 to 1 inclusive; the unsigned arithmetic wraps modulo
// 2^32, so any int coordinates, negative ones included, are valid.
float Hash(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

float Smooth(float t) {
  // Smoothstep, 3t^2 - 2t^3: 0 at 0 and 1 at 1 with zero slope at both, so the noise has no
  // creases along lattice lines.
  return t * t * (3 - 2 * t);
}

// Value noise, 0..1, smooth over about one unit.
float Noise(float x, float y, float z) {
  // floor rather than truncation keeps negative coordinates in the right cell: x = -0.3 gives cell
  // -1 and fraction 0.7.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
            iz = static_cast<int>(std::floor(z));
  const float fx = Smooth(x - ix), fy = Smooth(y - iy), fz = Smooth(z - iz);
  // c[j][k] is the value interpolated along x on the cell edge at y offset j and z offset k; these
  // four are then blended along y and then z, a trilinear mix of the eight hashed corners.
  float c[2][2];
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 2; ++k) {
      c[j][k] =
          Hash(ix, iy + j, iz + k) + (Hash(ix + 1, iy + j, iz + k) - Hash(ix, iy + j, iz + k)) * fx;
    }
  }
  const float a = c[0][0] + (c[1][0] - c[0][0]) * fy;
  const float b = c[0][1] + (c[1][1] - c[0][1]) * fy;
  return a + (b - a) * fz;
}

// Five-pointed star, point up, outer radius 1.
bool InStar(float u, float v, float scale) {
  // Dividing by scale makes scale the star's outer radius.
  u /= scale;
  v /= scale;
  const float r = std::sqrt(u * u + v * v);
  if (r > 1) return false;
  // The star's nearest boundary points are its inner corners at radius 0.382, so everything within
  // 0.38 is inside.
  if (r < 0.38f) return true;
  float a = std::atan2(u, -v);  // 0 at the top point (v grows downwards)
  // atan2 lies in -pi..pi, so adding 2 pi makes it positive before folding into one of the five
  // 72-degree sectors.
  a = std::fmod(a + 2 * kPi, 2 * kPi / 5);
  a = std::fabs(a - kPi / 5);  // 0 at the inner corner, pi/5 at a point
  // The edge runs from the point (angle pi/5 from the corner, radius 1) to
  // the inner corner (angle 0, radius 0.382).
  const float inner = 0.382f;
  const float px = std::sin(kPi / 5), py = std::cos(kPi / 5);
  const float qx = 0, qy = inner;
  const float x = r * std::sin(a), y = r * std::cos(a);
  // The cross product's sign gives the side of the edge line the point is on: at angle 0 and
  // radius 0.5, just past an inner corner, it is positive and the point is outside.
  const float cross = (px - qx) * (y - qy) - (py - qy) * (x - qx);
  return cross <= 0;
}

const Rgb kWhite = Hex(0xECEAE2);
const Rgb kRed = Hex(0xB8262A);
const Rgb kBlue = Hex(0x22386A);
const Rgb kYellow = Hex(0xE2B434);
const Rgb kBlack = Hex(0x141414);
const Rgb kGold = Hex(0xD8B040);

}  // namespace

Livery MakeLivery(Scheme scheme) {
  // Glass, spinner and cowl defaults are set first; each scheme below overrides only what differs.
  Livery l;
  l.glass = Hex(0x8FB4C8);
  l.spinner = Hex(0x3A3A3A);
  l.cowl = Hex(0x2C2C30);
  // The upper wing takes the upper colour unless a case changes wingUpper afterwards, as
  // UsNavyPrewar does.
  auto set = [&](std::uint32_t upper, std::uint32_t lower, std::uint32_t pattern, Pattern kind) {
    l.upper = l.wingUpper = Hex(upper);
    l.lower = Hex(lower);
    l.pattern = Hex(pattern);
    l.patternKind = kind;
  };
  switch (scheme) {
    case Scheme::JNavyEarly:
      set(0xBCB89C, 0xBCB89C, 0, Pattern::None);
      l.spinner = Hex(0x7A4E2C);
      break;
    case Scheme::JNavyLate:
      set(0x3C4A32, 0xB4B29A, 0, Pattern::None);
      l.spinner = Hex(0x7A4E2C);
      l.yellowLeadingEdge = true;
      break;
    case Scheme::JArmyEarly: set(0xB6B8A4, 0xB6B8A4, 0, Pattern::None); break;
    case Scheme::JArmyLate:
      set(0x56583A, 0xB8BCBE, 0, Pattern::None);
      l.yellowLeadingEdge = true;
      break;
    case Scheme::JArmyMottle:
      set(0xB0B4B6, 0xB8BCBE, 0x4A5834, Pattern::Mottle);
      l.yellowLeadingEdge = true;
      l.cowl = Hex(0x3A3C30);
      break;
    case Scheme::JTrial:
      set(0xDC8A2E, 0xDC8A2E, 0, Pattern::None);
      l.spinner = Hex(0x3A3A3A);
      break;
    case Scheme::UsNavyPrewar:
      set(0xC4C8CA, 0xC4C8CA, 0, Pattern::None);
      l.wingUpper = Hex(0xE6B42C);
      l.cowl = Hex(0xC4C8CA);
      break;
    case Scheme::UsNavyGrey:
      set(0xA8AEB2, 0xBCC0C2, 0, Pattern::None);
      l.cowl = Hex(0xA8AEB2);
      break;
    case Scheme::UsNavyBlueGrey:
      set(0x687A88, 0xC8CBCB, 0, Pattern::None);
      l.cowl = Hex(0x687A88);
      break;
    case Scheme::UsNavySeaBlue:
      set(0x23395A, 0x23395A, 0, Pattern::None);
      l.cowl = Hex(0x23395A);
      l.gloss = 0.5f;
      break;
    case Scheme::UsAafOliveDrab:
      set(0x5A5A3C, 0x9A9C98, 0, Pattern::None);
      l.cowl = Hex(0x5A5A3C);
      break;
    case Scheme::UsAafMetal:
      set(0xA8ADB2, 0xA8ADB2, 0, Pattern::None);
      l.cowl = Hex(0xA8ADB2);
      l.gloss = 0.35f;
      break;
    case Scheme::UsNight:
      set(0x24262C, 0x24262C, 0, Pattern::None);
      l.cowl = Hex(0x24262C);
      l.gloss = 0.5f;
      break;
    case Scheme::GerSplinter:
      set(0x44503A, 0x8CA4BA, 0x2E3A2A, Pattern::Splinter);
      l.cowl = Hex(0x44503A);
      break;
    case Scheme::GerGrey:
      set(0x7C827C, 0xA8B4BC, 0x5A625E, Pattern::Mottle);
      l.cowl = Hex(0x7C827C);
      break;
    case Scheme::GerLate:
      set(0x5C5A44, 0xA8B4BC, 0x485A3A, Pattern::Splinter);
      l.cowl = Hex(0x5C5A44);
      break;
    case Scheme::GerNight:
      set(0xA6B0B6, 0xA6B0B6, 0x6A7274, Pattern::Mottle);
      l.cowl = Hex(0x6A7274);
      break;
    case Scheme::BritEarly:
      set(0x6E5E44, 0xB4C6AE, 0x3E4A2E, Pattern::Wave);
      l.cowl = Hex(0x6E5E44);
      break;
    case Scheme::BritLate:
      set(0x6A6E72, 0x9A9E9E, 0x3E4A2E, Pattern::Wave);
      l.cowl = Hex(0x6A6E72);
      l.skyBand = true;
      l.yellowLeadingEdge = true;
      l.spinner = Hex(0xB4C6AE);
      break;
    case Scheme::BritNavy:
      set(0x4A5054, 0xB4C6AE, 0x5C6658, Pattern::Wave);
      l.cowl = Hex(0x4A5054);
      break;
    case Scheme::BritBomber:
      set(0x6E5E44, 0x222224, 0x3E4A2E, Pattern::Wave);
      l.cowl = Hex(0x6E5E44);
      break;
    case Scheme::SovGreen:
      set(0x4A5A32, 0x8EA8C0, 0x2C2E28, Pattern::Wave);
      l.cowl = Hex(0x4A5A32);
      break;
    case Scheme::SovGrey:
      set(0x7E8A90, 0x94AEC2, 0x586268, Pattern::Wave);
      l.cowl = Hex(0x7E8A90);
      break;
    case Scheme::ItaSand:
      set(0xC6AC74, 0xA8AAA6, 0x5C6840, Pattern::Mottle);
      l.cowl = Hex(0xC6AC74);
      l.whiteBand = true;
      break;
    case Scheme::ItaGreen:
      set(0x4E5A3A, 0xA8AAA6, 0x8A8456, Pattern::Mottle);
      l.cowl = Hex(0x4E5A3A);
      l.whiteBand = true;
      break;
    case Scheme::France:
      set(0x6A6248, 0xA4AAAE, 0x566670, Pattern::Wave);
      l.cowl = Hex(0x6A6248);
      break;
    case Scheme::Poland:
      set(0x4E5236, 0x8E9AA2, 0, Pattern::None);
      l.cowl = Hex(0x4E5236);
      break;
    case Scheme::Netherlands:
      set(0x6E5E44, 0xA8AAA0, 0x3E4A2E, Pattern::Wave);
      l.cowl = Hex(0x6E5E44);
      break;
    case Scheme::Czech:
      set(0x4A5534, 0x9CA6A8, 0, Pattern::None);
      l.cowl = Hex(0x4A5534);
      break;
    case Scheme::Romania:
      set(0x5A5A3A, 0x8EA8C0, 0x6E5E44, Pattern::Wave);
      l.cowl = Hex(0x5A5A3A);
      break;
    case Scheme::Sweden:
      set(0x4A5238, 0x98A8B6, 0, Pattern::None);
      l.cowl = Hex(0x4A5238);
      break;
    case Scheme::Yugoslavia:
      set(0x6E5E44, 0xA8AAA6, 0x4A5A32, Pattern::Wave);
      l.cowl = Hex(0x6E5E44);
      break;
    case Scheme::Australia:
      set(0x4A5A32, 0xB4C6AE, 0x6E5E44, Pattern::Wave);
      l.cowl = Hex(0x4A5A32);
      break;
    case Scheme::Dragon:
      set(0xA81E28, 0xE6E2D8, 0xD8B040, Pattern::Trim);
      l.cowl = Hex(0xE6E2D8);
      l.spinner = kGold;
      l.glass = Hex(0x4EE0D8);
      l.gloss = 0.7f;
      break;
    case Scheme::DragonZero:
      set(0x26222E, 0x46404E, 0xD8B040, Pattern::Trim);
      l.cowl = Hex(0x26222E);
      l.spinner = kGold;
      l.glass = Hex(0xE04A3A);
      l.gloss = 0.8f;
      break;
  }
  // Trim copies the pattern colour after the switch, so the two Trim schemes draw their trim in
  // the colour passed as their pattern.
  l.trim = l.pattern;
  return l;
}

bool InsigniaColour(Marking marking, bool onWing, float u, float v, Rgb& out) {
  const float r = std::sqrt(u * u + v * v);
  // Radii are checked in the listed, increasing order and the first one larger than r wins, so
  // each entry colours the band out to its radius; past the last, the point is outside the
  // marking.
  auto rings = [&](std::initializer_list<std::pair<float, Rgb>> list) {
    for (const auto& [radius, colour] : list) {
      if (r < radius) {
        out = colour;
        return true;
      }
    }
    return false;
  };
  switch (marking) {
    // The white border reaches to 1.16, beyond the unit radius.
    case Marking::Hinomaru: return rings({{1.0f, kRed}, {1.16f, kWhite}});
    case Marking::UsStar:
    case Marking::UsStarBar: {
      // The bar spans |u| < 1.9 and sits mostly below the centre, v growing downwards: a white bar
      // inside a blue edge, with the star disc drawn over its middle.
      if (marking == Marking::UsStarBar && std::fabs(u) < 1.9f && v > -0.1f && v < 0.42f) {
        out = (std::fabs(u) < 1.75f && v > 0.02f && v < 0.3f) ? kWhite : kBlue;
        if (r < 1) out = InStar(u, v, 1.0f) ? kWhite : kBlue;
        return true;
      }
      if (r >= 1) return false;
      out = InStar(u, v, 1.0f) ? kWhite : kBlue;
      return true;
    }
    case Marking::Balkenkreuz: {
      const float au = std::fabs(u), av = std::fabs(v);
      // Black arms of half-width 0.2 reaching 0.82, then a white border out to half-width 0.36 and
      // length 0.98.
      if ((au < 0.2f && av < 0.82f) || (av < 0.2f && au < 0.82f)) {
        out = kBlack;
        return true;
      }
      if ((au < 0.36f && av < 0.98f) || (av < 0.36f && au < 0.98f)) {
        out = kWhite;
        return true;
      }
      return false;
    }
    case Marking::RafRoundel:
      // The wing form keeps only the red centre and blue ring.
      if (onWing) return rings({{0.4f, kRed}, {1.0f, kBlue}});
      return rings({{0.32f, kRed}, {0.56f, kWhite}, {0.88f, kBlue}, {1.04f, kYellow}});
    case Marking::SovietStar:
      // A red star of radius 0.95 inside a white one of 1.12, which leaves a white border.
      if (InStar(u, v, 0.95f)) {
        out = kRed;
        return true;
      }
      if (InStar(u, v, 1.12f)) {
        out = kWhite;
        return true;
      }
      return false;
    case Marking::Italian:
      if (r >= 1) return false;
      // A black ring beyond radius 0.78 and a black bar down the middle of a white disc.
      out = (r > 0.78f || (std::fabs(u) < 0.14f && std::fabs(v) < 0.55f)) ? kBlack : kWhite;
      return true;
    case Marking::French: return rings({{0.34f, kBlue}, {0.67f, kWhite}, {1.0f, kRed}});
    case Marking::Polish: {
      const float au = std::fabs(u), av = std::fabs(v);
      // A square out to 0.86 with a red border from 0.74; inside, quadrants where u and v differ
      // in sign are red and the others white, a checker.
      if (au > 0.86f || av > 0.86f) return false;
      if (au > 0.74f || av > 0.74f) {
        out = kRed;
        return true;
      }
      out = ((u > 0) != (v > 0)) ? kRed : kWhite;
      return true;
    }
    case Marking::Dutch: {
      // A triangle, point down, edged in black.
      const float top = -0.75f, half = 1.0f - (v - top) / 1.7f;
      // The half-width narrows linearly from 1 at the top edge, v = -0.75, to 0 at v = 0.95; at v
      // = 0.1 it is 0.5. A 0.12 band beyond the top and sides is black.
      if (v < top - 0.12f || v > 0.95f || std::fabs(u) > half + 0.12f) return false;
      out = (v < top || std::fabs(u) > half) ? kBlack : Hex(0xE88A1E);
      return true;
    }
    case Marking::Czech: {
      // Three sectors: white at the top, red to the right, blue to the left.
      if (r >= 1) return false;
      // With v downwards, angles from -150 to -30 degrees point up; red runs from there round to
      // straight down, pi/2, and blue takes the rest.
      const float a = std::atan2(v, u);
      out = (a >= -5 * kPi / 6 && a < -kPi / 6) ? kWhite
            : (a >= -kPi / 6 && a < kPi / 2)    ? kRed
                                                : kBlue;
      return true;
    }
    case Marking::Romanian: return rings({{0.34f, kRed}, {0.67f, kYellow}, {1.0f, kBlue}});
    case Marking::Swedish: {
      if (r >= 1) return false;
      out = kBlue;
      // Three yellow dots of radius about 0.26 sit 0.45 from the centre, 120 degrees apart, the
      // first straight up.
      for (int i = 0; i < 3; ++i) {
        const float a = -kPi / 2 + i * 2 * kPi / 3;
        const float du = u - 0.45f * std::cos(a), dv = v - 0.45f * std::sin(a);
        if (du * du + dv * dv < 0.07f) out = kYellow;
      }
      return true;
    }
    case Marking::Yugoslav: return rings({{0.34f, kRed}, {0.67f, kWhite}, {1.0f, kBlue}});
    case Marking::Australian: return rings({{0.42f, kWhite}, {1.0f, kBlue}});
    case Marking::Dragon:
      if (r >= 1) return false;
      // A gold ring beyond 0.74 and a gold bar whose half-width falls from 0.24 at the centre to
      // 0.04 at |v| = 1.
      out = r > 0.74f ? kGold
                      : (std::fabs(u) < 0.2f * (1 - std::fabs(v)) + 0.04f ? kGold : Hex(0x5A0A14));
      return true;
  }
  // A marking value outside the enum draws nothing.
  return false;
}

Rgb PaintPoint(const Livery& l, Marking marking, const PaintPlaces& at, Part part, float x, float y,
               float z, float ny) {
  // Fixed-colour parts return here and so never carry patterns, bands or markings.
  switch (part) {
    case Part::Blade: return Hex(0x2C2A28);
    case Part::PropBlur: return Hex(0xB4B8BA);
    case Part::Spinner: return l.spinner;
    case Part::Canopy:
    case Part::Glass: return l.glass;
    case Part::Gear: return Scale(l.lower, 0.75f);
    case Part::Exhaust: return Hex(0x2A2624);
    case Part::Cowl: return l.cowl;
    default: break;
  }
  const bool wingLike = part == Part::Wing || part == Part::Tailplane;
  // Wing and tailplane count as upper when the normal points up, the fin always; fuselage and
  // nacelle count as upper unless the normal points clearly down, so their sides take the upper
  // colour.
  const bool upper = wingLike ? ny > 0.0f : (part == Part::Fin || ny > -0.2f);
  Rgb c = upper ? (part == Part::Wing || part == Part::Tailplane ? l.wingUpper : l.upper) : l.lower;
  // Patterns are painted only on upper surfaces.
  if (upper) {
    switch (l.patternKind) {
      case Pattern::None: break;
      case Pattern::Mottle:
        // Noise above 0.6 marks the patches; scaling by 1.7 makes them about 0.6 metres across,
        // and the 11 shifts the field off the origin.
        if (Noise(x * 1.7f + 11, y * 1.7f, z * 1.7f) > 0.6f) c = l.pattern;
        break;
      case Pattern::Splinter: {
        // The point is projected onto two skewed axes cut into 1.3-metre cells, and each cell's
        // hash alone decides whether it takes the pattern colour, giving hard-edged patches.
        const int a = static_cast<int>(std::floor((x * 0.8f + z * 0.6f + y * 0.3f) / 1.3f));
        const int b = static_cast<int>(std::floor((z * 0.8f - x * 0.6f) / 1.3f));
        if (Hash(a, b, 7) > 0.5f) c = l.pattern;
        break;
      }
      case Pattern::Wave:
        // Stripes where a sine across x passes 0.15, bent along the span by a second sine of z and
        // y.
        if (std::sin(x * 0.9f + 1.6f * std::sin(z * 0.55f + y) + 0.4f * z) > 0.15f) c = l.pattern;
        break;
      case Pattern::Trim:
        // Stripes 0.24 wide wherever |x - bandX| is 1.1 plus a multiple of 2.2: at 1.15 the folded
        // distance is 0.05, inside a stripe.
        if (part == Part::Fuselage &&
            std::fabs(std::fmod(std::fabs(x - at.bandX), 2.2f) - 1.1f) < 0.12f) {
          c = l.trim;
        }
        break;
    }
  }
  // The overrides that follow run in order, so a later one wins: cowl, then bands, then leading
  // edges.
  if (part == Part::Fuselage && x > at.cowlX) c = l.cowl;
  if (part == Part::Fuselage && l.skyBand && std::fabs(x - at.bandX) < 0.22f) c = Hex(0xB4C6AE);
  if (part == Part::Fuselage && l.whiteBand && std::fabs(x - at.bandX) < 0.28f) c = kWhite;
  // leadingEdgeX is optional and is tested before it is called; the yellow strip runs 0.28 back
  // from the edge and only out to leadingEdgeZ.
  if (part == Part::Wing && l.yellowLeadingEdge && at.leadingEdgeX &&
      std::fabs(z) < at.leadingEdgeZ && x > at.leadingEdgeX(std::fabs(z)) - 0.28f) {
    c = kYellow;
  }
  // Trim schemes edge the whole span, 0.3 deep, over any earlier colour.
  if (l.patternKind == Pattern::Trim && part == Part::Wing && at.leadingEdgeX &&
      x > at.leadingEdgeX(std::fabs(z)) - 0.3f) {
    c = l.trim;
  }

  Rgb mark;
  // Insignia are tested last and win over everything else. On the fuselage only the sides, |z| >
  // 0.15, are marked, Italian markings are left to the fin, and v is negated so that it grows
  // downwards as InsigniaColour's shapes expect.
  if (part == Part::Fuselage && marking != Marking::Italian && std::fabs(z) > 0.15f &&
      InsigniaColour(marking, false, (x - at.fuselageMarkX) / at.fuselageMarkR,
                     -(y - at.fuselageMarkY) / at.fuselageMarkR, mark)) {
    return mark;
  }
  // Using |z| mirrors one wing mark onto both wings, in the wing form.
  if (part == Part::Wing && InsigniaColour(marking, true, (x - at.wingMarkX) / at.wingMarkR,
                                           (std::fabs(z) - at.wingMarkZ) / at.wingMarkR, mark)) {
    return mark;
  }
  if (part == Part::Fin && x >= at.finX0 && x <= at.finX1 && y >= at.finY0 && y <= at.finY1) {
    const float u = (x - at.finX0) / (at.finX1 - at.finX0);  // 0 at the rear
    const float v = (y - at.finY0) / (at.finY1 - at.finY0);  // 0 at the bottom
    switch (marking) {
      case Marking::RafRoundel:
        // The flash fills the front 55 percent of the box: blue, then white, then red at the
        // front.
        if (u > 0.45f) return u > 0.8f ? kRed : u > 0.62f ? kWhite : kBlue;
        break;
      case Marking::French:
      case Marking::Romanian:
        // The rear half carries three vertical stripes: red at the rear, then white or yellow,
        // then blue.
        if (u < 0.5f)
          return u < 0.17f   ? kRed
                 : u < 0.34f ? (marking == Marking::French ? kWhite : kYellow)
                             : kBlue;
        break;
      case Marking::Italian:
        // A white cross in the rear 45 percent of the box.
        if (u < 0.45f && (std::fabs(u - 0.22f) < 0.06f || std::fabs(v - 0.55f) < 0.07f))
          return kWhite;
        break;
      case Marking::SovietStar:
        // A red star centred in the box, its outer radius 1/2.4 of the box, about 0.42.
        if (InStar((u - 0.5f) * 2.4f, (0.5f - v) * 2.4f, 1.0f)) return kRed;
        break;
      case Marking::Dutch:
        if (u < 0.4f) return Hex(0xE88A1E);
        break;
      default: break;
    }
  }
  // Markings with no fin form, and fin points outside their shapes, keep the painted colour.
  return c;
}

}  // namespace avn::assetgen
