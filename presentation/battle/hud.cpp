/*
 * Draws the battle's head-up display from a read-only view of the world, writing sprite slots,
 * quads and text. At battle start, ShowPanels fixes the panels and hides labels, arrows and radar
 * marks. SetUp then builds the speed bar for the player's type, and PlaceStatistics positions the
 * digits that FillStatistics later fills. ChooseRadarMark stores each unit's mark shape in
 * radarMarks_, and UpdateRadarMark reads it back after flashing. Cockpit relies on the lit and
 * unlit shape pairs that SetUp chose for the speed bar, and it ends by queueing the gauges. The
 * aiming aid converts BombFallPath's points into quads.
 */
#include "presentation/battle/hud.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "presentation/battle/bomb_fall.h"
#include "presentation/resources/sheet_layout.h"

namespace avn::battle {

namespace {

using units::TFig;
using units::TypeFlag;
using world::TAct;

// ChooseRadarMark adds offsets to these base shapes. For example, an enemy ship under a sided
// player gets +2 (enemy), +2 (not an aircraft) and +5 (a ship), giving kShapeRadarDots + 9.
constexpr int kRadarFriend = resources::kShapeRadarDots + 1;
constexpr int kRadarEnemy = resources::kShapeRadarDots + 2;
constexpr int kRadarNeutral = resources::kShapeRadarDots + 5;
constexpr int kRadarPlayer = resources::kShapeRadarDots;
constexpr int kStructureMarkLayer = 20;
constexpr int kMarkLayer = 21;
constexpr int kLabelLayer = 22;
constexpr int kIconLayer = 6;

// The radar maps the whole battle area onto 240 pixels.
constexpr int kRadarLeft = 391;
// Used only for horizontal placement; vertical placement divides Y by 20 from kRadarTop.
constexpr int kRadarWidth = 240;
constexpr int kRadarTop = 33;

// ArrowShape returns eight pictures per set, so a friend's arrows come from the set eight pictures
// further along.
constexpr int kFriendArrowOffset = 8;
// A horizontal arrow shows only while the unit's DX[0] is below this in size.
constexpr int kArrowReach = 1200;
constexpr int kStatisticsColumns = 10;

const kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);
const kit::Pixel kRepairable = kit::MakePixel(170, 255, 85, 85);
const kit::Pixel kBeyondType = kit::MakePixel(255, 68, 68, 68);
const kit::Pixel kGuide = kit::MakePixel(128, 255, 0, 0);
const kit::Pixel kDebugColour = kit::MakePixel(255, 0, 255, 255);
const kit::Font kDebugFont{kit::FontFace::Gothic, 10, false, false};

const TFig& TypeOf(const world::DrawnBattle& ctx, const TAct& u) {
  return world::TypeOf(ctx.catalogue, u);
}

// An index outside the weapon table gives nullptr. Cockpit then hides the icon and shows a load of
// 0.
const units::TBulS* WeaponOf(const world::DrawnBattle& ctx, int index) {
  if (index < 0 || index >= units::kWeaponCount) return nullptr;
  return &ctx.weapons[static_cast<std::size_t>(index)];
}

bool IsAircraftClass(int moveClass) {
  return moveClass == units::kMoveFighter || moveClass == units::kMoveBomber;
}

// Which of an arrow set's eight pictures a speed difference shows: four
// for closing, four for opening, faster to the end. Beyond +-3000 the
// arrow keeps the picture it had.
int ArrowShape(int difference, int firstShape, int current) {
  // The last step, 3001, stops the loop within the array, since sizes above 3000 returned early.
  // Example: difference -350 passes 100 and 300, so step is 2, and being negative it adds 4,
  // giving firstShape + 6.
  constexpr std::array<int, 4> kSteps = {100, 300, 600, 3001};
  const int size = std::abs(difference);
  if (size > 3000) return current;
  int step = 0;
  while (size >= kSteps[static_cast<std::size_t>(step)]) ++step;
  return firstShape + step + (difference < 0 ? 4 : 0);
}

// Arrows blink faster the nearer their unit is.
bool ArrowBlinkShows(int frame, int distance, int near, int middle) {
  // The period is in frames. Example: a distance of 450 with near at 500 gives period 2, so the
  // arrow shows on frames 2 to 3, 6 to 7 and so on.
  const int period = distance <= near ? 2 : (distance <= middle ? 6 : 9);
  return (frame / period) % 2 == 1;
}

// A number out of 100, 0 when there is nothing to count.
int Percent(int part, int whole) {
  // Integer division rounds down: 2 of 3 gives 66.
  return whole != 0 ? part * 100 / whole : 0;
}

}  // namespace

Hud::Hud(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads, kit::TextRenderer& text,
         const resources::ResourceLoader& resources)
    : sprites_(sprites), quads_(quads), text_(text), resources_(resources) {
  // The skin table is built once and is used only to name the skin in the debug lines.
  terrain::BuildSkinTable(skins_);
}

// ---- Set-up ----

void Hud::ShowPanels() {
  // Each panel slot is reset to defaults before it is set, so no fields from earlier use remain.
  kit::SpriteSlot& top = sprites_.slot(kTopPanelSlot);
  top = kit::SpriteSlot{};
  top.shape = resources::kShapeTopPanel;
  top.x = top.y = 7;
  top.visible = true;
  kit::SpriteSlot& panel = sprites_.slot(kStatisticsPanelSlot);
  panel = kit::SpriteSlot{};
  panel.shape = resources::kShapeStatusPanel;
  panel.x = 406;
  panel.y = 56;
  panel.visible = true;
  // The time banner and easy label are put on the label layer and stay hidden until TimeBanner or
  // SetUp shows them.
  for (int slot : {kTimeBannerSlot, kEasyLabelSlot}) {
    sprites_.slot(slot).z = kLabelLayer;
    sprites_.slot(slot).visible = false;
  }
  sprites_.slot(kSubWeaponIconSlot).z = kIconLayer;
  for (int i = 0; i < world::kUnitSlots; ++i) {
    sprites_.slot(kArrowSlots + i).z = kMarkLayer;
    sprites_.slot(kArrowSlots + i).visible = false;
    sprites_.slot(kRadarSlots + i).visible = false;
  }
}

void Hud::SetUp(const world::DrawnBattle& ctx, int playerTopSpeed, bool easyLabel) {
  constexpr int kSegments = 18;
  constexpr int kStep = 40;
  constexpr int kFastSpeed = 320;
  const TAct& player = world::Player(ctx.world);
  const int stall = TypeOf(ctx, player).StallSpeed;
  // Each segment stands for 40 speed units. Example: a top speed of 500 shows 12 segments, and one
  // of 800 is capped at 18.
  const int shown = std::min(kSegments, playerTopSpeed / kStep);
  for (int i = 1; i <= kSegments; ++i) {
    kit::SpriteSlot& s = sprites_.slot(kSpeedBarSlots + i);
    s.visible = i <= shown;
    if (!s.visible) continue;
    // Shapes use even offsets: base below the stall speed, base+2 up to 320, base+4 above. Cockpit
    // adds 1 to light a segment. Example: with stall 120, segment 2 (80) is base, segment 3 (120)
    // is base+2, and segment 8 (320) is base+4.
    s.shape = kStep * i < stall        ? resources::kShapeSpeedBar
              : kStep * i < kFastSpeed ? resources::kShapeSpeedBar + 2
                                       : resources::kShapeSpeedBar + 4;
    s.x = 240 + 6 * i;
    s.y = 40;
    s.width = s.height = 0;
  }
  kit::SpriteSlot& easy = sprites_.slot(kEasyLabelSlot);
  easy.shape = resources::kShapeEasyLabel;
  easy.x = 10;
  easy.y = 460;
  easy.width = easy.height = 0;
  easy.visible = easyLabel;
}

void Hud::PlaceStatistics() {
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < kStatisticsColumns; ++k) {
      // Slot index is 10 per row plus the column, the same mapping FillStatistics uses. Columns 0
      // to 6 are 21 pixels apart from x 409; columns 7 to 9 are 22 apart from x 563.
      kit::SpriteSlot& s = sprites_.slot(kStatisticsSlots + kStatisticsColumns * row + k);
      s.x = k < 7 ? 409 + 21 * k : 563 + 22 * (k - 7);
      s.y = row == 0 ? 60 : 89;
      s.z = 0;
      s.width = s.height = 0;
    }
  }
}

// ---- Radar ----

void Hud::ChooseRadarMark(const world::DrawnBattle& ctx, int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  const TAct& u = ctx.world.Units[static_cast<std::size_t>(slot)];
  const TFig& t = TypeOf(ctx, u);
  const int playerSide = world::Player(ctx.world).Side;
  kit::SpriteSlot& s = sprites_.slot(kRadarSlots + slot);
  // Starts from the slot's current shape. With a player side of 0 or less, a unit whose side is
  // neither 1 nor 2 (and not 0) keeps its previous mark.
  int shape = s.shape;
  bool sided = true;
  if (playerSide > 0) {
    shape = u.Side == playerSide ? kRadarFriend : kRadarEnemy;
  } else if (u.Side == 1 || u.Side == 2) {
    shape = u.Side == 1 ? kRadarFriend : kRadarEnemy;
  } else {
    sided = false;
  }
  if (sided) {
    if (!IsAircraftClass(t.MoveClass)) shape += 2;
    const auto& f = t.TypeFlags;
    // Infantry gets the larger mark only when the player belongs to a side.
    if (f.has(TypeFlag::Attacker) || f.has(TypeFlag::Vehicle) || f.has(TypeFlag::Ship) ||
        (playerSide > 0 && f.has(TypeFlag::Infantry))) {
      shape += 5;
    }
  }
  // Neutral units and trees override the side marks, and the player in slot 0 overrides
  // everything.
  if (u.Side == 0 || t.TypeFlags.has(TypeFlag::Tree)) shape = kRadarNeutral;
  if (slot == 0) shape = kRadarPlayer;
  // The shape is stored apart from the slot because UpdateRadarMark overwrites the slot's shape
  // while flashing and needs the chosen one back.
  radarMarks_[static_cast<std::size_t>(slot)] = shape;
  s.shape = shape;
  s.width = s.height = 0;
  // Moving units' marks lie over those of structures.
  s.z = t.MoveClass == units::kMoveStructure ? kStructureMarkLayer : kMarkLayer;
}

void Hud::UpdateRadarMark(const world::DrawnBattle& ctx, int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  const world::World& w = ctx.world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  kit::SpriteSlot& s = sprites_.slot(kRadarSlots + slot);
  const int mapWidth = ctx.terrain.MapWidth;
  // Empty units, units outside 0 to MapWidth, and trees are hidden rather than drawn at the
  // radar's edge.
  if (u.State <= world::stEmpty || u.X < 0 || u.X > mapWidth ||
      TypeOf(ctx, u).TypeFlags.has(TypeFlag::Tree)) {
    s.visible = false;
    return;
  }
  const int frame = w.BattleFrame;
  // A map narrower than the radar still puts every unit on it.
  const int scale = std::max(1, mapWidth / kRadarWidth);
  const auto place = [&] {
    s.x = u.X / scale + kRadarLeft;
    s.y = u.Y / 20 + kRadarTop;
  };
  // Newcomers flash for four seconds; those of the opening never do.
  if (frame - u.ActiveSince < 240 && u.ActiveSince > 60) {
    place();
    // Alternates 3 frames neutral with 3 frames of its own mark, and is re-placed every frame
    // while flashing.
    s.shape = frame % 6 < 3 ? kRadarNeutral : radarMarks_[static_cast<std::size_t>(slot)];
    s.visible = true;
    return;
  }
  s.shape = radarMarks_[static_cast<std::size_t>(slot)];
  // A Target unit's mark is hidden for 6 out of every 18 frames.
  s.visible = !(u.Factors.has(world::TActFactor::Target) && (frame / 6) % 3 == 2);
  // The others move in steps.
  if (frame % 20 == 0) place();
}

// ---- Arrows ----

void Hud::OffScreenArrow(const world::DrawnBattle& ctx, int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  const world::World& w = ctx.world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  const TAct& player = world::Player(w);
  const TFig& t = TypeOf(ctx, u);
  // The unit's own sprite shares the unit's slot index. A width or height of 0 falls back to the
  // type's size.
  const kit::SpriteSlot& unit = sprites_.slot(slot);
  const int width = unit.width > 0 ? unit.width : t.Width;
  const int height = unit.height > 0 ? unit.height : t.Height;
  const int friendOffset = u.Side != player.Side ? 0 : kFriendArrowOffset;
  kit::SpriteSlot& arrow = sprites_.slot(kArrowSlots + slot);
  arrow.z = kMarkLayer;
  arrow.width = arrow.height = 0;
  const int frame = w.BattleFrame;

  // A unit counts as beside the screen only when its sprite lies wholly past the left or right
  // edge. The horizontal arrow takes precedence over the vertical one.
  const bool beside = unit.x < -width || unit.x > world::kScreenWidth;
  if (u.State > world::stEmpty && std::abs(u.DX[0]) < kArrowReach && beside) {
    // The shape comes from the player's speed minus the unit's. Beyond ±3000 the arrow keeps its
    // previous picture.
    arrow.shape =
        ArrowShape(player.Vx - u.Vx, resources::kShapeHorizontalArrows + friendOffset, arrow.shape);
    // The arrow is clamped onto the screen at the edge nearest the unit and keeps the unit's
    // height.
    arrow.x = std::clamp(unit.x, 0, 608);
    arrow.y = unit.y;
    arrow.visible = ArrowBlinkShows(frame, std::abs(player.X - u.X), 500, 800);
    return;
  }
  // Only these states get a vertical arrow, and its blink uses vertical distance with tighter
  // thresholds.
  const bool airborne = u.State == world::stFlying || u.State == world::stOnGround ||
                        u.State == world::stOnDeck || u.State == world::stFalling;
  const bool aboveOrBelow = unit.y < -height || unit.y > world::kScreenHeight;
  if (airborne && aboveOrBelow) {
    arrow.shape =
        ArrowShape(player.Vy - u.Vy, resources::kShapeVerticalArrows + friendOffset, arrow.shape);
    arrow.x = unit.x;
    arrow.y = std::clamp(unit.y, 0, 448);
    arrow.visible = ArrowBlinkShows(frame, std::abs(player.Y - u.Y), 160, 400);
    return;
  }
  // Units on screen, or ones matching neither case, get no arrow.
  arrow.visible = false;
}

void Hud::HideOffScreenArrow(int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  sprites_.slot(kArrowSlots + slot).visible = false;
}

// ---- Cockpit ----

void Hud::ShowNumber(int firstSlot, int digits, int value, int x, int step, int y) {
  // Counters too large for their drums stop at all nines.
  int limit = 1;
  // limit is 10 to the power of digits. Example: with two digits, 137 shows 99 and -3 shows 00.
  for (int d = 0; d < digits; ++d) limit *= 10;
  int rest = std::clamp(value, 0, limit - 1);
  // Fills from the last digit backwards, so slot firstSlot + d holds digit d from the left. For
  // example, 7 becomes 0 and 7.
  for (int d = digits - 1; d >= 0; --d) {
    kit::SpriteSlot& s = sprites_.slot(firstSlot + d);
    s.shape = resources::kShapeDigits + rest % 10;
    rest /= 10;
    s.x = x + step * d;
    s.y = y;
    s.width = s.height = 0;
    s.visible = true;
  }
}

void Hud::Cockpit(const world::DrawnBattle& ctx) {
  const world::World& w = ctx.world;
  const TAct& player = world::Player(w);
  const TFig& t = TypeOf(ctx, player);
  const units::TBulS* sub = WeaponOf(ctx, player.SubWeapon);
  // The load is the type's stock for the current sub-weapon, or 0 when there is no weapon or the
  // index is beyond the stock list.
  const int load = sub != nullptr && player.SubWeapon < static_cast<int>(t.SubStock.size())
                       ? t.SubStock[static_cast<std::size_t>(player.SubWeapon)]
                       : 0;
  ShowNumber(kGunAmmoDigits, 2, player.GunAmmo, 45, 10, 42);
  ShowNumber(kAmmoLoadDigits, 2, t.Ammo, 74, 10, 42);
  ShowNumber(kSubCountDigits, 2, player.SubCount, 153, 9, 42);
  ShowNumber(kSubLoadDigits, 2, load, 178, 9, 42);
  const int speed = std::abs(player.MoveVx);
  ShowNumber(kSpeedDigits, 3, speed, 290, 10, 25);

  kit::SpriteSlot& icon = sprites_.slot(kSubWeaponIconSlot);
  icon.shape = resources::kShapeStatusGlyphs + (sub != nullptr ? sub->Graphic : 0);
  icon.x = 135;
  icon.y = 44;
  icon.width = icon.height = 0;
  icon.visible = sub != nullptr;

  for (int i = 1; i <= 18; ++i) {
    kit::SpriteSlot& s = sprites_.slot(kSpeedBarSlots + i);
    if (!s.visible) continue;
    // Clearing the odd bit of the offset recovers the unlit shape SetUp chose. Example: at speed
    // 130, segments 1 to 3 (40, 80, 120) are lit and the rest are not.
    const int unlit = s.shape - (s.shape - resources::kShapeSpeedBar) % 2;
    s.shape = speed >= 40 * i ? unlit + 1 : unlit;
  }
  QueueGauges(ctx);
}

void Hud::QueueGauges(const world::DrawnBattle& ctx) {
  const world::World& w = ctx.world;
  const TAct& player = world::Player(w);
  const kit::Texture* gauge = &resources_.pictures().gauge;
  // lowPhase flips every 4 frames. In that phase a low gauge has no texture, so bar draws it as a
  // plain line.
  const bool lowPhase = (w.BattleFrame / 4) % 2 == 0;
  const auto bar = [&](int from, int to, int y, const kit::Texture* texture, kit::Pixel colour) {
    if (to <= from) return;
    const kit::Point a{static_cast<float>(from), static_cast<float>(y)};
    const kit::Point b{static_cast<float>(to), static_cast<float>(y)};
    if (texture != nullptr) {
      quads_.quadBetween(texture, {0, 0, texture->width(), texture->height()}, a, b, kBarThickness,
                         colour, 0, kit::Blend::Alpha);
    } else {
      quads_.line(a, b, kBarThickness, colour, 0, kit::Blend::Alpha);
    }
  };
  // A low gauge flashes plain white.
  const auto fill = [&](bool low) { return low && lowPhase ? nullptr : gauge; };

  const int maxHp = player.MaxHitPoints;
  if (maxHp > 0) {
    // k is this type's gauge length, and 300 or more hit points fills the full 130 pixels.
    // Example: maxHp 120 gives 60 × 130 / 150 = 52 pixels.
    const int k = std::min(150, maxHp / 2) * 130 / 150;
    const int sound = kGaugeLeft + k * player.HitPoints / maxHp;
    // Hit points plus repairable damage are drawn in green from the end of the sound part. The
    // length beyond k is greyed to show what this type cannot reach.
    const int repairable =
        kGaugeLeft + static_cast<int>(k * (player.HitPoints + player.RepairableDamage) / maxHp);
    // Hit points flash when below a quarter of the maximum; bar skips any span whose end is not
    // past its start.
    bar(kGaugeLeft, sound, kHitPointsY, fill(player.HitPoints * 4 < maxHp), kWhite);
    bar(sound, repairable, kHitPointsY, nullptr, kRepairable);
    bar(kGaugeLeft + k, kGaugeRight, kHitPointsY, nullptr, kBeyondType);
  }
  // Roll is RollGauge/2 pixels and is low below the roll cost. Fuel is Fuel/320 pixels and is low
  // below 5000.
  bar(kGaugeLeft, kGaugeLeft + player.RollGauge / 2, kRollY,
      fill(player.RollGauge < player.RollCost), kWhite);
  bar(kFuelLeft, kFuelLeft + player.Fuel / 320, kFuelY, fill(player.Fuel < 5000), kWhite);
}

void Hud::TimeBanner(int shape) {
  kit::SpriteSlot& s = sprites_.slot(kTimeBannerSlot);
  s.visible = shape != 0;
  if (!s.visible) return;
  s.shape = shape;
  s.x = 192;
  s.y = 425;
  s.width = s.height = 0;
  s.z = kLabelLayer;
}

// ---- Statistics and debug lines ----

void Hud::FillStatistics(const world::World& world) {
  for (int row = 0; row < 2; ++row) {
    // Rows 0 and 1 show camps 1 and 2.
    const world::TCamp& c = world.Camps[static_cast<std::size_t>(row + 1)];
    const int targetsDown = c.TargetsTotal - c.TargetsAlive - c.TargetsEscaped;
    // Columns: fighters, bombers, vehicles, ships, other ground units, waiting, percent destroyed
    // of those fielded, targets down, targets in total, and percent of targets down.
    const std::array<int, kStatisticsColumns> values = {
        c.FightersAlive,
        c.BombersAlive,
        c.VehiclesAlive,
        c.ShipsAlive,
        c.GroundAlive - c.VehiclesAlive - c.ShipsAlive,
        c.Waiting,
        Percent(c.Destroyed, c.Fielded),
        targetsDown,
        c.TargetsTotal,
        Percent(targetsDown, c.TargetsTotal),
    };
    const int sheet = row == 0 ? resources::kShapeNumbers1 : resources::kShapeNumbers2;
    for (int k = 0; k < kStatisticsColumns; ++k) {
      kit::SpriteSlot& s = sprites_.slot(kStatisticsSlots + kStatisticsColumns * row + k);
      const int n = values[static_cast<std::size_t>(k)];
      // Only 0 to 259 are drawn on the number sheets.
      s.visible = n >= 0 && n <= 259;
      s.shape = sheet + std::clamp(n, 0, 259);
    }
  }
}

void Hud::DrawDebugLines(kit::Surface& target, const world::DrawnBattle& ctx) {
  const world::World& w = ctx.world;
  const int x = world::Player(w).X;
  const int block = terrain::MapTerrain::BlockOfX(x);
  const int shape = ctx.terrain.SkinOfBlock(block).Shape;
  // An empty name is shown when the block's skin shape falls outside the table.
  const std::string skin = shape >= 0 && shape < terrain::kSkinShapes
                               ? skins_[static_cast<std::size_t>(shape)].Name
                               : "";
  // Adding 7680 keeps the dividend non-negative down to x = -7680, so division rounds down.
  // Example: x 0 gives block 1 and sector 1, while x -100 gives block 0. Time is in seconds at 60
  // frames.
  const std::array<std::string, 6> lines = {
      "X:" + std::to_string(x),
      "Block:" + std::to_string((x + 7680) / 1920 - 3),
      "Sector:" + std::to_string(((x + 7680) / 160) % 12 + 1),
      "SkinType:" + skin,
      "UnitsTotal:" + std::to_string(w.HighestUnit + 1),
      "Time:" + std::to_string(w.BattleFrame / 60),
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text_.draw(target, 5, 64 + 16 * static_cast<int>(i), lines[i], kDebugFont,
               kit::TextStyle::Plain, kDebugColour, kDebugColour);
  }
}

// ---- Aiming aid ----

void Hud::QueueAimingAid(const world::DrawnBattle& ctx, bool highlight) {
  const world::World& w = ctx.world;
  const TAct& p = world::Player(w);
  // The aid is drawn only for states from stFlying to stOnDeck in their declared order.
  if (p.State < world::stFlying || p.State > world::stOnDeck) return;
  const TFig& t = TypeOf(ctx, p);
  const kit::SpriteSlot& s = sprites_.slot(0);
  const kit::Texture* mark = &resources_.pictures().mark;
  const kit::Rect markCell{0, 0, 32, 32};
  const int width = s.width > 0 ? s.width : t.Width;
  const int height = s.height > 0 ? s.height : t.Height;
  const int facing = p.Facing < 0 ? -1 : 1;
  const int vx = p.Vx, vy = p.Vy;
  const auto point = [](int x, int y) {
    return kit::Point{static_cast<float>(x), static_cast<float>(y)};
  };

  if (!t.TypeFlags.has(TypeFlag::Attacker)) {
    if (t.TypeFlags.has(TypeFlag::ObliqueGuns)) {
      // Oblique guns aim from the sprite's top, HalfWidth in, up to 300 pixels higher at the
      // screen edge on the facing side, shifted by the look-ahead.
      quads_.line(point(s.x + p.HalfWidth, s.y), point(facing * 320 + 320 + w.LookAhead, s.y - 300),
                  2, kGuide, 25, kit::Blend::Premultiplied);
    } else {
      // The end height follows the vertical speed. Example: vy 700 with look-ahead 0 ends 320 ×
      // 700 / 2240 = 100 pixels below the sprite's middle.
      const int endY = s.y + height / 2 + (std::abs(w.LookAhead) + 320) * vy / 2240;
      quads_.line(point(s.x + width / 2 + facing * (width / 2 + 3), s.y + 16),
                  point(facing * 320 + 320, endY), 2, kGuide, 25, kit::Blend::Premultiplied);
    }
  } else {
    // A curve through the fall, widening towards the ground, and a mark
    // where it lands.
    const units::TBulS* sub = WeaponOf(ctx, p.SubWeapon);
    // Starts from the bottom centre of the sprite, with the height measured from that point down
    // to the ground line. SubWeaponKind 1 takes the torpedo path.
    const auto fall = BombFallPath(s.x + p.HalfWidth, s.y + 2 * p.HalfHeight,
                                   world::kGroundY - (p.Y + 2 * p.HalfHeight), vx, vy,
                                   sub != nullptr && sub->SubWeaponKind == 1);
    if (fall) {
      std::array<kit::Point, 5> points{};
      for (std::size_t i = 0; i < points.size(); ++i) points[i] = point((*fall)[i].x, (*fall)[i].y);
      // Segment widths grow from 2 to 5 toward the ground. A zero-length segment is skipped, as
      // with a bomb, whose last two points coincide.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const kit::Point a = points[i], b = points[i + 1];
        if (a.x == b.x && a.y == b.y) continue;
        quads_.line(a, b, 2.0f + static_cast<float>(i), kGuide, 25, kit::Blend::Premultiplied);
      }
      // The mark at the impact point is half scale, 16 pixels.
      quads_.quad(mark, markCell, points[4].x, points[4].y, 0.5f, 0.5f, 0, kWhite, s.z,
                  kit::Blend::Premultiplied);
    }
  }
  // The highlight shows in alternate 6-frame spans, scaled so the 32-pixel mark covers the sprite.
  if (highlight && (w.BattleFrame / 6) % 2 == 1 && width > 0 && height > 0) {
    quads_.quad(mark, markCell, s.x + width / 2.0f, s.y + height / 2.0f, width / 32.0f,
                height / 32.0f, 0, kWhite, s.z, kit::Blend::Premultiplied);
  }
}

}  // namespace avn::battle
