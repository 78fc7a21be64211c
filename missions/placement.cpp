/*
 * Places mission units into the world's unit slots: single types, counted copies, named bases and
 * fleets, procedural rows of houses, city blocks, factories and high-rises, random trees, carried
 * troops and bridges. Placer keeps the world, catalogue, terrain and random source it was built
 * with, and sends each problem to its report sink, carrying on where it can. PlaceOneUnit claims a
 * free slot; PlaceUnits adds side, wave, skill, spacing and factor checks on top, and the set and
 * row builders go through it. SeatOnBases and SeatInTrenches then pass over the units already
 * placed to tie aircraft to airfields and ground units to trenches. RelocateToTerrain moves units
 * that stand on the wrong kind of ground.
 */
#include "missions/placement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/text_catalogue.h"
#include "missions/factor_names.h"

namespace avn::missions {

namespace {

using common::N_;
using units::TFig;
using units::TypeFlag;
using world::ActFactorSet;
using world::AIFactorSet;
using world::TAct;
using world::TActFactor;
using world::TAIFactor;

// Ground lines: the foot of a surface unit and the centre of an aircraft on
// a runway or a carrier deck.
constexpr int kSurfaceFoot = 461;
// SeatOnBases uses these two as the line of the aircraft's centre, subtracting half the picture
// height to get its Y.
constexpr int kRunwayCentre = 451;
constexpr int kDeckCentre = 439;
// Half width of the stretch a trench unit with Target or StandInLine keeps to.
constexpr int kHoldHalfZone = 320;
// Random tree placement gives up after this many draws for one set.
constexpr int kMaxTreeDraws = 10000;

// Factors every class may carry.
constexpr ActFactorSet kAnyClassFactors{TActFactor::runout, TActFactor::SpreadFormation,
                                        TActFactor::UnDoneUE, TActFactor::Neutral,
                                        TActFactor::PassingBridge};

// Structures and fixed guns get these on top of kAnyClassFactors; AllowedFor gives them no AI
// factors at all.
constexpr ActFactorSet kStructureFactors{
    TActFactor::Nogun,   TActFactor::InVulnerable, TActFactor::Destination,
    TActFactor::Target,  TActFactor::StandInLine,  TActFactor::HalfHP,
    TActFactor::QuartHP, TActFactor::AlreadyDead,  TActFactor::HalfDead};

// Bombers and both kinds of fighter share this list; the classes differ only in their AI sets.
constexpr ActFactorSet kAircraftFactors{
    TActFactor::Nogun,        TActFactor::Nobomb,      TActFactor::InitOnBase,
    TActFactor::LessFuel,     TActFactor::HaveTorpedo, TActFactor::HaveRocket,
    TActFactor::HaveRPack,    TActFactor::GoDestined,  TActFactor::CinematicStar,
    TActFactor::InVulnerable, TActFactor::Destination, TActFactor::Target,
    TActFactor::StandInLine,  TActFactor::HalfHP,      TActFactor::QuartHP,
    TActFactor::AlreadyDead,  TActFactor::HalfDead};

// Both fighter AI sets are built from this one by Union, so a factor added here reaches fighters
// too.
constexpr AIFactorSet kBomberAI{TAIFactor::EID,
                                TAIFactor::PinPointBomb,
                                TAIFactor::TouchDown,
                                TAIFactor::BombMobileEnemy,
                                TAIFactor::BombStillEnemy,
                                TAIFactor::BombNavalEnemy,
                                TAIFactor::BombLandEnemy,
                                TAIFactor::BombTargetenemy,
                                TAIFactor::Escaper,
                                TAIFactor::EIE,
                                TAIFactor::freeze,
                                TAIFactor::GoLeft,
                                TAIFactor::GoRight,
                                TAIFactor::Noshot};

// Ships take this list as it is; other surface units add InitOnTrench, Embark and AirBorne to it.
constexpr ActFactorSet kShipFactors{
    TActFactor::Nogun,         TActFactor::GreatGeneral, TActFactor::GoDestined,
    TActFactor::CinematicStar, TActFactor::InVulnerable, TActFactor::Destination,
    TActFactor::Target,        TActFactor::StandInLine,  TActFactor::HalfHP,
    TActFactor::QuartHP,       TActFactor::AlreadyDead,  TActFactor::HalfDead};

constexpr AIFactorSet kShipAI{TAIFactor::BombMobileEnemy, TAIFactor::BombStillEnemy,
                              TAIFactor::BombNavalEnemy,  TAIFactor::BombLandEnemy,
                              TAIFactor::BombTargetenemy, TAIFactor::Escaper,
                              TAIFactor::ZoneDefense,     TAIFactor::ActiveDefense,
                              TAIFactor::NoTargNoMove,    TAIFactor::EIE,
                              TAIFactor::freeze,          TAIFactor::GoLeft,
                              TAIFactor::GoRight,         TAIFactor::Noshot};

// Takes the set by value so a constexpr set can be extended without touching it; adding an element
// already present changes nothing.
template <typename E>
common::FlagSet<E> Union(common::FlagSet<E> a, std::initializer_list<E> more) {
  for (E e : more) a.add(e);
  return a;
}

// Returns the members of set that allowed lacks; only bits 0 to 31 are looked at, and
// CheckUnitFactors reports what this returns.
template <typename E>
common::FlagSet<E> Outside(common::FlagSet<E> set, common::FlagSet<E> allowed) {
  common::FlagSet<E> out;
  for (int bit = 0; bit < 32; ++bit) {
    const E e = static_cast<E>(bit);
    if (set.has(e) && !allowed.has(e)) out.add(e);
  }
  return out;
}

struct AllowedFactors {
  ActFactorSet factors;
  AIFactorSet ai;
};

// Move classes not listed fall to default with empty sets, so such a unit may carry only
// kAnyClassFactors and any AI factor it has is reported.
AllowedFactors AllowedFor(const TFig& t) {
  AllowedFactors a;
  switch (t.MoveClass) {
    case units::kMoveStructure:
    case units::kMoveFixedGun: a = {kStructureFactors, {}}; break;
    case units::kMoveBomber: a = {kAircraftFactors, kBomberAI}; break;
    case units::kMoveFighter:
      // Attacker fighters get three extra AI factors, other fighters seven; ICOnly, PreferDF,
      // NoStrafe and Berserker are left to the non-attackers.
      if (t.TypeFlags.has(TypeFlag::Attacker)) {
        a = {kAircraftFactors,
             Union(kBomberAI, {TAIFactor::PreferGA, TAIFactor::BombAbout, TAIFactor::Kamikaze})};
      } else {
        a = {kAircraftFactors,
             Union(kBomberAI, {TAIFactor::ICOnly, TAIFactor::PreferDF, TAIFactor::PreferGA,
                               TAIFactor::NoStrafe, TAIFactor::BombAbout, TAIFactor::Kamikaze,
                               TAIFactor::Berserker})};
      }
      break;
    case units::kMoveSurface:
      if (t.TypeFlags.has(TypeFlag::Ship)) {
        a = {kShipFactors, kShipAI};
      } else {
        a = {Union(kShipFactors,
                   {TActFactor::InitOnTrench, TActFactor::Embark, TActFactor::AirBorne}),
             Union(kShipAI, {TAIFactor::Occupy})};
      }
      break;
    default: break;
  }
  // Added after the switch so every class, the default one included, allows these.
  a.factors |= kAnyClassFactors;
  return a;
}

// One member of a named set: a type, how many, and where from the set's x.
struct SetMember {
  const char* type;
  int count;
  int dx;
  bool inLine = false;   // the entry's factors plus StandInLine
  bool neutral = false;  // placed for side 0
};

struct NamedSet {
  std::string_view name;
  bool fleet;  // fleets pass the entry's AI factors on; bases place none
  std::span<const SetMember> members;
};

// Each dx is added to the x given to PlaceSet, and members are placed in table order, so earlier
// members take lower free slots.
constexpr SetMember kMiniBase[] = {{"AirPort", 1, 0}, {"WatchTower", 1, -70}, {"Hanger", 1, 250}};
constexpr SetMember kMiniBase2[] = {
    {"AirPort", 1, 0},         {"WatchTower", 1, -60},        {"Hanger", 1, -120},
    {"Barrack", 3, 250, true}, {"tree3", 5, 220, true, true}, {"tree4", 4, -130, true, true}};
constexpr SetMember kModBase[] = {{"AirPort", 1, 0},  {"HQ2", 1, -150},     {"WatchTower", 1, -80},
                                  {"Hanger", 1, 250}, {"Barrack2", 1, 300}, {"Barrack2", 1, 364}};
constexpr SetMember kModBase2[] = {{"AirPort", 1, 0},
                                   {"HQ2", 1, 250},
                                   {"WatchTower2", 1, -65},
                                   {"Hanger", 2, -165, true},
                                   {"Barrack2", 2, 320, true}};
constexpr SetMember kLargeBase[] = {{"AirPort", 1, 0},           {"Hanger", 2, 250, true},
                                    {"Barrack2", 2, 400, true},  {"AAC", 1, 360, true},
                                    {"WatchTower2", 1, 535},     {"HQ3", 1, -120},
                                    {"Barrack2", 3, -305, true}, {"WatchTower2", 1, -355}};
constexpr SetMember kSupplyBase[] = {{"SupplyCenter", 1, 0},
                                     {"GasTank", 2, -138, true},
                                     {"Box", 1, -36, true},
                                     {"GasTank", 2, 90, true},
                                     {"Box", 1, 52, true}};
constexpr SetMember kArmyBase[] = {{"HQ", 1, 0},
                                   {"WatchTower", 1, -60},
                                   {"Barrack", 2, -170, true},
                                   {"Barrack", 3, 75, true},
                                   {"Box", 2, 210, true},
                                   {"tree3", 2, 280, true, true},
                                   {"tree3", 2, -220, true, true},
                                   {"tree4", 3, -80, true, true}};
constexpr SetMember kArmyBase2[] = {{"HQ2", 1, 0},         {"WatchTower", 1, 80},
                                    {"Box", 2, 130, true}, {"SupplyCenter", 1, 210},
                                    {"GasTank", 1, 268},   {"Barrack2", 2, 310, true},
                                    {"AAC", 1, -50},       {"Barrack2", 3, -245, true}};
constexpr SetMember kTaskForce1[] = {
    {"Carrier", 1, 0}, {"Destroyer", 1, -180}, {"Destroyer", 1, 330}};
constexpr SetMember kTaskForce2[] = {
    {"Carrier", 2, 0}, {"Destroyer", 1, -200}, {"Destroyer", 1, 700}};
constexpr SetMember kTaskForce3[] = {
    {"AACruiser", 1, 0},  {"Carrier", 1, -250},   {"Carrier", 1, 210},  {"LCarrier", 1, -480},
    {"LCarrier", 1, 470}, {"Destroyer", 2, -870}, {"Destroyer", 2, 720}};
constexpr SetMember kTaskForce4[] = {
    {"LCarrier", 2, 0}, {"Destroyer", 1, -200}, {"Destroyer", 1, 500}};
constexpr SetMember kBattleForce1[] = {
    {"Destroyer", 2, 0, true}, {"TBoat", 3, -400}, {"TBoat", 3, 320}};
constexpr SetMember kBattleForce2[] = {
    {"Cruiser", 2, 0, true}, {"Destroyer", 2, -420}, {"Destroyer", 2, 420}};
constexpr SetMember kBattleForce3[] = {
    {"BattleShip", 2, 0, true}, {"Cruiser", 2, -480}, {"Cruiser", 2, 560}};

// PlaceSet compares names with SameTypeName and uses the first match; names not found here go on
// to the row sets.
constexpr NamedSet kNamedSets[] = {
    {"minibase", false, kMiniBase},        {"minibase2", false, kMiniBase2},
    {"modbase", false, kModBase},          {"modbase2", false, kModBase2},
    {"largebase", false, kLargeBase},      {"supplybase", false, kSupplyBase},
    {"armybase", false, kArmyBase},        {"armybase2", false, kArmyBase2},
    {"taskforce1", true, kTaskForce1},     {"taskforce2", true, kTaskForce2},
    {"taskforce3", true, kTaskForce3},     {"taskforce4", true, kTaskForce4},
    {"battleforce1", true, kBattleForce1}, {"battleforce2", true, kBattleForce2},
    {"battleforce3", true, kBattleForce3},
};

// RightTerrain uses this to decide whether a unit needs water or land, and RelocateToTerrain to
// pick its message.
bool IsWaterType(const TFig& t) {
  return t.TypeFlags.has(TypeFlag::Ship) || t.TypeFlags.has(TypeFlag::WaterStructure);
}

// A base for SeatOnBases and SeatInTrenches: where units may stand on it
// and who has been given a place there, in slot order.
struct Base {
  int slot = 0;
  // left and right bound the stretch SpreadOnBases lays seated units along; left is also the point
  // ChooseBase measures distance from.
  int left = 0;
  int right = 0;
  int side = 0;
  bool ship = false;
  // Slots in the order they were assigned, which is the order SpreadOnBases lines them up from
  // left to right.
  std::vector<int> seated;
};

// The base of the unit's side nearest to x, each unit already given to a
// base making it look farther away; the first base wins ties.
Base* ChooseBase(std::vector<Base>& bases, int side, int x) {
  // The score is the larger of the distance to left and 2 × seated³; a base holding 3 units scores
  // at least 54, so a unit 40 from it goes to an empty base 50 away instead (54 against 50).
  Base* best = nullptr;
  long long bestScore = 0;
  for (Base& b : bases) {
    if (b.side != side) continue;
    const long long assigned = static_cast<long long>(b.seated.size());
    const long long score = std::max(std::llabs(static_cast<long long>(x) - b.left),
                                     2 * assigned * assigned * assigned);
    // Only a strictly lower score replaces the best, which keeps the first base on ties; with no
    // base of the unit's side the result is null.
    if (!best || score < bestScore) {
      best = &b;
      bestScore = score;
    }
  }
  return best;
}

// Spreads each base's units evenly along it.
void SpreadOnBases(std::vector<Base>& bases, world::World& w) {
  for (const Base& b : bases) {
    const int n = static_cast<int>(b.seated.size());
    for (int k = 0; k < n; ++k) {
      // The division comes before the multiplication: left 100, right 300 and 3 units give 200 / 4
      // = 50, so X becomes 150, 200 and 250.
      w.Units[b.seated[k]].X = b.left + (b.right - b.left) / (n + 1) * (k + 1);
    }
  }
}

}  // namespace

// The report sink is moved in; an empty sink silences the messages guarded by if (report_).
Placer::Placer(world::World& world, const units::UnitCatalogue& catalogue, terrain::MapTerrain& terrain,
               common::Rng& rng, terrain::MissionErrorSink report)
    : world_(world),
      catalogue_(catalogue),
      terrain_(terrain),
      rng_(rng),
      report_(std::move(report)) {}

// A type index outside the catalogue gives a value-initialised TFig, so callers can read type
// fields for any slot without indexing past the catalogue.
const TFig& Placer::TypeOf(int slot) const {
  static const TFig kNoType{};
  const int t = world_.Units[slot].TypeIndex;
  if (t < 0 || t >= units::kCatalogueSlots) return kNoType;
  return catalogue_[t];
}

// Scans from slot 0, so lower slots fill first; when none is free the message goes out only once
// per Placer, through fullReported_.
int Placer::FindFreeSlot() {
  for (int s = 0; s < world::kUnitSlots; ++s) {
    if (world::IsEmptySlot(world_.Units[s])) return s;
  }
  if (!fullReported_) {
    fullReported_ = true;
    if (report_) report_(N_("ユニット数が許容量(255個)を越えています"));
  }
  return kNoSlot;
}

// Returns kNoSlot for an unknown type name or a full world; only type, name and state are set
// here, and every other field is left to the caller.
int Placer::PlaceOneUnit(std::string_view typeName) {
  const int type = units::FindUnitType(catalogue_, typeName, report_);
  if (type == units::NoType) return kNoSlot;
  const int s = FindFreeSlot();
  if (s == kNoSlot) return kNoSlot;
  TAct& u = world_.Units[s];
  const TFig& t = catalogue_[type];
  u.TypeIndex = type;
  u.Name = t.Name;
  // This relies on every flying class having a move class number no higher than kMoveBomber.
  u.State = t.MoveClass <= units::kMoveBomber ? world::stFlying : world::stGround;
  return s;
}

// Places count copies at x, x + d, x + 2d and so on, and stops at the first copy that finds no
// free slot.
void Placer::PlaceUnits(std::string_view typeName, int count, AIFactorSet ai, ActFactorSet factors,
                        int x) {
  if (count <= 0) return;
  const int type = units::FindUnitType(catalogue_, typeName, report_);
  if (type == units::NoType) return;
  const TFig& t = catalogue_[type];
  for (int i = 0; i < count; ++i) {
    // Passing the catalogue's own name makes every copy carry the catalogue spelling, whatever
    // case the caller used.
    const int s = PlaceOneUnit(t.Name);
    if (s == kNoSlot) return;
    TAct& u = world_.Units[s];
    u.Factors = factors;
    u.AIFactors = ai;
    // A Neutral factor puts the unit on side 0 whatever PlacementSide is.
    u.Side = factors.has(TActFactor::Neutral) ? 0 : world_.PlacementSide;
    // Structures always join wave 1; every other class takes the current placement wave.
    u.Wave =
        static_cast<std::uint8_t>(t.MoveClass == units::kMoveStructure ? 1 : world_.PlacementWave);
    u.Skill = world_.PlacementLevel;
    // Only transports get a drop point, scattered around PlacementDropX by rng_.below(64) less 32;
    // all others keep 0.
    u.DropX =
        t.TypeFlags.has(TypeFlag::Transport) ? world_.PlacementDropX - 32 + rng_.below(64) : 0;

    // With 3 flying copies of width 40, d = min(320 / 4, 120) = 80; on the ground, width 40 gives
    // min(140, 80) = 80 and width 200 gives min(300, 400) = 300.
    int d = u.State == world::stFlying ? std::min(320 / (count + 1), 3 * t.Width)
                                       : std::min(t.Width + 100, 2 * t.Width);
    // StandInLine overrides both cases with a tight line of width plus 5.
    if (u.Factors.has(TActFactor::StandInLine)) d = t.Width + 5;

    // HalfDead adds one of the three fates at random; when AlreadyDead is drawn, the block below
    // turns the unit into a wreck.
    if (u.Factors.has(TActFactor::HalfDead)) {
      static constexpr TActFactor kFates[] = {TActFactor::HalfHP, TActFactor::QuartHP,
                                              TActFactor::AlreadyDead};
      u.Factors.add(kFates[rng_.below(3)]);
    }
    // A dead unit gets no hit points, an empty state and a shown wreck resting on the surface
    // line, so later passes that skip stEmpty, such as SeatOnBases, leave it alone.
    if (u.Factors.has(TActFactor::AlreadyDead)) {
      u.HitPoints = 0;
      u.State = world::stEmpty;
      u.WreckShown = 1;
      u.Y = kSurfaceFoot - t.Height;
    }
    // Target from the camp's list and SpreadFormation for more than 4 bombers are both added
    // before CheckUnitFactors, so they are checked like the entry's own factors.
    MarkFriendTargets(s);
    if (count > 4 && t.MoveClass == units::kMoveBomber) u.Factors.add(TActFactor::SpreadFormation);
    CheckUnitFactors(s);
    u.X = x + d * i;
  }
}

void Placer::MarkFriendTargets(int slot) {
  TAct& u = world_.Units[slot];
  // Sides without a camp record get no friend targets.
  if (u.Side < 0 || u.Side >= world::kSideRecords) return;
  const TFig& t = TypeOf(slot);
  for (std::string& target : world_.Camps[u.Side].FriendTargets) {
    // No sink is passed here, so a target name the catalogue lacks is cleared from the camp's own
    // list without a message, and that change outlasts this unit.
    if (units::FindUnitType(catalogue_, target) == units::NoType) {
      target.clear();
    } else if (units::SameTypeName(target, t.Name)) {
      u.Factors.add(TActFactor::Target);
    }
  }
}

// Invalid factors are reported in one message but stay set; only HaveTorpedo on a type that can't
// carry torpedoes is removed.
void Placer::CheckUnitFactors(int slot) {
  TAct& u = world_.Units[slot];
  const TFig& t = TypeOf(slot);
  const AllowedFactors allowed = AllowedFor(t);
  const ActFactorSet badFactors = Outside(u.Factors, allowed.factors);
  const AIFactorSet badAI = Outside(u.AIFactors, allowed.ai);
  if ((!badFactors.empty() || !badAI.empty()) && report_) {
    report_(common::LocalText{N_("以下のファクターは、指定のユニットには無効です{0}"),
                              {FactorSetText(badFactors) + FactorSetText(badAI)}});
  }
  if (u.Factors.has(TActFactor::HaveTorpedo) && !t.TypeFlags.has(TypeFlag::TorpedoCapable)) {
    if (report_) report_(N_("指定のユニットは魚雷を装備できません"));
    u.Factors.remove(TActFactor::HaveTorpedo);
  }
  // Without a message, CinematicStar wins over GreatGeneral.
  if (u.Factors.has(TActFactor::GreatGeneral) && u.Factors.has(TActFactor::CinematicStar)) {
    u.Factors.remove(TActFactor::GreatGeneral);
  }
}

void Placer::PlaceEmbarked(std::string_view typeName, int count, AIFactorSet ai,
                           ActFactorSet factors) {
  PlaceCarried(typeName, count, ai, factors, false);
}

void Placer::PlaceAirborne(std::string_view typeName, int count, AIFactorSet ai,
                           ActFactorSet factors) {
  PlaceCarried(typeName, count, ai, factors, true);
}

// Paratroops ride units flagged Transport and gain AirBorne; the others ride units flagged
// TroopCarrier and gain Embark.
void Placer::PlaceCarried(std::string_view typeName, int count, AIFactorSet ai,
                          ActFactorSet factors, bool paratroops) {
  if (count <= 0) return;
  const int side = world_.PlacementSide;
  const TypeFlag carrierFlag = paratroops ? TypeFlag::Transport : TypeFlag::TroopCarrier;
  // Carriers are collected before any unit is placed, so the units added below never change the
  // list being walked.
  std::array<int, world::kUnitSlots> carriers{};
  int carrierCount = 0;
  for (int s = 0; s < world::kUnitSlots; ++s) {
    const TAct& c = world_.Units[s];
    // Only carriers of the current side with a State above 0 count.
    if (c.State > 0 && c.Side == side && TypeOf(s).TypeFlags.has(carrierFlag)) {
      carriers[carrierCount++] = s;
    }
  }
  if (carrierCount == 0) {
    if (report_) {
      report_(paratroops
                  ? N_("空挺部隊に指定されたユニットがありましたが、輸送機が設定されていません")
                  : N_("積載指定ユニットがありましたが、輸送船が設定されていません"));
    }
    return;
  }

  const int type = units::FindUnitType(catalogue_, typeName, report_);
  if (type == units::NoType) return;
  const TFig& t = catalogue_[type];
  // A refused type is told once for the whole entry rather than once per
  // seat, and nothing of it is placed.
  const bool infantry = t.TypeFlags.has(TypeFlag::Infantry);
  // Paratroops must be infantry; embarked troops may be infantry or vehicles.
  const bool accepted = paratroops ? infantry : infantry || t.TypeFlags.has(TypeFlag::Vehicle);
  if (!accepted) {
    if (report_) {
      report_(paratroops ? N_("空挺部隊に指定できるのは歩兵ユニットのみです")
                         : N_("積載指定できるのは車両または歩兵ユニットのみです"));
    }
    return;
  }

  ActFactorSet carriedFactors = factors;
  carriedFactors.add(paratroops ? TActFactor::AirBorne : TActFactor::Embark);
  // Every carrier gets its own count units: 3 carriers and a count of 2 place 6 units.
  for (int k = 0; k < carrierCount; ++k) {
    TAct& carrier = world_.Units[carriers[k]];
    for (int i = 0; i < count; ++i) {
      const int s = PlaceOneUnit(t.Name);
      if (s == kNoSlot) return;
      TAct& u = world_.Units[s];
      u.Side = side;
      u.Wave = 1;
      u.Skill = world_.PlacementLevel;
      // Carried units are held at the carrier's X with no drop point, and their slot is added to
      // the carrier's Carried set.
      u.State = world::stHeld;
      u.Factors = carriedFactors;
      u.AIFactors = ai;
      u.X = carrier.X;
      u.DropX = 0;
      carrier.Carried.add(s);
      // A side without camp records still gets its units placed and carried; only the tallies
      // below are skipped.
      if (!world::HasSideRecords(side)) continue;
      world::TCamp& own = world_.Camps[side];
      // The enemy aboard and waiting lists live on the record of ListingSide(side), while the
      // waiting, fielded and target counts go on the side's own record.
      world::TCamp& listing = world_.Camps[world::ListingSide(side)];
      listing.EnemyAboard.add(s);
      listing.EnemyWaiting.add(s);
      ++own.Waiting;
      ++own.Fielded;
      // Only a Target given in the entry's factors is tallied, since MarkFriendTargets and
      // CheckUnitFactors are not run for carried units.
      if (u.Factors.has(TActFactor::Target)) {
        ++own.TargetsTotal;
        ++own.TargetsAlive;
      }
    }
  }
}

// A neutral member is placed with PlacementSide set to 0 for the call and restored afterwards,
// which covers members that lack the Neutral factor.
void Placer::PlaceMember(std::string_view typeName, int count, AIFactorSet ai, ActFactorSet factors,
                         int x, bool neutral) {
  if (!neutral) {
    PlaceUnits(typeName, count, ai, factors, x);
    return;
  }
  const int side = world_.PlacementSide;
  world_.PlacementSide = 0;
  PlaceUnits(typeName, count, ai, factors, x);
  world_.PlacementSide = side;
}

// Named sets are tried first, then the row sets; false is returned only for an unknown name, after
// it is reported.
bool Placer::PlaceSet(std::string_view setName, int x, int count, AIFactorSet ai,
                      ActFactorSet factors) {
  for (const NamedSet& set : kNamedSets) {
    if (!units::SameTypeName(setName, set.name)) continue;
    for (const SetMember& m : set.members) {
      ActFactorSet f = factors;
      // Members marked inLine get StandInLine, which gives them the tight spacing in PlaceUnits.
      if (m.inLine) f.add(TActFactor::StandInLine);
      // Named set members use their own counts, so count matters only to the row sets; bases pass
      // no AI factors.
      PlaceMember(m.type, m.count, set.fleet ? ai : AIFactorSet{}, f, x + m.dx, m.neutral);
    }
    return true;
  }
  if (units::SameTypeName(setName, "shouse") || units::SameTypeName(setName, "jhouse") ||
      units::SameTypeName(setName, "ehouse")) {
    PlaceHouseRow(setName, x, count, factors);
  } else if (units::SameTypeName(setName, "city")) {
    PlaceCityRow(x, count, factors);
  } else if (units::SameTypeName(setName, "factory")) {
    PlaceFactoryRow(x, count, factors);
  } else if (units::SameTypeName(setName, "highrise")) {
    PlaceHighRiseRow(x, count, factors);
  } else if (units::SameTypeName(setName, "randomtree")) {
    // Random trees ignore x and factors and spread over the whole map.
    PlaceRandomTrees(count, false);
  } else if (units::SameTypeName(setName, "randomtree2")) {
    PlaceRandomTrees(count, true);
  } else {
    if (report_) {
      report_(common::LocalText{N_("セット名認識エラー:{0}\rスペルを確認してください。"),
                                {std::string(setName)}});
    }
    return false;
  }
  return true;
}

// Returns the type's width so the row can move on; for an unknown type it returns 0, and the next
// member goes only the row's gap further.
int Placer::PlaceRowMember(std::string_view typeName, ActFactorSet factors, int x) {
  PlaceUnits(typeName, 1, {}, factors, x);
  const int type = units::FindUnitType(catalogue_, typeName);
  return type == units::NoType ? 0 : catalogue_[type].Width;
}

void Placer::PlaceHouseRow(std::string_view setName, int x, int count, ActFactorSet factors) {
  static constexpr const char* kSHouses[] = {"SHouse1", "SHouse2"};
  static constexpr const char* kJHouses[] = {"Jhouse1", "Jhouse2", "Jhouse3"};
  static constexpr const char* kEHouses[] = {"Ehouse1", "Ehouse2", "Ehouse3"};
  static constexpr const char* kFarms[] = {"Farm1", "Farm2"};
  // Only "shouse" uses tree3 and tree4; "jhouse" and anything else use tree1 and tree2, and every
  // name but "shouse" and "jhouse" gets the Ehouse types.
  const bool western = units::SameTypeName(setName, "shouse");
  const std::span<const char* const> houses = western ? std::span<const char* const>(kSHouses)
                                              : units::SameTypeName(setName, "jhouse")
                                                  ? std::span<const char* const>(kJHouses)
                                                  : std::span<const char* const>(kEHouses);
  ActFactorSet treeFactors = factors;
  // Trees in a row are always neutral.
  treeFactors.add(TActFactor::Neutral);

  int houseCount = 0, farmCount = 0, treeCount = 0;
  for (int place = 0; place < count; ++place) {
    // Shares kept to at most a half of houses, 0.3 of farms and 0.2 of trees.
    for (;;) {
      // A draw whose share is full is thrown away and drawn again; with count 10, houses are taken
      // until there are 6, farms until 4 and trees until 3, which adds up to at least 10, so every
      // place finds a type.
      const int r = rng_.below(10);
      if (r <= 4) {
        if (2 * houseCount > count) continue;
        ++houseCount;
        const char* house = houses[rng_.below(static_cast<int>(houses.size()))];
        // Each member moves x by its width plus a gap of 2.
        x += PlaceRowMember(house, factors, x) + 2;
      } else if (r <= 7) {
        if (10 * farmCount > 3 * count) continue;
        ++farmCount;
        x += PlaceRowMember(kFarms[rng_.below(2)], factors, x) + 2;
      } else {
        if (5 * treeCount > count) continue;
        ++treeCount;
        const int pick = rng_.below(2);
        const char* tree = western ? (pick ? "tree4" : "tree3") : (pick ? "tree2" : "tree1");
        x += PlaceRowMember(tree, treeFactors, x) + 2;
      }
      break;
    }
  }
}

void Placer::PlaceCityRow(int x, int count, ActFactorSet factors) {
  static constexpr const char* kBuildings[] = {"building1", "building2", "building3",
                                               "building4", "building5", "building6"};
  ActFactorSet treeFactors = factors;
  treeFactors.add(TActFactor::Neutral);
  int buildingCount = 0, treeCount = 0;
  bool afterTree = false;
  for (int place = 0; place < count; ++place) {
    // Right after a tree the first draw is always a building.
    int r = rng_.below(afterTree ? 6 : 8);
    for (;;) {
      if (r <= 5) {
        // With count 10, buildings are taken until there are 9 (8000 ≤ 8250, but 9000 > 8250) and
        // trees until 3.
        if (1000 * buildingCount <= 825 * count) {
          ++buildingCount;
          // r picks the building directly, 0 to 5.
          x += PlaceRowMember(kBuildings[r], factors, x) + 2;
          afterTree = false;
          break;
        }
      } else if (5 * treeCount <= count) {
        ++treeCount;
        x += PlaceRowMember(rng_.below(2) ? "tree2" : "tree1", treeFactors, x) + 2;
        afterTree = true;
        break;
      }
      // A retry draws from all eight outcomes, even right after a tree.
      r = rng_.below(8);
    }
  }
}

void Placer::PlaceFactoryRow(int x, int count, ActFactorSet factors) {
  static constexpr const char* kParts[] = {"Factory1", "Factory2", "Factory3", "Factory4"};
  ActFactorSet treeFactors = factors;
  treeFactors.add(TActFactor::Neutral);
  int partCount = 0, treeCount = 0;
  bool afterTree = false;
  for (int place = 0; place < count; ++place) {
    // Values 0 to 7 pick part r / 2, two values each; 8 and 9 mean a tree, and right after a tree
    // only a part can be drawn first.
    int r = rng_.below(afterTree ? 8 : 10);
    for (;;) {
      if (r <= 7) {
        // With count 10, parts are taken until there are 9 and trees until 3.
        if (100 * partCount <= 85 * count) {
          ++partCount;
          // Factory parts stand wall to wall.
          x += PlaceRowMember(kParts[r / 2], factors, x);
          afterTree = false;
          break;
        }
      } else if (5 * treeCount <= count) {
        ++treeCount;
        x += PlaceRowMember(rng_.below(2) ? "tree2" : "tree1", treeFactors, x);
        afterTree = true;
        break;
      }
      r = rng_.below(10);
    }
  }
}

void Placer::PlaceHighRiseRow(int x, int count, ActFactorSet factors) {
  static constexpr const char* kTowers[] = {"HighRise1", "HighRise2", "HighRise3", "HighRise4"};
  const int firstTower = units::FindUnitType(catalogue_, kTowers[0]);
  // The gap is the first tower's width plus 2, or just 2 when that type is missing.
  const int gap = (firstTower == units::NoType ? 0 : catalogue_[firstTower].Width) + 2;
  int placed = 0, gaps = 0;
  bool lastWasGap = false;
  // Only towers count toward count, so gaps come on top: with count 10 at most 3 gaps fit (5 × 2 ≤
  // 10, 5 × 3 > 10).
  while (placed < count) {
    // Never two gaps in a row, and at most a fifth of the row's length.
    const bool gapAllowed = !lastWasGap && 5 * gaps <= count;
    // A draw of 4 means a gap, so it can only come when a gap is allowed.
    const int r = rng_.below(gapAllowed ? 5 : 4);
    if (r < 4) {
      x += PlaceRowMember(kTowers[r], factors, x) + 2;
      ++placed;
      lastWasGap = false;
    } else {
      x += gap;
      ++gaps;
      lastWasGap = true;
    }
  }
}

void Placer::PlaceRandomTrees(int count, bool palms) {
  const int width = terrain_.MapWidth;
  if (width <= 0) return;
  const int step = palms ? 24 : 32;
  // A count of 0 or less takes the map's land sector count for palms, or two thirds of it for
  // other trees.
  const int n =
      count > 0 ? count : (palms ? terrain_.LandSectorCount : terrain_.LandSectorCount * 2 / 3);

  // One flag per x of the map, and a tree's width beyond its right end.
  std::vector<std::uint8_t> occupied(static_cast<std::size_t>(width) + step + 1, 0);
  // Marks from and to inclusive, clipped to the array.
  const auto mark = [&](long long from, long long to) {
    from = std::max(from, 0LL);
    to = std::min(to, static_cast<long long>(occupied.size()) - 1);
    for (long long x = from; x <= to; ++x) occupied[static_cast<std::size_t>(x)] = 1;
  };
  for (int s = 0; s < world::kUnitSlots; ++s) {
    const TAct& u = world_.Units[s];
    // Units off the map are ignored.
    if (world::IsEmptySlot(u) || u.X < 0 || u.X > width) continue;
    const TFig& t = TypeOf(s);
    // Surface units and structures; aircraft may stand among trees.
    if (!palms && u.State > world::stFlying) mark(u.X, static_cast<long long>(u.X) + t.Width);
    if (units::SameTypeName(t.Name, "AirPort")) {
      // An airport blocks 64 to its left and 84 beyond its right end.
      mark(static_cast<long long>(u.X) - 64, static_cast<long long>(u.X) + t.Width + 84);
    }
  }

  const auto ground = [&](int x) {
    const int code = terrain_.CodeAt(x);
    // Ground means a terrain code above kCodeBank that is not kCodeRiver.
    return code > terrain::kCodeBank && code != terrain::kCodeRiver;
  };
  int draws = 0;
  for (int i = 0; i < n; ++i) {
    int x = 0;
    for (;;) {
      // draws is counted over the whole call, not per tree.
      if (++draws > kMaxTreeDraws) {
        if (report_) report_(N_("木のランダム配置を強制終了しました"));
        return;
      }
      // x snaps down to the step grid (width 1000, step 32: a draw of 999 gives 992), and both x
      // and x + step must be free ground.
      x = rng_.below(width) / step * step;
      if (ground(x) && ground(x + step) && !occupied[x] && !occupied[x + step]) break;
    }
    const char* type =
        palms ? (rng_.below(2) == 0 ? "tree4" : "tree3") : (rng_.below(5) < 2 ? "tree2" : "tree1");
    const int s = PlaceOneUnit(type);
    if (s == kNoSlot) return;
    TAct& u = world_.Units[s];
    u.X = x;
    u.State = world::stGround;
    u.Side = 0;
    u.Wave = 1;
    u.Skill = world_.PlacementLevel;
    u.Factors.clear();
    u.AIFactors.clear();
    // Marks one step from x, so the same grid point is never drawn twice.
    mark(x, x + step - 1);
  }
}

void Placer::SeatOnBases() {
  std::vector<Base> bases;
  // Both passes look at slots up to HighestUnit, clamped to the last slot.
  const int highest = std::min(world_.HighestUnit, world::kUnitSlots - 1);
  for (int s = 0; s <= highest; ++s) {
    const TAct& b = world_.Units[s];
    const TFig& t = TypeOf(s);
    // Wrecks and empty slots hold no aircraft.
    if (b.State == world::stEmpty || !t.TypeFlags.has(TypeFlag::Airfield)) continue;
    Base base;
    base.slot = s;
    base.ship = t.TypeFlags.has(TypeFlag::Ship);
    // A land airfield loses 16 at each end and a deck loses 32 at its right end, so units are
    // spread along X + 16 to X + Width − 16 on land and X to X + Width − 32 on a deck.
    base.left = base.ship ? b.X : b.X + 16;
    base.right = base.left + t.Width - 32;
    base.side = b.Side;
    bases.push_back(std::move(base));
  }

  for (int s = 0; s <= highest; ++s) {
    TAct& u = world_.Units[s];
    if (u.State == world::stEmpty || !u.Factors.has(TActFactor::InitOnBase)) continue;
    const int halfPicture = TypeOf(s).Height / 2;
    u.Vx = 0;
    Base* base = ChooseBase(bases, u.Side, u.X);
    // An aircraft with no base of its side is left on the ground at the runway line and seated
    // nowhere.
    if (!base) {
      if (report_) report_(N_("飛行機を配置する適切な飛行場または空母がありません"));
      u.State = world::stGround;
      u.Y = kRunwayCentre - halfPicture;
      continue;
    }
    base->seated.push_back(s);
    // The base lists the aircraft in Carried, and the aircraft keeps the base's slot in
    // CarrierUnit.
    world_.Units[base->slot].Carried.add(s);
    u.CarrierUnit = static_cast<std::int16_t>(base->slot);
    u.State = base->ship ? world::stOnDeck : world::stOnGround;
    u.Y = (base->ship ? kDeckCentre : kRunwayCentre) - halfPicture;
    // A damaged computer aircraft stays parked as an object.
    if (s != 0 && u.Factors.has(TActFactor::HalfDead)) u.State = world::stGround;
  }
  // Spreading runs after every unit is seated, so the spacing on a base depends on its final
  // count.
  SpreadOnBases(bases, world_);
}

void Placer::SeatInTrenches() {
  std::vector<Base> trenches;
  const int highest = std::min(world_.HighestUnit, world::kUnitSlots - 1);
  for (int s = 0; s <= highest; ++s) {
    const TAct& b = world_.Units[s];
    const TFig& t = TypeOf(s);
    if (b.State == world::stEmpty || !t.TypeFlags.has(TypeFlag::IsTrench)) continue;
    Base trench;
    trench.slot = s;
    // Units on a trench are spread from X + 8 to X + Width − 24.
    trench.left = b.X + 8;
    trench.right = b.X + t.Width - 24;
    trench.side = b.Side;
    trenches.push_back(std::move(trench));
  }

  for (int s = 0; s <= highest; ++s) {
    TAct& u = world_.Units[s];
    // Units still held for a later wave or carried stay where they are.
    if (u.State <= world::stEmpty || !u.Factors.has(TActFactor::InitOnTrench)) continue;
    u.Vx = 0;
    Base* trench = ChooseBase(trenches, u.Side, u.X);
    // A unit without a trench of its side still goes to the ground at the surface line, where it
    // stands.
    if (!trench) {
      if (report_) report_(N_("地上物を配置する適切な塹壕がありません"));
    } else {
      trench->seated.push_back(s);
      world_.Units[trench->slot].Carried.add(s);
      u.CarrierUnit = static_cast<std::int16_t>(trench->slot);
    }
    u.State = world::stGround;
    u.Y = kSurfaceFoot - TypeOf(s).Height;
  }
  SpreadOnBases(trenches, world_);

  // Zones are taken from the terrain run at each unit's spread X, so this pass must follow
  // SpreadOnBases.
  for (const Base& trench : trenches) {
    for (int s : trench.seated) {
      TAct& u = world_.Units[s];
      const TFig& t = TypeOf(s);
      const terrain::TerrainRun& run = terrain_.RunAt(u.X);
      u.ZoneLeft = run.First;
      // Taking the width from Last keeps the unit's right edge inside the run.
      u.ZoneRight = run.Last - t.Width;
      if (world::HasSideRecords(u.Side)) {
        const world::TCamp& camp = world_.Camps[u.Side];
        // NoL keeps ZoneLeft at 1 or more; NoR caps ZoneRight at MapWidth − 1.
        if (camp.Escape.has(world::TCampEscFactor::NoL)) u.ZoneLeft = std::max(u.ZoneLeft, 1);
        if (camp.Escape.has(world::TCampEscFactor::NoR)) {
          u.ZoneRight = std::min(u.ZoneRight, terrain_.MapWidth - 1);
        }
      }
      if (u.Factors.has(TActFactor::Target) || u.Factors.has(TActFactor::StandInLine)) {
        // At X 1000 in a run from 200 to 2000 with width 40, the zone becomes 680 to min(1960,
        // 1320) = 1320.
        u.ZoneLeft = std::max(u.ZoneLeft, u.X - kHoldHalfZone);
        u.ZoneRight = std::min(u.ZoneRight, u.X + kHoldHalfZone);
      }
    }
  }
}

bool Placer::RightTerrain(int slot, int x) const {
  const bool water = IsWaterType(TypeOf(slot));
  // True when the code at x is water exactly when the unit is a water type.
  return terrain::IsWaterCode(terrain_.CodeAt(x)) == water;
}

// Bridges go to PlaceBridge, NoRelocation types stay, and so does any unit whose left and right
// ends both stand on the right terrain.
void Placer::RelocateToTerrain(int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  TAct& u = world_.Units[slot];
  const TFig& t = TypeOf(slot);
  if (t.TypeFlags.has(TypeFlag::IsBridge)) {
    PlaceBridge(slot);
    return;
  }
  if (t.TypeFlags.has(TypeFlag::NoRelocation)) return;
  const int w = t.Width;
  if (RightTerrain(slot, u.X) && RightTerrain(slot, u.X + w)) return;

  if (report_) {
    report_(IsWaterType(t) ? N_("水上ユニットが陸上に配置されているので移動します")
                           : N_("陸上ユニットが水上に配置されているので移動します"));
  }
  const long long x = u.X;
  const long long mapWidth = terrain_.MapWidth;
  const auto fits = [&](long long at) {
    return RightTerrain(slot, static_cast<int>(at)) && RightTerrain(slot, static_cast<int>(at + w));
  };
  // Each try looks a random distance further out on both sides; the right
  // side wins when both fit.
  long long o = 0;
  for (;;) {
    // Each step adds at least 1, so the search moves outward even for a type of width 0.
    o += std::max(1, w + rng_.below(4 * w));
    // The left side needs room for the unit's width inside the map; the right side only needs x +
    // o within the map width.
    const bool leftOnMap = x - o - w >= 0;
    const bool rightOnMap = x + o <= mapWidth;
    if (rightOnMap && fits(x + o)) {
      u.X = static_cast<int>(x + o);
      return;
    }
    if (leftOnMap && fits(x - o)) {
      u.X = static_cast<int>(x - o);
      return;
    }
    // The search goes on while either side is still on the map, and ends with a message once both
    // are off it.
    if (!leftOnMap && !rightOnMap) break;
  }
  if (report_) report_(N_("移動できませんでした"));
}

void Placer::PlaceBridge(int slot) {
  if (slot < 0 || slot >= world::kUnitSlots) return;
  // Rivers are read from index 1 to the clamped count, so a best of 0 means no river was free.
  const int rivers = std::clamp(terrain_.RiverCount, 0, terrain::kMaxRivers);
  if (rivers == 0) {
    if (report_) report_(N_("橋を配置するための川がマップに存在しません"));
    return;
  }
  TAct& u = world_.Units[slot];
  int best = 0;
  long long bestDistance = 0;
  for (int r = 1; r <= rivers; ++r) {
    // Each bridge takes the nearest river that is not bridged yet; on equal distance the lower
    // index is kept.
    if (terrain_.Rivers[r].Bridged) continue;
    const long long d = std::llabs(static_cast<long long>(u.X) - terrain_.Rivers[r].X);
    if (best == 0 || d < bestDistance) {
      best = r;
      bestDistance = d;
    }
  }
  if (best == 0) {
    if (report_) {
      // The message shows RiverCount as the terrain holds it, before clamping.
      report_(common::LocalText{N_("マップに登場する川（{0}本）よりも多くの橋が記述されていました"),
                                {std::to_string(terrain_.RiverCount)}});
    }
    return;
  }
  terrain_.Rivers[best].Bridged = 1;
  u.X = terrain_.Rivers[best].X;
}

world::TerrainSpan PlacementActivationHooks::TerrainRunAt(int x) const {
  // Hands the terrain run at x to world code as a First and Last span.
  const terrain::TerrainRun& run = placer_.terrain().RunAt(x);
  return {run.First, run.Last};
}

// This and the drawing hooks below do nothing when no drawing target is set; otherwise each call
// passes straight through to it.
void PlacementActivationHooks::ShowSideLabel(int slot, int picture) {
  if (drawing_) drawing_->ShowSideLabel(slot, picture);
}

void PlacementActivationHooks::ChooseRadarMark(int slot) {
  if (drawing_) drawing_->ChooseRadarMark(slot);
}

void PlacementActivationHooks::SetPictureLayer(int slot, int layer) {
  if (drawing_) drawing_->SetPictureLayer(slot, layer);
}

void PlacementActivationHooks::PlaceOnScreen(int slot) {
  if (drawing_) drawing_->PlaceOnScreen(slot);
}

void PlacementActivationHooks::PlacePlayerPicture() {
  if (drawing_) drawing_->PlacePlayerPicture();
}

}  // namespace avn::missions
