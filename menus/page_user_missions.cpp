// The list of the players' own mission files: ten pages of ten, in one of
// four orders.
#include <algorithm>

#include "common/text_catalogue.h"
#include "menus/menu_fonts.h"
#include "menus/menu_text.h"
#include "menus/tstmenu.h"

namespace avn::menus {

namespace {

// Ten pages of ten rows reach indices 0 to 99, so entries past the hundredth never show.
constexpr int kPages = 10;
constexpr int kPerPage = 10;

}  // namespace

void TSTMENU::OpenUserMissions() {
  // The folder is read afresh, so files added since the last visit show.
  missions::ListUserMissions(ctx_.UserMissions, ctx_.UserMissionFolders, ctx_.PlayLog);
  // Keeps a page left from an earlier visit inside 1 to 10.
  userPage_ = std::clamp(userPage_, 1, kPages);
  ChangePage(PageKind::UserMissions, ItemUserMissions, DrawUserList, {}, true);
  // Eleven rows: row 0 turns the page, and rows 1 to 10 hold entries.
  menu_.ItemCount = kPerPage + 1;
}

// Finds the entry whose play-log section matches the current mission, turns to its page and
// returns its row; index 23 gives page 3, row 4. If nothing matches, the page stays and the given
// row is returned.
int TSTMENU::TurnToPlayedUserMission(int row) {
  const missions::UserMissionList& list = ctx_.UserMissions;
  const std::string played = missions::PlayLogSection(list.Current);
  for (int index = 0; index < list.Count; ++index) {
    if (missions::PlayLogSection(list.Entries[static_cast<std::size_t>(index)]) == played) {
      userPage_ = index / kPerPage + 1;
      return index % kPerPage + 1;
    }
  }
  return row;
}

void TSTMENU::UserMissionPage(const MenuInput& in) {
  if (in.Cancel) {
    OpenModes();
    return;
  }
  if (in.C) {
    // C steps through the sort orders and wraps back to 0; the page number stays the same, so the
    // rows now show other entries.
    ctx_.UserMissions.SortOrder = (ctx_.UserMissions.SortOrder + 1) % missions::kSortOrders;
    missions::SortUserMissions(ctx_.UserMissions);
    ctx_.Host.PlayEffect(kSoundCursor);
  }
  // Maps the page and a 1-based row to a list index: page 2, row 1 gives 10.
  const auto entryAt = [&](int row) { return (userPage_ - 1) * kPerPage + row - 1; };
  TMenuTxt block;
  SetFont(block, kGothicName, 10, 0, kWhite);
  block.X = 123;
  block.Y = 120;
  block.LineStep = 20;
  std::vector<ListRow> rows;
  rows.push_back({"", common::FormatText(Tr("<次のミッション一覧>({0}/10)"), {std::to_string(userPage_)}), 0, ""});
  for (int row = 1; row <= kPerPage; ++row) {
    const int index = entryAt(row);
    // Past the end of the list, the row shows the placeholder name so the page still has ten rows.
    if (index >= ctx_.UserMissions.Count) {
      rows.push_back({std::string(missions::kNoFileName), "", 0, ""});
      continue;
    }
    const missions::TAppend& e = ctx_.UserMissions.Entries[static_cast<std::size_t>(index)];
    rows.push_back({FixedField(e.FileName, 12) + "  ", Tr(e.MisName), 30,
                    "  " + NumberField(e.PlayCount, 3) + " " + NumberField(e.SuccessCount, 3) + " " +
                        NumberField(e.HighScore, 8)});
  }
  AddGrid(120, 137, {100, 325, 355, 385, 450}, {"", "", "Play", "Clear", "HighScore"},
          kit::MakePixel(255, 17, 68, 17), {20, 40, 60, 80, 100, 120, 140, 160, 180, 200});
  UseAsCursorLayout(AddListText(block, rows));
  menu_.Help[0] = Tr("　　　ミッションを選択してください");
  menu_.Help[1] = common::FormatText(Tr("Cキーで並び順の変更ができます（現在:{0})"),
                                     {Tr(missions::SortOrderName(ctx_.UserMissions.SortOrder))});
  // The list is drawn on every tick; a choice acts only on OK, after drawing.
  if (!in.Ok) return;
  if (menu_.Cursor == 0) {
    // Row 0 steps the page and wraps from 10 back to 1.
    userPage_ = userPage_ % kPages + 1;
    ctx_.Host.PlayEffect(kSoundSelect);
    return;
  }
  // A row showing "<No File>" cannot be chosen.
  const int index = entryAt(menu_.Cursor);
  if (index >= ctx_.UserMissions.Count) return;
  // While the header is read, mission-file messages are translated and passed to the host's error
  // display.
  missions::MissionErrorScope scope(
      [this](const missions::MissionFileMessage& m) { ctx_.Host.MissionError(ctx_.Texts.Tr(m.Text)); });
  const missions::MissionTables tables{ctx_.Catalogue, ctx_.Selection};
  // The briefing opens only if the header reads; otherwise the list stays.
  if (missions::ReadMissionHeader(ctx_.UserMissions, index, ctx_.Missions[world::kUserMission],
                                  tables, scope)) {
    OpenBriefing(world::kUserMission);
  }
}

}  // namespace avn::menus
