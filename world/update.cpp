/*
 * Advances the battle by one frame. UpdateBattle first hands the aircraft back from the autopilot
 * if the player takes over and sets the sides' AI levels. It then visits slots 0 up to HighestUnit
 * in order through UpdateSlot, which sets World::CurrentUnit, branches on the unit's State and
 * then runs CommonSteps. The helpers that read CurrentUnit therefore belong inside that visit.
 * After the slots come the pursuer recount, projectiles, the banner and the spawns, and then
 * BattleFrame advances. Rules supplied elsewhere are reached through ctx.steps, and all drawing
 * and sound through ctx.view.
 */
#include "world/update.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_catalogue.h"
#include "world/results.h"
#include "world/troops.h"

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

// Steps that run only on a slot's turn of a k-frame cycle.
constexpr int kTargetPeriod = 30;
constexpr int kSurfaceStepPeriod = 6;
constexpr int kGunnerPeriod = 6;
constexpr int kWreckSmokePeriod = 3;
constexpr int kSecondPeriod = 30;
constexpr int kPursuerPeriod = 15;
constexpr int kSpawnPeriod = 60;
constexpr int kFramesPerSecond = 60;
constexpr int kBannerPeriod = 20;

constexpr int kWreckBurnFrames = 12;
constexpr int kLeaveSpeed = 300;
constexpr int kParatroopFoot = 461;
constexpr int kBridgeLift = 14;
constexpr int kEnemyNearRange = 200;
constexpr int kSmokeRange = 900;
constexpr int kFighterChaseRange = 500;
constexpr int kLowGunAmmo = 5;
constexpr int kRollRecoveryAI = 2;
constexpr long double kWear = 0.2L;

constexpr int kSoundTimeWon = 37;
constexpr int kSoundTimeLost = 38;
constexpr int kBannerWon = 3040;
constexpr int kBannerLost = 3041;
constexpr int kBoundaryColour = 0xF0FBFF;
constexpr const char* kCannotLeave = common::N_("作戦空域を離脱できません");

// A stray side number from mission data reads as no record.
const TCamp* CampOf(const World& w, int side) {
  if (side < 0 || side >= kSideRecords) return nullptr;
  return &w.Camps[side];
}

// A target slot as an index; "no target" (255) is a slot like any other for
// the distance tables, which have room for it.
int TargetSlot(const TAct& u) {
  return std::clamp(u.TargetUnit, 0, kUnitSlots - 1);
}

// Spreads a periodic step over the slots. With period 6, slot 8 runs on frames 2, 8, 14 and so on
// (8 % 6 == 2), so about a sixth of the units take the step in any one frame.
bool OnTurn(int frame, int slot, int period) {
  return frame % period == slot % period;
}

int MapWidth(const BattleContext& ctx) {
  return ctx.terrain.MapWidth;
}

// Computer pilot for one aircraft. It picks a target every frame while none is locked, and
// reconsiders a locked one on its 30-frame turn. It forces an escape where the factors ask for
// one, then flies the manoeuvre for its move class and role.
void UpdateAIAircraft(BattleContext& ctx, int i, const TFig& t) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  const int frame = w.BattleFrame;

  // Measured against the target held at the start of the frame; the give-up test below reads this
  // value.
  u.DX[TargetSlot(u)] = u.X - w.Units[TargetSlot(u)].X;
  const auto chooseTarget = [&] {
    // The choice follows the type's Role, while the give-up test and the manoeuvres follow the
    // unit's own AIRole.
    if (t.Role == units::kRoleFighter) {
      ctx.steps.ChooseFighterTarget(i);
    } else if (t.Role >= units::kRoleAntiAir && t.Role <= units::kRoleAttacker) {
      ctx.steps.ChooseAttackTarget(i);
    }
  };
  if (u.TargetLocked == 0) {
    ctx.steps.SenseEnemyFighters(i);
    chooseTarget();
  } else if (OnTurn(frame, i, kTargetPeriod)) {
    ctx.steps.SenseEnemyFighters(i);
    // A locked target is given up only at full speed, by a fighter that has
    // fallen far behind it or an attacker that has flown past it.
    const int dx = u.DX[TargetSlot(u)];
    const bool fullSpeed = std::abs(u.Vx) >= u.MaxSpeed;
    const bool fighterLost = u.AIRole == units::kRoleFighter && std::abs(dx) > kFighterChaseRange;
    // Past means moving away from the target. Example: u.X 500, target at 800, Vx +300 gives dx
    // -300, whose sign is -Sign(Vx), so the attacker is not past yet; at u.X 900, dx is +100 and
    // it is past.
    const bool attackerPast = u.AIRole >= units::kRoleAntiAir && u.AIRole <= units::kRoleAttacker &&
                              Sign(dx) != -Sign(u.Vx);
    if (fullSpeed && (fighterLost || attackerPast)) chooseTarget();
  }

  // Escaping is set again every frame while the condition holds. Clearing TargetLocked sends the
  // next frame through the choose-target branch above.
  if (u.AIFactors.has(TAIFactor::Escaper) ||
      (u.AIFactors.has(TAIFactor::EIE) && w.TimeResult != 0)) {
    u.Escaping = 1;
    u.TargetLocked = 0;
  }

  // Manoeuvres every second frame, and at once for an aircraft standing still.
  if (frame % 2 == i % 2 || u.Vx == 0) {
    u.DY[TargetSlot(u)] = u.Y - w.Units[TargetSlot(u)].Y;
    if (t.MoveClass == units::kMoveFighter) {
      if (u.AIRole == units::kRoleFighter) {
        ctx.steps.FlyFighter(i);
      } else if (u.AIRole == units::kRoleAttacker) {
        if (u.Factors.has(TActFactor::HaveTorpedo)) {
          ctx.steps.FlyTorpedoAttacker(i);
        } else {
          ctx.steps.FlyAttacker(i);
        }
      }
      // A fighter-class aircraft standing still with no stick input gets a random push of -1 or
      // +1, so it starts moving one way or the other.
      if (u.Vx == 0 && u.StickX == 0) u.StickX = ctx.rng.below(2) == 0 ? -1 : 1;
    } else if (t.MoveClass == units::kMoveBomber) {
      if (u.SubWeapon == units::kWeaponTorpedo) {
        ctx.steps.FlyTorpedoBomber(i);
      } else {
        ctx.steps.FlyBomber(i);
      }
    }
  }

  if (u.Factors.has(TActFactor::HaveRPack) && u.SubCount > 0) ctx.steps.UseRepairPack(i);
  // An escaping TouchDown unit that is no longer flying pushes its stick against last frame's
  // motion (MoveVx) and drops both requests, so CommonSteps fires nothing for it.
  if (u.Escaping != 0 && u.State != stFlying && u.AIFactors.has(TAIFactor::TouchDown)) {
    u.StickX = -Sign(u.MoveVx);
    u.FireRequest = 0;
    u.SubRequest = 0;
  }
}

// Aircraft in states 1, 2 and 3.
void UpdateAircraft(BattleContext& ctx, int i, const TFig& t, const PlayerInput& input) {
  World& w = ctx.world;
  // Slot 0 is the player: the AI flies it only under Autopilot. Otherwise input is read while the
  // battle runs, or after it ends in dogfight mode. Every aircraft then takes the flight-model
  // step, whoever steers.
  if (i > 0 || ctx.settings.Autopilot) {
    UpdateAIAircraft(ctx, i, t);
  } else if (w.BattleOver == 0 || ctx.mission.MissionFlags.has(MissionFlag::DogfightMode)) {
    ReadPlayerInput(ctx, input);
  }
  ctx.steps.FlightStep(i);
}

// Ground and sea units, infantry, buildings and guns (state 4).
void UpdateSurfaceUnit(BattleContext& ctx, int i, const TFig& t, const PlayerInput& input) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  const int frame = w.BattleFrame;
  if (i > 0) {
    // Paratroops still AirBorne only sink. Other surface movers pick a target on their 30-frame
    // turn and refresh the distances to it.
    if (u.Factors.has(TActFactor::AirBorne)) {
      DescendParatroop(ctx);
    } else if (t.MoveClass == units::kMoveSurface && OnTurn(frame, i, kTargetPeriod)) {
      ctx.steps.ChooseSurfaceTarget(i);
      GetRXOnScreen(ctx, TargetSlot(u));
    }
    // The AI step runs on the unit's 6-frame turn, or every frame while it stands still.
    if (OnTurn(frame, i, kSurfaceStepPeriod) || u.Vx == 0) ctx.steps.SurfaceUnitStep(i);
  } else {
    ReadPlayerInput(ctx, input);
  }
  MoveSurfaceUnit(ctx);
}

void UpdateDestroyed(BattleContext& ctx, int i) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  // A wreck burns for kWreckBurnFrames frames, smoking each frame. On the 12th frame it is counted
  // for its side, the win check runs, and the slot is emptied with WreckShown set, so UpdateSlot
  // keeps drawing it as a ground wreck.
  ++u.WreckFrames;
  ctx.view.SpawnSmoke(i);
  // The view drifts to a stop over the player's wreck.
  if (i == 0) u.Vx /= 2;
  if (u.WreckFrames == kWreckBurnFrames) {
    // Recorded before State is cleared below.
    w.LastDestroyed = u;
    if (u.Side >= 0 && u.Side < kSideRecords) ++w.Camps[u.Side].Destroyed;
    ctx.steps.CheckWinorLose();
    u.State = stEmpty;
    u.WreckShown = 1;
    ctx.view.HideUnitMarks(i);
    // Losing the player this way ends the battle.
    if (i == 0) w.BattleOver = 1;
  }
  ctx.view.DrawUnit(i);
}

void UpdateLeaving(BattleContext& ctx, int i, const TFig& t) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  // Faces away from the map centre, so the unit heads for the nearer edge. At X 100 on a 2000-wide
  // map, Sign(100 - 1000) is -1 and it leaves to the left at min(300, TopSpeed). A unit exactly at
  // the centre gets Facing 0 and stops; a carried unit keeps its Vx.
  u.Facing = static_cast<std::int8_t>(Sign(u.X - MapWidth(ctx) / 2));
  if (!IsCarriedBy(w, i)) u.Vx = std::min(kLeaveSpeed, t.TopSpeed) * u.Facing;
  // Vertical speed decays toward 0. For example 50 becomes 50 - 10 - 1 = 39, and 1 becomes 0
  // because the Sign term takes off the last unit.
  u.Vy = u.Vy - u.Vy / 5 - Sign(u.Vy);
  u.StickX = u.StickY = 0;
  if (t.MoveClass == units::kMoveFighter || t.MoveClass == units::kMoveBomber) {
    ctx.steps.FlightStep(i);
  } else {
    MoveSurfaceUnit(ctx);
  }
}

// A wreck on the ground keeps burning in its empty slot.
void UpdateGroundWreck(BattleContext& ctx, int i, const TFig& t) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  if (u.Factors.has(TActFactor::AirBorne)) DescendParatroop(ctx);
  ctx.view.DrawUnit(i);
  GetRXOnScreen(ctx, 0);
  UpdateCamera(ctx);
  ctx.view.SetSpriteLayer(i, t.DrawLayer - 1);
  // Smoke every third frame, unless the type has no damaged level.
  if (OnTurn(w.BattleFrame, i, kWreckSmokePeriod) && !t.TypeFlags.has(TypeFlag::NoDamagedLevel)) {
    ctx.view.SpawnSmoke(i);
  }
}

void CheckTimeLimit(BattleContext& ctx) {
  World& w = ctx.world;
  const TMissionData& m = ctx.mission;
  const bool win = m.MissionFlags.has(MissionFlag::WinAtLimit);
  const bool lose = m.MissionFlags.has(MissionFlag::LoseAtLimit);
  // A limit of 0 seconds means the mission has none.
  if (w.TimeResult != 0 || !(win || lose) || m.TimeLimit.Time <= 0) return;
  // Example: a 120-second limit at frame 7200 gives 7200 / 60 = 120, which is not below the limit,
  // so time is up.
  if (w.BattleFrame / kFramesPerSecond < m.TimeLimit.Time) return;
  w.TimeOver = 1;
  NewMessage2(w, m.TimeLimit.Comment);
  // With both flags set, the win takes priority.
  w.TimeResult = win ? 1 : -1;
  ctx.view.PlaySound(w.TimeResult == 1 ? kSoundTimeWon : kSoundTimeLost);
}

void EverySecondSteps(BattleContext& ctx, int i) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  CheckTimeLimit(ctx);
  // Each call adds kWear to the repairable part until hit points plus that part reach the maximum.
  if (u.HitPoints + u.RepairableDamage < u.MaxHitPoints) u.RepairableDamage += kWear;
  if (u.RollGauge < u.RollGaugeMax) {
    // The player's gauge refills by 4 when NormalMode is 0 and by 3 when it is 1; AI units refill
    // by 2.
    u.RollGauge += i == 0 ? 4 - w.NormalMode : kRollRecoveryAI;
  }
  ctx.steps.ReleaseWaves();
  CountUnitsInCombat(w, ctx.catalogue);
}

void DamageSmoke(BattleContext& ctx, int i) {
  TAct& u = ctx.world.Units[i];
  // Only units below DamagedLevel and within kSmokeRange of the player horizontally smoke.
  if (u.HitPoints >= u.DamagedLevel || std::abs(u.DX[0]) >= kSmokeRange) return;
  // The worse the damage, the thicker the trail.
  const bool puff = ctx.cosmetic.below(2 * u.DamagedLevel) < u.DamagedLevel - u.HitPoints + 10;
  if (puff || u.HitPoints <= 0) ctx.view.SpawnSmoke(i);
}

// The steps every live unit takes after its state's own.
void CommonSteps(BattleContext& ctx, int i, const TFig& t) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  const int frame = w.BattleFrame;

  if (u.X < 0 || u.X > MapWidth(ctx)) CheckLeaveArea(ctx);
  const TCamp* camp = CampOf(w, u.Side);
  if (u.Factors.has(TActFactor::GoDestined) && camp && camp->DestinationReached == 0) {
    ctx.steps.CheckDestination(i);
  }
  if (t.TypeFlags.has(TypeFlag::Transport) && u.State == stFlying && !u.Carried.empty()) {
    // The drop point passed during this frame's move.
    const int from = u.X - u.MoveVx / 100;
    if (u.DropX >= std::min(from, u.X) && u.DropX <= std::max(from, u.X)) {
      ctx.steps.DropParatroops(i);
    }
  }
  if (t.MoveClass < 2 && u.State == stFlying && OnTurn(frame, i, kGunnerPeriod)) {
    ctx.steps.GunnerStep(i);
  }
  // An air battle goes on under the results screen until a side is beaten:
  // the observer of the demonstration flying off must not silence every gun.
  if (w.BattleOver == 0 || ctx.mission.MissionFlags.has(MissionFlag::DogfightMode)) {
    // Requests last one frame: each is cleared when served. A sub-weapon request beats a jettison
    // in the same frame, and JettisonRequest is cleared every frame either way.
    if (u.FireRequest == 1 && !u.AIFactors.has(TAIFactor::Noshot)) {
      u.FireRequest = 0;
      ctx.steps.FireGuns(i, w.FireMode);
    }
    if (u.SubRequest == 1) {
      u.SubRequest = 0;
      ctx.steps.ReleaseSubWeapon(i);
    } else if (u.JettisonRequest != 0 && u.SubCount > 0) {
      ctx.steps.JettisonSubWeapons(i);
    }
    u.JettisonRequest = 0;
  }
  ctx.view.UpdateRadarMark(i);
  // Runs on frames that are multiples of kSecondPeriod for every unit in that same frame, not
  // staggered by slot.
  if (frame % kSecondPeriod == 0) EverySecondSteps(ctx, i);

  GetRXOnScreen(ctx, 0);
  UpdateCamera(ctx);

  ctx.view.UnitMarkers(i);
  // EnemyNear, cleared at the start of each frame, is set by any flying unit in another slot
  // within 200 of the player, whatever its side.
  if (i > 0 && std::abs(u.DX[0]) < kEnemyNearRange && u.State == stFlying) w.EnemyNear = 1;
  // Arrows are shown only when both this unit's side and the player's side are above 0.
  if (u.State < stDestroyed && u.Side > 0 && Player(w).Side > 0) ctx.view.OffScreenArrow(i);
  ctx.steps.CountDownReloads(i);
  DamageSmoke(ctx, i);
}

void UpdateSlot(BattleContext& ctx, int i, const PlayerInput& input) {
  World& w = ctx.world;
  TAct& u = w.Units[i];
  w.CurrentUnit = i;
  // FireMode starts at 0 for each unit; Facing keeps its old value while Vx is 0.
  w.FireMode = 0;
  if (u.Vx != 0) u.Facing = static_cast<std::int8_t>(Sign(u.Vx));
  const TFig& t = TypeOf(ctx.catalogue, u);

  switch (u.State) {
    // A held unit gets no step at all, not even CommonSteps.
    case stHeld: return;
    case stEmpty:
      // An empty slot is drawn only as a wreck, and only for move classes above the bomber class.
      if (u.WreckShown == 1 && t.MoveClass > units::kMoveBomber) UpdateGroundWreck(ctx, i, t);
      return;
    case stFlying:
    case stOnGround:
    case stOnDeck: UpdateAircraft(ctx, i, t, input); break;
    case stGround: UpdateSurfaceUnit(ctx, i, t, input); break;
    case stFalling: ctx.steps.FlightStep(i); break;
    case stDestroyed: UpdateDestroyed(ctx, i); break;
    case stLeaving: UpdateLeaving(ctx, i, t); break;
    default: break;
  }
  CommonSteps(ctx, i, t);
}

void SpawnTick(BattleContext& ctx) {
  World& w = ctx.world;
  // Scripts run before the pending spawns are activated, on frame 0 and every 60th frame after it.
  if (ctx.mission.MissionFlags.has(MissionFlag::HasEvents)) ctx.steps.RunScriptedEvents();
  if (w.PendingSpawn.empty()) return;
  ActivationContext activation = ActivationOf(ctx);
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    if (!w.PendingSpawn.contains(slot)) continue;
    ActivateUnit(activation, slot);
    w.PendingSpawn.remove(slot);
  }
}

}  // namespace

ActivationContext ActivationOf(BattleContext& ctx) {
  return ActivationContext{ctx.world,
                           ctx.catalogue,
                           ctx.weapons,
                           ctx.rng,
                           ctx.activation,
                           MapWidth(ctx),
                           ctx.mission.MissionType,
                           ctx.settings.PlayerDurability};
}

void UpdateBattle(BattleContext& ctx, const PlayerInput& input) {
  World& w = ctx.world;
  // Taking over clears the autopilot's escape, exit, return and wander plans, so the player starts
  // from a neutral aircraft.
  if (input.TakeControl && ctx.settings.Autopilot) {
    ctx.settings.Autopilot = false;
    // What the computer pilot meant to do no longer steers the aircraft.
    TAct& player = Player(w);
    player.Escaping = 0;
    player.ExitDirection = 0;
    player.Returning = 0;
    player.Wandering = 0;
  }
  ctx.steps.ComputeSideAILevels();
  w.EnemyNear = 0;

  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) UpdateSlot(ctx, i, input);

  TAct& player = Player(w);
  // The first floor covers the units' steps; the one below covers the projectiles' hits.
  player.HitPoints = std::max(0, player.HitPoints);
  if (w.BattleFrame % kPursuerPeriod == 0) RecountPursuers(w, ctx.catalogue);
  ctx.steps.MoveProjectiles();
  // Shots hit in their own pass, after the floor above: the player's hit
  // points never end a frame below 0, or the gauge and the damage rate
  // would read them.
  player.HitPoints = std::max(0, player.HitPoints);
  ctx.view.MoveEffectSprites();
  ctx.view.CockpitDisplay();

  // The banner blinks: it is shown on frames 0 to 19, hidden on 20 to 39, and so on. It appears
  // only while the battle goes on with a time result decided.
  const bool bannerPhase = (w.BattleFrame / kBannerPeriod) % 2 == 0;
  if (bannerPhase && w.BattleOver == 0 && w.TimeResult != 0) {
    ctx.view.TimeBanner(w.TimeResult > 0 ? kBannerWon : kBannerLost);
  } else {
    ctx.view.TimeBanner(0);
  }

  // Runs before the increment, so frame 0 spawns too.
  if (w.BattleFrame % kSpawnPeriod == 0) SpawnTick(ctx);
  ++w.BattleFrame;
  // From the frame the battle ends the results are due, and the battle
  // runs on under them without the player, whatever shows them or none.
  if (w.BattleOver != 0) HoldPlayerForResults(w);
}

void ReadPlayerInput(BattleContext& ctx, const PlayerInput& input) {
  TAct& u = Player(ctx.world);
  InputLatches& latch = ctx.latches;
  u.StickX = input.AxisX;
  // AxisY +1 (down) becomes StickY -1 when RevControl is 0, and +1 otherwise.
  u.StickY = ctx.settings.RevControl == 0 ? -input.AxisY : input.AxisY;
  // During a roll no button registers. The button 2 latch is still updated below, so a button 2
  // held through a roll does not act when the roll ends.
  if (u.RollTimer == 0) {
    // A fresh press of button 2 beats the fire button in the same frame.
    if (input.Button(2) && latch.JettisonButtonHeld == 0) {
      if (u.Factors.has(TActFactor::CinematicStar) && u.SubCount == 0) {
        ctx.steps.SwitchSubWeapon(0);
      } else {
        u.JettisonRequest = 1;
      }
    } else if (input.Button(0)) {
      u.FireRequest = 1;
    }
    if (input.Button(1)) {
      if (latch.SubButtonHeld == 0) {
        latch.SubButtonHeld = 1;
        // On a runway or deck the button changes the loaded type instead.
        if (u.SubCount > 0 || u.State == stOnGround || u.State == stOnDeck) {
          u.SubRequest = 1;
        } else {
          u.RollRequest = 1;
        }
      }
    } else {
      latch.SubButtonHeld = 0;
    }
  }
  latch.JettisonButtonHeld = input.Button(2) ? 1 : 0;
}

void CheckLeaveArea(BattleContext& ctx) {
  World& w = ctx.world;
  const int i = w.CurrentUnit;
  TAct& u = w.Units[i];
  if (u.State == stFalling || u.State == stLeaving) return;

  const int width = MapWidth(ctx);
  const bool atLeftEdge = u.X < width / 2;
  const bool parked = IsCarriedBy(w, i) && u.Vx == 0;
  const bool movingAway = atLeftEdge ? u.Vx > 0 : u.Vx < 0;
  // A unit moving back inward or standing still is left alone, except one parked on a carrier.
  if (!parked && (u.Vx == 0 || movingAway)) return;

  const TFig& t = TypeOf(ctx.catalogue, u);
  const TCamp* camp = CampOf(w, u.Side);
  const CampEscFactorSet escape = camp ? camp->Escape : kDefaultEscape;
  // TimeResult * own is 1 when the time result went the unit's way. Example: TimeResult -1 with an
  // enemy unit (own -1) gives 1, so Succeed releases it.
  const int own = u.Side == kPlayerSide ? 1 : -1;

  bool held;
  if ((atLeftEdge && u.Vx < 0 && escape.has(TCampEscFactor::NoL)) ||
      (!atLeftEdge && u.Vx > 0 && escape.has(TCampEscFactor::NoR))) {
    held = true;
  } else {
    bool released = false;
    if (escape.has(TCampEscFactor::HTF)) {
      const bool fighter = t.MoveClass == units::kMoveFighter && t.Role == units::kRoleFighter;
      const bool bomber = (t.MoveClass == units::kMoveFighter && t.Role == units::kRoleAttacker) ||
                          t.MoveClass == units::kMoveBomber;
      // Examples: 24 hit points out of 100 counts as badly hurt (96 < 100); a fighter with 5
      // rounds or fewer may go.
      released = t.TypeFlags.has(TypeFlag::Supply) || u.AIFactors.has(TAIFactor::Escaper) ||
                 parked || u.HitPoints * 4 < u.MaxHitPoints || (i > 0 && u.TargetLocked == 0) ||
                 (fighter && (u.ExitDirection != 0 || u.GunAmmo <= kLowGunAmmo)) ||
                 (bomber && (u.ExitDirection != 0 || u.SubCount <= 0));
    }
    if (escape.has(TCampEscFactor::Succeed) && w.TimeResult * own == 1) released = true;
    if (escape.has(TCampEscFactor::fail) && w.TimeResult * own == -1) released = true;
    held = !released;
  }

  if (held) {
    u.Vx = -u.Vx;
    u.Turning = 0;
    if (i == 0) NewMessage(w, kCannotLeave, kBoundaryColour, false);
  }

  // Bouncing only reverses Vx: a unit already beyond the extended area still leaves. The player's
  // leaving ends the battle instead of counting as a loss.
  if (InsideExtendedArea(u.X, width) || u.State == stFalling || u.State == stDestroyed) return;
  u.State = stLeaving;
  if (i == 0) {
    w.BattleOver = 1;
    return;
  }
  ctx.steps.LoseUnit(i, true);
  ctx.view.HideOffScreenArrow(i);
  ctx.steps.CheckWinorLose();
}

void RecountPursuers(World& world, const units::UnitCatalogue& catalogue) {
  // All slots are zeroed, even those above HighestUnit.
  for (TAct& u : world.Units) u.Pursuers = 0;
  const int last = std::min(world.HighestUnit, kUnitSlots - 1);
  for (int j = 0; j <= last; ++j) {
    const TAct& u = world.Units[j];
    if (u.State < stFlying || u.State > stOnDeck) continue;
    const TFig& t = TypeOf(catalogue, u);
    if (t.MoveClass == units::kMoveStructure || t.TypeFlags.has(TypeFlag::Supply)) continue;
    // The player counts as a pursuer even without a lock.
    if (u.ExitDirection != 0 || (u.TargetLocked == 0 && j != 0)) continue;
    // "No target" names no unit, whatever sits in the last slot.
    if (u.TargetUnit < 0 || u.TargetUnit >= kNoTarget) continue;
    ++world.Units[u.TargetUnit].Pursuers;
  }
}

void DescendParatroop(BattleContext& ctx) {
  TAct& u = ctx.world.Units[ctx.world.CurrentUnit];
  // Sinks one pixel a frame and lands with its feet at this height; on terrain below kCodeBank it
  // is destroyed.
  const int foot = kParatroopFoot - TypeOf(ctx.catalogue, u).Height;
  u.Vx = 0;
  ++u.Y;
  if (u.Y <= foot) return;
  u.Factors.remove(TActFactor::AirBorne);
  u.Y = foot;
  if (ctx.terrain.CodeAt(u.X) < terrain::kCodeBank) {
    u.HitPoints = 0;
    u.State = stDestroyed;
  }
}

void MoveSurfaceUnit(BattleContext& ctx) {
  World& w = ctx.world;
  const int i = w.CurrentUnit;
  TAct& u = w.Units[i];
  const TFig& t = TypeOf(ctx.catalogue, u);

  u.Vx += t.Accel * u.StickX;
  // Acceleration that would pass top speed is taken back. Example: TopSpeed 300, Accel 40 and Vx
  // 280 with StickX 1 gives 320, which goes back to 280.
  if (std::abs(u.Vx) > t.TopSpeed) u.Vx -= t.Accel * u.StickX;

  if (t.MoveClass == units::kMoveSurface) {
    const int block = (u.X + 7680) / terrain::kBlockWidth - 4;
    const int shape = ctx.terrain.SkinOfBlock(block).Shape;
    if ((shape == terrain::kShapeRiver || shape == terrain::kShapeTwoRivers) &&
        !t.TypeFlags.has(TypeFlag::WaterStructure) && u.Vx != 0) {
      ctx.steps.CheckBridges(i);
    }

    const int next = u.X + Sign(u.Vx);
    if ((next < u.ZoneLeft || next > u.ZoneRight) && u.State != stLeaving) {
      // The unit stops at its zone's end instead of leaving the zone.
      const int end =
          std::abs(u.ZoneLeft - next) <= std::abs(u.ZoneRight - next) ? u.ZoneLeft : u.ZoneRight;
      // Only motion past the nearer zone end is stopped. Example: ZoneRight 500, X 500 and Vx 120
      // give next 501, and (500 - 501) * 120 < 0, so Vx becomes 0. The product is taken in long
      // long.
      if (static_cast<long long>(end - next) * u.Vx < 0) u.Vx = 0;
      // Measured from the bow: a ship stops with its bow at the shore, so
      // from its left end a ship facing right would still see water.
      if (t.TypeFlags.has(TypeFlag::TroopCarrier) && !u.Carried.empty() &&
          ctx.terrain.CodeAt(BowX(u, t) + kLandingGap * u.Facing) > terrain::kCodeQuay) {
        ctx.steps.LandTroops(i);
      }
    }

    u.StepX = u.Vx / 100;
    u.X += u.StepX;
    // Vx is in hundredths of a pixel per frame. Vx 250 moves 2 pixels plus a third one half the
    // time, 2.5 on average. A Fortress never takes the extra pixel.
    if (ctx.rng.below(100) < std::abs(u.Vx % 100) && !t.TypeFlags.has(TypeFlag::Fortress)) {
      u.X += Sign(u.Vx);
      u.StepX += Sign(u.Vx);
    }

    // Aircraft on a carrier's deck sail with it.
    if (t.TypeFlags.has(TypeFlag::Airfield) && !u.Carried.empty()) {
      for (int k = 0; k < kUnitSlots; ++k) {
        if (!u.Carried.contains(k) || k == i) continue;
        w.Units[k].X += u.StepX;
        // The player's StepX also takes the carrier's step, as well as its X.
        if (k == 0) w.Units[0].StepX += u.StepX;
      }
    }

    if (!u.Factors.has(TActFactor::PassingBridge) &&
        ctx.terrain.CodeAt(u.X + u.HalfWidth) == terrain::kCodeRiver) {
      // On an unbridged river the unit only creeps, one Accel in its facing direction: Accel 40
      // facing left gives -40.
      u.Vx = t.Accel * u.Facing;
    }
  }

  u.MoveVx = u.Vx;
  ctx.view.DrawUnit(i);
}

void GetRXOnScreen(BattleContext& ctx, int k) {
  World& w = ctx.world;
  GetRX(w, k);
  if (k != 0) return;
  const TAct& c = w.Units[w.CurrentUnit];
  // The sprite is placed only against the player (k == 0), from the player-relative distance, the
  // screen centre and the look-ahead.
  ctx.view.PlaceSpriteX(w.CurrentUnit,
                        c.DX[0] + kScreenWidth / 2 + w.LookAhead - Player(w).HalfWidth);
}

void UpdateCamera(BattleContext& ctx) {
  World& w = ctx.world;
  const int i = w.CurrentUnit;
  const TAct& u = w.Units[i];
  const int lift = u.Factors.has(TActFactor::PassingBridge) ? kBridgeLift : 0;

  if (i != 0) {
    ctx.view.PlaceSpriteY(i, ctx.PlayerScreenY + u.DY[0] - lift);
    return;
  }

  const int cameraBefore = w.CameraY;
  // Example: Y 0 and Vy 300 give a lead of 100, so c is 100 in the middle band. PlayerScreenY
  // becomes 200 - 100 = 100 and CameraY becomes -(0 + 100 + 280) = -380. A c outside -999 .. 999
  // leaves both unchanged.
  const int lead = std::clamp(u.Vy / 3, -200, 200);
  const int c = u.Y + lead;
  if (c >= -999 && c <= -281) {
    ctx.PlayerScreenY = u.Y + kScreenHeight - lift;
    w.CameraY = 0;
  } else if (c >= -280 && c <= 200) {
    ctx.PlayerScreenY = 200 - lead - lift;
    w.CameraY = -(u.Y + lead + 280);
  } else if (c >= 201 && c <= 999) {
    ctx.PlayerScreenY = u.Y - lift;
    w.CameraY = -kScreenHeight;
  }
  ctx.view.PlaceSpriteY(0, ctx.PlayerScreenY);
  ctx.view.SetBackgroundScrollY(-w.CameraY);

  const int lookBefore = w.LookAhead;
  // Example: Vx 800 leads the view by -100 while HScrollOn is 0; with HScrollOn 1 the look-ahead
  // is 0. The deltas below give this frame's change.
  w.LookAhead = -(u.Vx / 8) * (1 - ctx.settings.HScrollOn);
  w.LookAheadDelta = lookBefore - w.LookAhead;
  w.CameraDY = w.CameraY - cameraBefore;
  w.ViewBottom = w.CameraY + kScreenHeight;
}

}  // namespace avn::world
