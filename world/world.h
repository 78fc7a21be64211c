// The state of one battle: the unit table and the battle-wide values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/rng.h"
#include "common/unit_set.h"
#include "units/catalogue.h"
#include "world/act.h"
#include "world/camp.h"
#include "world/combat_state.h"
#include "world/message_list.h"

namespace avn::world {

// Ground and runways, carrier decks and the ceiling, in world y.
inline constexpr int kGroundY = 455;
inline constexpr int kDeckY = 443;
inline constexpr int kCeilingY = -480;
// How far beyond either end of the map a unit may go before it counts as gone.
inline constexpr int kAreaMargin = 960;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Holds about 900 KB (each record keeps its distances to every slot), so the
// owner allocates it once and reuses it from battle to battle.
struct World {
  std::array<TAct, kUnitSlots> Units{};
  // Indexed by side number.
  SideRecords Camps{};

  int CurrentMission = 0;
  int HighestUnit = -1;
  int CurrentUnit = 0;
  UnitSet Spawned;
  UnitSet PendingSpawn;
  ActFactorSet PlayerFactors;
  int BattleFrame = 0;
  int BattleOver = 0;
  int TimeResult = 0;
  std::uint8_t TimeOver = 0;
  // The total reward of the results screen when it was left; the play
  // records store it.
  int BattleTotal = 0;
  // Frames the results screen has run in this battle.
  int ResultsFrames = 0;
  // Set once the results screen has taken the player's aircraft off the
  // computer fighters' target list, where its loss is counted from.
  std::uint8_t PlayerUntargeted = 0;
  std::uint8_t NormalMode = 0;
  std::uint8_t EnemyNear = 0;
  int FireMode = 0;
  // Progress of the mission's scripted events; 0 when a battle starts.
  int EventState = 0;
  TAct LastDestroyed{};
  int CameraY = 0;
  int CameraDY = 0;
  int LookAhead = 0;
  int LookAheadDelta = 0;
  int ViewBottom = 0;
  int PlacementSide = kPlayerSide;
  int PlacementLevel = 0;
  int PlacementWave = 0;
  int PlacementDropX = 0;

  ProjectilePool Projectiles{};
  BattleCounters Counters;
  MessageList Messages;

  bool operator==(const World&) const = default;
};

// Empties every slot and resets the ten side records for the next battle
// or mission record run. Position, strength, fuel, ammunition, reloads and
// temperament are left alone: activation sets them before a slot is used
// again.
void ClearUnits(World& world);

// Empties the projectile pool, the player's tally and the message list and
// rewinds the mission's scripted events when a battle ends, so the next
// one starts with none of them.
void ClearCombatState(World& world);

// Posts a line to the message list (dropped when it repeats the newest
// line within 30 frames), or shows the big centre message, with the side
// emblem or event picture `picture` when `withPicture` is set.
void NewMessage(World& world, const common::LocalText& text, int colour, bool blink);
void NewMessage2(World& world, const common::LocalText& text, bool withPicture = false,
                 int picture = 0);

// The end of a battle: leaves the world exactly as a fresh run starts its
// first battle, every unit and side record and every battle-wide value
// back at its start. The mission chosen in the menus stays. The one place
// that clears what a battle leaves behind.
void ResetBattle(World& world);

// Resolves the type name of unit row `row` to its catalogue slot. On a miss
// the row keeps its previous slot and, when `report` is given (battle
// set-up), the miss is reported.
void NameToHimself(World& world, const units::UnitCatalogue& catalogue, int row,
                   const units::MissionErrorSink& report = {});

// An empty slot holds no unit and no wreck on show.
inline bool IsEmptySlot(const TAct& unit) {
  return unit.State == stEmpty && unit.WreckShown == 0;
}

// Whether the unit in `slot` stands on (or rides in) the unit its
// CarrierUnit names: it is in that unit's Carried set.
inline bool IsCarriedBy(const World& w, int slot) {
  const int carrier = w.Units[slot].CarrierUnit;
  if (carrier < 0 || carrier >= kUnitSlots) return false;
  return w.Units[carrier].Carried.contains(slot);
}

// Whole pixels to move this frame for a horizontal speed in hundredths:
// speed / 100 plus one more pixel in the direction of motion with the
// probability of the remainder. Always draws one number, so the sequence
// of draws does not depend on the speed.
int HorizontalStep(int speed, common::Rng& rng);

// The same for vertical speeds, except that speeds of 30 or less never get
// the extra pixel (aircraft in level flight do not jitter up and down).
int VerticalStep(int speed, common::Rng& rng);

// Whether x lies inside the battle area extended by kAreaMargin on each side.
inline bool InsideExtendedArea(int x, int mapWidth) {
  return x >= -kAreaMargin && x <= mapWidth + kAreaMargin;
}

// Screen position of a unit's top-left corner; the player's centre sits at
// screen x 320 + LookAhead.
inline int ScreenX(const TAct& unit, const TAct& player, int lookAhead) {
  return (unit.X - player.X) + kScreenWidth / 2 + lookAhead - player.HalfWidth;
}
inline int ScreenY(const TAct& unit, int cameraY) {
  const int y = unit.Y + cameraY + kScreenHeight;
  return unit.Factors.has(TActFactor::PassingBridge) ? y - 14 : y;
}

// The player's aircraft always occupies slot 0.
inline TAct& Player(World& world) {
  return world.Units[0];
}
inline const TAct& Player(const World& world) {
  return world.Units[0];
}

// The unit's type; a stray type index reads as an empty type. Inline: the
// per-frame update looks up every unit's type.
inline const units::TFig& TypeOf(const units::UnitCatalogue& catalogue, const TAct& unit) {
  static const units::TFig kNoType{};
  if (unit.TypeIndex < 0 || unit.TypeIndex >= units::kCatalogueSlots) return kNoType;
  return catalogue[unit.TypeIndex];
}

}  // namespace avn::world
