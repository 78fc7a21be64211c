/*
 * Builds a battle on a cleared world from a plan, runs it one frame at a time, records each
 * frame's input into a replay and, in playback, feeds the recorded input instead and compares
 * unit-table hashes with the recorded checksums. Start fills the replay header from the plan and
 * the generators' state, then Build releases any previous battle and builds placement, hooks and
 * context. Both the set-up frame (SetUpBattle) and each later Step (UpdateBattle) go through
 * RunFrame, so the first frame is recorded like the rest. Release takes all of this apart again,
 * and End adds a world reset.
 */
#include "runner/battle_runner.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/game_path.h"
#include "common/text_catalogue.h"
#include "replay/mission_file_allowed.h"
#include "runner/unit_hash.h"
#include "world/results.h"

namespace avn::runner {

using world::TActFactor;

namespace {

// Sixteen zero-padded lowercase hex digits, e.g. 255 gives "00000000000000ff"; twenty bytes hold
// the sixteen digits and the terminator.
std::string Hex(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

// Index 1 and any index outside 0 to 4 give an empty set, which SubWeaponOf reads back as 1.
world::ActFactorSet SubWeaponFactors(int subWeapon) {
  switch (subWeapon) {
    case 0: return {TActFactor::Nobomb};
    case 2: return {TActFactor::HaveRocket};
    case 3: return {TActFactor::HaveTorpedo};
    case 4: return {TActFactor::HaveRPack};
    default: return {};
  }
}

// With several factors set, the first match in this order wins.
int SubWeaponOf(const world::ActFactorSet& factors) {
  if (factors.has(TActFactor::Nobomb)) return 0;
  if (factors.has(TActFactor::HaveRocket)) return 2;
  if (factors.has(TActFactor::HaveTorpedo)) return 3;
  if (factors.has(TActFactor::HaveRPack)) return 4;
  return 1;
}

// Both bomb kinds map to index 1; a weapon not listed maps to 0, which SubWeaponFactors turns into
// Nobomb.
int DefaultSubWeapon(int weapon) {
  switch (weapon) {
    case units::kWeaponApBomb:
    case units::kWeaponBomb: return 1;
    case units::kWeaponRocket: return 2;
    case units::kWeaponTorpedo: return 3;
    case units::kWeaponRepairPack: return 4;
    default: return 0;
  }
}

// The mission file is taken only for the user mission, as Start writes it only then.
BattlePlan PlanOfReplay(const replay::ReplayHeader& header) {
  BattlePlan plan;
  plan.mission = header.Mission;
  if (header.Mission == world::kUserMission) plan.missionFile = header.MissionFile;
  plan.plane = header.Plane;
  plan.subWeapon = header.SubWeapon;
  for (std::size_t k = 0; k < 2; ++k) {
    const replay::DemoSide& side = header.DemoSides[k];
    plan.dogfight.Sides[k] = {side.TypeName, side.Count, side.RandomPlacement, side.Skill};
  }
  plan.dogfight.NoObserver = header.DemoNoObserver;
  plan.settings = replay::BattleSettingsOf(header);
  plan.seed = header.Seed;
  return plan;
}

// The flag alternates between 0 and 1, and the line posted depends on the value it has after the
// flip.
void ToggleHorizontalView(world::BattleContext& ctx) {
  ctx.settings.HScrollOn = 1 - ctx.settings.HScrollOn;
  world::NewMessage(ctx.world,
                    ctx.settings.HScrollOn == 0 ? common::N_("水平方向視界調整オン")
                                                : common::N_("水平方向視界調整オフ"),
                    world::kWhite, false);
}

// Checks run in order (file, version, then for a user mission its folder, readability and hash)
// and stop at the first failure; each error starts with the replay's path.
bool LoadCheckedReplay(const std::string& path, const std::string& programVersion,
                       const std::vector<std::string>& missionParents, replay::Replay& replay,
                       std::string& error) {
  if (!replay::LoadReplayFile(path, replay, error)) return false;
  const replay::ReplayHeader& h = replay.Header;
  if (!programVersion.empty() && h.ProgramVersion != programVersion) {
    error = path + ": recorded by another version (" + h.ProgramVersion + "), this is " +
            programVersion;
    return false;
  }
  if (h.Mission == world::kUserMission) {
    // A replay comes from anywhere (a bug report): the file it names is
    // checked before anything opens it.
    std::vector<std::string> allowed = {common::FolderOf(path)};
    for (const std::string& parent : missionParents) {
      allowed.push_back(missions::UserMissionFolder(parent));
    }
    std::string why;
    if (!replay::MissionFileAllowed(h.MissionFile, allowed, why)) {
      error = path + ": " + why;
      return false;
    }
    const std::optional<std::uint64_t> hash = replay::HashFileBytes(h.MissionFile);
    if (!hash) {
      error = path + ": its mission file " + h.MissionFile + " cannot be read";
      return false;
    }
    if (*hash != h.MissionFileHash) {
      error = path + ": its mission file " + h.MissionFile + " has changed since it was recorded";
      return false;
    }
  }
  return true;
}

BattleRunner::BattleRunner(const BattleTables& tables, world::World& world, common::Rng& rng,
                           common::Rng& cosmetic, world::BattleView& view,
                           missions::MissionErrorScope& errors, PlacementFactory placement)
    : tables_(tables),
      world_(world),
      rng_(rng),
      cosmetic_(cosmetic),
      view_(view),
      errors_(errors),
      makePlacement_(std::move(placement)),
      terrain_(std::make_unique<terrain::MapTerrain>()) {}

BattleRunner::~BattleRunner() = default;

// Release comes first so no object of a previous battle outlives it; plan_ is kept because the
// set-up frame in Start reads plan_.mission.
bool BattleRunner::Build(const BattlePlan& plan, std::string& error) {
  Release();
  plan_ = plan;
  // A reference into the shared table: for the user mission, the header read below writes into
  // this record.
  world::TMissionData& mission = tables_.missions[plan.mission];
  // Every message, also those of the map and of placement, goes through
  // the mission file's scope so that it names the section being read.
  errors_.Leave();
  errors_.Restart(missions::kMaxMissionErrorBoxes);
  missions::MissionChoice choice;
  choice.PlaneType = plan.plane.empty() ? mission.DefaultPlane : plan.plane;
  choice.Dogfight = plan.dogfight;
  if (plan.mission == world::kUserMission) {
    // The file is read again at battle start, header and all: an author
    // may have changed it since it was chosen.
    userFile_ = missions::LoadMissionFile(plan.missionFile);
    if (!userFile_.Readable) {
      error = "the mission file " + plan.missionFile + " cannot be read";
      return false;
    }
    missions::ReadMissionHeader(userFile_.Ini, mission, {tables_.catalogue, tables_.selection},
                                errors_);
    // The header just read may have changed the mission's default plane.
    if (plan.plane.empty()) choice.PlaneType = mission.DefaultPlane;
  }
  world::ClearUnits(world_);
  // Set before placement, since the player's aircraft gets these factors at activation.
  world_.PlayerFactors = SubWeaponFactors(plan.subWeapon);
  if (makePlacement_) {
    placement_ = makePlacement_(world_, tables_.catalogue, choice);
  } else {
    std::function<void()> userMission;
    if (plan.mission == world::kUserMission) {
      // The file's reader places through the placement it belongs to.
      userMission = [this, choice] {
        missions::ReadMissionFile(userFile_.Ini, tables_.missions[world::kUserMission], choice,
                                  missionPlacement_->placer(), tables_.catalogue, errors_);
      };
    }
    auto placement = std::make_unique<missions::BattleMissionPlacement>(
        tables_.missions, world_, tables_.catalogue, *terrain_, rng_, errors_.Sink(), choice,
        std::move(userMission));
    missionPlacement_ = placement.get();
    placement_ = std::move(placement);
  }
  // Hooks need the placement, the context needs the hooks, then hooks, rules and view are attached
  // to the finished context.
  hooks_ = std::make_unique<world::BattleActivationHooks>(*terrain_, *placement_, view_);
  context_ = std::make_unique<world::BattleContext>(world::BattleContext{
      world_, tables_.catalogue, tables_.weapons, mission, *terrain_, rng_, cosmetic_, rules_,
      view_, *hooks_, latches_, plan.settings});
  context_->HitPermission = tables_.hitPermission;
  hooks_->Attach(context_.get());
  rules_.Attach(context_.get());
  view_.Attach(world::DrawnOf(*context_));
  return true;
}

bool BattleRunner::SetUp(const BattlePlan& plan, const FrameControls& first, std::string& error) {
  return Start(plan, first, nullptr, error);
}

// The generators and latches are restored before Start, so the header Start writes copies the
// replay's own states and the set-up draws the same numbers.
bool BattleRunner::SetUpPlayback(const replay::Replay& replay, std::string& error) {
  rng_.restore(replay.Header.RngState);
  cosmetic_.restore(replay.Header.CosmeticState);
  latches_.SubButtonHeld = replay.Header.SubButtonHeld;
  latches_.JettisonButtonHeld = replay.Header.JettisonButtonHeld;
  return Start(PlanOfReplay(replay.Header), {}, &replay, error);
}

// The header is filled before Build, so RngState and CosmeticState are the states the set-up
// begins from.
bool BattleRunner::Start(const BattlePlan& plan, const FrameControls& first,
                         const replay::Replay* playback, std::string& error) {
  replay::ReplayHeader header;
  header.ProgramVersion = tables_.programVersion;
  header.Mission = plan.mission;
  if (plan.mission == world::kUserMission) {
    header.MissionFile = plan.missionFile;
    header.MissionFileHash = replay::HashFileBytes(plan.missionFile).value_or(0);
  }
  header.Plane = plan.plane;
  header.SubWeapon = plan.subWeapon;
  for (std::size_t k = 0; k < 2; ++k) {
    const missions::DogfightSide& side = plan.dogfight.Sides[k];
    header.DemoSides[k] = {side.TypeName, side.Count, side.Skill, side.RandomPlacement};
  }
  header.DemoNoObserver = plan.dogfight.NoObserver;
  header.EasyMode = plan.settings.EasyMode;
  header.HScrollOn = plan.settings.HScrollOn;
  header.RevControl = plan.settings.RevControl;
  header.Autopilot = plan.settings.Autopilot;
  header.Seed = plan.seed;
  // What the menus drew before does not matter: the generators as the
  // set-up finds them, and the buttons held as the battle begins.
  header.RngState = rng_.state();
  header.CosmeticState = cosmetic_.state();
  header.SubButtonHeld = latches_.SubButtonHeld;
  header.JettisonButtonHeld = latches_.JettisonButtonHeld;
  if (!Build(plan, error)) return false;
  // Only after Build succeeds; on failure Build's Release has already dropped the previous
  // recorder and player.
  recorder_ = std::make_unique<replay::ReplayRecorder>(std::move(header));
  playback_ = playback;
  if (playback) player_ = std::make_unique<replay::ReplayPlayer>(*playback);
  RunFrame(first, [this](const world::PlayerInput& in) {
    world::SetUpBattle(*context_, plan_.mission, tables_.skins, *placement_, errors_.Sink(), in);
  });
  // Runs after the set-up frame, once the world has been set up.
  if (plan.settings.Autopilot) ai::PrepareAutopilot(world_);
  return true;
}

// Live input and view toggle are replaced by the replay's in playback; the recorder may change the
// input it is given, and the returned input is what the frame runs on.
template <typename Update>
void BattleRunner::RunFrame(const FrameControls& live, Update&& update) {
  world::PlayerInput in = live.input;
  bool viewToggle = live.viewToggle;
  // Set before the playback override; after TakeOver player_ is gone, so this value survives into
  // exactly one frame.
  in.TakeControl = controlTaken_;
  controlTaken_ = false;
  if (player_) {
    const replay::FrameInput recorded = player_->Next();
    in = recorded.ToPlayerInput();
    viewToggle = recorded.ViewToggle();
  }
  // The view adjustment acts only in a running battle, never at its set-up.
  viewToggle = viewToggle && recorder_->frames() > 0;
  in = recorder_->Record(in, viewToggle);
  if (viewToggle) ToggleHorizontalView(*context_);
  update(in);
  CollectMessages();
  // Kept from the first frame with a nonzero TimeResult only.
  if (decidedFrame_ < 0 && world_.TimeResult != 0) decidedFrame_ = world_.BattleFrame;

  const std::uint64_t* expected = player_ ? player_->ExpectedChecksum() : nullptr;
  const bool due = recorder_->ChecksumDue();
  // The hash is computed only when the recorder wants one or the replay has one for this frame.
  if (due || expected) {
    const std::uint64_t hash = HashUnits(world_);
    if (due) recorder_->AddChecksum(hash);
    // Only the first mismatch is kept.
    if (expected && *expected != hash && divergence_.empty()) {
      divergence_ = "frame " + std::to_string(world_.BattleFrame) +
                    ": the unit table's checksum is " + Hex(hash) + ", recorded " +
                    Hex(*expected);
    }
  }
  // Checked on each frame once the player is done, until a divergence is found.
  if (player_ && player_->Done() && divergence_.empty()) {
    const std::uint64_t hash = HashUnits(world_);
    if (hash != playback_->FinalHash) {
      divergence_ = "frame " + std::to_string(world_.BattleFrame) + ": the final hash is " +
                    Hex(hash) + ", recorded " + Hex(playback_->FinalHash);
    }
  }
}

// Does nothing when no battle is set up.
void BattleRunner::Step(const FrameControls& live) {
  if (!context_) return;
  RunFrame(live, [this](const world::PlayerInput& in) { world::UpdateBattle(*context_, in); });
}

// With player_ cleared, the next RunFrame keeps TakeControl from controlTaken_ instead of the
// replay's input.
void BattleRunner::TakeOver() {
  player_.reset();
  playback_ = nullptr;
  controlTaken_ = true;
}

// The count goes up before the check, so the first call asks about frame 1.
bool BattleRunner::AdvanceResults(bool buttonDown) {
  ++world_.ResultsFrames;
  if (!world::ResultsScreenLeaves(world_.ResultsFrames, buttonDown)) return false;
  LeaveResults();
  return true;
}

void BattleRunner::LeaveResults() {
  world_.BattleTotal =
      world::CurrentResults(world_, context_->mission, tables_.catalogue).Reward.Total;
}

// Without a recorder the replay is empty except for the final hash.
replay::Replay BattleRunner::recording() const {
  replay::Replay r = recorder_ ? recorder_->replay() : replay::Replay{};
  r.FinalHash = HashUnits(world_);
  return r;
}

void BattleRunner::CollectMessages() {
  const world::MessageList& list = world_.Messages;
  // Lines posted in one frame are the newest ones, oldest at the highest
  // line number; more than the list holds cannot arrive in one frame.
  const auto fresh =
      std::min<std::int64_t>(list.posted() - linesSeen_, world::MessageList::kLines);
  for (auto n = static_cast<int>(fresh); n >= 1; --n) {
    messages_.push_back({list.line(n).Stamp, list.line(n).Local});
  }
  linesSeen_ = list.posted();
  if (list.centresPosted() != centresSeen_) {
    messages_.push_back({list.centre().Stamp, list.centre().Local});
    centresSeen_ = list.centresPosted();
  }
}

// The view is detached only when a context was attached to it; the context, which refers to hooks
// and placement, goes before them.
void BattleRunner::Release() {
  if (context_) view_.Detach();
  rules_.Attach(nullptr);
  context_.reset();
  hooks_.reset();
  placement_.reset();
  missionPlacement_ = nullptr;
  recorder_.reset();
  player_.reset();
  playback_ = nullptr;
  controlTaken_ = false;
  divergence_.clear();
  messages_.clear();
  linesSeen_ = centresSeen_ = 0;
  decidedFrame_ = -1;
  world::ClearUnits(world_);
  world::ClearCombatState(world_);
}

// Beyond Release, the world's battle state is reset as well.
void BattleRunner::End() {
  Release();
  world::ResetBattle(world_);
}

}  // namespace avn::runner
