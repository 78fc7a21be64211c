// The report page between the results screen and the menus: the report
// button on the results screen opens it, OK or cancel leaves it for where
// the results screen would have gone.
#include "presentation/sdl/sdl_keys.h"
#include "report/report_page.h"
#include "shell/game.h"

namespace avn::shell {

bool TForm1::OpenBattleReport(const input::InputState& device) {
  const bool down = device.button(kReportButton);
  const bool pressed = down && !Battle.ReportButtonHeld;
  Battle.ReportButtonHeld = down;
  runner::BattleRunner& battle = Battle.Session->runner();
  if (!pressed || Battle.World->BattleOver == 0 || !battle.active()) return false;
  battle.LeaveResults();
  // A replay watched is reported whole; a battle played, as recorded so far.
  const replay::Replay recording =
      battle.playingBack() && settings.playback ? *settings.playback : battle.recording();
  Battle.ReportView = std::make_unique<BattleReportView>(*Records.Tables, *Records.Missions, kVersionText, recording,
                                                  device);
  Sound->PlayEffect(35, 0, false, false);
  SetScene(SceneBattleReport);
  return true;
}

void TForm1::SceneBattleReportHandler() {
  // The page stays for the frame that leaves it; the battle's end lets it go.
  if (!Battle.ReportView || Battle.ReportView->Frame(platform.pollInput())) SetScene(SceneBattleEnd);
}

void TForm1::DrawBattleReport(kit::Surface& target) {
  if (!Battle.ReportView) return;
  // The page speaks the battle's language, as the results screen under it.
  const common::TextCatalogue& texts = Battle.Session->drawing().texts();
  const input::Bindings& b = platform.bindings();
  const std::string keys =
      common::FormatText(texts.Tr(common::N_("←→：ページ　↑↓：損失一覧の送り　「{0}」・「{1}」：終わる")),
                         {sdl::KeyCodeName(b.key(input::Action::Fire)), sdl::KeyCodeName(b.key(input::Action::Sub))});
  const report::ReplayReporter& reporter = Battle.ReportView->reporter();
  if (!reporter.done()) {
    report::DrawReportProgress(target, *Text, Resources->pictures(), texts, reporter.percent(), keys);
    return;
  }
  report::DrawReportPage(target, *Text, Resources->pictures(), texts, reporter.report(),
                         Battle.ReportView->pager(), keys);
}

void TForm1::DrawReportHint(kit::Surface& target) {
  const common::TextCatalogue& texts = Battle.Session->drawing().texts();
  const input::Bindings& b = platform.bindings();
  const std::string key = sdl::KeyCodeName(b.key(input::Action::PageA));
  const int pad = b.button(input::Action::PageA);
  const std::string hint =
      pad == input::kNoPadButton
          ? common::FormatText(texts.Tr(common::N_("「{0}」キー：戦闘報告")), {key})
          : common::FormatText(texts.Tr(common::N_("「{0}」キー・「{1}」ボタン：戦闘報告")),
                               {key, std::string(input::PadButtonName(pad))});
  const kit::Font font{kit::FontFace::Gothic, 10, false, false};
  const int x = (target.width() - Text->measure(hint, font).w) / 2;
  Text->draw(target, x, 458, hint, font, kit::TextStyle::Shadow, kit::MakePixel(255, 192, 220, 192),
             kit::MakePixel(255, 0, 0, 0));
}

}  // namespace avn::shell
