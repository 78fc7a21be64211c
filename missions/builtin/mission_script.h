// The language the built-in definitions are written in: the record of the
// mission, its two sides, and placement by block and sector under a
// context of side, level and wave. Private to missions/builtin.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/text_catalogue.h"
#include "missions/builtin/builtin_missions.h"
#include "world/camp.h"

namespace avn::missions::builtin {

// The values of the mission table that every built-in mission has.
struct MissionRecordRow {
  int Number;
  const char* Key;
  const char* Title;
  const char* Map;
  const char* DefaultPlane;
  int DefaultSub;
  int Rank;
  int Reward;
  int Type;
  int Sky;
  world::MissionFlagSet Flags;
  int AtlasSort, AtlasX, AtlasY;
  const char* WinText;
  const char* LoseText;
};

// The table row of a mission number; null for numbers without a mission.
const MissionRecordRow* FindRecordRow(int number);

class MissionScript {
 public:
  explicit MissionScript(MissionRun& run);

  bool placing() const { return run_.placer != nullptr; }
  world::TMissionData& record() { return run_.missions[run_.world.CurrentMission]; }
  const MissionChoice& choice() const;

  // Writes the table's values (and the extras some missions carry) into
  // the record.
  void WriteRecord();

  // Side records.
  world::TCamp& Camp(int side) { return run_.world.Camps[side]; }
  void Waves(int side, std::initializer_list<world::TCampWave> waves);

  // Placement context.
  void Side(int side) { run_.world.PlacementSide = side; }
  void Level(int level) { run_.world.PlacementLevel = level; }
  void Wave(int wave) { run_.world.PlacementWave = wave; }
  void DropAt(int block, int sector);

  // Placement; nothing happens while the records are only listed.
  void Units(std::string_view type, int count, int block, int sector, world::AIFactorSet ai = {},
             world::ActFactorSet factors = {});
  void UnitsAtX(std::string_view type, int count, int x, world::AIFactorSet ai = {},
                world::ActFactorSet factors = {});
  void Set(std::string_view name, int block, int sector, int count = 1, world::AIFactorSet ai = {},
           world::ActFactorSet factors = {});
  void Airborne(std::string_view type, int count, world::AIFactorSet ai = {},
                world::ActFactorSet factors = {});
  // Troops carried by every troop ship of the side placed so far.
  void Embarked(std::string_view type, int count, world::AIFactorSet ai = {},
                world::ActFactorSet factors = {});
  void RandomTrees(int count = 0);
  // The player's aircraft, side 1: the chosen type when the mission lets
  // the player choose, else the mission's default.
  void Player(int block, int sector, world::ActFactorSet factors = {});
  // A random integer below n from the battle's generator (0 when listing).
  int Random(int n);

 private:
  MissionRun& run_;
};

// Definitions.
void DefineTutorial1(MissionScript& m);
void DefineTutorial2(MissionScript& m);
void DefineTutorial3(MissionScript& m);
void DefineTutorial4(MissionScript& m);
void DefineTutorial5(MissionScript& m);
void DefineTutorial6(MissionScript& m);
void DefineTutorial7(MissionScript& m);
void DefineTutorial8(MissionScript& m);
void DefineTutorial9(MissionScript& m);
void DefinePearlHarbor(MissionScript& m);
void DefineGuadalcanal(MissionScript& m);
void DefineSantaCruz(MissionScript& m);
void DefineTruk(MissionScript& m);
void DefineCapeEngano(MissionScript& m);
void DefineHomelandDefense(MissionScript& m);
void DefineDunkirk(MissionScript& m);
void DefineBattleOfBritain(MissionScript& m);
void DefineMidway(MissionScript& m);
void DefineKure(MissionScript& m);
void DefineElAlamein(MissionScript& m);
void DefineLastLuftwaffe(MissionScript& m);
void DefineLeyte(MissionScript& m);
void DefineHomelandDefense1945(MissionScript& m);
void DefineKujukuri(MissionScript& m);
void DefineImphal(MissionScript& m);
void DefineSaipan(MissionScript& m);
void DefineProkhorovka(MissionScript& m);
void DefineStalingrad(MissionScript& m);
void DefineMarketGarden(MissionScript& m);
void DefineMeiryu(MissionScript& m);
void DefineDogfight(MissionScript& m);

}  // namespace avn::missions::builtin
