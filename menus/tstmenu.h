// The menu object: one tick per frame of the menu scene reads the device,
// runs the current page's logic and rebuilds a page that has changed; the
// frame's drawing calls back for the grids, maps and charts below the
// sprites and the texts above them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "menus/menu_input.h"
#include "menus/menu_items.h"
#include "menus/menu_records.h"
#include "menus/sub_weapons.h"
#include "missions/builtin/builtin_missions.h"
#include "missions/mission.h"
#include "missions/user/user_missions.h"
#include "presentation/input/input_device.h"
#include "presentation/kit/background.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/text.h"
#include "presentation/resources/resource_loader.h"
#include "settings/options.h"
#include "units/catalogue.h"
#include "world/world.h"

namespace avn::menus {

// What the menu asks of the program around it.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual void PlayEffect(int slot) = 0;
  virtual void SleepMs(int ms) = 0;
  // "SeVol" or "BGMVol" changed on the options page: the effects take the
  // new volume; "BGMVol" 0 plays the current tune, 1 stops it.
  virtual void ApplyVolumes(int seVol, int bgmVol) = 0;
  // The quit page: stop the music, save the options and end the program.
  virtual void Quit() = 0;
  // The player's controls, used and saved at once when changed.
  virtual const input::Bindings& Bindings() = 0;
  virtual void SetBindings(const input::Bindings& bindings) = 0;
  // A key's name as the player reads it; empty for no key.
  virtual std::string KeyName(input::KeyCode code) = 0;
  // A problem in a user mission file's header.
  virtual void MissionError(const std::string& text) = 0;
  // The options page's "Language" ("auto", "ja", "en") changed: the game
  // speaks it from now on (the catalogue and the pictures with words), and
  // the quit page saves it.
  virtual void ChooseLanguage(const std::string& setting) = 0;
  // The aircraft page shows this type's portrait: its picture is made ready.
  virtual void ShowPortrait(int type) = 0;
};

// The state of the run the menu reads and writes.
struct MenuContext {
  kit::SpriteRegistry& Sprites;
  kit::Background& Background;
  kit::QuadBatcher& Quads;
  kit::TextRenderer& Text;
  const resources::ResourceLoader::Pictures& Pictures;
  bool SurfaceMode;
  settings::TOPTION& Option;
  world::MissionTable& Missions;
  const units::UnitCatalogue& Catalogue;
  const units::SelectionLists& Selection;
  const std::string& BriefingText;
  // The folders whose "Append" holds mission files, the shipped examples first.
  const std::vector<std::string>& UserMissionFolders;
  const common::IniFile& PlayLog;
  // The files of "Append" and the one chosen for play (mission 899).
  missions::UserMissionList& UserMissions;
  world::World& World;
  missions::MissionChoice& Choice;
  std::uint8_t& PageReady;
  const std::uint8_t& LastKeyShift;
  MenuHost& Host;
  // The player's language; the options page may change it at once.
  const common::TextCatalogue& Texts;
};

// Sound effects of the menus.
inline constexpr int kSoundCursor = 30;
inline constexpr int kSoundSelect = 31;
inline constexpr int kSoundCancel = 32;
inline constexpr int kSoundEngine = 35;

class TSTMENU {
 public:
  explicit TSTMENU(MenuContext context);

  // A fresh page state on every entry into the menus: the top menu, or
  // after a battle the list it was chosen from (tutorials, single
  // missions, user missions or the demonstration set-up) with the cursor
  // on its row and the new play records shown.
  void Open();
  // One frame of the menu scene. `device` is this frame's poll.
  void Tick(const input::InputState& device);
  // A battle has been handed over and the input delay has run out: the
  // menu's sprites are hidden and the page cleared; the caller enters the
  // battle set-up. Reading it clears it.
  bool TakeBattleStart();
  // Any key pressed in the menu scene ends the messages that wait for one.
  void KeyPressed();
  // A key pressed while the controls page waits for one: bound to the
  // row's action; false when the page waits for none (or for a hot key).
  bool BindKey(input::KeyCode code);
  // The controls page waits for a key or has just bound one: the device's
  // presses are not the page's.
  bool CapturingInput() const;

  // Grids, the atlas map and the rating chart, before the sprites.
  void DrawBelowSprites(kit::Surface& target);
  // Text blocks, the page's header texts and the help area, after them.
  void DrawOverlays(kit::Surface& target);

  // The framework's operations, for the pages.
  static void SetFont(TMenuTxt& block, std::string_view name, int size, int style,
                      kit::Pixel colour);
  void AddText(TMenuTxt& block, bool highlight);
  void AddMessage(const std::string& text, int position, kit::Pixel colour);
  void AddGrid(int x, int y, std::vector<int> columns, std::vector<std::string> captions,
               kit::Pixel colour, std::vector<int> rows);
  void UseAsCursorLayout(const TMenuTxt& block);
  void ResetCursorLayout();

  const TMenuI& state() const { return menu_; }
  const MenuItemTable& items() const { return items_; }
  // The aircraft page's current choice.
  int shownType() const;
  int subChoice() const { return subChoice_; }
  int briefingScroll() const { return briefScroll_; }
  int briefingLineCount() const { return static_cast<int>(briefLines_.size()); }
  int demoCountIndex() const { return demoCount_; }
  int userMissionPage() const { return userPage_; }

 private:
  // Page changes.
  void ChangePage(PageKind kind, int pageId, int draw, std::vector<int> rows, bool noLabels);
  void OpenTop();
  void OpenModes();
  void OpenOptions();
  void OpenQuit();
  void OpenControls();
  void OpenGuide();
  void OpenTutorials();
  void OpenSingles();
  void OpenUserMissions();
  // Back from a battle: turns to the page of the file just played, which
  // its new play count may have moved in a list ordered by plays, and
  // returns its row; `row` when the file is no longer listed.
  int TurnToPlayedUserMission(int row);
  void OpenBriefing(int mission);
  void OpenAircraft(PageKind kind, int pageId);
  void StartBattle(int inputDelay);

  // Page logic, once a tick.
  void RunPage(const MenuInput& in);
  void TopPage(const MenuInput& in);
  void ModePage(const MenuInput& in);
  void OptionsPage(const MenuInput& in);
  void QuitPage(const MenuInput& in);
  void ControlsPage(const MenuInput& in, const input::InputState& device);
  void BindPadButton(int button);
  void GuidePage(const MenuInput& in);
  void TutorialPage(const MenuInput& in);
  void SinglePage(const MenuInput& in);
  void UserMissionPage(const MenuInput& in);
  void BriefingPage(const MenuInput& in);
  void AircraftPage(const MenuInput& in);
  void DemoBox();

  // Page rebuild by draw kind.
  void Rebuild();
  void RebuildItems();
  void RebuildYesNo();
  void RebuildPicture();
  void HideMenuSprites();

  // Aircraft page helpers.
  int CategoryCount() const;
  int CategorySize(int category) const;
  int TypeAt(int category, int index) const;
  bool FindType(int type, int& category, int& index) const;
  void StepCategory();
  void ShowType();
  bool CanCarry(int choice) const;
  void SetSubChoice(int choice);
  void PlaceAircraftSprites();
  void PlaceCategorySprites();
  void PlaceSubWeaponSprites();
  void PlaceRatingSprites();
  // The shapes of the aircraft page's and the briefing's own pictures.
  void CutPagePictures();
  int SinglePackMission(int row) const;
  void ShowAtlas(int mission, int x, int y);
  void ShowBriefingLabels();

  // The player's language has changed: the labels follow.
  void ApplyLanguage();
  // The options page's last row.
  void ShowLanguageChoice(const TMenuTxt& rowStyle);
  // The text in the player's language.
  std::string Tr(std::string_view japanese) const { return ctx_.Texts.Tr(japanese); }
  // A Latin-script language: proportional faces, lines wrapped at spaces,
  // list columns placed by pixels rather than by padding.
  bool LatinScript() const { return !ctx_.Texts.language().empty(); }
  // The text shortened by whole words until it fits `width` pixels in the
  // font (an ellipsis marks the cut).
  std::string FitText(const std::string& text, const TMenuFont& font, int width);
  // The width in pixels of `cells` half-width characters of the
  // fixed-pitch face at the font's size: the room of a list column.
  int CellsWidth(const TMenuFont& font, int cells);
  // A list line: fixed-width text, a name in `nameCells` cells (0: as it
  // is, a heading), and more fixed-width text (columns of figures).
  struct ListRow {
    std::string before;
    std::string name;
    int nameCells = 0;
    std::string after;
  };
  // A list: in Japanese one block of lines padded to their columns, as
  // written; in a Latin-script language the fixed-width parts in the
  // fixed-pitch face and each name in the proportional face, fitted to
  // its column. Returns the block the cursor follows.
  TMenuTxt AddListText(const TMenuTxt& style, const std::vector<ListRow>& rows);

  // Drawing helpers.
  void DrawText(kit::Surface& target, int x, int y, const std::string& text, const TMenuFont& font,
                kit::TextStyle style = kit::TextStyle::Shadow);
  void DrawGrids(kit::Surface& target);
  void DrawMap(kit::Surface& target);
  void DrawChart(kit::Surface& target);
  void DrawBriefingHeader(kit::Surface& target);
  void DrawAircraftName(kit::Surface& target);

  MenuContext ctx_;
  MenuItemTable items_;
  TMenuI menu_;
  input::InputState previous_;
  // This tick's poll, for the pages that read the device itself.
  input::InputState device_;
  bool battleStart_ = false;

  // Page data.
  // The controls page: the row waiting for a key or button (-1: none), a
  // binding made this tick, the line telling what moved, the pad's buttons
  // at the last tick.
  int bindingRow_ = -1;
  bool justBound_ = false;
  std::string controlsNote_;
  input::InputState padPrevious_;
  int mission_ = 0;
  std::vector<std::string> briefLines_;
  std::string briefTitle_;
  int briefScroll_ = 0;
  int pack_ = 0;
  int userPage_ = 1;
  int guidePage_ = 0;
  int category_ = 0;
  int typeIndex_ = 0;
  int subChoice_ = 0;
  int animFrame_ = 8;
  int animTicks_ = 0;
  bool aircraftFixed_ = false;
  bool subFixed_ = false;
  // The demonstration: the side being chosen and both sides' choices.
  int demoCount_ = 1;
  int demoPlacement_ = 0;
  int demoSkill_ = 0;
  missions::DogfightSetup demo_;
  // The list page a briefing or the demonstration set-up was opened from,
  // with its cursor, and the one of the battle just started, where the
  // next entry into the menus returns.
  PageKind listKind_ = PageKind::Top;
  int listCursor_ = 0;
  PageKind returnKind_ = PageKind::Top;
  int returnCursor_ = 0;
};

}  // namespace avn::menus
