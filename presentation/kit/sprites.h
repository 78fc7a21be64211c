// The sprite registry: fixed numbered shapes (a surface and a source
// rectangle) and fixed numbered slots that show a shape at a place.
#pragma once

#include <array>
#include <vector>

#include "presentation/kit/surface.h"

namespace avn::kit {

struct SpriteShape {
  const Surface* surface = nullptr;
  Rect source;
};

struct SpriteSlot {
  int shape = 0;
  int animOffset = 0;    // added to shape when drawn
  int animFirst = 0;     // animation offset bounds
  int animLast = 0;
  bool animPingPong = false;
  int animDirection = 1; // +1 or -1 while ping-ponging
  int x = 0;             // top-left corner on the screen
  int y = 0;
  int z = 0;             // layer 0..30
  bool visible = false;
  int width = 0;         // displayed size; 0 = the shape's own size
  int height = 0;
};

class SpriteRegistry {
 public:
  static constexpr int kSlots = 4300;
  static constexpr int kShapes = 4650;
  static constexpr int kLayers = 31;

  SpriteRegistry();

  // Numbers outside the tables are ignored (define) or give an empty
  // shape / a scratch slot that is never drawn (access).
  void defineShape(int n, const Surface* surface, Rect source);
  const SpriteShape& shape(int n) const;
  SpriteSlot& slot(int n);
  const SpriteSlot& slot(int n) const;

  // Steps the slot's animation offset within its bounds (wrapping, or
  // bouncing when ping-pong is set: first, first+1, ..., last, last-1, ...).
  // Bounds with last <= first keep the offset at first.
  void advanceAnimation(int n);

  // Hides every slot and resets it to its initial state.
  void resetSlots();

  // Visible slots by Z ascending; within one layer higher slot numbers
  // first, so a lower number lies on top. Colour-keyed, stretched when a
  // displayed size is set (nearest), each of width and height on its own.
  // A slot whose shape has no surface draws nothing; so does a slot whose Z
  // lies outside 0..30, whose shape + animOffset lies outside the table, or
  // whose displayed width or height is negative. Parts of a shape's source
  // rectangle outside its surface count as transparent.
  void drawAll(Surface& target) const;
  // The same, restricted to the rows of one band.
  void drawAll(Surface& target, RowBand band) const;

 private:
  std::vector<SpriteShape> shapes_;
  std::vector<SpriteSlot> slots_;
  SpriteShape emptyShape_;
  SpriteSlot scratch_;
};

}  // namespace avn::kit
