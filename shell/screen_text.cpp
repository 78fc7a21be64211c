// Text the shell draws straight onto the screen: the title's version text,
// the message line and the mission error box.
#include "shell/game.h"

namespace avn::shell {

namespace {

constexpr kit::Pixel kYellow = kit::MakePixel(255, 255, 255, 0);
constexpr kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
constexpr kit::Pixel kLime = kit::MakePixel(255, 0, 255, 0);
constexpr kit::Pixel kGrey = kit::MakePixel(255, 128, 128, 128);
constexpr kit::Pixel kShadow = kit::MakePixel(255, 32, 32, 32);
// Three seconds at the game's 62 frames a second.
constexpr int kNoticeFrames = 186;

}  // namespace

void TForm1::DrawTitleText(const std::string& text) {
  if (!Text) return;
  kit::Font font{kit::FontFace::Brush, 13, true, true};
  Text->draw(BackBuffer, 280, 110, text, font, kit::TextStyle::Shadow, kLime, kGrey);
}

void TForm1::ShowNotice(std::string text) {
  NoticeText = std::move(text);
  NoticeFrames = kNoticeFrames;
}

void TForm1::DrawNotice() {
  if (NoticeFrames <= 0) return;
  --NoticeFrames;
  if (!Text) return;
  // The bottom left corner, clear of the head-up display's panels and of
  // the frame rate at the right.
  const kit::Font font{kit::FontFace::Gothic, 9, false, false};
  Text->draw(BackBuffer, 6, 464, NoticeText, font, kit::TextStyle::Outlined, kWhite, kShadow);
}

void TForm1::ShowMissionError(const std::string& text) {
  platform.showCursor(true);
  const std::string message = "[" + MissionErrorSection + "]" + text;
  if (Text) {
    const kit::Font big{kit::FontFace::Gothic, 11, false, false};
    const kit::Font small{kit::FontFace::Gothic, 9, false, false};
    const char* lines[] = {
        common::N_("ミッションファイルに不正な記述がありました。後で確認してください。"),
        common::N_("フルスクリーンでプレイしている場合はリターンキーを押してください"),
        common::N_("リターンキーを何十回押してもミッションに移らない場合は、[Ctrl]+[Alt]+[Del]でOSに復帰し、"),
        common::N_("AVNを一度終了させてから再起動してください。"),
    };
    for (int i = 0; i < 4; ++i) {
      Text->draw(BackBuffer, 20, 16 * i, Texts.Tr(lines[i]), big, kit::TextStyle::Plain, kYellow, 0);
    }
    Text->draw(BackBuffer, 20, 80, Texts.Tr(common::N_("エラー内容：")), big, kit::TextStyle::Plain, kWhite, 0);
    Text->draw(BackBuffer, 20, 96, message, small, kit::TextStyle::Plain, kWhite, 0);
  }
  platform.present(BackBuffer);
  MessageBox(Texts.Tr(common::N_("エラー")), message);
  platform.present(BackBuffer);
}

}  // namespace avn::shell
