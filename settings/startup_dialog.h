// The start-up dialog (TForm2) and its help window (TForm4), without a
// toolkit: the state of every control and the handlers that tie them to the
// options record. A window shows this state and reports the user's actions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "settings/options.h"

namespace avn::settings {

using common::N_;

// Yes, No and Abort of the dialog, and the window's close box; PlayReplay
// when the play data window chose a replay to be played.
enum class DialogResult { FullScreen, Window, Reset, Closed, PlayReplay };

inline constexpr const char* kDialogDesignCaption = N_("画面モード選択");
inline constexpr const char* kResetButtonCaption = N_("設定全リセット");
inline constexpr const char* kMissionDbButtonCaption = N_("ミッションDB");
inline constexpr const char* kStartHeading = N_("ゲームスタート");
inline constexpr const char* kFullScreenButtonCaption = N_("フルスクリーンで起動");
inline constexpr const char* kWindowButtonCaption = N_("ウィンドウモードで起動");
inline constexpr const char* kWindowButtonCaptionNotRecommended = N_("ウィンドウモードで起動(非推奨)");
inline constexpr const char* kHelpButtonCaption = "Help";
inline constexpr const char* kHistoryButtonCaption = N_("プレイ履歴");
inline constexpr const char* kSettingsHeading = N_("起動時設定");
inline constexpr const char* kCloudsCaption = N_("雲の表示");
inline constexpr std::array<const char*, 3> kCloudsItems = {N_("完全表示"), N_("半数表示"), N_("なし")};
inline constexpr const char* kSpeedCaption = N_("ゲームスピード");
inline constexpr const char* kSpeedSlowCaption = N_("遅");
inline constexpr const char* kSpeedFastCaption = N_("速");
inline constexpr int kSpeedPositions = 5;
// The language the game speaks: the options' "Language" values, each shown
// by its own name in its own language ("auto" by a translated word).
inline constexpr const char* kLanguageCaption = N_("言語");
inline constexpr std::array<const char*, 3> kLanguageCodes = {"auto", "ja", "en"};
inline constexpr std::array<const char*, 3> kLanguageNames = {
    N_("自動 (システムの設定)"), "日本語", "English"};  // a language's own name is not shown translated

struct CheckBoxState {
  bool checked = false;
  bool enabled = true;
};

class StartupDialog {
 public:
  // CheckBox1 to CheckBox5, top to bottom.
  enum Box { kSmoothScroll, kSurfaceMode, kNoZoomFighter, kAlphaTex, kSkipTest, kBoxCount };

  // The caption of a box and the note beside it.
  static const char* CheckBoxCaption(Box box);
  static const char* CheckBoxNote(Box box);

  // colourDepth: the desktop's bits per pixel; anything but 16 marks the
  // window mode as not recommended.
  StartupDialog(TOPTION& option, std::string versionText, int colourDepth);

  // Called whenever CheckBox4 changes, so the quad batcher's alpha-texture
  // switch follows at once.
  std::function<void(bool)> onAlphaTexChanged;
  // Called when the player picks another language, with its code.
  std::function<void(const std::string&)> onLanguageChanged;

  // Runs each time the dialog becomes the active window (also after a window
  // opened from it closes): loads the controls from the record.
  void Activate();

  // Setting a control to a new value runs its change handler, whether the
  // user or the program set it; setting the value it already has does nothing.
  void SetChecked(Box box, bool checked);
  void SetCloudsIndex(int index);
  // Clamped to 0 (slow) .. 4 (fast).
  void SetSpeedPosition(int position);
  // An index of kLanguageCodes; -1 while the options name another
  // language, which stays until the player picks one.
  void SetLanguageIndex(int index);

  const CheckBoxState& CheckBox(Box box) const { return boxes_[box]; }
  // -1 until the first activation.
  int CloudsIndex() const { return cloudsIndex_; }
  int SpeedPosition() const { return speedPosition_; }
  int LanguageIndex() const { return languageIndex_; }
  // The speed bar and its three labels.
  bool SpeedBarEnabled() const { return speedBarEnabled_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Button2Caption() const { return button2Caption_; }
  bool Button1Enabled() const { return button1Enabled_; }
  const TOPTION& Option() const { return option_; }

 private:
  void CheckBoxChanged(Box box);

  TOPTION& option_;
  std::string versionText_;
  int colourDepth_;
  std::array<CheckBoxState, kBoxCount> boxes_{};
  int cloudsIndex_ = -1;
  int speedPosition_ = 0;
  int languageIndex_ = -1;
  bool speedBarEnabled_ = true;
  bool button1Enabled_ = false;
  std::string caption_ = kDialogDesignCaption;
  std::string button2Caption_ = kWindowButtonCaption;
};

// The help window: a heading copied from the dialog and its help text
// ('\n' breaks lines).
inline constexpr const char* kHelpCaption = N_("起動時設定のヘルプ");
inline constexpr const char* kHelpCloseCaption = N_("閉じる");

struct HelpEntry {
  std::string heading;
  std::string text;
};

std::vector<HelpEntry> StartupHelpEntries();

}  // namespace avn::settings
