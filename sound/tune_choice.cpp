#include "sound/tune_choice.h"

namespace avn::sound {

int ChooseBattleTune(int missionType, int sky, int missionBgm, int randomOneOrTwo) {
  int tune = randomOneOrTwo;
  if (missionType == 1) tune = 2;
  if (missionType == 2) tune = sky == 3 ? 4 : 3;
  if (missionType == 3) tune = 4;
  // Only tunes that exist can be named; anything else leaves the choice.
  if (missionBgm >= 1 && missionBgm <= 4) tune = missionBgm;
  return tune;
}

std::string BattleTuneName(int tune) { return "BGM" + std::to_string(tune); }

}  // namespace avn::sound
