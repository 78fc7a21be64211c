// The unit type catalogue: every kind of aircraft, vehicle, ship, gun,
// soldier and structure a battle can hold, built once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/ini_file.h"
#include "common/text_catalogue.h"
#include "common/unit_set.h"
#include "units/weapons.h"

namespace avn::units {

inline constexpr int kCatalogueSlots = 400;
// Stands for "no catalogue slot" wherever a slot index is stored.
inline constexpr int NoType = 999;

// First slot of each category range.
inline constexpr int kFighterBase = 0;
inline constexpr int kBomberBase = 150;
inline constexpr int kVehicleBase = 200;
inline constexpr int kShipBase = 250;
inline constexpr int kAntiAirBase = 280;
inline constexpr int kInfantryBase = 290;
inline constexpr int kStructureBase = 300;

enum class TypeFlag : int {
  Attacker = 0,
  GunAttacker = 1,
  Transport = 2,
  Vehicle = 3,
  Ship = 4,
  WaterStructure = 5,
  Airfield = 6,
  Command = 7,
  ObliqueGuns = 8,
  Supply = 9,
  AntiAir = 11,
  Tree = 12,
  TroopCarrier = 13,
  TorpedoCapable = 14,
  RocketCapable = 15,
  Runway = 16,
  IsBridge = 17,
  IsTrench = 18,
  Fortress = 19,
  Infantry = 20,
  NoDamagedLevel = 21,
  HeavyBomber = 22,
  NoRelocation = 24,
  Special = 25,
};
using TypeFlagSet = common::FlagSet<TypeFlag>;

// MoveClass values.
inline constexpr int kMoveFighter = 0;
inline constexpr int kMoveBomber = 1;
inline constexpr int kMoveStructure = 3;
inline constexpr int kMoveFixedGun = 6;
inline constexpr int kMoveSurface = 7;

// Role values (copied to a unit's AIRole at activation).
inline constexpr int kRoleFighter = 0;
inline constexpr int kRoleAntiAir = 1;
inline constexpr int kRoleSurface = 2;
inline constexpr int kRoleAttacker = 3;

struct TFig {
  std::string Name;
  std::string DisplayName;
  std::string Code;  // nation, kind, status, year (2 digits), variant
  int SpriteIndex = 0;
  int SheetPage = 0;
  int SheetY = 0;
  int TopSpeed = 0;
  int StallSpeed = 0;
  int AltitudeDrag = 0;
  int ClimbRating = 0;
  int CellWidth = 0;
  int Width = 0;
  int Height = 0;
  int Accel = 0;
  int ClimbAccel = 0;
  int DiveAccel = 0;
  int HitPoints = 0;
  int DamagedThreshold = 0;
  int Fuel = 0;
  int Armour = 0;
  int Agility = 0;
  int Grade = 0;
  int MaxDiveSpeed = 0;
  int MaxClimbSpeed = 0;
  std::array<int, 4> GunSlots{};
  int Ammo = 0;
  int BombCount = 0;
  std::array<std::string, 2> WeaponText;
  std::array<int, 10> Firepower{};
  int Role = 0;
  std::uint8_t DiveBomber = 0;
  std::uint8_t IsAircraft = 0;
  int MoveClass = 0;
  int HalfWidth = 0;
  int HalfHeight = 0;
  TypeFlagSet TypeFlags;
  std::uint8_t SpritePage = 0;
  int MaxGunDamage = 0;
  int MaxGunReach = 0;
  int TurnSpan = 0;
  int TurnSpanTime = 0;
  int TurnDrop = 0;
  int DrawLayer = 0;
  std::string Comment;
  std::array<int, 42> SubStock{};
  long double PhysLength = 0;
  long double PhysWeight = 0;
  long double PhysBombLoad = 0;
  std::string YearLabel;
  int ScoreValue = 0;
};

using UnitCatalogue = std::array<TFig, kCatalogueSlots>;

// The aircraft comments ("Comment" section of the comment file), looked up
// by type name; nothing found leaves the comment empty.
using CommentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Comments from the comment file "planecom.avn" (section "Comment"); the
// file must outlive the lookup. A missing file is simply an empty one.
CommentLookup PlaneComments(const common::IniFile& ini);

// Fills all 400 slots and their derived values. Needs the weapon table.
void BuildCatalogue(UnitCatalogue& catalogue, const WeaponTable& weapons,
                    const CommentLookup& comments = {});

// An aircraft's top speed is kept a whole number of throttle steps: the
// nearest multiple of `step`, a remainder of exactly half going down.
int NearestMultiple(int value, int step);

// Nations "JAGBSIEZ" by the kinds "FB" the player may fly.
inline constexpr std::string_view kNations = "JAGBSIEZ";
inline constexpr std::string_view kSelectableKinds = "FB";
inline constexpr int kSelectionSlots = 250;

struct SelectionLists {
  // The first Count[n][k] entries are slots, the rest NoType.
  std::array<std::array<std::array<int, kSelectionSlots>, 2>, 8> Entries{};
  std::array<std::array<int, 2>, 8> Count{};
};

// The year and production status of a type as `texts` shows them, made
// from its code: "19" and the two year digits, two blanks, the status
// ("1941  量産機"). `YearLabel` holds it with no translation.
std::string YearLabelIn(const TFig& type, const common::TextCatalogue& texts);

// Builds every YearLabel and the player's aircraft lists.
void BuildSelectionLists(UnitCatalogue& catalogue, SelectionLists& lists);

// Receives a mission error message, to be shown in the player's language;
// the battle set-up passes one so that a miss is reported, other callers
// look up silently.
using MissionErrorSink = std::function<void(const common::LocalText& message)>;

// First slot whose name equals `name` ignoring letter case; NoType when
// there is none or the name is empty.
int FindUnitType(const UnitCatalogue& catalogue, std::string_view name,
                 const MissionErrorSink& report = {});

// Letter case folded on ASCII letters only, so Japanese text is compared
// byte for byte.
bool SameTypeName(std::string_view a, std::string_view b);

}  // namespace avn::units
