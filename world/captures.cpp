#include "world/captures.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_catalogue.h"

namespace avn::world {

namespace {

using units::TypeFlag;

constexpr int kCaptureReach = 16;
constexpr int kFriendLabel = 3037;
constexpr int kEnemyLabel = 3036;

// Moves `slot` from one record's set to another's.
void MoveMember(UnitSet TCamp::*set, TCamp& from, TCamp& to, int slot) {
  if (!(from.*set).contains(slot)) return;
  (from.*set).remove(slot);
  (to.*set).add(slot);
}

// Whether a vehicle or infantry of the base's own side stands on it. Without
// this two squads of opposite sides at one trench would take it from each
// other every few frames; a base changes hands only once its defenders are
// gone.
bool Defended(const BattleContext& ctx, int base) {
  const World& w = ctx.world;
  const TAct& t = w.Units[base];
  const int centre = t.X + t.HalfWidth;
  const int reach = std::max<int>(t.HalfWidth, kCaptureReach);
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int i = 1; i <= last; ++i) {
    const TAct& d = w.Units[i];
    if (i == base || d.Side != t.Side || d.State != stGround) continue;
    if (d.Factors.has(TActFactor::AirBorne)) continue;
    if (d.TypeIndex < 0 || d.TypeIndex >= units::kCatalogueSlots) continue;
    if (ctx.catalogue[d.TypeIndex].MoveClass != units::kMoveSurface) continue;
    if (std::abs(d.X + d.HalfWidth - centre) <= reach) return true;
  }
  return false;
}

}  // namespace

void CaptureStep(BattleContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  TAct& u = w.Units[slot];
  const int target = u.CaptureTarget;
  if (target <= 0 || target >= kUnitSlots) return;
  TAct& t = w.Units[target];
  // The base may have been destroyed, or its slot freed, since it was chosen.
  if (t.State != stGround) {
    u.CaptureTarget = 0;
    return;
  }

  const int dist = (t.X + t.HalfWidth) - (u.X + u.HalfWidth);
  u.StickX = Sign(dist);
  if (std::abs(dist) > kCaptureReach) return;
  const int f = u.Side;
  const int e = t.Side;
  if (e == f || !HasSideRecords(f) || !HasSideRecords(e)) return;
  if (Defended(ctx, target)) return;

  TCamp& captor = w.Camps[f];
  TCamp& loser = w.Camps[e];
  // The records that list the base as an enemy before and after.
  TCamp& listedBefore = w.Camps[ListingSide(e)];
  TCamp& listedAfter = w.Camps[ListingSide(f)];
  const units::TFig& type = ctx.catalogue[std::clamp(t.TypeIndex, 0, units::kCatalogueSlots - 1)];

  if (t.Factors.has(TActFactor::Target)) {
    t.Factors.remove(TActFactor::Target);
    listedBefore.EnemyTargets.remove(target);
    --loser.TargetsAlive;
  }

  const char* place = common::N_("地上施設");
  bool blink = false;
  if (type.TypeFlags.has(TypeFlag::Runway)) {
    place = common::N_("飛行場");
  } else {
    if (type.TypeFlags.has(TypeFlag::Command)) {
      place = common::N_("司令部");
      blink = true;
      if (listedBefore.EnemyCommand.contains(target)) {
        MoveMember(&TCamp::EnemyCommand, listedBefore, listedAfter, target);
        // The totals move with it, so that no side counts more alive
        // headquarters than it ever had.
        --loser.CommandAlive;
        --loser.CommandTotal;
        ++captor.CommandAlive;
        ++captor.CommandTotal;
      }
    }
    if (listedBefore.EnemyWaterStructures.contains(target)) {
      MoveMember(&TCamp::EnemyWaterStructures, listedBefore, listedAfter, target);
      --loser.WaterStructuresAlive;
      --loser.WaterStructuresTotal;
      ++captor.WaterStructuresAlive;
      ++captor.WaterStructuresTotal;
    }
    MoveMember(&TCamp::EnemyGround, listedBefore, listedAfter, target);
    --loser.GroundAlive;
    --loser.GroundTotal;
    --loser.Fielded;
    ++captor.GroundAlive;
    ++captor.GroundTotal;
    ++captor.Fielded;
  }
  const common::LocalText message{common::N_("{0}陸上部隊、{1}を占領！"), {captor.SideName, place}};
  const int colour = w.Camps[ListingSide(f)].SideColor;

  t.Side = f;
  t.HostileToPlayer = f > 0 && f != kPlayerSide ? 1 : 0;
  ctx.view.ShowSideLabel(target, f == kPlayerSide ? kFriendLabel : kEnemyLabel);
  ctx.view.ChooseRadarMark(target);
  ctx.steps.CheckWinorLose();
  if (f > 0) NewMessage(ctx.world, message, colour, blink);

  for (TAct& other : w.Units) {
    if (other.TargetUnit == target) other.TargetLocked = 0;
    if (other.CaptureTarget == target) other.CaptureTarget = 0;
  }
}

void CheckDestination(BattleContext& ctx, int slot) {
  if (slot < 0 || slot >= kUnitSlots) return;
  World& w = ctx.world;
  const TAct& u = w.Units[slot];
  if (!HasSideRecords(u.Side)) return;
  TCamp& camp = w.Camps[u.Side];
  const int from = u.X - u.Vx / 100;
  const int low = std::min(from, u.X);
  const int high = std::max(from, u.X);
  const int last = std::min(w.HighestUnit, kUnitSlots - 1);
  for (int j = 0; j <= last; ++j) {
    const TAct& d = w.Units[j];
    if (!d.Factors.has(TActFactor::Destination)) continue;
    const int centre = d.X + d.HalfWidth;
    if (centre < low || centre > high) continue;
    camp.DestinationReached = 1;
    ctx.steps.CheckWinorLose();
  }
}

}  // namespace avn::world
