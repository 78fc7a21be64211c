// What the game keeps of the battle's replay: the recording of the battle
// being played, and the replay being played back with its controls.
#pragma once

#include <cstdint>
#include <memory>

#include "replay/replay.h"

namespace avn::shell {

// The replay of the last battle, kept beside the program.
inline constexpr const char* kLastBattleReplay = "lastbattle.avr";

struct BattleReplay {
  std::unique_ptr<replay::ReplayRecorder> recorder;
  // The replay played back, until the player takes over.
  std::unique_ptr<replay::ReplayPlayer> player;
  // --replay plays back only the run's first battle.
  bool playbackStarted = false;
  bool paused = false;
  // Battle frames a frame in playback: 1, 2, 4 or 8.
  int speed = 1;
  // F4 went down since the last battle frame.
  bool viewToggled = false;
  // The player took over a replay: the next battle frame hands the
  // aircraft from the autopilot to the controls.
  bool controlTaken = false;
  // The unit table's hash after the last battle frame once the battle is
  // over: the results screen changes the player after it.
  std::uint64_t overHash = 0;
};

// Any stick or button in playback is the player taking the aircraft over.
bool TakesControl(const world::PlayerInput& live);

}  // namespace avn::shell
