// The menu item table: each item's title picture, its help lines and
// whether it can be chosen.
#pragma once

#include <array>
#include <vector>

#include "menus/menu_records.h"
#include "presentation/resources/resource_loader.h"

namespace avn::menus {

// Item numbers the pages use.
enum MenuItem : int {
  ItemTop = 0,
  ItemModes = 1,
  ItemOptions = 3,
  ItemQuit = 4,
  ItemSingles = 6,
  ItemUserMissions = 7,
  ItemTutorials = 8,
  ItemDemo = 9,
  ItemGuide = 11,
  ItemViewer = 12,
  ItemYesNo = 17,
  ItemBriefing = 21,
  ItemDemoFirst = 22,
  ItemDemoSecond = 23,
};

using MenuItemTable = std::array<TMenuS, kMenuItems>;

MenuItemTable BuildMenuItems();

// The label widths read from the label sheet itself, where its words are
// set at their own length (the English sheet): each label ends where its
// words and rule do, with the margin they have on the left. The quit
// page's choice keeps its width, which the marker's steps rely on.
void MeasureLabels(MenuItemTable& items, const kit::Surface& sheet);

// The label pictures to cut at the first menu start: entry i becomes
// shape 3330 + i.
std::vector<resources::MenuLabel> MenuLabels(const MenuItemTable& items);

}  // namespace avn::menus
