// The battle set-up: builds the chosen mission's map, lets the mission
// place its units, activates them and readies the first frame.
#pragma once

#include "terrain/map_terrain.h"
#include "world/update.h"

namespace avn::world {

// What the set-up needs from the mission code. The implementation holds
// the world, terrain and tables it works on.
class MissionPlacement {
 public:
  virtual ~MissionPlacement() = default;

  // Runs the definition of World::CurrentMission in placing mode: writes
  // the mission record and side records and places every unit.
  virtual void RunDefinition() = 0;
  // Moves a surface unit off the wrong terrain (or lays a bridge).
  virtual void RelocateToTerrain(int slot) = 0;
  // The follow-ups after activation, called in this order: aircraft onto
  // airfields and carriers, then ground units into trenches.
  virtual void SeatOnBases() = 0;
  virtual void SeatInTrenches() = 0;
};

// The activation hooks of a battle: terrain runs from the battle's map,
// relocation from the mission code, sprites through the view.
class BattleActivationHooks final : public ActivationHooks {
 public:
  BattleActivationHooks(const terrain::MapTerrain& terrain, MissionPlacement& placement,
                        BattleView& view)
      : terrain_(terrain), placement_(placement), view_(view) {}

  // Set once the battle context exists, so placing a spawned unit on screen
  // follows the camera.
  void Attach(BattleContext* ctx) { ctx_ = ctx; }

  TerrainSpan TerrainRunAt(int x) const override;
  void RelocateToTerrain(int slot) override { placement_.RelocateToTerrain(slot); }
  void ShowSideLabel(int slot, int picture) override { view_.ShowSideLabel(slot, picture); }
  void ChooseRadarMark(int slot) override { view_.ChooseRadarMark(slot); }
  void SetPictureLayer(int slot, int layer) override { view_.SetSpriteLayer(slot, layer); }
  void PlaceOnScreen(int slot) override;
  void PlacePlayerPicture() override { view_.PlacePlayerPicture(); }

 private:
  const terrain::MapTerrain& terrain_;
  MissionPlacement& placement_;
  BattleView& view_;
  BattleContext* ctx_ = nullptr;
};

// The mission part of the set-up: sets World::CurrentMission, builds the
// map from the mission record's map string (repairing it; each problem
// goes to `report`), runs the definition and names and colours the sides.
void PrepareMission(BattleContext& ctx, int missionNumber, const terrain::SkinTable& skins,
                    MissionPlacement& placement, const terrain::MissionErrorSink& report);

// The whole set-up of a battle on a cleared world (ClearUnits), ending
// with the first battle frame run with `input`. Activation relocates units
// through ctx.activation, normally a BattleActivationHooks over the same
// `placement`. The caller then hands the frame to the curtain transition.
void SetUpBattle(BattleContext& ctx, int missionNumber, const terrain::SkinTable& skins,
                 MissionPlacement& placement, const terrain::MissionErrorSink& report,
                 const PlayerInput& input = {});

}  // namespace avn::world
