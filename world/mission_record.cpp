/*
 * Tells whether a mission number names a defined mission in the table.
 */
#include "world/mission_record.h"

namespace avn::world {

bool MissionExists(const MissionTable& missions, int number) {
  if (number <= 0 || number >= kMissionCount) return false;
  return !missions[number].Title.empty();
}

}  // namespace avn::world
