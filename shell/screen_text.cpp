// Text the shell draws straight onto the screen: the title's version text
// and the mission error box.
#include "shell/game.h"

namespace avn::shell {

namespace {

constexpr kit::Pixel kYellow = kit::MakePixel(255, 255, 255, 0);
constexpr kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
constexpr kit::Pixel kLime = kit::MakePixel(255, 0, 255, 0);
constexpr kit::Pixel kGrey = kit::MakePixel(255, 128, 128, 128);

}  // namespace

void TForm1::DrawTitleText(const std::string& text) {
  if (!Text) return;
  kit::Font font{kit::FontFace::Brush, 13, true, true};
  Text->draw(BackBuffer, 280, 110, text, font, kit::TextStyle::Shadow, kLime, kGrey);
}

void TForm1::ShowMissionError(const std::string& text) {
  platform.showCursor(true);
  const std::string message = "[" + MissionErrorSection + "]" + text;
  if (Text) {
    const kit::Font big{kit::FontFace::Gothic, 11, false, false};
    const kit::Font small{kit::FontFace::Gothic, 9, false, false};
    const char* lines[] = {
        "ミッションファイルに不正な記述がありました。後で確認してください。",
        "フルスクリーンでプレイしている場合はリターンキーを押してください",
        "リターンキーを何十回押してもミッションに移らない場合は、[Ctrl]+[Alt]+[Del]でOSに復帰し、",
        "AVNを一度終了させてから再起動してください。",
    };
    for (int i = 0; i < 4; ++i) {
      Text->draw(BackBuffer, 20, 16 * i, lines[i], big, kit::TextStyle::Plain, kYellow, 0);
    }
    Text->draw(BackBuffer, 20, 80, "エラー内容：", big, kit::TextStyle::Plain, kWhite, 0);
    Text->draw(BackBuffer, 20, 96, message, small, kit::TextStyle::Plain, kWhite, 0);
  }
  platform.present(BackBuffer);
  MessageBox("エラー", message);
  platform.present(BackBuffer);
}

}  // namespace avn::shell
