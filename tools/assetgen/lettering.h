// Lettering for the head-up and menu pictures: Pango text fitted into a
// box, optionally outlined, and a small pixel font for the tiny numbers
// that must stay crisp at one pixel per dot.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/image.h"

namespace avn::assetgen {

// Spread: the letters spaced evenly from the box's left edge to its right
// (FillText only).
enum class Align { Left, Centre, Right, Spread };

struct TextStyle {
  std::string font = "IPAGothic Bold 12";  // a Pango font description
  Rgb colour{1, 1, 1};
  double outline = 0;  // outline width in pixels, 0 for none
  Rgb outlineColour{0.05f, 0.05f, 0.05f};
  Align align = Align::Left;
  bool crisp = false;  // no anti-aliasing: hard pixels for keyed sheets
};

// Draws `text` (UTF-8) into the box (x, y, w, h): centred vertically, placed
// by the style's alignment, shrunk (never grown) until it fits. Returns the
// width the text took.
double DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double w, double h);

// Text drawn at the size that fills the box's height, squeezed in width
// only when it would overflow, or with Align::Spread widened to the box by
// the space between its letters.
double FillText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double w, double h);

// The 4 x 7 pixel digits: draws the decimal number with its right edge at
// `right` and its top at `top`, one dot per pixel, each digit 4 wide with a
// gap of one. With `outline`, every dot gets a one-pixel dark border.
void PixelNumber(Image& image, int number, int right, int top, Rgb colour, bool outline);
// The width in pixels PixelNumber takes, without the outline.
int PixelNumberWidth(int number);

// Pixels that Cairo left partly covered become fully opaque or fully clear,
// so that keyed sheets show no dark fringe.
void HardenAlpha(Image& image, int x, int y, int w, int h, int threshold);

}  // namespace avn::assetgen
