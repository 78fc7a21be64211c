// The ground under the battle: the 17 ground skins seen as the perspective
// band (top far, bottom near), the runway texture and the far scenery on
// the horizon.
//
// A skin is 1440 pixels of the far edge and 2400 of the near edge wide but
// only 50 high on the screen, so its details are drawn narrow and tall.
// Every texel is a function of the sector code under it and of noise that
// repeats every 128 texels: two skins meet without a seam wherever their
// edge sectors share a code, mirrored or not.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/assetgen/ground_art.h"

namespace avn::assetgen {

namespace {

// Side of a square ground skin in texels; Noise wraps its columns on this width, so a skin's left
// and right edges continue into each other.
constexpr int kSkinSize = 128;
// Each pattern has 12 codes across the skin, so a sector is 128 / 12 ≈ 10.67 texels wide; texel x
// = 64 falls in sector 6.
constexpr float kSector = kSkinSize / 12.0f;

// One 12-character string per skin, indexed by skin number 0 to 16. Material maps '0' to sea, '1'
// to quay, '2' to bank, '4' to city, '5' to desert, '6' to snow and '9' to river, and every other
// code, '3' included, to land.
constexpr std::array<const char*, 17> kPatterns = {
    "000000000000", "333333333333", "023333333320", "000111111123", "444444444444", "555555555555",
    "000023333333", "324444444423", "325555555523", "333324444444", "333325555555", "000023320000",
    "666666666666", "326666666623", "333326666666", "333329233333", "332923332923"};

// Lattice hash: the products wrap modulo 2^32 because the arithmetic is unsigned, negative x or y
// wrap the same way, and the two xor-shifts fold high bits into the low ones.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result lies in
// [0, 1) and never rounds up to 1.
float Unit(std::uint32_t h) {
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise on a lattice of cw x ch texels, repeating every 128
// texels across.
float Noise(float x, float y, int cw, int ch, std::uint32_t seed) {
  // Every width passed here (1, 2, 4, 8 or 16) divides 128, so columns * cw is 128. With cw = 16
  // there are 8 columns, and x = 130 gives ix = 8, which wraps to column 0 just as x = 2 does.
  const int columns = kSkinSize / cw;
  const float fx = x / static_cast<float>(cw), fy = y / static_cast<float>(ch);
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // The double modulo also maps a negative ix into [0, columns). Rows are not wrapped, so the
  // noise never repeats from far to near.
  auto at = [&](int i, int j) {
    return Unit(Hash(((i % columns) + columns) % columns, j, seed));
  };
  // Smoothstep weights 3t² − 2t³ have zero slope at the lattice points, so cell edges leave no
  // creases. tx = 0.25 gives 0.15625 and tx = 0.5 gives 0.5.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  // Blends the four corners: along x on the upper and lower rows, then between those two rows
  // along y.
  const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

// Quay counts as water here, so quays get beaches beside them and shallows tinted up to them.
bool IsWater(char code) {
  return code == '0' || code == '1' || code == '9';
}

// Deep and shallow blues follow 16 x 32 cells. Fine 2 x 5 crests above 0.8 lighten toward foam by
// at most (1 − 0.8) * 3.5 = 0.7.
Rgb Sea(float x, float y) {
  const float depth = Noise(x, y, 16, 32, 1);
  Rgb c = Mix(Hex(0x24527A), Hex(0x336A90), depth);
  const float crest = Noise(x, y, 2, 5, 2);
  if (crest > 0.8f) c = Mix(c, Hex(0x9CC0D6), (crest - 0.8f) * 3.5f);
  return c;
}

Rgb River(float x, float y) {
  Rgb c = Mix(Hex(0x2E628A), Hex(0x3E7598), Noise(x, y, 4, 16, 3));
  // Streaks are taller than wide so they read as current lines; the highlight weight tops out at
  // (1 − 0.78) * 2.5 = 0.55.
  const float streak = Noise(x, y, 2, 12, 4);
  if (streak > 0.78f) c = Mix(c, Hex(0x8FB4CC), (streak - 0.78f) * 2.5f);
  return c;
}

Rgb Quay(float x, float y) {
  Rgb c = Mix(Hex(0x8A877E), Hex(0x9A968C), Noise(x, y, 8, 16, 5));
  // Where a row joint and a column joint cross, both darkenings apply: 0.8 * 0.86 ≈ 0.69.
  if (static_cast<int>(y) % 16 == 0) c = Scale(c, 0.8f);  // slab joints
  if (static_cast<int>(x) % 8 == 0) c = Scale(c, 0.86f);
  return c;
}

Rgb Bank(float x, float y, bool beach) {
  // DrawGroundSkin sets beach when a sector next to this one is water, which picks the lighter
  // sand colour.
  const Rgb base = beach ? Hex(0xCDB584) : Hex(0xA08C66);
  return Mix(Scale(base, 0.9f), base, Noise(x, y, 2, 3, 6));
}

Rgb Land(float x, float y) {
  // Fields of a few greens and a ripe one, hedges between them and clumps
  // of trees.
  static constexpr std::array<std::uint32_t, 5> kFields = {0x587A34, 0x648A3C, 0x4E6E2E, 0x7A8C40,
                                                            0x8E8A4C};
  // Fields are 8 texels across and 22 deep. The field column wraps modulo 16 (128 / 8), so the
  // field at x = 128 hashes like the one at x = 0.
  const int fx = static_cast<int>(x) / 8, fy = static_cast<int>(y) / 22;
  const std::uint32_t h = Hash(fx % (kSkinSize / 8), fy, 7);
  Rgb c = Hex(kFields[h % kFields.size()]);
  c = Mix(c, Scale(c, 0.85f), Noise(x, y, 2, 4, 8));
  // Hedges lie on every 8th column and every 22nd row, pulled 60% toward dark green.
  if (static_cast<int>(x) % 8 == 0 || static_cast<int>(y) % 22 == 0) c = Mix(c, Hex(0x3E5A26), 0.6f);
  const float trees = Noise(x, y, 4, 10, 9);
  // Where trees exceed 0.74 they replace the field and hedge colour entirely.
  if (trees > 0.74f) c = Mix(Hex(0x2E4A1E), Hex(0x3C5A26), Noise(x, y, 1, 2, 10));
  return c;
}

Rgb City(float x, float y) {
  // Blocks of roofs between streets that run into the distance and
  // cross streets along the band.
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // Streets into the distance lie on every 11th column. Cross streets are two rows thick every 18
  // rows, and the first test wins where both meet.
  if (ix % 11 == 0) return Hex(0x6E6A62);
  if (iy % 18 == 0 || iy % 18 == 1) return Hex(0x76726A);
  static constexpr std::array<std::uint32_t, 5> kRoofs = {0x8A5A44, 0x7C7C78, 0x9A8A70, 0x6A5446,
                                                           0xA0705A};
  // Roof tiles are 3 texels wide and 6 deep; for x from 0 to 127, ix / 3 runs from 0 to 42, below
  // the modulus of 43.
  const std::uint32_t h = Hash((ix / 3) % (kSkinSize / 3 + 1), iy / 6, 11);
  Rgb c = Hex(kRoofs[h % kRoofs.size()]);
  if (iy % 6 >= 4) c = Scale(c, 0.7f);  // the shaded side of each roof
  return c;
}

Rgb Desert(float x, float y) {
  // Ripples come from a sine of y at 0.9 rad per row, about 7 rows apart, bent by up to 6 radians
  // of noise; 0.5 + 0.5 sin maps them to [0, 1].
  const float ripple = 0.5f + 0.5f * std::sin(y * 0.9f + 6.0f * Noise(x, y, 8, 16, 12));
  Rgb c = Mix(Hex(0xC8A46C), Hex(0xDCC08A), ripple);
  return Mix(c, Hex(0xB89058), Noise(x, y, 16, 40, 13) * 0.5f);
}

Rgb Snow(float x, float y) {
  // The shading reaches at most 80% of the way to the darker blue. Rocks are a flat colour
  // wherever the finer noise exceeds 0.9.
  Rgb c = Mix(Hex(0xE4EAF0), Hex(0xC4D2E0), Noise(x, y, 4, 14, 14) * 0.8f);
  if (Noise(x, y, 2, 4, 15) > 0.9f) c = Hex(0x6A746E);  // rocks and bare firs
  return c;
}

// Only Bank reads beach. Any code not listed falls through to Land.
Rgb Material(char code, float x, float y, bool beach) {
  switch (code) {
    case '0':
      return Sea(x, y);
    case '1':
      return Quay(x, y);
    case '2':
      return Bank(x, y, beach);
    case '4':
      return City(x, y);
    case '5':
      return Desert(x, y);
    case '6':
      return Snow(x, y);
    case '9':
      return River(x, y);
    default:
      return Land(x, y);
  }
}

// A sector's code, clamped to the skin.
char CodeAt(const std::string& pattern, float x) {
  // The clamp lets a wobbled x that leaves the skin read the edge sector: x = −2 gives
  // floor(−0.19) = −1, clamped to 0, and x = 130 gives 12, clamped to 11.
  const int s = std::clamp(static_cast<int>(std::floor(x / kSector)), 0, 11);
  return pattern[static_cast<std::size_t>(s)];
}

// The top-left texel is the texture's colour key: it gets a colour close
// to its own that no other texel has.
void UniqueCorner(Image& image) {
  // Starts from the corner's own colour and looks for it in every texel except (0, 0). On a match
  // it changes the key and scans again, stopping only when the key is unique.
  std::uint32_t key = image.pixel(0, 0);
  for (;;) {
    bool used = false;
    for (int y = 0; y < image.height() && !used; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((x || y) && image.pixel(x, y) == key) {
          used = true;
          break;
        }
      }
    }
    if (!used) break;
    // Flips the lowest bit of each colour byte, then adds one: 0x24527A becomes 0x25537B, then
    // 0x25537C.
    key ^= 0x010101u;
    key += 1;
  }
  image.setPixel(0, 0, key);
}

// Builds a closed path but does not fill it; callers fill it, usually with FillHaze. The outline
// runs from (0, base) along a profile sampled every 2 px to (w, base). A point sits at y0 when
// envelope * h is 1 and at base when it is 0.
void Ridge(cairo_t* cr, double y0, const std::array<double, 4>& amplitude, double phase, double base,
           double w) {
  cairo_move_to(cr, 0, base);
  for (int x = 0; x <= static_cast<int>(w); x += 2) {
    const double t = x / w;
    // Full height in the middle, down to the shared base at both ends.
    const double envelope = std::sin(M_PI * t);
    double h = 0;
    for (std::size_t k = 0; k < amplitude.size(); ++k)
      h += amplitude[k] * (0.5 + 0.5 * std::sin((k + 1) * 2 * M_PI * t * 1.7 + phase * (k + 1)));
    cairo_line_to(cr, x, y0 + (base - y0) * (1 - envelope * h));
  }
  cairo_line_to(cr, w, base);
  cairo_close_path(cr);
}

void FillHaze(cairo_t* cr, Rgb c, double top, double bottom) {
  // The gradient runs from a colour 35% toward pale blue-grey at top to the full colour at bottom.
  // cairo_fill consumes the current path, so a caller must rebuild a path before filling it again.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  const Rgb far = Mix(c, Hex(0xB8C8D8), 0.35f);
  cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
  cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Buildings of a skyline: boxes from `left` to `right` with lit windows.
void Skyline(cairo_t* cr, Dice& d, double left, double right, double minH, double maxH, Rgb c,
             double base, bool chimneys) {
  double x = left;
  while (x < right) {
    // Sizes come from d, so a piece always draws the same skyline for the same seed.
    const double w = d.between(6, 14), h = d.between(minH, maxH);
    // Distance to the nearer end of the span; it is negative when a box runs past right, and the
    // clamp then holds it at 0.2.
    const double edge = std::min(x - left, right - x - w);
    // Buildings shrink within 30 px of either end: 6 px in gives 0.2, 15 px gives 0.5, 30 px or
    // more gives full height.
    const double taper = std::clamp(edge / 30.0, 0.2, 1.0);
    cairo_rectangle(cr, x, base - h * taper, w, h * taper);
    // Every box shares a gradient from base − maxH to base, so equal heights get equal haze. Up to
    // 25% grey is mixed in per box.
    FillHaze(cr, Mix(c, Hex(0x8090A0), static_cast<float>(d.between(0, 0.25))), base - maxH, base);
    if (chimneys && d.next() < 0.3) {
      cairo_rectangle(cr, x + w / 2, base - h * taper - 9, 2, 9);
      FillHaze(cr, Scale(c, 0.8f), base - maxH - 9, base);
    }
    // The step is the box width plus −1 to 2 px, so neighbours may overlap by a pixel or leave a
    // small gap.
    x += w + d.between(-1, 2);
  }
}

void Trees(cairo_t* cr, Dice& d, double left, double right, double base, double size, Rgb c,
           bool conifer, Rgb snow) {
  // Spacing runs between 0.4 and 0.9 of size.
  for (double x = left; x < right; x += d.between(size * 0.4, size * 0.9)) {
    const double t = (x - left) / (right - left);
    // Trees are tallest mid-strip and fall to 35% of their height at either end.
    const double h = size * d.between(0.7, 1.2) * (0.35 + 0.65 * std::sin(M_PI * t));
    if (conifer) {
      cairo_move_to(cr, x - h * 0.35, base);
      cairo_line_to(cr, x, base - h);
      cairo_line_to(cr, x + h * 0.35, base);
      cairo_close_path(cr);
      FillHaze(cr, c, base - size, base);
      // Only the snowy fir call passes a snow colour with a red part; the cap covers the top third
      // of each tree.
      if (snow.r > 0) {
        cairo_move_to(cr, x - h * 0.12, base - h * 0.66);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + h * 0.12, base - h * 0.66);
        cairo_close_path(cr);
        SetSource(cr, snow);
        cairo_fill(cr);
      }
    } else {
      cairo_arc(cr, x, base - h * 0.55, h * 0.45, 0, 2 * M_PI);
      FillHaze(cr, c, base - size, base);
    }
  }
}

// The ridge is filled first. For snow caps it is rebuilt, because the fill consumed it, and used
// as a clip, so the white top 32% of the band shows only inside the silhouette. The save/restore
// pair removes the clip again.
void Mountains(cairo_t* cr, double top, double base, double w, double phase, Rgb rock, bool snowCaps) {
  Ridge(cr, top, {0.55, 0.3, 0.15, 0.1}, phase, base, w);
  FillHaze(cr, rock, top, base);
  if (!snowCaps) return;
  cairo_save(cr);
  Ridge(cr, top, {0.55, 0.3, 0.15, 0.1}, phase, base, w);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, top, w, (base - top) * 0.32);
  SetSource(cr, Hex(0xE8EEF4));
  cairo_fill(cr);
  cairo_restore(cr);
}

// One far-scenery piece, 256 x 48, its foot on the shared base band.
void DrawPiece(cairo_t* cr, int piece) {
  constexpr double w = 256, base = 48;
  // The seed depends only on the piece number (piece 1 gives 38), so each piece is laid out
  // identically on every run.
  Dice d(static_cast<std::uint32_t>(piece) * 31u + 7u);
  const Rgb hill = Hex(0x5E7A62), forest = Hex(0x3E5A46), town = Hex(0x8A8C90);
  // Pieces 1 to 14 have their own cases. Every other number, 15 included, draws the volcano.
  switch (piece) {
    case 1:  // rolling hills
      Ridge(cr, 14, {0.6, 0.25, 0.1, 0.05}, 0.3, base, w);
      FillHaze(cr, Mix(hill, Hex(0x8AA0A8), 0.3f), 10, base);
      Ridge(cr, 26, {0.5, 0.3, 0.15, 0.05}, 1.9, base, w);
      FillHaze(cr, hill, 24, base);
      break;
    case 2:  // harbour: warehouses and cranes
      Skyline(cr, d, 10, 246, 8, 16, Hex(0x8A8478), base, false);
      for (double x : {60.0, 150.0, 205.0}) {
        // Mast, jib and hanging cable join in one path and fill together in crane grey.
        cairo_rectangle(cr, x, 10, 2, 38);
        cairo_rectangle(cr, x - 14, 10, 30, 2);
        cairo_rectangle(cr, x + 12, 12, 1, 14);
        SetSource(cr, Hex(0x5A5E66));
        cairo_fill(cr);
      }
      break;
    case 3:  // dunes
      Ridge(cr, 24, {0.5, 0.3, 0.2, 0.1}, 0.8, base, w);
      FillHaze(cr, Hex(0xC2A46E), 22, base);
      Ridge(cr, 34, {0.6, 0.2, 0.2, 0.1}, 2.4, base, w);
      FillHaze(cr, Hex(0xB08E5C), 30, base);
      break;
    case 4:  // desert mesas
      cairo_move_to(cr, 0, base);
      cairo_line_to(cr, 30, 36);
      cairo_line_to(cr, 52, 18);
      cairo_line_to(cr, 108, 18);
      cairo_line_to(cr, 124, 34);
      cairo_line_to(cr, 160, 30);
      cairo_line_to(cr, 172, 24);
      cairo_line_to(cr, 204, 24);
      cairo_line_to(cr, 226, 40);
      cairo_line_to(cr, w, base);
      cairo_close_path(cr);
      FillHaze(cr, Hex(0xA8805A), 18, base);
      break;
    case 5:  // forest
      Ridge(cr, 30, {0.4, 0.3, 0.2, 0.1}, 0.6, base, w);
      FillHaze(cr, hill, 28, base);
      Trees(cr, d, 6, 250, base, 16, forest, false, {});
      break;
    case 6:  // town
      Ridge(cr, 34, {0.3, 0.2, 0.1, 0.1}, 1.1, base, w);
      FillHaze(cr, hill, 30, base);
      Skyline(cr, d, 24, 232, 6, 16, town, base, false);
      cairo_rectangle(cr, 120, 20, 5, 28);  // a church tower
      // The spire triangle is left open; cairo_fill closes it and fills it with the tower as one
      // shape.
      cairo_move_to(cr, 119, 20);
      cairo_line_to(cr, 122.5, 12);
      cairo_line_to(cr, 126, 20);
      FillHaze(cr, Hex(0x7A7C84), 12, base);
      break;
    case 7:  // city and industry
      Skyline(cr, d, 8, 248, 10, 30, Hex(0x7A7E88), base, true);
      break;
    case 8:  // snowy mountains
      Mountains(cr, 4, base, w, 0.4, Hex(0x7888A0), true);
      break;
    case 9:  // snowy fir forest
      Ridge(cr, 30, {0.4, 0.3, 0.2, 0.1}, 2.2, base, w);
      FillHaze(cr, Hex(0xD6DEE8), 28, base);
      Trees(cr, d, 6, 250, base, 20, Hex(0x3A4E48), true, Hex(0xE4EAF0));
      break;
    case 10:  // cliffs and a lighthouse
      Ridge(cr, 18, {0.7, 0.2, 0.1, 0.0}, 0.1, base, w);
      FillHaze(cr, Hex(0x8A8478), 16, base);
      cairo_rectangle(cr, 126, 6, 5, 42);
      SetSource(cr, Hex(0xE0DCD4));
      cairo_fill(cr);
      cairo_rectangle(cr, 125, 4, 7, 3);
      SetSource(cr, Hex(0xA04038));
      cairo_fill(cr);
      break;
    case 11:  // far blue mountains
      Mountains(cr, 2, base, w, 1.7, Hex(0x6A7C98), false);
      Ridge(cr, 28, {0.5, 0.3, 0.1, 0.1}, 0.9, base, w);
      FillHaze(cr, hill, 26, base);
      break;
    case 12:  // village in the hills
      Ridge(cr, 22, {0.5, 0.3, 0.1, 0.1}, 2.7, base, w);
      FillHaze(cr, hill, 20, base);
      Skyline(cr, d, 70, 190, 8, 14, Hex(0x9A8A7A), base, false);
      break;
    case 13:  // farmland and a windmill
      Ridge(cr, 26, {0.5, 0.3, 0.1, 0.1}, 0.2, base, w);
      FillHaze(cr, Hex(0x7A8A56), 24, base);
      cairo_move_to(cr, 96, base);
      cairo_line_to(cr, 99, 20);
      cairo_line_to(cr, 103, 20);
      cairo_line_to(cr, 106, base);
      cairo_close_path(cr);
      FillHaze(cr, Hex(0x8A7A6A), 20, base);
      // The sails are two crossed strokes meeting at (101, 21), above the tapered tower.
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, 92, 12);
      cairo_line_to(cr, 110, 30);
      cairo_move_to(cr, 110, 12);
      cairo_line_to(cr, 92, 30);
      SetSource(cr, Hex(0x6A6058));
      cairo_stroke(cr);
      break;
    case 14:  // jungle and palms
      Ridge(cr, 26, {0.5, 0.3, 0.1, 0.1}, 1.3, base, w);
      FillHaze(cr, Hex(0x3E6A4A), 24, base);
      Trees(cr, d, 8, 248, base, 12, Hex(0x2E5A3A), false, {});
      break;
    default:  // a lone volcano
      cairo_move_to(cr, 20, base);
      cairo_curve_to(cr, 90, 30, 110, 6, 120, 4);
      cairo_line_to(cr, 136, 4);
      cairo_curve_to(cr, 146, 6, 166, 30, 236, base);
      cairo_close_path(cr);
      FillHaze(cr, Hex(0x6A6C7A), 4, base);
      break;
  }
  // The shared foot: every piece meets its neighbours on the same haze.
  cairo_rectangle(cr, 0, base - 5, w, 5);
  SetSource(cr, Hex(0x6E8276));
  cairo_fill(cr);
}

}  // namespace

// Valid skins are 0 to 16, the 17 entries of kPatterns.
std::string GroundSkinPattern(int skin) {
  return kPatterns[static_cast<std::size_t>(skin)];
}

void DrawGroundSkin(int skin, Image& image) {
  const std::string pattern = GroundSkinPattern(skin);
  for (int y = 0; y < kSkinSize; ++y) {
    const float fy = static_cast<float>(y);
    for (int x = 0; x < kSkinSize; ++x) {
      const float fx = static_cast<float>(x);
      // Coasts and banks wander a little from far to near.
      const float wobble = (Noise(fx, fy, 16, 9, 20) - 0.5f) * 5.0f;
      const float wx = fx + wobble;
      const char code = CodeAt(pattern, wx);
      // The same sector CodeAt picked. At either end the neighbour index clamps onto the sector
      // itself, so sector 0 tests sectors 0 and 1.
      const int s = std::clamp(static_cast<int>(std::floor(wx / kSector)), 0, 11);
      const bool beach = IsWater(pattern[static_cast<std::size_t>(std::max(0, s - 1))]) ||
                         IsWater(pattern[static_cast<std::size_t>(std::min(11, s + 1))]);
      Rgb c = Material(code, fx, fy, beach);
      if (IsWater(code)) {
        // Shallows and foam along the shore.
        float nearest = 99;
        for (int k = 0; k < 12; ++k) {
          if (IsWater(pattern[static_cast<std::size_t>(k)])) continue;
          // Distance from wx to the nearest land sector's span [k·kSector, (k + 1)·kSector], or 0
          // inside it. It stays 99 when every code is water, as in skin 0, and then no shallows or
          // foam appear.
          nearest = std::min(nearest, std::max(0.0f, std::max(k * kSector - wx, wx - (k + 1) * kSector)));
        }
        // Shallows tint within 5 texels of land: a distance of 2 gives a weight of 3/7 ≈ 0.43, and
        // the weight peaks near 0.71 at the shore.
        if (nearest < 5) c = Mix(c, Hex(0x5E9AAE), (5 - nearest) / 7.0f);
        // Foam marks the last 1.2 texels before land, but never on quay texels.
        if (nearest < 1.2f && code != '1') c = Mix(c, Hex(0xD8E8EE), 0.6f);
      }
      image.setPixel(x, y, OpaquePixel(c));
    }
  }
  // Runs after every texel is final, so the key is tested against the finished skin.
  UniqueCorner(image);
}

void DrawAirfieldTexture(Image& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Rgb c;
      // Rows 0 to 3 and 28 onward are grass; rows 4 to 27 are concrete. Each later test overrides
      // the colour set by earlier ones.
      if (y < 4 || y > 27) {
        c = Mix(Hex(0x5A7A34), Hex(0x6A8A3C), Noise(fx, fy, 2, 2, 30));
      } else {
        c = Mix(Hex(0x7E7C76), Hex(0x8C8A82), Noise(fx, fy, 4, 2, 31));
        // Slab joints lie every 32 columns and on rows 8 and 24.
        if (x % 32 == 0 || y == 16 - 8 || y == 16 + 8) c = Scale(c, 0.86f);  // slab joints
        if (Noise(fx, fy, 8, 1, 32) > 0.75f) c = Scale(c, 0.8f);              // tyre marks
        if ((y == 5 || y == 26) && x > 2 && x < 253) c = Hex(0xE4E2D8);       // edge lines
        // The centre line dashes over rows 15 and 16, 12 texels on and 12 off, between x = 31 and
        // x = 225.
        if ((y == 15 || y == 16) && x % 24 < 12 && x > 30 && x < 226) c = Hex(0xE4E2D8);
        // At both ends, 17-texel-wide bars (x % 22 from 3 to 19) are striped two rows on and two
        // off between rows 8 and 24.
        if ((x < 22 || x > 233) && x % 22 > 2 && x % 22 < 20 && y > 7 && y < 25 && y % 4 < 2)
          c = Hex(0xE4E2D8);  // threshold bars
      }
      image.setPixel(x, y, OpaquePixel(c));
    }
  }
  // Written after the loop so nothing overwrites it, and as a plain 0 rather than through
  // OpaquePixel.
  image.setPixel(0, 0, 0);  // the texture's colour key
}

// Stacks five 256 x 48 pieces down the sheet, 240 rows in all. Sheet 0 holds pieces 1 to 5, sheet
// 1 pieces 6 to 10 and sheet 2 pieces 11 to 15.
void DrawFarScenery(int sheet, Image& image) {
  for (int strip = 0; strip < 5; ++strip) {
    Image piece(256, 48);
    {
      // The canvas lives only in this block, so drawing is finished before HardenEdges and paste
      // read the piece.
      Canvas canvas(piece);
      DrawPiece(canvas.cr(), 5 * sheet + strip + 1);
    }
    HardenEdges(piece, 128);
    image.paste(piece, 0, 48 * strip);
  }
}

bool WriteGroundBandPreview(const std::vector<const Image*>& skins, const std::string& path) {
  // Each row of the preview shows a little map: (skin, mirrored) blocks as
  // the battle lays them out, at a quarter of the screen's scale.
  struct Block {
    int skin;
    bool mirror;
  };
  const std::vector<std::vector<Block>> maps = {
      {{0, false}, {6, false}, {1, false}, {9, false}, {4, false}, {9, true}, {1, false}},
      {{0, false}, {3, false}, {1, false}, {15, false}, {16, false}, {6, true}, {0, false}},
      {{0, false}, {11, false}, {0, false}, {2, false}, {0, false}, {6, false}, {10, false}},
      {{5, false}, {10, true}, {8, false}, {14, false}, {12, false}, {13, false}, {7, false}},
  };
  // Widths are a quarter of the screen's 1440 and 2400 pixels; each row of the preview is 50 high
  // plus a 10-row gap left unwritten.
  constexpr int kFar = 360, kNear = 600, kHeight = 50, kRowGap = 10;
  const int width = 7 * kFar;
  Image out(width, static_cast<int>(maps.size()) * (kHeight + kRowGap));
  for (std::size_t m = 0; m < maps.size(); ++m) {
    for (int r = 0; r < kHeight; ++r) {
      const float t = static_cast<float>(r) / (kHeight - 1);
      // Block width grows from 360 at the top row to 600 at the bottom, and the shade from 0.4 to
      // 1.0.
      const float blockWidth = kFar + (kNear - kFar) * t;
      const float shade = 0.4f + 0.6f * t;
      // Both edges are centred on the middle of the preview.
      const float origin = width / 2.0f - 3.5f * blockWidth;
      for (int x = 0; x < width; ++x) {
        const float bx = (static_cast<float>(x) - origin) / blockWidth;
        const int b = static_cast<int>(std::floor(bx));
        // Pixels outside the seven blocks are skipped and keep whatever the image held.
        if (b < 0 || b >= static_cast<int>(maps[m].size())) continue;
        const Block& block = maps[m][static_cast<std::size_t>(b)];
        float u = bx - static_cast<float>(b);
        if (block.mirror) u = 1 - u;
        const Image& skin = *skins[static_cast<std::size_t>(block.skin)];
        const int tx = std::min(127, static_cast<int>(u * 128));
        // The skin's 128 rows are squeezed into the 50 rows: row r reads texel row r * 128 / 49,
        // at most 127.
        const int ty = std::min(127, static_cast<int>(t * 128));
        const std::uint32_t p = skin.pixel(tx, ty);
        const Rgb c = {((p >> 16) & 255) / 255.0f * shade, ((p >> 8) & 255) / 255.0f * shade,
                       (p & 255) / 255.0f * shade};
        out.setPixel(x, static_cast<int>(m) * (kHeight + kRowGap) + r, OpaquePixel(c));
      }
    }
  }
  cairo_surface_t* surface = out.surface();
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace avn::assetgen
