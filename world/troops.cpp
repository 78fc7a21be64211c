#include "world/troops.h"

#include <algorithm>

#include "common/text_catalogue.h"

namespace avn::world {

namespace {

constexpr int kLandingColour = 0x00FF00;
constexpr int kSoundLanding = 19;
constexpr int kSoundParatroops = 20;
constexpr int kDropSpreadY = 30;

int WidthOf(const units::UnitCatalogue& catalogue, const TAct& u) {
  return TypeOf(catalogue, u).Width;
}

// The carried unit leaves the carrier and the side's waiting lists; `place`
// puts it in the battle, after which it is activated. Activation counts it
// as fielded (and as a target) once more, so those counts are taken back.
template <typename Place>
void Unload(BattleContext& ctx, int carrier, Place&& place) {
  World& w = ctx.world;
  const int side = w.Units[carrier].Side;
  TCamp* own = HasSideRecords(side) ? &w.Camps[side] : nullptr;
  TCamp* listing = HasSideRecords(side) ? &w.Camps[ListingSide(side)] : nullptr;
  ActivationContext activation = ActivationOf(ctx);
  int c = 0;
  for (int i = 0; i < kUnitSlots; ++i) {
    if (!w.Units[carrier].Carried.contains(i)) continue;
    w.Units[carrier].Carried.remove(i);
    // Mission data may name the carrier or the player among the troops.
    if (i == carrier || i == 0) continue;
    TAct& u = w.Units[i];
    if (listing) {
      listing->EnemyAboard.remove(i);
      listing->EnemyWaiting.remove(i);
    }
    if (own) --own->Waiting;
    u.State = stGround;
    place(u, c);
    ActivateUnit(activation, i);
    if (own) {
      if (u.Factors.has(TActFactor::Target)) {
        --own->TargetsAlive;
        --own->TargetsTotal;
      }
      --own->Fielded;
    }
    ++c;
  }
}

std::string SideNameOf(const World& w, int side) {
  return HasSideRecords(side) ? w.Camps[side].SideName : std::string();
}

}  // namespace

void LandTroops(BattleContext& ctx, int ship) {
  if (ship < 0 || ship >= kUnitSlots) return;
  World& w = ctx.world;
  const TAct& s = w.Units[ship];
  NewMessage(w,
             common::LocalText{common::N_("{0}輸送船、陸上部隊を揚陸!"), {SideNameOf(w, s.Side)}},
             kLandingColour, true);
  ctx.view.PlaySound(kSoundLanding);
  const int bow = s.TypeIndex >= 0 && s.TypeIndex < units::kCatalogueSlots
                      ? BowX(s, ctx.catalogue[s.TypeIndex])
                      : s.X;
  const int facing = s.Facing;
  Unload(ctx, ship, [&](TAct& u, int c) {
    u.X = bow + facing * (WidthOf(ctx.catalogue, u) * c + kLandingGap);
  });
}

void DropParatroops(BattleContext& ctx, int transport) {
  if (transport < 0 || transport >= kUnitSlots) return;
  World& w = ctx.world;
  const TAct& t = w.Units[transport];
  NewMessage(w,
             common::LocalText{common::N_("{0}輸送機、空挺部隊を降下!"), {SideNameOf(w, t.Side)}},
             kLandingColour, true);
  ctx.view.PlaySound(kSoundParatroops);
  const int left = t.X;
  const int top = t.Y;
  const int span = std::max(2 * t.HalfWidth, 1);
  Unload(ctx, transport, [&](TAct& u, int) {
    u.X = left + ctx.rng.below(span);
    u.Y = top + ctx.rng.below(kDropSpreadY) - kDropSpreadY / 2;
  });
}

}  // namespace avn::world
