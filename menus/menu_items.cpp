#include "menus/menu_items.h"

namespace avn::menus {

MenuItemTable BuildMenuItems() {
  MenuItemTable items{};
  struct Row {
    int item;
    int width;
    std::array<const char*, 2> help;
    bool enabled;
  };
  const Row kRows[] = {
      {ItemTop, 195, {"", ""}, false},
      {ItemModes, 335, {"ゲームモードを選択します", ""}, true},
      {ItemOptions, 130, {"オプションメニューでゲーム中の設定を変更できます", ""}, true},
      {ItemQuit, 80, {"オプション設定を保存してゲームを終了します", ""}, true},
      {ItemSingles, 270, {"単独ミッションをプレイできます。", ""}, true},
      {ItemUserMissions,
       285,
       {"ユーザー自主制作の追加ミッションをプレイできます",
        "追加ミッションは公式サイトからダウンロード可能です"},
       true},
      {ItemTutorials, 165, {"練習用のミッションです", ""}, true},
      {ItemDemo, 290, {"戦闘機同士の空戦デモを観賞するモードです", ""}, true},
      {ItemGuide, 315, {"ゲーム画面の見かたに関する説明を表示します", ""}, true},
      {ItemViewer, 330, {"操作可能な戦闘機・爆撃機のデータを閲覧できます", ""}, true},
      {ItemYesNo, 130, {"", ""}, false},
      {ItemBriefing, 350, {"", ""}, false},
      {ItemDemoFirst, 380, {"", ""}, false},
      {ItemDemoSecond, 380, {"", ""}, false},
  };
  for (const Row& row : kRows) {
    TMenuS& entry = items[static_cast<std::size_t>(row.item)];
    entry.Label = row.item;
    entry.LabelWidth = row.width;
    entry.Help[0] = row.help[0];
    entry.Help[1] = row.help[1];
    entry.Enabled = row.enabled;
  }
  return items;
}

std::vector<resources::MenuLabel> MenuLabels(const MenuItemTable& items) {
  std::vector<resources::MenuLabel> labels;
  for (const TMenuS& entry : items) labels.push_back({entry.Label, entry.LabelWidth});
  return labels;
}

}  // namespace avn::menus
