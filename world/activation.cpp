/*
 * Brings a unit slot into the battle. ActivateUnit derives strength, fuel, gun ammunition and
 * sub-weapon from the catalogue type and the unit's factors. It then hands off to an aircraft or
 * surface path that places the unit and enters it into its side's records. A side's own record
 * holds its counts, and the opposing record lists the same units as enemies. CountUnitsInCombat
 * refreshes the in-combat counts afterwards, and CheckSideInvariants checks those lists and
 * counts. Terrain, labels and pictures go through ctx.hooks.
 */
#include "world/activation.h"

#include <algorithm>
#include <cmath>

namespace avn::world {

namespace {

using units::TFig;
using units::TypeFlag;

// Strength, roll energy, fuel and heights at activation.
constexpr int kRollGauge = 260;
// Added to the type's fuel unless the unit has LessFuel.
constexpr int kExtraFuel = 5000;
constexpr int kAircraftGroundCentre = 451;
constexpr int kAircraftDeckCentre = 439;
constexpr int kSurfaceFoot = 461;
constexpr int kRunwayY = 458;
// Zone and Active defenders stay within this distance of where they start. A unit at X 1000 is
// limited to 680 through 1320, and the terrain run can narrow that further.
constexpr int kDefenceHalfZone = 320;
// Pictures of the side labels.
constexpr int kAircraftLabelBase = 2800;
constexpr int kFriendLabel = 3037;
constexpr int kEnemyLabel = 3036;

// Record s counts the units of side s; record 3 - s lists them as enemies.
struct SideRecordsOf {
  // Either both pointers are set or neither is, because RecordsOf fills them together. That is why
  // the code tests rec.own and then dereferences rec.listing.
  TCamp* own = nullptr;
  TCamp* listing = nullptr;
};

SideRecordsOf RecordsOf(World& world, int side) {
  if (!HasSideRecords(side)) return {};
  return {&world.Camps[side], &world.Camps[ListingSide(side)]};
}

// Inclusive range 0 to mapWidth - 1. A map width of 0 leaves no x inside.
bool InsideMap(int x, int mapWidth) {
  return x >= 0 && x <= mapWidth - 1;
}

void ActivateAircraft(ActivationContext& ctx, int slot, const TFig& t, SideRecordsOf rec) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];

  // The aircraft faces toward the map centre. With mapWidth 4000 and X 3000, toCentre is -1000,
  // giving -1, and a unit exactly at the centre faces 1. GoRight is applied last, so it wins if
  // both factors are set.
  const int toCentre = ctx.mapWidth / 2 - u.X;
  u.Facing = toCentre < 0 ? -1 : 1;
  if (u.AIFactors.has(TAIFactor::GoLeft)) u.Facing = -1;
  if (u.AIFactors.has(TAIFactor::GoRight)) u.Facing = 1;

  if (t.TypeFlags.has(TypeFlag::ObliqueGuns)) {
    u.AIFactors.add(TAIFactor::ICOnly);
    u.AIFactors.add(TAIFactor::NoStrafe);
  }
  // In NormalMode 0, units not on the player's side lose one skill point, but never drop below 1.
  // Skill 1 stays 1.
  if (w.NormalMode == 0 && u.Side != kPlayerSide) u.Skill = std::max(u.Skill - 1, 1);
  u.RollCost = t.TopSpeed / 10;

  // A later-wave aircraft is counted as waiting. Inside the map it is frozen. Outside the map it
  // is held and loses InitOnBase.
  if (u.Wave > 1) {
    if (rec.listing) rec.listing->EnemyWaiting.add(slot);
    if (rec.own) ++rec.own->Waiting;
    u.Y = ctx.rng.below(200);
    if (InsideMap(u.X, ctx.mapWidth)) {
      u.AIFactors.add(TAIFactor::freeze);
      if (rec.listing) rec.listing->EnemyFrozen.add(slot);
    } else {
      u.State = stHeld;
      u.Factors.remove(TActFactor::InitOnBase);
    }
  }

  const int halfPicture = t.Height / 2;
  switch (u.State) {
    case stFlying: {
      // Each carried sub-weapon slows the start. TopSpeed 20 with drag 1, two sub-weapons and
      // Accel 1 gives 18. This relies on ActivateUnit setting SubWeapon and SubCount before it
      // calls this function.
      u.Y = ctx.rng.below(200) - 100;
      const int drag = ctx.weapons[u.SubWeapon].Drag;
      u.Vx = u.Facing * (t.TopSpeed - drag * u.SubCount * t.Accel);
      break;
    }
    case stOnGround: u.Y = kAircraftGroundCentre - halfPicture; break;
    case stOnDeck: u.Y = kAircraftDeckCentre - halfPicture; break;
    default: break;
  }

  // A frozen aircraft is grounded whatever its earlier state. Only wave 1 is counted here, because
  // later waves were already counted in the wave branch above.
  if (u.AIFactors.has(TAIFactor::freeze)) {
    u.State = stGround;
    u.Vx = 0;
    u.Y = kAircraftGroundCentre - halfPicture;
    if (u.Wave == 1 && rec.own) {
      rec.listing->EnemyWaiting.add(slot);
      ++rec.own->Waiting;
      rec.listing->EnemyFrozen.add(slot);
      rec.listing->EnemyFrozenFromStart.add(slot);
    }
  } else if (u.State > 0 && rec.own) {
    if (t.Role == units::kRoleFighter) {
      rec.listing->EnemyFighters.add(slot);
      ++rec.own->FightersAlive;
      ++rec.own->FightersTotal;
    } else if (t.Role == units::kRoleAttacker) {
      rec.listing->EnemyBombers.add(slot);
      ++rec.own->BombersAlive;
      ++rec.own->BombersTotal;
    }
  }

  u.GroundY = kAircraftGroundCentre - halfPicture;
  ctx.hooks.ShowSideLabel(slot, u.TypeIndex + kAircraftLabelBase);
  u.HostileToPlayer = u.Side > 0 && u.Side != kPlayerSide ? 1 : 0;
}

void ActivateSurfaceUnit(ActivationContext& ctx, int slot, const TFig& t, SideRecordsOf rec) {
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const bool airborne = u.Factors.has(TActFactor::AirBorne);

  if (!airborne) ctx.hooks.RelocateToTerrain(slot);

  SetUpSurfaceZone(ctx, slot);

  // The unit's foot rests on kSurfaceFoot. A 32-high vehicle gets Y 429.
  if (!airborne) u.Y = kSurfaceFoot - t.Height;
  // Sets Facing and Vx. State is set to stGround only afterwards, and the wave check below may
  // change it to stHeld.
  StartSurfaceUnit(w, ctx.catalogue, slot);
  ctx.hooks.ShowSideLabel(slot, u.Side == kPlayerSide ? kFriendLabel : kEnemyLabel);
  u.State = stGround;

  // A runway is ground to land on, not a unit to fight.
  if (t.TypeFlags.has(TypeFlag::Runway)) {
    u.Y = kRunwayY;
    return;
  }

  // Runways return earlier, so they never join the enemy lists.
  if (rec.listing) rec.listing->EnemyGround.add(slot);
  if (u.Wave > 1) {
    if (InsideMap(u.X, ctx.mapWidth)) {
      u.AIFactors.add(TAIFactor::freeze);
    } else {
      u.State = stHeld;
      if (rec.listing) rec.listing->EnemyWaiting.add(slot);
      if (rec.own) ++rec.own->Waiting;
    }
  }
  // Held units and units with no side records are entered later or never.
  if (u.State == stHeld || !rec.own) return;

  EnterGroundUnit(*rec.own, *rec.listing, t, slot);
}

}  // namespace

// Limits a surface unit to the terrain run under it, less its width. A run from 100 to 900 with
// Width 64 gives 100 to 836. Defenders are narrowed further, NoL keeps the left edge at least 1,
// and NoR keeps the right edge at most mapWidth - 1. It must run after the unit's X is final.
void SetUpSurfaceZone(ActivationContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  TAct& u = ctx.world.Units[slot];
  const TFig& t = TypeOf(ctx.catalogue, u);
  const SideRecordsOf rec = RecordsOf(ctx.world, u.Side);
  const TerrainSpan run = ctx.hooks.TerrainRunAt(u.X);
  u.ZoneLeft = run.First;
  u.ZoneRight = run.Last - t.Width;
  if (u.AIFactors.has(TAIFactor::ZoneDefense) || u.AIFactors.has(TAIFactor::ActiveDefense)) {
    u.ZoneLeft = std::max(u.ZoneLeft, u.X - kDefenceHalfZone);
    u.ZoneRight = std::min(u.ZoneRight, u.X + kDefenceHalfZone);
  }
  if (rec.own) {
    if (rec.own->Escape.has(TCampEscFactor::NoL)) u.ZoneLeft = std::max(u.ZoneLeft, 1);
    if (rec.own->Escape.has(TCampEscFactor::NoR)) {
      u.ZoneRight = std::min(u.ZoneRight, ctx.mapWidth - 1);
    }
  }
}

void ActivateUnit(ActivationContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const TFig& t = TypeOf(ctx.catalogue, u);
  const SideRecordsOf rec = RecordsOf(w, u.Side);

  // CinematicStar triples maximum strength, but not the HalfHP or QuartHP values.
  const int multiplier = u.Factors.has(TActFactor::CinematicStar) ? 3 : 1;
  u.HostileToPlayer = 0;
  // Fielded includes held (carried) units, because this runs before the inactive early return. It
  // leaves out side 0 and any type named AirPort.
  if (u.State != stEmpty && u.Side > 0 && t.Name != "AirPort" && rec.own) ++rec.own->Fielded;
  u.HalfWidth = t.HalfWidth;
  u.HalfHeight = t.HalfHeight;

  // An empty slot, or troops still carried by a ship or transport.
  if (u.State <= stEmpty) {
    if (u.Factors.has(TActFactor::AlreadyDead)) {
      ctx.hooks.RelocateToTerrain(slot);
      w.HighestUnit = std::max(w.HighestUnit, slot);
    }
    u.HitPoints = 0;
    u.State = stEmpty;
    u.Facing = 1;
    return;
  }

  // Both are set to the same frame, so refit timing starts at activation.
  u.ActiveSince = u.RefitFrame = w.BattleFrame;
  w.Spawned.add(slot);
  u.Temperament = static_cast<std::uint8_t>(ctx.rng.below(10));
  w.HighestUnit = std::max(w.HighestUnit, slot);

  // Aircraft frozen by their wave later on keep their sub-weapons.
  if (u.AIFactors.has(TAIFactor::freeze)) u.Factors.add(TActFactor::Nobomb);

  // The maximum is twice the type's HitPoints. For slot 0 it is scaled by playerDurability,
  // truncated, and then raised by half in NormalMode 0. HitPoints 50 with durability 1.25 gives
  // 100, then 125, then 187.
  int h = multiplier * 2 * t.HitPoints;
  if (slot == 0) {
    h = static_cast<int>(std::trunc(ctx.playerDurability * h));
    if (w.NormalMode == 0) h = h * 3 / 2;
  }
  u.MaxHitPoints = h;
  u.HitPoints = h;
  if (u.Factors.has(TActFactor::HalfHP)) {
    u.HitPoints = t.HitPoints;
  } else if (u.Factors.has(TActFactor::QuartHP)) {
    u.HitPoints = t.HitPoints / 2;
  }

  // A zero type threshold becomes two fifths of the maximum unless NoDamagedLevel is set. A
  // maximum of 200 gives 80.
  u.DamagedLevel = t.DamagedThreshold;
  if (u.DamagedLevel == 0 && !t.TypeFlags.has(TypeFlag::NoDamagedLevel)) {
    u.DamagedLevel = u.MaxHitPoints * 2 / 5;
  }
  u.RollGauge = u.RollGaugeMax = kRollGauge;
  u.AIRole = static_cast<std::uint8_t>(t.Role);

  // Merged before the mission rules and the fuel and weapon choices, so player factors affect all
  // of them.
  if (slot == 0) u.Factors |= w.PlayerFactors;

  const bool attacker = t.TypeFlags.has(TypeFlag::Attacker);
  if (ctx.missionType == 1) {
    if (u.Side == 1) u.Factors.add(TActFactor::LessFuel);
    if (u.Side == 2 && !attacker) u.Factors.add(TActFactor::Nobomb);
  } else if (ctx.missionType == 2) {
    if (u.Side == 1 && slot != 0 && !attacker && !u.Factors.has(TActFactor::HaveRocket) &&
        !u.Factors.has(TActFactor::HaveRPack)) {
      u.Factors.add(TActFactor::Nobomb);
    }
    if (u.Side == 2) u.Factors.add(TActFactor::LessFuel);
  }

  u.Fuel = u.Factors.has(TActFactor::LessFuel) ? t.Fuel : t.Fuel + kExtraFuel;

  // Later lines override earlier ones: RPack beats Torpedo, which beats Rocket, which beats the
  // move-class default. Other move classes keep their existing SubWeaponId.
  if (t.MoveClass == units::kMoveFighter) u.SubWeaponId = units::kWeaponApBomb;
  if (t.MoveClass == units::kMoveBomber) u.SubWeaponId = units::kWeaponBomb;
  if (u.Factors.has(TActFactor::HaveRocket)) u.SubWeaponId = units::kWeaponRocket;
  if (u.Factors.has(TActFactor::HaveTorpedo)) u.SubWeaponId = units::kWeaponTorpedo;
  if (u.Factors.has(TActFactor::HaveRPack)) u.SubWeaponId = units::kWeaponRepairPack;
  u.SubWeapon = u.SubWeaponId;

  u.GunAmmo = u.Factors.has(TActFactor::Nogun) ? 0 : t.Ammo;
  // With Nobomb, SubCount is 0. Otherwise it is the type's stock of the chosen sub-weapon.
  u.SubCount = u.Factors.has(TActFactor::Nobomb) ? 0 : t.SubStock[u.SubWeapon];
  u.Picture = t.SpriteIndex;

  if (t.IsAircraft) {
    ActivateAircraft(ctx, slot, t, rec);
  } else {
    ActivateSurfaceUnit(ctx, slot, t, rec);
  }

  if (u.Factors.has(TActFactor::Target) && rec.own) {
    rec.listing->EnemyTargets.add(slot);
    ++rec.own->TargetsTotal;
    ++rec.own->TargetsAlive;
  }

  ctx.hooks.ChooseRadarMark(slot);
  ctx.hooks.SetPictureLayer(slot, t.DrawLayer);
  // GetRX is called with CurrentUnit set to this slot, and the previous value is restored
  // afterwards. The player (slot 0) is placed through a separate hook instead.
  if (slot > 0) {
    const int current = w.CurrentUnit;
    w.CurrentUnit = slot;
    GetRX(w, 0);
    ctx.hooks.PlaceOnScreen(slot);
    w.CurrentUnit = current;
  } else {
    ctx.hooks.PlacePlayerPicture();
  }
}

// Facing 0 unless GoLeft or GoRight is set, so only units with one of those factors start moving,
// at Vx of plus or minus the type's Accel.
void StartSurfaceUnit(World& world, const units::UnitCatalogue& catalogue, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  TAct& u = world.Units[slot];
  u.Facing = 0;
  if (u.AIFactors.has(TAIFactor::GoLeft)) u.Facing = -1;
  if (u.AIFactors.has(TAIFactor::GoRight)) u.Facing = 1;
  u.Vx = u.Facing * TypeOf(catalogue, u).Accel;
}

// Starts both camps from their alive counts. It then subtracts each flying fighter or attacker
// with a nonzero ExitDirection and zero Wandering, scanning slots up to HighestUnit (at most 255).
void CountUnitsInCombat(World& world, const units::UnitCatalogue& catalogue) {
  for (int side : {1, 2}) {
    TCamp& c = world.Camps[side];
    c.FightersInCombat = c.FightersAlive;
    c.BombersInCombat = c.BombersAlive;
  }
  const int last = std::min(world.HighestUnit, kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const TAct& u = world.Units[i];
    if (u.State != stFlying || u.ExitDirection == 0 || u.Wandering != 0) continue;
    // Only the two camps' counts are refreshed; lowering any other record's
    // would make it drift further every 30 frames.
    if (u.Side != 1 && u.Side != 2) continue;
    TCamp& c = world.Camps[u.Side];
    const int role = TypeOf(catalogue, u).Role;
    if (role == units::kRoleFighter) --c.FightersInCombat;
    if (role == units::kRoleAttacker) --c.BombersInCombat;
  }
}

namespace {

struct NamedSet {
  const char* name;
  const UnitSet TCamp::*set;
};

// Order matters: CheckSideInvariants uses entries 3 to 6 as the groups that must also appear in
// EnemyGround.
constexpr NamedSet kSets[] = {
    {"EnemyFighters", &TCamp::EnemyFighters},
    {"EnemyBombers", &TCamp::EnemyBombers},
    {"EnemyGround", &TCamp::EnemyGround},
    {"EnemyVehicles", &TCamp::EnemyVehicles},
    {"EnemyShips", &TCamp::EnemyShips},
    {"EnemyCommand", &TCamp::EnemyCommand},
    {"EnemyWaterStructures", &TCamp::EnemyWaterStructures},
    {"EnemyAboard", &TCamp::EnemyAboard},
    {"EnemyWaiting", &TCamp::EnemyWaiting},
    {"EnemyTargets", &TCamp::EnemyTargets},
    {"EnemyFrozen", &TCamp::EnemyFrozen},
};

struct AliveTotal {
  const char* name;
  std::int32_t TCamp::*alive;
  std::int32_t TCamp::*total;
};

constexpr AliveTotal kAliveTotals[] = {
    {"Fighters", &TCamp::FightersAlive, &TCamp::FightersTotal},
    {"Bombers", &TCamp::BombersAlive, &TCamp::BombersTotal},
    {"Ground", &TCamp::GroundAlive, &TCamp::GroundTotal},
    {"Vehicles", &TCamp::VehiclesAlive, &TCamp::VehiclesTotal},
    {"Ships", &TCamp::ShipsAlive, &TCamp::ShipsTotal},
    {"Command", &TCamp::CommandAlive, &TCamp::CommandTotal},
    {"WaterStructures", &TCamp::WaterStructuresAlive, &TCamp::WaterStructuresTotal},
    {"Targets", &TCamp::TargetsAlive, &TCamp::TargetsTotal},
};

std::string Where(int record, int slot) {
  return "record " + std::to_string(record) + ", slot " + std::to_string(slot) + ": ";
}

}  // namespace

// Returns one message per broken rule, and an empty vector when all hold. A slot may be in at most
// one of fighters, bombers and ground. Vehicles, ships, command and water structures must also be
// in EnemyGround. Every listed unit must be of the side that lists in this record. Counters must
// not be negative, and alive counts must not exceed totals. A sample message is "record 1, slot 5:
// in EnemyShips but not in EnemyGround".
std::vector<std::string> CheckSideInvariants(const World& world) {
  std::vector<std::string> broken;
  for (int r = 0; r < kSideRecords; ++r) {
    const TCamp& c = world.Camps[r];
    for (int slot = 0; slot < kUnitSlots; ++slot) {
      const int classes = int{c.EnemyFighters.contains(slot)} + int{c.EnemyBombers.contains(slot)} +
                          int{c.EnemyGround.contains(slot)};
      if (classes > 1) {
        broken.push_back(Where(r, slot) + "in more than one of fighters, bombers, ground");
      }
      for (const NamedSet& s : {kSets[3], kSets[4], kSets[5], kSets[6]}) {
        if ((c.*s.set).contains(slot) && !c.EnemyGround.contains(slot)) {
          broken.push_back(Where(r, slot) + "in " + s.name + " but not in EnemyGround");
        }
      }
      for (const NamedSet& s : kSets) {
        if (!(c.*s.set).contains(slot)) continue;
        const int side = world.Units[slot].Side;
        // A listed unit whose side has no records, or whose side lists in another record, breaks
        // the rule.
        if (!HasSideRecords(side) || ListingSide(side) != r) {
          broken.push_back(Where(r, slot) + "in " + s.name + " but of side " +
                           std::to_string(side));
        }
      }
    }
    for (const CampCounter& n : kCampCounters) {
      if (c.*n.value < 0) {
        broken.push_back("record " + std::to_string(r) + ": " + n.name + " is " +
                         std::to_string(c.*n.value));
      }
    }
    for (const AliveTotal& a : kAliveTotals) {
      if (c.*a.alive > c.*a.total) {
        broken.push_back("record " + std::to_string(r) + ": " + a.name + "Alive " +
                         std::to_string(c.*a.alive) + " above " + a.name + "Total " +
                         std::to_string(c.*a.total));
      }
    }
  }
  return broken;
}

}  // namespace avn::world
