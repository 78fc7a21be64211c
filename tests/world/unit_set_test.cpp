#include "common/unit_set.h"

#include <gtest/gtest.h>

namespace avn::common {
namespace {

TEST(UnitSet, AddRemoveAndContainsAcrossWordBoundaries) {
  UnitSet s;
  EXPECT_TRUE(s.empty());
  for (int slot : {0, 63, 64, 127, 128, 255}) s.add(slot);
  EXPECT_EQ(s.count(), 6);
  for (int slot : {0, 63, 64, 127, 128, 255}) EXPECT_TRUE(s.contains(slot)) << slot;
  for (int slot : {1, 62, 65, 129, 254}) EXPECT_FALSE(s.contains(slot)) << slot;
  s.remove(64);
  EXPECT_FALSE(s.contains(64));
  EXPECT_TRUE(s.contains(63));
  s.clear();
  EXPECT_TRUE(s.empty());
}

TEST(UnitSet, SlotsOutsideTheTableAreIgnored) {
  UnitSet s;
  for (int slot : {256, 257, 1000, -1, -256}) {
    s.add(slot);
    EXPECT_FALSE(s.contains(slot)) << slot;
  }
  EXPECT_TRUE(s.empty());

  s.add(0);
  s.add(255);
  const UnitSet before = s;
  for (int slot : {256, 319, -1, -64}) s.remove(slot);
  EXPECT_EQ(s, before);
}

enum class Flag { A, B, C, Top = 31 };

TEST(FlagSet, BitsFollowTheDeclarationOrder) {
  FlagSet<Flag> f{Flag::A, Flag::C};
  EXPECT_EQ(f.bits(), 0b101u);
  EXPECT_TRUE(f.has(Flag::C));
  EXPECT_FALSE(f.has(Flag::B));
  f.add(Flag::Top);
  EXPECT_EQ(f.bits(), 0x80000005u);
  f.remove(Flag::A);
  EXPECT_EQ(f.bits(), 0x80000004u);
}

}  // namespace
}  // namespace avn::common
