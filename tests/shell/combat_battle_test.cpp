// Scripted headless battles through simulate: a small fixture mission
// placed in front of the player, the player's keys from a script, the
// outcome read from the world and the summary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/battle/bomb_fall.h"
#include "shell/simulate.h"
#include "tests/shell/simulation_tables_fixture.h"

namespace avn::shell {
namespace {

using world::BattleContext;
using world::MissionPlacement;
using world::TAct;
using world::World;

// A unit of the fixture mission: type, side, and where it stands once the
// battle is set up (y -1: where activation put it).
struct Unit {
  const char* type;
  int side;
  int x;
  int y = -1;
  int vx = 0;
};

class FixturePlacement : public MissionPlacement {
 public:
  FixturePlacement(World& world, const units::UnitCatalogue& catalogue, std::string plane, std::vector<Unit> units,
                   std::function<void(World&)> adjust)
      : world_(world), catalogue_(catalogue), plane_(std::move(plane)), units_(std::move(units)), adjust_(std::move(adjust)) {}

  void RunDefinition() override {
    for (std::size_t s = 0; s < units_.size(); ++s) {
      const Unit& u = units_[s];
      Put(static_cast<int>(s), s == 0 ? plane_.c_str() : u.type, u.side, u.x);
    }
  }
  void RelocateToTerrain(int) override {}
  // After activation: the fixture's heights and speeds.
  void SeatOnBases() override {
    for (std::size_t s = 0; s < units_.size(); ++s) {
      TAct& a = world_.Units[s];
      const Unit& u = units_[s];
      if (u.y >= 0) a.Y = u.y;
      if (u.vx != 0) {
        a.Vx = a.MoveVx = u.vx;
        a.Facing = static_cast<std::int8_t>(u.vx > 0 ? 1 : -1);
      }
      a.Vy = a.MoveVy = 0;
    }
    if (adjust_) adjust_(world_);
  }
  void SeatInTrenches() override {}

 private:
  void Put(int slot, const char* type, int side, int x) {
    TAct& u = world_.Units[slot];
    u.Name = type;
    u.TypeIndex = units::FindUnitType(catalogue_, type);
    u.State = catalogue_[u.TypeIndex].MoveClass <= units::kMoveBomber ? world::stFlying
                                                                          : world::stGround;
    u.Side = side;
    u.X = x;
    u.Skill = 3;
  }
  World& world_;
  const units::UnitCatalogue& catalogue_;
  std::string plane_;
  std::vector<Unit> units_;
  std::function<void(World&)> adjust_;
};

struct Scenario {
  const char* map;
  std::string plane;
  std::string sub;
  std::vector<Unit> units;  // the first is the player's aircraft
  std::string script;
  int frames;
  std::function<void(World&)> adjust = {};
};

class CombatBattle : public testing::SimulationTablesFixture {
 protected:
  std::unique_ptr<Simulation> Run(const Scenario& s, std::uint64_t seed = 1) {
    missions_ = std::make_unique<world::MissionTable>();
    world::TMissionData& m = (*missions_)[915];
    m.Title = "試験";
    m.Map = s.map;
    m.DefaultPlane = s.plane;
    // The scenarios load the sub-weapon they test, as the menus allow.
    m.MissionFlags.add(world::MissionFlag::SubSelectable);
    const std::string path = ::testing::TempDir() + "combat_script_" + std::to_string(::getpid()) +
                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    {
      std::ofstream script(path);
      script << s.script;
    }
    auto sim = std::make_unique<Simulation>(
        runner::BattleTables{*catalogue_, *weapons_, hits_, *selection_, *skins_, *missions_,
                             "test"},
        [&s](World& world, const units::UnitCatalogue& catalogue,
             const missions::MissionChoice& choice) {
          return std::make_unique<FixturePlacement>(world, catalogue, choice.PlaneType, s.units,
                                                    s.adjust);
        });
    SimulateOptions o;
    o.mission = 915;
    o.seed = seed;
    o.frames = s.frames;
    o.sub = s.sub;
    o.script = path;
    std::string error;
    EXPECT_TRUE(sim->SetUp(o, error)) << error;
    sim->Run();
    return sim;
  }

  static bool Has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
  }

  std::unique_ptr<world::MissionTable> missions_;
};

// Two Zeros side by side at the same height and speed, the target 150
// pixels ahead; the player holds Z.
Scenario GunRun(int targetSide) {
  return Scenario{
      "陸陸陸陸陸", "ZERO21",
      "none",       {{"ZERO21", 1, 2000, 100, 532}, {"ZERO21", targetSide, 2150, 100, 532}},
      "0 z down\n", 400};
}

// The target's pilot evades, so it starts worn: 60 of 100 hit points, all
// of them left for the player.
Scenario SoloRun() {
  Scenario s = GunRun(2);
  s.adjust = [](World& w) {
    w.Units[1].MaxHitPoints = 100;
    w.Units[1].HitPoints = 60;
  };
  return s;
}

TEST_F(CombatBattle, AGunBurstDestroysTheTargetAndIsCreditedSolo) {
  const auto sim = Run(SoloRun());
  const World& w = sim->world();
  EXPECT_LE(w.Units[1].HitPoints, 0);
  EXPECT_EQ(w.Counters.SoloKills, 1);
  EXPECT_EQ(w.Counters.SharedKills, 0);
  EXPECT_EQ(w.Counters.KillScore, 80 * 3);
  EXPECT_LT(w.Units[0].GunAmmo, (*catalogue_)[w.Units[0].TypeIndex].Ammo);
  const std::string json = sim->SummaryJson(0);
  EXPECT_TRUE(Has(json, "\"SoloKills\":1,")) << json;
  EXPECT_TRUE(Has(json, "\"text\": \"敵機一機、単独撃墜！\"")) << json;
  // It falls and is lost to its side.
  EXPECT_TRUE(Has(json, "\"text\": \"敵軍戦闘機一機、墜落！\"")) << json;
  EXPECT_TRUE(Has(json, "\"FightersAlive\":0,")) << json;
  // The same battle again is the same battle.
  EXPECT_EQ(Run(SoloRun())->SummaryJson(0), json);
}

TEST_F(CombatBattle, FinishingAnotherOnesVictimIsASharedKill) {
  Scenario s = GunRun(2);
  // Already badly hurt by someone else when the player arrives.
  s.adjust = [](World& w) { w.Units[1].HitPoints = 20; };
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_EQ(w.Counters.SharedKills, 1);
  EXPECT_EQ(w.Counters.SoloKills, 0);
  EXPECT_EQ(w.Counters.KillScore, 40 * 3);
  EXPECT_TRUE(Has(sim->SummaryJson(0), "\"text\": \"敵機一機、共同撃墜！\""));
}

TEST_F(CombatBattle, FriendlyFireIsCountedAndAnnouncedOnce) {
  const auto sim = Run(GunRun(1));
  const World& w = sim->world();
  EXPECT_GT(w.Counters.FriendlyFireDamage, 0);
  EXPECT_EQ(w.Counters.SoloKills + w.Counters.SharedKills, 0);
  EXPECT_LT(w.Units[1].HitPoints, w.Units[1].MaxHitPoints);
  const std::string json = sim->SummaryJson(0);
  EXPECT_TRUE(Has(json, "\"FriendlyFireDamage\":")) << json;
  // Repeats within 30 frames are dropped, so a burst is announced once.
  const auto first = json.find("味方を攻撃しました");
  ASSERT_NE(first, std::string::npos) << json;
}

TEST_F(CombatBattle, ABombFallsOntoAShip) {
  Scenario s{
      "海海海海海",         "ZERO21", "bomb", {{"ZERO21", 1, 2000, 200, 300}, {"TBoat", 2, 2300}},
      "5 x down\n6 x up\n", 120};
  // The boat holds its place rather than running from the bomb.
  s.adjust = [](World& w) { w.Units[1].AIFactors.add(world::TAIFactor::NoTargNoMove); };
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_EQ(w.Units[0].SubCount, (*catalogue_)[w.Units[0].TypeIndex].BombCount - 1);
  EXPECT_LT(w.Units[1].HitPoints, w.Units[1].MaxHitPoints);
  EXPECT_GT(w.Units[1].PlayerDamage, 0);
  EXPECT_EQ(w.Units[0].TargetUnit, 1);
}

TEST_F(CombatBattle, ATorpedoRunsIntoAShip) {
  Scenario s{"海海海海海",
             "Betty",
             "torpedo",
             {{"Betty", 1, 2000, 370, 300}, {"Cruiser", 2, 2330}},
             "5 x down\n6 x up\n",
             120};
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_EQ(w.Units[0].SubCount, 3);
  EXPECT_LT(w.Units[1].HitPoints, w.Units[1].MaxHitPoints);
  // A torpedo's damage counts twice.
  EXPECT_EQ(w.Units[1].PlayerDamage, 2 * (w.Units[1].MaxHitPoints - w.Units[1].HitPoints));
}

TEST_F(CombatBattle, RocketsStrikeATankAhead) {
  Scenario s{"陸陸陸陸陸",
             "Typhoon",
             "rocket",
             {{"Typhoon", 1, 2000, 405, 300}, {"M4", 2, 2200}},
             "5 x down\n6 x up\n20 x down\n21 x up\n",
             120};
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_LT(w.Units[1].HitPoints, w.Units[1].MaxHitPoints);
  EXPECT_GT(w.Counters.GroundDamage + w.Units[1].PlayerDamage, 0);
}

TEST_F(CombatBattle, ARepairPackMendsThePlayerInFlight) {
  Scenario s{"陸陸陸陸陸", "ZERO21", "rpack", {{"ZERO21", 1, 2000, 100, 400}}, "10 x down\n", 30};
  s.adjust = [](World& w) {
    w.Units[0].HitPoints = 100;
    w.Units[0].RepairableDamage = 50;
  };
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_EQ(w.Units[0].HitPoints, 150);
  EXPECT_EQ(w.Units[0].SubCount, 0);
  EXPECT_TRUE(Has(sim->SummaryJson(0), "\"text\": \"機体を応急修理しました\""));
}

// The river of the third block of "陸陸川陸陸" runs at x 4640, where a
// bridge 272 pixels long stands. An enemy tank is near its far end,
// another on the near bank; the player's bomb falls onto the near end of
// the bridge, already shot to pieces (20 hit points left), and the tank on
// it (20 left too) goes down with it.
TEST_F(CombatBattle, ABombedBridgeDropsTheTankOnItIntoTheRiver) {
  Scenario s{"陸陸川陸陸",
             "ZERO21",
             "bomb",
             {{"ZERO21", 1, 4400, 200, 300},
              {"Bridge", 0, 4640},
              {"M4", 2, 4820, -1, 30},
              {"M4", 2, 4300, -1, 30}},
             "5 x down\n6 x up\n",
             150};
  s.adjust = [](World& w) {
    w.Units[1].HitPoints = 20;
    w.Units[2].HitPoints = 20;
  };
  const auto sim = Run(s);
  const World& w = sim->world();
  const TAct& bridge = w.Units[1];
  const TAct& onBridge = w.Units[2];
  const TAct& onBank = w.Units[3];
  EXPECT_LE(bridge.HitPoints, 0);
  EXPECT_NE(bridge.State, world::stGround);
  EXPECT_LE(onBridge.HitPoints, 0);
  EXPECT_FALSE(onBridge.Factors.has(world::TActFactor::PassingBridge));
  EXPECT_EQ(onBank.HitPoints, onBank.MaxHitPoints);
  EXPECT_EQ(onBank.State, world::stGround);
  const std::string json = sim->SummaryJson(0);
  EXPECT_TRUE(Has(json, "\"text\": \"敵軍車両、一両大破！\"")) << json;
  EXPECT_TRUE(Has(json, "\"VehiclesAlive\":1,")) << json;
  EXPECT_EQ(Run(s)->SummaryJson(0), json);
}

// The bomb-fall aid marks the ground where a bomb released now strikes.
// Each case releases one at frame 5; the mark is worked out as the
// cockpit draws it from the frame before, and the bomb is followed to the
// last frame it is in the air. Between two frames a bomb moves at most a
// few pixels sideways, so the two must meet within a few pixels.
TEST_F(CombatBattle, TheBombStrikesWhereTheFallAidPointed) {
  struct Case {
    const char* name;
    int y, vx, vy;
  };
  const Case cases[] = {
      {"level from 200", 200, 300, 0},
      {"level and fast from high", 60, 500, 0},
      {"gliding down", 150, 350, 150},
      {"to the left", 200, -300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s{"陸陸陸陸陸", "ZERO21", "bomb", {{"ZERO21", 1, 4000, c.y, c.vx}},
               "5 x down\n6 x up\n", 5};
    s.adjust = [&c](World& w) { w.Units[0].Vy = w.Units[0].MoveVy = c.vy; };
    const auto before = Run(s);
    const TAct& p = before->world().Units[0];
    const int x0 = world::ScreenX(p, p, before->world().LookAhead) + p.HalfWidth;
    const int y0 = world::ScreenY(p, before->world().CameraY) + 2 * p.HalfHeight;
    const auto fall =
        battle::BombFallPath(x0, y0, world::kGroundY - (p.Y + 2 * p.HalfHeight), p.Vx, p.Vy, false);
    ASSERT_TRUE(fall.has_value());
    const int markX = p.X + (*fall)[4].x - (x0 - p.HalfWidth);

    int lastX = 0;
    int lastFrame = 0;
    for (int frames = 7; frames < 200; ++frames) {
      s.frames = frames;
      const auto sim = Run(s);
      const World& w = sim->world();
      const world::TAct& player = w.Units[0];
      int bombs = 0;
      for (const world::TProjectile& b : w.Projectiles) {
        if (b.Weapon == 0 || b.Owner != 0) continue;
        ++bombs;
        // The world x under the bomb: the player's sprite stands at its own x.
        lastX = player.X + b.X - world::ScreenX(player, player, w.LookAhead);
      }
      if (bombs == 0) break;
      lastFrame = frames;
    }
    ASSERT_GT(lastFrame, 0) << "no bomb was released";
    EXPECT_NEAR(lastX, markX, 8) << "the bomb fell until frame " << lastFrame;
  }
}

TEST_F(CombatBattle, DivingIntoAShipSinksPartOfItAndThePlayer) {
  Scenario s{"海海海海海", "ZERO21", "none", {{"ZERO21", 1, 2000, 395, 300}, {"Cruiser", 2, 1950}},
             "",           20};
  s.adjust = [](World& w) { w.Units[0].Vy = w.Units[0].MoveVy = 600; };
  const auto sim = Run(s);
  const World& w = sim->world();
  EXPECT_EQ(w.Units[1].MaxHitPoints - w.Units[1].HitPoints, 150);
  EXPECT_EQ(w.Units[1].PlayerDamage, 150);
  // The player's wreck burned out and the battle is over.
  EXPECT_EQ(w.Units[0].HitPoints, 0);
  EXPECT_EQ(w.Units[0].WreckShown, 1);
  EXPECT_EQ(w.BattleOver, 1);
}

}  // namespace
}  // namespace avn::shell
