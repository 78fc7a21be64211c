// The menu framework: the tick, the page rebuild and the drawing every
// page shares.
#include "menus/tstmenu.h"

#include <algorithm>

#include "common/cp932.h"
#include "menus/menu_fonts.h"
#include "menus/menu_text.h"
#include "presentation/resources/sheet_layout.h"

namespace avn::menus {

namespace {

// Slot 0 is the cursor. The page sprites run from 3200: the title, rows 3201-3210, value labels
// 3211-3220 and markers 3221-3230. HideMenuSprites clears 3200-3250, while Open leaves the
// curtain's 3300-3539 alone.
constexpr int kCursorSlot = 0;
constexpr int kTitleSlot = 3200;
constexpr int kRowSlots = 3201;
constexpr int kValueLabelSlots = 3211;
constexpr int kMarkerSlots = 3221;
constexpr int kPageSpriteFirst = 3200;
constexpr int kPageSpriteLast = 3250;
constexpr int kMenuLayer = 10;
constexpr int kDefaultCursorX = 220;
constexpr int kDefaultCursorY = 120;
constexpr int kDefaultCursorStep = 30;
constexpr int kRowsY = 120;
constexpr int kRowStep = 30;
constexpr int kCurtainFirst = 3300;
constexpr int kCurtainLast = 3539;

// Each menu item has its own shape, numbered up from kShapeMenuLabels. Value labels use the items
// from 16 up.
int LabelShape(int item) { return resources::kShapeMenuLabels + item; }

}  // namespace

TSTMENU::TSTMENU(MenuContext context) : ctx_(context), items_(BuildMenuItems()) {
  // Only Latin-script label pictures are measured. Other languages keep the widths BuildMenuItems
  // gives.
  if (LatinScript()) MeasureLabels(items_, ctx_.Pictures.menuLabels);
  ResetCursorLayout();
  CutPagePictures();
}

void TSTMENU::Open() {
  // Back from a battle, its pictures leave the screen; the curtain, which
  // is opening on the menu, stays.
  for (int slot = 0; slot < kit::SpriteRegistry::kSlots; ++slot) {
    if (slot < kCurtainFirst || slot > kCurtainLast) ctx_.Sprites.slot(slot).visible = false;
  }
  menu_ = TMenuI{};
  ResetCursorLayout();
  battleStart_ = false;
  previous_ = {};
  // Reopens the page StartBattle recorded. On the user-mission list, the remembered row is turned
  // to the mission that was played.
  switch (returnKind_) {
    case PageKind::Tutorials: OpenTutorials(); break;
    case PageKind::Singles: OpenSingles(); break;
    case PageKind::UserMissions:
      OpenUserMissions();
      returnCursor_ = TurnToPlayedUserMission(returnCursor_);
      break;
    case PageKind::DemoFirst: OpenAircraft(PageKind::DemoFirst, ItemDemoFirst); break;
    default: OpenTop(); break;
  }
  // The first page is built at once: the curtain opens on it.
  Rebuild();
  // Rebuild sets the cursor to 0, so the remembered row is restored only after it. Resetting
  // returnKind_ sends a later Open without a battle to the top page.
  menu_.Cursor = returnCursor_;
  returnKind_ = PageKind::Top;
  returnCursor_ = 0;
}

void TSTMENU::ApplyLanguage() {
  // The pictures with words are the language's now (the host swapped them):
  // cut the labels at the widths of their sheet.
  items_ = BuildMenuItems();
  if (LatinScript()) MeasureLabels(items_, ctx_.Pictures.menuLabels);
  const kit::Surface& sheet = ctx_.Pictures.menuLabels;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const TMenuS& entry = items_[i];
    if (entry.LabelWidth <= 0) continue;
    // Each label is a 40-pixel band at y 40 * Label, no wider than the sheet. Entries with no
    // width keep their old shape.
    ctx_.Sprites.defineShape(LabelShape(static_cast<int>(i)), &sheet,
                             {0, 40 * entry.Label, std::min(entry.LabelWidth, sheet.width()), 40});
  }
  kit::SpriteSlot& title = ctx_.Sprites.slot(kTitleSlot);
  const int width = items_[static_cast<std::size_t>(menu_.PageId)].LabelWidth;
  // The title is re-centred on x 320 at its new width.
  title.x = 320 - width / 2;
  title.width = width;
}

void TSTMENU::SetFont(TMenuTxt& block, std::string_view name, int size, int style,
                      kit::Pixel colour) {
  block.Font.Name = std::string(name);
  block.Font.Size = size;
  block.Font.Style = style;
  block.Font.Colour = colour;
}

void TSTMENU::AddText(TMenuTxt& block, bool highlight) {
  if (menu_.TextCount < kTextBlocks) {
    // With no slot free, the block is dropped. A page block gets 0 frames, so DrawOverlays hides
    // it after one draw; pages re-add their text on every tick.
    TMenuTxt& slot = menu_.Texts[static_cast<std::size_t>(menu_.TextCount++)];
    slot = block;
    slot.Visible = true;
    slot.RemainingFrames = 0;
    if (highlight) slot.Font.Colour = kYellow;
  }
  // The caller's lines are cleared even when the block was dropped, so the same block can be
  // filled again for the next text.
  for (std::string& line : block.Lines) line.clear();
}

void TSTMENU::AddMessage(const std::string& text, int position, kit::Pixel colour) {
  TMenuTxt block;
  SetFont(block, kGothicName, 12, kBold, colour);
  // Positions 0-2 are fixed places. Any other position is centred on x 315 at y 75.
  static constexpr std::array<std::array<int, 2>, 3> kPlaces = {{{240, 95}, {65, 145}, {65, 335}}};
  if (position >= 0 && position < 3) {
    block.X = kPlaces[static_cast<std::size_t>(position)][0];
    block.Y = kPlaces[static_cast<std::size_t>(position)][1];
  } else if (LatinScript()) {
    block.X = 315 - ctx_.Text.measure(text, MenuFont(block.Font, true)).w / 2;
    block.Y = 75;
  } else {
    // Centred by its width in the code page's bytes.
    const int bytes = static_cast<int>(common::Utf8ToCp932(text).size());
    // At 4 pixels a byte, a 20-byte message starts at x 235.
    block.X = 315 - 4 * bytes;
    block.Y = 75;
  }
  block.Lines[0] = text;
  block.Visible = true;
  // Only position 0 messages are cut short by KeyPressed. The others stay for their 30 frames.
  block.DismissOnKey = position == 0;
  block.RemainingFrames = 30;
  if (menu_.TextCount < kDrawnTextBlocks) menu_.Texts[static_cast<std::size_t>(menu_.TextCount++)] = block;
}

void TSTMENU::AddGrid(int x, int y, std::vector<int> columns, std::vector<std::string> captions,
                      kit::Pixel colour, std::vector<int> rows) {
  // Once kGrids grids are added, more are ignored. DrawGrids empties the list after drawing, so
  // pages add their grids on every tick.
  if (menu_.GridCount >= kGrids) return;
  TMenuGrid& g = menu_.Grids[static_cast<std::size_t>(menu_.GridCount++)];
  g = TMenuGrid{};
  g.Active = true;
  g.X = x;
  g.Y = y;
  g.Colour = colour;
  g.Columns = std::move(columns);
  g.Rows = std::move(rows);
  // Captions beyond the grid's caption array are dropped.
  for (std::size_t i = 0; i < captions.size() && i < g.Captions.size(); ++i) g.Captions[i] = captions[i];
}

void TSTMENU::UseAsCursorLayout(const TMenuTxt& block) {
  menu_.CursorLayout = block;
  int last = -1;
  for (int i = 0; i < kBlockLines; ++i) {
    if (!block.Lines[static_cast<std::size_t>(i)].empty()) last = i;
  }
  // An empty line between filled ones still counts as a row. A block with no text gives ItemCount
  // 0 and cursor 0.
  menu_.ItemCount = last + 1;
  menu_.Cursor = std::clamp(menu_.Cursor, 0, std::max(menu_.ItemCount - 1, 0));
}

std::string TSTMENU::FitText(const std::string& text, const TMenuFont& font, int width) {
  const kit::Font face = MenuFont(font, LatinScript());
  return FitWords(text, width, [&](std::string_view t) { return ctx_.Text.measure(t, face).w; });
}

int TSTMENU::CellsWidth(const TMenuFont& font, int cells) {
  // No cells, no width, without a measure.
  if (cells <= 0) return 0;
  TMenuFont fixed = font;
  fixed.FixedPitch = true;
  // Figures are half a kanji wide in the fixed-pitch face, as a space is.
  return ctx_.Text.measure(std::string(static_cast<std::size_t>(cells), '0'), MenuFont(fixed)).w;
}

TMenuTxt TSTMENU::AddListText(const TMenuTxt& style, const std::vector<ListRow>& rows) {
  TMenuTxt block = style;
  const std::size_t count = std::min<std::size_t>(rows.size(), kBlockLines);
  // Outside Latin script, each row is one line: its before text, its name cut to nameCells when
  // that is positive, then its after text. The layout is copied before AddText clears the lines.
  if (!LatinScript()) {
    for (std::size_t i = 0; i < count; ++i) {
      const ListRow& row = rows[i];
      block.Lines[i] = row.before + (row.nameCells > 0 ? FixedField(row.name, row.nameCells) : row.name) + row.after;
    }
    const TMenuTxt layout = block;
    AddText(block, false);
    return layout;
  }
  TMenuTxt fixed = style;
  fixed.Font.FixedPitch = true;
  // The figures go in a fixed-pitch block, with the name's cells left as spaces. The names are
  // drawn in proportional blocks by starting column. The layout block holds the whole row, only so
  // the cursor can count the rows.
  TMenuTxt layout = style;
  // The names that start at the same column share a block.
  std::vector<std::pair<int, TMenuTxt>> names;
  for (std::size_t i = 0; i < count; ++i) {
    const ListRow& row = rows[i];
    // Counted in code-page bytes, so a full-width character takes two cells.
    const int beforeCells = static_cast<int>(common::Utf8ToCp932(row.before).size());
    // A row that is only a name leaves its fixed-pitch line empty.
    if (!row.before.empty() || !row.after.empty()) {
      fixed.Lines[i] = row.before + std::string(static_cast<std::size_t>(std::max(row.nameCells, 0)), ' ') + row.after;
    }
    const int x = style.X + CellsWidth(style.Font, beforeCells);
    auto at = std::find_if(names.begin(), names.end(), [x](const auto& n) { return n.first == x; });
    if (at == names.end()) {
      TMenuTxt column = style;
      column.X = x;
      names.emplace_back(x, column);
      at = names.end() - 1;
    }
    // A name with positive nameCells is fitted to the pixel width of that many cells.
    at->second.Lines[i] =
        row.nameCells > 0 ? FitText(row.name, style.Font, CellsWidth(style.Font, row.nameCells)) : row.name;
    layout.Lines[i] = row.before + row.name + row.after;
  }
  AddText(fixed, false);
  for (auto& column : names) AddText(column.second, false);
  return layout;
}

void TSTMENU::ResetCursorLayout() {
  // The default matches RebuildItems' row pictures, at x 220 from y 120 every 30 pixels. Tick
  // resets it before each page runs, so pages without a list text keep it.
  menu_.CursorLayout = TMenuTxt{};
  menu_.CursorLayout.X = kDefaultCursorX;
  menu_.CursorLayout.Y = kDefaultCursorY;
  menu_.CursorLayout.LineStep = kDefaultCursorStep;
}

void TSTMENU::KeyPressed() {
  for (TMenuTxt& block : menu_.Texts) {
    // DrawOverlays then draws these blocks once more and hides them.
    if (block.DismissOnKey) block.RemainingFrames = 0;
  }
}

void TSTMENU::ChangePage(PageKind kind, int pageId, int draw, std::vector<int> rows, bool noLabels) {
  menu_.Kind = kind;
  menu_.PageId = pageId;
  menu_.Draw = draw;
  menu_.NoLabels = noLabels;
  menu_.Rows.fill(0);
  // At most kMaxRows rows are kept. The sprites are rebuilt later, in Tick, when PageReady is 0.
  menu_.ItemCount = static_cast<int>(std::min<std::size_t>(rows.size(), kMaxRows));
  for (int i = 0; i < menu_.ItemCount; ++i) menu_.Rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i)];
  ctx_.PageReady = 0;
}

void TSTMENU::StartBattle(int inputDelay) {
  // Open reads these to bring the player back to the list the briefing came from.
  returnKind_ = listKind_;
  returnCursor_ = listCursor_;
  // StartFlag freezes input. Tick raises battleStart_ once the delay has run out.
  menu_.StartFlag = true;
  menu_.InputDelay = inputDelay;
  ctx_.Host.PlayEffect(kSoundEngine);
}

bool TSTMENU::TakeBattleStart() {
  const bool start = battleStart_;
  // The start is reported once and then cleared.
  battleStart_ = false;
  return start;
}

void TSTMENU::Tick(const input::InputState& device) {
  // 1. The tiled logo drifts down and to the right.
  if (menu_.Kind != PageKind::Guide) {
    ctx_.Background.setScroll(ctx_.Background.scrollX() + 1, ctx_.Background.scrollY() + 1);
  }
  // 2-3. While the input waits, the device is not read, so nothing changes.
  const input::InputState now = menu_.InputDelay <= 0 && !menu_.StartFlag ? device : previous_;
  device_ = now;
  const MenuInput in = DetectPresses(previous_, now);
  previous_ = now;
  // 4.
  menu_.IdleFrames = in.any() ? 0 : menu_.IdleFrames + 1;
  // 5. The aircraft page's up and down choose the sub-weapon, not a row.
  const bool rowsLocked =
      menu_.Draw == DrawAircraft || menu_.Draw == DrawBriefing || CapturingInput();
  if (in.Y != 0 && !rowsLocked && menu_.ItemCount > 0) {
    // The cursor stops at the first and last rows and does not wrap.
    const int row = std::clamp(menu_.Cursor + in.Y, 0, menu_.ItemCount - 1);
    if (row != menu_.Cursor) {
      menu_.Cursor = row;
      ctx_.Host.PlayEffect(kSoundCursor);
    }
  }
  // 6.
  ResetCursorLayout();
  const int item = menu_.Rows[static_cast<std::size_t>(std::clamp(menu_.Cursor, 0, kMaxRows - 1))];
  for (int i = 0; i < 4; ++i) {
    menu_.Help[static_cast<std::size_t>(i)] =
        menu_.Cursor < menu_.ItemCount && !menu_.NoLabels ? Tr(items_[static_cast<std::size_t>(item)].Help[static_cast<std::size_t>(i)]) : "";
  }
  for (int i = 4; i < kHelpLines; ++i) menu_.Help[static_cast<std::size_t>(i)].clear();
  // 7.
  RunPage(in);
  // 8.
  kit::SpriteSlot& cursor = ctx_.Sprites.slot(kCursorSlot);
  const int step = menu_.CursorLayout.Step();
  cursor.shape = resources::kShapeMenuCursor;
  // The cursor picture sits 32 pixels left of the layout, on the cursor's line, and is two pixels
  // taller than a line.
  cursor.x = menu_.CursorLayout.X - 32;
  cursor.y = menu_.CursorLayout.Y + menu_.Cursor * step;
  cursor.height = step + 2;
  // 9.
  if (ctx_.PageReady == 0) {
    if (in.Cancel) ctx_.Host.PlayEffect(kSoundCancel);
    if (in.Ok) ctx_.Host.PlayEffect(kSoundSelect);
    ctx_.Host.SleepMs(90);
    Rebuild();
  }
  // 10.
  if (menu_.StartFlag && menu_.InputDelay <= 0) {
    // The page's pictures, texts and grids leave before the battle starts.
    HideMenuSprites();
    ctx_.Sprites.slot(kCursorSlot).visible = false;
    menu_.StartFlag = false;
    menu_.Map.Shown = false;
    menu_.TextCount = 0;
    menu_.GridCount = 0;
    battleStart_ = true;
  }
  // 11.
  if (menu_.InputDelay > 0) --menu_.InputDelay;
  ++menu_.Frame;
}

void TSTMENU::HideMenuSprites() {
  for (int slot = kPageSpriteFirst; slot <= kPageSpriteLast; ++slot) ctx_.Sprites.slot(slot).visible = false;
}

void TSTMENU::Rebuild() {
  switch (menu_.Draw) {
    case DrawYesNo: RebuildYesNo(); break;
    case DrawPicture: RebuildPicture(); break;
    default: RebuildItems(); break;
  }
}

void TSTMENU::RebuildItems() {
  HideMenuSprites();
  // Every new page starts on its first row.
  menu_.Cursor = 0;
  kit::SpriteSlot& cursor = ctx_.Sprites.slot(kCursorSlot);
  cursor.width = 32;
  cursor.height = 32;
  cursor.z = kMenuLayer;
  // The briefing and the aircraft pages have no rows to point at.
  cursor.visible = menu_.Draw == DrawItems || menu_.Draw == DrawUserList;
  for (std::string& line : menu_.Help) line.clear();
  const TMenuS& title = items_[static_cast<std::size_t>(menu_.PageId)];
  kit::SpriteSlot& t = ctx_.Sprites.slot(kTitleSlot);
  t.shape = LabelShape(menu_.PageId);
  t.x = 320 - title.LabelWidth / 2;
  t.y = 40;
  t.width = title.LabelWidth;
  t.height = 40;
  t.z = kMenuLayer;
  // The briefing's heading is the mission's name in brush lettering.
  t.visible = menu_.Draw != DrawBriefing;
  if (menu_.NoLabels) return;
  for (int i = 0; i < menu_.ItemCount; ++i) {
    const int item = menu_.Rows[static_cast<std::size_t>(i)];
    const TMenuS& entry = items_[static_cast<std::size_t>(item)];
    kit::SpriteSlot& row = ctx_.Sprites.slot(kRowSlots + i);
    row.shape = LabelShape(item);
    row.x = 220;
    row.y = kRowsY + kRowStep * i;
    // Row labels are drawn at two thirds of their picture's width. The value label and its marker
    // start 40 pixels right of that. A 180-pixel label gives a 120-pixel row and a value at x 380,
    // which MarkerX records.
    row.width = entry.LabelWidth * 2 / 3;
    row.height = 26;
    row.z = kMenuLayer;
    row.visible = true;
    if (entry.ValueLabel != 0) {
      const int x = row.width + 260;
      kit::SpriteSlot& value = ctx_.Sprites.slot(kValueLabelSlots + i);
      value.shape = LabelShape(16 + entry.ValueLabel);
      value.x = x;
      value.y = row.y;
      value.width = items_[static_cast<std::size_t>(16 + entry.ValueLabel)].LabelWidth / 2;
      value.height = 26;
      value.z = kMenuLayer;
      value.visible = true;
      kit::SpriteSlot& marker = ctx_.Sprites.slot(kMarkerSlots + i);
      marker.shape = resources::kShapeValueMarker;
      marker.x = x;
      marker.y = row.y + 2;
      marker.width = 30;
      marker.height = 20;
      marker.z = kMenuLayer;
      marker.visible = true;
      menu_.MarkerX[static_cast<std::size_t>(i)] = x;
    }
  }
}

void TSTMENU::RebuildYesNo() {
  HideMenuSprites();
  const TMenuS& title = items_[static_cast<std::size_t>(menu_.PageId)];
  kit::SpriteSlot& t = ctx_.Sprites.slot(kTitleSlot);
  t.shape = LabelShape(menu_.PageId);
  t.x = 320 - title.LabelWidth / 2;
  t.y = 40;
  t.width = title.LabelWidth;
  t.height = 40;
  t.z = kMenuLayer;
  t.visible = true;
  kit::SpriteSlot& choice = ctx_.Sprites.slot(kRowSlots);
  choice.shape = LabelShape(ItemYesNo);
  choice.x = 255;
  choice.y = 210;
  choice.width = items_[ItemYesNo].LabelWidth;
  choice.height = 40;
  choice.z = kMenuLayer;
  choice.visible = true;
  kit::SpriteSlot& marker = ctx_.Sprites.slot(kMarkerSlots);
  marker.shape = resources::kShapeValueMarker;
  // The frame stands around the words of the choice picture, which lie
  // 7 to 33 pixels down its 40-pixel row.
  marker.x = 255;
  marker.y = 212;
  marker.width = 60;
  marker.height = 30;
  marker.z = kMenuLayer - 1;
  marker.visible = true;
  menu_.MarkerX[0] = 255;
  menu_.Cursor = 0;
  ctx_.Sprites.slot(kCursorSlot).visible = false;
}

void TSTMENU::RebuildPicture() {
  HideMenuSprites();
  ctx_.Sprites.slot(kCursorSlot).visible = false;
  guidePage_ = 0;
  // The tiled background becomes a single 640 by 480 cell showing the first guide picture, not
  // scrolled. Tick does not drift it on guide pages.
  ctx_.Background.setup(640, 480, 1, 1);
  ctx_.Background.setChip(0, &ctx_.Pictures.guides[0], 0, 0, false);
  ctx_.Background.setCell(0, 0, 0);
  ctx_.Background.setScroll(0, 0);
}

void TSTMENU::DrawText(kit::Surface& target, int x, int y, const std::string& text,
                       const TMenuFont& font, kit::TextStyle style) {
  // Empty lines are skipped without a draw.
  if (text.empty()) return;
  ctx_.Text.draw(target, x, y, text, MenuFont(font, LatinScript()), style, font.Colour, kShadow);
}

void TSTMENU::DrawBelowSprites(kit::Surface& target) {
  // Grids first, so the map and the chart are drawn over a grid's fill.
  DrawGrids(target);
  DrawMap(target);
  DrawChart(target);
}

void TSTMENU::DrawGrids(kit::Surface& target) {
  const auto fill = [&](int x0, int y0, int x1, int y1, kit::Pixel colour) {
    // Fills are clipped to the target, so grids partly off the page are safe to draw.
    for (int y = std::max(y0, 0); y < std::min(y1, target.height()); ++y) {
      kit::Pixel* row = target.row(y);
      for (int x = std::max(x0, 0); x < std::min(x1, target.width()); ++x) row[x] = colour;
    }
  };
  TMenuFont caption;
  caption.Size = 8;
  caption.Style = kBold;
  // Captions head narrow columns of figures.
  caption.FixedPitch = true;
  for (int i = 0; i < menu_.GridCount; ++i) {
    const TMenuGrid& g = menu_.Grids[static_cast<std::size_t>(i)];
    if (!g.Active || g.Columns.empty() || g.Rows.empty()) continue;
    const int right = g.Columns.back();
    const int bottom = g.Rows.back();
    // Columns hold each column's right edge and Rows each rule's offset. The fill reaches 2 pixels
    // past the top-left corner to the last column and row.
    fill(g.X - 2, g.Y - 2, g.X + right, g.Y + bottom, g.Colour);
    // A dark rule, then a light one two pixels left and one up: an
    // engraved look.
    const kit::Pixel shades[] = {kit::MakePixel(255, 128, 128, 128), kit::MakePixel(255, 192, 192, 192)};
    for (int pass = 0; pass < 2; ++pass) {
      const int dx = pass == 0 ? 0 : -2;
      const int dy = pass == 0 ? 0 : -1;
      caption.Colour = shades[pass];
      int previous = 0;
      for (std::size_t c = 0; c < g.Columns.size(); ++c) {
        const int x = g.X + g.Columns[c] + dx;
        fill(x, g.Y + dy, x + 2, g.Y + bottom + dy, shades[pass]);
        if (c < g.Captions.size()) {
          // A caption starts 2 pixels right of the previous column's rule and 16 pixels above the
          // grid. In the tutorial grid at x 155, "Play" starts at 155 + 210 + 2 = 367.
          DrawText(target, g.X + previous + dx + 2, g.Y - 16 + dy, g.Captions[c], caption,
                   kit::TextStyle::Plain);
        }
        previous = g.Columns[c];
      }
      for (int r : g.Rows) fill(g.X + dx, g.Y + r + dy, g.X + right + dx, g.Y + r + dy + 1, shades[pass]);
    }
  }
  // Grids last one draw; pages add them again on every tick.
  menu_.GridCount = 0;
}

void TSTMENU::DrawMap(kit::Surface& target) {
  const MapPicture& m = menu_.Map;
  // Only the four atlas pictures exist. An empty picture draws nothing.
  if (!m.Shown || m.Which < 0 || m.Which >= 4) return;
  const kit::Surface& map = ctx_.Pictures.atlasMaps[static_cast<std::size_t>(m.Which)];
  if (map.empty()) return;
  for (int y = 0; y < map.height(); ++y) {
    const int ty = m.Y + y;
    if (ty < 0 || ty >= target.height()) continue;
    for (int x = 0; x < map.width(); ++x) {
      const int tx = m.X + x;
      if (tx >= 0 && tx < target.width()) target.row(ty)[tx] = map.row(y)[x];
    }
  }
  // A cross at 0,0 means none. Otherwise one red line crosses the atlas at CrossY and another at
  // CrossX.
  if (m.CrossX + m.CrossY <= 0) return;
  const kit::Pixel red = kit::MakePixel(255, 255, 0, 0);
  for (int x = 0; x < world::kAtlasWidth; ++x) target.setPixel(m.X + x, m.Y + m.CrossY, red);
  for (int y = 0; y < world::kAtlasHeight; ++y) target.setPixel(m.X + m.CrossX, m.Y + y, red);
}

void TSTMENU::DrawOverlays(kit::Surface& target) {
  if (menu_.Kind == PageKind::Briefing) DrawBriefingHeader(target);
  if (menu_.Draw == DrawAircraft) DrawAircraftName(target);
  // Each block counts its frames down as it is drawn. Page text, added with 0 frames, is hidden
  // after one draw, while messages last their 30 frames.
  for (int i = 0; i < kDrawnTextBlocks; ++i) {
    TMenuTxt& block = menu_.Texts[static_cast<std::size_t>(i)];
    if (!block.Visible) continue;
    const int step = block.Step();
    for (int line = 0; line < kBlockLines - 1; ++line) {
      DrawText(target, block.X, block.Y + line * step, block.Lines[static_cast<std::size_t>(line)], block.Font);
    }
    block.RemainingFrames = std::max(block.RemainingFrames - 1, 0);
    if (block.RemainingFrames == 0) block.Visible = false;
  }
  // Blocks still showing (messages) move to the front for the next tick.
  int kept = 0;
  for (int i = 0; i < kTextBlocks; ++i) {
    if (menu_.Texts[static_cast<std::size_t>(i)].Visible) {
      menu_.Texts[static_cast<std::size_t>(kept++)] = menu_.Texts[static_cast<std::size_t>(i)];
    }
  }
  for (int i = kept; i < kTextBlocks; ++i) menu_.Texts[static_cast<std::size_t>(i)] = TMenuTxt{};
  menu_.TextCount = kept;
  if (!menu_.Help[0].empty() || !menu_.Help[4].empty()) {
    TMenuFont help;
    help.Size = 10;
    help.Colour = kYellow;
    for (int i = 0; i < kHelpLines; ++i) DrawText(target, 165, 365 + 14 * i, menu_.Help[static_cast<std::size_t>(i)], help);
  }
}

}  // namespace avn::menus
