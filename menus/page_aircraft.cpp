// The aircraft page: the choice of the player's aircraft and sub-weapon
// with the rating chart; also the data viewer and the two pages of the
// demonstration set-up.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/text_catalogue.h"
#include "menus/menu_fonts.h"
#include "menus/menu_text.h"
#include "menus/page_pictures.h"
#include "menus/rating_chart.h"
#include "menus/sub_weapons.h"
#include "menus/tstmenu.h"
#include "presentation/resources/resource_loader.h"
#include "presentation/resources/sheet_layout.h"

namespace avn::menus {

namespace {

using common::N_;

// Sprite slot numbers for this page's pieces; several take runs of consecutive slots.
constexpr int kNationSlot = 3201;
constexpr int kKindSlot = 3202;
// Five slots, 3203 to 3207: two digits, the slash, two digits.
constexpr int kPositionSlots = 3203;  // two digits, the slash, two digits
// Eight slots, 3208 to 3215, two for each of the four stocks.
constexpr int kStockSlots = 3208;     // two digits for each of the four sub-weapons
// Nine slots, 3216 to 3224, ending just before the sub-weapon header slot.
constexpr int kRatingSlots = 3216;    // the nine values of the rating chart
constexpr int kSubHeaderSlot = 3225;
constexpr int kSubListSlot = 3226;
constexpr int kSubBarSlot = 3227;
constexpr int kPortraitSlot = 3230;
constexpr int kAircraftSlot = 3231;
constexpr int kChartSlot = 3232;
constexpr int kOverallSlot = 3233;
constexpr int kOverallPlusSlot = 3234;
// Shape numbers these slots show; the chart, header and list shapes are cut in CutPagePictures or
// by shared cut tables.
constexpr int kChartShape = 3312;
constexpr int kSubHeaderShape = 3315;
constexpr int kSubListShape = 3316;
constexpr int kSubBarShape = 3220;
constexpr int kFixedSubBarShape = 3221;
// The labels and digits lie over the panels, the highlight bar over the
// words of the sub-weapon list.
constexpr int kPanelLayer = 9;
constexpr int kLabelLayer = 10;
constexpr int kBarLayer = 11;
constexpr int kSubListX = 470;
constexpr int kSubHeaderY = 88;
constexpr int kSubListY = 120;
constexpr int kSubRowStep = 16;
constexpr int kDigitStep = 9;    // the position's drums overlap by a pixel, as one counter
constexpr int kStockStep = 10;
// Categories map onto the selection table as nation = category / 2 and kind = category % 2;
// CategoryCount adds a fifteenth under Ctrl.
constexpr int kCategories = 14;
constexpr int kFighterCell = 32;
// The slide-in animation counts animFrame_ up to this and then holds.
constexpr int kAnimFrames = 8;

// demoCount_ indexes this list rather than holding the count: index 4 means six aircraft.
constexpr std::array<int, 19> kDemoCounts = {1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 25, 30, 35, 40, 48, 60, 75, 96, 120};
// demoSkill_ indexes these five levels, 0 to 4.
constexpr std::array<const char*, 5> kSkills = {N_("訓練生"), N_("新兵"), N_("中堅"), N_("ﾍﾞﾃﾗﾝ"), N_("エース")};

// Sets the slot's shape, place and layer, resets width and height to 0 and makes it visible.
void Show(kit::SpriteSlot& slot, int shape, int x, int y, int z) {
  slot.shape = shape;
  slot.x = x;
  slot.y = y;
  slot.width = 0;
  slot.height = 0;
  slot.z = z;
  slot.visible = true;
}

// A number in 14 x 14 digits from `firstSlot` on, leading zeros shown;
// too large for its digits it stops at all nines.
void ShowNumber(kit::SpriteRegistry& sprites, int firstSlot, int digits, int value, int x, int step,
                int y) {
  // limit is 10 to the power digits; with two digits 123 shows 99 and -4 shows 00.
  int limit = 1;
  for (int d = 0; d < digits; ++d) limit *= 10;
  int rest = std::clamp(value, 0, limit - 1);
  // Digits are filled from the right, so slot firstSlot + digits - 1 holds the units.
  for (int d = digits - 1; d >= 0; --d) {
    Show(sprites.slot(firstSlot + d), resources::kShapeDigits + rest % 10, x + step * d, y, kLabelLayer);
    rest /= 10;
  }
}

}  // namespace

int TSTMENU::CategoryCount() const {
  // Ctrl alone on the last key press opens the special aircraft too.
  return ctx_.LastKeyShift == input::kCtrl ? kCategories + 1 : kCategories;
}

// Categories 0 to 15 read Count[category / 2][category % 2]; any other category is empty.
int TSTMENU::CategorySize(int category) const {
  if (category < 0 || category >= 16) return 0;
  return ctx_.Selection.Count[static_cast<std::size_t>(category / 2)][static_cast<std::size_t>(category % 2)];
}

int TSTMENU::TypeAt(int category, int index) const {
  // An index outside the category gives NoType, which every drawing method treats as no aircraft.
  if (index < 0 || index >= CategorySize(category)) return units::NoType;
  return ctx_.Selection.Entries[static_cast<std::size_t>(category / 2)][static_cast<std::size_t>(category % 2)]
                               [static_cast<std::size_t>(index)];
}

// All 16 categories are scanned, not only the CategoryCount reachable ones, and the first match
// wins.
bool TSTMENU::FindType(int type, int& category, int& index) const {
  if (type == units::NoType) return false;
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < CategorySize(c); ++i) {
      if (TypeAt(c, i) == type) {
        category = c;
        index = i;
        return true;
      }
    }
  }
  return false;
}

int TSTMENU::shownType() const { return TypeAt(category_, typeIndex_); }

// Moves to the next non-empty category, wrapping: with 14 categories, from 13 it tries 0, 1 and so
// on. The last step lands on the current category again, so a lone non-empty category resets its
// index to 0; if all are empty nothing changes.
void TSTMENU::StepCategory() {
  const int count = CategoryCount();
  for (int step = 1; step <= count; ++step) {
    const int c = (category_ + step) % count;
    if (CategorySize(c) > 0) {
      category_ = c;
      typeIndex_ = 0;
      return;
    }
  }
}

// Choice 0 means none and is always allowed; another needs the shown type's stock of that choice's
// code to be above 0.
bool TSTMENU::CanCarry(int choice) const {
  if (choice == 0) return true;
  const int type = shownType();
  if (type == units::NoType || choice < 0 || choice >= static_cast<int>(kSubWeaponCodes.size())) return false;
  return ctx_.Catalogue[static_cast<std::size_t>(type)].SubStock[static_cast<std::size_t>(kSubWeaponCodes[static_cast<std::size_t>(choice)])] > 0;
}

// A choice the shown type cannot carry falls back to none.
void TSTMENU::SetSubChoice(int choice) { subChoice_ = CanCarry(choice) ? choice : 0; }

// Every change of shown type restarts the slide-in animation.
void TSTMENU::ShowType() {
  animFrame_ = 0;
  animTicks_ = 0;
  // A fixed sub-weapon is the mission's, or none when the type cannot carry it.
  if (menu_.Kind == PageKind::Aircraft) {
    if (subFixed_) {
      SetSubChoice(SubWeaponChoice(ctx_.Missions[static_cast<std::size_t>(mission_)].DefaultSub));
    } else if (!CanCarry(subChoice_)) {
      subChoice_ = 0;
    }
  }
}

// Defaults allow a free aircraft choice with the sub-weapon fixed at none; the Aircraft kind then
// takes both locks from the mission's flags.
void TSTMENU::OpenAircraft(PageKind kind, int pageId) {
  ChangePage(kind, pageId, DrawAircraft, {}, true);
  category_ = 0;
  typeIndex_ = 0;
  aircraftFixed_ = false;
  subFixed_ = true;
  subChoice_ = 0;
  std::string start;
  if (kind == PageKind::Aircraft) {
    const world::TMissionData& m = ctx_.Missions[static_cast<std::size_t>(mission_)];
    aircraftFixed_ = !m.MissionFlags.has(world::MissionFlag::PlaneSelectable);
    subFixed_ = !m.MissionFlags.has(world::MissionFlag::SubSelectable);
    start = m.DefaultPlane;
  } else if (kind == PageKind::DemoFirst || kind == PageKind::DemoSecond) {
    const missions::DogfightSide& side = demo_.Sides[kind == PageKind::DemoFirst ? 0 : 1];
    start = side.TypeName;
    // A stored count that is not in kDemoCounts selects index 1, two aircraft.
    const auto at = std::find(kDemoCounts.begin(), kDemoCounts.end(), side.Count);
    demoCount_ = at == kDemoCounts.end() ? 1 : static_cast<int>(at - kDemoCounts.begin());
    demoPlacement_ = side.RandomPlacement ? 1 : 0;
    demoSkill_ = std::clamp(side.Skill, 0, 4);
  }
  // An unknown start type, or one in no category, begins the search at the last category so that
  // StepCategory tries category 0 first.
  if (!FindType(units::FindUnitType(ctx_.Catalogue, start), category_, typeIndex_)) {
    category_ = CategoryCount() - 1;
    typeIndex_ = 0;
    StepCategory();
  }
  // With a free choice the mission's default sub-weapon is preselected when the type can carry it.
  if (kind == PageKind::Aircraft && !subFixed_) {
    SetSubChoice(SubWeaponChoice(ctx_.Missions[static_cast<std::size_t>(mission_)].DefaultSub));
  }
  ShowType();
}

void TSTMENU::AircraftPage(const MenuInput& in) {
  const PageKind kind = menu_.Kind;
  // Cancel leaves every kind of page, and OK also leaves the viewer, after hiding the three large
  // sprites.
  if (in.Cancel || (kind == PageKind::Viewer && in.Ok)) {
    for (int slot : {kPortraitSlot, kAircraftSlot, kChartSlot}) ctx_.Sprites.slot(slot).visible = false;
    if (kind == PageKind::Viewer) {
      OpenTop();
    } else {
      OpenModes();
    }
    return;
  }
  const int size = CategorySize(category_);
  if (!aircraftFixed_ && size > 0) {
    if (in.X != 0) {
      // Adding size keeps the sum non-negative: size 5, index 0 and left give (0 - 1 + 5) % 5 = 4.
      typeIndex_ = (typeIndex_ + in.X + size) % size;
      ctx_.Host.PlayEffect(kSoundCursor);
      ShowType();
    }
    if (in.C) {
      StepCategory();
      ctx_.Host.PlayEffect(kSoundCursor);
      ShowType();
    }
  }
  if (kind == PageKind::Aircraft && !subFixed_ && in.Y != 0) {
    // Down wraps after the last choice, up stops at "none"; choices the
    // type cannot carry are passed over.
    int next = subChoice_;
    if (in.Y > 0) {
      do {
        // This loop ends because choice 0 is always carryable.
        next = (next + 1) % static_cast<int>(kSubWeaponCodes.size());
      } while (!CanCarry(next));
    } else {
      do {
        --next;
      } while (next > 0 && !CanCarry(next));
      // Stepping up past choice 1 reaches -1 or below, which is held at 0.
      next = std::max(next, 0);
    }
    if (next != subChoice_) ctx_.Host.PlayEffect(kSoundCursor);
    subChoice_ = next;
  }
  const bool demo = kind == PageKind::DemoFirst || kind == PageKind::DemoSecond;
  if (demo) {
    if (in.Y != 0) {
      // Up (negative Y) raises the index; it is clamped, so it stops at 1 and 120 aircraft rather
      // than wrapping.
      demoCount_ = std::clamp(demoCount_ - in.Y, 0, static_cast<int>(kDemoCounts.size()) - 1);
      ctx_.Host.PlayEffect(kSoundCursor);
    }
    if (in.A) {
      demoPlacement_ = 1 - demoPlacement_;
      ctx_.Host.PlayEffect(kSoundCursor);
    }
    if (in.S) {
      demoSkill_ = (demoSkill_ + 1) % 5;
      ctx_.Host.PlayEffect(kSoundCursor);
    }
    // The box is built after the settings change, so it shows this call's values.
    DemoBox();
  }
  // The animated aircraft: one of eight frames every third tick.
  if (animFrame_ < kAnimFrames && ++animTicks_ % 3 == 0) ++animFrame_;
  // At one frame every third call the slide-in finishes after 24 calls; sprites are placed after
  // the counter moves.
  PlaceAircraftSprites();

  // The year, top speed and two weapon lines sit at (230, 195), 16 pixels apart.
  const int type = shownType();
  if (type != units::NoType) {
    const units::TFig& t = ctx_.Catalogue[static_cast<std::size_t>(type)];
    TMenuTxt block;
    SetFont(block, kGothicName, 12, kBold, kWhite);
    block.X = 230;
    block.Y = 195;
    block.LineStep = 16;
    const std::string speed = common::FormatText(Tr("最高速：{0}km/h"), {std::to_string(t.TopSpeed)});
    // Latin text is fitted by pixel width with an ellipsis; Japanese text is cut to fixed
    // code-page byte fields.
    if (LatinScript()) {
      block.Lines[0] = units::YearLabelIn(t, ctx_.Texts);
      block.Lines[1] = speed;
      // Room to the 640-pixel right edge less a 12-pixel margin: 398 pixels.
      constexpr int kRoom = 640 - 230 - 12;
      block.Lines[2] = FitText(common::FormatText(Tr("主武装：{0}"), {Tr(t.WeaponText[0])}), block.Font, kRoom);
      block.Lines[3] = FitText(Tr(t.WeaponText[1]), block.Font, kRoom);
    } else {
      block.Lines[0] = FixedField(t.YearLabel, 40);
      block.Lines[1] = speed;
      block.Lines[2] = common::FormatText(Tr("主武装：{0}"), {FixedField(t.WeaponText[0], 24)});
      // The second line's leading dashes stand under the first line's label.
      block.Lines[3] = FixedField(t.WeaponText[1], 32);
    }
    AddText(block, false);
  }
  if (kind == PageKind::Viewer) {
    menu_.Help[4] = Tr("　　　※左右キーで機体を選択できます");
    menu_.Help[5] = Tr("　　Cで機体のカテゴリーキーを変更できます");
  } else if (demo) {
    menu_.Help[4] = Tr("※左右ｷｰで機体、上下ｷｰで機数を選択できます");
    menu_.Help[5] = Tr("　Cで機体のカテゴリーキーを変更できます");
    menu_.Help[6] = Tr("　Ａ，Ｓで初期配置と練度を変更できます");
  } else {
    menu_.Help[4] = Tr("※左右キーで機体、上下キーで副武装を選択できます");
    menu_.Help[5] = Tr("　　　Cで機体のカテゴリーキーを変更できます");
  }
  // OK does nothing when the category has no aircraft.
  if (!in.Ok || type == units::NoType) return;
  const std::string name = ctx_.Catalogue[static_cast<std::size_t>(type)].Name;
  if (kind == PageKind::Aircraft) {
    ctx_.Choice.PlaneType = name;
    // The chosen sub-weapon reaches the battle as the player's factors, with the current mission
    // set.
    ctx_.World.PlayerFactors = SubWeaponFactors(subChoice_);
    ctx_.World.CurrentMission = mission_;
    for (int slot : {kPortraitSlot, kAircraftSlot, kChartSlot}) ctx_.Sprites.slot(slot).visible = false;
    StartBattle(115);
    return;
  }
  if (!demo) return;
  missions::DogfightSide& side = demo_.Sides[kind == PageKind::DemoFirst ? 0 : 1];
  side.TypeName = name;
  side.Count = kDemoCounts[static_cast<std::size_t>(demoCount_)];
  side.RandomPlacement = demoPlacement_ == 1;
  side.Skill = demoSkill_;
  if (kind == PageKind::DemoFirst) {
    // Ctrl as the last key shift on the first side's confirmation sets the demo's no-observer flag
    // and plays the engine sound.
    if (ctx_.LastKeyShift == input::kCtrl) {
      demo_.NoObserver = true;
      ctx_.Host.PlayEffect(kSoundEngine);
    }
    // The first side's choices are already stored in demo_ when the second side's page opens.
    OpenAircraft(PageKind::DemoSecond, ItemDemoSecond);
    menu_.InputDelay = 15;
    return;
  }
  // A demonstration has no player aircraft: the plane type is cleared, the factors reset and the
  // whole set-up copied into the choice.
  ctx_.Choice.PlaneType.clear();
  ctx_.Choice.Dogfight = demo_;
  ctx_.World.CurrentMission = missions::kDogfightMission;
  ctx_.World.PlayerFactors = {};
  for (int slot : {kPortraitSlot, kAircraftSlot, kChartSlot}) ctx_.Sprites.slot(slot).visible = false;
  StartBattle(115);
}

void TSTMENU::DemoBox() {
  // The box's frame at (430, 110), with the text block starting 6 and 4 pixels inside it.
  AddGrid(430, 110, {150}, {}, kit::MakePixel(255, 85, 34, 0), {60});
  TMenuTxt block;
  // Latin words are wider than the box's Japanese: a point smaller keeps
  // them inside.
  SetFont(block, kGothicName, LatinScript() ? 10 : 12, kBold, kWhite);
  block.X = 436;
  block.Y = 114;
  block.LineStep = 18;
  // The count shown is the list value, not the index.
  block.Lines[0] =
      common::FormatText(Tr("　機 数 ：{0}"), {std::to_string(kDemoCounts[static_cast<std::size_t>(demoCount_)])});
  block.Lines[1] = common::FormatText(Tr("初期配置：{0}"), {demoPlacement_ == 0 ? Tr("編隊") : Tr("ﾗﾝﾀﾞﾑ")});
  block.Lines[2] = common::FormatText(Tr("　練 度 ：{0}"), {Tr(kSkills[static_cast<std::size_t>(demoSkill_)])});
  AddText(block, false);
}

void TSTMENU::PlaceAircraftSprites() {
  const int type = shownType();
  kit::SpriteSlot& portrait = ctx_.Sprites.slot(kPortraitSlot);
  // The portrait shape is kShapePortraits + type, shown only for types below kBomberBase.
  portrait.shape = resources::kShapePortraits + type;
  portrait.x = 30;
  portrait.y = 270;
  portrait.width = 256;
  portrait.height = 128;
  portrait.z = kPanelLayer;
  portrait.visible = type < units::kBomberBase;
  if (portrait.visible) ctx_.Host.ShowPortrait(type);
  Show(ctx_.Sprites.slot(kChartSlot), kChartShape, 348, 226, kPanelLayer);
  PlaceCategorySprites();
  PlaceSubWeaponSprites();
  PlaceRatingSprites();
  kit::SpriteSlot& plane = ctx_.Sprites.slot(kAircraftSlot);
  plane.visible = false;
  // In texture mode DrawChart draws the animated aircraft as a quad instead, so this slot stays
  // hidden.
  if (type == units::NoType || !ctx_.SurfaceMode) return;
  const units::TFig& t = ctx_.Catalogue[static_cast<std::size_t>(type)];
  const int frame = t.SpriteIndex;
  if (t.MoveClass == units::kMoveFighter) {
    // Sixteen types per 256-shape block, sixteen frames per type: SpriteIndex 18 at frame 3 gives
    // kShapeFighters + 256 + 32 + 3.
    plane.shape = resources::kShapeFighters + 256 * (frame / 16) + 16 * (frame % 16) + animFrame_ % kAnimFrames;
    plane.width = 2 * kFighterCell;
    plane.height = 2 * kFighterCell;
  } else {
    // Bombers take no animation frame: SpriteIndex 10 gives kShapeBombers + 0 + 16 + 4 =
    // kShapeBombers + 20.
    plane.shape = resources::kShapeBombers + 64 * (frame / 32) + 16 * ((frame / 8) % 4) + 2 * (frame % 8);
    plane.width = 2 * t.CellWidth;
    plane.height = 2 * t.Height;
  }
  // The slide-in runs from x = 286 at frame 0 to 270 at frame 8, two pixels per frame.
  plane.x = 270 + 2 * (kAnimFrames - animFrame_);
  // Centres the doubled sprite on y = 324, the line DrawChart's quad also uses.
  plane.y = 200 + 64 - plane.height / 2 + 60;
  plane.z = 8;
  plane.visible = true;
}

void TSTMENU::PlaceCategorySprites() {
  const int type = shownType();
  // The nation label is clamped to the known nations, so the extra Ctrl category shows the last
  // one.
  Show(ctx_.Sprites.slot(kNationSlot), kNationLabelShapes + std::clamp(category_ / 2, 0, kNations - 1), 75,
       203, kLabelLayer);
  Show(ctx_.Sprites.slot(kKindSlot), kKindLabelShapes + category_ % 2, 75, 224, kLabelLayer);
  // "03/12": the aircraft's place in its category, a slash, the category's size.
  constexpr int kPositionX = 142;
  constexpr int kPositionY = 226;
  // An empty category hides all five position slots.
  if (type == units::NoType) {
    for (int i = 0; i < 5; ++i) ctx_.Sprites.slot(kPositionSlots + i).visible = false;
    return;
  }
  // Index 2 in a category of 12 shows "03/12", the slash at x 160 and the size from x 169.
  ShowNumber(ctx_.Sprites, kPositionSlots, 2, typeIndex_ + 1, kPositionX, kDigitStep, kPositionY);
  Show(ctx_.Sprites.slot(kPositionSlots + 2), kSlashCut.shape, kPositionX + 2 * kDigitStep, kPositionY,
       kLabelLayer);
  ShowNumber(ctx_.Sprites, kPositionSlots + 3, 2, CategorySize(category_), kPositionX + 3 * kDigitStep,
             kDigitStep, kPositionY);
}

void TSTMENU::PlaceSubWeaponSprites() {
  const int type = shownType();
  if (menu_.Kind != PageKind::Aircraft || type == units::NoType) return;
  Show(ctx_.Sprites.slot(kSubHeaderSlot), kSubHeaderShape, kSubListX, kSubHeaderY, kPanelLayer);
  Show(ctx_.Sprites.slot(kSubListSlot), kSubListShape, kSubListX, kSubListY, kPanelLayer);
  // A sub-weapon the mission fixes is marked by a bar of another colour.
  Show(ctx_.Sprites.slot(kSubBarSlot), subFixed_ ? kFixedSubBarShape : kSubBarShape, kSubListX,
       kSubHeaderY + kSubRowStep * (1 + subChoice_), kBarLayer);
  // The stocks of bombs, rockets, torpedoes and repair packs beside their names.
  const units::TFig& t = ctx_.Catalogue[static_cast<std::size_t>(type)];
  // Choices 1 to 4 give the codes; row j's stock sits at x 541, y 122 + 16j.
  for (int j = 0; j < 4; ++j) {
    const int code = kSubWeaponCodes[static_cast<std::size_t>(j + 1)];
    ShowNumber(ctx_.Sprites, kStockSlots + 2 * j, 2, t.SubStock[static_cast<std::size_t>(code)], 541,
               kStockStep, kSubListY + 2 + kSubRowStep * j);
  }
}

void TSTMENU::PlaceRatingSprites() {
  const int type = shownType();
  // No aircraft hides the nine values and both overall slots.
  if (type == units::NoType) {
    for (int i = 0; i < 9; ++i) ctx_.Sprites.slot(kRatingSlots + i).visible = false;
    ctx_.Sprites.slot(kOverallSlot).visible = false;
    ctx_.Sprites.slot(kOverallPlusSlot).visible = false;
    return;
  }
  // Each value beside its spoke of the chart.
  static constexpr std::array<std::array<int, 2>, 9> kValueAt = {
      {{440, 250}, {515, 250}, {548, 285}, {555, 340}, {525, 403}, {475, 410}, {425, 403}, {400, 335}, {405, 288}}};
  const Rating r = RateAircraft(ctx_.Catalogue[static_cast<std::size_t>(type)]);
  for (std::size_t i = 0; i < kValueAt.size(); ++i) {
    // Each value is clamped to a single digit, 0 to 9.
    Show(ctx_.Sprites.slot(kRatingSlots + static_cast<int>(i)), kChartDigitShapes + std::clamp(r.Values[i], 0, 9),
         kValueAt[i][0], kValueAt[i][1], kLabelLayer);
  }
  Show(ctx_.Sprites.slot(kOverallSlot), kOverallDigitShapes + std::clamp(r.Overall, 0, 9), 365, 390, kLabelLayer);
  Show(ctx_.Sprites.slot(kOverallPlusSlot), kOverallPlusShape, 390, 390, kLabelLayer);
  // Placed like the others, then shown only when the rating has its plus.
  ctx_.Sprites.slot(kOverallPlusSlot).visible = r.Plus;
}

void TSTMENU::CutPagePictures() {
  // Cuts the 280 x 200 chart and the shared digit, slash and label shapes from their source
  // pictures.
  ctx_.Sprites.defineShape(kChartShape, &ctx_.Pictures.chart, {0, 0, 280, 200});
  for (const PageCut& cut : ChartDigitCuts()) ctx_.Sprites.defineShape(cut.shape, &ctx_.Pictures.dust, cut.source);
  ctx_.Sprites.defineShape(kSlashCut.shape, &ctx_.Pictures.numberLogo, kSlashCut.source);
  for (const PageCut& cut : PageLabelCuts()) ctx_.Sprites.defineShape(cut.shape, &ctx_.Pictures.menuLabels, cut.source);
}

void TSTMENU::DrawChart(kit::Surface& target) {
  if (menu_.Draw != DrawAircraft) return;
  const int type = shownType();
  if (type == units::NoType) return;
  const units::TFig& t = ctx_.Catalogue[static_cast<std::size_t>(type)];
  // The rating chart: a fan from black in the middle to white at the rim.
  const Rating r = RateAircraft(t);
  std::array<kit::Vertex, 11> fan{};
  // The centre is black at (487, 325); ten rim points follow, the tenth repeating spoke 0 to close
  // the fan.
  fan[0] = {487.0f, 325.0f, kit::MakePixel(255, 0, 0, 0), 0, 0};
  for (int i = 1; i <= 10; ++i) {
    const int spoke = (i - 1) % 9;
    // Spoke k of 0 to 8 lies at 40(k + 1) - 150 degrees: -110 for spoke 0 and 210 for spoke 8, 40
    // degrees apart.
    const double angle = (40.0 * (spoke + 1) - 150.0) * std::numbers::pi / 180.0;
    // Value 0 still reaches 9 pixels; value 9 reaches 108.
    const double radius = 11.0 * r.Values[static_cast<std::size_t>(spoke)] + 9.0;
    fan[static_cast<std::size_t>(i)] = {static_cast<float>(487.0 + radius * std::cos(angle)),
                                        static_cast<float>(325.0 + radius * std::sin(angle)),
                                        kit::MakePixel(255, 255, 255, 255), 0, 0};
  }
  kit::DrawTriangleFan(target, nullptr, fan, kit::Blend::Opaque);
  // Texture mode has no aircraft surfaces: the animated aircraft is a quad.
  if (ctx_.SurfaceMode || t.MoveClass != units::kMoveFighter) return;
  const int frame = t.SpriteIndex;
  const auto& sheets = ctx_.Pictures.fighterTextures;
  // The sheet is frame / 16; a frame outside the loaded sheets draws nothing.
  if (frame < 0 || frame / 16 >= static_cast<int>(sheets.size())) return;
  const kit::Texture& sheet = sheets[static_cast<std::size_t>(frame / 16)];
  // Columns hold animation frames and rows the type within the sheet, 32 pixels each.
  const kit::Rect source{kFighterCell * (animFrame_ % kAnimFrames), kFighterCell * (frame % 16),
                         kFighterCell, kFighterCell};
  // The x follows the same slide as PlaceAircraftSprites plus 32, at double scale on y 324.
  ctx_.Quads.quad(&sheet, source, static_cast<float>(270 + 2 * (kAnimFrames - animFrame_) + kFighterCell),
                  324.0f, 2.0f, 2.0f, 0.0f, kit::MakePixel(255, 255, 255, 255), 8, kit::Blend::Alpha);
}

void TSTMENU::DrawAircraftName(kit::Surface& target) {
  const int type = shownType();
  TMenuFont label;
  label.Size = 12;
  label.Style = kBold;
  // An empty category shows only a message in place of the name.
  if (type == units::NoType) {
    DrawText(target, 230, 195, Tr("この分類には機体がありません"), label);
    return;
  }
  const units::TFig& t = ctx_.Catalogue[static_cast<std::size_t>(type)];
  TMenuFont name;
  name.Size = 14;
  name.Style = kBold;
  name.Colour = kYellow;
  // Latin names are fitted to 640 - 75 - 10 = 555 pixels; Japanese names are cut to 40 bytes.
  DrawText(target, 75, 175, LatinScript() ? FitText(Tr(t.DisplayName), name, 640 - 75 - 10) : FixedField(t.DisplayName, 40),
           name);
}

}  // namespace avn::menus
