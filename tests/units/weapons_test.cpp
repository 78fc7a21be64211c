/*
 * Checks BuildWeaponTable, which fills both the weapon table and the hit permission table; the
 * fixture rebuilds both before each test. Tests compare chosen rows column by column, check which
 * rows stay empty, compare the whole permission table and confirm that a rebuild overwrites
 * changed values.
 */
#include "units/weapons.h"

#include <gtest/gtest.h>

namespace avn::units {
namespace {

class WeaponTableTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildWeaponTable(weapons, hits); }
  WeaponTable weapons;
  HitPermissionTable hits;
};

TEST_F(WeaponTableTest, RowsCarryEveryColumn) {
  struct Row {
    int index;
    const char* name;
    int graphic, subKind, sound, speed, elev, step, reload, damage, life, kind, drag;
    float scale;
    int ballistic, rifle, mark, minRange, aimRange;
    std::uint16_t flags;
  };
  // Each row gives every column in the order of the Row fields, with flags written in hex.
  const Row rows[] = {
      {1, "7.7mm", 1, 0, 0, 15, 0, 0, 10, 6, 23, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0x0000},
      {11, "40.0cm砲", 9, 0, 8, 9, 70, 11, 180, 125, 280, 2, 0, 1.7f, 1, 0, 0, 900, 2300, 0x0106},
      {20, "20.0mm", 3, 0, 2, 12, 0, 0, 15, 12, 25, 0, 0, 1.0f, 0, 0, 2, 0, 0, 0x0040},
      {32, "魚雷", 12, 1, 0, 4, 0, 0, 50, 128, 85, 3, 2, 1.3f, 1, 0, 0, 0, 330, 0x0017},
      {37, "ロケット弾", 14, 2, 0, 6, 0, 0, 30, 36, 80, 0, 1, 1.3f, 0, 0, 0, 0, 0, 0x00A4},
      {39, "歩兵銃B", 2, 0, 0, 7, 15, 0, 40, 1, 46, 2, 0, 0.9f, 1, 1, 0, 0, 320, 0x0200},
      {40, "repairpack", 2, 5, 0, 0, 0, 0, 0, 0, 1, 1, 4, 0.0f, 0, 0, 0, 0, 0, 0x0400},
      {42, "20.0cm要塞砲", 9, 0, 8, 9, 40, 9, 250, 85, 180, 2, 0, 1.3f, 1, 0, 0, 450, 1600, 0x0106},
  };
  for (const Row& r : rows) {
    const TBulS& w = weapons[r.index];
    SCOPED_TRACE(r.index);
    EXPECT_EQ(w.Name, r.name);
    EXPECT_EQ(w.Graphic, r.graphic);
    EXPECT_EQ(w.SubWeaponKind, r.subKind);
    EXPECT_EQ(w.FireSound, r.sound);
    EXPECT_EQ(w.Speed, r.speed);
    EXPECT_EQ(w.Elevation, r.elev);
    EXPECT_EQ(w.ElevationStep, r.step);
    EXPECT_EQ(w.Reload, r.reload);
    EXPECT_EQ(w.Damage, r.damage);
    EXPECT_EQ(w.Life, r.life);
    EXPECT_EQ(w.WeaponKind, r.kind);
    EXPECT_EQ(w.Drag, r.drag);
    EXPECT_FLOAT_EQ(w.Scale, r.scale);
    EXPECT_EQ(w.Ballistic, r.ballistic);
    EXPECT_EQ(w.RifleFire, r.rifle);
    EXPECT_EQ(w.HitMark, r.mark);
    EXPECT_EQ(w.MinRange, r.minRange);
    EXPECT_EQ(w.AimRange, r.aimRange);
    EXPECT_EQ(w.WeaponFlags, r.flags);
  }
}

TEST_F(WeaponTableTest, EmptyRowsStayEmptyAndAllOthersAreNamed) {
  for (int i = 0; i < kWeaponCount; ++i) {
    // Rows 0 and 26 to 28 are the only unnamed ones and carry no reload or damage. Every named row
    // but 40, whose reload is 0 in the row test, needs a positive reload.
    const bool empty = i == 0 || (i >= 26 && i <= 28);
    EXPECT_EQ(weapons[i].Name.empty(), empty) << i;
    if (empty) {
      EXPECT_EQ(weapons[i].Reload, 0) << i;
      EXPECT_EQ(weapons[i].Damage, 0) << i;
    } else if (i != 40) {
      EXPECT_GT(weapons[i].Reload, 0) << i;  // firepower divides by it
    }
  }
}

TEST_F(WeaponTableTest, HitPermissionByKindAndTarget) {
  // Four weapon-kind rows by six target columns, compared as a whole.
  const HitPermissionTable expected = {{
      {1, 1, 3, 2, 1, 1},
      {0, 0, 3, 2, 1, 1},
      {0, 0, 0, 3, 0, 0},
      {0, 1, 0, 3, 0, 1},
  }};
  EXPECT_EQ(hits, expected);
}

TEST_F(WeaponTableTest, RebuildingResetsEarlierContents) {
  // Row 27 is an empty row, so the rebuild must reset it too and not only write the named rows;
  // the permission cell goes back to 1.
  weapons[27].Damage = 99;
  hits[0][0] = 7;
  BuildWeaponTable(weapons, hits);
  EXPECT_EQ(weapons[27].Damage, 0);
  EXPECT_EQ(hits[0][0], 1);
}

}  // namespace
}  // namespace avn::units
