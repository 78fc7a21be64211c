// The lines of the results screen: what each says and where and how it is
// drawn. Rebuilt every frame from the current figures, since the battle
// keeps running under the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"
#include "world/results.h"

namespace avn::battle {

struct ResultsLine {
  std::string Text;
  int Size = 0;            // points
  std::int32_t Colour = 0;  // $BBGGRR
  int Style = 0;            // text style, with a black shadow
  int X = 0;
  int Y = 0;
  bool Bold = true;  // every line but the heading
};

struct ResultsScreenInput {
  bool AirBattle = false;  // a DogfightMode mission
  int TimeResult = 0;
  int BattleFrame = 0;
  int DamageRate = 0;
  std::int32_t SoloKills = 0;
  std::int32_t SharedKills = 0;
  world::SideFigures Own;
  world::SideFigures Enemy;
  world::RewardLines Reward;
};

// The lines in the language of `texts`.
std::vector<ResultsLine> ResultsScreenLines(const ResultsScreenInput& in,
                                            const common::TextCatalogue& texts);

// The input for the lines from the battle's figures and counters.
ResultsScreenInput ResultsInput(const world::ResultsFigures& figures, const world::World& world);

// Draws the lines over the frame in the screen font, each with a black
// shadow or outline as its style says.
void DrawResultsLines(kit::Surface& target, kit::TextRenderer& text,
                      const std::vector<ResultsLine>& lines);

}  // namespace avn::battle
