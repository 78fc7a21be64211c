// The program on the headless platform, walked through the menus by a
// script as a player's bug report would.
#include "tests/shell/game_fixture.h"

namespace avn::shell::testing {
namespace {

using MenuWalk = GameFixture;

// Title, game modes, tutorials, tutorial 1's briefing, the aircraft page,
// the next aircraft of the category, and into the battle.
constexpr const char* kWalkToTutorial1 = R"(100 z down
101 z up
200 z down
201 z up
220 z down
221 z up
240 z down
241 z up
270 z down
271 z up
300 right down
301 right up
330 z down
331 z up
)";

TEST_F(MenuWalk, TitleToTutorialOneWithTheChosenAircraft) {
  Start(kWalkToTutorial1);
  Run(600);
  const std::vector<SceneChange> expected = {{0, 1, 2},     {100, 2, 5},   {101, 5, 99}, {175, 99, 6},
                                             {445, 6, 19},  {446, 19, 99}, {520, 99, 20}};
  EXPECT_EQ(changes_, expected);
  ASSERT_EQ(game_->Scene, SceneBattle);
  EXPECT_EQ(game_->Battle.World->CurrentMission, 1);
  // The aircraft next to the mission's own in its category.
  const units::SelectionLists& lists = game_->Records.Tables->Selection;
  const int standard = units::FindUnitType(game_->Records.Tables->Catalogue, (*game_->Records.Missions)[1].DefaultPlane);
  int expectedType = units::NoType;
  for (int c = 0; c < 16; ++c) {
    const auto& entries = lists.Entries[static_cast<std::size_t>(c / 2)][static_cast<std::size_t>(c % 2)];
    const int size = lists.Count[static_cast<std::size_t>(c / 2)][static_cast<std::size_t>(c % 2)];
    for (int i = 0; i < size; ++i) {
      if (entries[static_cast<std::size_t>(i)] == standard) expectedType = entries[static_cast<std::size_t>((i + 1) % size)];
    }
  }
  ASSERT_NE(expectedType, units::NoType);
  EXPECT_EQ(game_->Battle.World->Units[0].TypeIndex, expectedType);
  EXPECT_EQ(game_->Battle.Choice.PlaneType, game_->Records.Tables->Catalogue[static_cast<std::size_t>(expectedType)].Name);
}

TEST_F(MenuWalk, TheDemonstrationIsSetUpOverItsTwoPages) {
  // Game modes, down to the demonstration, one more aircraft on each side,
  // random placement for the second.
  Start(R"(100 z down
101 z up
200 z down
201 z up
210 down down
211 down up
212 down down
213 down up
214 down down
215 down up
220 z down
221 z up
230 up down
231 up up
240 z down
241 z up
260 up down
261 up up
262 a down
263 a up
270 z down
271 z up
)");
  Run(480);
  ASSERT_EQ(game_->Scene, SceneBattle);
  EXPECT_EQ(game_->Battle.World->CurrentMission, missions::kDogfightMission);
  const auto& sides = game_->Battle.Choice.Dogfight.Sides;
  EXPECT_EQ(sides[0].Count, 3);
  EXPECT_FALSE(sides[0].RandomPlacement);
  EXPECT_EQ(sides[1].Count, 3);
  EXPECT_TRUE(sides[1].RandomPlacement);
}

TEST_F(MenuWalk, TheQuitPageSavesTheOptionsAndEnds) {
  // Options: down to "SOUND Volume", one step left; back, down to quit, yes.
  Start(R"(100 z down
101 z up
200 down down
201 down up
210 z down
211 z up
230 down down
231 down up
232 down down
233 down up
234 down down
235 down up
240 left down
241 left up
250 x down
251 x up
260 down down
261 down up
262 down down
263 down up
264 down down
265 down up
266 down down
267 down up
270 z down
271 z up
290 z down
291 z up
)");
  const int before = game_->Option.SeVol;
  Run(280);
  EXPECT_EQ(game_->Option.SeVol, before - 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Options.avn") &&
               settings::LoadOptions((folder_ / settings::kOptionsFileName).string()).SeVol == before - 1)
      << "the options reached the file before the quit page";
  Run(40);
  EXPECT_TRUE(game_->terminateRequested());
  EXPECT_EQ(settings::LoadOptions((folder_ / settings::kOptionsFileName).string()).SeVol, before - 1);
}

}  // namespace
}  // namespace avn::shell::testing
