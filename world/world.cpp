/*
 * Clears battle state between battles, posts messages, resolves unit type names and turns speeds
 * into whole-pixel steps. ClearUnit empties a slot's battle and AI values but keeps its position
 * and strength, and ClearUnits runs it on every slot and resets the side records. ClearCombatState
 * empties the pool, the tally and the messages. ResetBattle runs both after setting every record
 * back to its default.
 */
#include "world/world.h"

#include <cstdlib>
#include <string>

namespace avn::world {

namespace {

void ClearUnit(TAct& u) {
  u.Name.clear();
  u.State = stEmpty;
  u.WreckShown = 0;
  u.WreckFrames = 0;
  u.Vx = u.Vy = 0;
  u.MoveVx = u.MoveVy = 0;
  u.StepX = 0;
  u.StickX = u.StickY = 0;
  u.RollTimer = 0;
  u.SubCount = 0;
  u.ActiveSince = 0;
  u.RefitFrame = 0;
  u.Pursuers = 0;
  u.PlayerDamage = 0;
  u.TargetLocked = 0;
  u.Escaping = 0;
  u.FireRequest = u.SubRequest = u.RollRequest = u.JettisonRequest = 0;
  u.HitFlash = 0;
  u.RepairableDamage = 0;

  // The AI's working values.
  u.ResetOnly = 0;
  u.HeadOnPass = 0;
  u.Turning = 0;
  u.Threat = 0;
  u.RunPhase = 0;
  u.ExitDirection = 0;
  u.Wandering = 0;
  u.AimOffset = 0;
  u.Returning = 0;
  u.Spacing = 0;
  u.Faster = u.Outguns = u.MoreAgile = u.OutgunNotAgile = 0;
  u.FasterNotAgile = u.GroundTarget = u.TargetAttacks = 0;
  u.EnemyFighterNear = 0;
  u.Stalled = 0;
  u.CaptureTarget = 0;

  u.Factors.clear();
  u.AIFactors.clear();
  u.Carried.clear();
  u.TargetUnit = kNoTarget;
  // Wave 1 is the start of the battle; ReleaseWaves only ever brings in waves 2 onward.
  u.Wave = 1;
}

}  // namespace

void ClearUnits(World& world) {
  for (TAct& u : world.Units) ClearUnit(u);
  for (TCamp& camp : world.Camps) ResetCamp(camp);
  world.HighestUnit = 0;
}

void ClearCombatState(World& world) {
  world.Projectiles.fill(TProjectile{});
  world.Counters = BattleCounters{};
  world.Messages.Clear();
  world.EventState = 0;
}

void NewMessage(World& world, const common::LocalText& text, int colour, bool blink) {
  world.Messages.Post(text, colour, blink, world.BattleFrame);
}

void NewMessage2(World& world, const common::LocalText& text, bool withPicture, int picture) {
  world.Messages.PostCentre(text, withPicture ? picture : 0, world.BattleFrame);
}

void ResetBattle(World& world) {
  // Whole records, so nothing of the battle survives in the fields that
  // clearing leaves alone (positions, the in-combat counts, colours).
  for (TAct& u : world.Units) u = TAct{};
  for (TCamp& camp : world.Camps) camp = TCamp{};
  ClearUnits(world);
  ClearCombatState(world);
  world.CurrentUnit = {};
  world.Spawned.clear();
  world.PendingSpawn.clear();
  world.PlayerFactors = {};
  world.BattleFrame = {};
  world.BattleOver = {};
  world.TimeResult = {};
  world.TimeOver = {};
  world.BattleTotal = {};
  world.ResultsFrames = {};
  world.PlayerUntargeted = {};
  world.NormalMode = {};
  world.EnemyNear = {};
  world.FireMode = {};
  world.LastDestroyed = {};
  world.CameraY = {};
  world.CameraDY = {};
  world.LookAhead = {};
  world.LookAheadDelta = {};
  world.ViewBottom = {};
  world.PlacementSide = kPlayerSide;
  world.PlacementLevel = {};
  world.PlacementWave = {};
  world.PlacementDropX = {};
}

void NameToHimself(World& world, const units::UnitCatalogue& catalogue, int row,
                   const units::MissionErrorSink& report) {
  if (row < 0 || row >= kUnitSlots) return;
  TAct& u = world.Units[row];
  // On a miss TypeIndex stays as it was.
  const int slot = units::FindUnitType(catalogue, u.Name);
  if (slot != units::NoType) {
    u.TypeIndex = slot;
  } else if (report) {
    report(common::LocalText{common::N_("ID{0}:ユニット名「{1}」は存在しません"),
                             {std::to_string(row), u.Name}});
  }
}

int HorizontalStep(int speed, common::Rng& rng) {
  // Speed 250 moves 2, or 3 when the roll of 0..99 is under 50; -250 moves -2 or -3, since C++
  // division truncates toward 0 and the remainder is -50.
  int step = speed / 100;
  if (rng.below(100) < std::abs(speed % 100)) step += speed > 0 ? 1 : -1;
  return step;
}

int VerticalStep(int speed, common::Rng& rng) {
  int step = speed / 100;
  // The roll comes first, so it is drawn even when the speed is too small: speed 25 always moves
  // 0.
  if (rng.below(100) < std::abs(speed % 100) && std::abs(speed) > 30) {
    step += speed > 0 ? 1 : -1;
  }
  return step;
}

}  // namespace avn::world
