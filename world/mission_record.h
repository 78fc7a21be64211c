#pragma once

// The record of a mission: what a battle is set up from, its texts, flags,
// rank and reward, and the counts the play records keep.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "common/unit_set.h"
#include "world/camp.h"

namespace avn::world {

// Mission numbers 0..1000: 1-9 tutorials, 899 the user mission chosen in
// the menu, 900-919 single missions, 998 and 999 the special missions.
inline constexpr int kMissionCount = 1001;
inline constexpr int kUserMission = 899;
inline constexpr int kDefaultRank = 9;

enum class MissionFlag : int {
  DogfightMode = 0,
  PlaneSelectable = 1,
  HasEvents = 3,
  Tutorial = 4,
  ReversePrior = 5,
  SubSelectable = 6,
  CampaignFlag = 8,
  SpecialMission = 12,
  WinAtLimit = 14,
  LoseAtLimit = 15,
};
using MissionFlagSet = common::FlagSet<MissionFlag>;

// Mission types: 1 leaves the player's side short of fuel and the enemy's
// fighters without bombs, 2 the other way round (the player keeps his),
// 3 is standard with EASY mode off.
enum MissionType : std::uint8_t {
  mtStandard = 0,
  mtShortOfFuel = 1,
  mtEnemyShortOfFuel = 2,
  mtNoEasyMode = 3,
};

// Campaign flags a mission could set on winning or losing.
enum class TCampaignFlag : int {
  Win1,
  Win2,
  Win3,
  Win4,
  Win5,
  Win6,
  Win7,
  Win8,
  Win9,
  Win10,
  Win11,
  Win12,
  Lose1,
  Lose2,
  Lose3,
  Lose4,
  Lose5,
  Lose6,
  Lose7,
  Occupy1,
  Occupy2,
  Occupy3,
  Occupy4,
  Occupy5,
  MakePeace1,
  MakePeace2,
  MakePeace3,
  MakePeace4,
  MakePeace5,
  Flag1,
  Flag2,
  Flag3,
  NGM,
};
inline constexpr int kCampaignFlags = static_cast<int>(TCampaignFlag::NGM) + 1;
using CampaignFlagSet = std::bitset<kCampaignFlags>;

struct TStateVar {
  std::int32_t Value = 0;
  CampaignFlagSet FlagsA;
  CampaignFlagSet FlagsB;
  std::string Text;
};

// One mission. The terrain built from the map string (width, block skins,
// rivers) is not kept here but in the battle's map tables, which are built
// afresh at every battle start.
struct TMissionData {
  std::string Key;  // also the key of the play records
  std::int32_t EventNumber = 0;
  std::int32_t ExtraA = 0;
  std::int32_t ExtraB = 0;
  std::int32_t Sky = 0;
  std::string Map;
  MissionFlagSet MissionFlags;
  // Every record the start-up visits is given rank 9 before its definition
  // runs, so that is what an unwritten record shows.
  std::int32_t Rank = kDefaultRank;
  std::int32_t Reward = 0;
  std::int32_t Acp = 0;
  std::int32_t Bgm = 0;  // 0: the battle start picks the music
  std::uint8_t MissionType = mtStandard;
  std::string DefaultPlane;
  std::string Title;  // empty: no mission
  std::string WinText;
  std::string LoseText;
  std::string Author;
  std::uint8_t DefaultSub = 0;  // weapon index: 0 none, 30, 32, 37 or 40
  std::int32_t PlayCount = 0;
  std::int32_t SuccessCount = 0;
  std::int32_t HighScore = 0;
  TStateVar WinState;
  TStateVar LoseState;
  TCampWave TimeLimit;  // seconds, 0 for none, and the message when it runs out
  std::uint8_t AtlasSort = 0;
  std::int32_t AtlasX = 0;
  std::int32_t AtlasY = 0;
};

// The mission atlas map a marker's AtlasX and AtlasY lie on, in pixels.
inline constexpr int kAtlasWidth = 240;
inline constexpr int kAtlasHeight = 160;

// About 450 KB: the game allocates it once.
using MissionTable = std::array<TMissionData, kMissionCount>;

// True for a mission number 1..1000 whose record has a title. Mission 0
// never exists, whatever its record holds.
bool MissionExists(const MissionTable& missions, int number);

}  // namespace avn::world
