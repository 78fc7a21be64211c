// The controls page, reached from the options page: every action with its
// key and gamepad button. OK on a row waits for the next key or button,
// which takes the action; one already used by another action changes
// places with the row's old one. The last row puts the defaults back.
#include <algorithm>

#include "common/text_catalogue.h"
#include "menus/menu_fonts.h"
#include "menus/tstmenu.h"

namespace avn::menus {

namespace {

using common::N_;
using input::Action;

// The reset row comes right after the action rows: with N actions, rows 0 to N-1 are actions and
// row N resets, so the page needs N + 1 rows.
constexpr int kResetRow = input::kActionCount;
constexpr int kRowsX = 110;
constexpr int kRowsY = 100;
constexpr int kRowStep = 16;
constexpr int kKeyX = 320;
constexpr int kPadX = 450;

// Indexed by action row, in the same order as bindings.keys and bindings.pad; the texts are only
// marked with N_ here and translated with Tr when they are drawn.
constexpr const char* kActionTexts[input::kActionCount] = {
    N_("上"),         N_("下"),         N_("左"),          N_("右"),           N_("左上"),
    N_("右上"),       N_("左下"),       N_("右下"),        N_("射撃・決定"),   N_("副武装・ロール・取消"),
    N_("投棄・副武装の切替"),           N_("メニューのA"), N_("メニューのS"),  N_("一時停止"),
};

// Returns the lowest-numbered button that is down now but was up in the previous state, or
// kNoPadButton. A button held since the last tick does not count, so the pad button that pressed
// OK to start the wait cannot bind itself.
int PressedPadButton(const input::InputState& previous, const input::InputState& now) {
  for (int b = 0; b < input::kPadButtonCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (now.padButtons[i] && !previous.padButtons[i]) return b;
  }
  return input::kNoPadButton;
}

}  // namespace

void TSTMENU::OpenControls() {
  // One zero row for each action plus one for the reset row; clearing the wait and the note keeps
  // a previous visit's state from showing.
  ChangePage(PageKind::Controls, ItemOptions, DrawItems, std::vector<int>(kResetRow + 1, 0), true);
  bindingRow_ = -1;
  justBound_ = false;
  controlsNote_.clear();
}

bool TSTMENU::BindKey(input::KeyCode code) {
  // A false result means the key was not used here; true means the key ended the wait, whether it
  // bound something or not.
  if (menu_.Kind != PageKind::Controls || bindingRow_ < 0) return false;
  // The hot keys stay theirs.
  const input::Key hotKey = input::KeyOfCode(code);
  // The hot keys return false before the wait ends, so the row keeps waiting.
  if (hotKey >= input::Key::F1 && hotKey <= input::Key::F5) return false;
  const auto row = static_cast<std::size_t>(bindingRow_);
  // The wait ends and justBound_ is set before any change, so the next tick's OK or Cancel from
  // this same key is ignored.
  bindingRow_ = -1;
  justBound_ = true;
  // Escape leaves the row as it was.
  if (code == input::keys::kEscape) {
    controlsNote_.clear();
    return true;
  }
  // Works on a copy and writes it back once with SetBindings, so the swap and the new key land
  // together.
  input::Bindings bindings = ctx_.Host.Bindings();
  const input::KeyCode old = bindings.keys[row];
  controlsNote_.clear();
  // A swap, not a duplicate: if Down held row 1 and row 0 takes Down, row 1 gets row 0's old key.
  // If several rows held the key, each gets the old one, and the note names only the last.
  for (std::size_t other = 0; other < bindings.keys.size(); ++other) {
    if (other != row && bindings.keys[other] == code) {
      bindings.keys[other] = old;
      controlsNote_ = common::FormatText(Tr("「{0}」は「{1}」から移しました（「{1}」は「{2}」）"),
                                         {ctx_.Host.KeyName(code), Tr(kActionTexts[other]), ctx_.Host.KeyName(old)});
    }
  }
  bindings.keys[row] = code;
  ctx_.Host.SetBindings(bindings);
  ctx_.Host.PlayEffect(kSoundSelect);
  return true;
}

// Nothing here checks the page or the wait; ControlsPage calls it only while a row is waiting. The
// swap works as it does for keys.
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
      controlsNote_ = common::FormatText(Tr("ボタン「{0}」は「{1}」から移しました"),
                                         {std::string(input::PadButtonName(button)), Tr(kActionTexts[other])});
    }
  }
  bindings.pad[row] = button;
  ctx_.Host.SetBindings(bindings);
  ctx_.Host.PlayEffect(kSoundSelect);
}

bool TSTMENU::CapturingInput() const {
  // Stays true for one tick after a bind, until ControlsPage clears justBound_.
  return menu_.Kind == PageKind::Controls && (bindingRow_ >= 0 || justBound_);
}

void TSTMENU::ControlsPage(const MenuInput& in, const input::InputState& device) {
  const input::InputState previousPad = padPrevious_;
  // The pad state is saved every tick, even when no row is waiting, so a new press is always
  // measured against the tick just before it.
  padPrevious_ = device;
  // While a row waits, OK and Cancel do nothing here; only a newly pressed pad button binds, or a
  // key through BindKey.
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
    // The defaults replace every binding at once, with no swap; the note confirms the reset.
    ctx_.Host.SetBindings(input::DefaultBindings());
    controlsNote_ = Tr("初期設定に戻しました");
  } else if (in.Ok) {
    // The waiting row shows "？" in both columns until a key or button is given.
    bindingRow_ = menu_.Cursor;
    controlsNote_.clear();
  }

  // Read after any change this tick, so the rows already show the new bindings.
  const input::Bindings& bindings = ctx_.Host.Bindings();
  TMenuTxt names;
  SetFont(names, kGothicName, 11, kBold, kWhite);
  names.X = kRowsX;
  names.Y = kRowsY;
  names.LineStep = kRowStep;
  // The key and pad columns copy the names' font, Y and step, so all three line up row by row;
  // only X differs.
  TMenuTxt keys = names;
  keys.X = kKeyX;
  TMenuTxt pads = names;
  pads.X = kPadX;
  for (int i = 0; i < input::kActionCount; ++i) {
    const auto row = static_cast<std::size_t>(i);
    names.Lines[row] = Tr(kActionTexts[row]);
    // For Latin scripts, long names are cut to 320 - 110 - 10 = 200 pixels so they do not run into
    // the key column.
    if (LatinScript()) names.Lines[row] = FitText(names.Lines[row], names.Font, kKeyX - kRowsX - 10);
    const bool waiting = i == bindingRow_;
    keys.Lines[row] = waiting ? Tr("？") : ctx_.Host.KeyName(bindings.keys[row]);
    pads.Lines[row] = waiting ? Tr("？") : std::string(input::PadButtonName(bindings.pad[row]));
    // An empty name shows as "-", so unbound rows still read as rows.
    if (!waiting && keys.Lines[row].empty()) keys.Lines[row] = "-";
    if (!waiting && pads.Lines[row].empty()) pads.Lines[row] = "-";
  }
  // The reset row has only a name; the key and pad columns have no line there.
  names.Lines[static_cast<std::size_t>(kResetRow)] = Tr("初期設定に戻す");
  // The grid's numbers are built from the column positions, so moving kKeyX or kPadX moves the
  // grid with them.
  AddGrid(kRowsX - 5, kRowsY - 3, {kKeyX - kRowsX - 5, kPadX - kRowsX - 5, 455},
          {Tr("操作"), Tr("キー"), Tr("ゲームパッド")}, kit::MakePixel(255, 85, 85, 85),
          {kRowStep * input::kActionCount});
  // The cursor follows the names block, reset row included.
  UseAsCursorLayout(names);
  AddText(names, false);
  AddText(keys, false);
  AddText(pads, false);
  menu_.Help[0] = bindingRow_ >= 0 ? Tr("割り当てるキーかゲームパッドのボタンを押してください（Escで取消）")
                                   : Tr("決定で割り当てを変更、取消でオプションに戻ります");
  // A swap or reset note takes the place of the reminder about fixed keys until the note is
  // cleared.
  menu_.Help[1] = controlsNote_.empty() ? Tr("F1～F5、Escape、Alt+Enterは変更できません") : controlsNote_;
}

}  // namespace avn::menus
