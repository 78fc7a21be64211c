// The per-frame world update: one battle frame visits every unit slot in a
// fixed order and calls the flight model, the AI, the weapons and the
// drawing at their places in that order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/rng.h"
#include "terrain/map_terrain.h"
#include "world/mission_record.h"
#include "units/catalogue.h"
#include "units/weapons.h"
#include "world/activation.h"
#include "world/world.h"

namespace avn::world {

// One frame of the player's input device, filled by the shell (live, from
// a script or from a replay); the world never reads a device itself.
struct PlayerInput {
  int AxisX = 0;  // -1 left, 0, +1 right
  int AxisY = 0;  // -1 up, 0, +1 down
  std::array<bool, 5> Buttons{};
  // The player takes the aircraft from the autopilot before this frame,
  // as when a replay of a battle the autopilot flew is taken over.
  bool TakeControl = false;

  bool Button(int n) const { return n >= 0 && n < 5 && Buttons[n]; }
};

// Whether buttons 1 and 2 were down at the last battle input read. They
// keep their values across frames and battles, so a button held when a
// battle starts counts as held, not as a new press.
struct InputLatches {
  std::uint8_t SubButtonHeld = 0;
  std::uint8_t JettisonButtonHeld = 0;
};

// The options a battle reads.
struct BattleSettings {
  int EasyMode = 1;    // copied into NormalMode at set-up; 0 is EASY
  int HScrollOn = 0;   // 0: the view leads the player's flight horizontally
  int RevControl = 1;  // 0: reverse control (the down key climbs)
  long double PlayerDurability = 1.2L;
  // The AI flies the player's aircraft as one of its side's own (for
  // watching a battle and for testing missions end to end).
  bool Autopilot = false;
};

// The rules of the battle that later parts of the game supply: flight,
// weapons, damage, troops and waves, the end of the battle and the AI.
// Each is called for the unit in `slot` (also World::CurrentUnit) at its
// place in the frame; the defaults do nothing, so a world without them
// still runs, with units that neither fly nor fight.
class BattleSteps {
 public:
  virtual ~BattleSteps() = default;

  // Aggression and bombing allowance of sides 1 and 2; first in each frame.
  virtual void ComputeSideAILevels() {}

  // Aircraft AI: senses enemy fighters near the unit, then picks a target
  // (fighters: ChooseFighterTarget, others: ChooseAttackTarget) and sets
  // TargetUnit and TargetLocked.
  virtual void SenseEnemyFighters(int slot) {}
  virtual void ChooseFighterTarget(int slot) {}
  virtual void ChooseAttackTarget(int slot) {}
  // Aircraft manoeuvres: set StickX, StickY and the requests.
  virtual void FlyFighter(int slot) {}
  virtual void FlyAttacker(int slot) {}
  virtual void FlyTorpedoAttacker(int slot) {}
  virtual void FlyBomber(int slot) {}
  virtual void FlyTorpedoBomber(int slot) {}
  virtual void UseRepairPack(int slot) {}

  // Ground and naval AI: target choice every 30 frames, the step every 6;
  // aimed guns of aircraft every 6 frames.
  virtual void ChooseSurfaceTarget(int slot) {}
  virtual void SurfaceUnitStep(int slot) {}
  virtual void GunnerStep(int slot) {}

  // The flight model: moves an aircraft in states 1, 2, 3, 5 and 7.
  virtual void FlightStep(int slot) {}
  // The player's button 2 on a CinematicStar aircraft with nothing loaded.
  virtual void SwitchSubWeapon(int slot) {}
  // A low, fast dive: the aircraft strikes the ground units under it.
  virtual void RamGroundUnits(int slot) {}

  // Weapons.
  virtual void FireGuns(int slot, int fireMode) {}
  virtual void ReleaseSubWeapon(int slot) {}
  virtual void JettisonSubWeapons(int slot) {}
  virtual void CountDownReloads(int slot) {}
  virtual void MoveProjectiles() {}

  // Damage and losses: the unit leaves its side's statistics; `escaped`
  // when it left the battle area.
  virtual void LoseUnit(int slot, bool escaped) {}
  // A vehicle on a river block: bridges carry it, broken ones drop it.
  virtual void CheckBridges(int slot) {}

  // Troops, destinations and reinforcements.
  virtual void CheckDestination(int slot) {}
  virtual void DropParatroops(int slot) {}
  virtual void LandTroops(int slot) {}
  virtual void ReleaseWaves() {}

  // Decides whether the battle is won or lost.
  virtual void CheckWinorLose() {}
  // The mission's scripted events, every 60 frames on missions with events.
  virtual void RunScriptedEvents() {}
};

// The battle as the drawing reads it: every part const, so that nothing
// drawn can change the battle, and the cosmetic generator for what only
// shows on screen.
struct DrawnBattle {
  const World& world;
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  const TMissionData& mission;
  const terrain::MapTerrain& terrain;
  // F4 changes the view adjustment in the middle of a battle.
  const BattleSettings& settings;
  common::Rng& cosmetic;
  int PlayerScreenY = 304;
};

// The effects the battle asks the drawing for.
enum EffectKind : int {
  ekPuff = 1,
  ekSpark = 2,
  ekFlame = 4,
  ekExplosion = 5,
  ekDamageNumber = 6,
  ekRepairNumber = 7,
};

// What the battle shows and sounds: sprites, markers, the head-up display,
// messages, effects and music. Nothing here is read back by the
// simulation, so a headless battle leaves every call empty.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // The battle this view shows, from before its set-up to its end.
  virtual void Attach(const DrawnBattle& battle) {}
  virtual void Detach() {}

  // Set-up.
  virtual void ShowBattlePanels() {}
  // Speed bar, digits and icons for the player's type; the EASY label.
  virtual void SetUpHud(int playerTopSpeed, bool easyLabel) {}
  // Chooses the battle tune from the mission and a random 1 or 2, and
  // starts the curtain into the battle with that tune at its end.
  virtual void StartBattleTransition(const TMissionData& mission, int randomOneOrTwo) {}
  virtual void BuildSkyBackground(int sky) {}
  virtual void BuildClouds() {}
  virtual void PlaceStatisticsPanel() {}

  // Units.
  virtual void DrawUnit(int slot) {}
  virtual void SetSpriteLayer(int slot, int layer) {}
  virtual void PlaceSpriteX(int slot, int screenX) {}
  virtual void PlaceSpriteY(int slot, int screenY) {}
  // A smoke puff at the unit.
  virtual void SpawnSmoke(int slot) {}
  // A smoke puff at a point of the screen.
  virtual void SpawnSmokeAt(int screenX, int screenY) {}
  // An effect of `kind` (EffectKind) at a point of the screen; sparks drift
  // with `sourceVx`, explosions and flames take `value` as their size,
  // numbers show it.
  virtual void SpawnEffect(int kind, int screenX, int screenY, int sourceVx, int value) {}
  // Side label, off-screen arrow and radar mark of a finished wreck.
  virtual void HideUnitMarks(int slot) {}
  virtual void HideOffScreenArrow(int slot) {}
  virtual void UpdateRadarMark(int slot) {}
  virtual void UnitMarkers(int slot) {}
  virtual void OffScreenArrow(int slot) {}
  // Used by activation.
  virtual void ShowSideLabel(int slot, int picture) {}
  virtual void ChooseRadarMark(int slot) {}
  virtual void PlacePlayerPicture() {}

  // The frame.
  virtual void SetBackgroundScrollY(int scroll) {}
  virtual void MoveEffectSprites() {}
  virtual void CockpitDisplay() {}
  // Shape 3040 (side 1 won) or 3041 (side 2 won); 0 hides the banner.
  virtual void TimeBanner(int shape) {}

  // Sound effects: PlaySound at the centre at full volume; PlaySoundPanned
  // with `pan` in hundredths of a decibel (the source's screen x less the
  // player's, times 10), quiet for sources other than the player, and
  // `noSteal` for sounds that never take a busy channel.
  virtual void PlaySound(int effect) {}
  virtual void PlaySoundPanned(int effect, int pan, bool quiet, bool noSteal) {}
};

// Everything a battle frame reads and writes besides the world itself.
struct BattleContext {
  World& world;
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  // The record of the mission being played; the set-up repairs its map.
  TMissionData& mission;
  terrain::MapTerrain& terrain;
  // The simulation's generator, and the one for what only shows on screen.
  common::Rng& rng;
  common::Rng& cosmetic;
  BattleSteps& steps;
  BattleView& view;
  // Activation of spawned units (terrain runs, relocation, their sprites).
  ActivationHooks& activation;
  InputLatches& latches;
  BattleSettings settings;
  // Where the player's sprite stands on screen; other units are placed
  // relative to it.
  int PlayerScreenY = 304;
  // Which weapon kinds may hit which units (the run's table).
  units::HitPermissionTable HitPermission = units::StandardHitPermission();
};

inline DrawnBattle DrawnOf(BattleContext& ctx) {
  return {ctx.world,   ctx.catalogue, ctx.weapons,  ctx.mission,
          ctx.terrain, ctx.settings,  ctx.cosmetic, ctx.PlayerScreenY};
}

// What activating a unit in the middle of the battle reads.
ActivationContext ActivationOf(BattleContext& ctx);

// One battle frame. `input` is the player's input for this frame.
void UpdateBattle(BattleContext& ctx, const PlayerInput& input);

// The steps of the update, for the current unit (World::CurrentUnit).

// Turns the player's input into the controls and one-frame requests of the
// player's aircraft.
void ReadPlayerInput(BattleContext& ctx, const PlayerInput& input);
// A unit outside 0 .. map width: bounce it back, or let it leave the battle.
void CheckLeaveArea(BattleContext& ctx);
// Every unit's Pursuers from the targets of the aircraft chasing it.
void RecountPursuers(World& world, const units::UnitCatalogue& catalogue);
// A paratrooper sinks one pixel a frame until it lands; in water it dies.
void DescendParatroop(BattleContext& ctx);
// Ground and naval movement, and the movement of leaving surface units.
void MoveSurfaceUnit(BattleContext& ctx);
// GetRX with the screen part: against the player it also places the
// current unit's sprite horizontally.
void GetRXOnScreen(BattleContext& ctx, int k);
// The camera follows the player; other units are placed relative to it.
void UpdateCamera(BattleContext& ctx);

// The sign of v: -1, 0 or +1.
inline int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace avn::world
