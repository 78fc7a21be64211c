/*
 * Tests battle set-up over the fixture: SetUpBattle builds the terrain from the mission's map,
 * runs the mission's placement, activates what it placed, seats units, and runs the first frame,
 * while PrepareMission settles side names, colours, the spawned set and the easy mode.
 * ThreeUnitMission writes three units through the fixture's Put without activating them and writes
 * log entries as it runs. Relocation is logged by the fixture's NoPlacement, reached through the
 * activation hooks, so one log shows the whole order of set-up and the first frame's steps.
 */
#include "world/battle_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/world/battle_fixture.h"

namespace avn::world {
namespace {

using world::MissionFlag;
using testing::BattleFixture;

// A mission that places a player, an enemy fighter and a tank, and records
// what the world looked like when each follow-up ran. Relocation reaches the
// fixture's placement through the battle's activation hooks.
class ThreeUnitMission : public MissionPlacement {
 public:
  // The put callback only writes unit fields, leaving activation to the set-up under test; world
  // and log are held by reference and must outlive the mission.
  ThreeUnitMission(std::function<void(int, const char*, int, int)> put, World& world,
                   std::vector<std::string>& log)
      : put_(std::move(put)), world_(world), log_(log) {}

  void RunDefinition() override {
    // Logging CurrentMission shows whether set-up stored the mission number before the definition
    // ran.
    log_.push_back("RunDefinition " + std::to_string(world_.CurrentMission));
    // Slot 0 is the player on side 1; slots 1 and 2 are an enemy fighter and a tank on side 2.
    put_(0, "ZERO21", 1, 1000);
    put_(1, "ZERO21", 2, 5000);
    put_(2, "Tiger", 2, 6000);
  }
  // Left empty: the "Relocate" entries the test expects come from the fixture's NoPlacement
  // through the hooks, not from here.
  void RelocateToTerrain(int) override {}
  void SeatOnBases() override {
    // Logging HighestUnit shows that all three slots were activated before seating: the expected
    // entry is "highest 2".
    log_.push_back("SeatOnBases, highest " + std::to_string(world_.HighestUnit));
  }
  void SeatInTrenches() override { log_.push_back("SeatInTrenches"); }

 private:
  std::function<void(int, const char*, int, int)> put_;
  World& world_;
  std::vector<std::string>& log_;
};

class BattleSetupTest : public BattleFixture {
 protected:
  void SetUpWith(MissionPlacement& placement, std::vector<std::string>* errors = nullptr) {
    // Mission number 915; each reported message is collected as text when an errors vector is
    // given and dropped otherwise.
    SetUpBattle(*ctx_, 915, *skins_, placement, [&](const common::LocalText& m) {
      if (errors) errors->push_back(m.Text());
    });
  }
  ThreeUnitMission Mission() {
    return ThreeUnitMission(
        [this](int s, const char* type, int side, int x) { Put(s, type, side, x); }, *world_,
        Rec().log);
  }
};

TEST_F(BattleSetupTest, BuildsTheMapPlacesActivatesSeatsAndRunsTheFirstFrame) {
  // Changed after Reset built a five-wide map: set-up rebuilds the terrain from this string,
  // giving four tiles of 1920.
  mission_.Map = "陸陸陸陸";
  // Preset counts that set-up overwrites: the expectations below show the values derived from the
  // placed units, not these.
  world_->Camps[1].Fielded = 5;
  world_->Camps[2].NextWave = 3;
  ThreeUnitMission m = Mission();
  SetUpWith(m);

  EXPECT_EQ(world_->CurrentMission, 915);
  EXPECT_EQ(terrain_->MapWidth, 4 * 1920);
  const std::vector<std::string>& log = Rec().log;
  const int define = Rec().IndexOf("RunDefinition 915");
  const int seat = Rec().IndexOf("SeatOnBases, highest 2");
  const int trenches = Rec().IndexOf("SeatInTrenches");
  const int relocate = Rec().IndexOf("Relocate 2");
  const int firstFrame = Rec().IndexOf("AILevels");
  // Asserted so that a missing later entry, whose index is -1, fails the following comparisons
  // instead of passing them.
  ASSERT_GE(define, 0);
  EXPECT_LT(define, relocate);
  EXPECT_LT(relocate, seat);
  EXPECT_LT(seat, trenches);
  EXPECT_LT(trenches, firstFrame);
  EXPECT_EQ(Rec().Count("AILevels"), 1);
  // The first frame, from AILevels onward, adds exactly 19 log entries for these three units.
  EXPECT_EQ(log.size(), static_cast<std::size_t>(firstFrame) + 19);

  EXPECT_EQ(world_->BattleFrame, 1);
  EXPECT_EQ(world_->HighestUnit, 2);
  EXPECT_EQ(world_->Camps[1].Fielded, 1);
  EXPECT_EQ(world_->Camps[2].Fielded, 2);
  EXPECT_EQ(world_->Camps[2].NextWave, 1);
  EXPECT_EQ(world_->Camps[2].FightersAlive, 1);
  EXPECT_EQ(world_->Camps[2].GroundAlive, 1);
  EXPECT_TRUE(world_->Spawned.contains(0));
  EXPECT_EQ(world_->TimeResult, 0);
  // An empty list means every side invariant the check tests holds.
  EXPECT_EQ(CheckSideInvariants(*world_), std::vector<std::string>{});
}

TEST_F(BattleSetupTest, ABrokenMapIsRepairedAndReported) {
  // A map string set-up cannot use: it must report at least one error and still leave terrain of
  // positive width.
  mission_.Map = "x";
  ThreeUnitMission m = Mission();
  std::vector<std::string> errors;
  SetUpWith(m, &errors);
  EXPECT_FALSE(errors.empty());
  EXPECT_GT(terrain_->MapWidth, 0);
}

TEST_F(BattleSetupTest, SidesAreNamedAndColouredForTheBattle) {
  struct Case {
    const char* what;
    bool dogfight;
    const char* given1;
    const char* name1;
    const char* name2;
  };
  const Case cases[] = {
      {"unnamed sides", false, "", "友軍", "敵軍"},
      {"a mission's own name stays", false, "英空軍", "英空軍", "敵軍"},
      {"the dogfight demonstration", true, "英空軍", "Wing-A", "Wing-B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset("陸陸陸");
    // Reset cleared the mission, so only the dogfight case carries the flag.
    if (c.dogfight) mission_.MissionFlags.add(MissionFlag::DogfightMode);
    world_->Camps[1].SideName = c.given1;
    // A stray spawned slot, so the test can see PrepareMission empty the set.
    world_->Spawned.add(40);
    // Uses the fixture's NoPlacement and no error callback; only the side settings are checked.
    PrepareMission(*ctx_, 999, *skins_, placement_, {});
    EXPECT_EQ(world_->Camps[1].SideName, c.name1);
    EXPECT_EQ(world_->Camps[2].SideName, c.name2);
    // The colours are the same in every case, whatever the names.
    EXPECT_EQ(world_->Camps[1].SideColor, 0xFF00FF);
    EXPECT_EQ(world_->Camps[2].SideColor, 0xFFFF00);
    EXPECT_TRUE(world_->Spawned.empty());
  }
}

TEST_F(BattleSetupTest, EasyModeHoldsOnlyOnOrdinaryMissions) {
  struct Case {
    const char* what;
    int easyMode;
    MissionFlag flag;
    std::uint8_t type;
    std::uint8_t normalMode;
  };
  // Stands for "no relevant flag": the case table shows it leaves easy mode alone.
  const MissionFlag none = MissionFlag::CampaignFlag;
  // NormalMode ends at 0 only when easy mode is asked for on a standard mission with neither the
  // Tutorial nor the DogfightMode flag.
  const Case cases[] = {
      {"easy on an ordinary mission", 0, none, world::mtStandard, 0},
      {"normal", 1, none, world::mtStandard, 1},
      {"tutorial", 0, MissionFlag::Tutorial, world::mtStandard, 1},
      {"dogfight", 0, MissionFlag::DogfightMode, world::mtStandard, 1},
      {"type 3", 0, none, world::mtNoEasyMode, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset("陸陸陸");
    mission_.MissionFlags.add(c.flag);
    mission_.MissionType = c.type;
    // Set after Reset, which replaced the context and with it these settings.
    ctx_->settings.EasyMode = c.easyMode;
    ThreeUnitMission m = Mission();
    SetUpWith(m);
    EXPECT_EQ(world_->NormalMode, c.normalMode);
    // Activation already saw the mode: the player's strength follows it.
    EXPECT_EQ(world_->Units[0].MaxHitPoints, c.normalMode == 0 ? 396 : 264);
  }
}

}  // namespace
}  // namespace avn::world
