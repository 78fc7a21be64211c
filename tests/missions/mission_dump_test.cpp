/*
 * Tests the text and JSON dumps of missions: CampaignFlagSetText names the set bits in declaration
 * order, and MissionsJson writes one object per titled mission in ascending number order. Records
 * are filled directly in a fresh MissionTable, so every field left unset shows its default in the
 * output. The Flags helper turns a list of enumerators into a bitset so cases read as lists.
 */
#include "missions/mission_dump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/mission_flag_names.h"

namespace avn::missions {
namespace {

// Uses each enumerator's value as the bit index; a repeated flag just sets the same bit again.
world::CampaignFlagSet Flags(std::initializer_list<world::TCampaignFlag> flags) {
  world::CampaignFlagSet set;
  for (const world::TCampaignFlag f : flags) set.set(static_cast<std::size_t>(f));
  return set;
}

TEST(CampaignFlagSetText, NamesTheMembersInDeclarationOrder) {
  struct Case {
    world::CampaignFlagSet set;
    const char* text;
  };
  const Case cases[] = {
      {Flags({}), "[]"},
      {Flags({world::TCampaignFlag::Flag2, world::TCampaignFlag::Win1}), "[Win1, Flag2]"},
      {Flags({world::TCampaignFlag::NGM, world::TCampaignFlag::Lose7, world::TCampaignFlag::MakePeace5}),
       "[Lose7, MakePeace5, NGM]"},
  };
  // The order inside the text comes from bit positions, so Win1 prints before Flag2 however the
  // set was built.
  for (const Case& c : cases) EXPECT_EQ(CampaignFlagSetText(c.set), c.text);
}

TEST(MissionsJson, OneRecordForEveryTitledMissionWithItsNumber) {
  auto missions = std::make_unique<world::MissionTable>();
  (*missions)[10].Key = "NO_TITLE";  // no title: no mission
  world::TMissionData& tutorial = (*missions)[1];
  tutorial.Title = "基本操縦";
  tutorial.MissionFlags = {world::MissionFlag::PlaneSelectable, world::MissionFlag::Tutorial};
  world::TMissionData& single = (*missions)[915];
  single.Key = "SGM_MGarden";
  single.Title = "\"Garden\"";
  single.Reward = 2500;
  single.WinState.FlagsA = Flags({world::TCampaignFlag::Win1, world::TCampaignFlag::Flag2});
  single.TimeLimit = {300, "時間切れ"};
  (*missions)[1000].Title = "last";

  const std::string json = MissionsJson(*missions, common::TextCatalogue{});
  std::size_t previous = 0;
  for (const int n : {1, 915, 1000}) {
    // The trailing comma keeps the search for 1 from matching 10 or 1000, and rising offsets prove
    // records come out in number order.
    const std::size_t at = json.find("{\"Number\":" + std::to_string(n) + ",");
    ASSERT_NE(at, std::string::npos) << n;
    // Because previous starts at 0, at least one character must precede the first record.
    EXPECT_GT(at, previous) << n;
    previous = at;
  }
  // Record 10 has a key but no title, and record 0 is never written, so neither may appear.
  EXPECT_EQ(json.find("NO_TITLE"), std::string::npos);
  EXPECT_EQ(json.find("{\"Number\":0,"), std::string::npos);
  // Unset fields must show their defaults (MenuCategory 0, Playable true, Rank 9, empty FlagsB as
  // []); the title's quotes come out escaped as backslash-quote.
  for (const char* part :
       {"\"Title\":\"基本操縦\"", "\"MissionFlags\":[\"PlaneSelectable\",\"Tutorial\"]",
        "\"MenuCategory\":0", "\"Key\":\"SGM_MGarden\",\"Title\":\"\\\"Garden\\\"\"",
        "\"Reward\":2500,",
        "\"WinState\":{\"Value\":0,\"FlagsA\":[\"Win1\",\"Flag2\"],\"FlagsB\":[]",
        "\"TimeLimit\":{\"Time\":300,\"Comment\":\"時間切れ\"}", "\"Playable\":true",
        "\"Rank\":9,"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace avn::missions
