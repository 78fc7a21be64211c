// A battle on a small map with every later rule recorded instead of run:
// the tests of the world update and the set-up place units directly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/language.h"
#include "tests/support/battle_context_fixture.h"
#include "world/battle_setup.h"
#include "world/update.h"

namespace avn::world::testing {

// The English catalogue the build compiles.
inline const common::TextCatalogue& English() {
  // Built once, on the first call, from the catalogue under AVN_PROGRAM_DIR; every later call
  // returns that same object.
  static const common::TextCatalogue english =
      common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  return english;
}

// The texts of the message lines the world holds, oldest first.
inline std::vector<std::string> MessageTexts(const World& world) {
  std::vector<std::string> texts;
  for (int n = MessageList::kLines; n >= 1; --n) {
    if (!world.Messages.line(n).Text.empty()) texts.push_back(world.Messages.line(n).Text);
  }
  return texts;
}

// Logs the calls the update makes, as "Name slot".
class Recorder : public BattleSteps, public BattleView {
 public:
  // Every step and view call that is logged, in call order: the bare name for calls without a
  // slot, otherwise the name, one space and the slot.
  std::vector<std::string> log;
  // Effect numbers from both PlaySound and PlaySoundPanned, in the order played; panning is not
  // kept.
  std::vector<int> sounds;
  std::vector<int> banners;
  // Kept in step with effectValues: entry i of each comes from the same SpawnEffect call.
  std::vector<int> effects;
  std::vector<int> effectValues;
  // Counts SpawnSmokeAt calls only; SpawnSmoke goes into the log as "Smoke slot" instead.
  int smokeAt = 0;
  // Seen by the flight step of the player: its controls at that moment.
  int playerStickAtFlight = 99;
  // FlightStep for slot 0 reads through this pointer, so it must be set before a frame runs; Reset
  // sets it for each new recorder.
  const World* world = nullptr;

  // Counts whole-string matches, so "Sense 3" does not count "Sense 30".
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : log) n += e == entry;
    return n;
  }
  // Position of the first entry in the log, -1 when missing.
  int IndexOf(const std::string& entry) const {
    // Only the first match counts; tests compare these indices to check the order in which calls
    // were made.
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }

  void ComputeSideAILevels() override { Add("AILevels"); }
  void SenseEnemyFighters(int s) override { Add("Sense", s); }
  void ChooseFighterTarget(int s) override { Add("ChooseFighterTarget", s); }
  void ChooseAttackTarget(int s) override { Add("ChooseAttackTarget", s); }
  void FlyFighter(int s) override { Add("FlyFighter", s); }
  void FlyAttacker(int s) override { Add("FlyAttacker", s); }
  void FlyTorpedoAttacker(int s) override { Add("FlyTorpedoAttacker", s); }
  void FlyBomber(int s) override { Add("FlyBomber", s); }
  void FlyTorpedoBomber(int s) override { Add("FlyTorpedoBomber", s); }
  void UseRepairPack(int s) override { Add("UseRepairPack", s); }
  void ChooseSurfaceTarget(int s) override { Add("ChooseSurfaceTarget", s); }
  void SurfaceUnitStep(int s) override { Add("SurfaceUnitStep", s); }
  void GunnerStep(int s) override { Add("GunnerStep", s); }
  // Stores StickX as slot 0's flight step sees it, so a test can tell whether the frame applied
  // the input before that step.
  void FlightStep(int s) override {
    Add("FlightStep", s);
    if (s == 0) playerStickAtFlight = world->Units[0].StickX;
  }
  void SwitchSubWeapon(int s) override { Add("SwitchSubWeapon", s); }
  // The fire mode is ignored; only the slot is logged.
  void FireGuns(int s, int) override { Add("FireGuns", s); }
  void ReleaseSubWeapon(int s) override { Add("ReleaseSubWeapon", s); }
  void JettisonSubWeapons(int s) override { Add("JettisonSubWeapons", s); }
  void CountDownReloads(int s) override { Add("CountDownReloads", s); }
  // What the projectile pass does to the world, e.g. a shot that hits.
  std::function<void()> projectilePass;
  // The log entry is made before the optional pass runs, so anything the pass triggers is logged
  // after "MoveProjectiles".
  void MoveProjectiles() override {
    Add("MoveProjectiles");
    if (projectilePass) projectilePass();
  }
  // Logged under the outcome rather than the method name: "Escaped s" or "Lost s".
  void LoseUnit(int s, bool escaped) override { Add(escaped ? "Escaped" : "Lost", s); }
  void CheckBridges(int s) override { Add("CheckBridges", s); }
  void CheckDestination(int s) override { Add("CheckDestination", s); }
  void DropParatroops(int s) override { Add("DropParatroops", s); }
  void LandTroops(int s) override { Add("LandTroops", s); }
  void ReleaseWaves() override { Add("ReleaseWaves"); }
  void CheckWinorLose() override { Add("CheckWinorLose"); }
  void RunScriptedEvents() override { Add("ScriptedEvents"); }

  void DrawUnit(int s) override { Add("Draw", s); }
  void SpawnSmoke(int s) override { Add("Smoke", s); }
  void SpawnSmokeAt(int, int) override { ++smokeAt; }
  // Only the kind and the value are kept; the other three arguments are dropped.
  void SpawnEffect(int kind, int, int, int, int value) override {
    effects.push_back(kind);
    effectValues.push_back(value);
  }
  int Effects(int kind) const {
    int n = 0;
    for (int e : effects) n += e == kind;
    return n;
  }
  // True if any sound call, panned or not, played this effect.
  bool Sounded(int effect) const {
    for (int s : sounds) {
      if (s == effect) return true;
    }
    return false;
  }
  void HideUnitMarks(int s) override { Add("HideMarks", s); }
  void UnitMarkers(int s) override { Add("Markers", s); }
  void CockpitDisplay() override { Add("Cockpit"); }
  void TimeBanner(int shape) override { banners.push_back(shape); }
  void PlaySound(int effect) override { sounds.push_back(effect); }
  void PlaySoundPanned(int effect, int, bool, bool) override { sounds.push_back(effect); }

 private:
  // Every slot entry has the form "Name slot" with one space, which the Count and IndexOf strings
  // must match.
  void Add(const std::string& what, int slot) { log.push_back(what + " " + std::to_string(slot)); }
  void Add(const std::string& what) { log.push_back(what); }
};

// Placement that places nothing; every call is logged.
class NoPlacement : public MissionPlacement {
 public:
  // Must be set before any call, or the calls dereference null; the fixture points it at the
  // recorder's log, so placement calls and frame steps share one ordered log.
  std::vector<std::string>* log = nullptr;
  void RunDefinition() override { log->push_back("RunDefinition"); }
  void RelocateToTerrain(int slot) override { log->push_back("Relocate " + std::to_string(slot)); }
  void SeatOnBases() override { log->push_back("SeatOnBases"); }
  void SeatInTrenches() override { log->push_back("SeatInTrenches"); }
};

// The tables are built once for the whole suite; each test gets a new world, terrain, recorder,
// hooks and context through Reset, which it may call again to start over.
class BattleFixture : public ::testing::Test {
 protected:
  // The weapon table is built before the catalogue because BuildCatalogue reads it; the
  // hit-permission table is a local and is discarded once the weapons are built.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits;
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    skins_ = std::make_unique<terrain::SkinTable>();
    terrain::BuildSkinTable(*skins_);
  }
  // Released in the reverse order of building.
  static void TearDownTestSuite() {
    skins_.reset();
    catalogue_.reset();
    weapons_.reset();
  }

  void SetUp() override { Reset("陸陸陸陸陸"); }

  // A fresh battle on `map`, with no units.
  void Reset(const std::string& map) {
    // HighestUnit starts at -1 with no unit active; after three activated slots the setup test
    // expects it to be 2.
    world_ = std::make_unique<World>();
    ClearUnits(*world_);
    world_->NormalMode = 1;
    world_->HighestUnit = -1;
    terrain_ = std::make_unique<terrain::MapTerrain>();
    // The mission is cleared before the map is set, so flags and a mission type from an earlier
    // Reset in the same test do not carry over.
    mission_ = world::TMissionData{};
    mission_.Map = map;
    // The scenery generator is seeded afresh on every Reset, so the same map string always builds
    // the same terrain; rng_ and cosmetic_ are not reseeded and keep running across Resets.
    common::Rng scenery(5);
    terrain::BuildMapTerrain(mission_.Map, *skins_, *terrain_, scenery, {});
    terrain::BuildTerrainRuns(*terrain_);
    // The recorder must exist before the hooks and the context, which take it as their view; the
    // placement's log is pointed at the new recorder, so entries from before the Reset are gone.
    recorder_ = std::make_unique<Recorder>();
    recorder_->world = world_.get();
    placement_.log = &recorder_->log;
    // The hooks are made before MakeContext, which dereferences hooks_, and are attached to the
    // context only after it exists.
    hooks_ = std::make_unique<BattleActivationHooks>(*terrain_, placement_, *recorder_);
    ctx_ = MakeContext(*recorder_, *recorder_);
    hooks_->Attach(ctx_.get());
  }

  // A context over this battle whose frame runs `steps`, shown through
  // `view`.
  std::unique_ptr<BattleContext> MakeContext(BattleSteps& steps, BattleView& view) {
    // Steps and view are separate arguments so another steps object can be used with the recorder
    // as view, as the combat tests do with the real rules.
    return testsupport::MakeBattleContext(
        {*world_, *catalogue_, *weapons_, mission_, *terrain_, rng_, cosmetic_, latches_}, steps,
        view, *hooks_);
  }

  int MapWidth() const { return terrain_->MapWidth; }

  // Writes what placement writes, then activates the slot.
  TAct& Put(int slot, const char* type, int side, int x) {
    // Only writes fields; nothing is activated, so side counts and derived values stay unset until
    // Activate runs.
    TAct& u = world_->Units[slot];
    u.Name = type;
    u.TypeIndex = units::FindUnitType(*catalogue_, type);
    EXPECT_NE(u.TypeIndex, units::NoType) << type;
    // Move classes up to kMoveBomber start flying, all others on the ground; every unit gets skill
    // 3.
    u.State = Type(u).MoveClass <= units::kMoveBomber ? stFlying : stGround;
    u.Side = side;
    u.X = x;
    u.Skill = 3;
    return u;
  }
  TAct& Place(int slot, const char* type, int side, int x) {
    Put(slot, type, side, x);
    Activate(slot);
    return world_->Units[slot];
  }
  void Activate(int slot) {
    // Built afresh on each call, so it uses the map width and mission type as they are at that
    // moment.
    ActivationContext a{*world_, *catalogue_,        *weapons_,           rng_,
                        *hooks_, terrain_->MapWidth, mission_.MissionType};
    ActivateUnit(a, slot);
  }

  const units::TFig& Type(const TAct& u) const { return (*catalogue_)[u.TypeIndex]; }

  // Runs one full update through ctx_, whose steps are the recorder's; with no input given, an
  // empty PlayerInput is used.
  void Frame(const PlayerInput& input = {}) { UpdateBattle(*ctx_, input); }
  void Frames(int n, const PlayerInput& input = {}) {
    for (int k = 0; k < n; ++k) Frame(input);
  }
  // Runs the update for one slot's steps alone (CurrentUnit set as the
  // frame would set it).
  void AsCurrent(int slot) { world_->CurrentUnit = slot; }

  Recorder& Rec() { return *recorder_; }

  // Shared by every test in the suite and live only between SetUpTestSuite and TearDownTestSuite.
  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::unique_ptr<terrain::SkinTable> skins_;
  std::unique_ptr<World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  world::TMissionData mission_;
  // Fixed seeds, so tests that draw random numbers get the same values on every run.
  common::Rng rng_{7};
  common::Rng cosmetic_{8};
  std::unique_ptr<Recorder> recorder_;
  // Kept across Resets; only its log pointer changes.
  NoPlacement placement_;
  std::unique_ptr<BattleActivationHooks> hooks_;
  InputLatches latches_;
  std::unique_ptr<BattleContext> ctx_;
};

}  // namespace avn::world::testing
