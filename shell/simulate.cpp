/*
 * Backs the headless simulate subcommand. AddSimulateOptions declares its options and refuses bad
 * combinations; OptionsOfReplay rebuilds options from a replay header. Simulation owns a world,
 * two generators and a battle runner. SetUp checks the mission, aircraft, sub-weapon, script and
 * demonstration sides against the tables, reseeds both generators, then starts either playback of
 * a replay or a fresh battle plan. Run then calls RunFrame until the frame cap, the battle end or
 * the end of playback, or until playback diverges; each frame's input comes from the script
 * through ControlsForFrame.
 */
#include "shell/simulate.h"

#include <algorithm>
#include <cstdio>

#include "presentation/sdl/sdl_keys.h"
#include "runner/battle_summary.h"
#include "shell/command_options.h"

namespace avn::shell {

namespace {

// The index of a sub-weapon's name in replay::kSubWeaponNames; -1 for an
// unknown name.
int SubWeaponByName(const std::string& name) {
  const auto& names = replay::kSubWeaponNames;
  const auto at = std::find(names.begin(), names.end(), name);
  // std::find compares each table name with the string: a listed name gives its position, an
  // unlisted one gives -1.
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// The sub-weapons by name, as --sub takes them.
CLI::Validator SubWeaponName() {
  // An empty returned string means the value is accepted unchanged; any other string is the
  // message shown for the bad value.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (SubWeaponByName(text) >= 0) return {};
        return "bad value '" + text + "' (none, bomb, rocket, torpedo or rpack)";
      },
      "none|bomb|rocket|torpedo|rpack");
}

}  // namespace

void AddSimulateOptions(CLI::App& command, SimulateOptions& options) {
  // MissionNumber both checks and converts the value given.
  command.add_option("--mission", options.mission, "The mission to play")
      ->type_name("N")
      ->transform(MissionNumber());
  command.add_option("--mission-file", options.missionFile,
                     "Play this user mission file (.apm) as mission 899")
      ->type_name("FILE.apm");
  command.add_option("--plane", options.plane,
                     "The player's aircraft (a type name; default: the mission's)")
      ->type_name("NAME");
  command.add_option("--sub", options.sub, "The player's sub-weapon (default: the mission's)")
      ->type_name("NAME")
      ->check(SubWeaponName());
  // At least 1 frame; capture_default_str lets the help show the default of 3600.
  command.add_option("--frames", options.frames, "The frames to run")
      ->type_name("F")
      ->capture_default_str()
      ->transform(WholeNumber<std::int64_t>(1));
  // Any whole number from 0 up.
  command.add_option("--seed", options.seed, "The random seed")
      ->type_name("S")
      ->capture_default_str()
      ->transform(WholeNumber<std::uint64_t>(0));
  command.add_option("--script", options.script, "Input script: one 'FRAME KEY down|up' a line")
      ->type_name("FILE");
  command.add_flag("--autopilot", options.autopilot,
                   "The computer flies the player's aircraft, as one of its side's own");
  command.add_flag("--to-end", options.toEnd,
                   "Stop once the battle is over for the player (--frames is the most it runs)");
  // Each --demo-sideN read is stored at Sides[N-1], so side 1 lands at index 0.
  AddDemoSideOptions(command, [&options](int side, const missions::DogfightSide& read) {
    options.dogfight.Sides[static_cast<std::size_t>(side - 1)] = read;
  });
  command.add_flag("--demo-no-observer", options.dogfight.NoObserver,
                   "The demonstration without its observer: the player flies the first aircraft "
                   "of side 1");
  command.add_option("--record", options.record, "Write the battle's replay to this file")
      ->type_name("FILE.avr");
  command.add_option("--replay", options.replay,
                     "Play this replay back instead (with only --record and --units)")
      ->type_name("FILE.avr");
  command.add_flag("--units", options.units,
                   "List every unit on the map at the last frame in the summary");
  // Runs after parsing, so option counts and values are final here.
  command.callback([&command, &options] {
    RefuseUnknownWords(command);
    if (!options.replay.empty()) {
      // The replay sets the battle up; only recording it again, the list
      // of units and what every command takes may join.
      for (const CLI::Option* option : command.get_options()) {
        const std::string name = option->get_name();
        if (option->count() > 0 && option->get_group() != kCommonOptionsGroup &&
            name != "--replay" && name != "--record" && name != "--units") {
          throw CLI::ValidationError("--replay takes no " + name +
                                     ": the replay sets the battle up");
        }
      }
      return;
    }
    // Whether --mission was given is read from its count, since options.mission stays -1 when it
    // is absent.
    const bool missionGiven = command.count("--mission") > 0;
    if (missionGiven && !options.missionFile.empty()) {
      throw CLI::ValidationError("--mission and --mission-file exclude each other");
    }
    if (!options.missionFile.empty()) {
      // A mission file always plays under the user mission number.
      options.mission = world::kUserMission;
    } else if (!missionGiven) {
      throw CLI::ValidationError("--mission N or --mission-file FILE.apm is required");
    }
  });
}

SimulateOptions OptionsOfReplay(const replay::ReplayHeader& header) {
  SimulateOptions o;
  o.mission = header.Mission;
  // The mission file name is only taken for the user mission.
  if (header.Mission == world::kUserMission) o.missionFile = header.MissionFile;
  o.plane = header.Plane;
  // The header keeps the sub-weapon as an index into kSubWeaponNames; it is turned back into its
  // name, which SetUp looks up again.
  o.sub = replay::kSubWeaponNames[static_cast<std::size_t>(header.SubWeapon)];
  o.seed = header.Seed;
  o.autopilot = header.Autopilot;
  o.dogfight = runner::PlanOfReplay(header).dogfight;
  return o;
}

// Members are built in declaration order: errors_ before scope_, whose handler appends to it, and
// battle_ last, since it takes references to tables_, world_, both generators, view_ and scope_.
Simulation::Simulation(const runner::BattleTables& tables, runner::PlacementFactory placement)
    : tables_(tables),
      world_(std::make_unique<world::World>()),
      scope_([this](const missions::MissionFileMessage& m) {
        // Every mission message is kept for missionErrors and the summary; only those that name a
        // section are also printed.
        errors_.push_back(m.Text.Text());
        // A mission file's messages name the section they were raised in,
        // as the game's error box does.
        if (!m.Section.empty()) {
          std::fprintf(stderr, "aerovane simulate: mission error: [%s]%s\n", m.Section.c_str(),
                       m.Text.Text().c_str());
        }
      }),
      battle_(std::make_unique<runner::BattleRunner>(tables_, *world_, rng_, cosmetic_, view_,
                                                     scope_, std::move(placement))) {}

Simulation::~Simulation() = default;

bool Simulation::PlaneChoosable(const world::TMissionData& mission, int number, int type,
                                std::string& error) const {
  // The caller has already made sure that type is not NoType, so it indexes the catalogue.
  const units::TFig& fig = tables_.catalogue[static_cast<std::size_t>(type)];
  // The demonstration mission takes its aircraft from the demonstration sides, so any --plane is
  // refused there.
  if (number == missions::kDogfightMission) {
    error = "mission " + std::to_string(number) +
            " sets its aircraft in the demonstration set-up, not with --plane";
    return false;
  }
  // Only aircraft of the selection lists can be chosen in the menus (the
  // last nation's fighters by a hidden key).
  bool listed = false;
  for (std::size_t n = 0; n < units::kNations.size(); ++n) {
    for (std::size_t k = 0; k < units::kSelectableKinds.size(); ++k) {
      // Pairs whose 2 * n + k reaches 15 are left out of the search.
      if (2 * n + k >= 15) continue;
      const auto& entries = tables_.selection.Entries[n][k];
      const int count = tables_.selection.Count[n][k];
      // Only the first Count entries of each list are searched.
      listed = listed ||
               std::find(entries.begin(), entries.begin() + count, type) != entries.begin() + count;
    }
  }
  if (!listed) {
    error = "'" + fig.Name + "' is not an aircraft the player can fly";
    return false;
  }
  const int defaultType = units::FindUnitType(tables_.catalogue, mission.DefaultPlane);
  // The mission's default aircraft is always allowed; any other needs the PlaneSelectable flag.
  if (type != defaultType && !mission.MissionFlags.has(world::MissionFlag::PlaneSelectable)) {
    error =
        "mission " + std::to_string(number) + " fixes the aircraft (" + mission.DefaultPlane + ")";
    return false;
  }
  return true;
}

bool Simulation::SetUp(const SimulateOptions& options, std::string& error,
                       const replay::Replay* playback) {
  // Kept for Run, which reads frames and toEnd, and for SummaryJson, which reads units.
  options_ = options;
  if (!world::MissionExists(tables_.missions, options.mission)) {
    error = "mission " + std::to_string(options.mission) + " does not exist";
    return false;
  }
  world::TMissionData& mission = tables_.missions[options.mission];
  const std::string plane = options.plane.empty() ? mission.DefaultPlane : options.plane;
  const int type = units::FindUnitType(tables_.catalogue, plane);
  if (type == units::NoType) {
    error = "unknown aircraft '" + plane + "'";
    return false;
  }
  // A replay holds what the game really set up, whichever way it was chosen
  // (the demonstration's observer, a battle started from the command line).
  if (!playback && !options.plane.empty() &&
      !PlaneChoosable(mission, options.mission, type, error)) {
    return false;
  }
  // The default goes through DefaultSubWeapon to an index and then to its name, so that it can be
  // compared with --sub by name.
  const std::string defaultSub =
      replay::kSubWeaponNames[static_cast<std::size_t>(runner::DefaultSubWeapon(mission.DefaultSub))];
  const std::string sub = options.sub.empty() ? defaultSub : options.sub;
  const int subWeapon = SubWeaponByName(sub);
  if (subWeapon < 0) {
    error = "unknown sub-weapon '" + sub + "'";
    return false;
  }
  // These checks apply only outside playback and only when --sub asks for something other than the
  // default: the mission must allow a choice, and the aircraft must have stock of the weapon, e.g.
  // a torpedo stock of 0 refuses --sub torpedo; weapon index 0 has no stock check.
  if (!playback && !options.sub.empty() && sub != defaultSub) {
    if (!mission.MissionFlags.has(world::MissionFlag::SubSelectable)) {
      error = "mission " + std::to_string(options.mission) + " fixes the sub-weapon (" +
              defaultSub + ")";
      return false;
    }
    const int weapon = missions::SubWeaponIndex(sub);
    if (weapon != 0 && tables_.catalogue[static_cast<std::size_t>(type)].SubStock[weapon] <= 0) {
      error = tables_.catalogue[static_cast<std::size_t>(type)].Name + " cannot carry " + sub;
      return false;
    }
  }
  // The script is read in playback too, when one is given.
  if (!options.script.empty() && !headless::LoadInputScript(options.script, script_, error, sdl::KeyCodeFromName)) {
    return false;
  }
  // Every demonstration side must name a known aircraft type.
  if (options.mission == missions::kDogfightMission) {
    for (const missions::DogfightSide& side : options.dogfight.Sides) {
      if (units::FindUnitType(tables_.catalogue, side.TypeName) == units::NoType) {
        error = "unknown aircraft '" + side.TypeName + "' for the demonstration";
        return false;
      }
    }
  }

  // Both generators are reseeded before any set-up, the cosmetic one from a seed derived by
  // CosmeticSeed, so two runs with the same seed start alike.
  rng_.reseed(options.seed);
  cosmetic_.reseed(common::CosmeticSeed(options.seed));
  if (playback) return battle_->SetUpPlayback(*playback, error);
  runner::BattlePlan plan;
  plan.mission = options.mission;
  plan.missionFile = options.missionFile;
  plan.plane = options.plane;
  plan.subWeapon = subWeapon;
  plan.dogfight = options.dogfight;
  plan.settings.Autopilot = options.autopilot;
  plan.seed = options.seed;
  // The first frame runs within the set-up, so the script's events up to frame 0 are applied here
  // and advance nextEvent_.
  return battle_->SetUp(plan, ControlsForFrame(0), error);
}

void Simulation::Run() {
  // A divergence stops any run. In playback the replay's end decides; otherwise --frames 3600
  // stops once BattleFrame reaches 3600, or earlier with --to-end once BattleOver is set.
  const auto more = [this] {
    return divergence().empty() &&
           (battle_->playingBack() ? !battle_->playbackDone()
                                   : world_->BattleFrame < options_.frames &&
                                         !(options_.toEnd && world_->BattleOver != 0));
  };
  while (more()) RunFrame();
}

void Simulation::RunFrame() {
  // The controls are those of the world's current battle frame, read before the step advances it.
  battle_->Step(ControlsForFrame(world_->BattleFrame));
}

runner::FrameControls Simulation::ControlsForFrame(std::int64_t frame) {
  runner::FrameControls controls;
  // ApplyScript advances nextEvent_ and updates the keyboard and pad states up to this frame; each
  // F4 code it returns flips viewToggle, so two F4 codes in one frame cancel out.
  for (input::KeyCode code : headless::ApplyScript(script_, nextEvent_, frame, keyboard_, pad_)) {
    // F4 turns the view adjustment over before the frame, as in the game.
    if (input::KeyOfCode(code) == input::Key::F4) controls.viewToggle = !controls.viewToggle;
  }
  // Keyboard and pad are merged, and only the axes and the kButtonCount buttons reach the player
  // input.
  const input::InputState state = input::MergeInput(keyboard_, pad_);
  controls.input.AxisX = state.axisX;
  controls.input.AxisY = state.axisY;
  for (int b = 0; b < input::kButtonCount; ++b) controls.input.Buttons[b] = state.button(b);
  return controls;
}

std::string Simulation::SummaryJson(double wallMs, const common::TextCatalogue& texts) const {
  // The summary gets the caller's wall time, the --units choice and the mission errors collected
  // so far.
  return runner::SummaryJson(*battle_, {wallMs, options_.units, errors_}, texts);
}

}  // namespace avn::shell
