// What the game keeps of the replays of its battles: the controls of the
// replay being played back, and where the last battle's replay is kept.
#pragma once

#include "world/update.h"

namespace avn::shell {

// The replay of the last battle, kept beside the program.
inline constexpr const char* kLastBattleReplay = "lastbattle.avr";

struct BattleReplay {
  // --replay plays back only the run's first battle.
  bool playbackStarted = false;
  bool paused = false;
  // Battle frames a frame in playback: 1, 2, 4 or 8.
  int speed = 1;
  // F4 went down an odd number of times since the last battle frame.
  bool viewToggled = false;
};

// Any stick or button in playback is the player taking the aircraft over.
bool TakesControl(const world::PlayerInput& live);

}  // namespace avn::shell
