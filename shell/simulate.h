// Headless battles for players, modders and tests: set up a mission, run
// it for a number of frames without drawing, and summarise the result as
// JSON with a hash of every unit record, so two runs can be compared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "terrain/map_terrain.h"
#include "missions/mission.h"
#include "presentation/headless/input_script.h"
#include "ai/battle_ai.h"
#include "missions/builtin/builtin_missions.h"
#include "replay/replay.h"
#include "world/battle_setup.h"

namespace avn::shell {

// "simulate --mission N | --mission-file FILE.apm [--plane NAME]
// [--sub none|bomb|rocket|torpedo|rpack]
// [--frames F] [--seed S] [--script FILE] [--autopilot] [--to-end]
// [--demo-side1 TYPE,COUNT,SKILL[,random]] [--demo-side2 ...] [--demo-no-observer]
// [--record FILE] [--units]" or "simulate --replay FILE [--record FILE] [--units]".
struct SimulateOptions {
  int mission = -1;
  // A user mission file, played as mission 899.
  std::string missionFile;
  std::string plane;  // empty: the mission's default aircraft
  std::string sub;    // empty: the mission's default sub-weapon
  std::int64_t frames = 3600;
  std::uint64_t seed = 1;
  std::string script;  // empty: no input
  // The AI flies the player's aircraft.
  bool autopilot = false;
  // Stop once the battle is over for the player, as the game goes to the
  // results screen then; options.frames is the cap.
  bool toEnd = false;
  // The dogfight demonstration's sides (mission 999).
  missions::DogfightSetup dogfight;
  // Where to write the battle's replay; empty: nowhere.
  std::string record;
  // A replay file to play back instead of a battle set up by the options.
  std::string replay;
  // The summary lists every unit on the map at the last frame, so that a
  // mission author sees where the units were placed or went, and a
  // program steering the player can run the battle up to a frame and look.
  bool units = false;
};

// Reads a replay and checks that this program can play it: recorded by
// this version, and on a user mission file whose bytes are still the ones
// recorded, which must lie in the "Append" folder of one of missionParents
// or beside the replay. False with a one-line reason.
bool LoadCheckedReplay(const std::string& path, const std::vector<std::string>& missionParents,
                       replay::Replay& replay, std::string& error);

// The options that set up the battle a replay recorded, with no input
// script; the caller hands the replay to Simulation::SetUp.
SimulateOptions OptionsOfReplay(const replay::ReplayHeader& header);

// The demonstration's sides and observer as a replay recorded them.
missions::DogfightSetup DogfightOfReplay(const replay::ReplayHeader& header);

// The header of a battle about to be set up: its mission (a user mission
// with its file's hash), the player's aircraft and sub-weapon (an index
// into replay::kSubWeaponNames), the demonstration's set-up, the options
// that change the simulation, the run's seed and the generators as they
// stand. The game and simulate record their battles through it alike.
replay::ReplayHeader BattleReplayHeader(int mission, const std::string& missionFile,
                                        const std::string& plane, int subWeapon,
                                        const missions::DogfightSetup& dogfight,
                                        const world::BattleSettings& settings, std::uint64_t seed,
                                        const common::Rng& rng, const common::Rng& cosmetic);

// F4 in a battle: the horizontal view adjustment turns over, with its line
// in the message list.
void ToggleHorizontalView(world::BattleContext& ctx);

// Reads the arguments that follow "simulate". False with a one-line error
// for an unknown option, a missing or bad value, a mission number outside
// 0-1000, or both a mission number and a mission file.
bool ParseSimulateArgs(const std::vector<std::string>& args, SimulateOptions& options,
                       std::string& error);

// The figures of the results screen as JSON once the battle is over for the
// player (each side's losses, the damage rate, every reward line and the
// total; an air battle has no reward lines), "null" while it goes on.
std::string ResultsJson(const world::World& world, const world::TMissionData& mission,
                        const units::UnitCatalogue& catalogue);

// The fixed tables of the run; the mission records must have been filled
// (the start-up's listing run), since the set-up reads the map from them.
struct SimulationTables {
  const units::UnitCatalogue& catalogue;
  const units::WeaponTable& weapons;
  // Which weapon kinds may hit which units.
  const units::HitPermissionTable& hitPermission;
  const units::SelectionLists& selection;
  const terrain::SkinTable& skins;
  world::MissionTable& missions;
};

// The mission code's placement for one battle: `ctx` is the battle it
// places into, `plane` the type name of the player's aircraft.
using PlacementFactory = std::function<std::unique_ptr<world::MissionPlacement>(
    world::BattleContext& ctx, const std::string& plane)>;

// FNV-1a over every field of every unit record, in record order; the same
// on every machine and every run.
std::uint64_t HashUnits(const world::World& world);

// One headless battle. Large (it owns a world and a map), so create it on
// the heap.
class Simulation {
 public:
  Simulation(const SimulationTables& tables, PlacementFactory placement);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Reads the script and sets the battle up (running its first frame).
  // False with a one-line error for a mission that does not exist, an
  // aircraft or sub-weapon the menus could not give the player in it, or a
  // script that cannot be read or does not parse. With `playback` the
  // battle is the replay's (set up from OptionsOfReplay(playback's
  // header)): its generators, options and input; it must outlive the run.
  bool SetUp(const SimulateOptions& options, std::string& error,
             const replay::Replay* playback = nullptr);
  // Runs the remaining frames, so that the battle has run options.frames
  // (with options.toEnd, fewer when the battle is over before), or every
  // frame of the replay played back. Playback stops after the first frame
  // whose checksum differs from the recorded one.
  void Run();
  // Runs the next frame: the replay's next one in playback, after which
  // divergence() tells whether it kept to the recorded course.
  void RunFrame();
  // Why playback left the recorded course ("frame 120: ..."); empty while
  // it keeps to it.
  const std::string& divergence() const { return divergence_; }
  // The battle's replay as far as it has run, with the hash of the unit
  // table now as its final hash.
  replay::Replay recording() const;
  // The summary, with the messages the battle showed and the frames they
  // came in; `wallMs` is the time the caller measured for the run.
  std::string SummaryJson(double wallMs) const;

  const world::World& world() const { return *world_; }
  // Mission errors met during the set-up, in order.
  const std::vector<std::string>& missionErrors() const { return errors_; }

 private:
  world::PlayerInput InputForFrame(std::int64_t frame);
  // Records the input of `frame`, runs the frame through `update` and
  // checks the checksum playback has for it.
  void StepFrame(std::int64_t frame,
                 const std::function<void(const world::PlayerInput&)>& update);
  // Whether the menus could give the player aircraft `type` in the mission;
  // false with the reason when not.
  bool PlaneChoosable(const world::TMissionData& mission, int number, int type,
                      std::string& error) const;

  SimulationTables tables_;
  PlacementFactory makePlacement_;
  SimulateOptions options_;
  std::unique_ptr<world::World> world_;
  std::unique_ptr<terrain::MapTerrain> terrain_;
  common::Rng rng_;
  common::Rng cosmetic_;
  ai::BattleAI steps_;
  // Copies the lines and centre messages the battle posted since the last
  // call into the log; called after every frame.
  void CollectMessages();

  world::BattleView view_;
  // The battle's messages, kept for the summary: the only part of what
  // the battle shows that a headless run can check.
  struct LoggedMessage {
    std::int64_t frame;
    std::string text;
  };
  std::vector<LoggedMessage> messages_;
  std::int64_t linesSeen_ = 0;
  std::int64_t centresSeen_ = 0;
  world::InputLatches latches_;
  // Hands calls on to the mission's placement, which can only be made
  // once the battle it places into exists.
  class PlacementRelay;
  std::unique_ptr<PlacementRelay> placement_;
  std::unique_ptr<world::BattleActivationHooks> hooks_;
  std::unique_ptr<world::BattleContext> ctx_;
  headless::InputScript script_;
  std::size_t nextEvent_ = 0;
  // The frame the result was first decided in; -1 while undecided.
  std::int64_t decidedFrame_ = -1;
  input::KeyboardState keyboard_;
  // F4 went down in the script before the frame being read.
  bool viewToggle_ = false;
  std::unique_ptr<replay::ReplayRecorder> recorder_;
  std::unique_ptr<replay::ReplayPlayer> player_;
  const replay::Replay* playback_ = nullptr;
  std::string divergence_;
  std::vector<std::string> errors_;
};

}  // namespace avn::shell
