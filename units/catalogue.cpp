/*
 * Fills the 400-slot unit catalogue from the data rows, one category at a time, then derives the
 * values the game uses (sizes, speeds, firepower, draw layers, stocks, score) and builds the
 * player's aircraft selection lists. Each Write function copies one data table into its slots. The
 * pass after it fills that category's whole range, empty slots included. Later passes read what
 * earlier ones wrote, so BuildCatalogue's order must be kept. Name lookups ignore case on ASCII
 * letters only, and year labels are made from the third to sixth code characters.
 */
#include "units/catalogue.h"

#include <algorithm>
#include <cmath>

#include "common/text_catalogue.h"
#include "units/type_rows.h"

namespace avn::units {

namespace {

using common::N_;

// Put in an aircraft's second armament line when its row gives none.
constexpr const char* kNoSecondArmament = N_("――――――――");

void WriteAircraft(UnitCatalogue& cat) {
  for (const data::AircraftRow& r : data::Aircraft()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    f.Code = r.code;
    f.TopSpeed = r.topSpeed;
    f.StallSpeed = r.stallSpeed;
    f.ClimbRating = r.climbRating;
    f.Width = r.width;
    f.Accel = r.accel;
    f.HitPoints = r.hitPoints;
    f.Fuel = r.fuel;
    f.Armour = r.armour;
    f.Agility = r.agility;
    f.Grade = r.grade;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
    f.BombCount = r.bombs;
    f.WeaponText = {r.text1, r.text2};
    f.DiveBomber = static_cast<std::uint8_t>(r.diveBomber);
    f.TypeFlags = r.flags;
    f.SpritePage = static_cast<std::uint8_t>(r.spritePage);
  }
}

// Derives fighter-range values for every slot from kFighterBase up to kBomberBase, whether named
// or not; each gun slot value indexes the weapon table.
void FighterPass(UnitCatalogue& cat, const WeaponTable& weapons, const CommentLookup& comments) {
  for (int s = kFighterBase; s < kBomberBase; ++s) {
    TFig& f = cat[s];
    if (comments && !f.Name.empty()) {
      if (std::optional<std::string> text = comments(f.Name)) f.Comment = std::move(*text);
    }
    f.IsAircraft = 1;
    f.MoveClass = kMoveFighter;
    f.SpriteIndex = s;
    // Fighter sprites are square: Height copies Width, and both halves are Width / 2 rounded down,
    // so a width of 35 gives 17.
    f.Height = f.Width;
    f.HalfWidth = f.HalfHeight = f.Width / 2;
    if (f.WeaponText[1].empty()) f.WeaponText[1] = kNoSecondArmament;
    if (f.TypeFlags.has(TypeFlag::Attacker)) f.Role = kRoleAttacker;
    // Page 30 is the default for fighters whose row gives no sprite page.
    if (f.SpritePage == 0) f.SpritePage = 30;

    // Firepower[step] is the sum, over guns with positive damage, of (2·Damage − step −
    // 5)·200/Reload, so it falls as step grows. One gun with Damage 10 and Reload 40 gives
    // 15·200/40 = 75 at step 0 and 6·200/40 = 30 at step 9.
    for (int step = 0; step < 10; ++step) {
      for (int g : f.GunSlots) {
        const TBulS& w = weapons[g];
        if (w.Damage <= 0) continue;
        f.Firepower[step] += (2 * w.Damage - step - 5) * 200 / w.Reload;
      }
    }
    // Reach is bullet speed times life, so Speed 30 and Life 20 give 600; both maxima start from
    // zero.
    for (int g : f.GunSlots) {
      const TBulS& w = weapons[g];
      f.MaxGunDamage = std::max(f.MaxGunDamage, w.Damage);
      f.MaxGunReach = std::max(f.MaxGunReach, w.Speed * w.Life);
    }
  }
}

void WriteBombers(UnitCatalogue& cat) {
  for (const data::BomberRow& r : data::Bombers()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    f.Code = r.code;
    f.TopSpeed = r.topSpeed;
    f.StallSpeed = r.stallSpeed;
    f.ClimbRating = r.climbRating;
    f.Accel = r.accel;
    f.HitPoints = r.hitPoints;
    f.Fuel = r.fuel;
    f.Armour = r.armour;
    f.Agility = r.agility;
    f.Grade = r.grade;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
    f.BombCount = r.bombs;
    f.WeaponText = {r.text1, r.text2};
    f.TypeFlags = r.flags;
    // A zero length or weight in the row becomes 64 or 10000; BomberPass sizes the sprite from the
    // length.
    f.PhysLength = r.length == 0 ? 64 : r.length;
    f.PhysWeight = r.weight == 0 ? 10000 : r.weight;
    f.PhysBombLoad = r.bombLoad;
  }
}

void BomberPass(UnitCatalogue& cat) {
  for (int s = kBomberBase; s < kVehicleBase; ++s) {
    TFig& f = cat[s];
    f.TypeFlags.add(TypeFlag::Attacker);
    // Width grows by 4 for each length unit above 16, with a floor of 64, and height is half the
    // width. Length 20 gives 80 by 40, and the default length 64 gives 256 by 128.
    f.Width = std::max(64, static_cast<int>(std::trunc((f.PhysLength - 16) * 4)) + 64);
    f.Height = f.Width * 32 / 64;
    f.IsAircraft = 1;
    f.MoveClass = kMoveBomber;
    f.Role = kRoleAttacker;
    f.SpriteIndex = s - kBomberBase;
    f.HalfWidth = f.Width / 2;
    f.HalfHeight = f.Height / 2;
    f.SpritePage = 31;
  }
}

// Covers fighters and bombers together, so it must run after BomberPass has set the bomber
// MoveClass that chooses the draw layer.
void AircraftPass(UnitCatalogue& cat) {
  for (int s = kFighterBase; s < kVehicleBase; ++s) {
    TFig& f = cat[s];
    f.DrawLayer = f.MoveClass == kMoveBomber ? 17 : 18;
    // Uses the top speed before it is rounded below: TopSpeed 600 with ClimbRating 2 gives 600 −
    // 600·10/20 = 300.
    f.AltitudeDrag = f.TopSpeed - f.TopSpeed * (3 * f.ClimbRating + 4) / 20;
    f.ClimbAccel = (f.Accel + 13) / 2;
    f.DiveAccel = f.DiveBomber ? 2 * f.ClimbAccel : f.ClimbAccel;

    // A type without positive Accel keeps its top speed unrounded, and its turn and dive values
    // stay at zero.
    if (f.Accel > 0) {
      // With StallSpeed 200, Accel 5 and so DiveAccel 9: TurnSpan 80, TurnSpanTime 80·5/9 = 44,
      // and TurnDrop (5/9 + 1)·80·80·5/2/100, truncated to 248. Accel > 0 makes ClimbAccel at
      // least (1+13)/2 = 7, so these divisions never divide by zero.
      f.TurnSpan = f.StallSpeed * 2 / f.Accel;
      f.TurnSpanTime = f.TurnSpan * 5 / f.DiveAccel;
      const double span = f.TurnSpan;
      f.TurnDrop = static_cast<int>((5.0 / f.DiveAccel + 1) * span * span * 5 / 2 / 100);

      f.TopSpeed = NearestMultiple(f.TopSpeed, f.Accel);

      // With DiveBomber set, d is at least 500, so TopSpeed 400 gives MaxDiveSpeed 750 and
      // MaxClimbSpeed −333. Other types scale the top speed clamped to 500..750 by armour and
      // climb rating: c 600 and Armour 2 give (12+76)·600/100 = 528.
      if (f.DiveBomber) {
        const int d = std::max(500, f.TopSpeed);
        f.MaxDiveSpeed = static_cast<int>(d * 1.5);
        f.MaxClimbSpeed = static_cast<int>(-d / 1.5);
      } else {
        const int c = std::clamp(f.TopSpeed, 500, 750);
        f.MaxDiveSpeed = (6 * f.Armour + 76) * c / 100;
        f.MaxClimbSpeed = -((6 * f.ClimbRating + 76) * c / 100);
      }
    }

    // Torpedoes are half the bomb count, capped at 4: 10 bombs give 4, and 3 give 1. Rockets are
    // the bombs plus 3. Every slot in the range, even an empty one, gets one repair pack.
    f.SubStock[kWeaponApBomb] = f.BombCount;
    f.SubStock[kWeaponBomb] = f.BombCount;
    f.SubStock[kWeaponTorpedo] =
        f.TypeFlags.has(TypeFlag::TorpedoCapable) ? std::min(4, f.BombCount / 2) : 0;
    f.SubStock[kWeaponRocket] = f.TypeFlags.has(TypeFlag::RocketCapable) ? f.BombCount + 3 : 0;
    f.SubStock[kWeaponRepairPack] = 1;

    // Grade 2 scores 3·3·100 + 900 = 1800; grade 0 scores 1000.
    f.ScoreValue = (f.Grade + 1) * (f.Grade + 1) * 100 + 900;
  }
}

void WriteVehicles(UnitCatalogue& cat) {
  for (const data::VehicleRow& r : data::Vehicles()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    f.Code = r.code;
    f.TopSpeed = r.topSpeed;
    f.StallSpeed = r.stallSpeed;
    f.CellWidth = r.cellWidth;
    f.Width = r.width;
    f.Accel = r.accel;
    f.HitPoints = r.hitPoints;
    f.Armour = r.armour;
    f.Grade = r.grade;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
    f.TypeFlags = r.flags;
  }
}

void VehiclePass(UnitCatalogue& cat) {
  for (int s = kVehicleBase; s < kShipBase; ++s) {
    TFig& f = cat[s];
    f.MoveClass = kMoveSurface;
    f.Role = kRoleSurface;
    f.Height = 32;
    // WriteVehicles doesn't set SpriteIndex, so the slot's offset from kVehicleBase is used unless
    // the index is already nonzero.
    if (f.SpriteIndex == 0) f.SpriteIndex = s - kVehicleBase;
    f.TypeFlags.add(TypeFlag::Vehicle);
  }
}

void WriteShips(UnitCatalogue& cat) {
  for (const data::ShipRow& r : data::Ships()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    f.SpriteIndex = r.slot - kShipBase;
    f.TopSpeed = r.topSpeed;
    f.StallSpeed = r.stallSpeed;
    f.CellWidth = r.cellWidth;
    f.Width = r.width;
    f.Height = r.height;
    f.Accel = r.accel;
    f.HitPoints = r.hitPoints;
    f.Armour = r.armour;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
    f.TypeFlags = r.flags;
  }
}

// Ship cells lie one under the other in slot order.
void ShipPass(UnitCatalogue& cat) {
  for (int s = kShipBase; s < kAntiAirBase; ++s) {
    TFig& f = cat[s];
    f.MoveClass = kMoveSurface;
    f.Role = kRoleSurface;
    // The first ship keeps the SheetPage and SheetY it was reset to, since WriteShips sets
    // neither. Each later ship starts under the one before it, so a first ship of height 40 puts
    // the second at SheetY 40. This needs every ship height written first and the loop to run
    // upward.
    if (s > kShipBase) {
      const TFig& prev = cat[s - 1];
      f.SheetPage = prev.SheetPage;
      f.SheetY = prev.SheetY + prev.Height;
    }
  }
}

void WriteInfantry(UnitCatalogue& cat) {
  for (const data::InfantryRow& r : data::InfantryTypes()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    f.Code = r.code;
    f.SpriteIndex = r.slot - kInfantryBase;
    f.TopSpeed = r.topSpeed;
    f.HitPoints = r.hitPoints;
    f.Grade = r.grade;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
  }
}

void InfantryPass(UnitCatalogue& cat) {
  for (int s = kInfantryBase; s < kStructureBase; ++s) {
    TFig& f = cat[s];
    f.MoveClass = kMoveSurface;
    f.Role = kRoleSurface;
    f.Width = f.CellWidth = f.Height = 16;
    f.StallSpeed = f.TopSpeed;
    f.Accel = 9;
    // Replaces every flag set before rather than adding to them.
    f.TypeFlags = {TypeFlag::Infantry, TypeFlag::NoDamagedLevel};
  }
}

void WriteFixed(UnitCatalogue& cat) {
  for (const data::FixedRow& r : data::FixedTypes()) {
    TFig& f = cat[r.slot];
    f.Name = r.name;
    f.DisplayName = r.displayName;
    // Slots from kStructureBase count from there, the others from kAntiAirBase: slot 305 gets 5,
    // slot 283 gets 3.
    f.SpriteIndex = r.slot - (r.slot >= kStructureBase ? kStructureBase : kAntiAirBase);
    f.SheetPage = r.sheetPage;
    f.SheetY = r.sheetY;
    f.CellWidth = r.cellWidth;
    f.Width = r.width;
    f.Height = r.height;
    f.HitPoints = r.hitPoints;
    f.Armour = r.armour;
    f.GunSlots = r.guns;
    f.Ammo = r.ammo;
    f.WeaponText[0] = r.text1;
    f.MoveClass = r.moveClass;
    f.Role = r.role;
    f.TypeFlags = r.flags;
  }
}

void SurfacePass(UnitCatalogue& cat, const WeaponTable& weapons) {
  // Covers every slot from kVehicleBase to the end, so it must run after all the surface tables
  // are written. Taller types draw on lower layers: a mover of height 32 gets 20 − 3 = 17.
  for (int s = kVehicleBase; s < kCatalogueSlots; ++s) {
    TFig& f = cat[s];
    const bool mover = f.TypeFlags.has(TypeFlag::Vehicle) || f.TypeFlags.has(TypeFlag::Ship) ||
                       f.TypeFlags.has(TypeFlag::Infantry) || f.MoveClass == kMoveFixedGun;
    if (mover) {
      f.DrawLayer = 20 - f.Height / 10;
      // A mover's first armament line becomes the name of the weapon in its second gun slot.
      f.WeaponText[0] = weapons[f.GunSlots[1]].Name;
    } else {
      f.DrawLayer = (f.TypeFlags.has(TypeFlag::Tree) ? 18 : 17) - f.Height / 10;
    }
    f.IsAircraft = 0;
    f.HalfWidth = f.Width / 2;
    f.HalfHeight = f.Height / 2;
  }
}

// Only A to Z change; the bytes of multibyte text lie outside that range and pass through
// unchanged.
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "  量産機" and the like, by the status letter (third code character).
// The Japanese labels are padded to one width for the fixed-pitch font.
const char* StatusLabel(char status) {
  switch (status) {
    case 'C': return N_("  量産機");
    case 'F': return N_("少数生産機");
    case 'T': return N_("  試作機");
    case 'U': return N_("大戦未投入");
    case 'X': return N_("開発中止機");
    case 'I': return N_("　架空機　");
    default: return "";
  }
}

// The year-and-variant number of a code ("JFC411" -> 411).
int YearVariant(const std::string& code) {
  int n = 0;
  // Reads at most the three characters after the status letter and stops at the first non-digit:
  // "JFC41A" gives 41, and a code of three characters or fewer gives 0.
  for (std::size_t i = 3; i < 6 && i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return n;
    n = n * 10 + (code[i] - '0');
  }
  return n;
}

}  // namespace

void BuildCatalogue(UnitCatalogue& catalogue, const WeaponTable& weapons,
                    const CommentLookup& comments) {
  // The reset leaves slots that no data row names at their defaults; each table is then written
  // before the pass that derives its values.
  catalogue = UnitCatalogue{};
  WriteAircraft(catalogue);
  FighterPass(catalogue, weapons, comments);
  WriteBombers(catalogue);
  BomberPass(catalogue);
  AircraftPass(catalogue);
  WriteVehicles(catalogue);
  VehiclePass(catalogue);
  WriteShips(catalogue);
  ShipPass(catalogue);
  WriteInfantry(catalogue);
  InfantryPass(catalogue);
  WriteFixed(catalogue);
  SurfacePass(catalogue, weapons);
}

int NearestMultiple(int value, int step) {
  // Needs a nonzero step, which AircraftPass ensures by calling this only when Accel > 0. With
  // step 10, 523 gives 520, 525 gives 520 (an exact half goes down) and 527 gives 530.
  const int rest = value % step;
  if (rest == 0) return value;
  return rest * 2 <= step ? value - rest : value - rest + step;
}

CommentLookup PlaneComments(const common::IniFile& ini) {
  // Captures ini by reference; an empty value counts as not found.
  return [&ini](std::string_view name) -> std::optional<std::string> {
    std::string text = ini.ReadString("Comment", name);
    if (text.empty()) return std::nullopt;
    return text;
  };
}

std::string YearLabelIn(const TFig& type, const common::TextCatalogue& texts) {
  // Code "JFC411" gives "1941  " plus the text for status 'C'. A code shorter than five characters
  // has no year digits, and an unknown status letter adds nothing.
  std::string label = "19";
  if (type.Code.size() >= 5) label += type.Code.substr(3, 2);
  label += "  ";
  if (type.Code.size() >= 3) {
    const char* status = StatusLabel(type.Code[2]);
    if (*status != '\0') label += texts.Tr(status);
  }
  return label;
}

void BuildSelectionLists(UnitCatalogue& catalogue, SelectionLists& lists) {
  // A default-constructed catalogue builds the labels, so the stored YearLabel is untranslated;
  // only the first kSelectionSlots slots get one.
  const common::TextCatalogue japanese;
  for (int s = 0; s < kSelectionSlots; ++s) {
    TFig& f = catalogue[s];
    f.YearLabel = YearLabelIn(f, japanese);
  }

  for (std::size_t n = 0; n < kNations.size(); ++n) {
    for (std::size_t k = 0; k < kSelectableKinds.size(); ++k) {
      auto& list = lists.Entries[n][k];
      int& count = lists.Count[n][k];
      count = 0;
      const auto matches = [&](int slot) {
        if (slot == NoType) return false;
        const std::string& code = catalogue[slot].Code;
        // A slot matches when its code starts with the nation letter and then the kind letter;
        // NoType never matches.
        return code.size() >= 2 && code[0] == kNations[n] && code[1] == kSelectableKinds[k];
      };
      // This first pass leaves each matching slot where it is and marks the rest NoType; Count is
      // the number of matches.
      for (int s = 0; s < kSelectionSlots; ++s) {
        list[s] = matches(s) ? s : NoType;
        if (list[s] != NoType) ++count;
      }
      // Kept as this exchange sort: it fixes the order of types that share a
      // year-and-variant number.
      for (int i = 0; i < kSelectionSlots; ++i) {
        // After the inner scan for i, list[i] holds the matching entry with the smallest
        // year-and-variant number among positions i onward, or NoType when none is left. Matches
        // therefore end up first, in ascending order, with NoType after them.
        for (int j = i + 1; j < kSelectionSlots; ++j) {
          if (!matches(list[j])) continue;
          if (!matches(list[i]) ||
              YearVariant(catalogue[list[j]].Code) < YearVariant(catalogue[list[i]].Code)) {
            std::swap(list[i], list[j]);
          }
        }
      }
    }
  }
}

bool SameTypeName(std::string_view a, std::string_view b) {
  // Names of different lengths never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

int FindUnitType(const UnitCatalogue& catalogue, std::string_view name,
                 const MissionErrorSink& report) {
  // An empty name matches nothing, and the first matching slot in slot order wins.
  if (!name.empty()) {
    for (int s = 0; s < kCatalogueSlots; ++s) {
      if (SameTypeName(catalogue[s].Name, name)) return s;
    }
  }
  // When a sink is given, it receives every miss, an empty name included, with the name as the
  // message argument.
  if (report) {
    report({N_("自動配置エラー：指定のユニットは存在しません/ユニット名：{0}"), {std::string(name)}});
  }
  return NoType;
}

}  // namespace avn::units
