// The head-up display: the cockpit panel along the top, the statistics
// panel, the digits and small glyphs, the ready-drawn numbers, the parts
// sheet of arrows, labels and banners, and the small battle textures.
#pragma once

#include "tools/assetgen/image.h"

namespace avn::assetgen {

// The shared palette of every instrument picture.
namespace hud {
inline const Rgb kPanel = Hex(0x3A4136);
inline const Rgb kPanelDark = Hex(0x252A22);
inline const Rgb kPanelLight = Hex(0x5E6756);
inline const Rgb kWell = Hex(0x141A14);
inline const Rgb kBrass = Hex(0xC9A45C);
inline const Rgb kCream = Hex(0xEDE2C0);
inline const Rgb kSide1 = Hex(0x8CE0A0);  // the first side, and repairs
inline const Rgb kSide2 = Hex(0xFFB048);  // the second side, and damage
inline const Rgb kFriend = Hex(0x58C8F0);
inline const Rgb kEnemy = Hex(0xF04838);
}  // namespace hud

// "qdust.bmp", 256 x 400: sparks, arrows, labels, ground puffs, banners.
// The head-up pictures with words come in two languages: with `english`
// the English set the game names with "_en".
void DrawHudParts(Image& image, bool english = false);
// "qparam2.bmp", 640 x 64: the cockpit panel and the curtain line.
void DrawTopPanel(Image& image, bool english = false);
// "qstatus2.bmp", 230 x 48: the frame round the side statistics.
void DrawStatusPanel(Image& image, bool english = false);
// "qnmlogo.bmp", 176 x 40: digits, speed bar pieces, radar dots, glyphs.
void DrawNumberLogo(Image& image);
// "qmininum1.bmp" (sheet 0) and "qmininum2.bmp" (sheet 1), 180 x 260:
// the numbers 0 to 259 in 18 x 10 cells.
void DrawNumberSheet(int sheet, Image& image);

// The small battle textures.
void DrawGaugeTexture(Image& image);   // 16 x 16
void DrawMarkTexture(Image& image);    // 32 x 32
void DrawMedals(Image& image);         // 128 x 16
void DrawTraceTexture(Image& image);   // 32 x 32
void DrawBulletTexture(Image& image);  // 256 x 16, a cell per projectile picture
void DrawShells(Image& image);         // 96 x 32, flying left then right

}  // namespace avn::assetgen
