// The missions that ship with the game: the dispatcher from mission number
// to definition, the start-up listing that fills every mission record, and
// the definitions that place a mission's units when its battle starts.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "missions/mission.h"
#include "missions/placement.h"
#include "world/world.h"

namespace avn::missions {

inline constexpr int kDogfightMission = 999;
inline constexpr int kMeiryuMission = 998;
// The most aircraft the demonstration set-up offers per side.
inline constexpr int kDogfightMaxCount = 120;

// One side of the dogfight demonstration as the set-up page leaves it.
struct DogfightSide {
  std::string TypeName = "ZERO21";
  int Count = 2;
  bool RandomPlacement = false;
  // Set-up skill 0 .. 4 (trainee .. ace); the aircraft fly at one level more.
  int Skill = 2;
};

// The skill levels of the set-up page, trainee (0) to ace (4).
inline constexpr int kDogfightTopSkill = 4;

// One side as the command line gives it, "TYPE,COUNT,SKILL[,random]": a type
// name, 1 to 120 aircraft, the set-up skill 0 to 4, and "random" for random
// placement. The type name is not looked up here. False with a one-line
// error for anything else; `side` is then left as it was.
bool ParseDogfightSide(const std::string& text, DogfightSide& side, std::string& error);

struct DogfightSetup {
  // Side 1, then side 2.
  std::array<DogfightSide, 2> Sides{};
  // With no observer the player flies the first aircraft of side 1 instead
  // of the unarmed MEIRYU that watches the battle.
  bool NoObserver = false;
};

// What the menus chose for the battle about to start.
struct MissionChoice {
  // The player's aircraft, for missions that let him choose; empty: the
  // mission's default aircraft.
  std::string PlaneType;
  DogfightSetup Dogfight;
};

// One run of a definition. Without a placer the definition only writes the
// mission record and the side records (the start-up listing); with one it
// also places the mission's units.
struct MissionRun {
  world::MissionTable& missions;
  world::World& world;
  Placer* placer = nullptr;
  const MissionChoice* choice = nullptr;
  // The definition of the user mission (899): the mission file reader.
  std::function<void()> userMission;
};

// Runs the definition of world.CurrentMission after readying the placement
// context (side 1, level 3, wave 1) and one wave for both sides. Numbers
// without a definition do nothing; mission 0 loses its title.
void RunMissionDefinition(MissionRun& run);

// Start-up, for one mission number: makes it current, presets its rank to
// 9 and, unless it is the user mission, fills its record. Nothing is
// placed; the caller reads the play records of a mission with a title and
// then clears the units and side records (ClearUnits).
void ListMission(world::MissionTable& missions, world::World& world, int number);

// ListMission for every number 0 .. 1000, clearing the world after each.
void ListAllMissions(world::MissionTable& missions, world::World& world);

// Battle set-up: runs the definition of the placer's world.CurrentMission,
// placing its units (the map must be built). `userMission` reads the
// chosen mission file for number 899.
void DefineMission(world::MissionTable& missions, Placer& placer, const MissionChoice& choice,
                   const std::function<void()>& userMission = {});

// Whether a mission number has a battle to start: every built-in mission
// and the user mission, which places whatever file was chosen.
bool MissionIsPlayable(int number);

}  // namespace avn::missions
