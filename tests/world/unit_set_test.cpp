/*
 * Checks UnitSet, a set of slots 0 to 255, and FlagSet, which maps enum values to bits in
 * declaration order. The slots tested sit on both sides of each multiple of 64, and out-of-range
 * slots are shown to be ignored by add and remove. forEach visits the members in ascending order
 * from a snapshot taken at entry, and the union, intersection and difference operators are
 * checked.
 */
#include "common/unit_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace avn::common {
namespace {

TEST(UnitSet, AddRemoveAndContainsAcrossWordBoundaries) {
  UnitSet s;
  EXPECT_TRUE(s.empty());
  // Each pair such as 63 and 64 or 127 and 128 straddles a 64-slot boundary, and 255 is the last
  // slot.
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
  // Removing out-of-range slots must leave the members already present untouched.
  EXPECT_EQ(s, before);
}

std::vector<int> Members(const UnitSet& s) {
  std::vector<int> out;
  s.forEach([&](int slot) { out.push_back(slot); });
  return out;
}

TEST(UnitSet, ForEachVisitsExactlyTheMembersInOrder) {
  UnitSet s;
  EXPECT_TRUE(Members(s).empty());
  for (int slot : {255, 0, 64, 63, 128, 1}) s.add(slot);
  EXPECT_EQ(Members(s), (std::vector<int>{0, 1, 63, 64, 128, 255}));
  // all() holds every slot, 256 of them.
  EXPECT_EQ(Members(UnitSet::all()).size(), 256u);
}

TEST(UnitSet, ForEachVisitsTheMembersOfEntryWhenTheSetChanges) {
  UnitSet s;
  for (int slot : {3, 70, 200}) s.add(slot);
  std::vector<int> seen;
  s.forEach([&](int slot) {
    seen.push_back(slot);
    s.remove(200);
    s.add(100);
  });
  // Slot 200 is still visited although the first call removes it, and slot 100, which is added
  // during the loop, is not visited.
  EXPECT_EQ(seen, (std::vector<int>{3, 70, 200}));
}

TEST(UnitSet, UnionIntersectionAndDifference) {
  UnitSet a, b;
  for (int slot : {1, 64, 130}) a.add(slot);
  for (int slot : {64, 130, 250}) b.add(slot);
  EXPECT_EQ(Members(a | b), (std::vector<int>{1, 64, 130, 250}));
  EXPECT_EQ(Members(a & b), (std::vector<int>{64, 130}));
  EXPECT_EQ(Members(a - b), (std::vector<int>{1}));
  // Taking away a and then b leaves the same set as taking away their union.
  EXPECT_EQ(UnitSet::all() - a - b, UnitSet::all() - (a | b));
}

enum class Flag { A, B, C, Top = 31 };

TEST(FlagSet, BitsFollowTheDeclarationOrder) {
  FlagSet<Flag> f{Flag::A, Flag::C};
  // A is bit 0 and C is bit 2, which gives 0b101. Top is declared as 31, so it sets the high bit
  // 0x80000000.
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
