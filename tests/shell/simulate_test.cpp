/*
 * Tests the command-line battle simulation. SetUp checks a SimulateOptions request against the
 * mission and unit tables and refuses what the menus could not pick. Run then plays the battle
 * headless up to a frame cap or, with toEnd, to its end, and the results come out as a JSON
 * summary, a HashUnits hash, a results JSON and a replay. The fixture gives mission 915 a
 * selectable Typhoon with rockets, and copies it without flags to 916 and to the dogfight
 * demonstration. Placement is replaced by TestPlacement, which puts down the same 32 units every
 * time, so only the seed, the options and the script vary between runs.
 */
#include "shell/simulate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/language.h"
#include "missions/builtin/builtin_missions.h"
#include "runner/battle_summary.h"
#include "runner/unit_hash.h"
#include "tests/shell/simulation_tables_fixture.h"

namespace avn::shell {
namespace {

using runner::HashUnits;
using runner::ResultsJson;
using world::MissionPlacement;
using world::TAct;
using world::World;

// Places the player's aircraft and a small battle the way placement does.
class TestPlacement : public MissionPlacement {
 public:
  TestPlacement(World& world, const units::UnitCatalogue& catalogue, std::string plane)
      : world_(world), catalogue_(catalogue), plane_(std::move(plane)) {}

  // Slot 0 is the player at x 1000 on side 1. Slots 1 to 20 alternate ZERO21 on odd slots and B29
  // on even ones for side 2, spaced 97 apart from 3097. Slots 21 to 30 are Tigers from 6281 in
  // steps of 61, and slot 31 is side 1's AirPort at 500. Side 2 thus has ten fighters, ten bombers
  // and ten ground units.
  void RunDefinition() override {
    Put(0, plane_.c_str(), 1, 1000);
    for (int s = 1; s <= 20; ++s) Put(s, s % 2 ? "ZERO21" : "B29", 2, 3000 + 97 * s);
    for (int s = 21; s <= 30; ++s) Put(s, "Tiger", 2, 5000 + 61 * s);
    Put(31, "AirPort", 1, 500);
  }
  // The terrain and seating steps do nothing, so each unit keeps the x and the state that Put gave
  // it.
  void RelocateToTerrain(int) override {}
  void SeatOnBases() override {}
  void SeatInTrenches() override {}

 private:
  void Put(int slot, const char* type, int side, int x) {
    TAct& u = world_.Units[slot];
    u.Name = type;
    u.TypeIndex = units::FindUnitType(catalogue_, type);
    // Move classes up to kMoveBomber are aircraft and start flying; the rest start on the ground.
    u.State = catalogue_[u.TypeIndex].MoveClass <= units::kMoveBomber ? world::stFlying
                                                                          : world::stGround;
    u.Side = side;
    u.X = x;
    u.Skill = 3;
  }
  World& world_;
  const units::UnitCatalogue& catalogue_;
  std::string plane_;
};

class SimulateTest : public testing::SimulationTablesFixture {
 protected:
  void SetUp() override {
    missions_ = std::make_unique<world::MissionTable>();
    world::TMissionData& m = (*missions_)[915];
    m.Title = "試験";
    m.Map = "陸陸陸陸陸";
    m.DefaultPlane = "Typhoon";
    m.DefaultSub = units::kWeaponRocket;
    m.MissionFlags = {world::MissionFlag::PlaneSelectable, world::MissionFlag::SubSelectable};
    // A mission that fixes the aircraft and its sub-weapon, and the
    // dogfight demonstration, which sets its aircraft elsewhere.
    for (const int number : {916, missions::kDogfightMission}) {
      world::TMissionData& fixed = (*missions_)[static_cast<std::size_t>(number)];
      fixed = m;
      fixed.MissionFlags = {};
    }
  }

  runner::BattleTables Tables() {
    return {*catalogue_, *weapons_, hits_, *selection_, *skins_, *missions_, "test"};
  }
  // The placement factory handed to each Simulation. It puts the choice's plane, chosen or
  // default, into slot 0.
  static std::unique_ptr<world::MissionPlacement> Place(World& world,
                                                        const units::UnitCatalogue& catalogue,
                                                        const missions::MissionChoice& choice) {
    return std::make_unique<TestPlacement>(world, catalogue, choice.PlaneType);
  }

  std::unique_ptr<Simulation> MakeSimulation() {
    return std::make_unique<Simulation>(Tables(), Place);
  }

  // Runs a battle; the JSON summary with the wall time left out.
  std::unique_ptr<Simulation> Run(const SimulateOptions& options) {
    auto sim = MakeSimulation();
    std::string error;
    EXPECT_TRUE(sim->SetUp(options, error)) << error;
    sim->Run();
    return sim;
  }

  // Mission 915 with a cap of 200 frames unless another cap is given.
  static SimulateOptions Options(std::uint64_t seed, std::int64_t frames = 200) {
    SimulateOptions o;
    o.mission = 915;
    o.seed = seed;
    o.frames = frames;
    return o;
  }

  std::unique_ptr<world::MissionTable> missions_;
};

TEST_F(SimulateTest, TheSameSeedGivesTheSameBattleAndAnotherSeedAnotherOne) {
  const auto a = Run(Options(1));
  const auto b = Run(Options(1));
  const auto c = Run(Options(2));
  // The same seed gives the same units field for field and the same summary; changing the seed
  // alone changes the hash.
  EXPECT_EQ(HashUnits(a->world()), HashUnits(b->world()));
  EXPECT_EQ(a->SummaryJson(1.0), b->SummaryJson(1.0));
  EXPECT_NE(HashUnits(a->world()), HashUnits(c->world()));
}

TEST_F(SimulateTest, TheHashSeesASingleFieldOfASingleUnit) {
  // One frame is enough to get a world to copy. Each change below is made to the copy, and the
  // first is undone before the second so each is seen on its own.
  const auto a = Run(Options(1, 1));
  auto world = std::make_unique<World>(a->world());
  const std::uint64_t before = HashUnits(*world);
  // Slot 200 lies past the 32 placed units, so even a field of an empty slot counts in the hash.
  world->Units[200].CaptureTarget = 1;
  EXPECT_NE(HashUnits(*world), before);
  world->Units[200].CaptureTarget = 0;
  world->Units[17].DY[255] += 1;
  EXPECT_NE(HashUnits(*world), before);
}

TEST_F(SimulateTest, TheSummaryCountsThePlacedUnitsAndShowsThePlayer) {
  const auto sim = Run(Options(3, 120));
  EXPECT_EQ(sim->world().BattleFrame, 120);
  const std::string json = sim->SummaryJson(12.5);
  // wallTimeMs is the argument printed with three decimals, so 12.5 shows as 12.500. The alive
  // counts match side 2's ten units of each kind.
  for (const char* part :
       {"\"frames\": 120", "\"wallTimeMs\": 12.500", "\"FightersAlive\":10,",
        "\"BombersAlive\":10,", "\"GroundAlive\":10,", "\"Name\":\"Typhoon\"", "\"TimeResult\": 0",
        "\"BattleOver\": 0", "\"SideName\":\"友軍\"", "\"missionErrors\": []"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  // The mission's default sub-weapon is loaded: rockets.
  EXPECT_EQ(sim->world().Units[0].SubWeapon, units::kWeaponRocket);
}

TEST_F(SimulateTest, UnitsListsEveryUnitOnTheMapAtTheLastFrame) {
  SimulateOptions o = Options(1, 30);
  auto sim = Run(o);
  // Without the units option, the summary has no units key at all.
  EXPECT_EQ(sim->SummaryJson(1.0).find("\"units\""), std::string::npos);

  o.units = true;
  sim = Run(o);
  const std::string json = sim->SummaryJson(1.0);
  const TAct& player = sim->world().Units[0];
  // The player's entry is built from its live world values, so the check holds whatever the battle
  // did to the player.
  const std::string first = "\"units\": [\n    {\"Slot\":0,\"Name\":\"Typhoon\",\"Side\":1,\"State\":1,\"X\":" +
                            std::to_string(player.X) + ",\"Y\":" + std::to_string(player.Y) +
                            ",\"Vx\":" + std::to_string(player.Vx) + ",\"Vy\":" +
                            std::to_string(player.Vy) + ",\"HitPoints\":" +
                            std::to_string(player.HitPoints) + "}";
  EXPECT_NE(json.find(first), std::string::npos) << json;
  // The AirPort is still at the x it was put at, with state 4.
  EXPECT_NE(json.find("{\"Slot\":31,\"Name\":\"AirPort\",\"Side\":1,\"State\":4,\"X\":500,"),
            std::string::npos)
      << json;
  // The 32 placed units, and none of the empty slots after them.
  std::size_t listed = 0;
  for (std::size_t at = json.find("{\"Slot\":"); at != std::string::npos;
       at = json.find("{\"Slot\":", at + 1)) {
    ++listed;
  }
  EXPECT_EQ(listed, 32u);
}

TEST_F(SimulateTest, TheChosenPlaneAndSubWeaponReplaceTheMissionsDefaults) {
  SimulateOptions o = Options(1, 1);
  o.plane = "ZERO21";
  // "none" leaves the player with no sub-weapon rounds.
  o.sub = "none";
  const auto sim = Run(o);
  EXPECT_EQ(sim->world().Units[0].Name, "ZERO21");
  EXPECT_EQ(sim->world().Units[0].SubCount, 0);
}

TEST_F(SimulateTest, TheScriptIsThePlayersInput) {
  const std::string path =
      ::testing::TempDir() + "simulate_script_" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream script(path);
    // Each script line gives a frame, a key, and down or up, and # starts a comment line. A key
    // stays held until its up line.
    script << "# climb, then turn right\n0 up down\n50 right down\n";
  }
  SimulateOptions o = Options(1, 40);
  o.script = path;
  auto sim = Run(o);
  // Frames 0 to 39 have run: up is held and gives StickY −1, and right has not yet been pressed.
  EXPECT_EQ(sim->world().Units[0].StickY, -1);
  EXPECT_EQ(sim->world().Units[0].StickX, 0);

  o.frames = 60;
  sim = Run(o);
  // With 60 frames, the right key pressed at frame 50 is in.
  EXPECT_EQ(sim->world().Units[0].StickX, 1);
}

TEST_F(SimulateTest, ToEndStopsWhenThePlayerIsDownAndTheCapIsKeptOtherwise) {
  const std::string path =
      ::testing::TempDir() + "simulate_dive_" + std::to_string(::getpid()) + ".txt";
  {
    std::ofstream script(path);
    // Holds down from frame 0 for the whole run, and the battle is expected to be over before
    // frame 6000.
    script << "0 down down\n";
  }
  SimulateOptions o = Options(1, 6000);
  o.script = path;
  o.toEnd = true;
  auto sim = Run(o);
  EXPECT_EQ(sim->world().BattleOver, 1);
  EXPECT_LT(sim->world().BattleFrame, 6000);
  // Nobody has won this battle.
  EXPECT_NE(sim->SummaryJson(1.0).find("\"DecidedFrame\": -1,"), std::string::npos);

  o.toEnd = false;
  sim = Run(o);
  // Without toEnd, the same battle runs on to the cap although it is over.
  EXPECT_EQ(sim->world().BattleFrame, 6000);
  std::remove(path.c_str());
}

TEST_F(SimulateTest, TheResultsFiguresShowOnceTheBattleIsOverForThePlayer) {
  auto world = std::make_unique<World>();
  TAct& player = world->Units[0];
  player.TypeIndex = 131;  // DIDOZU0, the cheaper special type
  player.MaxHitPoints = 40;
  player.HitPoints = 0;
  world::TCamp& own = world->Camps[1];
  own.FightersTotal = 3;
  // AircraftLost is the total less those returned: 3 − 1 = 2 on side 1. On side 2 it is 4 − 1 = 3,
  // with the one escaped bomber counted as returned.
  own.FightersAlive = 1;
  own.LostOnGround = 1;
  own.GroundTotal = 2;
  own.GroundAlive = 2;
  world::TCamp& enemy = world->Camps[2];
  enemy.BombersTotal = 4;
  enemy.BombersEscaped = 1;
  enemy.VehiclesTotal = 3;
  enemy.GroundTotal = 3;
  // The player's tally feeds the kill, ground and friendly-fire lines
  // (DIDOZU0 is a fighter: no doubling).
  world->Counters.SoloKills = 2;
  world->Counters.SharedKills = 1;
  world->Counters.KillScore = 300;
  world->Counters.GroundDamage = 41;
  world->Counters.FriendlyFireDamage = 15;
  world::TMissionData mission;
  mission.Reward = 3000;
  world->TimeResult = 1;

  // While BattleOver is 0 there are no results, and the JSON is the literal null.
  EXPECT_EQ(ResultsJson(*world, mission, *catalogue_, common::TextCatalogue{}), "null");

  world->BattleOver = 1;
  // TimeResult 1 is a success. The total adds the lines: 3000 + 300 + 20 − 50 − 30 − 2500 = 740.
  // Side 2's GroundAlive is 0, so all three of its ground units are lost.
  EXPECT_EQ(ResultsJson(*world, mission, *catalogue_, common::TextCatalogue{}),
            "{\"title\":\"任務成功\",\"DamageRate\":100,\"SoloKills\":2,\"SharedKills\":1,"
            "\"sides\":{"
            "\"1\":{\"AircraftTotal\":3,\"AircraftReturned\":1,\"AircraftLost\":2,"
            "\"LostOnGround\":1,\"GroundTotal\":2,\"GroundLost\":0,\"VehiclesLost\":0,"
            "\"ShipsLost\":0},"
            "\"2\":{\"AircraftTotal\":4,\"AircraftReturned\":1,\"AircraftLost\":3,"
            "\"LostOnGround\":0,\"GroundTotal\":3,\"GroundLost\":3,\"VehiclesLost\":3,"
            "\"ShipsLost\":0}},"
            "\"reward\":{\"Mission\":3000,\"KillBonus\":300,\"GroundBonus\":20,"
            "\"LossPenalty\":-50,\"FriendlyFirePenalty\":-30,\"SpecialAircraftPenalty\":-2500,"
            "\"Total\":740}}");

  // An air battle has its own heading and no reward lines.
  mission.MissionFlags.add(world::MissionFlag::DogfightMode);
  // The dogfight flag alone changes the title and drops the reward object.
  const std::string air = ResultsJson(*world, mission, *catalogue_, common::TextCatalogue{});
  EXPECT_NE(air.find("\"title\":\"空戦終了\""), std::string::npos) << air;
  EXPECT_EQ(air.find("reward"), std::string::npos) << air;

  // A failed mission pays nothing for itself.
  mission.MissionFlags = {};
  world->TimeResult = -1;
  const std::string failed = ResultsJson(*world, mission, *catalogue_, common::TextCatalogue{});
  EXPECT_NE(failed.find("\"title\":\"任務失敗\""), std::string::npos) << failed;
  EXPECT_NE(failed.find("\"Mission\":0,"), std::string::npos) << failed;
  // Only the mission pay falls away: 740 − 3000 = −2260.
  EXPECT_NE(failed.find("\"Total\":-2260}"), std::string::npos) << failed;

  // In English only the heading reads otherwise.
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  std::string expected = failed;
  expected.replace(expected.find("任務失敗"), std::string("任務失敗").size(), "Failure");
  EXPECT_EQ(ResultsJson(*world, mission, *catalogue_, english), expected);
}

TEST_F(SimulateTest, TheSummaryReadsInTheLanguageAskedFor) {
  const auto sim = Run(Options(3, 1000));
  const std::string japanese = sim->SummaryJson(1.0);
  const std::string english =
      sim->SummaryJson(1.0, common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish));
  // Enemy bombers leave the map early in Market Garden.
  for (const char* part :
       {"\"SideName\":\"友軍\"", "\"text\": \"敵軍爆撃機一機、戦闘エリアを離脱！\""}) {
    EXPECT_NE(japanese.find(part), std::string::npos) << part << "\n" << japanese;
  }
  for (const char* part : {"\"SideName\":\"Friendly\"", "\"SideName\":\"Enemy\"",
                           "\"text\": \"Enemy bomber has left the battle area!\""}) {
    EXPECT_NE(english.find(part), std::string::npos) << part << "\n" << english;
  }
  // The battle is the same: its hash does not depend on the language.
  EXPECT_EQ(english.substr(english.find("\"hash\"")), japanese.substr(japanese.find("\"hash\"")));
}

TEST_F(SimulateTest, RequestsTheMenusCouldNeverMakeAreRefusedBeforeTheBattleStarts) {
  struct Case {
    int mission;
    const char* plane;
    const char* sub;
    std::string script;
    const char* errorPart;
  };
  // Each row asks for something SetUp must refuse, with part of the expected error. The rows cover
  // missing missions, aircraft the player cannot fly, a weapon the plane cannot carry, and choices
  // the mission fixes. They also cover a plane given for mission 999's demonstration set-up, and
  // scripts that are missing, a directory (TempDir) or a device (/dev/zero).
  const Case cases[] = {
      {914, "", "", "", "mission 914 does not exist"},
      {0, "", "", "", "mission 0 does not exist"},
      {915, "Sopwith", "", "", "unknown aircraft 'Sopwith'"},
      {915, "Tiger", "", "", "'Tiger' is not an aircraft the player can fly"},
      {915, "AirPort", "", "", "'AirPort' is not an aircraft the player can fly"},
      {915, "tree1", "", "", "'tree1' is not an aircraft the player can fly"},
      {915, "ZERO21", "torpedo", "", "ZERO21 cannot carry torpedo"},
      {916, "ZERO21", "", "", "mission 916 fixes the aircraft (Typhoon)"},
      {916, "", "bomb", "", "mission 916 fixes the sub-weapon (rocket)"},
      {999, "Typhoon", "", "", "demonstration set-up, not with --plane"},
      {915, "", "", "/nonexistent/script.txt", "cannot read the input script"},
      {915, "", "", ::testing::TempDir(), "not a regular file"},
      {915, "", "", "/dev/zero", "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    const auto sim = MakeSimulation();
    SimulateOptions o = Options(1);
    o.mission = c.mission;
    o.plane = c.plane;
    o.sub = c.sub;
    o.script = c.script;
    std::string error;
    EXPECT_FALSE(sim->SetUp(o, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // The command line puts its own prefix before the message.
    EXPECT_EQ(error.find("simulate:"), std::string::npos) << error;
  }
}

TEST_F(SimulateTest, WhatTheMissionFixesMayStillBeNamed) {
  struct Case {
    int mission;
    const char* plane;
    const char* sub;
  };
  for (const Case& c :
       {Case{916, "typhoon", "rocket"}, Case{915, "ZERO21", "none"}, Case{915, "Ju87D", "bomb"}}) {
    SCOPED_TRACE(std::string(c.plane) + "/" + c.sub);
    const auto sim = MakeSimulation();
    SimulateOptions o = Options(1, 1);
    o.mission = c.mission;
    o.plane = c.plane;
    o.sub = c.sub;
    std::string error;
    EXPECT_TRUE(sim->SetUp(o, error)) << error;
  }
}

// Records a scripted battle (the player steers and fires, with one F4).
class SimulateReplayTest : public SimulateTest {
 protected:
  // Uses seed 5. The script holds up from frame 10 to 70, holds Z from 40 to 100, holds right from
  // 75, taps F4 at 150 and taps X at 180.
  std::unique_ptr<Simulation> Record(std::int64_t frames) {
    const std::string path =
        ::testing::TempDir() + "simulate_replay_" + std::to_string(::getpid()) + ".txt";
    {
      std::ofstream script(path);
      script << "10 up down\n40 z down\n70 up up\n75 right down\n100 z up\n150 f4 down\n"
                "151 f4 up\n180 x down\n181 x up\n";
    }
    SimulateOptions o = Options(5, frames);
    o.script = path;
    return Run(o);
  }

  // Plays a replay back to its end, or to the first checksum that differs.
  std::unique_ptr<Simulation> Play(const replay::Replay& r) {
    auto sim = MakeSimulation();
    std::string error;
    EXPECT_TRUE(sim->SetUp(OptionsOfReplay(r.Header), error, &r)) << error;
    sim->Run();
    return sim;
  }
};

TEST_F(SimulateReplayTest, PlaybackGivesTheSameBattleFrameForFrame) {
  const auto original = Record(300);
  const replay::Replay& r = original->recording();
  EXPECT_EQ(r.FrameCount(), 300);
  // There are five checksums for 300 frames, one every 60: at frames 60, 120, 180, 240 and 300.
  EXPECT_EQ(r.Checksums.size(), 5u);
  EXPECT_EQ(r.FinalHash, HashUnits(original->world()));
  EXPECT_EQ(r.Header.Mission, 915);
  EXPECT_EQ(r.Header.Seed, 5u);
  // The header keeps the sub-weapon as an index into kSubWeaponNames; rocket is mission 915's
  // default.
  EXPECT_EQ(replay::kSubWeaponNames[static_cast<std::size_t>(r.Header.SubWeapon)],
            std::string("rocket"));

  const auto again = Play(r);
  // An empty divergence means every checksum matched.
  EXPECT_EQ(again->divergence(), "");
  EXPECT_EQ(again->SummaryJson(1.0), original->SummaryJson(1.0));
  // The view adjustment's line came back with the rest.
  EXPECT_NE(again->SummaryJson(1.0).find("水平方向視界調整"), std::string::npos);
  // A replay played back records the same replay.
  EXPECT_EQ(again->recording(), r);
}

TEST_F(SimulateReplayTest, ATamperedFrameIsCaughtAtTheNextChecksum) {
  const auto original = Record(300);
  // One frame gets the stick pushed the other way: the first checksum
  // after it is the one that sees it (frame 130: the third, after 180).
  struct Case {
    std::int64_t frame;
    std::string where;
  };
  for (const Case& c : {Case{130, "frame 180: "}, Case{0, "frame 60: "}, Case{299, "frame 300: "}}) {
    replay::Replay tampered = original->recording();
    // The run-length runs are spread into one-frame runs so that a single frame can be changed;
    // each frame keeps its view toggle.
    std::vector<replay::InputRun> runs;
    std::int64_t at = 0;
    for (const replay::InputRun& run : tampered.Runs) {
      for (std::int64_t k = 0; k < run.Frames; ++k, ++at) {
        world::PlayerInput in = run.Input.ToPlayerInput();
        // AxisY 1 becomes −1 and any other value becomes 1, so the chosen frame always differs.
        if (at == c.frame) in.AxisY = in.AxisY == 1 ? -1 : 1;
        runs.push_back({replay::FrameInput::From(in, run.Input.ViewToggle()), 1});
      }
    }
    tampered.Runs = runs;
    const auto played = Play(tampered);
    // Frame 0 is caught at frame 60 and frame 299 at the last checksum, frame 300. The divergence
    // message starts with the frame of the checksum that differed.
    EXPECT_EQ(played->divergence().rfind(c.where, 0), 0u) << played->divergence();
  }
}

}  // namespace
}  // namespace avn::shell
