/*
 * Paints the pause picture directly over the finished battle frame. The band's rows are halved in
 * brightness, a rule marks its top and its last row, and "PAUSE" is centred in it. When choices
 * are on, each PauseChoice row is translated and centred below the title. The cursor is an index
 * in PauseChoice order, and a value outside 0 to 2 highlights no row.
 */
#include "presentation/battle/pause_overlay.h"

#include <algorithm>
#include <string>

namespace avn::battle {
namespace {

// The band across the middle of the screen; taller with the choices.
constexpr int kBandTop = 170;
constexpr int kBandHeight = 70;
constexpr int kBandHeightWithChoices = 150;
constexpr int kChoiceTop = 236;
constexpr int kChoiceStep = 24;
constexpr const char* kCursor = "▶";  // a sign, not shown as words

const kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
const kit::Pixel kAmber = kit::MakePixel(255, 255, 200, 64);
const kit::Pixel kGrey = kit::MakePixel(255, 170, 170, 170);
const kit::Pixel kBlack = kit::MakePixel(255, 0, 0, 0);
const kit::Pixel kRule = kit::MakePixel(255, 200, 160, 64);

// Halves the brightness of the rows, so the battle stays in view under the
// words.
void DimRows(kit::Surface& target, int top, int height) {
  // The rows are clipped to the surface, so a band that reaches past the top or the bottom only
  // touches rows that exist.
  const int bottom = std::min(top + height, target.height());
  for (int y = std::max(top, 0); y < bottom; ++y) {
    kit::Pixel* row = target.row(y);
    // Shifting right by one halves every channel. The mask clears the bits that slid in from the
    // neighbouring channel, and the top byte is forced to 255. For example, 0xFF80FF40 becomes
    // 0x7FC07FA0, then 0x00407F20, then 0xFF407F20.
    for (int x = 0; x < target.width(); ++x) row[x] = (row[x] >> 1 & 0x007F7F7Fu) | 0xFF000000u;
  }
}

void Rule(kit::Surface& target, int y) {
  for (int x = 0; x < target.width(); ++x) target.setPixel(x, y, kRule);
}

int CentredX(kit::Surface& target, kit::TextRenderer& text, std::string_view words,
             const kit::Font& font) {
  // The result is negative when the words are wider than the target.
  return (target.width() - text.measure(words, font).w) / 2;
}

}  // namespace

std::string_view PauseChoiceText(PauseChoice choice) {
  switch (choice) {
    case PauseChoice::Resume: return common::N_("戦闘に戻る");
    case PauseChoice::Abandon: return common::N_("戦闘を放棄する (F5)");
    case PauseChoice::Quit: return common::N_("ゲームを終了する (Esc)");
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

void DrawPauseOverlay(kit::Surface& target, kit::TextRenderer& text, bool choices, int cursor,
                      const common::TextCatalogue& texts) {
  const int height = choices ? kBandHeightWithChoices : kBandHeight;
  DimRows(target, kBandTop, height);
  Rule(target, kBandTop);
  // The lower rule is the band's last row: 170 + 150 - 1 = 319 with choices, 239 without.
  Rule(target, kBandTop + height - 1);

  const kit::Font title{kit::FontFace::Brush, 36, false, false};
  text.draw(target, CentredX(target, text, "PAUSE", title), kBandTop + 8, "PAUSE", title,
            kit::TextStyle::Outlined, kWhite, kBlack);
  if (!choices) return;
  const kit::Font row{kit::FontFace::Gothic, 12, true, false};
  for (int i = 0; i < kPauseChoiceCount; ++i) {
    const std::string words = texts.Tr(PauseChoiceText(static_cast<PauseChoice>(i)));
    const bool chosen = i == cursor;
    const int x = CentredX(target, text, words, row);
    // The rows fall at y 236, 260 and 284, all inside the tall band.
    const int y = kChoiceTop + kChoiceStep * i;
    // The sign goes 20 pixels left of the centred words, so the words keep the same x whether they
    // are chosen or not.
    if (chosen) text.draw(target, x - 20, y, kCursor, row, kit::TextStyle::Shadow, kAmber, kBlack);
    text.draw(target, x, y, words, row, kit::TextStyle::Shadow, chosen ? kAmber : kGrey, kBlack);
  }
}

}  // namespace avn::battle
