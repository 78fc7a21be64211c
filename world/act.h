// The unit record of a battle and the vocabulary of its states and factors.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/unit_set.h"

namespace avn::world {

using common::UnitSet;

// Size of every per-unit array (DX, CentreDX, DY), and the bound that the activation functions
// check slot numbers against (0 to 255).
inline constexpr int kUnitSlots = 256;
// TargetUnit value meaning "no target".
inline constexpr int kNoTarget = 255;

// A signed byte, so stHeld can be -1. Checks of State > 0 therefore skip held and empty units
// alike, and ActivateUnit treats any State at or below stEmpty as inactive.
enum UnitState : std::int8_t {
  stHeld = -1,
  stEmpty = 0,
  stFlying = 1,
  stOnGround = 2,
  stOnDeck = 3,
  stGround = 4,
  stFalling = 5,
  stDestroyed = 6,
  stLeaving = 7,
};

// Unit factors; the names are also the mission-file keywords.
enum class TActFactor : int {
  Nogun,
  Nobomb,
  // ActivateAircraft removes this factor from a later-wave aircraft that starts outside the map
  // and is held.
  InitOnBase,
  LessFuel,
  HaveTorpedo,
  HaveRocket,
  HaveRPack,
  GreatGeneral,
  InitOnTrench,
  Embark,
  AirBorne,
  GoDestined,
  CinematicStar,
  InVulnerable,
  Destination,
  Target,
  StandInLine,
  // With HalfHP, ActivateUnit sets HitPoints to the type's HitPoints while MaxHitPoints is twice
  // that (six times for CinematicStar). A type with 100 gives 100 of 200, and QuartHP gives 50 of
  // 200. HalfHP wins if both are set.
  HalfHP,
  QuartHP,
  // A slot with this factor stays empty, but ActivateUnit still relocates it to the terrain and
  // counts it in HighestUnit.
  AlreadyDead,
  HalfDead,
  runout,
  SpreadFormation,
  UnDoneUE,
  Neutral,
  PassingBridge,
};

// AI factors; the names are also the mission-file keywords.
enum class TAIFactor : int {
  EID,
  PinPointBomb,
  TouchDown,
  BombMobileEnemy,
  BombStillEnemy,
  BombNavalEnemy,
  BombLandEnemy,
  BombTargetenemy,
  ICOnly,
  PreferDF,
  PreferGA,
  NoStrafe,
  BombAbout,
  Kamikaze,
  Escaper,
  ZoneDefense,
  ActiveDefense,
  NoTargNoMove,
  Occupy,
  EIE,
  // Lowercase because the name doubles as a mission keyword. At activation it also adds Nobomb,
  // and it forces an aircraft onto the ground with no speed.
  freeze,
  GoLeft,
  GoRight,
  Noshot,
  Berserker,
};

using ActFactorSet = common::FlagSet<TActFactor>;
using AIFactorSet = common::FlagSet<TAIFactor>;

// One unit of the battle. Field order follows the record's traditional
// layout so that dumps and hashes read the same way everywhere.
struct TAct {
  std::string Name;
  std::int32_t TypeIndex = 0;
  std::int32_t Picture = 0;
  // Holds UnitState values. It is a signed byte so that it can hold stHeld.
  std::int8_t State = stEmpty;
  std::uint8_t AIRole = 0;
  std::uint8_t WreckShown = 0;
  std::int32_t X = 0, Y = 0;
  std::int32_t ActiveSince = 0;
  std::int32_t RefitFrame = 0;
  std::int32_t Vx = 0, Vy = 0;
  std::int32_t MoveVx = 0, MoveVy = 0;
  std::int32_t MaxSpeed = 0;
  std::int32_t StickX = 0, StickY = 0;
  std::int32_t GroundY = 0;
  std::int32_t StepX = 0;
  std::int32_t HitPoints = 0;
  std::int32_t RollGauge = 0;
  std::int32_t MaxHitPoints = 0;
  std::int32_t RollGaugeMax = 0;
  std::int32_t DamagedLevel = 0;
  long double RepairableDamage = 0;
  std::int32_t Fuel = 0;
  std::int32_t GunAmmo = 0;
  std::int32_t SubCount = 0;
  std::int32_t SubWeapon = 0;
  std::uint8_t SubWeaponId = 0;
  std::int32_t WreckFrames = 0;
  std::int32_t RollTimer = 0;
  // One entry per unit slot, so each of these arrays has kUnitSlots elements.
  std::array<std::int32_t, kUnitSlots> DX{};
  std::array<std::int32_t, kUnitSlots> CentreDX{};
  std::array<std::int32_t, kUnitSlots> DY{};
  std::array<std::int32_t, 5> Reloads{};
  std::uint8_t HostileToPlayer = 0;
  std::int32_t DropX = 0;
  std::int32_t ResetOnly = 0;  // cleared by ClearUnits, read by nothing
  std::int32_t Side = 0;
  std::int32_t Skill = 0;
  // Starts as kNoTarget, not 0, because 0 is the player's slot.
  std::int32_t TargetUnit = kNoTarget;
  std::int32_t GunnerTarget = 0;
  std::int32_t HeadOnPass = 0;
  std::int32_t Pursuers = 0;
  std::int32_t Turning = 0;
  std::int32_t Threat = 0;
  std::int32_t RunPhase = 0;
  std::int32_t ExitDirection = 0;
  std::int32_t Wandering = 0;
  std::int32_t AimOffset = 0;
  std::int32_t Returning = 0;
  std::int8_t Spacing = 0;
  std::uint8_t Faster = 0;
  std::uint8_t Outguns = 0;
  std::uint8_t MoreAgile = 0;
  std::uint8_t OutgunNotAgile = 0;
  std::uint8_t FasterNotAgile = 0;
  std::uint8_t GroundTarget = 0;
  std::uint8_t TargetAttacks = 0;
  std::int32_t PlayerDamage = 0;
  std::uint8_t EnemyFighterNear = 0;
  std::uint8_t Stalled = 0;
  std::uint8_t TargetLocked = 0;
  std::uint8_t Escaping = 0;
  std::int32_t ZoneLeft = 0, ZoneRight = 0;
  std::int32_t HalfWidth = 0, HalfHeight = 0;
  std::uint8_t FireRequest = 0;
  std::uint8_t SubRequest = 0;
  std::uint8_t RollRequest = 0;
  std::uint8_t JettisonRequest = 0;
  std::int32_t RollStep = 0;
  std::int32_t RollCost = 0;
  std::int32_t HitFlash = 0;
  ActFactorSet Factors;
  AIFactorSet AIFactors;
  // Aircraft get -1 or 1 from the map side. Surface units get 0 unless GoLeft or GoRight is set,
  // and 0 leaves their Vx at 0 in StartSurfaceUnit.
  std::int8_t Facing = 1;
  std::uint8_t Temperament = 0;
  long double SightAngle = 0;
  long double GunAngle = 0;
  // 1 is the opening wave. Activation holds or freezes units of any later wave.
  std::uint8_t Wave = 1;
  UnitSet Carried;
  std::int16_t CarrierUnit = 0;
  std::int16_t CaptureTarget = 0;
  // -1 marks a unit with no home base.
  std::int16_t HomeBase = -1;

  // The defaulted comparison checks every member in declaration order, including the three
  // 256-entry arrays, and compares the long double fields exactly.
  bool operator==(const TAct&) const = default;
};

}  // namespace avn::world
