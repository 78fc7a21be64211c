// The controls page, reached from the options page: every action with its
// key and gamepad button. OK on a row waits for the next key or button,
// which takes the action; one already used by another action changes
// places with the row's old one. The last row puts the defaults back.
#include <algorithm>

#include "menus/menu_fonts.h"
#include "menus/tstmenu.h"

namespace avn::menus {

namespace {

using input::Action;

constexpr int kResetRow = input::kActionCount;
constexpr int kRowsX = 110;
constexpr int kRowsY = 100;
constexpr int kRowStep = 16;
constexpr int kKeyX = 320;
constexpr int kPadX = 450;

constexpr const char* kActionTexts[input::kActionCount] = {
    "上",         "下",         "左",          "右",           "左上",
    "右上",       "左下",       "右下",        "射撃・決定",   "副武装・ロール・取消",
    "投棄・副武装の切替",       "メニューのA", "メニューのS",  "一時停止",
};

int PressedPadButton(const input::InputState& previous, const input::InputState& now) {
  for (int b = 0; b < input::kPadButtonCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (now.padButtons[i] && !previous.padButtons[i]) return b;
  }
  return input::kNoPadButton;
}

}  // namespace

void TSTMENU::OpenControls() {
  ChangePage(PageKind::Controls, ItemOptions, DrawItems, std::vector<int>(kResetRow + 1, 0), true);
  bindingRow_ = -1;
  justBound_ = false;
  controlsNote_.clear();
}

bool TSTMENU::BindKey(input::KeyCode code) {
  if (menu_.Kind != PageKind::Controls || bindingRow_ < 0) return false;
  // The hot keys stay theirs.
  const input::Key hotKey = input::KeyOfCode(code);
  if (hotKey >= input::Key::F1 && hotKey <= input::Key::F5) return false;
  const auto row = static_cast<std::size_t>(bindingRow_);
  bindingRow_ = -1;
  justBound_ = true;
  // Escape leaves the row as it was.
  if (code == input::keys::kEscape) {
    controlsNote_.clear();
    return true;
  }
  input::Bindings bindings = ctx_.Host.Bindings();
  const input::KeyCode old = bindings.keys[row];
  controlsNote_.clear();
  for (std::size_t other = 0; other < bindings.keys.size(); ++other) {
    if (other != row && bindings.keys[other] == code) {
      bindings.keys[other] = old;
      controlsNote_ = "「" + ctx_.Host.KeyName(code) + "」は「" + kActionTexts[other] +
                      "」から移しました（「" + kActionTexts[other] + "」は「" +
                      ctx_.Host.KeyName(old) + "」）";
    }
  }
  bindings.keys[row] = code;
  ctx_.Host.SetBindings(bindings);
  ctx_.Host.PlayEffect(kSoundSelect);
  return true;
}

void TSTMENU::BindPadButton(int button) {
  const auto row = static_cast<std::size_t>(bindingRow_);
  bindingRow_ = -1;
  justBound_ = true;
  input::Bindings bindings = ctx_.Host.Bindings();
  const int old = bindings.pad[row];
  controlsNote_.clear();
  for (std::size_t other = 0; other < bindings.pad.size(); ++other) {
    if (other != row && bindings.pad[other] == button) {
      bindings.pad[other] = old;
      controlsNote_ = "ボタン「" + std::string(input::PadButtonName(button)) + "」は「" +
                      kActionTexts[other] + "」から移しました";
    }
  }
  bindings.pad[row] = button;
  ctx_.Host.SetBindings(bindings);
  ctx_.Host.PlayEffect(kSoundSelect);
}

bool TSTMENU::CapturingInput() const {
  return menu_.Kind == PageKind::Controls && (bindingRow_ >= 0 || justBound_);
}

void TSTMENU::ControlsPage(const MenuInput& in, const input::InputState& device) {
  const input::InputState previousPad = padPrevious_;
  padPrevious_ = device;
  if (bindingRow_ >= 0) {
    const int button = PressedPadButton(previousPad, device);
    if (button != input::kNoPadButton) BindPadButton(button);
  } else if (justBound_) {
    // The key or button just bound may be OK or cancel by now: this tick's
    // presses are its own.
    justBound_ = false;
  } else if (in.Cancel) {
    OpenOptions();
    return;
  } else if (in.Ok && menu_.Cursor == kResetRow) {
    ctx_.Host.SetBindings(input::DefaultBindings());
    controlsNote_ = "初期設定に戻しました";
  } else if (in.Ok) {
    bindingRow_ = menu_.Cursor;
    controlsNote_.clear();
  }

  const input::Bindings& bindings = ctx_.Host.Bindings();
  TMenuTxt names;
  SetFont(names, kGothicName, 11, kBold, kWhite);
  names.X = kRowsX;
  names.Y = kRowsY;
  names.LineStep = kRowStep;
  TMenuTxt keys = names;
  keys.X = kKeyX;
  TMenuTxt pads = names;
  pads.X = kPadX;
  for (int i = 0; i < input::kActionCount; ++i) {
    const auto row = static_cast<std::size_t>(i);
    names.Lines[row] = kActionTexts[row];
    const bool waiting = i == bindingRow_;
    keys.Lines[row] = waiting ? "？" : ctx_.Host.KeyName(bindings.keys[row]);
    pads.Lines[row] = waiting ? "？" : std::string(input::PadButtonName(bindings.pad[row]));
    if (!waiting && keys.Lines[row].empty()) keys.Lines[row] = "-";
    if (!waiting && pads.Lines[row].empty()) pads.Lines[row] = "-";
  }
  names.Lines[static_cast<std::size_t>(kResetRow)] = "初期設定に戻す";
  AddGrid(kRowsX - 5, kRowsY - 3, {kKeyX - kRowsX - 5, kPadX - kRowsX - 5, 455},
          {"操作", "キー", "ゲームパッド"}, kit::MakePixel(255, 85, 85, 85),
          {kRowStep * input::kActionCount});
  UseAsCursorLayout(names);
  AddText(names, false);
  AddText(keys, false);
  AddText(pads, false);
  menu_.Help[0] = bindingRow_ >= 0 ? "割り当てるキーかゲームパッドのボタンを押してください（Escで取消）"
                                   : "決定で割り当てを変更、取消でオプションに戻ります";
  menu_.Help[1] = controlsNote_.empty() ? "F1～F5、Escape、Alt+Enterは変更できません" : controlsNote_;
}

}  // namespace avn::menus
