/*
 * Compares two polls so only edges count: an axis reports when its value changes, a button when it
 * is newly down.
 */
#include "menus/menu_input.h"

namespace avn::menus {

MenuInput DetectPresses(const input::InputState& previous, const input::InputState& now) {
  MenuInput in;
  if (now.axisX != previous.axisX) in.X = now.axisX;
  if (now.axisY != previous.axisY) in.Y = now.axisY;
  const auto pressed = [&](int n) { return now.button(n) && !previous.button(n); };
  in.Ok = pressed(0);
  in.Cancel = pressed(1);
  in.C = pressed(2);
  in.A = pressed(3);
  in.S = pressed(4);
  // OK is cleared only after both buttons are read.
  if (in.Cancel) in.Ok = false;
  return in;
}

}  // namespace avn::menus
