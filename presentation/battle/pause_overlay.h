// The picture over a paused battle: the battle dimmed under a band with
// "PAUSE", and, when the player pressed Escape, the three ways on.
#pragma once

#include <array>
#include <string_view>

#include "common/text_catalogue.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"

namespace avn::battle {

// The rows of the choices, in cursor order.
enum class PauseChoice : int { Resume = 0, Abandon = 1, Quit = 2 };
inline constexpr int kPauseChoiceCount = 3;

// The row's words in Japanese, translated where they are drawn.
std::string_view PauseChoiceText(PauseChoice choice);

// choices: the three rows are shown in the language of `texts`, the
// cursor's row highlighted.
void DrawPauseOverlay(kit::Surface& target, kit::TextRenderer& text, bool choices, int cursor,
                      const common::TextCatalogue& texts);

}  // namespace avn::battle
