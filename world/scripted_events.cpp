#include "world/scripted_events.h"

#include "common/text_catalogue.h"

namespace avn::world {

namespace {

constexpr int kEvacuationEvent = 1;
// Side 1's units are listed in side 2's record.
constexpr int kSide1Sets = 2;
constexpr int kLime = 65280;
// How far behind and ahead of where it stood a rear-guard unit may move
// once it makes its stand.
constexpr int kStandBehind = 320;
constexpr int kStandAhead = 10;

void MakeStand(TAct& u) {
  u.AIFactors.remove(TAIFactor::Escaper);
  u.Factors.remove(TActFactor::UnDoneUE);
  u.ZoneLeft = u.X - kStandBehind;
  u.ZoneRight = u.X + kStandAhead;
}

// The unit goes aboard: off the field, yet neither lost nor escaped, so
// its side's totals keep it.
void Board(BattleContext& ctx, int slot) {
  World& w = ctx.world;
  if (w.EventState == kEvacuationNotStarted) NewMessage2(w, common::N_("仏軍後衛部隊、乗船開始！"));
  w.EventState = kEvacuationBoarding;
  TAct& u = w.Units[static_cast<std::size_t>(slot)];
  u.Factors.remove(TActFactor::UnDoneUE);
  u.State = stHeld;
  // The update skips held units, so the picture is no longer drawn; its
  // marks are hidden here.
  ctx.view.HideUnitMarks(slot);
  // Nothing may aim at it any more. It leaves the class sets under
  // EnemyGround with it, since those stay within EnemyGround; it stays a
  // Target, so the convoy does not count as wiped out while it is aboard.
  TCamp& listing = w.Camps[kSide1Sets];
  for (UnitSet* set : {&listing.EnemyGround, &listing.EnemyVehicles, &listing.EnemyShips,
                       &listing.EnemyWaterStructures, &listing.EnemyCommand}) {
    set->remove(slot);
  }
}

}  // namespace

void RunMissionEvents(BattleContext& ctx) {
  if (ctx.mission.EventNumber == kEvacuationEvent) EvacuationScript(ctx);
}

void EvacuationScript(BattleContext& ctx) {
  World& w = ctx.world;
  if (w.EventState == kEvacuationConvoyLost) return;
  if (w.Camps[kSide1Sets].EnemyTargets.empty() && w.Camps[kPlayerSide].TargetsEscaped == 0) {
    w.EventState = kEvacuationConvoyLost;
    NewMessage(w, common::N_("輸送船団第三陣、全滅！"), kLime, true);
  }
  for (int i = 0; i <= w.HighestUnit && i < kUnitSlots; ++i) {
    TAct& u = w.Units[static_cast<std::size_t>(i)];
    if (!u.Factors.has(TActFactor::UnDoneUE)) continue;
    if (w.EventState == kEvacuationConvoyLost) {
      MakeStand(u);
    } else if (u.Vx == 0 && u.State == stGround) {
      // Only a vehicle still in service boards: a burning or finished
      // wreck stopped too, but must go on to count as destroyed.
      Board(ctx, i);
    }
  }
}

}  // namespace avn::world
