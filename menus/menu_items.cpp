/*
 * Builds the item table from a fixed row list, can re-measure label widths from the label sheet's
 * pixels, and flattens the table into label and width pairs for cutting shapes.
 */
#include "menus/menu_items.h"

#include <algorithm>

#include "common/text_catalogue.h"

namespace avn::menus {

using common::N_;

MenuItemTable BuildMenuItems() {
  // Value-initialised: entries not in the rows keep label 0 and width 0 and stay disabled.
  MenuItemTable items{};
  struct Row {
    int item;
    int width;
    std::array<const char*, 2> help;
    bool enabled;
  };
  const Row kRows[] = {
      {ItemTop, 195, {"", ""}, false},
      {ItemModes, 335, {N_("ゲームモードを選択します"), ""}, true},
      {ItemOptions, 130, {N_("オプションメニューでゲーム中の設定を変更できます"), ""}, true},
      {ItemQuit, 80, {N_("オプション設定を保存してゲームを終了します"), ""}, true},
      {ItemSingles, 270, {N_("単独ミッションをプレイできます。"), ""}, true},
      {ItemUserMissions,
       285,
       {N_("ユーザー自主制作の追加ミッションをプレイできます"),
        N_("追加ミッションは公式サイトからダウンロード可能です")},
       true},
      {ItemTutorials, 165, {N_("練習用のミッションです"), ""}, true},
      {ItemDemo, 290, {N_("戦闘機同士の空戦デモを観賞するモードです"), ""}, true},
      {ItemGuide, 315, {N_("ゲーム画面の見かたに関する説明を表示します"), ""}, true},
      {ItemViewer, 330, {N_("操作可能な戦闘機・爆撃機のデータを閲覧できます"), ""}, true},
      {ItemYesNo, 130, {"", ""}, false},
      {ItemBriefing, 350, {"", ""}, false},
      {ItemDemoFirst, 380, {"", ""}, false},
      {ItemDemoSecond, 380, {"", ""}, false},
  };
  for (const Row& row : kRows) {
    // Each row's item number is both its index in the table and its row on the label sheet.
    TMenuS& entry = items[static_cast<std::size_t>(row.item)];
    entry.Label = row.item;
    entry.LabelWidth = row.width;
    entry.Help[0] = row.help[0];
    entry.Help[1] = row.help[1];
    entry.Enabled = row.enabled;
  }
  return items;
}

void MeasureLabels(MenuItemTable& items, const kit::Surface& sheet) {
  constexpr int kRowHeight = 40;
  constexpr int kMargin = 6;  // the blank left of the words, kept on their right too
  for (TMenuS& entry : items) {
    // Entries with no width are skipped, and so is the yes/no choice, whose fixed width the
    // marker's steps rely on.
    if (entry.LabelWidth <= 0 || entry.Label == ItemYesNo) continue;
    int right = -1;
    // Each label owns a 40-pixel band starting at Label * 40, clipped to the sheet's height; label
    // 6 scans y 240 to 279. A row is scanned from the right only down to the rightmost ink found
    // so far.
    for (int y = kRowHeight * entry.Label; y < std::min(kRowHeight * (entry.Label + 1), sheet.height()); ++y) {
      for (int x = sheet.width() - 1; x > right; --x) {
        // Alpha is masked off, so any pixel that is not black counts as ink.
        if ((sheet.pixel(x, y) & 0xFFFFFFu) != 0) right = x;
      }
    }
    // Rightmost ink at x = 200 gives 200 + 1 + 6 = 207; a band with no ink gives 0, which later
    // calls then skip.
    entry.LabelWidth = right < 0 ? 0 : right + 1 + kMargin;
  }
}

std::vector<resources::MenuLabel> MenuLabels(const MenuItemTable& items) {
  std::vector<resources::MenuLabel> labels;
  // All kMenuItems entries are emitted, empty ones included, so position i in the list is entry i.
  for (const TMenuS& entry : items) labels.push_back({entry.Label, entry.LabelWidth});
  return labels;
}

}  // namespace avn::menus
