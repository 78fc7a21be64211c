// The start-up dialog (TForm2) and its help window (TForm4), without a
// toolkit: the state of every control and the handlers that tie them to the
// options record. A window shows this state and reports the user's actions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/options.h"

namespace avn::settings {

// Yes, No and Abort of the dialog, and the window's close box.
enum class DialogResult { FullScreen, Window, Reset, Closed };

inline constexpr const char* kDialogDesignCaption = "画面モード選択";
inline constexpr const char* kResetButtonCaption = "設定全リセット";
inline constexpr const char* kMissionDbButtonCaption = "ミッションDB";
inline constexpr const char* kStartHeading = "ゲームスタート";
inline constexpr const char* kFullScreenButtonCaption = "フルスクリーンで起動";
inline constexpr const char* kWindowButtonCaption = "ウィンドウモードで起動";
inline constexpr const char* kWindowButtonCaptionNotRecommended = "ウィンドウモードで起動(非推奨)";
inline constexpr const char* kHelpButtonCaption = "Help";
inline constexpr const char* kHistoryButtonCaption = "プレイ履歴";
inline constexpr const char* kSettingsHeading = "起動時設定";
inline constexpr const char* kCloudsCaption = "雲の表示";
inline constexpr std::array<const char*, 3> kCloudsItems = {"完全表示", "半数表示", "なし"};
inline constexpr const char* kSpeedCaption = "ゲームスピード";
inline constexpr const char* kSpeedSlowCaption = "遅";
inline constexpr const char* kSpeedFastCaption = "速";
inline constexpr int kSpeedPositions = 5;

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

  // Runs each time the dialog becomes the active window (also after a window
  // opened from it closes): loads the controls from the record.
  void Activate();

  // Setting a control to a new value runs its change handler, whether the
  // user or the program set it; setting the value it already has does nothing.
  void SetChecked(Box box, bool checked);
  void SetCloudsIndex(int index);
  // Clamped to 0 (slow) .. 4 (fast).
  void SetSpeedPosition(int position);

  const CheckBoxState& CheckBox(Box box) const { return boxes_[box]; }
  // -1 until the first activation.
  int CloudsIndex() const { return cloudsIndex_; }
  int SpeedPosition() const { return speedPosition_; }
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
  bool speedBarEnabled_ = true;
  bool button1Enabled_ = false;
  std::string caption_ = kDialogDesignCaption;
  std::string button2Caption_ = kWindowButtonCaption;
};

// The help window: a heading copied from the dialog and its help text
// ('\n' breaks lines).
inline constexpr const char* kHelpCaption = "起動時設定のヘルプ";
inline constexpr const char* kHelpCloseCaption = "閉じる";

struct HelpEntry {
  std::string heading;
  std::string text;
};

std::vector<HelpEntry> StartupHelpEntries();

}  // namespace avn::settings
