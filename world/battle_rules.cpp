/*
 * Forwards each battle step to the free function of the same name, passing the attached context;
 * every step does nothing while no context is attached. The world:: qualifier is needed because
 * each member's own name hides the free function inside the class.
 */
#include "world/battle_rules.h"

#include "world/captures.h"
#include "world/damage.h"
#include "world/flight.h"
#include "world/losses.h"
#include "world/projectiles.h"
#include "world/scripted_events.h"
#include "world/troops.h"
#include "world/waves.h"
#include "world/weapons_fire.h"
#include "world/win_lose.h"

namespace avn::world {

void BattleRules::FlightStep(int slot) {
  if (ctx_) world::FlightStep(*ctx_, slot);
}

void BattleRules::SwitchSubWeapon(int slot) {
  if (ctx_) world::SwitchSubWeapon(*ctx_, slot);
}

void BattleRules::CheckDestination(int slot) {
  if (ctx_) world::CheckDestination(*ctx_, slot);
}

void BattleRules::DropParatroops(int slot) {
  if (ctx_) world::DropParatroops(*ctx_, slot);
}

void BattleRules::LandTroops(int slot) {
  if (ctx_) world::LandTroops(*ctx_, slot);
}

void BattleRules::ReleaseWaves() {
  if (ctx_) world::ReleaseWaves(*ctx_);
}

void BattleRules::RamGroundUnits(int slot) {
  if (ctx_) world::RamGroundUnits(*ctx_, slot);
}

void BattleRules::FireGuns(int slot, int fireMode) {
  if (ctx_) world::FireGuns(*ctx_, slot, fireMode);
}

void BattleRules::ReleaseSubWeapon(int slot) {
  if (ctx_) world::ReleaseSubWeapon(*ctx_, slot);
}

void BattleRules::JettisonSubWeapons(int slot) {
  if (ctx_) world::JettisonSubWeapons(*ctx_, slot);
}

void BattleRules::CountDownReloads(int slot) {
  if (ctx_) world::CountDownReloads(*ctx_, slot);
}

void BattleRules::MoveProjectiles() {
  if (ctx_) world::MoveProjectiles(*ctx_);
}

void BattleRules::LoseUnit(int slot, bool escaped) {
  if (ctx_) world::LoseUnit(*ctx_, slot, escaped);
}

void BattleRules::CheckBridges(int slot) {
  if (ctx_) world::CheckBridges(*ctx_, slot);
}

// This step reads the world itself instead of forwarding, so it also rejects slots outside the
// unit array.
void BattleRules::SurfaceUnitStep(int slot) {
  if (!ctx_ || slot < 0 || slot >= kUnitSlots) return;
  const TAct& u = ctx_->world.Units[slot];
  // Only a unit still in stGround is checked, so a unit in any other state is left alone here.
  // GroundImpact gets the ground line kGroundY as the height of the impact.
  if (u.State == stGround && u.HitPoints < 1) GroundImpact(*ctx_, slot, kGroundY);
}

// The scripted events go to RunMissionEvents, whose different name needs no qualifier.
void BattleRules::RunScriptedEvents() {
  if (ctx_) RunMissionEvents(*ctx_);
}

void BattleRules::CheckWinorLose() {
  if (ctx_) world::CheckWinorLose(*ctx_);
}

}  // namespace avn::world
