// One battle frame of a full world: 120 against 120 aircraft, the player,
// airfields and ground units in all 256 slots, with the rules of later
// parts left empty. The frame's own work must leave room for them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "ai/battle_ai.h"
#include "missions/builtin/builtin_missions.h"
#include "runner/battle_runner.h"
#include "runner/unit_hash.h"
#include "tests/support/battle_context_fixture.h"
#include "world/battle_rules.h"
#include "world/battle_setup.h"
#include "world/update.h"

namespace {

using namespace avn;
using world::TAct;

class NoPlacement final : public world::MissionPlacement {
 public:
  void RunDefinition() override {}
  void RelocateToTerrain(int) override {}
  void SeatOnBases() override {}
  void SeatInTrenches() override {}
};

struct FullBattle {
  FullBattle() {
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons, hits);
    units::BuildCatalogue(*catalogue, *weapons);
    terrain::BuildSkinTable(*skins);
    mission.Map = "海陸陸陸陸陸陸陸陸海";
    common::Rng scenery(1);
    terrain::BuildMapTerrain(mission.Map, *skins, *terrain, scenery, {});
    terrain::BuildTerrainRuns(*terrain);
    world::ClearUnits(*w);
    w->NormalMode = 1;

    const char* fighters[] = {"ZERO21", "P51D", "Typhoon", "B29", "SUISEI"};
    const char* ground[] = {"AirPort", "Tiger", "Tiger", "AirPort", "Tiger"};
    int slot = 0;
    Put(slot++, "ZERO21", 1, 4000);
    for (int k = 0; k < 240; ++k) {
      Put(slot++, fighters[k % 5], 1 + k % 2, 1000 + 61 * k);
    }
    while (slot < world::kUnitSlots) {
      Put(slot, ground[slot % 5], 1 + slot % 2, 2000 + 577 * (slot - 240));
      ++slot;
    }
    world::ActivationContext a{*w, *catalogue, *weapons, rng, hooks, terrain->MapWidth, 0};
    for (int s = 0; s < world::kUnitSlots; ++s) world::ActivateUnit(a, s);
    hooks.Attach(ctx.get());
  }

  void Put(int slot, const char* type, int side, int x) {
    TAct& u = w->Units[slot];
    u.Name = type;
    u.TypeIndex = units::FindUnitType(*catalogue, type);
    u.State = (*catalogue)[u.TypeIndex].MoveClass <= units::kMoveBomber ? world::stFlying
                                                                        : world::stGround;
    u.Side = side;
    u.X = x;
    u.Skill = 3;
  }

  std::unique_ptr<units::WeaponTable> weapons = std::make_unique<units::WeaponTable>();
  std::unique_ptr<units::UnitCatalogue> catalogue = std::make_unique<units::UnitCatalogue>();
  std::unique_ptr<terrain::SkinTable> skins = std::make_unique<terrain::SkinTable>();
  std::unique_ptr<terrain::MapTerrain> terrain = std::make_unique<terrain::MapTerrain>();
  std::unique_ptr<world::World> w = std::make_unique<world::World>();
  world::TMissionData mission;
  common::Rng rng{1};
  common::Rng cosmetic{2};
  world::BattleSteps steps;
  world::BattleView view;
  NoPlacement placement;
  world::BattleActivationHooks hooks{*terrain, placement, view};
  world::InputLatches latches;
  std::unique_ptr<world::BattleContext> ctx = testsupport::MakeBattleContext(
      {*w, *catalogue, *weapons, mission, *terrain, rng, cosmetic, latches}, steps, view, hooks);
};

void BM_UpdateBattleFullWorld(benchmark::State& state) {
  FullBattle battle;
  const world::PlayerInput input;
  for (auto _ : state) {
    world::UpdateBattle(*battle.ctx, input);
    benchmark::DoNotOptimize(battle.w->Units[0].X);
  }
  state.counters["units"] = battle.w->HighestUnit + 1;
}
BENCHMARK(BM_UpdateBattleFullWorld)->Unit(benchmark::kMicrosecond);

// The same world under the game's rules with the pool full of fire: 300
// projectiles alive every frame (shells, bullets, bombs, rockets spread over
// the screen), hit-tested against the 256 units on odd frames. Spent ones
// are fired again before each frame, outside the timing.
void BM_UpdateBattleFullWorldWithFire(benchmark::State& state) {
  FullBattle battle;
  world::BattleRules rules;
  const std::unique_ptr<world::BattleContext> ctx = testsupport::MakeBattleContext(
      {*battle.w, *battle.catalogue, *battle.weapons, battle.mission, *battle.terrain, battle.rng,
       battle.cosmetic, battle.latches},
      rules, battle.view, battle.hooks);
  rules.Attach(ctx.get());
  const int kinds[] = {1, 3, 6, 15, units::kWeaponBomb, units::kWeaponRocket};
  common::Rng spread(3);
  const world::PlayerInput input;
  int live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    live = 0;
    for (int k = 0; k < world::kShotSlots; ++k) {
      world::TProjectile& p = battle.w->Projectiles[k];
      if (p.Weapon == 0) {
        const int weapon = kinds[k % 6];
        p = world::TProjectile{spread.below(640), spread.below(480), weapon, k % 2 ? 12 : -12,
                               spread.below(400) - 100, battle.weapons->at(weapon).Life,
                               1 + k % 2, 1 + k % 200};
      }
      ++live;
    }
    state.ResumeTiming();
    world::UpdateBattle(*ctx, input);
    benchmark::DoNotOptimize(battle.w->Projectiles[0].X);
  }
  state.counters["units"] = battle.w->HighestUnit + 1;
  state.counters["projectiles"] = live;
}
BENCHMARK(BM_UpdateBattleFullWorldWithFire)->Unit(benchmark::kMicrosecond);

// A built-in mission set up by the battle runner, as the game sets it up:
// its map, its definition, activation and the follow-ups. The frames are
// timed without the runner's recording, as the world update alone.
struct MissionBattle {
  MissionBattle(int number, const missions::MissionChoice& choice) {
    units::BuildWeaponTable(*weapons, hits);
    units::BuildCatalogue(*catalogue, *weapons);
    units::BuildSelectionLists(*catalogue, *selection);
    terrain::BuildSkinTable(*skins);
    missions::ListAllMissions(*table, *w);
    runner = std::make_unique<runner::BattleRunner>(
        runner::BattleTables{*catalogue, *weapons, hits, *selection, *skins, *table, "bench"}, *w,
        rng, cosmetic, view, errors);
    runner::BattlePlan plan;
    plan.mission = number;
    plan.plane = choice.PlaneType;
    plan.dogfight = choice.Dogfight;
    std::string error;
    runner->SetUp(plan, {}, error);
    ctx = &runner->context();
  }

  units::HitPermissionTable hits{};
  std::unique_ptr<units::WeaponTable> weapons = std::make_unique<units::WeaponTable>();
  std::unique_ptr<units::UnitCatalogue> catalogue = std::make_unique<units::UnitCatalogue>();
  std::unique_ptr<units::SelectionLists> selection = std::make_unique<units::SelectionLists>();
  std::unique_ptr<terrain::SkinTable> skins = std::make_unique<terrain::SkinTable>();
  std::unique_ptr<world::MissionTable> table = std::make_unique<world::MissionTable>();
  std::unique_ptr<world::World> w = std::make_unique<world::World>();
  common::Rng rng{1};
  common::Rng cosmetic{2};
  world::BattleView view;
  missions::MissionErrorScope errors{{}};
  std::unique_ptr<runner::BattleRunner> runner;
  world::BattleContext* ctx = nullptr;
};

void RunMissionFrames(benchmark::State& state, MissionBattle& battle) {
  const world::PlayerInput input;
  for (auto _ : state) {
    world::UpdateBattle(*battle.ctx, input);
    benchmark::DoNotOptimize(battle.w->Units[0].X);
  }
  state.counters["units"] = battle.w->HighestUnit + 1;
}

void BM_UpdateBattleMission915(benchmark::State& state) {
  MissionBattle battle(915, {});
  RunMissionFrames(state, battle);
}
BENCHMARK(BM_UpdateBattleMission915)->Unit(benchmark::kMicrosecond);

// The dogfight demonstration at 120 against 120.
void BM_UpdateBattleDogfight120(benchmark::State& state) {
  missions::MissionChoice choice;
  choice.Dogfight.Sides[0] = {"ZERO21", 120, true, 2};
  choice.Dogfight.Sides[1] = {"F6F5", 120, true, 2};
  MissionBattle battle(999, choice);
  RunMissionFrames(state, battle);
}
BENCHMARK(BM_UpdateBattleDogfight120)->Unit(benchmark::kMicrosecond);

// CPU time of this thread in microseconds: on a shared machine the wall
// clock also counts the time other programs ran.
double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// 120 A6M5 against 120 F6F-5, scattered, played to frame 600: the
// aircraft have met and most still fly (by frame 3000 one side is nearly
// gone).
std::unique_ptr<MissionBattle> FightAtItsThickest() {
  missions::MissionChoice choice;
  choice.Dogfight.Sides[0] = {"ZERO52", 120, true, 2};
  choice.Dogfight.Sides[1] = {"F6F5", 120, true, 2};
  auto battle = std::make_unique<MissionBattle>(999, choice);
  const world::PlayerInput input;
  while (battle->w->BattleFrame < 600) world::UpdateBattle(*battle->ctx, input);
  return battle;
}

// The fight at its thickest: 600 frames from frame 600, with the slowest
// of them (wall clock and CPU time).
void BM_UpdateBattleDogfight120InTheFight(benchmark::State& state) {
  const auto battle = FightAtItsThickest();
  const world::PlayerInput input;
  double worst = 0;
  double worstCpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMicroseconds();
    world::UpdateBattle(*battle->ctx, input);
    worstCpu = std::max(worstCpu, ThreadCpuMicroseconds() - cpuStart);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
    benchmark::DoNotOptimize(battle->w->Units[0].X);
  }
  int flying = 0;
  for (const world::TAct& u : battle->w->Units) flying += u.State == world::stFlying;
  state.counters["worst_us"] = worst;
  state.counters["worst_cpu_us"] = worstCpu;
  state.counters["flying"] = flying;
}
BENCHMARK(BM_UpdateBattleDogfight120InTheFight)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The unit checksum a replay stores every 60 frames, over the dogfight's
// full table: a frame that stores one pays this on top of its update.
void BM_HashUnitsDogfight120(benchmark::State& state) {
  const auto battle = FightAtItsThickest();
  for (auto _ : state) benchmark::DoNotOptimize(runner::HashUnits(*battle->w));
}
BENCHMARK(BM_HashUnitsDogfight120)->Unit(benchmark::kMicrosecond);

// Keeps the player's aircraft in the air with fuel and rounds, so that it
// does not leave the area and end the battle: once it is over nobody fires.
void KeepPlayerFlying(world::World& w, const units::UnitCatalogue& catalogue) {
  world::TAct& player = w.Units[0];
  const units::TFig& t = catalogue[player.TypeIndex];
  player.Fuel = t.Fuel;
  player.GunAmmo = t.Ammo;
}

// Mission 915 once every wave is in (side 2's last comes at 165 seconds,
// frame 9900): ground and naval crews firing, troops, captures and the
// aircraft of both sides together.
void BM_UpdateBattleMission915AllWavesIn(benchmark::State& state) {
  MissionBattle battle(915, {});
  const world::PlayerInput input;
  while (battle.w->BattleFrame < 10000) {
    KeepPlayerFlying(*battle.w, *battle.catalogue);
    world::UpdateBattle(*battle.ctx, input);
  }
  double worstCpu = 0;
  int shots = 0;
  for (auto _ : state) {
    KeepPlayerFlying(*battle.w, *battle.catalogue);
    const double cpuStart = ThreadCpuMicroseconds();
    world::UpdateBattle(*battle.ctx, input);
    worstCpu = std::max(worstCpu, ThreadCpuMicroseconds() - cpuStart);
    for (const world::TProjectile& p : battle.w->Projectiles) shots += p.Weapon != 0;
    benchmark::DoNotOptimize(battle.w->Units[0].X);
  }
  int live = 0;
  for (const world::TAct& u : battle.w->Units) live += u.State > world::stEmpty;
  state.counters["worst_cpu_us"] = worstCpu;
  state.counters["live"] = live;
  state.counters["shots_per_frame"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
  state.counters["battle_over"] = battle.w->BattleOver;
  state.counters["next_wave_1"] = battle.w->Camps[1].NextWave;
  state.counters["next_wave_2"] = battle.w->Camps[2].NextWave;
}
BENCHMARK(BM_UpdateBattleMission915AllWavesIn)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
