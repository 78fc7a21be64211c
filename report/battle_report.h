// What a battle report holds: each side's strength over the battle, the
// moments that changed it, the player's flight and what happened along it,
// the player's weapons, every loss with its cause, and the results. Filled
// by watching a battle frame by frame (battle_observer.h); read by the HTML
// writer and the game's report page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/results.h"

namespace avn::report {

// The kinds of unit a side's strength is counted in, as the results count
// them: aircraft, ships, vehicles and infantry, and every other ground unit
// (structures, guns, bases).
enum UnitClass : int { ucAircraft = 0, ucShips = 1, ucVehicles = 2, ucGround = 3 };
inline constexpr int kUnitClasses = 4;

// Units still in the battle, per side (index 0 the player's side, 1 the
// enemy) and class, from the frame `Frame` on.
struct Strength {
  int Frame = 0;
  std::array<std::array<int, kUnitClasses>, 2> Alive{};

  bool operator==(const Strength&) const = default;
};

// A moment marked on the time axis.
enum class MomentKind { Wave, Capture, Decided, Over };
struct Moment {
  MomentKind Kind = MomentKind::Wave;
  int Frame = 0;
  // The side the moment belongs to (1 or 2): whose wave came, who took a
  // base, who won.
  int Side = 0;
  // The wave's number or the captured base's type.
  std::string What;
};

// A place on the player's flight, in world coordinates.
struct PathPoint {
  int Frame = 0;
  int X = 0;
  int Y = 0;
};

enum class PlaceKind { TakeOff, Landing, Kill, HitTaken, BombImpact, TorpedoImpact };
struct Place {
  PlaceKind Kind = PlaceKind::TakeOff;
  int Frame = 0;
  int X = 0;
  int Y = 0;
};

// One of the player's weapons: rounds or bombs spent, hits that did damage
// (a hit is one unit struck in one frame), and the damage credited.
struct WeaponUse {
  std::string Name;
  int Spent = 0;
  int Hits = 0;
  int Damage = 0;

  // Hits per hundred spent; 0 when nothing was spent.
  int Accuracy() const { return Spent > 0 ? Hits * 100 / Spent : 0; }
};

// Who destroyed a unit, judged from the last shot that struck it before its
// hit points ran out.
enum class Cause {
  Player,
  // An aircraft of the player's side (other than the player).
  Friend,
  // An aircraft of the enemy side.
  Enemy,
  // A gun on the ground or on a ship, of either side.
  Flak,
  // No shot brought it down: it flew into the ground or the sea, rammed,
  // or fell from a bridge.
  Ground,
};

struct Loss {
  int Frame = 0;
  int Side = 0;  // 1 or 2
  std::string Type;
  Cause By = Cause::Ground;
  // The type of the unit whose shot it was; empty for the ground.
  std::string ByType;
};

struct BattleReport {
  // Why there is nothing to show (a replay that cannot be played back);
  // empty when the battle was played.
  std::string Error;
  // The replay left its recorded course: the report shows the battle up to
  // there.
  std::string Divergence;

  int Mission = 0;
  std::string MissionTitle;
  std::string MissionFile;
  std::string Plane;
  std::string SubWeapon;
  std::array<std::string, 2> SideNames;
  int MapWidth = 0;
  // The mission's sky, for the picture of the map.
  int Sky = 0;
  // Frames the battle ran.
  int Frames = 0;

  std::vector<Strength> Strengths;
  std::vector<Moment> Moments;
  std::vector<PathPoint> Path;
  std::vector<Place> Places;
  WeaponUse Guns;
  WeaponUse Sub;
  std::vector<Loss> Losses;

  bool Over = false;
  int TimeResult = 0;
  std::int32_t SoloKills = 0;
  std::int32_t SharedKills = 0;
  world::ResultsFigures Results;
};

}  // namespace avn::report
