// Which tune plays where.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace avn::sound {

inline constexpr std::string_view kMenuTune = "MENUBGM";
inline constexpr std::array<std::string_view, 5> kTuneNames = {"BGM1", "BGM2", "BGM3", "BGM4",
                                                               "MENUBGM"};

// The battle tune number 1-4: randomOneOrTwo (a random 1 or 2 drawn by the
// caller) unless the mission type decides, and a mission's own tune
// number 1-4 over both.
int ChooseBattleTune(int missionType, int sky, int missionBgm, int randomOneOrTwo);

// "BGM" + number.
std::string BattleTuneName(int tune);

}  // namespace avn::sound
