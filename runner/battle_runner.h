// The one battle runner: builds a battle (its map, rules, placement and
// activation hooks on the run's tables), steps it one frame at a time from
// live or recorded input, records its replay, plays a replay back with its
// checksums, and keeps what the headless summary reports. The game's battle
// scene is this runner plus the drawing; simulate, the soak, the benchmarks
// and the tests run the same runner without one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/battle_ai.h"
#include "common/text_catalogue.h"
#include "missions/builtin/battle_placement.h"
#include "missions/builtin/builtin_missions.h"
#include "missions/user/user_missions.h"
#include "replay/replay.h"
#include "terrain/map_terrain.h"
#include "units/catalogue.h"
#include "units/weapons.h"
#include "world/battle_setup.h"
#include "world/update.h"

namespace avn::runner {

// The run's fixed tables; the mission records must have been filled (the
// start-up's listing run), since the set-up reads the map from them.
struct BattleTables {
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  // Which weapon kinds may hit which units.
  const units::HitPermissionTable& hitPermission;
  const units::SelectionLists& selection;
  const terrain::SkinTable& skins;
  world::MissionTable& missions;
  // Written into every replay; a replay of another version is refused.
  std::string programVersion;
};

// Everything that decides a battle besides its per-frame input, as the
// replay's header keeps it.
struct BattlePlan {
  int mission = 0;
  // Mission 899's file, read again when the battle is set up.
  std::string missionFile;
  // The player's aircraft (a type name); empty: the mission's default.
  std::string plane;
  // Index into replay::kSubWeaponNames.
  int subWeapon = 1;
  missions::DogfightSetup dogfight;
  world::BattleSettings settings;
  // The run's seed, kept in the replay for the reader; the generators are
  // used as they stand when the battle is set up.
  std::uint64_t seed = 0;
};

// Makes the placement of a battle's mission on its world. The runner's own
// places the built-in missions and user mission files; tests give theirs.
using PlacementFactory = std::function<std::unique_ptr<world::MissionPlacement>(
    world::World& world, const units::UnitCatalogue& catalogue,
    const missions::MissionChoice& choice)>;

// One frame of the player's input: the device's state and whether the view
// adjustment hot key (F4) went down since the last frame.
struct FrameControls {
  world::PlayerInput input;
  bool viewToggle = false;
};

// The sub-weapon of index `subWeapon` (replay::kSubWeaponNames) as the
// factors the player's aircraft gets at activation, and back.
world::ActFactorSet SubWeaponFactors(int subWeapon);
int SubWeaponOf(const world::ActFactorSet& factors);
// The name of a mission's default sub-weapon (a weapon index) as
// replay::kSubWeaponNames has it.
int DefaultSubWeapon(int weapon);

// The battle a replay recorded, as a plan.
BattlePlan PlanOfReplay(const replay::ReplayHeader& header);

// F4 in a battle: the horizontal view adjustment turns over, with its line
// in the message list.
void ToggleHorizontalView(world::BattleContext& ctx);

// Reads a replay and checks that this program can play it: recorded by
// `programVersion` (unless empty), and on a user mission file whose bytes
// are still the ones recorded, which must lie in the "Append" folder of one
// of missionParents or beside the replay. False with a one-line reason.
bool LoadCheckedReplay(const std::string& path, const std::string& programVersion,
                       const std::vector<std::string>& missionParents, replay::Replay& replay,
                       std::string& error);

// A message the battle showed, with the frame it came in.
struct LoggedMessage {
  std::int64_t frame = 0;
  common::LocalText text;
};

class BattleRunner {
 public:
  // `view` is what the battle draws through (a headless runner passes a
  // world::BattleView that draws nothing); `errors` takes the messages of
  // the map, of placement and of a user mission file. Everything must
  // outlive the runner.
  BattleRunner(const BattleTables& tables, world::World& world, common::Rng& rng,
               common::Rng& cosmetic, world::BattleView& view,
               missions::MissionErrorScope& errors, PlacementFactory placement = {});
  ~BattleRunner();
  BattleRunner(const BattleRunner&) = delete;
  BattleRunner& operator=(const BattleRunner&) = delete;

  // Sets `plan`'s battle up on a cleared world and runs its first frame
  // with `first`, recording from that frame on. False with a one-line
  // reason, and no battle, when mission 899's file cannot be read.
  bool SetUp(const BattlePlan& plan, const FrameControls& first, std::string& error);
  // Sets up the battle `replay` recorded (its generators, options, the
  // buttons held as it began) and plays it back frame by frame; the replay
  // must outlive the battle.
  bool SetUpPlayback(const replay::Replay& replay, std::string& error);

  // One battle frame: the replay's next input in playback, else `live`.
  // After it, divergence() tells whether playback kept to its course.
  void Step(const FrameControls& live);

  // The player takes the aircraft over from the replay: playback stops and
  // the next frame hands the aircraft from the autopilot to the controls.
  void TakeOver();
  bool playingBack() const { return player_ != nullptr; }
  // Every frame of the replay played back.
  bool playbackDone() const { return player_ && player_->Done(); }
  std::int64_t framesPlayedBack() const { return player_ ? player_->played() : 0; }
  // Why playback left the recorded course ("frame 120: ..."); empty while
  // it keeps to it. Checks the final hash too once the replay is done.
  const std::string& divergence() const { return divergence_; }

  // One frame of the results screen over the finished battle: true when
  // the screen is left (a button after 90 frames, or 1200 frames), with
  // the battle's total reward kept in the world for the play records.
  bool AdvanceResults(bool buttonDown);
  // The results screen left at once (for the report page): the total is
  // kept as a button leaving it would keep it.
  void LeaveResults();

  // The battle's replay as far as it has run, with the hash of the unit
  // table now as its final hash.
  replay::Replay recording() const;

  // Lets go of the battle: the world is left as a fresh run starts its
  // first battle.
  void End();

  bool active() const { return context_ != nullptr; }
  world::BattleContext& context() { return *context_; }
  const world::BattleContext& context() const { return *context_; }
  const world::World& world() const { return world_; }
  const BattlePlan& plan() const { return plan_; }
  // The buttons held at the last battle input read; they carry over to the
  // next battle this runner sets up.
  const world::InputLatches& latches() const { return latches_; }
  void SetLatches(const world::InputLatches& latches) { latches_ = latches; }

  // What the headless summary reports: the messages the battle showed and
  // the frame its result was first decided in (-1 while undecided).
  const std::vector<LoggedMessage>& messages() const { return messages_; }
  std::int64_t decidedFrame() const { return decidedFrame_; }

 private:
  bool Build(const BattlePlan& plan, std::string& error);
  bool Start(const BattlePlan& plan, const FrameControls& first, const replay::Replay* playback,
             std::string& error);
  // Records the input, runs the frame through `update`, checks the
  // checksum playback has for it and logs what the frame showed.
  template <typename Update>
  void RunFrame(const FrameControls& live, Update&& update);
  void CollectMessages();
  void Release();

  BattleTables tables_;
  world::World& world_;
  common::Rng& rng_;
  common::Rng& cosmetic_;
  world::BattleView& view_;
  missions::MissionErrorScope& errors_;
  PlacementFactory makePlacement_;

  BattlePlan plan_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  ai::BattleAI rules_;
  world::InputLatches latches_;
  missions::MissionFile userFile_;
  std::unique_ptr<world::MissionPlacement> placement_;
  // placement_ when it is the runner's own.
  missions::BattleMissionPlacement* missionPlacement_ = nullptr;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> context_;

  std::unique_ptr<replay::ReplayRecorder> recorder_;
  std::unique_ptr<replay::ReplayPlayer> player_;
  const replay::Replay* playback_ = nullptr;
  // Set by TakeOver for the next frame's input.
  bool controlTaken_ = false;
  std::string divergence_;

  std::vector<LoggedMessage> messages_;
  std::int64_t linesSeen_ = 0;
  std::int64_t centresSeen_ = 0;
  std::int64_t decidedFrame_ = -1;
};

}  // namespace avn::runner
