// The menu's reading of the device: only what changed since the last
// frame counts, so a held key acts once.
#pragma once

#include "presentation/input/input_device.h"

namespace avn::menus {

struct MenuInput {
  int X = 0;  // -1, 0, +1: a new press of left or right
  int Y = 0;  // a new press of up or down
  bool Ok = false;
  bool Cancel = false;
  bool C = false;
  bool A = false;
  bool S = false;

  bool any() const { return X != 0 || Y != 0 || Ok || Cancel || C || A || S; }
};

// The new presses between two polls. OK and cancel pressed together count
// as cancel alone.
MenuInput DetectPresses(const input::InputState& previous, const input::InputState& now);

}  // namespace avn::menus
