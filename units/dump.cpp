/*
 * Turns the unit catalogue, the weapon table with its hit permissions, and the selection lists
 * into JSON text. Each record is written by an Object, which opens a brace when built and closes
 * it when destroyed. Its Key method writes a comma before every key after the first. Strings go
 * through JsonString. Fields a player reads are first passed through the text catalogue, while
 * names and codes are written as stored.
 */
#include "units/dump.h"

#include <cstdio>
#include <sstream>

namespace avn::units {

namespace {

// The flag names by bit, as the catalogue's data tables write them.
constexpr std::pair<TypeFlag, const char*> kFlagNames[] = {
    {TypeFlag::Attacker, "Attacker"},
    {TypeFlag::GunAttacker, "GunAttacker"},
    {TypeFlag::Transport, "Transport"},
    {TypeFlag::Vehicle, "Vehicle"},
    {TypeFlag::Ship, "Ship"},
    {TypeFlag::WaterStructure, "WaterStructure"},
    {TypeFlag::Airfield, "Airfield"},
    {TypeFlag::Command, "Command"},
    {TypeFlag::ObliqueGuns, "ObliqueGuns"},
    {TypeFlag::Supply, "Supply"},
    {TypeFlag::AntiAir, "AntiAir"},
    {TypeFlag::Tree, "Tree"},
    {TypeFlag::TroopCarrier, "TroopCarrier"},
    {TypeFlag::TorpedoCapable, "TorpedoCapable"},
    {TypeFlag::RocketCapable, "RocketCapable"},
    {TypeFlag::Runway, "Runway"},
    {TypeFlag::IsBridge, "IsBridge"},
    {TypeFlag::IsTrench, "IsTrench"},
    {TypeFlag::Fortress, "Fortress"},
    {TypeFlag::Infantry, "Infantry"},
    {TypeFlag::NoDamagedLevel, "NoDamagedLevel"},
    {TypeFlag::HeavyBomber, "HeavyBomber"},
    {TypeFlag::NoRelocation, "NoRelocation"},
    {TypeFlag::Special, "Special"},
};

// The destructor writes the closing brace, so an Object must go out of scope before anything else
// follows it in the stream; copying is deleted so no brace is written twice.
class Object {
 public:
  explicit Object(std::ostringstream& out) : out_(out) { out_ << "{"; }
  ~Object() { out_ << "}"; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void Int(const char* key, long long v) { Key(key) << v; }
  void Text(const char* key, std::string_view v) { Key(key) << JsonString(v); }
  // %.10Lg gives up to ten significant digits with no trailing zeros, so 64 prints as 64 and 0.5
  // as 0.5.
  void Real(const char* key, long double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10Lg", v);
    Key(key) << buffer;
  }
  template <typename Range>
  void Ints(const char* key, const Range& values) {
    Key(key) << "[";
    bool first = true;
    for (const auto v : values) {
      out_ << (first ? "" : ",") << v;
      first = false;
    }
    out_ << "]";
  }
  // Returns the stream so the caller writes the value, which must already be valid JSON text.
  std::ostringstream& Key(const char* key) {
    out_ << (first_ ? "" : ",") << JsonString(key) << ":";
    first_ = false;
    return out_;
  }

 private:
  std::ostringstream& out_;
  bool first_ = true;
};

void TypeJson(std::ostringstream& out, int slot, const TFig& t, const common::TextCatalogue& texts) {
  Object o(out);
  o.Int("Slot", slot);
  o.Text("Name", t.Name);
  // The display name, armament lines and comment are translated; Name and Code stay as missions
  // use them.
  o.Text("DisplayName", texts.Tr(t.DisplayName));
  o.Text("Code", t.Code);
  o.Int("SpriteIndex", t.SpriteIndex);
  o.Int("SheetPage", t.SheetPage);
  o.Int("SheetY", t.SheetY);
  o.Int("TopSpeed", t.TopSpeed);
  o.Int("StallSpeed", t.StallSpeed);
  o.Int("AltitudeDrag", t.AltitudeDrag);
  o.Int("ClimbRating", t.ClimbRating);
  o.Int("CellWidth", t.CellWidth);
  o.Int("Width", t.Width);
  o.Int("Height", t.Height);
  o.Int("Accel", t.Accel);
  o.Int("ClimbAccel", t.ClimbAccel);
  o.Int("DiveAccel", t.DiveAccel);
  o.Int("HitPoints", t.HitPoints);
  o.Int("DamagedThreshold", t.DamagedThreshold);
  o.Int("Fuel", t.Fuel);
  o.Int("Armour", t.Armour);
  o.Int("Agility", t.Agility);
  o.Int("Grade", t.Grade);
  o.Int("MaxDiveSpeed", t.MaxDiveSpeed);
  o.Int("MaxClimbSpeed", t.MaxClimbSpeed);
  o.Ints("GunSlots", t.GunSlots);
  o.Int("Ammo", t.Ammo);
  o.Int("BombCount", t.BombCount);
  o.Key("WeaponText") << "[" << JsonString(texts.Tr(t.WeaponText[0])) << ","
                      << JsonString(texts.Tr(t.WeaponText[1])) << "]";
  o.Ints("Firepower", t.Firepower);
  o.Int("Role", t.Role);
  o.Int("DiveBomber", t.DiveBomber);
  o.Int("IsAircraft", t.IsAircraft);
  o.Int("MoveClass", t.MoveClass);
  o.Int("HalfWidth", t.HalfWidth);
  o.Int("HalfHeight", t.HalfHeight);
  // Flags appear in kFlagNames order, and a set flag with no entry there is left out.
  std::string flags = "[";
  for (const auto& [flag, name] : kFlagNames) {
    if (!t.TypeFlags.has(flag)) continue;
    if (flags.size() > 1) flags += ",";
    flags += JsonString(name);
  }
  o.Key("TypeFlags") << flags << "]";
  o.Int("SpritePage", t.SpritePage);
  o.Int("MaxGunDamage", t.MaxGunDamage);
  o.Int("MaxGunReach", t.MaxGunReach);
  o.Int("TurnSpan", t.TurnSpan);
  o.Int("TurnSpanTime", t.TurnSpanTime);
  o.Int("TurnDrop", t.TurnDrop);
  o.Int("DrawLayer", t.DrawLayer);
  o.Text("Comment", texts.Tr(t.Comment));
  o.Ints("SubStock", t.SubStock);
  o.Real("PhysLength", t.PhysLength);
  o.Real("PhysWeight", t.PhysWeight);
  o.Real("PhysBombLoad", t.PhysBombLoad);
  // An empty label stays empty. Otherwise the label is rebuilt with texts, so its status part is
  // translated, unlike the stored one.
  o.Text("YearLabel", t.YearLabel.empty() ? "" : YearLabelIn(t, texts));
  o.Int("ScoreValue", t.ScoreValue);
}

// Masks tested against WeaponFlags; a name is listed when any bit of its mask is set.
constexpr std::pair<std::uint16_t, const char*> kWeaponFlagNames[] = {
    {wfExplosive, "Explosive"},
    {wfArmourPiercing, "ArmourPiercing"},
    {wfTorpedo, "Torpedo"},
    {wfFiredUpward, "FiredUpward"},
    {wfAcceleratingRocket, "AcceleratingRocket"},
    {wfAimedByRange, "AimedByRange"},
    {wfRifle, "Rifle"},
    {wfRepairPack, "RepairPack"},
};

// The column order of a permission table row: each name is read from the column at its position.
constexpr const char* kHitColumnNames[] = {"SameAir",      "SameSurface", "EnemyAir",
                                           "EnemySurface", "NeutralAir",  "NeutralSurface"};

void WeaponJson(std::ostringstream& out, int index, const TBulS& w,
                const HitPermissionTable& hits, const common::TextCatalogue& texts) {
  Object o(out);
  o.Int("Index", index);
  o.Text("Name", texts.Tr(w.Name));
  o.Int("Graphic", w.Graphic);
  o.Int("SubWeaponKind", w.SubWeaponKind);
  o.Int("FireSound", w.FireSound);
  o.Int("Speed", w.Speed);
  o.Int("Elevation", w.Elevation);
  o.Int("ElevationStep", w.ElevationStep);
  o.Int("Reload", w.Reload);
  o.Int("Damage", w.Damage);
  o.Int("Life", w.Life);
  o.Int("WeaponKind", w.WeaponKind);
  o.Int("Drag", w.Drag);
  o.Real("Scale", w.Scale);
  o.Int("Ballistic", w.Ballistic);
  o.Int("RifleFire", w.RifleFire);
  o.Int("Unused1", w.Unused1);
  o.Int("Unused2", w.Unused2);
  o.Int("HitMark", w.HitMark);
  o.Int("MinRange", w.MinRange);
  o.Int("AimRange", w.AimRange);
  o.Int("WeaponFlags", w.WeaponFlags);
  std::string flags = "[";
  for (const auto& [bit, name] : kWeaponFlagNames) {
    if ((w.WeaponFlags & bit) == 0) continue;
    if (flags.size() > 1) flags += ",";
    flags += JsonString(name);
  }
  o.Key("WeaponFlagNames") << flags << "]";
  // What the weapon may hit, from the permission table's row for its kind.
  std::string hitsText = "{";
  // A WeaponKind outside the table counts as permitting nothing, so every column is false; inside
  // it, any positive entry is true.
  const bool known = w.WeaponKind >= 0 && w.WeaponKind < static_cast<int>(hits.size());
  for (std::size_t c = 0; c < std::size(kHitColumnNames); ++c) {
    if (c > 0) hitsText += ",";
    const int value = known ? hits[static_cast<std::size_t>(w.WeaponKind)][c] : 0;
    hitsText += JsonString(kHitColumnNames[c]) + ":" + (value > 0 ? "true" : "false");
  }
  o.Key("Hits") << hitsText << "}";
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  // Bytes are read unsigned so UTF-8 bytes of 0x80 and above pass through unchanged instead of
  // being escaped.
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string CatalogueJson(const UnitCatalogue& catalogue, const common::TextCatalogue& texts) {
  std::ostringstream out;
  out << "[";
  bool first = true;
  // Unnamed slots are skipped. The first record written follows a plain newline and the others
  // ",\n", so no trailing comma appears.
  for (int slot = 0; slot < kCatalogueSlots; ++slot) {
    const TFig& t = catalogue[slot];
    if (t.Name.empty()) continue;
    out << (first ? "\n" : ",\n");
    first = false;
    TypeJson(out, slot, t, texts);
  }
  out << "\n]\n";
  return out.str();
}


std::string WeaponsJson(const WeaponTable& weapons, const HitPermissionTable& hits,
                        const common::TextCatalogue& texts) {
  std::ostringstream out;
  out << "[";
  // Every index below kWeaponCount is written, unused ones included.
  for (int i = 0; i < kWeaponCount; ++i) {
    out << (i ? ",\n" : "\n");
    WeaponJson(out, i, weapons[static_cast<std::size_t>(i)], hits, texts);
  }
  out << "\n]\n";
  return out.str();
}

std::string SelectionJson(const UnitCatalogue& catalogue, const SelectionLists& lists,
                          const common::TextCatalogue& texts) {
  std::ostringstream out;
  out << "[";
  for (std::size_t n = 0; n < kNations.size(); ++n) {
    for (std::size_t k = 0; k < kSelectableKinds.size(); ++k) {
      // n + k is zero only for the first record, so only that one has no leading comma. Category
      // is 2n + k: nation index 3 with kind "B" gives 7.
      out << (n + k ? ",\n" : "\n");
      // Declared inside the loop body so its closing brace is written before the next record's
      // separator.
      Object o(out);
      o.Int("Category", static_cast<long long>(2 * n + k));
      o.Text("Nation", kNations.substr(n, 1));
      o.Text("Kind", kSelectableKinds.substr(k, 1));
      const int count = lists.Count[n][k];
      o.Int("Count", count);
      std::ostringstream types;
      // Only the first Count entries are read, since only those are slots.
      for (int i = 0; i < count; ++i) {
        const int slot = lists.Entries[n][k][static_cast<std::size_t>(i)];
        // An entry outside the catalogue is still written, with an empty name and year label;
        // valid entries get a label rebuilt with texts.
        const bool valid = slot >= 0 && slot < kCatalogueSlots;
        types << (i ? "," : "") << "{\"Slot\":" << slot << ",\"Name\":"
              << JsonString(valid ? catalogue[static_cast<std::size_t>(slot)].Name : "")
              << ",\"YearLabel\":"
              << JsonString(valid ? YearLabelIn(catalogue[static_cast<std::size_t>(slot)], texts) : "")
              << "}";
      }
      o.Key("Types") << "[" << types.str() << "]";
    }
  }
  out << "\n]\n";
  return out.str();
}

}  // namespace avn::units
