/*
 * Keeps the start-up dialog's controls in step with a TOPTION record held by reference. Activate
 * loads the controls through the same setters the user's actions use. Each setter acts only on a
 * real change and then writes the value back, so loading can rewrite a field, for example snapping
 * MaxFPS to a bar position. The boxes depend on each other: surface mode enables no-zoom, and
 * smooth scroll locks the speed bar at the fastest position. StartupHelpEntries pairs captions
 * with their help texts.
 */
#include "settings/startup_dialog.h"

#include <algorithm>
#include <utility>

namespace avn::settings {
namespace {

// Indexed by Box, so the order must follow the enum.
constexpr std::array<const char*, StartupDialog::kBoxCount> kBoxCaptions = {
    N_("スムーズスクロールを有効にする"), N_("代替表示を使う"), N_("戦闘機のサイズ調整を行わない"),
    N_("αテクスチャを使う"), N_("起動時のルール確認テストを省略")};

constexpr std::array<const char*, StartupDialog::kBoxCount> kBoxNotes = {
    N_("(CRT周波数60Hz推奨、速いﾏｼﾝ向け)"), N_("（起動しない場合か画面表示が変な場合）"),
    N_("（代替表示で処理落ちが目立つ場合）"), N_("（代替表示でも正しく表示されない場合）"),
    N_("(テスト全問正答後に選択可能)")};

constexpr int kFastestPosition = kSpeedPositions - 1;

// Position 4 gives 62, position 3 gives 57, and position 0 gives 42.
int MaxFpsForPosition(int position) { return 62 - (kFastestPosition - position) * 5; }

}  // namespace

const char* StartupDialog::CheckBoxCaption(Box box) { return kBoxCaptions[box]; }

const char* StartupDialog::CheckBoxNote(Box box) { return kBoxNotes[box]; }

StartupDialog::StartupDialog(TOPTION& option, std::string versionText, int colourDepth)
    : option_(option), versionText_(std::move(versionText)), colourDepth_(colourDepth) {}

void StartupDialog::Activate() {
  SetChecked(kSmoothScroll, option_.NoFrameSkip);
  SetChecked(kSurfaceMode, option_.SurfaceMode);
  SetChecked(kNoZoomFighter, option_.NoZoomFighter);
  // Set here as well because SetChecked runs no handler when surface mode keeps its value.
  boxes_[kNoZoomFighter].enabled = boxes_[kSurfaceMode].checked;
  SetChecked(kAlphaTex, option_.UseAlphaTex);

  // The box can be ticked only after the quiz is passed, but stays enabled while ticked so it can
  // be cleared.
  boxes_[kSkipTest].enabled = option_.QuizPassed || option_.SkipTest;
  SetChecked(kSkipTest, option_.SkipTest);

  // Clouds 2 maps to index 0 and Clouds 0 to index 2; an out-of-range Clouds such as 5 gives -3,
  // which is clamped to 0 and rewrites Clouds as 2.
  SetCloudsIndex(2 - option_.Clouds);
  const auto language = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), option_.Language);
  // A language outside the list gives -1 and leaves the record unchanged.
  languageIndex_ = language == kLanguageCodes.end() ? -1 : static_cast<int>(language - kLanguageCodes.begin());

  caption_ = versionText_;
  button1Enabled_ = true;
  button2Caption_ = colourDepth_ == 16 ? kWindowButtonCaption : kWindowButtonCaptionNotRecommended;

  const bool smooth = boxes_[kSmoothScroll].checked;
  speedBarEnabled_ = !smooth;
  // MaxFPS 55: 4 - 7/5 = 3, and SetSpeedPosition then writes 57 back.
  SetSpeedPosition(smooth ? kFastestPosition : kFastestPosition - (62 - option_.MaxFPS) / 5);
}

void StartupDialog::SetChecked(Box box, bool checked) {
  if (boxes_[box].checked == checked) return;
  boxes_[box].checked = checked;
  CheckBoxChanged(box);
}

void StartupDialog::CheckBoxChanged(Box box) {
  const bool checked = boxes_[box].checked;
  switch (box) {
    case kSmoothScroll:
      option_.NoFrameSkip = checked;
      // Turning smooth scroll off only unlocks the bar; its position stays where it was.
      speedBarEnabled_ = !checked;
      if (checked) SetSpeedPosition(kFastestPosition);
      break;
    case kSurfaceMode:
      option_.SurfaceMode = checked;
      boxes_[kNoZoomFighter].enabled = checked;
      // Goes through SetChecked so the no-zoom handler also clears the record field.
      if (!checked) SetChecked(kNoZoomFighter, false);
      break;
    case kNoZoomFighter:
      option_.NoZoomFighter = checked;
      break;
    case kAlphaTex:
      option_.UseAlphaTex = checked;
      if (onAlphaTexChanged) onAlphaTexChanged(checked);
      break;
    case kSkipTest:
      option_.SkipTest = checked;
      break;
    // Listed only so that the switch covers every enumerator.
    case kBoxCount:
      break;
  }
}

void StartupDialog::SetCloudsIndex(int index) {
  index = std::clamp(index, 0, static_cast<int>(kCloudsItems.size()) - 1);
  if (cloudsIndex_ == index) return;
  cloudsIndex_ = index;
  option_.Clouds = static_cast<std::uint8_t>(2 - index);
}

void StartupDialog::SetLanguageIndex(int index) {
  // Ignoring -1 means the player cannot pick "no language".
  if (index < 0 || index >= static_cast<int>(kLanguageCodes.size()) || index == languageIndex_) return;
  languageIndex_ = index;
  option_.Language = kLanguageCodes[static_cast<std::size_t>(index)];
  if (onLanguageChanged) onLanguageChanged(option_.Language);
}

void StartupDialog::SetSpeedPosition(int position) {
  position = std::clamp(position, 0, kFastestPosition);
  if (speedPosition_ == position) return;
  speedPosition_ = position;
  option_.MaxFPS = MaxFpsForPosition(position);
}

// The four box captions come first, then clouds, speed and language; the skip-test box has no
// entry.
std::vector<HelpEntry> StartupHelpEntries() {
  using D = StartupDialog;
  return {
      {D::CheckBoxCaption(D::kSmoothScroll),
       N_("チェックマークをつけると、プログラム内での速度コントロールを省いてスクロールを\n滑らかにできます。ただし、パソコンのスペックによっては処理落ちが頻繁に発生します。\nまた、速度がモニタの周波数に比例して上がってしまうことがあるので、使う場合は\n画面のリフレッシュレートを60hzに設定しておいてください。\n(設定のしかたはhtmlマニュアルの「画面設定について」をご覧下さい)")},
      {D::CheckBoxCaption(D::kSurfaceMode),
       N_("起動しなかった場合、またはグラフィックがおかしい（ユニットの背後が透過せず黒い四角が\n出るなど）場合には、こちらにチェックを入れてください。\n※ビデオメモリ4MBの環境ではほとんどの場合、代替表示でなければ起動しません。")},
      {D::CheckBoxCaption(D::kNoZoomFighter),
       N_("代替表示オンの状態で処理落ちが目立つ場合にチェックを入れると、\n処理落ちが若干改善される場合があります。")},
      {D::CheckBoxCaption(D::kAlphaTex),
       N_("代替表示でも雲や煙、メーターなどの表示がおかしいという場合にチェックを入れてください。\n表示がおかしくないのにチェックすると、逆におかしくなる場合があります。")},
      {kCloudsCaption,
       N_("雲が表示されると動作速度が急に遅くなるという場合、[半数表示]または[なし]に設定してください。")},
      {kSpeedCaption,
       N_("ゲームの速度を変更できます。スムーズスクロールをオンにしている場合は使えません。\nスペックの低いマシンでは効果がない場合があります。")},
      {kLanguageCaption,
       N_("ゲームの表示言語を選びます。[自動]ではシステムの言語設定(LANG)が日本語か未設定なら日本語、\nそれ以外なら英語になります。変更はこの画面とゲームにすぐ反映されます。\n(コマンドラインで --lang を指定した場合は、今回の起動の間はそちらが優先されます)")},
  };
}

}  // namespace avn::settings
