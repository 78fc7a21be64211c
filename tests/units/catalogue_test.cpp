/*
 * Checks the built unit catalogue against its source rows: which slots each category fills, the
 * values derived while building, the type flags and codes, and the lookup by name without regard
 * to case. The derived values include top speeds rounded to the acceleration step, drag, dive
 * limits, bomber boxes, sub-weapon stocks and sprite cells. The tables come from the shared
 * CatalogueTest fixture, built once per suite, so no test here may change them; the test that
 * reads comments from an ini file builds its own catalogue. The data:: rows hold the literal
 * values, and several tests compare a built value with the literal it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "common/cp932.h"
#include "units/type_rows.h"

namespace avn::units {
namespace {

// Each range is {first slot, last filled slot, end}. Slots up to lastUsed must have a name and the
// rest up to end none, giving 132 + 26 + 32 + 10 + 1 + 8 + 45 = 254 named types.
TEST_F(CatalogueTest, CategoriesFillTheirSlotRanges) {
  struct Range {
    int first, lastUsed, end;
  };
  const Range ranges[] = {{0, 131, 150},   {150, 175, 200}, {200, 231, 250}, {250, 259, 280},
                          {280, 280, 290}, {290, 297, 300}, {300, 344, 400}};
  int used = 0;
  for (const Range& r : ranges) {
    for (int s = r.first; s < r.end; ++s) {
      EXPECT_EQ((*cat_)[s].Name.empty(), s > r.lastUsed) << s;
      if (!(*cat_)[s].Name.empty()) ++used;
    }
  }
  EXPECT_EQ(used, 254);
}

// Names are compared after ASCII lower-casing, because FindUnitType matches without regard to
// case; two names differing only in case could not both be found.
TEST_F(CatalogueTest, NamesAreUniqueWhateverTheLetterCase) {
  std::set<std::string> seen;
  for (const TFig& f : *cat_) {
    if (f.Name.empty()) continue;
    std::string folded = f.Name;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(folded).second) << f.Name;
  }
}

// Several values here are derived, not copied. AltitudeDrag is 532 - 532 × (3 × 0 + 4) / 20 with
// integer division: 2128 / 20 = 106, and 532 - 106 = 426. SubStock is indexed by sub-weapon
// number, and only entries 30, 31 and 40 are set for this fighter.
TEST_F(CatalogueTest, TellingRowsFighters) {
  const TFig& z = Type("ZERO21");
  EXPECT_EQ(z.DisplayName, "零式艦戦二一型");
  EXPECT_EQ(z.Code, "JFC411");
  EXPECT_EQ(z.TopSpeed, 532);
  EXPECT_EQ(z.StallSpeed, 182);
  EXPECT_EQ(z.ClimbRating, 0);
  EXPECT_EQ(z.Width, 34);
  EXPECT_EQ(z.Height, 34);
  EXPECT_EQ(z.Accel, 14);
  EXPECT_EQ(z.ClimbAccel, 13);
  EXPECT_EQ(z.DiveAccel, 13);
  EXPECT_EQ(z.HitPoints, 110);
  EXPECT_EQ(z.Fuel, 25000);
  EXPECT_EQ(z.Armour, 0);
  EXPECT_EQ(z.Agility, 8);
  EXPECT_EQ(z.Grade, 2);
  EXPECT_EQ(z.GunSlots, (std::array<int, 4>{0, 3, 1, 0}));
  EXPECT_EQ(z.Ammo, 70);
  EXPECT_EQ(z.BombCount, 2);
  EXPECT_EQ(z.WeaponText[0], "20.0mmx2");
  EXPECT_EQ(z.WeaponText[1], "――――7.7mmx2");
  EXPECT_EQ(z.Role, kRoleFighter);
  EXPECT_EQ(z.MoveClass, kMoveFighter);
  EXPECT_TRUE(z.TypeFlags.empty());
  EXPECT_EQ(z.SpritePage, 30);
  EXPECT_EQ(z.TurnSpan, 26);
  EXPECT_EQ(z.TurnSpanTime, 10);
  EXPECT_EQ(z.TurnDrop, 23);
  EXPECT_EQ(z.DrawLayer, 18);
  EXPECT_EQ(z.Firepower, (std::array<int, 10>{393, 360, 326, 293, 260, 226, 193, 160, 126, 93}));
  EXPECT_EQ(z.MaxGunDamage, 12);
  EXPECT_EQ(z.MaxGunReach, 345);
  EXPECT_EQ(z.AltitudeDrag, 426);
  EXPECT_EQ(z.MaxDiveSpeed, 404);
  EXPECT_EQ(z.MaxClimbSpeed, -404);
  EXPECT_EQ(z.ScoreValue, 1800);
  std::array<int, 42> stock{};
  stock[30] = 2;
  stock[31] = 2;
  stock[40] = 1;
  EXPECT_EQ(z.SubStock, stock);

  const TFig& s = Type("SUISEI");
  EXPECT_EQ(s.Code, "JBC420");
  EXPECT_EQ(s.TopSpeed, 576);
  EXPECT_EQ(s.StallSpeed, 184);
  EXPECT_EQ(s.ClimbRating, 3);
  EXPECT_EQ(s.Width, 35);
  EXPECT_EQ(s.Accel, 8);
  EXPECT_EQ(s.ClimbAccel, 10);
  EXPECT_EQ(s.DiveAccel, 20);
  EXPECT_EQ(s.HitPoints, 120);
  EXPECT_EQ(s.Fuel, 24000);
  EXPECT_EQ(s.Armour, 2);
  EXPECT_EQ(s.Agility, 1);
  EXPECT_EQ(s.Grade, 3);
  EXPECT_EQ(s.GunSlots, (std::array<int, 4>{15, 1, 0, 0}));
  EXPECT_EQ(s.Ammo, 60);
  EXPECT_EQ(s.BombCount, 6);
  EXPECT_EQ(s.DiveBomber, 1);
  EXPECT_EQ(s.Role, kRoleAttacker);
  EXPECT_EQ(s.TypeFlags, TypeFlagSet{TypeFlag::Attacker});
  // The dive bomber's limit is 3/2 of its speed: 576 × 3 / 2 = 864.
  EXPECT_EQ(s.MaxDiveSpeed, 864);
  EXPECT_EQ(s.MaxClimbSpeed, -384);
  EXPECT_EQ(s.ScoreValue, 2500);
  EXPECT_EQ(s.Firepower, (std::array<int, 10>{210, 180, 150, 120, 90, 60, 30, 0, -30, -60}));

  const TFig& t = Type("TENZAN");
  EXPECT_EQ(t.Code, "JBC430");
  EXPECT_EQ(t.TopSpeed, 480);
  EXPECT_EQ(t.StallSpeed, 200);
  EXPECT_EQ(t.ClimbRating, 3);
  EXPECT_EQ(t.Width, 38);
  EXPECT_EQ(t.Accel, 8);
  EXPECT_EQ(t.HitPoints, 120);
  EXPECT_EQ(t.Armour, 3);
  EXPECT_EQ(t.Agility, 7);
  EXPECT_EQ(t.Grade, 3);
  EXPECT_EQ(t.GunSlots, (std::array<int, 4>{15, 0, 0, 0}));
  EXPECT_EQ(t.Ammo, 99);
  EXPECT_EQ(t.BombCount, 4);
  EXPECT_EQ(t.TypeFlags, (TypeFlagSet{TypeFlag::Attacker, TypeFlag::TorpedoCapable}));
  // TENZAN can carry torpedoes, so entry 32 is min(4, 4 / 2) = 2.
  stock = {};
  stock[30] = 4;
  stock[31] = 4;
  stock[32] = 2;
  stock[40] = 1;
  EXPECT_EQ(t.SubStock, stock);
}

TEST_F(CatalogueTest, TellingRowsBombersAndTransports) {
  const TFig& b = Type("B29");
  EXPECT_EQ(b.DisplayName, "B-29　スーパーフォートレス");
  EXPECT_EQ(b.Code, "ALC440");
  EXPECT_EQ(b.TopSpeed, 574);
  EXPECT_EQ(b.StallSpeed, 259);
  EXPECT_EQ(b.ClimbRating, 5);
  EXPECT_EQ(b.Accel, 7);
  EXPECT_EQ(b.HitPoints, 290);
  EXPECT_EQ(b.Fuel, 25000);
  EXPECT_EQ(b.Armour, 4);
  EXPECT_EQ(b.Agility, 8);
  EXPECT_EQ(b.Grade, 7);
  EXPECT_EQ(b.GunSlots, (std::array<int, 4>{16, 19, 16, 0}));
  EXPECT_EQ(b.Ammo, 99);
  EXPECT_EQ(b.BombCount, 24);
  EXPECT_EQ(b.WeaponText[0], "12.7旋x4");
  EXPECT_EQ(b.WeaponText[1], "12.7速x2");
  EXPECT_EQ(b.PhysLength, 30.18L);
  EXPECT_EQ(b.PhysWeight, 54480);
  EXPECT_EQ(b.PhysBombLoad, 9000);
  EXPECT_EQ(b.TypeFlags, (TypeFlagSet{TypeFlag::Attacker, TypeFlag::HeavyBomber}));
  EXPECT_EQ(b.SpritePage, 31);
  EXPECT_EQ(b.DrawLayer, 17);
  EXPECT_EQ(b.ScoreValue, 7300);
  EXPECT_EQ(b.MoveClass, kMoveBomber);
  EXPECT_EQ(b.Role, kRoleAttacker);
  EXPECT_EQ(b.SpriteIndex, 2);

  const TFig& c = Type("C47");
  EXPECT_EQ(c.TopSpeed, 368);
  EXPECT_EQ(c.StallSpeed, 232);
  EXPECT_EQ(c.HitPoints, 190);
  EXPECT_EQ(c.GunSlots, (std::array<int, 4>{}));
  EXPECT_EQ(c.Ammo, 0);
  EXPECT_EQ(c.BombCount, 0);
  EXPECT_EQ(c.PhysLength, 19.43L);
  EXPECT_EQ(c.PhysWeight, 11790);
  EXPECT_EQ(c.PhysBombLoad, 0);
  EXPECT_EQ(c.TypeFlags, (TypeFlagSet{TypeFlag::Attacker, TypeFlag::Transport}));
  EXPECT_EQ(c.Grade, 0);
}

// In each listed bomber the height is half the width, rounded down (79 / 2 = 39). HalfWidth and
// HalfHeight halve the box again with integer division.
TEST_F(CatalogueTest, BomberBoxesComeFromTheirLength) {
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"B29", 120, 60}, Case{"Betty", 79, 39}, Case{"C47", 77, 38},
                        Case{"IL4", 64, 32}, Case{"Tu2", 64, 32}}) {
    const TFig& f = Type(c.name);
    EXPECT_EQ(f.Width, c.width) << c.name;
    EXPECT_EQ(f.Height, c.height) << c.name;
    EXPECT_EQ(f.HalfWidth, c.width / 2) << c.name;
    EXPECT_EQ(f.HalfHeight, c.height / 2) << c.name;
  }
}

TEST_F(CatalogueTest, TellingRowsSurfaceTypes) {
  const TFig& t = Type("Tiger");
  EXPECT_EQ(t.Code, "GVC420");
  EXPECT_EQ(t.TopSpeed, 55);
  EXPECT_EQ(t.StallSpeed, 15);
  EXPECT_EQ(t.CellWidth, 36);
  EXPECT_EQ(t.Width, 36);
  EXPECT_EQ(t.Height, 32);
  EXPECT_EQ(t.Accel, 5);
  EXPECT_EQ(t.HitPoints, 90);
  EXPECT_EQ(t.Armour, 15);
  EXPECT_EQ(t.Grade, 7);
  EXPECT_EQ(t.GunSlots, (std::array<int, 4>{0, 8, 0, 0}));
  EXPECT_EQ(t.Ammo, 25);
  EXPECT_EQ(t.WeaponText[0], "90.0mm砲");
  EXPECT_EQ(t.Role, kRoleSurface);
  EXPECT_EQ(t.MoveClass, kMoveSurface);
  EXPECT_EQ(t.TypeFlags, TypeFlagSet{TypeFlag::Vehicle});
  EXPECT_EQ(t.DrawLayer, 17);
  EXPECT_EQ(t.IsAircraft, 0);

  const TFig& d = Type("Destroyer");
  EXPECT_EQ(d.SheetY, 24);
  EXPECT_EQ(d.TopSpeed, 105);
  EXPECT_EQ(d.StallSpeed, 95);
  EXPECT_EQ(d.CellWidth, 128);
  EXPECT_EQ(d.Width, 128);
  EXPECT_EQ(d.Height, 40);
  EXPECT_EQ(d.Accel, 5);
  EXPECT_EQ(d.HitPoints, 180);
  EXPECT_EQ(d.Armour, 20);
  EXPECT_EQ(d.GunSlots, (std::array<int, 4>{12, 9, 9, 0}));
  EXPECT_EQ(d.Ammo, 35);
  EXPECT_EQ(d.TypeFlags, (TypeFlagSet{TypeFlag::Ship, TypeFlag::AntiAir}));
  EXPECT_EQ(d.DrawLayer, 16);
  EXPECT_EQ(d.WeaponText[0], "128.0mm砲");

  const TFig& c = Type("Carrier");
  EXPECT_EQ(c.SheetY, 160);
  EXPECT_EQ(c.TopSpeed, 75);
  EXPECT_EQ(c.StallSpeed, 25);
  // Width can exceed CellWidth, the sheet cell the type is cut from: the Carrier is 208 against
  // 160, and the Bridge below is 272 against 128.
  EXPECT_EQ(c.CellWidth, 160);
  EXPECT_EQ(c.Width, 208);
  EXPECT_EQ(c.Height, 48);
  EXPECT_EQ(c.HitPoints, 200);
  EXPECT_EQ(c.Armour, 25);
  EXPECT_EQ(c.GunSlots, (std::array<int, 4>{18, 0, 0, 0}));
  EXPECT_EQ(c.Ammo, 99);
  EXPECT_EQ(c.TypeFlags, (TypeFlagSet{TypeFlag::Ship, TypeFlag::Airfield, TypeFlag::Command,
                                      TypeFlag::Supply, TypeFlag::AntiAir}));

  const TFig& a = Type("AAC");
  EXPECT_EQ(a.Width, 32);
  EXPECT_EQ(a.Height, 32);
  EXPECT_EQ(a.HitPoints, 70);
  EXPECT_EQ(a.Armour, 5);
  EXPECT_EQ(a.GunSlots, (std::array<int, 4>{18, 0, 0, 0}));
  EXPECT_EQ(a.Ammo, 99);
  EXPECT_EQ(a.Role, kRoleAntiAir);
  EXPECT_EQ(a.MoveClass, kMoveFixedGun);
  EXPECT_EQ(a.TypeFlags, TypeFlagSet{TypeFlag::AntiAir});

  const TFig& j = Type("JPinf");
  EXPECT_EQ(j.Code, "JVC000");
  EXPECT_EQ(j.TopSpeed, 45);
  EXPECT_EQ(j.StallSpeed, 45);
  EXPECT_EQ(j.HitPoints, 130);
  EXPECT_EQ(j.GunSlots, (std::array<int, 4>{0, 38, 0, 0}));
  EXPECT_EQ(j.WeaponText[0], "歩兵銃A");
  EXPECT_EQ(j.DrawLayer, 19);
  EXPECT_EQ(j.Width, 16);
  EXPECT_EQ(j.Accel, 9);
  EXPECT_EQ(j.TypeFlags, (TypeFlagSet{TypeFlag::Infantry, TypeFlag::NoDamagedLevel}));

  const TFig& p = Type("AirPort");
  EXPECT_EQ(p.CellWidth, 192);
  EXPECT_EQ(p.Width, 192);
  EXPECT_EQ(p.Height, 32);
  EXPECT_EQ(p.HitPoints, 900);
  EXPECT_EQ(p.Armour, 150);
  EXPECT_EQ(p.Role, kRoleSurface);
  EXPECT_EQ(p.MoveClass, kMoveStructure);
  EXPECT_EQ(p.TypeFlags, (TypeFlagSet{TypeFlag::Airfield, TypeFlag::Runway}));
  EXPECT_EQ(p.DrawLayer, 14);

  const TFig& h = Type("HQ3");
  EXPECT_EQ(h.SheetY, 376);
  EXPECT_EQ(h.Width, 96);
  EXPECT_EQ(h.Height, 48);
  EXPECT_EQ(h.HitPoints, 300);
  EXPECT_EQ(h.Armour, 15);
  EXPECT_EQ(h.GunSlots, (std::array<int, 4>{18, 0, 18, 0}));
  EXPECT_EQ(h.Ammo, 99);
  EXPECT_EQ(h.WeaponText[0], "速射対空機銃x2");
  EXPECT_EQ(h.TypeFlags, (TypeFlagSet{TypeFlag::Command, TypeFlag::AntiAir}));
  EXPECT_EQ(h.DrawLayer, 13);

  const TFig& br = Type("Bridge");
  EXPECT_EQ(br.SheetPage, 2);
  EXPECT_EQ(br.SheetY, 64);
  EXPECT_EQ(br.CellWidth, 128);
  EXPECT_EQ(br.Width, 272);
  EXPECT_EQ(br.Height, 32);
  EXPECT_EQ(br.HitPoints, 240);
  EXPECT_EQ(br.Armour, 15);
  EXPECT_EQ(br.TypeFlags, TypeFlagSet{TypeFlag::IsBridge});
}

// Ship cells lie one under another in slot order with no gap: each SheetY is the previous SheetY
// plus the previous Height. This holds through the unnamed slots up to 279 as well.
TEST_F(CatalogueTest, ShipCellsStackInSlotOrder) {
  EXPECT_EQ((*cat_)[250].SheetY, 0);
  for (int s = 251; s < 280; ++s) {
    EXPECT_EQ((*cat_)[s].SheetY, (*cat_)[s - 1].SheetY + (*cat_)[s - 1].Height) << s;
  }
}

TEST_F(CatalogueTest, StructureCellsFitTheirPageWithoutOverlap) {
  // A structure page is 256 x 512, read as two 128-wide columns of 512
  // rows: SheetY 0-511 lies in the first, 512-1023 in the second.
  constexpr int kPageWidth = 256, kPageHeight = 512, kPages = 4;
  struct Cell {
    std::string name;
    int page, x, y, w, h;
  };
  std::vector<Cell> cells;
  for (int s = kStructureBase; s < kCatalogueSlots; ++s) {
    const TFig& f = (*cat_)[s];
    if (f.Name.empty()) continue;
    // A SheetY of 512 or more moves the cell into the second column, so SheetY 600 gives x 128, y
    // 88. The width taken is CellWidth, the part cut from the page, not the box Width.
    const Cell c{f.Name, f.SheetPage, 128 * (f.SheetY / 512), f.SheetY % 512, f.CellWidth, f.Height};
    EXPECT_TRUE(c.page >= 0 && c.page < kPages) << c.name << " on page " << c.page;
    EXPECT_GE(f.SheetY, 0) << c.name;
    EXPECT_GT(c.w, 0) << c.name;
    EXPECT_LE(c.x + c.w, kPageWidth) << c.name;
    EXPECT_LE(c.y + c.h, kPageHeight) << c.name;
    // Each new cell is compared with every earlier one on the same page. Rectangles count as
    // overlapping only when they overlap on both axes, so cells that share an edge pass.
    for (const Cell& o : cells) {
      const bool overlap = c.page == o.page && c.x < o.x + o.w && o.x < c.x + c.w &&
                           c.y < o.y + o.h && o.y < c.y + c.h;
      EXPECT_FALSE(overlap) << c.name << " overlaps " << o.name;
    }
    cells.push_back(c);
  }
  EXPECT_EQ(cells.size(), 45u);
}

// NearestMultiple rounds half-way values down. 539 and 615 sit exactly half a step between
// multiples and go to 532 and 610, while 540 and 616 go up. The loop below holds every aircraft
// and bomber row to the same rule against its literal speed.
TEST_F(CatalogueTest, TopSpeedRoundsToTheNearestThrottleStep) {
  EXPECT_EQ(Type("SHOKI").TopSpeed, 610);
  struct Case {
    int value, step, expected;
  };
  const Case cases[] = {
      {532, 14, 532}, {539, 14, 532}, {540, 14, 546}, {545, 14, 546}, {610, 10, 610},
      {614, 10, 610}, {615, 10, 610}, {616, 10, 620}, {577, 7, 574},  {578, 7, 581},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestMultiple(c.value, c.step), c.expected) << c.value << " by " << c.step;
  }

  // Every aircraft ends on a multiple of its Accel, at most half a step away.
  auto check = [&](int slot, int literal) {
    const TFig& f = (*cat_)[slot];
    ASSERT_GT(f.Accel, 0) << f.Name;
    EXPECT_EQ(f.TopSpeed % f.Accel, 0) << f.Name;
    EXPECT_LE(2 * std::abs(f.TopSpeed - literal), f.Accel) << f.Name;
  };
  for (const auto& r : data::Aircraft()) check(r.slot, r.topSpeed);
  for (const auto& r : data::Bombers()) check(r.slot, r.topSpeed);
}

// Drag is worked from the row's literal speed, not the rounded TopSpeed, so rounding the speed
// does not change the drag.
TEST_F(CatalogueTest, AltitudeDragUsesTheLiteralTopSpeed) {
  for (const auto& r : data::Aircraft()) {
    const TFig& f = (*cat_)[r.slot];
    EXPECT_EQ(f.AltitudeDrag, r.topSpeed - r.topSpeed * (3 * r.climbRating + 4) / 20) << r.name;
  }
}

TEST_F(CatalogueTest, DiveBombersDiveFasterThanTheClampAllows) {
  const TFig& s = Type("SUISEI");
  EXPECT_EQ(s.MaxDiveSpeed, 576 * 3 / 2);
  // A slow dive bomber still dives as if it made 500.
  const TFig& d = Type("T99SB");
  // The dive limit of this slow dive bomber is 500 × 3 / 2 = 750.
  EXPECT_EQ(d.MaxDiveSpeed, 750);
  EXPECT_EQ(d.MaxClimbSpeed, -333);
  // A fast fighter is held to the 750 clamp.
  const TFig& m = Type("Me163");
  EXPECT_EQ(m.MaxDiveSpeed, (6 * m.Armour + 76) * 750 / 100);
}

// For every named type in slots 0–199, entries 30 and 31 equal BombCount and entry 40 is 1. Entry
// 32 is min(4, BombCount / 2) for torpedo carriers and entry 37 is BombCount + 3 for rocket
// carriers; both are 0 otherwise. So P51D's 5 is 2 + 3.
TEST_F(CatalogueTest, SubWeaponStocksFollowTheCapabilities) {
  for (int s = 0; s < 200; ++s) {
    const TFig& f = (*cat_)[s];
    if (f.Name.empty()) continue;
    SCOPED_TRACE(f.Name);
    EXPECT_EQ(f.SubStock[30], f.BombCount);
    EXPECT_EQ(f.SubStock[31], f.BombCount);
    EXPECT_EQ(f.SubStock[32],
              f.TypeFlags.has(TypeFlag::TorpedoCapable) ? std::min(4, f.BombCount / 2) : 0);
    EXPECT_EQ(f.SubStock[37], f.TypeFlags.has(TypeFlag::RocketCapable) ? f.BombCount + 3 : 0);
    EXPECT_EQ(f.SubStock[40], 1);
  }
  EXPECT_EQ(Type("B29").SubStock[32], 0);
  EXPECT_EQ(Type("Betty").SubStock[32], 4);  // eight bombs, four torpedoes at most
  EXPECT_EQ(Type("P51D").SubStock[37], 5);
}

// The names are collected in slot order, so each expected list below must also be in slot order.
std::vector<std::string> NamesWith(const UnitCatalogue& cat, TypeFlag flag) {
  std::vector<std::string> names;
  for (const TFig& f : cat) {
    if (!f.Name.empty() && f.TypeFlags.has(flag)) names.push_back(f.Name);
  }
  return names;
}

TEST_F(CatalogueTest, FlagsAreCarriedByExactlyTheirTypes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::GunAttacker), (V{"Ju87G", "B25G", "KI102"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Transport),
            (V{"C47", "DAKOTA", "Type0TP", "Ju52", "TB3", "Me323"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::ObliqueGuns), (V{"GEKKO", "Ju88G"}));
  EXPECT_EQ(
      NamesWith(*cat_, TypeFlag::HeavyBomber),
      (V{"B17E", "B29", "LCaster", "RENZAN", "B24", "B36", "He177", "Halifax", "Tu2", "FUGAKU"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Special), (V{"MEIRYU", "DIDOZU0"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Tree), (V{"tree1", "tree2", "tree3", "tree4"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::IsBridge), (V{"Bridge", "Bridge2"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::IsTrench), (V{"Trench"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Fortress), (V{"FTC"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Runway), (V{"AirPort"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::WaterStructure), (V{"Buoy", "Dock"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::NoRelocation), (V{"Dock"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::TroopCarrier), (V{"TroopShip"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Airfield), (V{"Carrier", "LCarrier", "AirPort"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::Supply),
            (V{"Track", "Carrier", "OilTanker", "TroopShip", "LCarrier"}));
  EXPECT_EQ(NamesWith(*cat_, TypeFlag::AntiAir),
            (V{"Destroyer", "Cruiser", "BattleShip", "Carrier", "AACruiser", "Dreadnaught",
               "LCarrier", "AAC", "HQ2", "HQ3", "HQ"}));

  for (const TFig& f : *cat_) {
    EXPECT_FALSE(f.TypeFlags.bits() & ((1u << 10) | (1u << 23))) << f.Name;
  }
  // These loops do not skip unnamed slots, so every slot of the bomber and vehicle ranges carries
  // its category flag, empty ones included.
  for (int s = 150; s < 200; ++s) EXPECT_TRUE((*cat_)[s].TypeFlags.has(TypeFlag::Attacker)) << s;
  for (int s = 200; s < 250; ++s) EXPECT_TRUE((*cat_)[s].TypeFlags.has(TypeFlag::Vehicle)) << s;
}

// Code[0] must be in kNations, and Code[1] must match the slot's category. Slots below 150 take a
// selectable kind, with 'B' marking exactly the attackers. Slots 150–199 take 'L', and slots
// 200–249 and 290–299 take 'V', except LRC and Track. Every other named slot has no code.
TEST_F(CatalogueTest, CodesMatchTheCategories) {
  for (int s = 0; s < 400; ++s) {
    const TFig& f = (*cat_)[s];
    if (f.Name.empty()) continue;
    SCOPED_TRACE(f.Name);
    if (s < 150) {
      ASSERT_EQ(f.Code.size(), 6u);
      EXPECT_NE(kSelectableKinds.find(f.Code[1]), std::string_view::npos);
      // Kind B aircraft are the attackers.
      EXPECT_EQ(f.Code[1] == 'B', f.TypeFlags.has(TypeFlag::Attacker));
      EXPECT_EQ(f.Role, f.Code[1] == 'B' ? kRoleAttacker : kRoleFighter);
    } else if (s < 200) {
      ASSERT_EQ(f.Code.size(), 6u);
      EXPECT_EQ(f.Code[1], 'L');
    } else if (s < 250 || (s >= 290 && s < 300)) {
      if (f.Name != "LRC" && f.Name != "Track") {
        ASSERT_EQ(f.Code.size(), 6u);
        EXPECT_EQ(f.Code[1], 'V');
      }
    } else {
      EXPECT_TRUE(f.Code.empty());
    }
    if (!f.Code.empty()) {
      EXPECT_NE(kNations.find(f.Code[0]), std::string_view::npos);
    }
  }
}

// The ranges are checked on the literal rows, before any value is rounded or derived.
TEST_F(CatalogueTest, LiteralValuesStayInTheirRanges) {
  for (const auto& r : data::Aircraft()) {
    SCOPED_TRACE(r.name);
    EXPECT_GE(r.accel, 5);
    EXPECT_LE(r.accel, 18);
    EXPECT_GE(r.hitPoints, 85);
    EXPECT_LE(r.hitPoints, 140);
    EXPECT_GE(r.fuel, 5000);
    EXPECT_LE(r.fuel, 25000);
    EXPECT_GE(r.agility, 1);
    EXPECT_LE(r.agility, 9);
    EXPECT_LE(r.climbRating, 5);
    EXPECT_LE(r.grade, 9);
    EXPECT_LT(r.stallSpeed, r.topSpeed);
    EXPECT_LE(r.ammo, 99);
  }
  for (const auto& r : data::Bombers()) {
    SCOPED_TRACE(r.name);
    EXPECT_GE(r.hitPoints, 170);
    EXPECT_LE(r.hitPoints, 370);
    EXPECT_LT(r.stallSpeed, r.topSpeed);
  }
  for (const auto& r : data::Vehicles()) {
    SCOPED_TRACE(r.name);
    if (r.topSpeed == 0) continue;  // the fortress gun does not move
    EXPECT_GE(r.topSpeed, 36);
    EXPECT_LE(r.topSpeed, 88);
    EXPECT_GE(r.stallSpeed, 5);
    EXPECT_LE(r.stallSpeed, 18);
    EXPECT_GE(r.hitPoints, 50);
    EXPECT_LE(r.hitPoints, 120);
  }
  for (const auto& r : data::Ships()) {
    SCOPED_TRACE(r.name);
    EXPECT_GE(r.topSpeed, 70);
    EXPECT_LE(r.topSpeed, 120);
    EXPECT_GE(r.stallSpeed, 10);
    EXPECT_LE(r.stallSpeed, 95);
    EXPECT_GE(r.hitPoints, 80);
    EXPECT_LE(r.hitPoints, 650);
  }
  // Every mount names a real weapon; ships, guns and structures that fire
  // carry 99 rounds or their own stock.
  for (const TFig& f : *cat_) {
    for (int g : f.GunSlots) {
      ASSERT_GE(g, 0) << f.Name;
      ASSERT_LT(g, kWeaponCount) << f.Name;
      // Gun slot 0 is an empty mount; any other number must name a weapon in the table.
      if (g != 0) {
        EXPECT_FALSE((*weapons_)[g].Name.empty()) << f.Name << " mount " << g;
      }
    }
  }
}

// A missing second armament line is filled with dashes for aircraft and left empty for surface
// types. An aircraft with a second weapon shows dashes before it.
TEST_F(CatalogueTest, EmptySecondArmamentLineIsDashedForAircraftOnly) {
  EXPECT_EQ(Type("TYPE97").WeaponText[1], "――――――――");
  EXPECT_EQ(Type("TENZAN").WeaponText[1], "――――7.9旋x1");
  EXPECT_EQ(Type("Tiger").WeaponText[1], "");
}

TEST_F(CatalogueTest, SpritePagesAndLayers) {
  EXPECT_EQ(Type("F4U").SpritePage, 37);
  EXPECT_EQ(Type("RYUSEI").SpritePage, 32);
  EXPECT_EQ(Type("P51D").SpritePage, 30);
  EXPECT_EQ(Type("He111H").SpritePage, 31);
  EXPECT_EQ(Type("tree1").DrawLayer, 18 - 40 / 10);
  EXPECT_EQ(Type("HighRise3").DrawLayer, 17 - 160 / 10);
  EXPECT_EQ(Type("Carrier").DrawLayer, 16);
  EXPECT_EQ(Type("AAC").DrawLayer, 17);
}

// Lookup is an exact match on the type name, up to letter case. A prefix, a trailing space, the
// display name and the empty string all miss and give NoType.
TEST_F(CatalogueTest, FindUnitTypeIgnoresLetterCase) {
  struct Case {
    const char* name;
    int slot;
  };
  const Case cases[] = {{"zero21", 0},    {"Zero21", 0},       {"ZERO21", 0},
                        {"Raiden", 4},    {"carrier", 254},    {"hq3", 311},
                        {"HQ", 332},      {"dIdOzU0", 131},    {"", NoType},
                        {"ZERO", NoType}, {"ZERO21 ", NoType}, {"零式艦戦二一型", NoType}};
  for (const Case& c : cases) EXPECT_EQ(FindUnitType(*cat_, c.name), c.slot) << c.name;
}

// The sink is optional. It is called once for a miss, with the name in the message, and never for
// a hit or when it is left out.
TEST_F(CatalogueTest, FindUnitTypeReportsAMissOnlyWhenAsked) {
  std::vector<std::string> messages;
  const MissionErrorSink sink = [&](const common::LocalText& m) { messages.push_back(m.Text()); };
  EXPECT_EQ(FindUnitType(*cat_, "Raiden", sink), 4);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FindUnitType(*cat_, "Zer0", sink), NoType);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "自動配置エラー：指定のユニットは存在しません/ユニット名：Zer0");
  EXPECT_EQ(FindUnitType(*cat_, "Zer0"), NoType);
  EXPECT_EQ(messages.size(), 1u);
}

// The ini is converted to CP932, the form it has on disk. Only [Comment] is read, and keys match
// without regard to case, so zero21 finds slot 0. The bomber and vehicle slots get no comment
// although the file names B29 and Tiger.
TEST(CatalogueComments, ReadFromTheCommentSectionForAircraftOnly) {
  WeaponTable weapons;
  HitPermissionTable hits;
  BuildWeaponTable(weapons, hits);
  const std::string ini = common::Utf8ToCp932(
      "[Other]\r\nZERO21=wrong section\r\n"
      "[Comment]\r\nzero21=零戦のコメント\r\nB29=爆撃機は読まない\r\nTiger=戦車も読まない\r\n");
  const common::IniFile file = common::IniFile::FromCp932(ini);
  auto cat = std::make_unique<UnitCatalogue>();
  BuildCatalogue(*cat, weapons, PlaneComments(file));
  EXPECT_EQ((*cat)[0].Comment, "零戦のコメント");
  EXPECT_EQ((*cat)[1].Comment, "");
  EXPECT_EQ((*cat)[152].Comment, "");
  EXPECT_EQ((*cat)[205].Comment, "");

  // A missing file is no error: the comments stay empty.
  BuildCatalogue(*cat, weapons, PlaneComments(common::IniFile{}));
  // Building again into the same catalogue replaces the comment set by the first build.
  EXPECT_EQ((*cat)[0].Comment, "");
}

}  // namespace
}  // namespace avn::units
