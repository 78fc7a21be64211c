/*
 * Fills the game's weapon table from a literal list of rows and supplies the standard hit
 * permission table. Each row names its own slot, so BuildWeaponTable first resets the whole table
 * to defaults and then writes only the listed slots. Slots with no row (0 and 26 to 28) keep an
 * empty name and zero values. The hit permission table is copied unchanged into the caller's
 * table, and StandardHitPermission returns the same constant by reference.
 */
#include "units/weapons.h"

#include "common/text_catalogue.h"

namespace avn::units {

namespace {

using common::N_;

// One row per weapon, columns in TBulS order (the two unused ints left out).
struct WeaponRow {
  // The slot in WeaponTable, not the row's position in kWeapons. Rows skip 26 to 28, so the two
  // differ from row 26 on. It must stay below kWeaponCount (43), because BuildWeaponTable indexes
  // with it unchecked.
  int index;
  const char* name;
  // Copied field by field into TBulS. kind becomes WeaponKind (0 to 3) and also selects the row of
  // the hit permission table. drag is the top-speed penalty per carried sub-weapon.
  int graphic, subKind, sound, speed, elevation, elevationStep, reload, damage, life, kind, drag;
  float scale;
  // ballistic and rifle are narrowed to std::uint8_t on copy, so they must fit in 0 to 255.
  int ballistic, rifle, hitMark, minRange, aimRange;
  // Bits from WeaponFlag. For example, 0x0106 sets wfAimedByRange (0x100) and wfExplosive (0x4)
  // plus bit 1, which WeaponFlag does not name.
  std::uint16_t flags;
};

// clang-format off
constexpr WeaponRow kWeapons[] = {
  // #  name               gfx sub snd spd elev step rel  dmg life kind drag scale bal rif mark  min   aim  flags
  { 1, "7.7mm",              1,  0,  0, 15,  0,  0,  10,   6,  23,  0,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  { 2, "12.7mm",             2,  0,  1, 14,  0,  0,  12,   7,  23,  0,  0, 1.0f, 0, 0, 1,    0,    0, 0x0000},
  { 3, "20.0mm",             3,  0,  2, 12,  0,  0,  15,  12,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0000},
  { 4, "30.0mm",             4,  0,  3, 10,  0,  0,  17,  17,  30,  0,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  { 5, "40.0mm",             5,  0,  4,  8,  0,  0,  20,  23,  30,  0,  0, 1.0f, 0, 0, 3,    0,    0, 0x0000},
  { 6, N_("50.0mm砲"),          10,  0,  6,  7, 12,  0,  75,  34,  60,  2,  0, 1.0f, 1, 0, 0,    0,  300, 0x0006},
  { 7, N_("75.0mm砲"),          11,  0,  6,  7, 12,  0,  90,  46,  60,  2,  0, 1.0f, 1, 0, 0,    0,  300, 0x0006},
  { 8, N_("90.0mm砲"),          10,  0,  6,  8, 12,  0, 100,  60,  60,  2,  0, 1.3f, 1, 0, 0,    0,  340, 0x0006},
  { 9, N_("128.0mm砲"),          9,  0,  8,  8, 15,  0, 130,  76, 100,  2,  0, 1.0f, 1, 0, 0,  100,  410, 0x0106},
  {10, N_("20.0cm砲"),           9,  0,  8,  9, 35,  9, 150, 100, 160,  2,  0, 1.3f, 1, 0, 0,  450, 1300, 0x0106},
  {11, N_("40.0cm砲"),           9,  0,  8,  9, 70, 11, 180, 125, 280,  2,  0, 1.7f, 1, 0, 0,  900, 2300, 0x0106},
  {12, "12.7mmAAC",          2,  0,  1,  8,  0,  0,  25,   8,  60,  1,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {13, N_("20.0改"),             7,  0,  2, 14,  0,  0,  13,  14,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0000},
  {14, N_("12.7改"),             6,  0,  1, 15,  0,  0,  12,   8,  23,  0,  0, 1.0f, 0, 0, 1,    0,    0, 0x0000},
  {15, N_("7.7旋"),              1,  0,  1,  8,  0,  0,  20,   6,  20,  1,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {16, N_("12.7旋"),             2,  0,  1,  7,  0,  0,  25,   7,  22,  1,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {17, N_("90mm曲射砲"),        10,  0,  8,  4, 19,  0, 160,  60, 145,  2,  0, 1.2f, 1, 0, 0,  300,  440, 0x0106},
  {18, "12.7HAAC",           6,  0,  1,  8,  0,  0,  12,   8,  60,  1,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {19, "12.7HAAC",           6,  0,  1,  8,  0,  0,  12,   7,  25,  1,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {20, "20.0mm",             3,  0,  2, 12,  0,  0,  15,  12,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0040},
  {21, "7.7mm",              1,  0,  0, 15,  0,  0,  20,   6,  23,  0,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {22, "12.7mm",             2,  0,  1, 14,  0,  0,  24,   7,  23,  0,  0, 1.0f, 0, 0, 1,    0,    0, 0x0000},
  {23, "20.0mm",             3,  0,  2, 12,  0,  0,  30,  12,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0000},
  {24, "30.0mm",             4,  0,  3, 10,  0,  0,  34,  17,  30,  0,  0, 1.0f, 0, 0, 0,    0,    0, 0x0000},
  {25, "40.0mm",             5,  0,  4,  8,  0,  0,  40,  23,  30,  0,  0, 1.0f, 0, 0, 3,    0,    0, 0x0000},
  {29, "20.0mm",             3,  0,  2, 12,  0,  0,  30,  12,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0040},
  {30, N_("徹甲爆弾"),           8,  0,  0,  0,  0,  0,  30,   0, 100,  3,  1, 1.3f, 1, 0, 0,    0,    0, 0x000F},
  {31, N_("通常爆弾"),           8,  0,  0,  0,  0,  0,  22,  40, 150,  3,  1, 1.6f, 1, 0, 0,    0,    0, 0x0007},
  {32, N_("魚雷"),              12,  1,  0,  4,  0,  0,  50, 128,  85,  3,  2, 1.3f, 1, 0, 0,    0,  330, 0x0017},
  {33, N_("20.0改"),             7,  0,  2, 14,  0,  0,  26,  14,  25,  0,  0, 1.0f, 0, 0, 2,    0,    0, 0x0000},
  {34, N_("12.7改"),             6,  0,  1, 15,  0,  0,  24,   8,  23,  0,  0, 1.0f, 0, 0, 1,    0,    0, 0x0000},
  {35, N_("37.0mm砲"),          13,  0,  6,  7, 10,  0,  30,  25,  60,  2,  0, 1.0f, 1, 0, 0,    0,  240, 0x0006},
  {36, N_("37.0mm砲"),          13,  0,  6,  7, 10,  0,  60,  25,  60,  2,  0, 1.0f, 1, 0, 0,    0,  240, 0x0006},
  {37, N_("ロケット弾"),        14,  2,  0,  6,  0,  0,  30,  36,  80,  0,  1, 1.3f, 0, 0, 0,    0,    0, 0x00A4},
  {38, N_("歩兵銃A"),            1,  0,  0,  7, 15,  0,  50,   2,  46,  2,  0, 1.0f, 1, 1, 0,    0,  320, 0x0200},
  {39, N_("歩兵銃B"),            2,  0,  0,  7, 15,  0,  40,   1,  46,  2,  0, 0.9f, 1, 1, 0,    0,  320, 0x0200},
  {40, N_("repairpack"),        2,  5,  0,  0,  0,  0,   0,   0,   1,  1,  4, 0.0f, 0, 0, 0,    0,    0, 0x0400},
  {41, N_("20mmパルスガン"),     6,  0,  1, 12,  0,  0,   1,  14,  30,  0,  0, 1.0f, 0, 0, 1,    0,    0, 0x0004},
  {42, N_("20.0cm要塞砲"),       9,  0,  8,  9, 40,  9, 250,  85, 180,  2,  0, 1.3f, 1, 0, 0,  450, 1600, 0x0106},
};

// Rows follow WeaponKind (forward, aimed, cannon, dropped) and columns follow HitColumn. Only
// values above 0 allow a hit. With this table, a cannon shell (row 2) can hit only enemy surface
// units, and a forward gun can hit every column.
constexpr HitPermissionTable kHitPermission = {{
  // same air, same surface, enemy air, enemy surface, neutral air, neutral surface
  {1, 1, 3, 2, 1, 1},  // forward gun
  {0, 0, 3, 2, 1, 1},  // flexible or anti-aircraft gun
  {0, 0, 0, 3, 0, 0},  // cannon
  {0, 1, 0, 3, 0, 1},  // dropped weapon
}};
// clang-format on

}  // namespace

// Returns the namespace-scope constant itself, so the reference stays valid for the whole run and
// always equals what BuildWeaponTable writes.
const HitPermissionTable& StandardHitPermission() {
  return kHitPermission;
}

// Overwrites both outputs completely, so any earlier contents of the caller's tables are
// discarded.
void BuildWeaponTable(WeaponTable& weapons, HitPermissionTable& hitPermission) {
  // The reset is needed because rows skip indices. Without it, entries left in slots 0 and 26 to
  // 28 from an earlier table would survive.
  weapons = WeaponTable{};
  for (const WeaponRow& r : kWeapons) {
    TBulS& w = weapons[r.index];
    w.Name = r.name;
    w.Graphic = r.graphic;
    w.SubWeaponKind = r.subKind;
    w.FireSound = r.sound;
    w.Speed = r.speed;
    w.Elevation = r.elevation;
    w.ElevationStep = r.elevationStep;
    w.Reload = r.reload;
    w.Damage = r.damage;
    w.Life = r.life;
    w.WeaponKind = r.kind;
    w.Drag = r.drag;
    w.Scale = r.scale;
    // The explicit casts narrow the int columns to the byte-sized TBulS fields.
    w.Ballistic = static_cast<std::uint8_t>(r.ballistic);
    w.RifleFire = static_cast<std::uint8_t>(r.rifle);
    w.HitMark = r.hitMark;
    w.MinRange = r.minRange;
    w.AimRange = r.aimRange;
    w.WeaponFlags = r.flags;
  }
  // A plain array copy, so later edits to hitPermission never touch kHitPermission.
  hitPermission = kHitPermission;
}

}  // namespace avn::units
