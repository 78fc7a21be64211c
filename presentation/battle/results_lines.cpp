/*
 * Turns the battle's results into drawable data and then draws it. ResultsInput gathers the
 * figures from the world. ResultsScreenLines turns them into translated ResultsLine entries, each
 * with a size, colour, style and position. DrawResultsLines renders those entries. Colours stay as
 * $BBGGRR integers until WindowsColour converts them at draw time. The number of lines depends on
 * the battle kind, the ground totals, the special penalty and the frame.
 */
#include "presentation/battle/results_lines.h"

#include <initializer_list>

#include "presentation/battle/message_list.h"

namespace avn::battle {

namespace {

// Written as $BBGGRR, so kYellow (0x00FFFF) is red plus green and kAqua (0xFFFF00) is green plus
// blue.
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kMoneyGreen = 0xC0DCC0;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kAqua = 0xFFFF00;
constexpr std::int32_t kRed = 0x0000FF;

using common::N_;

std::string N(std::int32_t v) {
  return std::to_string(v);
}

}  // namespace

std::vector<ResultsLine> ResultsScreenLines(const ResultsScreenInput& in,
                                            const common::TextCatalogue& texts) {
  // A line with figures: its pattern translated, the figures put in.
  const auto line = [&texts](const char* pattern, std::initializer_list<std::string> figures) {
    return texts.Tr(common::LocalText{pattern, figures});
  };
  const auto aircraft = [&](const char* side, const world::SideFigures& f) {
    return line(N_("{0}：生還{1}　未帰還{2}　地上撃破{3}"),
                {side, N(f.AircraftReturned), N(f.AircraftLost()), N(f.LostOnGround)});
  };
  const auto breakdown = [&](const world::SideFigures& f) {
    return line(N_("（うち車両/歩兵{0}　艦船{1}）"), {N(f.VehiclesLost), N(f.ShipsLost)});
  };
  // An air battle has fewer lines, so the table starts lower.
  const int y0 = in.AirBattle ? 130 : 60;
  std::vector<ResultsLine> lines = {
      {texts.Tr(world::ResultsTitle(in.AirBattle, in.TimeResult)), 24, kWhite, 2, 230, y0, false},
      {line(N_("自機被害率：{0}％"), {N(in.DamageRate)}), 14, kMoneyGreen, 6, 220, y0 + 50},
      {line(N_("単独撃墜数：{0}"), {N(in.SoloKills)}), 14, kYellow, 6, 160, y0 + 75},
      {line(N_("共同撃墜数：{0}"), {N(in.SharedKills)}), 14, kYellow, 6, 330, y0 + 75},
      {aircraft(in.AirBattle ? "Wing-A" : N_("自軍機"), in.Own), 12, kAqua, 6, 165, y0 + 100},
      {aircraft(in.AirBattle ? "Wing-B" : N_("敵軍機"), in.Enemy), 12, kRed, 6, 165, y0 + 125},
  };
  if (!in.AirBattle) {
    const world::RewardLines& r = in.Reward;
    // Shown as lost out of total, for example 3／12.
    lines.push_back({line(N_("自軍地上物･艦船被害数：{0}／{1}"),
                          {N(in.Own.GroundLost()), N(in.Own.GroundTotal)}),
                     12, kMoneyGreen, 6, 190, y0 + 150});
    // The breakdown is added only when the side has ground units. Otherwise its 20 pixels stay
    // empty, and the next line keeps its fixed y.
    if (in.Own.GroundTotal > 0) {
      lines.push_back({breakdown(in.Own), 12, kMoneyGreen, 0, 190, y0 + 170});
    }
    lines.push_back({line(N_("敵軍地上物･艦船被害数：{0}／{1}"),
                          {N(in.Enemy.GroundLost()), N(in.Enemy.GroundTotal)}),
                     12, kMoneyGreen, 6, 190, y0 + 195});
    if (in.Enemy.GroundTotal > 0) {
      lines.push_back({breakdown(in.Enemy), 12, kMoneyGreen, 0, 190, y0 + 215});
    }
    lines.push_back({line(N_("任務成功報酬：{0}"), {N(r.Mission)}), 11, kYellow, 6, 230, y0 + 240});
    lines.push_back({texts.Tr(N_("ボーナス")), 10, kAqua, 6, 190, y0 + 260});
    lines.push_back({line(N_("敵機撃墜:{0}"), {N(r.KillBonus)}), 10, kAqua, 0, 190, y0 + 275});
    lines.push_back({line(N_("対地攻撃:{0}"), {N(r.GroundBonus)}), 10, kAqua, 0, 190, y0 + 290});
    lines.push_back({texts.Tr(N_("ペナルティ")), 10, kRed, 6, 330, y0 + 260});
    lines.push_back({line(N_("友軍機損失:{0}"), {N(r.LossPenalty)}), 10, kRed, 0, 330, y0 + 275});
    lines.push_back(
        {line(N_("誤爆・誤射:{0}"), {N(r.FriendlyFirePenalty)}), 10, kRed, 0, 330, y0 + 290});
    // Only a negative penalty is listed. At zero the y0 + 305 slot stays empty, and the total at
    // y0 + 320 keeps its place.
    if (r.SpecialAircraftPenalty < 0) {
      lines.push_back(
          {line(N_("冥龍使用:{0}"), {N(r.SpecialAircraftPenalty)}), 10, kRed, 0, 330, y0 + 305});
    }
    lines.push_back({line(N_("獲得報酬合計：{0}Cr"), {N(r.Total)}), 12, kYellow, 6, 220, y0 + 320});
  }
  // The prompt blinks: 20 frames on, 20 off.
  if ((in.BattleFrame / 20) % 2 == 0) {
    lines.push_back({texts.Tr(N_("ボタンを押してください")), 12, kWhite, 0, 220, 470 - y0});
  }
  return lines;
}

// The kill counters, time result and frame come from the world. Everything else comes from the
// results figures.
ResultsScreenInput ResultsInput(const world::ResultsFigures& figures, const world::World& world) {
  ResultsScreenInput in;
  in.AirBattle = figures.AirBattle;
  in.TimeResult = world.TimeResult;
  in.BattleFrame = world.BattleFrame;
  in.DamageRate = figures.DamageRate;
  in.SoloKills = world.Counters.SoloKills;
  in.SharedKills = world.Counters.SharedKills;
  in.Own = figures.Own;
  in.Enemy = figures.Enemy;
  in.Reward = figures.Reward;
  return in;
}

void DrawResultsLines(kit::Surface& target, kit::TextRenderer& text,
                      const std::vector<ResultsLine>& lines) {
  // Every line uses the same opaque black for its shadow or outline.
  const kit::Pixel shadow = kit::MakePixel(255, 0, 0, 0);
  for (const ResultsLine& line : lines) {
    const kit::Font font{kit::FontFace::Gothic, line.Size, line.Bold, false};
    // The integer style is cast directly to TextStyle; the lines above use 0, 2 and 6.
    text.draw(target, line.X, line.Y, line.Text, font, static_cast<kit::TextStyle>(line.Style),
              WindowsColour(line.Colour), shadow);
  }
}

}  // namespace avn::battle
