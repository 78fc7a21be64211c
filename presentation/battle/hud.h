// The head-up display over the battle: the cockpit panel with its gauges
// and numbers, the radar, the arrows towards units beyond the screen's
// edges, the side statistics, the aiming aid and the debug lines. Reads the
// world; writes sprite slots, quads and text.
#pragma once

#include <array>

#include "terrain/map_terrain.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/text.h"
#include "presentation/resources/resource_loader.h"
#include "world/update.h"

namespace avn::battle {

class Hud {
 public:
  static constexpr int kRadarSlots = 600;
  static constexpr int kArrowSlots = 1500;
  static constexpr int kTopPanelSlot = 1400;
  static constexpr int kSubWeaponIconSlot = 1418;
  static constexpr int kSpeedBarSlots = 1420;  // + segment 1..18
  static constexpr int kStatisticsPanelSlot = 1445;
  static constexpr int kStatisticsSlots = 4250;  // side 1: 4250..4259, side 2: 4260..4269
  static constexpr int kTimeBannerSlot = 3180;
  static constexpr int kEasyLabelSlot = 3183;

  // The cockpit digits: ammunition and its load, sub-weapons and their
  // load (two digits each), the speed (three).
  static constexpr int kGunAmmoDigits = 1404;
  static constexpr int kAmmoLoadDigits = 1406;
  static constexpr int kSubCountDigits = 1408;
  static constexpr int kSubLoadDigits = 1410;
  static constexpr int kSpeedDigits = 1412;

  // Where the gauges lie on the panel, and their thickness.
  static constexpr int kHitPointsY = 15;
  static constexpr int kRollY = 31;
  static constexpr int kFuelY = 15;
  static constexpr int kGaugeLeft = 72;
  static constexpr int kGaugeRight = 202;
  static constexpr int kFuelLeft = 263;
  static constexpr int kBarThickness = 14;

  Hud(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads, kit::TextRenderer& text,
      const resources::ResourceLoader& resources);

  // Battle start: the panels, then the speed bar and labels for the
  // player's type, then the statistics numbers.
  void ShowPanels();
  void SetUp(const world::DrawnBattle& ctx, int playerTopSpeed, bool easyLabel);
  void PlaceStatistics();

  // The radar mark of a unit: its shape when it enters the battle or
  // changes side, and its place each frame.
  void ChooseRadarMark(const world::DrawnBattle& ctx, int slot);
  void UpdateRadarMark(const world::DrawnBattle& ctx, int slot);
  // The shape chosen for a unit's mark; the radar's own state, kept apart
  // from the unit records so that drawing never changes the battle.
  int radarMark(int slot) const { return radarMarks_[static_cast<std::size_t>(slot)]; }
  void ClearRadarMarks() { radarMarks_.fill(0); }

  void OffScreenArrow(const world::DrawnBattle& ctx, int slot);
  void HideOffScreenArrow(int slot);

  // Once a frame: the numbers, the icon, the speed bar and the gauges.
  void Cockpit(const world::DrawnBattle& ctx);
  // The gauges alone (also shown behind the curtain into a battle).
  void QueueGauges(const world::DrawnBattle& ctx);
  // 0 hides the banner.
  void TimeBanner(int shape);

  void FillStatistics(const world::World& world);
  void DrawDebugLines(kit::Surface& target, const world::DrawnBattle& ctx);
  // Queues the aiming aid (and the highlight over the player).
  void QueueAimingAid(const world::DrawnBattle& ctx, bool highlight);

 private:
  void ShowNumber(int firstSlot, int digits, int value, int x, int step, int y);

  std::array<int, world::kUnitSlots> radarMarks_{};
  kit::SpriteRegistry& sprites_;
  kit::QuadBatcher& quads_;
  kit::TextRenderer& text_;
  const resources::ResourceLoader& resources_;
  terrain::SkinTable skins_{};
};

}  // namespace avn::battle
