/*
 * Builds a battle from a mission number. PrepareMission builds the map terrain and its runs, runs
 * the mission definition, then names and colours sides 1 and 2. SetUpBattle resets the timers and
 * wave counters, activates every slot, seats units on bases and in trenches, readies the HUD and
 * view, and runs the first frame. BattleActivationHooks connects activation to the map's terrain
 * runs, the mission's relocation and the view.
 */
#include "world/battle_setup.h"

#include "common/text_catalogue.h"

namespace avn::world {

namespace {


constexpr int kSide1Colour = 0xFF00FF;
constexpr int kSide2Colour = 0xFFFF00;

}  // namespace

TerrainSpan BattleActivationHooks::TerrainRunAt(int x) const {
  const terrain::TerrainRun& run = terrain_.RunAt(x);
  return {run.First, run.Last};
}

void BattleActivationHooks::PlaceOnScreen(int slot) {
  // Before Attach, units get no screen placement or camera update.
  if (!ctx_) return;
  const World& w = ctx_->world;
  // DX[0] is the unit's X less the player's. A unit level with the player with LookAhead 0 lands
  // at kScreenWidth / 2 minus the player's half width.
  view_.PlaceSpriteX(slot,
                     w.Units[slot].DX[0] + kScreenWidth / 2 + w.LookAhead - Player(w).HalfWidth);
  UpdateCamera(*ctx_);
}

void PrepareMission(BattleContext& ctx, int missionNumber, const terrain::SkinTable& skins,
                    MissionPlacement& placement, const terrain::MissionErrorSink& report) {
  World& w = ctx.world;
  w.CurrentMission = missionNumber;
  terrain::BuildMapTerrain(ctx.mission.Map, skins, ctx.terrain, ctx.cosmetic, report);
  terrain::BuildTerrainRuns(ctx.terrain);
  placement.RunDefinition();

  TCamp& side1 = w.Camps[1];
  TCamp& side2 = w.Camps[2];
  if (ctx.mission.MissionFlags.has(MissionFlag::DogfightMode)) {
    side1.SideName = "Wing-A";
    side2.SideName = "Wing-B";
  } else {
    // Names the mission left empty fall back to the catalogue texts; in dogfight mode both names
    // are always replaced.
    if (side1.SideName.empty()) side1.SideName = common::N_("友軍");
    if (side2.SideName.empty()) side2.SideName = common::N_("敵軍");
  }
  side1.SideColor = kSide1Colour;
  side2.SideColor = kSide2Colour;
  w.Spawned.clear();
}

void SetUpBattle(BattleContext& ctx, int missionNumber, const terrain::SkinTable& skins,
                 MissionPlacement& placement, const terrain::MissionErrorSink& report,
                 const PlayerInput& input) {
  World& w = ctx.world;
  const TMissionData& m = ctx.mission;
  w.TimeResult = 0;
  w.TimeOver = 0;
  ctx.view.ShowBattlePanels();
  PrepareMission(ctx, missionNumber, skins, placement, report);
  // The tune only sounds, so its draw leaves the battle's sequence alone.
  const int randomOneOrTwo = ctx.cosmetic.below(2) + 1;

  w.NormalMode = static_cast<std::uint8_t>(ctx.settings.EasyMode);
  if (m.MissionFlags.has(MissionFlag::Tutorial) || m.MissionFlags.has(MissionFlag::DogfightMode) ||
      m.MissionType == mtNoEasyMode) {
    // Tutorial, dogfight and mtNoEasyMode missions always run with NormalMode 1, whatever the
    // setting. The HUD later reads NormalMode == 0.
    w.NormalMode = 1;
  }
  for (int side : {1, 2}) {
    // Waves restart at 1 and Fielded at 0 before activation, which counts units into these
    // records.
    w.Camps[side].NextWave = 1;
    w.Camps[side].Fielded = 0;
  }
  w.BattleFrame = 0;

  ActivationContext activation{w,
                               ctx.catalogue,
                               ctx.weapons,
                               ctx.rng,
                               ctx.activation,
                               ctx.terrain.MapWidth,
                               m.MissionType,
                               ctx.settings.PlayerDurability};
  // Every slot is activated, empty or not. Seating on bases and then in trenches must follow
  // activation, in that order.
  for (int slot = 0; slot < kUnitSlots; ++slot) ActivateUnit(activation, slot);
  placement.SeatOnBases();
  placement.SeatInTrenches();

  const TAct& player = Player(w);
  // A type index outside the catalogue gives a top speed of 0 instead of reading past the table.
  const int topSpeed = player.TypeIndex >= 0 && player.TypeIndex < units::kCatalogueSlots
                           ? ctx.catalogue[player.TypeIndex].TopSpeed
                           : 0;
  ctx.view.SetUpHud(topSpeed, w.NormalMode == 0);
  ctx.view.StartBattleTransition(m, randomOneOrTwo);
  ctx.view.BuildSkyBackground(m.Sky);

  // The camera starts on the player with no look-ahead before the first frame runs.
  w.LookAhead = 0;
  w.CurrentUnit = 0;
  UpdateCamera(ctx);

  UpdateBattle(ctx, input);
  ctx.view.BuildClouds();
  ctx.view.PlaceStatisticsPanel();
}

}  // namespace avn::world
