// Row layouts of the literal type tables (type_data.cpp), one per category.
// Only literal fields appear here; BuildCatalogue derives the rest.
#pragma once

#include <array>
#include <span>

#include "units/catalogue.h"

namespace avn::units::data {

// Fighters and attackers, slots 0-149. Height equals Width.
struct AircraftRow {
  int slot;
  const char* name;
  const char* displayName;
  const char* code;
  int topSpeed, stallSpeed, climbRating, width, accel, hitPoints, fuel, armour, agility, grade;
  std::array<int, 4> guns;
  int ammo, bombs;
  const char* text1;
  const char* text2;
  int diveBomber;
  TypeFlagSet flags;
  int spritePage;  // 0: the common fighter page
};

// Bombers and transports, slots 150-199. The box comes from the length.
struct BomberRow {
  int slot;
  const char* name;
  const char* displayName;
  const char* code;
  int topSpeed, stallSpeed, climbRating, accel, hitPoints, fuel, armour, agility, grade;
  std::array<int, 4> guns;
  int ammo, bombs;
  const char* text1;
  const char* text2;
  long double length, weight, bombLoad;  // metres, kg, kg
  TypeFlagSet flags;
};

// Ground vehicles, slots 200-249. Height is always 32; the first armament
// line is the name of the main gun (second mount).
struct VehicleRow {
  int slot;
  const char* name;
  const char* displayName;
  const char* code;
  int topSpeed, stallSpeed, cellWidth, width, accel, hitPoints, armour, grade;
  std::array<int, 4> guns;
  int ammo;
  TypeFlagSet flags;
};

// Ships, slots 250-279, stacked in slot order on their sheet.
struct ShipRow {
  int slot;
  const char* name;
  const char* displayName;
  int topSpeed, stallSpeed, cellWidth, width, height, accel, hitPoints, armour;
  std::array<int, 4> guns;
  int ammo;
  TypeFlagSet flags;
};

// Infantry, slots 290-299; size, speeds and flags are the same for all.
struct InfantryRow {
  int slot;
  const char* name;
  const char* displayName;
  const char* code;
  int topSpeed, hitPoints, grade;
  std::array<int, 4> guns;
  int ammo;
};

// Anti-aircraft guns and structures, slots 280-289 and 300-399.
struct FixedRow {
  int slot;
  const char* name;
  const char* displayName;
  int sheetPage, sheetY, cellWidth, width, height, hitPoints, armour;
  std::array<int, 4> guns;
  int ammo;
  const char* text1;
  int moveClass, role;
  TypeFlagSet flags;
};

std::span<const AircraftRow> Aircraft();
std::span<const BomberRow> Bombers();
std::span<const VehicleRow> Vehicles();
std::span<const ShipRow> Ships();
std::span<const InfantryRow> InfantryTypes();
std::span<const FixedRow> FixedTypes();

}  // namespace avn::units::data
