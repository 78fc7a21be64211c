/*
 * Draws one battle frame from an attached world::DrawnBattle. Attach clears the effects, smoke and
 * the set of drawn slots, and Detach drops the battle. While attached, the frame layers run in
 * turn: ground band, airfield bands, sky and far scenery, then units and projectiles, then smoke,
 * panels and overlays. In surface mode units are sprite slots with shapes. In texture mode they
 * are quads queued in `quads_` and drawn when DrawOverlays flushes. DrawUnit marks a slot in
 * `drawn_`, and QueueUnitQuads consumes and clears that mark. The game side places slots, asks for
 * markers, smoke and effects, and reaches sound and transitions through optional callbacks.
 */
#include "presentation/battle/battle_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace avn::battle {

namespace {

using units::TFig;
using units::TypeFlag;
using world::TAct;
using world::TActFactor;

// These are bases of sprite slot ranges. Unit slot i has its side mark at 300 + i and its status
// glyph at 3900 + i. Projectiles use slots 900 .. 1200, and the seven scenery columns use 1449 ..
// 1455.
constexpr int kSideMarkSlots = 300;
constexpr int kProjectileSlots = 900;
constexpr int kProjectileRecords = 301;
constexpr int kProjectileLayer = 20;
constexpr int kProjectileQuadLayer = 25;
constexpr int kBulletCell = 16;
constexpr int kTorpedoBlinkFrames = 20;
constexpr int kScenerySlots = 1449;
constexpr int kSceneryColumns = 7;
constexpr int kStatusGlyphSlots = 3900;
constexpr int kCentreLabelSlot = 3181;
constexpr int kCentrePictureSlot = 3182;

// These are bases of shape numbers. A side mark is 2800 + the unit's TypeIndex, a sub-weapon glyph
// is 3250 + the weapon's Graphic, a scenery piece is 4599 + the piece, and a bomber is 2400 + 2 ×
// frame + facing.
constexpr int kSideMarkShapes = 2800;
constexpr int kEnemyFlashMark = 3038;
constexpr int kMarkLayer = 21;
constexpr int kGlyphRunOut = 3253;
constexpr int kGlyphParked = 3254;
constexpr int kGlyphCarrying = 3256;
constexpr int kSubWeaponGlyphs = 3250;
constexpr int kSceneryShapes = 4599;
constexpr int kBomberShapes = 2400;

// Nine fighter sheets of 16 rows give frames 0 .. 143. A roll lasts 42 frames, drawn across 8 bank
// columns.
constexpr int kFighterSheets = 9;
constexpr int kFighterCell = 32;
constexpr int kBomberCellWidth = 64;
constexpr int kBomberCellHeight = 32;
constexpr int kRollFrames = 42;
constexpr int kBankColumns = 8;

constexpr int kBlockWidth = terrain::kBlockWidth;
constexpr int kSceneryColumn = 320;
constexpr int kSkyChipWidth = 16;
constexpr int kSkyChipHeight = 960;
constexpr int kSkyColumns = 40;

const kit::Pixel kWhite = kit::MakePixel(255, 255, 255, 255);

// Rounds toward minus infinity, unlike `/`. For example, -1 / 320 gives -1 rather than 0, and 650
// / 320 gives 2.
int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

bool IsAircraftClass(int moveClass) {
  return moveClass == units::kMoveFighter || moveClass == units::kMoveBomber;
}

bool IsWreck(const TAct& u) {
  return u.State == world::stDestroyed || (u.State == world::stEmpty && u.WreckShown != 0);
}

// Relies on the order of the state values: every state from stFlying to stLeaving is shown, as is
// an emptied slot whose wreck is still kept.
bool Shown(const TAct& u) {
  return (u.State >= world::stFlying && u.State <= world::stLeaving) ||
         (u.State == world::stEmpty && u.WreckShown != 0);
}

// Marks of a unit the mission wants destroyed or protected blink one
// 6-frame period in three.
bool TargetBlinkHides(const TAct& u, int frame) {
  // Frames 12 .. 17 give period 2 and hide the marks. Frame 18 starts period 3, where 3 % 3 is 0,
  // and the marks show again.
  return u.Factors.has(TActFactor::Target) && (frame / 6) % 3 == 2;
}

// The bank column of a fighter: level, through inverted in the middle of a
// roll or a turn of a spin, back to level.
int BankColumn(const TAct& u) {
  if (u.RollTimer <= 0) return 0;
  // A timer above 42 clamps `done` to 0. Timer 22 gives done 20 and column 20 × 8 / 21 = 7. Timer
  // 21 gives done 21, which falls in the second half: (41 - 21) × 8 / 21 = 7. Timer 1 gives column
  // 0.
  const int done = std::clamp(kRollFrames - u.RollTimer, 0, kRollFrames - 1);
  const int half = kRollFrames / 2;
  const int column = done < half ? done * kBankColumns / half
                                 : (kRollFrames - 1 - done) * kBankColumns / half;
  return std::clamp(column, 0, kBankColumns - 1);
}

// The picture of a unit: a rectangle of a texture (texture mode) or of a
// surface (surface mode); mirrored when the sheet has no left-facing cell.
struct Picture {
  // Only one of `texture` and `surface` is set, according to the mode. `darken` is set only for
  // structure wrecks.
  const kit::Texture* texture = nullptr;
  const kit::Surface* surface = nullptr;
  kit::Rect source;
  bool mirror = false;
  bool darken = false;
};

template <typename T, std::size_t N>
const T* Sheet(const std::array<T, N>& sheets, int index) {
  // An index outside the array gives null, and every caller then draws nothing for that picture.
  if (index < 0 || index >= static_cast<int>(N)) return nullptr;
  return &sheets[static_cast<std::size_t>(index)];
}

// The gun's picture, 0 low right through 3 straight up to 6 low left, by
// seven bands of the angle of its line of fire (0 to 180 degrees, right to
// left). Our sheet runs from the right, the rule's frames from the left:
// its frame 6 for 0 to 25 degrees is our picture 0.
int GunAim(long double degrees) {
  static constexpr int kBandEnds[] = {25, 50, 76, 103, 129, 155};
  int picture = 0;
  // Counts the band ends the angle passes. 90 degrees passes 25, 50 and 76, giving picture 3. 0
  // gives 0, 170 gives 6, and exactly 25 still gives 0.
  for (int end : kBandEnds) picture += degrees > end ? 1 : 0;
  return picture;
}

Picture GroundPicture(const resources::ResourceLoader::Pictures& p, bool surfaceMode,
                      const TAct& u, const TFig& t, int frame) {
  Picture pic;
  const bool left = u.Facing < 0;
  const bool wreck = IsWreck(u);
  const int index = u.Picture;
  const auto pick = [&](const auto& textures, const auto& surfaces, int sheet) {
    pic.texture = surfaceMode ? nullptr : Sheet(textures, sheet);
    pic.surface = surfaceMode ? Sheet(surfaces, sheet) : nullptr;
  };
  // The picture is chosen in this order: structure, fixed gun, ship, vehicle, and anything else as
  // a soldier.
  if (t.MoveClass == units::kMoveStructure) {
    pick(p.buildingTextures, p.buildings, t.SheetPage);
    // SheetY packs a column and a row. SheetY 1100 gives x = 128 × 2 = 256 and y = 76.
    pic.source = {128 * (t.SheetY / 512), t.SheetY % 512, t.CellWidth, t.Height};
    pic.darken = wreck;
  } else if (t.MoveClass == units::kMoveFixedGun) {
    pic.texture = surfaceMode ? nullptr : &p.antiAircraftTexture;
    pic.surface = surfaceMode ? &p.antiAircraft : nullptr;
    // Cell 7 follows the seven aim pictures 0 .. 6.
    const int cell = wreck ? 7 : GunAim(u.GunAngle);
    pic.source = {32 * cell, 0, 32, 32};
  } else if (t.TypeFlags.has(TypeFlag::Ship)) {
    pick(p.fleetTextures, p.fleet, wreck ? 1 : 0);
    // A left-facing ship uses the cell just right of the right-facing one. A wreck uses fleet
    // sheet 1.
    pic.source = {left ? t.CellWidth : 0, t.SheetY, t.CellWidth, t.Height};
  } else if (t.TypeFlags.has(TypeFlag::Vehicle)) {
    // Four tanks share a sheet, one per 32-pixel row. Index 6 is sheet 1, row 2 (y 64), and its
    // cells are right, left and wreck.
    pick(p.tankTextures, p.tanks, index / 4);
    const int cell = wreck ? 2 : (left ? 1 : 0);
    pic.source = {cell * t.CellWidth, 32 * (index % 4), t.CellWidth, 32};
    // Wrecks are drawn facing right only.
    pic.mirror = wreck && left && !surfaceMode;
  } else {
    // Soldiers walk in four steps; the left-facing sheets exist only as
    // surfaces.
    const int sheet = index / 3 + (surfaceMode && left ? 3 : 0);
    if (surfaceMode) {
      pic.surface = Sheet(p.infantry, sheet);
    } else {
      pic.texture = Sheet(p.infantryTextures, sheet);
      pic.mirror = left;
    }
    // A soldier steps only while its Vx is not zero, and each step lasts 8 frames.
    const int step = u.Vx != 0 ? (frame / 8) % 4 : 0;
    // Wreck cells lie in row 48, one column per kind (index % 3). Live cells use the step as the
    // column and the kind as the row.
    pic.source = wreck ? kit::Rect{16 * (index % 3), 48, 16, 16}
                       : kit::Rect{16 * step, 16 * (index % 3), 16, 16};
  }
  // A negative Picture gives an empty picture, which QueueUnitQuad skips because it has no
  // texture.
  if (index < 0) pic = Picture{};
  return pic;
}

}  // namespace

// The smoke limit is held to 0 .. 90. Premultiplied blending is used in surface mode and plain
// alpha otherwise, and the projectiles, badges and effects share the same choice.
BattleDrawing::BattleDrawing(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads,
                             kit::TextRenderer& text, const resources::ResourceLoader& resources,
                             kit::Background& background, DrawingOptions options,
                             DrawingCallbacks callbacks, const common::TextCatalogue& texts)
    : sprites_(sprites),
      quads_(quads),
      text_(text),
      resources_(resources),
      background_(background),
      options_(options),
      callbacks_(std::move(callbacks)),
      texts_(texts),
      smokeBlend_(options.surfaceMode ? kit::Blend::Premultiplied : kit::Blend::Alpha),
      smoke_(std::clamp(options.smokeLimit, 0, 90)),
      sky_(options.clouds),
      hud_(sprites, quads, text, resources) {}

// Until this is called, the methods that check `ctx_` do nothing.
void BattleDrawing::Attach(const world::DrawnBattle& battle) {
  ctx_.emplace(battle);
  hud_.ClearRadarMarks();
  effects_.Clear(sprites_);
  smoke_.Clear();
  // Clearing `drawn_` keeps slots marked for an earlier battle from being queued in this one.
  drawn_.reset();
  sprites_.slot(kCentreLabelSlot).visible = false;
  sprites_.slot(kCentrePictureSlot).visible = false;
  // Every projectile slot, 900 .. 1200, is given layer 20 and hidden, since projectiles are drawn
  // as quads.
  for (int n = 0; n < kProjectileRecords; ++n) {
    kit::SpriteSlot& s = sprites_.slot(kProjectileSlots + n);
    s.z = kProjectileLayer;
    s.visible = false;
  }
  for (int k = 0; k < kSceneryColumns; ++k) sprites_.slot(kScenerySlots + k).visible = false;
}

void BattleDrawing::Detach() {
  // After Detach, every call that checks `ctx_` returns at once.
  ctx_.reset();
  effects_.Clear(sprites_);
  smoke_.Clear();
  drawn_.reset();
}

// Like SkyNow, this reads `ctx_` with no check. Each shown caller has checked `ctx_` first.
ScreenMotion BattleDrawing::Motion() const {
  const world::World& w = ctx_->world;
  return {world::Player(w).StepX, w.CameraDY, w.LookAhead, w.LookAheadDelta, w.ViewBottom};
}

SkyMotion BattleDrawing::SkyNow() const {
  const world::World& w = ctx_->world;
  const TAct& p = world::Player(w);
  return {p.StepX, w.CameraDY, w.CameraY, w.ViewBottom, w.LookAhead, p.Vx, p.Vy, w.BattleFrame};
}

const TFig& BattleDrawing::TypeOf(const TAct& u) const {
  return world::TypeOf(ctx_->catalogue, u);
}

// ---- Frame layers ----

void BattleDrawing::DrawBelowSprites(kit::Surface& target) {
  if (!ctx_) return;
  // The ground band is drawn opaque, so it goes first and everything after it lies on top. Units
  // and projectiles are only queued here; they reach the target when DrawOverlays flushes.
  DrawGroundBand(target);
  DrawAirfieldBands(target);
  const SkyMotion sky = SkyNow();
  sky_.Move(target, ctx_->cosmetic, sky);
  sky_.Draw(quads_, resources_.pictures().clouds, sky);
  DrawFarScenery(target);
  QueueUnitQuads();
  DrawProjectiles();
}

void BattleDrawing::DrawBehindCurtain(kit::Surface& target) {
  // Unlike DrawBelowSprites, this draws every shown unit itself, queues the gauges and draws the
  // sky without moving it. It queues no projectiles.
  if (!ctx_) return;
  DrawGroundBand(target);
  DrawFarScenery(target);
  DrawAirfieldBands(target);
  const world::World& w = ctx_->world;
  // HighestUnit is capped at the last slot, so a larger value cannot index past Units.
  const int last = std::min(w.HighestUnit, world::kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    if (Shown(w.Units[static_cast<std::size_t>(i)])) DrawUnit(i);
  }
  QueueUnitQuads();
  hud_.QueueGauges(*ctx_);
  sky_.Draw(quads_, resources_.pictures().clouds, SkyNow());
}

void BattleDrawing::DrawSmoke(kit::Surface& target) {
  if (!ctx_) return;
  smoke_.Draw(target, resources_.pictures().smoke, Motion(), sampling_);
}

void BattleDrawing::DrawPanels(kit::Surface& target, bool debugOn) {
  if (!ctx_) return;
  // The statistics are refilled on every call. The debug lines are drawn only when asked for.
  hud_.FillStatistics(ctx_->world);
  if (debugOn) hud_.DrawDebugLines(target, *ctx_);
}

void BattleDrawing::DrawOverlays(kit::Surface& target) {
  if (!ctx_) return;
  // The quads of the frame are drawn by now, so the aid is drawn at once.
  hud_.QueueAimingAid(*ctx_, highlight_);
  // The flush draws every quad queued this frame: units, badges, projectiles, gauges and the aid.
  // The messages are drawn after it so they lie above all of them.
  quads_.flush(target);
  DrawMessages(target, text_, sprites_, ctx_->world.Messages, ctx_->world.BattleFrame, texts_);
}

void BattleDrawing::DrawGroundBand(kit::Surface& target) {
  const world::World& w = ctx_->world;
  const TAct& player = world::Player(w);
  // The world x under the middle of the screen. The band is a slanted
  // plane: its far edge moves at 3/4 of the camera, its near edge at 5/4,
  // so the ground line between them keeps pace with the units on it.
  const double centre = double(player.X) + player.HalfWidth - w.LookAhead;
  // The band covers the block under the centre and one neighbour. The left neighbour is used when
  // the centre lies in the left half of its block, otherwise the right one, so the screen is
  // covered on both sides.
  const int block = terrain::MapTerrain::BlockOfX(static_cast<int>(std::floor(centre)));
  const bool leftHalf = centre - double(block) * kBlockWidth < kBlockWidth / 2;
  // The band is 50 pixels tall, from ViewBottom + 430 to ViewBottom + 480. Its far edge is tinted
  // grey.
  const float far = static_cast<float>(w.ViewBottom + 430);
  const float near = static_cast<float>(w.ViewBottom + 480);
  const kit::Pixel grey = kit::MakePixel(255, 102, 102, 102);
  const auto at = [&](double x, double rate) {
    // Gives the screen x of a world x for one edge's rate, with the screen centre at 320.
    return static_cast<float>(320.0 + (x - centre) * rate);
  };
  for (int b : {block, leftHalf ? block - 1 : block + 1}) {
    const terrain::BlockSkin& skin = ctx_->terrain.SkinOfBlock(b);
    const kit::Texture* texture = Sheet(resources_.pictures().ground, skin.Shape);
    // A skin whose shape has no ground texture leaves that block undrawn.
    if (texture == nullptr) continue;
    const double x0 = double(b) * kBlockWidth;
    // A mirrored skin reverses the texture's horizontal coordinate.
    const auto u = [&](float f) { return skin.Mirror != 0 ? 1.0f - f : f; };
    const auto nearAt = [&](double f) { return at(x0 + f * kBlockWidth, 1.25); };
    const auto farAt = [&](double f) { return at(x0 + f * kBlockWidth, 0.75); };
    // The seven vertices alternate between the near and far edges: near at thirds of the block,
    // far at halves.
    const kit::Vertex strip[7] = {
        {nearAt(0), near, kWhite, u(0), 1},
        {farAt(0), far, grey, u(0), 0},
        {nearAt(1.0 / 3), near, kWhite, u(1.0f / 3), 1},
        {farAt(0.5), far, grey, u(0.5f), 0},
        {nearAt(2.0 / 3), near, kWhite, u(2.0f / 3), 1},
        {farAt(1), far, grey, u(1), 0},
        {nearAt(1), near, kWhite, u(1), 1},
    };
    kit::DrawTriangleStrip(target, texture, strip, kit::Blend::Opaque, sampling_);
  }
}

void BattleDrawing::DrawAirfieldBands(kit::Surface& target) {
  const world::World& w = ctx_->world;
  const kit::Texture& runway = resources_.pictures().airport;
  const int last = std::min(w.HighestUnit, world::kUnitSlots - 1);
  for (int i = 0; i <= last; ++i) {
    const TAct& u = w.Units[static_cast<std::size_t>(i)];
    // Only units in states stFlying .. stFalling whose type carries the Runway flag get a band.
    // The band uses the sprite slot position already placed for the unit.
    if (u.State < world::stFlying || u.State > world::stFalling) continue;
    const TFig& t = TypeOf(u);
    if (!t.TypeFlags.has(TypeFlag::Runway)) continue;
    const kit::SpriteSlot& s = sprites_.slot(i);
    // Bands well off screen, left of -2 × Width or right of 720, are skipped.
    if (s.x < -2 * t.Width || s.x > 720) continue;
    const float left = static_cast<float>(s.x);
    const float right = static_cast<float>(s.x + t.Width);
    // The top edge shifts with the screen position, slanting the band. With Width 200, x 40 gives
    // a shift of 20 and x 360 gives -20.
    const float shift = static_cast<float>((t.Width - s.x) / 8);
    const float top = static_cast<float>(s.y - 14), bottom = static_cast<float>(s.y + 10);
    const kit::Vertex band[4] = {{left + shift, top, kWhite, 0, 0},
                                 {right + shift, top, kWhite, 1, 0},
                                 {left, bottom, kWhite, 0, 1},
                                 {right, bottom, kWhite, 1, 1}};
    kit::DrawTriangleStrip(target, &runway, band, kit::Blend::Alpha, sampling_);
  }
}

void BattleDrawing::DrawFarScenery(kit::Surface& target) {
  const world::World& w = ctx_->world;
  const TAct& player = world::Player(w);
  const int centre = player.X + player.HalfWidth - w.LookAhead;
  // Flooring keeps `within` in 0 .. 319 left of world zero as well. For example, a centre of -100
  // gives column -1 and within 220.
  const int column = FloorDiv(centre, kSceneryColumn);
  const int within = centre - column * kSceneryColumn;
  const int y = w.ViewBottom + 391;
  const auto& p = resources_.pictures();
  for (int k = -3; k <= 3; ++k) {
    const int piece = ctx_->terrain.SceneryAt(column + k);
    // The pieces move at 4/5 of the camera, so they look farther than the ground.
    const int x = (k * kSceneryColumn - within) * 4 / 5 + 304;
    kit::SpriteSlot& s = sprites_.slot(kScenerySlots + k + 3);
    // The slot is hidden first, so a column without a piece, or one drawn in texture mode, stays
    // hidden.
    s.visible = false;
    if (piece <= 0) continue;
    if (options_.surfaceMode) {
      s.shape = kSceneryShapes + piece;
      s.x = x;
      s.y = y;
      s.z = 0;
      s.visible = true;
      continue;
    }
    // A sheet holds five pieces of 48 rows each. Piece 7 is sheet 1, row 1, with top at 48 /
    // height. The 48 rows are stretched to a 256 × 54 quad.
    const kit::Texture* sheet = Sheet(p.backgroundTextures, (piece - 1) / 5);
    if (sheet == nullptr) continue;
    const float top = static_cast<float>((piece - 1) % 5 * 48) / sheet->height();
    const float bottom = top + 48.0f / sheet->height();
    const float left = static_cast<float>(x), right = static_cast<float>(x + 256);
    const float yTop = static_cast<float>(y), yBottom = static_cast<float>(y + 54);
    const kit::Vertex quad[4] = {{left, yTop, kWhite, 0, top},
                                 {right, yTop, kWhite, 1, top},
                                 {left, yBottom, kWhite, 0, bottom},
                                 {right, yBottom, kWhite, 1, bottom}};
    kit::DrawTriangleStrip(target, sheet, quad, kit::Blend::Alpha, sampling_);
  }
}

void BattleDrawing::DrawProjectiles() {
  const world::World& w = ctx_->world;
  for (int n = 0; n < kProjectileRecords; ++n) {
    // Every projectile is a quad of its bullet cell; the slots stay hidden.
    sprites_.slot(kProjectileSlots + n).visible = false;
    const world::TProjectile& p = w.Projectiles[static_cast<std::size_t>(n)];
    // Weapon 0 and numbers outside the weapon table mark free records, and these are skipped.
    if (p.Weapon <= 0 || p.Weapon >= units::kWeaponCount) continue;
    const units::TBulS& b = ctx_->weapons[static_cast<std::size_t>(p.Weapon)];
    kit::Pixel colour = kWhite;
    // A torpedo near the end of its run blinks.
    if ((b.WeaponFlags & units::wfTorpedo) && p.Life < kTorpedoBlinkFrames &&
        (w.BattleFrame / 2) % 2 == 1) {
      // The tint appears on frames where (BattleFrame / 2) % 2 is 1, that is two frames in every
      // four, while Life is below 20.
      colour = kit::MakePixel(153, 255, 85, 85);
    }
    // The angle is taken as a fraction of a full turn, with Vy divided by 100 first. Vx 5 with Vy
    // 500 gives 45 degrees, a turn of 0.125.
    const float turn =
        static_cast<float>(std::atan2(p.Vy / 100.0, double(p.Vx)) / (2 * std::numbers::pi));
    // A zero or negative Scale draws at the cell's own size.
    const float scale = b.Scale > 0 ? b.Scale : 1.0f;
    quads_.quad(&resources_.pictures().bullets,
                {kBulletCell * b.Graphic, 0, kBulletCell, kBulletCell}, static_cast<float>(p.X),
                static_cast<float>(p.Y), scale, scale, turn, colour, kProjectileQuadLayer,
                smokeBlend_);
  }
}

// ---- Set-up ----

void BattleDrawing::ShowBattlePanels() {
  // Forwards to the HUD, which needs no battle attached.
  hud_.ShowPanels();
}

void BattleDrawing::SetUpHud(int playerTopSpeed, bool easyLabel) {
  if (!ctx_) return;
  // Does nothing without an attached battle.
  hud_.SetUp(*ctx_, playerTopSpeed, easyLabel);
}

void BattleDrawing::PlaceStatisticsPanel() {
  hud_.PlaceStatistics();
}

void BattleDrawing::StartBattleTransition(const world::TMissionData& mission,
                                          int randomOneOrTwo) {
  // Does nothing when no transition callback was given.
  if (callbacks_.startTransition) callbacks_.startTransition(mission, randomOneOrTwo);
}

void BattleDrawing::BuildSkyBackground(int sky) {
  const auto& skies = resources_.pictures().skies;
  // The sky number is clamped to the pictures that exist. With four skies, 99 gives sky 3.
  const kit::Surface* picture = Sheet(skies, std::clamp(sky, 0, static_cast<int>(skies.size()) - 1));
  // Forty 16-pixel columns give a 640 × 960 background, each column showing chip 0, which is the
  // chosen sky. The background starts scrolled up by 480.
  background_.setup(kSkyChipWidth, kSkyChipHeight, kSkyColumns, 1);
  background_.setChip(0, picture, 0, 0, false);
  for (int c = 0; c < kSkyColumns; ++c) background_.setCell(c, 0, 0);
  background_.setScroll(0, -480);
}

void BattleDrawing::BuildClouds() {
  if (!ctx_) return;
  sky_.Build(ctx_->cosmetic, ctx_->world.ViewBottom);
}

void BattleDrawing::SetBackgroundScrollY(int scroll) {
  // Keeps the horizontal scroll and stores the negated y.
  background_.setScroll(background_.scrollX(), -scroll);
}

// ---- Units ----

void BattleDrawing::SetSpriteLayer(int slot, int layer) {
  sprites_.slot(slot).z = layer;
}

void BattleDrawing::PlaceSpriteX(int slot, int screenX) {
  sprites_.slot(slot).x = screenX;
}

void BattleDrawing::PlaceSpriteY(int slot, int screenY) {
  sprites_.slot(slot).y = screenY;
}

void BattleDrawing::PlacePlayerPicture() {
  // Slot 0 holds the player, who is drawn at a fixed place. Each call raises its layer by one.
  kit::SpriteSlot& s = sprites_.slot(0);
  s.x = 304;
  s.y = 304;
  ++s.z;
}

void BattleDrawing::DrawUnit(int slot) {
  if (!ctx_ || slot < 0 || slot >= world::kUnitSlots) return;
  const TAct& u = ctx_->world.Units[static_cast<std::size_t>(slot)];
  const TFig& t = TypeOf(u);
  kit::SpriteSlot& s = sprites_.slot(slot);
  const bool fighter = t.MoveClass == units::kMoveFighter;
  // With noZoomFighter set, a fighter keeps its 32 × 32 cell instead of its type's size.
  const bool keepCell = fighter && options_.noZoomFighter;
  s.width = keepCell ? kFighterCell : t.Width;
  s.height = keepCell ? kFighterCell : t.Height;
  // Marks the slot for QueueUnitQuads, which queues its badge in either mode, and in texture mode
  // its quad as well.
  drawn_.set(static_cast<std::size_t>(slot));
  if (options_.surfaceMode) {
    SetUnitShape(slot);
    s.visible = Shown(u);
  } else {
    // In texture mode the unit is drawn as a quad, so its sprite slot stays hidden.
    s.visible = false;
  }
}

void BattleDrawing::SetUnitShape(int slot) {
  const TAct& u = ctx_->world.Units[static_cast<std::size_t>(slot)];
  const TFig& t = TypeOf(u);
  kit::SpriteSlot& s = sprites_.slot(slot);
  const int frame = u.Picture;
  const int left = u.Facing < 0 ? 1 : 0;
  if (t.MoveClass == units::kMoveFighter) {
    // Frame 2, bank column 3, facing left gives shape 32 + 3 + 8 = 43. Frames outside 0 .. 143
    // give -1.
    s.shape = frame >= 0 && frame < 16 * kFighterSheets ? 16 * frame + BankColumn(u) + 8 * left : -1;
    return;
  }
  if (t.MoveClass == units::kMoveBomber) {
    // Frame 5 facing left gives 2400 + 10 + 1 = 2411. Frames outside 0 .. 63 give -1.
    s.shape = frame >= 0 && frame < 64 ? kBomberShapes + 2 * frame + left : -1;
    return;
  }
  const Picture pic = GroundPicture(resources_.pictures(), true, u, t, ctx_->world.BattleFrame);
  // Each ground slot owns one shape number, which is redefined from GroundPicture on every call.
  const int shape = kGroundUnitShapes + slot;
  sprites_.defineShape(shape, pic.surface, pic.source);
  s.shape = shape;
}

void BattleDrawing::QueueUnitQuads() {
  for (int i = 0; i < world::kUnitSlots; ++i) {
    // Only slots DrawUnit marked since the last call are queued, and all marks are then cleared.
    if (!drawn_.test(static_cast<std::size_t>(i))) continue;
    if (!options_.surfaceMode) QueueUnitQuad(i);
    QueueRankBadge(i);
  }
  drawn_.reset();
}

void BattleDrawing::QueueUnitQuad(int slot) {
  const world::World& w = ctx_->world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  if (!Shown(u)) return;
  const TFig& t = TypeOf(u);
  const auto& p = resources_.pictures();
  const kit::SpriteSlot& s = sprites_.slot(slot);
  const bool left = u.Facing < 0;
  Picture pic;
  if (t.MoveClass == units::kMoveFighter) {
    const int frame = u.Picture;
    // Frame 35 uses sheet 2, row 3. The column is the bank, so rolls are drawn without rotation.
    pic.texture = frame >= 0 ? Sheet(p.fighterTextures, frame / 16) : nullptr;
    pic.source = {kFighterCell * BankColumn(u), kFighterCell * (frame % 16), kFighterCell,
                  kFighterCell};
    pic.mirror = left;
  } else if (t.MoveClass == units::kMoveBomber) {
    const int frame = u.Picture;
    pic.texture = frame >= 0 && frame < 32 ? &p.bomberTexture : nullptr;
    // Frame 13 uses column 1, row 5. Frames of 32 or more have no texture and are skipped.
    pic.source = {kBomberCellWidth * ((frame / 8) % 4), kBomberCellHeight * (frame % 8),
                  kBomberCellWidth, kBomberCellHeight};
    pic.mirror = left;
  } else {
    pic = GroundPicture(p, false, u, t, w.BattleFrame);
  }
  // Anything without a texture or with an empty cell is not drawn.
  if (pic.texture == nullptr || pic.source.w <= 0 || pic.source.h <= 0) return;

  const int width = s.width > 0 ? s.width : pic.source.w;
  const int height = s.height > 0 ? s.height : pic.source.h;
  float turn = 0;
  if (IsAircraftClass(t.MoveClass)) {
    // The tilt is taken against a run of 320. Flying at Vy 700 gives climb 100, about 17 degrees,
    // a turn of about 0.048. A falling unit tilts more steeply, since its Vy is only halved.
    const int climb = u.State == world::stFalling ? u.Vy / 2 : u.Vy / 7;
    turn = static_cast<float>(std::atan2(double(climb), 320.0) / (2 * std::numbers::pi));
    if (left) turn = -turn;
  }
  kit::Pixel colour = kWhite;
  // The later assignments win: darkening hides both hit tints. A positive HitFlash blinks every 2
  // frames and a negative one every 5.
  if (u.HitFlash > 0 && (w.BattleFrame / 2) % 2 == 1) colour = kit::MakePixel(204, 68, 0, 68);
  if (u.HitFlash < 0 && (w.BattleFrame / 5) % 2 == 1) colour = kit::MakePixel(204, 0, 255, 136);
  if (pic.darken) colour = kit::MakePixel(255, 96, 96, 96);
  // A negative x scale mirrors the cell. The quad is centred on the middle of the slot's
  // rectangle.
  const float scaleX = static_cast<float>(width) / pic.source.w * (pic.mirror ? -1.0f : 1.0f);
  const float scaleY = static_cast<float>(height) / pic.source.h;
  quads_.quad(pic.texture, pic.source, s.x + width / 2.0f, s.y + height / 2.0f, scaleX, scaleY, turn,
              colour, s.z, kit::Blend::Alpha);
}

void BattleDrawing::QueueRankBadge(int slot) {
  const world::World& w = ctx_->world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  if (u.State < world::stFlying || u.State > world::stGround) return;
  const TFig& t = TypeOf(u);
  const bool general = u.Factors.has(TActFactor::GreatGeneral);
  // Only great generals and the fighters other than slot 0 wear a badge.
  if (!general && !(t.MoveClass == units::kMoveFighter && slot != 0)) return;
  // Skill 3 gives column 2 at x 32, and Skill 0 gives -1, so no badge. The cinematic star takes
  // column 6 and hides for 12 frames in every 24.
  int column = u.Skill - 1;
  if (general) column = 5;
  if (u.Factors.has(TActFactor::CinematicStar)) {
    if ((w.BattleFrame / 12) % 2 == 1) return;
    column = 6;
  }
  if (column < 0 || column > 6) return;
  const kit::SpriteSlot& s = sprites_.slot(slot);
  // Centred over the top of the picture, so the aircraft stays in sight.
  const int width = s.width > 0 ? s.width : t.Width;
  quads_.quad(&resources_.pictures().medal, {16 * column, 0, 16, 16}, s.x + width / 2.0f,
              static_cast<float>(s.y), 1, 1, 0, kWhite, s.z, smokeBlend_);
}

void BattleDrawing::ShowSideLabel(int slot, int picture) {
  if (!ctx_ || slot < 0 || slot >= world::kUnitSlots) return;
  kit::SpriteSlot& s = sprites_.slot(kSideMarkSlots + slot);
  s.shape = picture;
  // A ground unit's mark is put on layer 21, which SideMark checks. A ground unit whose label was
  // never set here therefore stays without a mark.
  s.width = s.height = 0;
  if (!IsAircraftClass(TypeOf(ctx_->world.Units[static_cast<std::size_t>(slot)]).MoveClass)) {
    s.z = kMarkLayer;
  }
}

void BattleDrawing::HideUnitMarks(int slot) {
  // Hides all four per-unit slots: side mark, radar mark, off-screen arrow and status glyph.
  sprites_.slot(kSideMarkSlots + slot).visible = false;
  sprites_.slot(Hud::kRadarSlots + slot).visible = false;
  sprites_.slot(Hud::kArrowSlots + slot).visible = false;
  sprites_.slot(kStatusGlyphSlots + slot).visible = false;
}

void BattleDrawing::ChooseRadarMark(int slot) {
  if (ctx_) hud_.ChooseRadarMark(*ctx_, slot);
}

void BattleDrawing::UpdateRadarMark(int slot) {
  if (ctx_) hud_.UpdateRadarMark(*ctx_, slot);
}

void BattleDrawing::OffScreenArrow(int slot) {
  if (ctx_) hud_.OffScreenArrow(*ctx_, slot);
}

void BattleDrawing::HideOffScreenArrow(int slot) {
  hud_.HideOffScreenArrow(slot);
}

void BattleDrawing::UnitMarkers(int slot) {
  // The bounds and `ctx_` are checked here, and SideMark and StatusGlyph rely on that check.
  if (!ctx_ || slot < 0 || slot >= world::kUnitSlots) return;
  SideMark(slot);
  StatusGlyph(slot);
}

void BattleDrawing::SideMark(int slot) {
  const world::World& w = ctx_->world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  const TAct& player = world::Player(w);
  const TFig& t = TypeOf(u);
  const kit::SpriteSlot& unit = sprites_.slot(slot);
  kit::SpriteSlot& mark = sprites_.slot(kSideMarkSlots + slot);
  const int width = unit.width > 0 ? unit.width : t.Width;
  const int height = unit.height > 0 ? unit.height : t.Height;
  const bool blinkOff = TargetBlinkHides(u, w.BattleFrame);

  if (IsAircraftClass(t.MoveClass)) {
    const bool enemy = player.Side > 0 && u.Side != player.Side;
    // When the player has a side, an enemy aircraft's mark shows the flash picture in frames 36 ..
    // 71 of every 72.
    mark.shape = enemy && w.BattleFrame % 72 >= 36 ? kEnemyFlashMark
                                                   : kSideMarkShapes + u.TypeIndex;
    // The mark is centred under the aircraft, 8 pixels above its bottom edge, and only while
    // markers are on.
    mark.x = unit.x + width / 2 - 16;
    mark.y = unit.y + height - 8;
    const bool hiddenState =
        u.State == world::stEmpty || u.State == world::stFalling || u.State == world::stDestroyed;
    mark.visible = markersOn_ && !hiddenState && !blinkOff;
    return;
  }
  // A ground unit with no side, or one whose label layer was never set, shows no mark.
  if (u.Side <= 0 || mark.z != kMarkLayer) {
    mark.visible = false;
    return;
  }
  // A ground label sits 16 pixels above the unit. It is hidden while a wreck is shown.
  mark.x = unit.x + u.HalfWidth - 16;
  mark.y = unit.y - 16;
  // A label below the bottom of the screen waits at its edge.
  if (mark.y >= 464 && mark.y <= 960) mark.y = 464;
  mark.visible = u.WreckShown == 0 && !blinkOff;
}

void BattleDrawing::StatusGlyph(int slot) {
  const world::World& w = ctx_->world;
  const TAct& u = w.Units[static_cast<std::size_t>(slot)];
  const TFig& t = TypeOf(u);
  kit::SpriteSlot& glyph = sprites_.slot(kStatusGlyphSlots + slot);
  // Hidden first, so every early return leaves the glyph hidden.
  glyph.visible = false;
  const bool aircraft = IsAircraftClass(t.MoveClass);
  const bool mover = t.MoveClass == units::kMoveSurface && !u.Factors.has(TActFactor::AirBorne);
  if (!(aircraft || mover) || u.State < world::stFlying || u.State > world::stGround) return;
  // The glyph shows only in odd 10-frame periods: frames 10 .. 19, 30 .. 39 and so on.
  if ((w.BattleFrame / 10) % 2 == 0) return;

  // An airfield's carried units do not count as carrying.
  const bool carrying = !u.Carried.empty() && !t.TypeFlags.has(TypeFlag::Airfield);
  const auto& weapons = ctx_->weapons;
  const bool weaponKnown = u.SubWeapon >= 0 && u.SubWeapon < static_cast<int>(weapons.size());
  // A sub-weapon number outside the weapon table falls back to Graphic 0, which is shape 3250.
  const int subWeaponGlyph =
      kSubWeaponGlyphs + (weaponKnown ? weapons[static_cast<std::size_t>(u.SubWeapon)].Graphic : 0);
  int shape = 0;
  if (aircraft) {
    // A side-1 aircraft is looked for in Camps[2]'s EnemyFrozen, and a side-2 one in Camps[1]'s.
    const bool parked = u.Side >= 1 && u.Side <= 2 && w.Camps[3 - u.Side].EnemyFrozen.contains(slot);
    // For aircraft the order of precedence is: out of ammunition, parked, carrying, sub-weapon.
    if (u.Factors.has(TActFactor::runout)) {
      shape = kGlyphRunOut;
    } else if (parked) {
      shape = kGlyphParked;
    } else if (carrying) {
      shape = kGlyphCarrying;
    } else if (u.SubCount > 0) {
      shape = subWeaponGlyph;
    }
  } else if (carrying) {
    shape = kGlyphCarrying;
  } else if (!t.TypeFlags.has(TypeFlag::Supply) && u.GunAmmo <= 0) {
    shape = kGlyphRunOut;
  } else if (u.SubCount > 0) {
    shape = subWeaponGlyph;
  }
  if (shape == 0) return;
  const kit::SpriteSlot& unit = sprites_.slot(slot);
  const int width = unit.width > 0 ? unit.width : t.Width;
  glyph.shape = shape;
  glyph.width = glyph.height = 0;
  // The glyph is centred on the unit's top edge, 5 pixels left of the middle.
  glyph.x = unit.x + width / 2 - 5;
  glyph.y = unit.y;
  glyph.visible = true;
}

void BattleDrawing::SpawnSmoke(int slot) {
  if (!ctx_ || slot < 0 || slot >= world::kUnitSlots) return;
  const TAct& u = ctx_->world.Units[static_cast<std::size_t>(slot)];
  const kit::SpriteSlot& s = sprites_.slot(slot);
  // The last argument is true for every state except flying and leaving.
  const bool trail = u.State == world::stFlying || u.State == world::stLeaving;
  smoke_.SpawnAtUnit(ctx_->cosmetic, ctx_->world.LookAhead, s.x, s.y, u.HalfWidth, !trail);
}

void BattleDrawing::SpawnSmokeAt(int screenX, int screenY) {
  if (!ctx_) return;
  smoke_.SpawnAt(ctx_->cosmetic, ctx_->world.LookAhead, screenX, screenY);
}

void BattleDrawing::SpawnEffect(int kind, int screenX, int screenY, int sourceVx, int value) {
  if (!ctx_) return;
  const world::World& w = ctx_->world;
  // CurrentUnit is clamped so that any value indexes a real slot. Its velocity goes to the effect
  // along with the source's Vx.
  const int current = std::clamp(w.CurrentUnit, 0, world::kUnitSlots - 1);
  const TAct& u = w.Units[static_cast<std::size_t>(current)];
  effects_.Spawn(sprites_, ctx_->cosmetic, Motion(), kind, screenX, screenY, sourceVx, value, u.Vx,
                 u.Vy);
}

void BattleDrawing::MoveEffectSprites() {
  if (!ctx_) return;
  // Moves and draws the effects with the same blend as the smoke.
  effects_.Update(sprites_, quads_, resources_.pictures().explosion, smokeBlend_, Motion());
}

void BattleDrawing::CockpitDisplay() {
  // Does nothing without an attached battle.
  if (ctx_) hud_.Cockpit(*ctx_);
}

void BattleDrawing::TimeBanner(int shape) {
  // Forwards to the HUD, which needs no battle attached.
  hud_.TimeBanner(shape);
}

// ---- Sound ----

void BattleDrawing::PlaySound(int effect) {
  // Plays centred, with both flags false. Nothing plays when no sound callback was given.
  if (callbacks_.playSound) callbacks_.playSound(effect, 0, false, false);
}

void BattleDrawing::PlaySoundPanned(int effect, int pan, bool quiet, bool noSteal) {
  if (callbacks_.playSound) callbacks_.playSound(effect, pan, quiet, noSteal);
}

}  // namespace avn::battle
