// The report page between the results screen and the menus: the report
// button on the results screen opens it, OK or cancel leaves it for where
// the results screen would have gone.
#include "presentation/sdl/sdl_keys.h"
#include "report/report_page.h"
#include "shell/game.h"

namespace avn::shell {

namespace {

// The keys' names as the controls page writes them.
std::string Quoted(const std::string& name) {
  return "「" + name + "」";
}

}  // namespace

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
  const input::Bindings& b = platform.bindings();
  const std::string keys = "←→：ページ　↑↓：損失一覧の送り　" +
                           Quoted(sdl::KeyCodeName(b.key(input::Action::Fire))) + "・" +
                           Quoted(sdl::KeyCodeName(b.key(input::Action::Sub))) + "：終わる";
  const report::ReplayReporter& reporter = Battle.ReportView->reporter();
  if (!reporter.done()) {
    report::DrawReportProgress(target, *Text, Resources->pictures(), reporter.percent(), keys);
    return;
  }
  report::DrawReportPage(target, *Text, Resources->pictures(), reporter.report(),
                         Battle.ReportView->pager(), keys);
}

void TForm1::DrawReportHint(kit::Surface& target) {
  const input::Bindings& b = platform.bindings();
  std::string hint = Quoted(sdl::KeyCodeName(b.key(input::Action::PageA))) + "キー";
  const int pad = b.button(input::Action::PageA);
  if (pad != input::kNoPadButton) hint += "・" + Quoted(std::string(input::PadButtonName(pad))) + "ボタン";
  hint += "：戦闘報告";
  const kit::Font font{kit::FontFace::Gothic, 10, false, false};
  const int x = (target.width() - Text->measure(hint, font).w) / 2;
  Text->draw(target, x, 458, hint, font, kit::TextStyle::Shadow, kit::MakePixel(255, 192, 220, 192),
             kit::MakePixel(255, 0, 0, 0));
}

}  // namespace avn::shell
