// Headless battles for players, modders and tests: `simulate` sets up a
// mission on the battle runner, runs it for a number of frames without
// drawing and prints the runner's JSON summary, so two runs can be compared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "missions/builtin/builtin_missions.h"
#include "presentation/headless/input_script.h"
#include "replay/replay.h"
#include "runner/battle_runner.h"

namespace CLI {
class App;
}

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
  // The summary lists every unit on the map at the last frame.
  bool units = false;
};

// The options that set up the battle a replay recorded, with no input
// script; the caller hands the replay to Simulation::SetUp.
SimulateOptions OptionsOfReplay(const replay::ReplayHeader& header);

// The options of "simulate" on `command` (its own subcommand), read into
// `options`. A bad command line is refused by name: an unknown option, a
// missing or bad value, a mission number outside 0-1000, both a mission
// number and a mission file or neither, or a replay with options that set
// a battle up.
void AddSimulateOptions(CLI::App& command, SimulateOptions& options);

// One headless battle on the runner, with its own world and generators.
// Large (it owns a world), so create it on the heap.
class Simulation {
 public:
  // `placement` replaces the mission code's placement (tests).
  explicit Simulation(const runner::BattleTables& tables, runner::PlacementFactory placement = {});
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Reads the script and sets the battle up (running its first frame).
  // False with a one-line error for a mission that does not exist, an
  // aircraft or sub-weapon the menus could not give the player in it, a
  // mission file or script that cannot be read or does not parse. With
  // `playback` the battle is the replay's: its generators, options and
  // input; it must outlive the run.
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
  const std::string& divergence() const { return battle_->divergence(); }
  // The battle's replay as far as it has run.
  replay::Replay recording() const { return battle_->recording(); }
  // The summary, its texts in the language of `texts`; `wallMs` is the
  // time the caller measured for the run.
  std::string SummaryJson(double wallMs,
                          const common::TextCatalogue& texts = common::TextCatalogue{}) const;

  const world::World& world() const { return *world_; }
  const runner::BattleRunner& battle() const { return *battle_; }
  // Mission errors met during the set-up, in order.
  const std::vector<std::string>& missionErrors() const { return errors_; }

 private:
  // The script's keys before `frame`, as the player's input of that frame.
  runner::FrameControls ControlsForFrame(std::int64_t frame);
  // Whether the menus could give the player aircraft `type` in the mission;
  // false with the reason when not.
  bool PlaneChoosable(const world::TMissionData& mission, int number, int type,
                      std::string& error) const;

  runner::BattleTables tables_;
  SimulateOptions options_;
  std::unique_ptr<world::World> world_;
  common::Rng rng_;
  common::Rng cosmetic_;
  // A headless battle shows nothing.
  world::BattleView view_;
  std::vector<std::string> errors_;
  missions::MissionErrorScope scope_;
  std::unique_ptr<runner::BattleRunner> battle_;
  headless::InputScript script_;
  std::size_t nextEvent_ = 0;
  input::KeyboardState keyboard_;
  input::JoystickState pad_;
};

}  // namespace avn::shell
