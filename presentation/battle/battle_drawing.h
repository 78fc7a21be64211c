// The battle as the player sees it: the view the world update draws
// through (units, their marks, effects, smoke, messages) and the layers the
// frame routine draws each frame in the battle scene and behind the
// curtain into a battle. It only reads the world.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <string>

#include "common/text_catalogue.h"
#include "missions/mission.h"
#include "presentation/battle/battle_effects.h"
#include "presentation/battle/hud.h"
#include "presentation/battle/message_list.h"
#include "presentation/battle/sky_layers.h"
#include "presentation/kit/background.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/text.h"
#include "presentation/resources/resource_loader.h"
#include "world/update.h"

namespace avn::battle {

struct DrawingOptions {
  bool surfaceMode = false;    // "Surfacemode": sprites instead of quads
  int clouds = 2;              // "Clouds" 0..2
  int smokeLimit = 90;         // 30 x (Clouds + 1); 0 with "NoSmokeMode"
  bool noZoomFighter = false;  // "NoZoomFighter": fighters keep their cells
};

struct DrawingCallbacks {
  // A sound effect; pan 0 is the centre.
  std::function<void(int effect, int pan, bool quiet, bool noSteal)> playSound;
  // The curtain into the battle with the mission's tune (chosen from the
  // mission and a random 1 or 2).
  std::function<void(const world::TMissionData& mission, int randomOneOrTwo)> startTransition;
};

class BattleDrawing : public world::BattleView {
 public:
  // Sprite shapes 4330 + unit slot show ground units in surface mode.
  static constexpr int kGroundUnitShapes = 4330;

  BattleDrawing(kit::SpriteRegistry& sprites, kit::QuadBatcher& quads, kit::TextRenderer& text,
                const resources::ResourceLoader& resources, kit::Background& background,
                DrawingOptions options, DrawingCallbacks callbacks,
                const common::TextCatalogue& texts);

  // A new battle: its context (created before the set-up runs) and empty
  // pools. Detach when the battle ends, which empties the effect and smoke
  // pools and the message lines.
  void Attach(const world::DrawnBattle& battle) override;
  void Detach() override;

  // F1: side marks of aircraft show while on.
  void SetMarkerDisplay(bool on) { markersOn_ = on; }
  // The player's aircraft blinks under the target mark while on.
  void SetPlayerHighlight(bool on) { highlight_ = on; }
  void SetSampling(const kit::SamplingOptions& sampling) { sampling_ = sampling; }

  // Frame routine, battle scene (20), step 4: ground band, airfield bands,
  // clouds or wind streaks (moving them), far scenery, the units' quads,
  // projectiles.
  void DrawBelowSprites(kit::Surface& target);
  // Step 4 of the curtain into a battle (scene 99 with target 20): the
  // ground band, far scenery, airfield bands, the units and the clouds,
  // with nothing moving.
  void DrawBehindCurtain(kit::Surface& target);
  // Step 8, every battle frame, skipped or not: smoke puffs move and are drawn.
  void DrawSmoke(kit::Surface& target);
  // Step 9: the side statistics panel and, with the debug display on (F2),
  // the debug lines.
  void DrawPanels(kit::Surface& target, bool debugOn);
  // Step 10: the aiming aid, the message lines and the centre message.
  void DrawOverlays(kit::Surface& target);

  // Set-up.
  void ShowBattlePanels() override;
  void SetUpHud(int playerTopSpeed, bool easyLabel) override;
  void PlaceStatisticsPanel() override;
  void StartBattleTransition(const world::TMissionData& mission, int randomOneOrTwo) override;
  void BuildSkyBackground(int sky) override;
  void BuildClouds() override;

  // Units.
  void DrawUnit(int slot) override;
  void SetSpriteLayer(int slot, int layer) override;
  void PlaceSpriteX(int slot, int screenX) override;
  void PlaceSpriteY(int slot, int screenY) override;
  void SpawnSmoke(int slot) override;
  void HideUnitMarks(int slot) override;
  void UnitMarkers(int slot) override;
  void ShowSideLabel(int slot, int picture) override;
  void PlacePlayerPicture() override;
  void ChooseRadarMark(int slot) override;
  void UpdateRadarMark(int slot) override;
  void OffScreenArrow(int slot) override;
  void HideOffScreenArrow(int slot) override;

  // The frame.
  void SetBackgroundScrollY(int scroll) override;
  void MoveEffectSprites() override;
  void CockpitDisplay() override;
  void TimeBanner(int shape) override;

  // Sound.
  void PlaySound(int effect) override;
  void PlaySoundPanned(int effect, int pan, bool quiet, bool noSteal) override;

  // Effects and smoke at points of the screen.
  void SpawnEffect(int kind, int screenX, int screenY, int sourceVx, int value) override;
  void SpawnSmokeAt(int screenX, int screenY) override;

  // Projectiles: every record of the pool is free until weapons fly, so
  // their sprites stay hidden.
  void DrawProjectiles();

  const EffectPool& effects() const { return effects_; }
  const SmokePool& smoke() const { return smoke_; }
  const SkyLayers& sky() const { return sky_; }
  const Hud& hud() const { return hud_; }
  // The language the battle's words are shown in.
  const common::TextCatalogue& texts() const { return texts_; }
  kit::Blend smokeBlend() const { return smokeBlend_; }

 private:
  ScreenMotion Motion() const;
  SkyMotion SkyNow() const;
  const units::TFig& TypeOf(const world::TAct& u) const;

  void DrawGroundBand(kit::Surface& target);
  void DrawAirfieldBands(kit::Surface& target);
  void DrawFarScenery(kit::Surface& target);
  // Queues the quads of the units drawn this frame (texture mode) and the
  // rank badges, at the places the update left their sprites.
  void QueueUnitQuads();
  void QueueUnitQuad(int slot);
  void QueueRankBadge(int slot);
  // Surface mode: the slot's shape for the unit's current picture.
  void SetUnitShape(int slot);
  void SideMark(int slot);
  void StatusGlyph(int slot);

  kit::SpriteRegistry& sprites_;
  kit::QuadBatcher& quads_;
  kit::TextRenderer& text_;
  const resources::ResourceLoader& resources_;
  kit::Background& background_;
  DrawingOptions options_;
  DrawingCallbacks callbacks_;
  const common::TextCatalogue& texts_;
  kit::Blend smokeBlend_;
  kit::SamplingOptions sampling_{};

  std::optional<world::DrawnBattle> ctx_;
  bool markersOn_ = true;
  bool highlight_ = false;
  // Units drawn since their quads were last queued.
  std::bitset<world::kUnitSlots> drawn_;

  EffectPool effects_;
  SmokePool smoke_;
  SkyLayers sky_;
  Hud hud_;
};

}  // namespace avn::battle
