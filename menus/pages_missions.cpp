// The tutorial list, the single-mission list with its packs and atlas map,
// and the briefing.
#include <algorithm>

#include "common/cp932.h"
#include "common/text_catalogue.h"
#include "menus/menu_fonts.h"
#include "menus/menu_text.h"
#include "menus/page_pictures.h"
#include "menus/sub_weapons.h"
#include "menus/tstmenu.h"

namespace avn::menus {

namespace {

using common::N_;

// Three mission packs of up to nine mission numbers each, indexed by pack_. SinglePackMission
// skips the zero padding and any number without a record.
constexpr std::array<std::array<int, 9>, 3> kPacks = {{
    {900, 901, 902, 903, 904, 905, 0, 0, 0},
    {906, 907, 916, 915, 908, 917, 909, 0, 0},
    {910, 918, 911, 919, 912, 913, 914, 0, 0},
}};
// Indexed by pack_ like kPacks and shown in the second help line of the single-mission list. The
// order must follow kPacks.
constexpr std::array<const char*, 3> kPackTitles = {
    N_("＜日本サイドの史実ミッションです＞"),
    N_("＜イギリス･アメリカサイドの史実ミッションです＞"),
    N_("＜ドイツ・ソ連サイドのミッションと仮想ミッションです＞"),
};
// Indexed by a mission's Rank clamped to 0-9, so a Rank of 12 shows "--" and a Rank of -1 shows
// "E".
constexpr std::array<const char*, 10> kRanks = {"E", "D", "C", "C+", "B", "B+", "A", "A+", "S", "--"};
// The first of three sprite slots (3240-3242) holding the briefing's labels. They lie inside the
// page range 3200-3250 that HideMenuSprites clears.
constexpr int kBriefingSlots = 3240;
constexpr int kBriefingLabelY = 108;
constexpr int kBriefingLabelLayer = 10;

// The play count, clear count and high score after a list's name.
std::string ListFigures(const world::TMissionData& m, int scoreWidth) {
  // Three figures, each after a space, at widths 3, 3 and scoreWidth, so the figures of every row
  // line up.
  return " " + NumberField(m.PlayCount, 3) + " " + NumberField(m.SuccessCount, 3) + " " +
         NumberField(m.HighScore, scoreWidth);
}

// The briefing's lines of text in a Latin-script language are at most this
// wide: as far as 68 and 44 bytes of the Japanese reach, the narrower
// where the atlas map takes the right of the page.
constexpr int kBriefingWidth = 500;
constexpr int kBriefingWidthBesideMap = 320;
// Shared by the width measure in OpenBriefing and the text block in BriefingPage, so lines are
// wrapped at the size they are drawn.
constexpr int kBriefingFontSize = 11;

}  // namespace

void TSTMENU::OpenTutorials() {
  // ChangePage sets ItemCount from its empty row list, that is 0, so the nine tutorial rows are
  // counted afterwards. With NoLabels set, no row pictures are placed and the rows are text.
  ChangePage(PageKind::Tutorials, ItemTutorials, DrawItems, {}, true);
  menu_.ItemCount = 9;
}

// Rebuilt on every tick. Cancel leaves for the mode page before anything is added.
void TSTMENU::TutorialPage(const MenuInput& in) {
  if (in.Cancel) {
    OpenModes();
    return;
  }
  TMenuTxt block;
  SetFont(block, kGothicName, 10, 0, kWhite);
  block.X = 160;
  block.Y = 120;
  block.LineStep = 20;
  std::vector<ListRow> rows;
  // Missions 1 to 9 are the tutorials, so row n-1 is mission n and cursor + 1 names the mission to
  // open.
  for (int n = 1; n <= 9; ++n) {
    const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(n)];
    rows.push_back({"", common::FormatText(Tr(N_("ﾁｭｰﾄﾘｱﾙ{0}～{1}")), {std::to_string(n), Tr(m.Title)}), 29,
                    ListFigures(m, 6)});
  }
  // The rules fall every 20 pixels, the same as the block's LineStep, and the grid starts 5 pixels
  // left of and 3 pixels above the text.
  AddGrid(155, 117, {210, 240, 270, 320}, {"", "Play", "Clear", "HighScore"},
          kit::MakePixel(255, 51, 34, 34), {20, 40, 60, 80, 100, 120, 140, 160, 180});
  // UseAsCursorLayout counts the nine lines, so ItemCount becomes 9 and the cursor is clamped to
  // 0-8.
  UseAsCursorLayout(AddListText(block, rows));
  menu_.Help[0] = Tr("　　　ミッションを選択してください");
  if (in.Ok) OpenBriefing(menu_.Cursor + 1);
}

int TSTMENU::SinglePackMission(int row) const {
  // Row 0 steps to the next pack; the pack's missions follow, those
  // without a record left out.
  int shown = 0;
  // Rows count from 1, so row 0 never matches. In pack 1, if 916 has no record, row 1 gives 906,
  // row 2 gives 907 and row 3 gives 915. A row past the listed missions gives 0.
  for (int number : kPacks[static_cast<std::size_t>(pack_)]) {
    if (number == 0 || !world::MissionExists(ctx_.Missions, number)) continue;
    if (++shown == row) return number;
  }
  return 0;
}

void TSTMENU::OpenSingles() {
  ChangePage(PageKind::Singles, ItemSingles, DrawItems, {}, true);
  // Only the pack-step row is counted until SinglePage's UseAsCursorLayout counts the listed
  // missions.
  menu_.ItemCount = 1;
}

void TSTMENU::SinglePage(const MenuInput& in) {
  if (in.Cancel) {
    menu_.Map.Shown = false;
    OpenModes();
    return;
  }
  TMenuTxt block;
  SetFont(block, kGothicName, 10, 0, kWhite);
  block.X = 63;
  block.Y = 110;
  block.LineStep = 20;
  std::vector<ListRow> lines;
  // From the last pack, the step wraps to the first, so the row's wording says so.
  lines.push_back({"", pack_ == 2 ? Tr("＜最初のミッションパック＞") : Tr("＜次のミッションパック＞"), 0, ""});
  std::vector<int> rows;
  // The loop stops at the first row without a mission. Each listed mission adds one grid rule, 20
  // pixels further down.
  for (int row = 1; row <= 9; ++row) {
    const int number = SinglePackMission(row);
    if (number == 0) break;
    const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(number)];
    lines.push_back({"", Tr(m.Title), 28, ListFigures(m, 6)});
    rows.push_back(20 * row);
  }
  if (!rows.empty()) {
    AddGrid(60, 127, {204, 232, 260, 308}, {"", "Play", "Clear", "HighScore"},
            kit::MakePixel(255, 17, 17, 68), rows);
  }
  UseAsCursorLayout(AddListText(block, lines));
  // The map frame with the atlas of the mission under the cursor.
  AddGrid(380, 224, {244}, {"Map"}, kit::MakePixel(255, 0, 0, 0), {164});
  // Cleared on every tick and set again only when the cursor is on a mission with an atlas. Row 0,
  // the pack step, shows no map.
  menu_.Map.Shown = false;
  if (menu_.Cursor > 0) ShowAtlas(SinglePackMission(menu_.Cursor), 380, 225);
  menu_.Help[0] = Tr("ミッションを選択してください");
  menu_.Help[1] = Tr(kPackTitles[static_cast<std::size_t>(pack_)]);
  if (!in.Ok) return;
  if (menu_.Cursor == 0) {
    // The page itself stays; the next tick rebuilds the list from the new pack, with the cursor
    // back on the pack-step row.
    pack_ = (pack_ + 1) % 3;
    ctx_.Host.PlayEffect(kSoundSelect);
    menu_.Cursor = 0;
    return;
  }
  const int number = SinglePackMission(menu_.Cursor);
  if (number != 0) OpenBriefing(number);
}

void TSTMENU::ShowAtlas(int mission, int x, int y) {
  // Mission numbers outside 1 to kMissionCount-1 are ignored, as is SinglePackMission's 0. So is
  // any AtlasSort outside 1-4, which leaves the map hidden.
  if (mission <= 0 || mission >= world::kMissionCount) return;
  const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission)];
  if (m.AtlasSort < 1 || m.AtlasSort > 4) return;
  menu_.Map.Shown = true;
  menu_.Map.X = x;
  menu_.Map.Y = y;
  // AtlasSort 1-4 picks one of the four atlas pictures that DrawMap reads. The cross position is
  // relative to the map's top-left corner.
  menu_.Map.Which = m.AtlasSort - 1;
  menu_.Map.CrossX = m.AtlasX;
  menu_.Map.CrossY = m.AtlasY;
}

void TSTMENU::OpenBriefing(int mission) {
  // Only the mission lists open briefings.
  listKind_ = menu_.Kind;
  // StartBattle hands this kind and cursor to Open, which brings the player back to this list
  // after the battle.
  listCursor_ = menu_.Cursor;
  mission_ = mission;
  ctx_.World.CurrentMission = mission;
  const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission)];
  // A user mission's briefing is its own comment. Any other mission's briefing is the section of
  // the briefing text found under its Key.
  const std::string text = mission == world::kUserMission ? ctx_.UserMissions.Current.Comment
                                                             : BriefingSection(ctx_.BriefingText, m.Key);
  TMenuFont brush;
  brush.Name = std::string(kBrushName);
  brush.Size = 24;
  if (LatinScript()) {
    TMenuFont body;
    body.Size = kBriefingFontSize;
    const kit::Font face = MenuFont(body, true);
    // With an atlas, the map takes the right of the page, so the text wraps at 320 pixels instead
    // of 500.
    const int width = m.AtlasSort >= 1 && m.AtlasSort <= 4 ? kBriefingWidthBesideMap : kBriefingWidth;
    briefLines_ = WrapBriefingWords(Tr(text), width,
                                    [&](std::string_view line) { return ctx_.Text.measure(line, face).w; });
    briefTitle_ = FitText(Tr(m.Title), brush, 580);
  } else {
    // Lines are cut at 68 code-page bytes.
    briefLines_ = CutBriefingLines(text, 68);
    // A name longer than the screen is cut where it still fits.
    const int length = static_cast<int>(common::Utf8ToCp932(m.Title).size());
    briefTitle_ = m.Title;
    // The cut starts at 80 bytes at most and drops 2 bytes, one full-width character, per try
    // until the measured width is at most 580. For example, a 90-byte title tries 80, 78, 76 and
    // so on. Trailing spaces are trimmed before each measure. An empty title skips the loop.
    for (int bytes = std::min(length, 80); bytes > 0; bytes -= 2) {
      briefTitle_ = FixedField(m.Title, bytes);
      briefTitle_.erase(briefTitle_.find_last_not_of(' ') + 1);
      if (ctx_.Text.measure(briefTitle_, MenuFont(brush)).w <= 580) break;
    }
  }
  // A new briefing always starts at its first line.
  briefScroll_ = 0;
  ChangePage(PageKind::Briefing, ItemBriefing, DrawBriefing, {}, true);
}

void TSTMENU::BriefingPage(const MenuInput& in) {
  const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission_)];
  if (in.Cancel) {
    menu_.Map.Shown = false;
    // The three label sprites are hidden by hand before the page goes back to the mode page.
    for (int i = 0; i < 3; ++i) ctx_.Sprites.slot(kBriefingSlots + i).visible = false;
    OpenModes();
    return;
  }
  const int total = static_cast<int>(briefLines_.size());
  if (in.Y != 0 && total >= 14) {
    const int next = std::clamp(briefScroll_ + 2 * in.Y, 0, total - 10);
    if (next != briefScroll_) ctx_.Host.PlayEffect(kSoundCursor);
    briefScroll_ = next;
  }
  TMenuTxt block;
  SetFont(block, kGothicName, kBriefingFontSize, 0, kWhite);
  block.X = 40;
  block.Y = 140;
  block.LineStep = 23;
  // Up to 12 lines from the scroll position. The loop stops early at the end of the text.
  for (int i = 0; i < 12 && briefScroll_ + i < total; ++i) {
    block.Lines[static_cast<std::size_t>(i)] = briefLines_[static_cast<std::size_t>(briefScroll_ + i)];
  }
  AddText(block, false);
  // The frame around the text, 575 by 285.
  AddGrid(35, 135, {575}, {}, kit::MakePixel(255, 68, 68, 68), {285});
  menu_.Map.Shown = false;
  // The atlas sits below the header, at the right of the text, whenever the mission has one.
  ShowAtlas(mission_, 366, 258);
  ShowBriefingLabels();
  menu_.Help[4] = Tr("　　上下キーで説明文をスクロールできます");
  menu_.Help[5] = Tr("　　読み終わったらボタンを押してください");
  if (!in.Ok) return;
  // Position 3 is none of AddMessage's fixed places, so the message is centred near the top for 30
  // frames.
  if (!missions::MissionIsPlayable(mission_)) {
    AddMessage(Tr("このミッションはまだ出撃できません"), 3, kYellow);
    return;
  }
  menu_.Map.Shown = false;
  int category = 0;
  int index = 0;
  // When FindType finds the mission's default plane, the player picks an aircraft first. The
  // 15-frame delay keeps this press from acting on that page.
  if (FindType(units::FindUnitType(ctx_.Catalogue, m.DefaultPlane), category, index)) {
    OpenAircraft(PageKind::Aircraft, ItemBriefing);
    menu_.InputDelay = 15;
    return;
  }
  // The mission's own aircraft with the mission's own sub-weapon.
  ctx_.Choice.PlaneType.clear();
  // Without an aircraft page, the battle starts after 115 frames with the mission's default
  // sub-weapon factors.
  ctx_.World.PlayerFactors = SubWeaponFactors(SubWeaponChoice(m.DefaultSub));
  StartBattle(115);
}

void TSTMENU::ShowBriefingLabels() {
  const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission_)];
  // Each label is a shape offset from kBriefingLabelShapes, drawn on the menu layer at y 108.
  const auto show = [&](int slot, int label, int x) {
    kit::SpriteSlot& s = ctx_.Sprites.slot(slot);
    s.shape = kBriefingLabelShapes + label;
    s.x = x;
    s.y = kBriefingLabelY;
    s.width = 0;
    s.height = 0;
    s.z = kBriefingLabelLayer;
    s.visible = true;
  };
  const bool planeFixed = !m.MissionFlags.has(world::MissionFlag::PlaneSelectable);
  const bool subFixed = !m.MissionFlags.has(world::MissionFlag::SubSelectable);
  show(kBriefingSlots, planeFixed ? kPlaneFixedLabel : kPlaneChosenLabel, 360);
  show(kBriefingSlots + 1, subFixed ? kSubFixedLabel : kSubChosenLabel, 486);
  // Training and the missions that allow no EASY mode say so.
  if (m.MissionFlags.has(world::MissionFlag::Tutorial) || m.MissionType == world::mtNoEasyMode) {
    show(kBriefingSlots + 2, kNoEasyLabel, 234);
  } else {
    // Other missions leave the third slot hidden.
    ctx_.Sprites.slot(kBriefingSlots + 2).visible = false;
  }
}

// Called from DrawOverlays on the briefing page. A tutorial mission shows its task line instead of
// a win condition and no rank line.
void TSTMENU::DrawBriefingHeader(kit::Surface& target) {
  const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission_)];
  const bool task = m.MissionFlags.has(world::MissionFlag::Tutorial);
  TMenuFont title;
  title.Name = std::string(kBrushName);
  title.Size = 24;
  DrawText(target, 40, 25, briefTitle_, title);
  TMenuFont small;
  small.Size = 10;
  const std::string rank = kRanks[static_cast<std::size_t>(std::clamp(m.Rank, 0, 9))];
  const std::string rankLine = common::FormatText(Tr("ミッションランク：{0}"), {rank});
  const std::string winPattern = task ? Tr("任務内容：{0}") : Tr("勝利条件：{0}");
  const std::string losePattern = Tr("敗北条件：{0}");
  const std::string authorPattern = Tr("ミッション制作：{0}");
  if (LatinScript()) {
    // The lines run to the page's right edge.
    constexpr int kRight = 600;
    if (!task) DrawText(target, 40, 60, rankLine, small);
    DrawText(target, 40, 75, FitText(common::FormatText(winPattern, {Tr(m.WinText)}), small, kRight - 40), small);
    DrawText(target, 40, 90, FitText(common::FormatText(losePattern, {Tr(m.LoseText)}), small, kRight - 40), small);
    if (!m.Author.empty()) {
      // The line ends where the Japanese one does.
      const std::string author = FitText(common::FormatText(authorPattern, {m.Author}), small, 520);
      // Right-aligned at x 580 by the measured width, and fitted to 520 pixels.
      DrawText(target, 580 - ctx_.Text.measure(author, MenuFont(small, true)).w, 460, author, small);
    }
    return;
  }
  if (!task) DrawText(target, 40, 60, rankLine, small);
  // The conditions are cut at 96 code-page bytes.
  DrawText(target, 40, 75, common::FormatText(winPattern, {FixedField(m.WinText, 96)}), small);
  DrawText(target, 40, 90, common::FormatText(losePattern, {FixedField(m.LoseText, 96)}), small);
  if (!m.Author.empty()) {
    const int length = static_cast<int>(common::Utf8ToCp932(m.Author).size());
    // Right-aligned by the name's byte count at 10 pixels a byte, up to 40 bytes. A 20-byte name
    // starts the line at x 320.
    DrawText(target, 520 - 10 * std::min(length, 40), 460, common::FormatText(authorPattern, {FixedField(m.Author, 40)}),
             small);
  }
}

}  // namespace avn::menus
