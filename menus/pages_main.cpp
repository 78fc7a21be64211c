// The top menu, the game modes, the options, the quit page and the
// screen guide.
#include <algorithm>
#include <cstdio>

#include "common/language.h"

#include "menus/menu_fonts.h"
#include "menus/tstmenu.h"
#include "presentation/resources/sheet_layout.h"

namespace avn::menus {

namespace {

// The first of eight sprite slots, one value marker for each option row and one for the language
// row; the quit page moves the first of them.
constexpr int kMarkerSlots = 3221;

using common::N_;
using settings::TOPTION;

// One option row: its name, up to four choice words (empty ones are unused), a pointer to the int
// field it sets in TOPTION, the highest value it allows, and two help lines. The value is the
// index of the chosen word.
struct OptionRow {
  const char* name;
  std::array<const char*, 4> choices;
  int TOPTION::*value;
  int last;
  std::array<const char*, 2> help;
};

const std::array<OptionRow, 7>& OptionRows() {
  // Built once, on the first call.
  static const std::array<OptionRow, 7> kRows = {{
      {"EASY Mode", {"O N", "OFF", "", ""}, &TOPTION::EasyMode, 1,
       {N_("オンにするとビギナー向けの難易度になります"), N_("Easyモードでのプレイはスコアに記録されません")}},
      {"H-Scroll Adjust", {"O N", "OFF", "", ""}, &TOPTION::HScrollOn, 1,
       {N_("オンにすると、ミッション中に横方向の自動視界調整を行ないます"), N_("(ミッション中にF4キーでも変更できます)")}},
      {"BGM Volume", {"O N", "OFF", "", ""}, &TOPTION::BGMVol, 1, {N_("BGMのオンオフを設定します"), ""}},
      {"SOUND Volume", {"OFF", "MIN", "MID", "MAX"}, &TOPTION::SeVol, 3, {N_("効果音の音量を調節します"), ""}},
      {"Texture Adjust", {"0.0", "0.5", "1.0", ""}, &TOPTION::TexAdj, 2,
       {N_("テクスチャ表示を微調整します"), N_("キャラクタの縁にゴミが出る場合は0.5か1.0に設定してください")}},
      {"Reverse Control", {"O N", "OFF", "", ""}, &TOPTION::RevControl, 1,
       {N_("オンにすると、フライトシムライクな操作"), N_("（下キーで上昇、上キーで下降）に変わります")}},
      {"Force 60Loop", {"O N", "OFF", "", ""}, &TOPTION::Force60Loop, 1,
       {N_("オンにすると、設定速度を維持するための描画ｽｷｯﾌﾟを積極的に行います"),
        N_("スムーズスクロールを有効にしている場合は効果がありません")}},
  }};
  return kRows;
}

// The last row, below the switches: the game's language. Each language is
// named in itself, so a player lost in a language they cannot read still
// finds their own.
constexpr int kLanguageRow = 7;
// Left untranslated, so the row can be found in any language.
constexpr const char* kLanguageRowName = "Language";
// Parallel to kLanguageWords: entry i is the setting stored for word i.
constexpr std::array<const char*, 3> kLanguageSettings = {common::kAutoLanguage, common::kJapanese,
                                                          common::kEnglish};
constexpr std::array<const char*, 3> kLanguageWords = {"auto", N_("日本語"), "English"};
constexpr int kLanguageWordGap = 10;

// An unknown setting counts as choice 0, "auto".
int LanguageChoice(const std::string& setting) {
  for (std::size_t i = 0; i < kLanguageSettings.size(); ++i) {
    if (setting == kLanguageSettings[i]) return static_cast<int>(i);
  }
  return 0;
}

// The row's name in its sixteen columns.
std::string OptionName(const char* name) {
  char buffer[32];
  // Pads the name with spaces to 16 characters, left-aligned, and cuts longer ones at 16; "BGM
  // Volume" gets six spaces.
  std::snprintf(buffer, sizeof buffer, "%-16.16s", name);
  return buffer;
}

}  // namespace

void TSTMENU::RunPage(const MenuInput& in) {
  switch (menu_.Kind) {
    case PageKind::Top: TopPage(in); break;
    case PageKind::Mode: ModePage(in); break;
    case PageKind::Options: OptionsPage(in); break;
    case PageKind::Quit: QuitPage(in); break;
    // Only the controls page gets the device state, which it needs to spot new pad presses.
    case PageKind::Controls: ControlsPage(in, device_); break;
    case PageKind::Guide: GuidePage(in); break;
    case PageKind::Tutorials: TutorialPage(in); break;
    case PageKind::Singles: SinglePage(in); break;
    case PageKind::UserMissions: UserMissionPage(in); break;
    case PageKind::Briefing: BriefingPage(in); break;
    case PageKind::Aircraft:
    case PageKind::Viewer:
    case PageKind::DemoFirst:
    // All four of these kinds share AircraftPage.
    case PageKind::DemoSecond: AircraftPage(in); break;
  }
}

void TSTMENU::OpenTop() {
  ChangePage(PageKind::Top, ItemTop, DrawItems, {ItemModes, ItemOptions, ItemGuide, ItemViewer, ItemQuit},
             false);
}

void TSTMENU::OpenModes() {
  ChangePage(PageKind::Mode, ItemModes, DrawItems, {ItemTutorials, ItemSingles, ItemUserMissions, ItemDemo},
             false);
}

void TSTMENU::TopPage(const MenuInput& in) {
  // The top page has no Cancel; OK acts on the cursor row's item, and a disabled item does
  // nothing.
  if (!in.Ok) return;
  const int item = menu_.Rows[static_cast<std::size_t>(menu_.Cursor)];
  if (!items_[static_cast<std::size_t>(item)].Enabled) return;
  switch (item) {
    case ItemModes: OpenModes(); break;
    case ItemOptions: OpenOptions(); break;
    case ItemGuide: OpenGuide(); break;
    case ItemViewer: OpenAircraft(PageKind::Viewer, ItemViewer); break;
    case ItemQuit: OpenQuit(); break;
    default: break;
  }
}

void TSTMENU::ModePage(const MenuInput& in) {
  if (in.Cancel) {
    OpenTop();
    return;
  }
  if (!in.Ok) return;
  const int item = menu_.Rows[static_cast<std::size_t>(menu_.Cursor)];
  if (!items_[static_cast<std::size_t>(item)].Enabled) return;
  switch (item) {
    case ItemTutorials: OpenTutorials(); break;
    case ItemSingles: OpenSingles(); break;
    case ItemUserMissions: OpenUserMissions(); break;
    case ItemDemo:
      // Starting the demo resets the mission, the demo setup and the saved list state, then opens
      // the first aircraft choice.
      mission_ = missions::kDogfightMission;
      demo_ = missions::DogfightSetup{};
      listKind_ = PageKind::DemoFirst;
      listCursor_ = 0;
      OpenAircraft(PageKind::DemoFirst, ItemDemoFirst);
      break;
    default: break;
  }
}

void TSTMENU::OpenOptions() {
  // Eight rows: the seven switches and the language row.
  ChangePage(PageKind::Options, ItemOptions, DrawItems, {0, 0, 0, 0, 0, 0, 0, 0}, true);
}

void TSTMENU::OptionsPage(const MenuInput& in) {
  if (in.Cancel || in.Ok) {
    // The markers are shown again on each tick this page runs, so they are hidden on leaving to
    // keep them off the next page.
    for (int i = 0; i <= kLanguageRow; ++i) ctx_.Sprites.slot(kMarkerSlots + i).visible = false;
    if (in.Ok) {
      OpenControls();
    } else {
      OpenTop();
    }
    return;
  }
  const auto& rows = OptionRows();
  // Clamped to 0 to 7, so the row indexes OptionRows safely; row 7 is the language row, handled
  // separately.
  const int row = std::clamp(menu_.Cursor, 0, kLanguageRow);
  if (row == kLanguageRow && in.X != 0) {
    const int choice = LanguageChoice(ctx_.Option.Language);
    // Clamped, not wrapped: right on "English" does nothing. A change reaches the host and the
    // menu at once.
    const int next = std::clamp(choice + in.X, 0, static_cast<int>(kLanguageSettings.size()) - 1);
    if (next != choice) {
      ctx_.Option.Language = kLanguageSettings[static_cast<std::size_t>(next)];
      ctx_.Host.PlayEffect(kSoundCursor);
      ctx_.Host.ChooseLanguage(ctx_.Option.Language);
      ApplyLanguage();
    }
  } else if (in.X != 0) {
    const OptionRow& current = rows[static_cast<std::size_t>(row)];
    int& value = ctx_.Option.*current.value;
    // With SeVol at 2, +1 gives 3 (MAX), and a second +1 stays at 3, so no sound plays.
    const int next = std::clamp(value + in.X, 0, current.last);
    if (next != value) {
      value = next;
      ctx_.Host.PlayEffect(kSoundCursor);
      // Only the two volume rows are pushed to the host straight away.
      if (current.value == &TOPTION::BGMVol || current.value == &TOPTION::SeVol) {
        ctx_.Host.ApplyVolumes(ctx_.Option.SeVol, ctx_.Option.BGMVol);
      }
    }
  }
  kit::SamplingOptions sampling;
  // Set again on each tick from TexAdj: 0 gives 0.025, 1 gives 0.275, 2 gives 0.525.
  sampling.texelInset = static_cast<float>(ctx_.Option.TexAdj) / 4.0f + 0.025f;
  ctx_.Quads.setSampling(sampling);

  TMenuTxt block;
  SetFont(block, kGothicName, 15, kBold | kItalic, kWhite);
  // The names and the choice words stand in columns of the fixed pitch,
  // in every language.
  block.Font.FixedPitch = true;
  block.X = 123;
  block.Y = 123;
  block.LineStep = 25;
  for (std::size_t i = 0; i < rows.size(); ++i) block.Lines[i] = OptionName(rows[i].name);
  block.Lines[kLanguageRow] = OptionName(kLanguageRowName);
  // Wide enough for the names of the languages.
  AddGrid(120, 120, {440}, {}, kit::MakePixel(255, 85, 85, 85), {25, 50, 75, 100, 125, 150, 175, 200});
  UseAsCursorLayout(block);
  AddText(block, false);
  // Each choice word stands inside the frame of its value marker.
  for (std::size_t k = 0; k < 4; ++k) {
    TMenuTxt column = block;
    column.X = 325 + 45 * static_cast<int>(k);
    for (std::size_t i = 0; i < rows.size(); ++i) column.Lines[i] = rows[i].choices[k];
    column.Lines[kLanguageRow].clear();
    AddText(column, false);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    kit::SpriteSlot& marker = ctx_.Sprites.slot(kMarkerSlots + static_cast<int>(i));
    marker.shape = resources::kShapeValueMarker;
    // The frame for value k starts at 320 + 45k, 5 pixels left of its word at 325 + 45k, and 2
    // pixels above the text row at 123 + 25i.
    marker.x = 320 + 45 * (ctx_.Option.*rows[i].value);
    marker.y = 121 + 25 * static_cast<int>(i);
    marker.width = 40;
    marker.height = 21;
    marker.z = 9;
    marker.visible = true;
  }
  ShowLanguageChoice(block);
  if (row == kLanguageRow) {
    menu_.Help[0] = Tr("ゲームの言語を選びます（autoは環境変数LANGに従います）");
    menu_.Help[1] = Tr("変更はすぐにメニューに反映され、終了時に保存されます");
  } else {
    menu_.Help[0] = Tr(rows[static_cast<std::size_t>(row)].help[0]);
    menu_.Help[1] = Tr(rows[static_cast<std::size_t>(row)].help[1]);
  }
  menu_.Help[3] = Tr("決定ボタン：キーとゲームパッドの割り当て");
}

// Each frame is the word's width plus 10, but at least 40, and frames are 10 apart. With word
// widths 30 and 50, the frames are 40 and 60 wide, at x = 320 and 370, and the third starts at
// 440.
void TSTMENU::ShowLanguageChoice(const TMenuTxt& rowStyle) {
  // The words are of unequal length: each stands in a frame of its own
  // width, the frames a little apart.
  const kit::Font face = MenuFont(rowStyle.Font, LatinScript());
  const int y = 121 + 25 * kLanguageRow;
  int x = 320;
  const int chosen = LanguageChoice(ctx_.Option.Language);
  for (std::size_t k = 0; k < kLanguageWords.size(); ++k) {
    const std::string word = Tr(kLanguageWords[k]);
    const int width = std::max(ctx_.Text.measure(word, face).w + 10, 40);
    TMenuTxt text = rowStyle;
    for (std::string& line : text.Lines) line.clear();
    text.X = x + 5;
    text.Y = y + 2;
    text.Lines[0] = word;
    AddText(text, false);
    // Only the chosen word gets the row's marker, sized to that word's frame.
    if (static_cast<int>(k) == chosen) {
      kit::SpriteSlot& marker = ctx_.Sprites.slot(kMarkerSlots + kLanguageRow);
      marker.shape = resources::kShapeValueMarker;
      marker.x = x;
      marker.y = y;
      marker.width = width;
      marker.height = 21;
      marker.z = 9;
      marker.visible = true;
    }
    x += width + kLanguageWordGap;
  }
}

void TSTMENU::OpenQuit() { ChangePage(PageKind::Quit, ItemQuit, DrawYesNo, {}, false); }

void TSTMENU::QuitPage(const MenuInput& in) {
  if (in.X != 0) {
    // The cursor is 0 or 1, with no wrap; the marker moves to x = 255 or 325.
    const int choice = std::clamp(menu_.Cursor + in.X, 0, 1);
    if (choice != menu_.Cursor) {
      menu_.Cursor = choice;
      ctx_.Host.PlayEffect(kSoundCursor);
    }
  }
  ctx_.Sprites.slot(kMarkerSlots).x = 255 + 70 * menu_.Cursor;
  // Cancel, or OK on cursor 1, goes back to the top; OK on cursor 0 quits.
  if (in.Cancel || (in.Ok && menu_.Cursor == 1)) {
    OpenTop();
  } else if (in.Ok) {
    ctx_.Host.Quit();
  }
}

void TSTMENU::OpenGuide() { ChangePage(PageKind::Guide, ItemGuide, DrawPicture, {}, true); }

void TSTMENU::GuidePage(const MenuInput& in) {
  if (!in.Ok) return;
  ctx_.Host.PlayEffect(kSoundSelect);
  // The first OK shows the second guide picture; the next one puts the tiled logo back and returns
  // to the top menu.
  if (guidePage_ == 0) {
    guidePage_ = 1;
    ctx_.Background.setChip(0, &ctx_.Pictures.guides[1], 0, 0, false);
    return;
  }
  // Back to the tiled logo.
  ctx_.Background.setup(128, 120, 5, 4);
  ctx_.Background.setChip(0, &ctx_.Pictures.avnLogo, 0, 0, false);
  // Every one of the 5 x 4 cells shows chip 0, the logo just set.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) ctx_.Background.setCell(column, row, 0);
  }
  ctx_.Sprites.slot(0).visible = true;
  OpenTop();
}

}  // namespace avn::menus
