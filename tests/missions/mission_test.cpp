/*
 * Tests the mission record model: which table numbers count as missions, the defaults of an
 * unwritten record and the campaign flag layout, the menu category chosen from a mission's flags,
 * the bit positions of mission flags, and the case-insensitive lookup from a sub-weapon name to
 * its weapon index.
 */
#include "missions/mission.h"

#include <gtest/gtest.h>

#include <memory>

namespace avn::missions {
namespace {

TEST(MissionTable, OnlyTitledRecordsOneToAThousandExist) {
  auto missions = std::make_unique<world::MissionTable>();
  // Slot 0 gets a title yet must still not exist, so only numbers 1 to 1000 with a title count;
  // slot 10 has only a key.
  for (int n : {0, 1, 899, 915, 1000}) (*missions)[n].Title = "任務";
  (*missions)[10].Key = "NO_TITLE";

  struct Case {
    int number;
    bool exists;
  };
  // The cases include -1, 0 and 1001 on both sides of the valid range, so MissionExists must
  // reject them without indexing past the table.
  const Case cases[] = {{-1, false}, {0, false},  {1, true},    {2, false},   {10, false},
                        {899, true}, {915, true}, {1000, true}, {1001, false}};
  for (const Case& c : cases) EXPECT_EQ(world::MissionExists(*missions, c.number), c.exists) << c.number;
}

TEST(MissionTable, UnwrittenRecordsHoldTheDefaults) {
  const world::TMissionData m;
  EXPECT_EQ(m.Rank, 9);
  EXPECT_EQ(m.Reward, 0);
  EXPECT_EQ(m.MissionType, world::mtStandard);
  EXPECT_TRUE(m.MissionFlags.empty());
  EXPECT_TRUE(m.Title.empty());
  EXPECT_EQ(m.TimeLimit.Time, 0);
  EXPECT_TRUE(m.WinState.FlagsA.none());
  // Pins the campaign flag layout: 33 flags in all, the Lose group from bit 12 and the MakePeace
  // group from bit 24.
  EXPECT_EQ(world::kCampaignFlags, 33);
  EXPECT_EQ(static_cast<int>(world::TCampaignFlag::Lose1), 12);
  EXPECT_EQ(static_cast<int>(world::TCampaignFlag::MakePeace1), 24);
}

// Special wins whenever it is set, Tutorial counts only without it, and any other flag leaves the
// single-mission category.
TEST(MissionTable, MenuCategoryPrefersSpecialOverTutorial) {
  using F = world::MissionFlag;
  struct Case {
    world::MissionFlagSet flags;
    int category;
  };
  const Case cases[] = {
      {{}, kCategorySingle},
      {{F::PlaneSelectable, F::SubSelectable}, kCategorySingle},
      {{F::Tutorial}, kCategoryTutorial},
      {{F::SpecialMission}, kCategorySpecial},
      {{F::Tutorial, F::SpecialMission}, kCategorySpecial},
      {{F::DogfightMode, F::SpecialMission}, kCategorySpecial},
  };
  for (const Case& c : cases) {
    world::TMissionData m;
    m.MissionFlags = c.flags;
    EXPECT_EQ(MenuCategory(m), c.category) << c.flags.bits();
  }
}

TEST(MissionTable, FlagsSitAtTheirBits) {
  // 0x1001 places these two flags at bits 0 and 12, and 0x8042 places the next three at bits 1, 6
  // and 15.
  EXPECT_EQ((world::MissionFlagSet{world::MissionFlag::DogfightMode, world::MissionFlag::SpecialMission}.bits()),
            0x1001u);
  EXPECT_EQ((world::MissionFlagSet{world::MissionFlag::PlaneSelectable, world::MissionFlag::SubSelectable,
                            world::MissionFlag::LoseAtLimit}
                 .bits()),
            0x8042u);
}

TEST(SubWeaponIndex, NamesIgnoreLetterCaseAndAnythingElseIsNone) {
  struct Case {
    const char* name;
    int weapon;
  };
  // Only ASCII case is ignored: a plural, a leading space or full-width letters give 0, the same
  // as an empty or unknown name.
  const Case cases[] = {
      {"bomb", 30}, {"BOMB", 30}, {"Rocket", 37}, {"torpedo", 32}, {"RPack", 40},
      {"", 0},      {"none", 0},  {"bombs", 0},   {" bomb", 0},    {"ｂｏｍｂ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SubWeaponIndex(c.name), c.weapon) << c.name;
}

}  // namespace
}  // namespace avn::missions
