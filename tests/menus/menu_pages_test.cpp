// The menu object on its own: a fake host records sounds and the quit, the
// run's tables are the real ones, and every frame is drawn and "presented"
// as the frame loop does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/cp932.h"
#include "common/language.h"
#include "menus/menu_text.h"
#include "menus/page_pictures.h"
#include "menus/rating_chart.h"
#include "menus/tstmenu.h"
#include "missions/builtin/builtin_missions.h"
#include "presentation/resources/sheet_layout.h"
#include "tests/test_files.h"
#include "units/weapons.h"

namespace avn::menus {
namespace {

class FakeHost final : public MenuHost {
 public:
  void PlayEffect(int slot) override { effects.push_back(slot); }
  void SleepMs(int) override {}
  void ApplyVolumes(int se, int bgm) override {
    seVol = se;
    bgmVol = bgm;
  }
  void Quit() override { ++quits; }
  void MissionError(const std::string& text) override { errors.push_back(text); }
  void ChooseLanguage(const std::string& setting) override {
    languages.push_back(setting);
    if (onLanguage) onLanguage(setting);
  }
  void ShowPortrait(int type) override { portraits.push_back(type); }
  std::vector<std::string> languages;
  std::function<void(const std::string&)> onLanguage;
  std::vector<int> portraits;
  const input::Bindings& Bindings() override { return bindings; }
  void SetBindings(const input::Bindings& b) override {
    bindings = b;
    ++bindingsSaved;
  }
  std::string KeyName(input::KeyCode code) override {
    return code == input::keys::kNone ? "" : "key" + std::to_string(code);
  }
  input::Bindings bindings = input::DefaultBindings();
  int bindingsSaved = 0;
  std::vector<int> effects;
  std::vector<std::string> errors;
  int seVol = -1;
  int bgmVol = -1;
  int quits = 0;
};

class NoFonts final : public kit::FontRasterizer {
 public:
  bool render(std::string_view, const kit::Font&, kit::GlyphRun&) override { return false; }
};

struct Tables {
  units::WeaponTable weapons{};
  units::HitPermissionTable hit{};
  units::UnitCatalogue catalogue{};
  units::SelectionLists selection{};
  Tables() {
    units::BuildWeaponTable(weapons, hit);
    units::BuildCatalogue(catalogue, weapons);
    units::BuildSelectionLists(catalogue, selection);
  }
};

const Tables& SharedTables() {
  static const Tables tables;
  return tables;
}

enum class Key { None, Left, Right, Up, Down, Ok, Cancel, OkAndCancel, C, A, S };

input::InputState Held(Key key) {
  input::InputState s;
  switch (key) {
    case Key::Left: s.axisX = -1; break;
    case Key::Right: s.axisX = 1; break;
    case Key::Up: s.axisY = -1; break;
    case Key::Down: s.axisY = 1; break;
    case Key::Ok: s.buttons[0] = true; break;
    case Key::Cancel: s.buttons[1] = true; break;
    case Key::OkAndCancel: s.buttons[0] = s.buttons[1] = true; break;
    case Key::C: s.buttons[2] = true; break;
    case Key::A: s.buttons[3] = true; break;
    case Key::S: s.buttons[4] = true; break;
    case Key::None: break;
  }
  return s;
}

class MenuPages : public ::testing::Test {
 protected:
  void SetUp() override {
    missions_ = std::make_unique<world::MissionTable>();
    world_ = std::make_unique<world::World>();
    missions::ListAllMissions(*missions_, *world_);
    selection_ = SharedTables().selection;
    text_ = std::make_unique<kit::TextRenderer>(&fonts_);
    Make();
  }

  void Make() {
    menu_ = std::make_unique<TSTMENU>(MenuContext{sprites_, background_, quads_, *text_, pictures_, false,
                                                  option_, *missions_, SharedTables().catalogue, selection_,
                                                  briefing_, userMissionFolders_, playLog_, userMissions_, *world_, choice_, pageReady_, keyShift_, host_, texts_});
    menu_->Open();
    Frame(Key::None);
  }

  // One frame: the tick, the drawing, and the presenting that skips the
  // first frame after a page change. True when the frame was presented.
  bool Frame(Key key) {
    menu_->Tick(Held(key));
    if (menu_->TakeBattleStart()) ++battleStarts_;
    menu_->DrawBelowSprites(screen_);
    quads_.flush(screen_);
    menu_->DrawOverlays(screen_);
    const bool presented = pageReady_ != 0;
    pageReady_ = 1;
    return presented;
  }
  // A tick without the drawing, so the page's text blocks of this frame
  // can be read.
  const TMenuTxt& TickOnly() {
    menu_->Tick(Held(Key::None));
    return menu_->state().Texts[0];
  }
  // Pressed for one frame, then let go.
  void Press(Key key) {
    Frame(key);
    Frame(Key::None);
  }
  void Cursor(int row) {
    while (menu_->state().Cursor < row) Press(Key::Down);
  }
  PageKind Page() const { return menu_->state().Kind; }
  // The number a row of digit slots shows, or -1 when a slot is hidden or
  // shows no digit.
  int ShownNumber(int firstSlot, int digits) const {
    int value = 0;
    for (int d = 0; d < digits; ++d) {
      const kit::SpriteSlot& s = sprites_.slot(firstSlot + d);
      const int digit = s.shape - resources::kShapeDigits;
      if (!s.visible || digit < 0 || digit > 9) return -1;
      value = 10 * value + digit;
    }
    return value;
  }
  // The English catalogue the build compiles, and the briefings it ships.
  static common::TextCatalogue English() {
    std::string error;
    common::TextCatalogue texts = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish, &error);
    EXPECT_EQ(error, "");
    return texts;
  }
  static std::string ShippedBriefings() {
    return JoinBriefingLines(test_files::ReadWholeFile(std::string(AVN_PROGRAM_DIR) + "/brief.avn"));
  }
  // The text blocks the last tick added, as the frame draws them.
  std::vector<std::string> ShownLines() const {
    std::vector<std::string> lines;
    for (int b = 0; b < menu_->state().TextCount; ++b) {
      for (const std::string& line : menu_->state().Texts[static_cast<std::size_t>(b)].Lines) {
        if (!line.empty()) lines.push_back(line);
      }
    }
    return lines;
  }
  void ToTutorialBriefing() {
    Cursor(0);
    Press(Key::Ok);  // game modes
    Press(Key::Ok);  // tutorials
    Press(Key::Ok);  // tutorial 1
    ASSERT_EQ(Page(), PageKind::Briefing);
  }
  void ToAircraftPage() {
    ToTutorialBriefing();
    Press(Key::Ok);
    for (int i = 0; i < 15; ++i) Frame(Key::None);  // the page's input delay
    ASSERT_EQ(Page(), PageKind::Aircraft);
  }

  NoFonts fonts_;
  kit::SpriteRegistry sprites_;
  kit::Background background_;
  kit::QuadBatcher quads_;
  std::unique_ptr<kit::TextRenderer> text_;
  resources::ResourceLoader::Pictures pictures_;
  settings::TOPTION option_;
  std::unique_ptr<world::MissionTable> missions_;
  std::unique_ptr<world::World> world_;
  units::SelectionLists selection_;
  std::string briefing_;
  test_files::ScratchFolder folder_{"menu_pages"};
  std::vector<std::string> userMissionFolders_{folder_.path().string() + "/"};
  common::IniFile playLog_;
  missions::UserMissionList userMissions_;
  missions::MissionChoice choice_;
  std::uint8_t pageReady_ = 0;
  std::uint8_t keyShift_ = 0;
  FakeHost host_;
  common::TextCatalogue texts_;
  kit::Surface screen_{640, 480};
  std::unique_ptr<TSTMENU> menu_;
  int battleStarts_ = 0;
};

TEST_F(MenuPages, AHeldDirectionMovesTheCursorOnce) {
  for (int i = 0; i < 10; ++i) Frame(Key::Down);
  EXPECT_EQ(menu_->state().Cursor, 1);
  Frame(Key::None);
  Frame(Key::Down);
  EXPECT_EQ(menu_->state().Cursor, 2);
  // The last row holds.
  for (int i = 0; i < 6; ++i) Press(Key::Down);
  EXPECT_EQ(menu_->state().Cursor, 4);
  EXPECT_EQ(std::count(host_.effects.begin(), host_.effects.end(), kSoundCursor), 4);
}

TEST_F(MenuPages, EnteringTheMenusClearsTheBattlesPicturesButNotTheCurtain) {
  for (int slot : {1, 300, 3240, 3300, 3539, 4270}) sprites_.slot(slot).visible = true;
  menu_->Open();
  for (int slot : {1, 300, 3240, 4270}) EXPECT_FALSE(sprites_.slot(slot).visible) << slot;
  EXPECT_TRUE(sprites_.slot(3300).visible);
  EXPECT_TRUE(sprites_.slot(3539).visible);
  EXPECT_TRUE(sprites_.slot(0).visible);     // the cursor
  EXPECT_TRUE(sprites_.slot(3200).visible);  // the top menu's title
}

TEST_F(MenuPages, OkAndCancelTogetherCountAsCancel) {
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Mode);
  Press(Key::OkAndCancel);
  EXPECT_EQ(Page(), PageKind::Top);
  EXPECT_EQ(host_.effects.back(), kSoundCancel);
}

TEST_F(MenuPages, TheFrameAfterAPageChangeIsNotPresented) {
  EXPECT_TRUE(Frame(Key::None));
  EXPECT_FALSE(Frame(Key::Ok));
  EXPECT_EQ(Page(), PageKind::Mode);
  EXPECT_TRUE(Frame(Key::None));
  // Moving the cursor changes no page.
  EXPECT_TRUE(Frame(Key::Down));
}

TEST_F(MenuPages, AMessageStaysThirtyFramesWithoutBeingAddedAgain) {
  menu_->AddMessage("message", 1, kWhite);
  for (int i = 0; i < 29; ++i) {
    Frame(Key::None);
    ASSERT_GT(menu_->state().TextCount, 0) << "frame " << i;
  }
  Frame(Key::None);
  EXPECT_EQ(menu_->state().TextCount, 0);
}

TEST_F(MenuPages, AKeyEndsTheMessagesThatWaitForOne) {
  menu_->AddMessage("waits for a key", 0, kWhite);
  menu_->AddMessage("stays", 2, kWhite);
  Frame(Key::None);
  menu_->KeyPressed();
  Frame(Key::None);
  ASSERT_EQ(menu_->state().TextCount, 1);
  EXPECT_EQ(menu_->state().Texts[0].Lines[0], "stays");
}

TEST_F(MenuPages, OptionsStayInRangeAndReachTheFileOnlyThroughTheQuitPage) {
  Cursor(1);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Options);
  for (int i = 0; i < 12; ++i) Press(Key::Down);
  EXPECT_EQ(menu_->state().Cursor, 7);  // the last row: the language
  // "SOUND Volume" stops at OFF and at MAX.
  while (menu_->state().Cursor > 3) Press(Key::Up);
  for (int i = 0; i < 5; ++i) Press(Key::Left);
  EXPECT_EQ(option_.SeVol, 0);
  for (int i = 0; i < 6; ++i) Press(Key::Right);
  EXPECT_EQ(option_.SeVol, 3);
  EXPECT_EQ(host_.seVol, 3);
  // "Texture Adjust" 0..2.
  Press(Key::Down);
  for (int i = 0; i < 4; ++i) Press(Key::Right);
  EXPECT_EQ(option_.TexAdj, 2);
  Press(Key::Cancel);
  EXPECT_EQ(Page(), PageKind::Top);
  EXPECT_EQ(host_.quits, 0);
  // The quit page: "no" and cancel return, "yes" quits.
  Cursor(4);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Quit);
  Press(Key::Right);
  Press(Key::Ok);
  EXPECT_EQ(Page(), PageKind::Top);
  Cursor(4);
  Press(Key::Ok);
  Press(Key::Cancel);
  EXPECT_EQ(Page(), PageKind::Top);
  EXPECT_EQ(host_.quits, 0);
  Cursor(4);
  Press(Key::Ok);
  Press(Key::Right);
  Press(Key::Left);
  Press(Key::Ok);
  EXPECT_EQ(host_.quits, 1);
}

TEST_F(MenuPages, TheLanguageChosenOnTheOptionsPageTakesEffectAtOnce) {
  // The host reads the language's catalogue, as the game does.
  host_.onLanguage = [this](const std::string& setting) {
    texts_ = setting == common::kEnglish ? English() : common::TextCatalogue{};
  };
  Cursor(1);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Options);
  for (int i = 0; i < 7; ++i) Press(Key::Down);
  ASSERT_EQ(menu_->state().Cursor, 7);
  EXPECT_EQ(option_.Language, "auto");
  EXPECT_EQ(menu_->state().Help[0], "ゲームの言語を選びます（autoは環境変数LANGに従います）");
  const int japaneseTitle = menu_->items()[ItemOptions].LabelWidth;
  // auto, 日本語, English, and no further.
  for (int i = 0; i < 3; ++i) Press(Key::Right);
  EXPECT_EQ(host_.languages, (std::vector<std::string>{"ja", "en"}));
  EXPECT_EQ(option_.Language, "en");
  // The same page, on the same row, speaks English from the next tick,
  // its title cut from the English labels.
  EXPECT_EQ(Page(), PageKind::Options);
  EXPECT_EQ(menu_->state().Cursor, 7);
  EXPECT_EQ(menu_->state().Help[0], "The game's language (auto: from LANG and the locale)");
  EXPECT_EQ(menu_->state().Help[3], "OK: keys and gamepad buttons");
  EXPECT_NE(menu_->items()[ItemOptions].LabelWidth, japaneseTitle);
  EXPECT_EQ(sprites_.slot(3200).width, menu_->items()[ItemOptions].LabelWidth);
  // Back to Japanese, and the quit page saves what was chosen.
  Press(Key::Left);
  EXPECT_EQ(option_.Language, "ja");
  EXPECT_EQ(menu_->state().Help[0], "ゲームの言語を選びます（autoは環境変数LANGに従います）");
  EXPECT_EQ(menu_->items()[ItemOptions].LabelWidth, japaneseTitle);
}

TEST_F(MenuPages, WithTheEnglishCatalogueThePagesSpeakEnglish) {
  texts_ = English();
  briefing_ = ShippedBriefings();
  Make();
  Frame(Key::None);
  EXPECT_EQ(menu_->state().Help[0], "Choose how to play");
  Press(Key::Ok);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Tutorials);
  menu_->Tick(Held(Key::None));
  // The names in their own block, each "Training n: ..." in English; the
  // figures in a block of their own, lined up by the fixed pitch.
  const std::vector<std::string> lines = ShownLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with("Training 1: "); }),
            lines.end());
  for (const std::string& line : lines) EXPECT_EQ(line.find("ﾁｭｰﾄﾘｱﾙ"), std::string::npos) << line;
  EXPECT_EQ(menu_->state().Help[0], "Choose a mission");
  Frame(Key::None);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Briefing);
  menu_->Tick(Held(Key::None));
  EXPECT_EQ(menu_->state().Texts[0].Lines[0], "Today's lesson: basic handling and landing.");
  EXPECT_EQ(menu_->state().Help[4], "Up and down scroll the briefing");
}

TEST_F(MenuPages, TheControlsPageBindsSwapsAndResets) {
  using input::Action;
  const auto fire = static_cast<int>(Action::Fire);
  Cursor(1);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Options);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Controls);
  EXPECT_FALSE(menu_->BindKey('q')) << "no row waits for a key";
  Cursor(fire);
  // OK waits for a key; the next one takes the action, and the key's own
  // press that tick is not OK again.
  Press(Key::Ok);
  EXPECT_TRUE(menu_->CapturingInput());
  EXPECT_FALSE(menu_->BindKey(input::CodeOf(input::Key::F3))) << "a hot key is not bound";
  EXPECT_TRUE(menu_->BindKey('q'));
  Press(Key::Ok);
  EXPECT_FALSE(menu_->CapturingInput());
  EXPECT_EQ(host_.bindings.key(Action::Fire), 'q');
  EXPECT_EQ(host_.bindingsSaved, 1);
  EXPECT_EQ(menu_->state().Cursor, fire);
  // A key another action uses changes places with the row's old one.
  Press(Key::Ok);
  EXPECT_TRUE(menu_->BindKey(input::keys::kX));
  Frame(Key::None);
  EXPECT_EQ(host_.bindings.key(Action::Fire), input::keys::kX);
  EXPECT_EQ(host_.bindings.key(Action::Sub), 'q');
  EXPECT_NE(menu_->state().Help[1].find("key113"), std::string::npos) << menu_->state().Help[1];
  // Escape leaves the row as it was.
  Press(Key::Ok);
  EXPECT_TRUE(menu_->BindKey(input::keys::kEscape));
  Frame(Key::None);
  EXPECT_EQ(host_.bindings.key(Action::Fire), input::keys::kX);
  // A gamepad button, swapped with the one of the sub-weapon.
  Press(Key::Ok);
  input::InputState pad;
  pad.padButtons[input::pad::kB] = true;
  menu_->Tick(pad);
  Frame(Key::None);
  EXPECT_EQ(host_.bindings.button(Action::Fire), input::pad::kB);
  EXPECT_EQ(host_.bindings.button(Action::Sub), input::pad::kA);
  // The last row puts every default back; cancel returns to the options.
  Cursor(input::kActionCount);
  Press(Key::Ok);
  EXPECT_EQ(host_.bindings, input::DefaultBindings());
  Press(Key::Cancel);
  EXPECT_EQ(Page(), PageKind::Options);
}

TEST_F(MenuPages, BriefingsOfFewerThanFourteenLinesDoNotScroll) {
  struct Case {
    int lines;
    int furthest;
  };
  for (const Case c : {Case{0, 0}, Case{13, 0}, Case{14, 4}, Case{40, 30}}) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += "line " + std::to_string(i) + "#";
    briefing_ = "[" + (*missions_)[1].Key + text + (*missions_)[1].Key + "]";
    Make();
    ToTutorialBriefing();
    ASSERT_EQ(menu_->briefingLineCount(), c.lines);
    for (int i = 0; i < 30; ++i) Press(Key::Down);
    EXPECT_EQ(menu_->briefingScroll(), c.furthest) << c.lines << " lines";
    // No line past the twelve drawn ever reaches the block.
    const TMenuTxt& block = TickOnly();
    EXPECT_EQ(block.Lines[0].empty(), c.lines == 0);
    EXPECT_TRUE(block.Lines[12].empty());
    for (int i = 0; i < 30; ++i) Press(Key::Up);
    EXPECT_EQ(menu_->briefingScroll(), 0);
  }
}

TEST_F(MenuPages, TheAircraftPageHandsTheChoiceToTheBattle) {
  ToAircraftPage();
  const int first = menu_->shownType();
  EXPECT_EQ(SharedTables().catalogue[static_cast<std::size_t>(first)].Name,
            SharedTables().catalogue[static_cast<std::size_t>(units::FindUnitType(SharedTables().catalogue, (*missions_)[1].DefaultPlane))].Name);
  // The portrait's picture is asked for before it is drawn.
  ASSERT_FALSE(host_.portraits.empty());
  EXPECT_EQ(host_.portraits.back(), first);
  Press(Key::Right);
  const int chosen = menu_->shownType();
  EXPECT_NE(chosen, first);
  EXPECT_EQ(host_.portraits.back(), chosen);
  Press(Key::Ok);
  EXPECT_EQ(choice_.PlaneType, SharedTables().catalogue[static_cast<std::size_t>(chosen)].Name);
  EXPECT_EQ(world_->CurrentMission, 1);
  // Tutorial 1 fixes the sub-weapon at none.
  EXPECT_TRUE(world_->PlayerFactors.has(world::TActFactor::Nobomb));
  EXPECT_EQ(host_.effects.back(), kSoundEngine);
  // The battle waits for the input delay; presses meanwhile change nothing.
  for (int i = 0; i < 113; ++i) Frame(i % 2 == 0 ? Key::Cancel : Key::None);
  EXPECT_EQ(battleStarts_, 0);
  Frame(Key::None);
  Frame(Key::None);
  EXPECT_EQ(battleStarts_, 1);
}

TEST_F(MenuPages, SubWeaponsTheTypeCannotCarryArePassedOver) {
  (*missions_)[1].MissionFlags.add(world::MissionFlag::SubSelectable);
  ToAircraftPage();
  // Find a type with bombs but no rockets.
  const auto& cat = SharedTables().catalogue;
  const auto carries = [&](int type, int code) { return cat[static_cast<std::size_t>(type)].SubStock[static_cast<std::size_t>(code)] > 0; };
  for (int i = 0; i < 40 && !(carries(menu_->shownType(), 30) && !carries(menu_->shownType(), 37)); ++i) Press(Key::Right);
  const int type = menu_->shownType();
  ASSERT_TRUE(carries(type, 30) && !carries(type, 37));
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Press(Key::Down);
    seen.push_back(menu_->subChoice());
  }
  for (int choice : seen) EXPECT_TRUE(choice == 0 || carries(type, kSubWeaponCodes[static_cast<std::size_t>(choice)])) << choice;
  EXPECT_EQ(seen[0], 1);
  EXPECT_NE(seen[1], 2);
  // Up stops at none.
  for (int i = 0; i < 6; ++i) Press(Key::Up);
  EXPECT_EQ(menu_->subChoice(), 0);
  Press(Key::Down);
  Press(Key::Ok);
  EXPECT_TRUE(world_->PlayerFactors.empty());
}

// The category's nation and kind are label pictures, the aircraft's place
// in it and the category's size two 14 x 14 digits each round a slash.
TEST_F(MenuPages, TheAircraftPageShowsItsCategoryAndPlaceInPictures) {
  ToAircraftPage();
  const units::SelectionLists& lists = SharedTables().selection;
  const auto expectShown = [&](const char* step) {
    const int type = menu_->shownType();
    int category = -1;
    int index = -1;
    for (int c = 0; c < 16 && category < 0; ++c) {
      for (int i = 0; i < lists.Count[static_cast<std::size_t>(c / 2)][static_cast<std::size_t>(c % 2)]; ++i) {
        if (lists.Entries[static_cast<std::size_t>(c / 2)][static_cast<std::size_t>(c % 2)][static_cast<std::size_t>(i)] == type) {
          category = c;
          index = i;
        }
      }
    }
    ASSERT_GE(category, 0) << step;
    EXPECT_EQ(sprites_.slot(3201).shape, kNationLabelShapes + category / 2) << step;
    EXPECT_EQ(sprites_.slot(3202).shape, kKindLabelShapes + category % 2) << step;
    EXPECT_EQ(ShownNumber(3203, 2), index + 1) << step;
    EXPECT_EQ(sprites_.slot(3205).shape, kSlashCut.shape) << step;
    EXPECT_EQ(ShownNumber(3206, 2), lists.Count[static_cast<std::size_t>(category / 2)][static_cast<std::size_t>(category % 2)]) << step;
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(sprites_.slot(3203 + j).x, 142 + 9 * j) << step;
      EXPECT_EQ(sprites_.slot(3203 + j).y, 226) << step;
    }
  };
  expectShown("the mission's aircraft");
  Press(Key::Right);
  expectShown("the next one");
  Press(Key::Left);
  Press(Key::Left);
  expectShown("back past the first, to the last");
  Press(Key::C);
  expectShown("the next category");
  EXPECT_EQ(sprites_.slot(3202).shape, kKindLabelShapes + 1);
}

// The rating chart's values are figures beside their spokes, the overall
// value a larger one with its plus mark only for the grades that have one.
TEST_F(MenuPages, TheRatingChartShowsItsValuesInFigures) {
  Cursor(3);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Viewer);
  constexpr std::array<std::array<int, 2>, 9> kValueAt = {
      {{440, 250}, {515, 250}, {548, 285}, {555, 340}, {525, 403}, {475, 410}, {425, 403}, {400, 335}, {405, 288}}};
  bool sawPlus = false;
  bool sawNoPlus = false;
  for (int step = 0; step < 30 && !(sawPlus && sawNoPlus); ++step) {
    const Rating r = RateAircraft(SharedTables().catalogue[static_cast<std::size_t>(menu_->shownType())]);
    for (int i = 0; i < 9; ++i) {
      const kit::SpriteSlot& s = sprites_.slot(3216 + i);
      EXPECT_TRUE(s.visible) << "value " << i + 1;
      EXPECT_EQ(s.shape, kChartDigitShapes + r.Values[static_cast<std::size_t>(i)]) << "value " << i + 1;
      EXPECT_EQ(s.x, kValueAt[static_cast<std::size_t>(i)][0]);
      EXPECT_EQ(s.y, kValueAt[static_cast<std::size_t>(i)][1]);
    }
    EXPECT_EQ(sprites_.slot(3233).shape, kOverallDigitShapes + r.Overall);
    EXPECT_EQ(sprites_.slot(3234).visible, r.Plus);
    EXPECT_EQ(sprites_.slot(3234).shape, kOverallPlusShape);
    (r.Plus ? sawPlus : sawNoPlus) = true;
    Press(Key::Right);
  }
  EXPECT_TRUE(sawPlus && sawNoPlus);
}

// The sub-weapon list is the panel's two pictures with each stock in
// digits beside its name, and a bar on the choice: amber where the player
// chooses, grey where the mission has chosen.
TEST_F(MenuPages, TheSubWeaponListShowsTheStocksAndTheChoice) {
  const auto& cat = SharedTables().catalogue;
  const auto expectStocks = [&](const char* page) {
    const units::TFig& t = cat[static_cast<std::size_t>(menu_->shownType())];
    for (int j = 0; j < 4; ++j) {
      const int code = kSubWeaponCodes[static_cast<std::size_t>(j + 1)];
      EXPECT_EQ(ShownNumber(3208 + 2 * j, 2), std::min(t.SubStock[static_cast<std::size_t>(code)], 99))
          << page << ", sub-weapon " << j + 1;
      EXPECT_EQ(sprites_.slot(3208 + 2 * j).x, 541) << page;
      EXPECT_EQ(sprites_.slot(3209 + 2 * j).x, 551) << page;
      EXPECT_EQ(sprites_.slot(3208 + 2 * j).y, 122 + 16 * j) << page;
    }
    EXPECT_TRUE(sprites_.slot(3225).visible && sprites_.slot(3226).visible) << page;
    EXPECT_EQ(sprites_.slot(3225).shape, 3315) << page;
    EXPECT_EQ(sprites_.slot(3226).shape, 3316) << page;
    EXPECT_EQ(sprites_.slot(3226).y, 120) << page;
  };
  // Tutorial 1 fixes the sub-weapon at none.
  ToAircraftPage();
  expectStocks("fixed");
  EXPECT_EQ(sprites_.slot(3227).shape, 3221);
  EXPECT_EQ(sprites_.slot(3227).y, 104);

  (*missions_)[1].MissionFlags.add(world::MissionFlag::SubSelectable);
  Make();
  ToAircraftPage();
  for (int i = 0; i < 40 && cat[static_cast<std::size_t>(menu_->shownType())].SubStock[30] == 0; ++i) Press(Key::Right);
  ASSERT_GT(cat[static_cast<std::size_t>(menu_->shownType())].SubStock[30], 0);
  expectStocks("free");
  Press(Key::Down);
  ASSERT_EQ(menu_->subChoice(), 1);
  EXPECT_EQ(sprites_.slot(3227).shape, 3220);
  EXPECT_EQ(sprites_.slot(3227).y, 120);
  EXPECT_TRUE(sprites_.slot(3227).visible);

  // The data viewer has no sub-weapons.
  Make();
  Cursor(3);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Viewer);
  for (int slot = 3208; slot <= 3215; ++slot) EXPECT_FALSE(sprites_.slot(slot).visible) << slot;
  for (int slot = 3225; slot <= 3227; ++slot) EXPECT_FALSE(sprites_.slot(slot).visible) << slot;
  EXPECT_TRUE(sprites_.slot(3201).visible);
}

// The briefing's three labels say whether the aircraft and the sub-weapon
// can be chosen, and whether EASY mode is refused.
TEST_F(MenuPages, TheBriefingLabelsSayWhatTheMissionLeavesToThePlayer) {
  struct Case {
    bool plane;
    bool sub;
    bool tutorial;
    int type;
    int planeLabel;
    int subLabel;
    bool noEasy;
  };
  for (const Case c : {Case{false, false, true, world::mtStandard, kPlaneFixedLabel, kSubFixedLabel, true},
                       Case{true, true, false, world::mtStandard, kPlaneChosenLabel, kSubChosenLabel, false},
                       Case{true, false, false, world::mtNoEasyMode, kPlaneChosenLabel, kSubFixedLabel, true},
                       Case{false, true, false, world::mtStandard, kPlaneFixedLabel, kSubChosenLabel, false}}) {
    world::TMissionData& m = (*missions_)[1];
    const auto set = [&](world::MissionFlag flag, bool on) {
      if (on) {
        m.MissionFlags.add(flag);
      } else {
        m.MissionFlags.remove(flag);
      }
    };
    set(world::MissionFlag::PlaneSelectable, c.plane);
    set(world::MissionFlag::SubSelectable, c.sub);
    set(world::MissionFlag::Tutorial, c.tutorial);
    m.MissionType = c.type;
    Make();
    ToTutorialBriefing();
    const std::string which = std::to_string(c.planeLabel) + "/" + std::to_string(c.subLabel);
    EXPECT_TRUE(sprites_.slot(3240).visible && sprites_.slot(3241).visible) << which;
    EXPECT_EQ(sprites_.slot(3240).shape, kBriefingLabelShapes + c.planeLabel) << which;
    EXPECT_EQ(sprites_.slot(3241).shape, kBriefingLabelShapes + c.subLabel) << which;
    EXPECT_EQ(sprites_.slot(3242).visible, c.noEasy) << which;
    if (c.noEasy) {
      EXPECT_EQ(sprites_.slot(3242).shape, kBriefingLabelShapes + kNoEasyLabel) << which;
    }
    // They leave with the page.
    Press(Key::Cancel);
    for (int slot = 3240; slot <= 3242; ++slot) EXPECT_FALSE(sprites_.slot(slot).visible) << which;
  }
}

TEST_F(MenuPages, EmptyCategoriesAreSkippedAndAnEmptyListShowsNothing) {
  // The second category (Japanese bombers) empty: C steps from the first
  // to the third.
  selection_.Count[0][1] = 0;
  Make();
  Cursor(3);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Viewer);
  ASSERT_NE(menu_->shownType(), units::NoType);
  Press(Key::C);
  EXPECT_EQ(menu_->shownType(), SharedTables().selection.Entries[1][0][0]);
  // With no aircraft at all the viewer still opens and closes.
  selection_ = units::SelectionLists{};
  Make();
  Cursor(3);
  Press(Key::Ok);
  Press(Key::C);
  Press(Key::Right);
  EXPECT_EQ(menu_->shownType(), units::NoType);
  Press(Key::Ok);
  EXPECT_EQ(Page(), PageKind::Top);
}

TEST_F(MenuPages, TheDemonstrationIsSetUpOverTwoPages) {
  Press(Key::Ok);
  Cursor(3);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::DemoFirst);
  EXPECT_EQ(menu_->demoCountIndex(), 1);  // two aircraft to start with
  for (int i = 0; i < 30; ++i) Press(Key::Up);
  Press(Key::A);
  Press(Key::S);
  Press(Key::C);
  const int first = menu_->shownType();
  Press(Key::Ok);
  for (int i = 0; i < 15; ++i) Frame(Key::None);
  ASSERT_EQ(Page(), PageKind::DemoSecond);
  for (int i = 0; i < 30; ++i) Press(Key::Down);
  Press(Key::Ok);
  const auto& sides = choice_.Dogfight.Sides;
  EXPECT_EQ(sides[0].TypeName, SharedTables().catalogue[static_cast<std::size_t>(first)].Name);
  EXPECT_EQ(sides[0].Count, 120);
  EXPECT_TRUE(sides[0].RandomPlacement);
  EXPECT_EQ(sides[0].Skill, 3);
  EXPECT_EQ(sides[1].Count, 1);
  EXPECT_FALSE(sides[1].RandomPlacement);
  EXPECT_FALSE(choice_.Dogfight.NoObserver);
  EXPECT_EQ(world_->CurrentMission, missions::kDogfightMission);
  EXPECT_TRUE(choice_.PlaneType.empty());
}

TEST_F(MenuPages, AfterABattleTheMenusOpenOnTheListItWasChosenFrom) {
  struct Case {
    const char* name;
    int modeRow;
    int listRow;
    PageKind list;
  };
  const Case cases[] = {
      {"tutorial 5", 0, 4, PageKind::Tutorials},
      {"the first pack's second mission", 1, 2, PageKind::Singles},
      {"the demonstration", 3, 0, PageKind::DemoFirst},
  };
  for (const Case& c : cases) {
    Make();
    battleStarts_ = 0;
    Press(Key::Ok);
    Cursor(c.modeRow);
    Press(Key::Ok);
    Cursor(c.listRow);
    // OK through the briefing and the aircraft page, or the
    // demonstration's two pages, until the battle starts.
    for (int i = 0; i < 6 && battleStarts_ == 0; ++i) {
      Press(Key::Ok);
      for (int k = 0; k < 120 && battleStarts_ == 0; ++k) Frame(Key::None);
    }
    ASSERT_EQ(battleStarts_, 1) << c.name;
    menu_->Open();
    EXPECT_EQ(Page(), c.list) << c.name;
    EXPECT_EQ(menu_->state().Cursor, c.listRow) << c.name;
    // Only the battle's own return: the next entry opens the top menu.
    menu_->Open();
    EXPECT_EQ(Page(), PageKind::Top) << c.name;
  }
}

class UserMissionPages : public MenuPages {
 protected:
  void WriteMissions(int count) {
    std::filesystem::create_directories(folder_.path() / "Append");
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "m%03d.apm", i);
      const std::string text = "[Mission]\r\nName=" + std::string(name, 4) + std::string(i == 0 ? 400 : 0, 'N') +
                               "\r\nMessage=" + std::string(i == 0 ? "line one#line two" : "x") + "\r\n";
      std::ofstream(folder_.path() / "Append" / name, std::ios::binary) << common::Utf8ToCp932(text);
    }
  }
  void ToUserMissions() {
    Press(Key::Ok);
    Cursor(2);
    Press(Key::Ok);
    ASSERT_EQ(Page(), PageKind::UserMissions);
  }
  std::string Line(int row) { return TickOnly().Lines[static_cast<std::size_t>(row)]; }
};

TEST_F(UserMissionPages, NoFileRowsCannotBeChosen) {
  WriteMissions(3);
  ToUserMissions();
  Cursor(4);
  Frame(Key::None);
  EXPECT_EQ(Line(4), "<No File>");
  Press(Key::Ok);
  EXPECT_EQ(Page(), PageKind::UserMissions);
  // A listed file opens its briefing with the file's message.
  Press(Key::Up);
  Press(Key::Up);
  Press(Key::Up);
  Press(Key::Ok);
  ASSERT_EQ(Page(), PageKind::Briefing);
  EXPECT_EQ(world_->CurrentMission, world::kUserMission);
  EXPECT_EQ(menu_->briefingLineCount(), 3);  // "#", then the message's two lines
}

// The list comes back in its order with the new play count, and the
// cursor stays with the file just played wherever that moved it.
TEST_F(UserMissionPages, AfterABattleTheCursorIsOnTheFilePlayed) {
  struct Case {
    const char* order;
    int sortOrder;
    int page;
    int row;
  };
  const Case cases[] = {
      {"most played first", 2, 1, 1},
      {"least played first", 3, 2, 2},
      {"by name", 0, 1, 3},
  };
  WriteMissions(12);
  for (const Case& c : cases) {
    Make();
    playLog_ = common::IniFile{};
    userMissions_.SortOrder = c.sortOrder;
    battleStarts_ = 0;
    ToUserMissions();
    Cursor(3);
    for (int i = 0; i < 6 && battleStarts_ == 0; ++i) {
      Press(Key::Ok);
      for (int k = 0; k < 120 && battleStarts_ == 0; ++k) Frame(Key::None);
    }
    ASSERT_EQ(battleStarts_, 1) << c.order;
    ASSERT_EQ(missions::PlayLogSection(userMissions_.Current), "m002.apmm002");
    playLog_.WriteInteger("m002.apmm002", "PlayCount", 1);
    menu_->Open();
    ASSERT_EQ(Page(), PageKind::UserMissions) << c.order;
    EXPECT_EQ(menu_->userMissionPage(), c.page) << c.order;
    EXPECT_EQ(menu_->state().Cursor, c.row) << c.order;
    EXPECT_EQ(Line(c.row).substr(0, 8), "m002.apm") << c.order;
  }
}

TEST_F(UserMissionPages, NoFilesAtAllListTenEmptyRows) {
  ToUserMissions();
  Frame(Key::None);
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(Line(row), "<No File>") << row;
  Cursor(10);
  Press(Key::Ok);
  EXPECT_EQ(Page(), PageKind::UserMissions);
}

TEST_F(UserMissionPages, OnlyTheFirstHundredFilesAreListedOverTenPages) {
  WriteMissions(105);
  ToUserMissions();
  for (int page = 1; page < 10; ++page) Press(Key::Ok);
  ASSERT_EQ(menu_->userMissionPage(), 10);
  Frame(Key::None);
  EXPECT_EQ(Line(0), "<次のミッション一覧>(10/10)");
  EXPECT_EQ(Line(10).substr(0, 8), "m099.apm");
  Press(Key::Ok);
  EXPECT_EQ(menu_->userMissionPage(), 1);
  Frame(Key::None);
  // Every line keeps its columns whatever the name's length.
  EXPECT_EQ(common::Utf8ToCp932(Line(1)).size(), 12u + 2 + 30 + 2 + 3 + 1 + 3 + 1 + 8);
}

}  // namespace
}  // namespace avn::menus
