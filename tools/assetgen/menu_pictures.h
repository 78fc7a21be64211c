// The menu's pictures: the label sheet with every menu caption, the tiled
// background logo, the small logo, the sub-weapon panel, the rating chart
// panel and the rule strips.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace avn::assetgen {

// A menu caption: the label sheet row it lies in, its width there and its
// text ("" for rows the menus leave unused), and its English words, which
// the English sheet sets at their own length: the menus read the width of
// an English label from the sheet.
struct MenuCaption {
  int row;
  int width;
  const char* text;
  const char* english;
};
const std::vector<MenuCaption>& MenuCaptions();

// The pictures with words come in two languages: Japanese, and with
// `english` the English set the game names with "_en".
void DrawMenuLabels(Image& image, bool english = false);  // "qoplogo.bmp", 400 x 1200
void DrawMenuLogoTile(Image& image);  // "qavnlogo1.bmp", 128 x 120, tiles seamlessly
void DrawSmallLogo(Image& image);     // "bmp\logo2.bmp", 240 x 48
void DrawSubWeaponPanel(Image& image, bool english = false);  // "qsubwparam.bmp", 96 x 96
void DrawChartPanel(Image& image, bool english = false);      // "qgram3.bmp", 280 x 200
void DrawRules(Image& image);         // "qrules.bmp", 96 x 128

// The product name in the title lettering, fitted into the box.
void DrawNameLettering(cairo_t* cr, double x, double y, double w, double h);

}  // namespace avn::assetgen
