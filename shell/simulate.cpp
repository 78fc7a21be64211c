#include "shell/simulate.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <optional>
#include <cstdio>
#include <sstream>

#include "common/game_path.h"
#include "missions/builtin/builtin_missions.h"
#include "missions/user/user_missions.h"
#include "replay/mission_file_allowed.h"
#include "shell/version.h"
#include "units/dump.h"
#include "world/results.h"

namespace avn::shell {

using world::ActFactorSet;
using world::BattleActivationHooks;
using world::BattleContext;
using world::BattleCounters;
using world::CampCounter;
using world::kCampCounters;
using world::kUnitSlots;
using world::MessageList;
using world::MissionPlacement;
using world::PlayerInput;
using world::TAct;
using world::TActFactor;
using world::TCamp;
using world::UnitSet;
using world::World;

namespace {

using units::JsonString;

bool ParseNumber(const std::string& text, auto& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The sub-weapon as the factors the player's aircraft gets at activation;
// false for an unknown name.
bool SubWeaponFactors(const std::string& name, ActFactorSet& factors) {
  struct Named {
    const char* name;
    ActFactorSet factors;
  };
  const Named kNames[] = {
      {"none", {TActFactor::Nobomb}},       {"bomb", {}},
      {"rocket", {TActFactor::HaveRocket}}, {"torpedo", {TActFactor::HaveTorpedo}},
      {"rpack", {TActFactor::HaveRPack}},
  };
  for (const Named& n : kNames) {
    if (name == n.name) {
      factors = n.factors;
      return true;
    }
  }
  return false;
}

// The name of a mission's default sub-weapon (a weapon index).
std::string DefaultSubName(int weapon) {
  switch (weapon) {
    case units::kWeaponApBomb:
    case units::kWeaponBomb: return "bomb";
    case units::kWeaponTorpedo: return "torpedo";
    case units::kWeaponRocket: return "rocket";
    case units::kWeaponRepairPack: return "rpack";
    default: return "none";
  }
}

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  // Integers as little-endian 64-bit values, whatever their type.
  void Int(std::int64_t v) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    Bytes(bytes, sizeof bytes);
  }
  void Real(long double v) { Int(std::bit_cast<std::int64_t>(static_cast<double>(v))); }
  void Text(const std::string& s) {
    Int(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Set(const UnitSet& set) {
    for (int word = 0; word < kUnitSlots / 64; ++word) {
      std::uint64_t bits = 0;
      for (int b = 0; b < 64; ++b) {
        if (set.contains(word * 64 + b)) bits |= std::uint64_t{1} << b;
      }
      Int(static_cast<std::int64_t>(bits));
    }
  }
  template <typename Array>
  void Ints(const Array& values) {
    for (const auto v : values) Int(v);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Everything the simulation keeps of a unit. The radar mark is left out:
// only the drawing chooses it, so a battle the game drew would never hash
// like the same battle run by simulate, which draws nothing.
void HashUnit(Fnv1a& h, const TAct& u) {
  h.Text(u.Name);
  for (std::int64_t v : {std::int64_t{u.TypeIndex},
                         std::int64_t{u.Picture},
                         std::int64_t{u.State},
                         std::int64_t{u.AIRole},
                         std::int64_t{u.WreckShown},
                         std::int64_t{u.X},
                         std::int64_t{u.Y},
                         std::int64_t{u.ActiveSince},
                         std::int64_t{u.RefitFrame},
                         std::int64_t{u.Vx},
                         std::int64_t{u.Vy},
                         std::int64_t{u.MoveVx},
                         std::int64_t{u.MoveVy},
                         std::int64_t{u.MaxSpeed},
                         std::int64_t{u.StickX},
                         std::int64_t{u.StickY},
                         std::int64_t{u.GroundY},
                         std::int64_t{u.StepX},
                         std::int64_t{u.HitPoints},
                         std::int64_t{u.RollGauge},
                         std::int64_t{u.MaxHitPoints},
                         std::int64_t{u.RollGaugeMax},
                         std::int64_t{u.DamagedLevel}}) {
    h.Int(v);
  }
  h.Real(u.RepairableDamage);
  for (std::int64_t v : {std::int64_t{u.Fuel}, std::int64_t{u.GunAmmo}, std::int64_t{u.SubCount},
                         std::int64_t{u.SubWeapon}, std::int64_t{u.SubWeaponId},
                         std::int64_t{u.WreckFrames}, std::int64_t{u.RollTimer}}) {
    h.Int(v);
  }
  h.Ints(u.DX);
  h.Ints(u.CentreDX);
  h.Ints(u.DY);
  h.Ints(u.Reloads);
  for (std::int64_t v : {std::int64_t{u.HostileToPlayer},
                         std::int64_t{u.DropX},
                         std::int64_t{u.ResetOnly},
                         std::int64_t{u.Side},
                         std::int64_t{u.Skill},
                         std::int64_t{u.TargetUnit},
                         std::int64_t{u.GunnerTarget},
                         std::int64_t{u.HeadOnPass},
                         std::int64_t{u.Pursuers},
                         std::int64_t{u.Turning},
                         std::int64_t{u.Threat},
                         std::int64_t{u.RunPhase},
                         std::int64_t{u.ExitDirection},
                         std::int64_t{u.Wandering},
                         std::int64_t{u.AimOffset},
                         std::int64_t{u.Returning},
                         std::int64_t{u.Spacing},
                         std::int64_t{u.Faster},
                         std::int64_t{u.Outguns},
                         std::int64_t{u.MoreAgile},
                         std::int64_t{u.OutgunNotAgile},
                         std::int64_t{u.FasterNotAgile},
                         std::int64_t{u.GroundTarget},
                         std::int64_t{u.TargetAttacks},
                         std::int64_t{u.PlayerDamage},
                         std::int64_t{u.EnemyFighterNear},
                         std::int64_t{u.Stalled},
                         std::int64_t{u.TargetLocked},
                         std::int64_t{u.Escaping},
                         std::int64_t{u.ZoneLeft},
                         std::int64_t{u.ZoneRight},
                         std::int64_t{u.HalfWidth},
                         std::int64_t{u.HalfHeight},
                         std::int64_t{u.FireRequest},
                         std::int64_t{u.SubRequest},
                         std::int64_t{u.RollRequest},
                         std::int64_t{u.JettisonRequest},
                         std::int64_t{u.RollStep},
                         std::int64_t{u.RollCost},
                         std::int64_t{u.HitFlash},
                         std::int64_t{u.Factors.bits()},
                         std::int64_t{u.AIFactors.bits()},
                         std::int64_t{u.Facing},
                         std::int64_t{u.Temperament}}) {
    h.Int(v);
  }
  h.Real(u.SightAngle);
  h.Real(u.GunAngle);
  h.Int(u.Wave);
  h.Set(u.Carried);
  h.Int(u.CarrierUnit);
  h.Int(u.CaptureTarget);
  h.Int(u.HomeBase);
}

std::string SideJson(const TCamp& c) {
  std::ostringstream out;
  out << "{\"SideName\":" << JsonString(c.SideName);
  for (const CampCounter& n : kCampCounters) out << ",\"" << n.name << "\":" << c.*n.value;
  out << ",\"NextWave\":" << int{c.NextWave}
      << ",\"DestinationReached\":" << int{c.DestinationReached}
      << ",\"EnemyWaiting\":" << c.EnemyWaiting.count() << "}";
  return out.str();
}

std::string PlayerJson(const TAct& u) {
  std::ostringstream out;
  out << "{\"Name\":" << JsonString(u.Name) << ",\"State\":" << int{u.State} << ",\"X\":" << u.X
      << ",\"Y\":" << u.Y << ",\"Vx\":" << u.Vx << ",\"Vy\":" << u.Vy
      << ",\"HitPoints\":" << u.HitPoints << ",\"MaxHitPoints\":" << u.MaxHitPoints
      << ",\"Fuel\":" << u.Fuel << ",\"RollGauge\":" << u.RollGauge << ",\"GunAmmo\":" << u.GunAmmo
      << ",\"SubCount\":" << u.SubCount << ",\"SubWeapon\":" << u.SubWeapon
      << ",\"Side\":" << u.Side << ",\"Factors\":" << u.Factors.bits() << "}";
  return out.str();
}

// A unit slot in use (a unit, or a wreck still on show) for the list of units.
std::string UnitJson(int slot, const TAct& u) {
  std::ostringstream out;
  out << "{\"Slot\":" << slot << ",\"Name\":" << JsonString(u.Name) << ",\"Side\":" << u.Side
      << ",\"State\":" << int{u.State} << ",\"X\":" << u.X << ",\"Y\":" << u.Y
      << ",\"Vx\":" << u.Vx << ",\"Vy\":" << u.Vy << ",\"HitPoints\":" << u.HitPoints << "}";
  return out.str();
}

std::string FiguresJson(const world::SideFigures& f) {
  std::ostringstream out;
  out << "{\"AircraftTotal\":" << f.AircraftTotal << ",\"AircraftReturned\":" << f.AircraftReturned
      << ",\"AircraftLost\":" << f.AircraftLost() << ",\"LostOnGround\":" << f.LostOnGround
      << ",\"GroundTotal\":" << f.GroundTotal << ",\"GroundLost\":" << f.GroundLost()
      << ",\"VehiclesLost\":" << f.VehiclesLost << ",\"ShipsLost\":" << f.ShipsLost << "}";
  return out.str();
}

std::string CountersJson(const BattleCounters& c) {
  std::ostringstream out;
  out << "{\"SoloKills\":" << c.SoloKills << ",\"SharedKills\":" << c.SharedKills
      << ",\"KillScore\":" << c.KillScore << ",\"FriendlyFireDamage\":" << c.FriendlyFireDamage
      << ",\"GroundDamage\":" << c.GroundDamage << "}";
  return out.str();
}

}  // namespace

std::string ResultsJson(const World& w, const world::TMissionData& mission,
                        const units::UnitCatalogue& catalogue) {
  if (w.BattleOver == 0) return "null";
  const world::ResultsFigures f = world::CurrentResults(w, mission, catalogue);
  const char* title = f.AirBattle ? "空戦終了" : w.TimeResult == 1 ? "任務成功" : "任務失敗";
  std::ostringstream out;
  out << "{\"title\":" << JsonString(title) << ",\"DamageRate\":" << f.DamageRate
      << ",\"SoloKills\":" << w.Counters.SoloKills
      << ",\"SharedKills\":" << w.Counters.SharedKills << ",\"sides\":{\"1\":"
      << FiguresJson(f.Own) << ",\"2\":" << FiguresJson(f.Enemy) << "}";
  if (!f.AirBattle) {
    const world::RewardLines& r = f.Reward;
    out << ",\"reward\":{\"Mission\":" << r.Mission << ",\"KillBonus\":" << r.KillBonus
        << ",\"GroundBonus\":" << r.GroundBonus << ",\"LossPenalty\":" << r.LossPenalty
        << ",\"FriendlyFirePenalty\":" << r.FriendlyFirePenalty
        << ",\"SpecialAircraftPenalty\":" << r.SpecialAircraftPenalty << ",\"Total\":" << r.Total
        << "}";
  }
  out << "}";
  return out.str();
}

bool ParseSimulateArgs(const std::vector<std::string>& args, SimulateOptions& options,
                       std::string& error) {
  bool missionGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--autopilot") {
      options.autopilot = true;
      continue;
    }
    if (name == "--to-end") {
      options.toEnd = true;
      continue;
    }
    if (name == "--units") {
      options.units = true;
      continue;
    }
    if (name == "--demo-no-observer") {
      options.dogfight.NoObserver = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = "" + name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (name == "--mission") {
      ok = ParseNumber(value, options.mission) && options.mission >= 0 &&
           options.mission < world::kMissionCount;
      if (!ok) {
        error = "the mission number must be 0-1000, not '" + value + "'";
        return false;
      }
      missionGiven = true;
    } else if (name == "--mission-file") {
      options.missionFile = value;
    } else if (name == "--plane") {
      options.plane = value;
    } else if (name == "--sub") {
      ActFactorSet unused;
      ok = SubWeaponFactors(value, unused);
      options.sub = value;
    } else if (name == "--frames") {
      ok = ParseNumber(value, options.frames) && options.frames >= 1;
    } else if (name == "--seed") {
      ok = ParseNumber(value, options.seed);
    } else if (name == "--script") {
      options.script = value;
    } else if (name == "--record") {
      options.record = value;
    } else if (name == "--replay") {
      options.replay = value;
    } else if (name == "--demo-side1" || name == "--demo-side2") {
      std::string why;
      if (!missions::ParseDogfightSide(value, options.dogfight.Sides[name.back() - '1'], why)) {
        error = name + " " + why;
        return false;
      }
    } else {
      error = "unknown option " + name;
      return false;
    }
    if (!ok) {
      error = "bad value '" + value + "' for " + name;
      return false;
    }
  }
  if (!options.replay.empty()) {
    // The replay sets the battle up; only recording it again and the
    // list of units may join.
    for (const std::string& arg : args) {
      if (arg.rfind("--", 0) == 0 && arg != "--replay" && arg != "--record" && arg != "--units") {
        error = "--replay takes no " + arg + ": the replay sets the battle up";
        return false;
      }
    }
    return true;
  }
  if (missionGiven && !options.missionFile.empty()) {
    error = "--mission and --mission-file exclude each other";
    return false;
  }
  if (!options.missionFile.empty()) {
    options.mission = world::kUserMission;
  } else if (!missionGiven) {
    error = "--mission N or --mission-file FILE.apm is required";
    return false;
  }
  return true;
}

bool LoadCheckedReplay(const std::string& path, const std::vector<std::string>& missionParents,
                       replay::Replay& replay, std::string& error) {
  if (!replay::LoadReplayFile(path, replay, error)) return false;
  const replay::ReplayHeader& h = replay.Header;
  if (h.ProgramVersion != kVersionText) {
    error = path + ": recorded by another version (" + h.ProgramVersion + "), this is " +
            kVersionText;
    return false;
  }
  if (h.Mission == world::kUserMission) {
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

SimulateOptions OptionsOfReplay(const replay::ReplayHeader& header) {
  SimulateOptions o;
  o.mission = header.Mission;
  if (header.Mission == world::kUserMission) o.missionFile = header.MissionFile;
  o.plane = header.Plane;
  o.sub = replay::kSubWeaponNames[static_cast<std::size_t>(header.SubWeapon)];
  o.seed = header.Seed;
  o.autopilot = header.Autopilot;
  o.dogfight = DogfightOfReplay(header);
  return o;
}

missions::DogfightSetup DogfightOfReplay(const replay::ReplayHeader& header) {
  missions::DogfightSetup dogfight;
  for (std::size_t k = 0; k < 2; ++k) {
    const replay::DemoSide& side = header.DemoSides[k];
    dogfight.Sides[k] = {side.TypeName, side.Count, side.RandomPlacement, side.Skill};
  }
  dogfight.NoObserver = header.DemoNoObserver;
  return dogfight;
}

replay::ReplayHeader BattleReplayHeader(int mission, const std::string& missionFile,
                                        const std::string& plane, int subWeapon,
                                        const missions::DogfightSetup& dogfight,
                                        const world::BattleSettings& settings, std::uint64_t seed,
                                        const common::Rng& rng, const common::Rng& cosmetic) {
  replay::ReplayHeader h;
  h.ProgramVersion = kVersionText;
  h.Mission = mission;
  if (mission == world::kUserMission) {
    h.MissionFile = missionFile;
    h.MissionFileHash = replay::HashFileBytes(missionFile).value_or(0);
  }
  h.Plane = plane;
  h.SubWeapon = subWeapon;
  for (std::size_t k = 0; k < 2; ++k) {
    const missions::DogfightSide& side = dogfight.Sides[k];
    h.DemoSides[k] = {side.TypeName, side.Count, side.Skill, side.RandomPlacement};
  }
  h.DemoNoObserver = dogfight.NoObserver;
  h.EasyMode = settings.EasyMode;
  h.HScrollOn = settings.HScrollOn;
  h.RevControl = settings.RevControl;
  h.Autopilot = settings.Autopilot;
  h.Seed = seed;
  h.RngState = rng.state();
  h.CosmeticState = cosmetic.state();
  return h;
}

void ToggleHorizontalView(BattleContext& ctx) {
  ctx.settings.HScrollOn = 1 - ctx.settings.HScrollOn;
  world::NewMessage(ctx.world,
                    ctx.settings.HScrollOn == 0 ? "水平方向視界調整オン" : "水平方向視界調整オフ",
                    world::kWhite, false);
}

std::uint64_t HashUnits(const World& world) {
  Fnv1a h;
  for (const TAct& u : world.Units) HashUnit(h, u);
  return h.value();
}

class Simulation::PlacementRelay final : public MissionPlacement {
 public:
  std::unique_ptr<MissionPlacement> inner;
  void RunDefinition() override { inner->RunDefinition(); }
  void RelocateToTerrain(int slot) override { inner->RelocateToTerrain(slot); }
  void SeatOnBases() override { inner->SeatOnBases(); }
  void SeatInTrenches() override { inner->SeatInTrenches(); }
};

Simulation::Simulation(const SimulationTables& tables, PlacementFactory placement)
    : tables_(tables),
      makePlacement_(std::move(placement)),
      world_(std::make_unique<World>()),
      terrain_(std::make_unique<terrain::MapTerrain>()),
      placement_(std::make_unique<PlacementRelay>()) {}

Simulation::~Simulation() = default;

bool Simulation::PlaneChoosable(const world::TMissionData& mission, int number, int type,
                                std::string& error) const {
  const units::TFig& fig = tables_.catalogue[static_cast<std::size_t>(type)];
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
      if (2 * n + k >= 15) continue;
      const auto& entries = tables_.selection.Entries[n][k];
      const int count = tables_.selection.Count[n][k];
      listed = listed ||
               std::find(entries.begin(), entries.begin() + count, type) != entries.begin() + count;
    }
  }
  if (!listed) {
    error = "'" + fig.Name + "' is not an aircraft the player can fly";
    return false;
  }
  const int defaultType = units::FindUnitType(tables_.catalogue, mission.DefaultPlane);
  if (type != defaultType && !mission.MissionFlags.has(world::MissionFlag::PlaneSelectable)) {
    error =
        "mission " + std::to_string(number) + " fixes the aircraft (" + mission.DefaultPlane + ")";
    return false;
  }
  return true;
}

bool Simulation::SetUp(const SimulateOptions& options, std::string& error,
                       const replay::Replay* playback) {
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
  const std::string defaultSub = DefaultSubName(mission.DefaultSub);
  const std::string sub = options.sub.empty() ? defaultSub : options.sub;
  world::ActFactorSet subFactors;
  if (!SubWeaponFactors(sub, subFactors)) {
    error = "unknown sub-weapon '" + sub + "'";
    return false;
  }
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
  if (!options.script.empty() && !headless::LoadInputScript(options.script, script_, error)) {
    return false;
  }
  if (options.mission == missions::kDogfightMission) {
    for (const missions::DogfightSide& side : options.dogfight.Sides) {
      if (units::FindUnitType(tables_.catalogue, side.TypeName) == units::NoType) {
        error = "unknown aircraft '" + side.TypeName + "' for the demonstration";
        return false;
      }
    }
  }

  rng_.reseed(options.seed);
  cosmetic_.reseed(common::CosmeticSeed(options.seed));
  world::BattleSettings settings;
  playback_ = playback;
  if (playback) {
    rng_.restore(playback->Header.RngState);
    cosmetic_.restore(playback->Header.CosmeticState);
    settings = replay::BattleSettingsOf(playback->Header);
    player_ = std::make_unique<replay::ReplayPlayer>(*playback);
  }
  settings.Autopilot = options.autopilot;
  const auto subWeapon = static_cast<int>(
      std::find(replay::kSubWeaponNames.begin(), replay::kSubWeaponNames.end(), sub) -
      replay::kSubWeaponNames.begin());
  recorder_ = std::make_unique<replay::ReplayRecorder>(
      BattleReplayHeader(options.mission, options.missionFile, options.plane, subWeapon,
                         options.dogfight, settings, options.seed, rng_, cosmetic_));
  ClearUnits(*world_);
  world_->PlayerFactors = subFactors;
  hooks_ = std::make_unique<BattleActivationHooks>(*terrain_, *placement_, view_);
  ctx_ = std::make_unique<BattleContext>(BattleContext{*world_,
                                                       tables_.catalogue,
                                                       tables_.weapons,
                                                       mission,
                                                       *terrain_,
                                                       rng_,
                                                       cosmetic_,
                                                       steps_,
                                                       view_,
                                                       *hooks_,
                                                       latches_,
                                                       settings,
                                                       304});
  ctx_->HitPermission = tables_.hitPermission;
  hooks_->Attach(ctx_.get());
  steps_.Attach(ctx_.get());
  placement_->inner = makePlacement_(*ctx_, plane);
  StepFrame(0, [this, &options](const PlayerInput& in) {
    SetUpBattle(
        *ctx_, options.mission, tables_.skins, *placement_,
        [this](const std::string& message) { errors_.push_back(message); }, in);
  });
  if (options.autopilot) ai::PrepareAutopilot(*world_);
  CollectMessages();
  return true;
}

void Simulation::Run() {
  const auto more = [this] {
    return divergence_.empty() &&
           (player_ ? !player_->Done()
                    : world_->BattleFrame < options_.frames &&
                          !(options_.toEnd && world_->BattleOver != 0));
  };
  while (more()) RunFrame();
  if (player_ && divergence_.empty() && HashUnits(*world_) != playback_->FinalHash) {
    divergence_ = "frame " + std::to_string(world_->BattleFrame) +
                  ": the final hash differs from the recorded one";
  }
}

void Simulation::RunFrame() {
  StepFrame(world_->BattleFrame, [this](const PlayerInput& in) { UpdateBattle(*ctx_, in); });
  CollectMessages();
  if (decidedFrame_ < 0 && world_->TimeResult != 0) decidedFrame_ = world_->BattleFrame;
}

replay::Replay Simulation::recording() const {
  replay::Replay r = recorder_->replay();
  r.FinalHash = HashUnits(*world_);
  return r;
}

void Simulation::StepFrame(std::int64_t frame,
                           const std::function<void(const PlayerInput&)>& update) {
  PlayerInput live = InputForFrame(frame);
  bool viewToggle = viewToggle_;
  if (player_) {
    const replay::FrameInput recorded = player_->Next();
    live = recorded.ToPlayerInput();
    viewToggle = recorded.ViewToggle();
  }
  // As in the game, F4 acts only once the battle runs, not at its set-up.
  viewToggle = viewToggle && frame > 0;
  const PlayerInput in = recorder_->Record(live, viewToggle);
  if (viewToggle) ToggleHorizontalView(*ctx_);
  update(in);
  const std::uint64_t* expected = player_ ? player_->ExpectedChecksum() : nullptr;
  if (!recorder_->ChecksumDue() && !expected) return;
  const std::uint64_t hash = HashUnits(*world_);
  if (recorder_->ChecksumDue()) recorder_->AddChecksum(hash);
  if (expected && *expected != hash) {
    char text[96];
    std::snprintf(text, sizeof text, "frame %d: the unit table's checksum is %016llx, recorded %016llx",
                  world_->BattleFrame, static_cast<unsigned long long>(hash),
                  static_cast<unsigned long long>(*expected));
    divergence_ = text;
  }
}

void Simulation::CollectMessages() {
  const MessageList& list = world_->Messages;
  // Lines posted in one frame are the newest ones, oldest at the highest
  // line number; more than the list holds cannot arrive in one frame.
  const auto fresh = std::min<std::int64_t>(list.posted() - linesSeen_, MessageList::kLines);
  for (auto n = static_cast<int>(fresh); n >= 1; --n) {
    messages_.push_back({list.line(n).Stamp, list.line(n).Text});
  }
  linesSeen_ = list.posted();
  if (list.centresPosted() != centresSeen_) {
    messages_.push_back({list.centre().Stamp, list.centre().Text});
    centresSeen_ = list.centresPosted();
  }
}

PlayerInput Simulation::InputForFrame(std::int64_t frame) {
  viewToggle_ = false;
  while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].frame <= frame) {
    const headless::ScriptEvent& e = script_.events[nextEvent_++];
    keyboard_.set(e.key, e.down);
    // F4 turns the view adjustment over before the frame, as in the game.
    if (e.key == input::Key::F4 && e.down) viewToggle_ = !viewToggle_;
  }
  const input::InputState state = input::MergeInput(keyboard_, input::JoystickState{});
  PlayerInput in;
  in.AxisX = state.axisX;
  in.AxisY = state.axisY;
  for (int b = 0; b < input::kButtonCount; ++b) in.Buttons[b] = state.button(b);
  return in;
}

std::string Simulation::SummaryJson(double wallMs) const {
  const World& w = *world_;
  char wall[32];
  std::snprintf(wall, sizeof wall, "%.3f", wallMs);
  char hash[20];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashUnits(w)));
  std::ostringstream out;
  out << "{\n  \"mission\": " << options_.mission << ",\n  \"seed\": " << options_.seed
      << ",\n  \"frames\": " << w.BattleFrame << ",\n  \"wallTimeMs\": " << wall
      << ",\n  \"highestUnit\": " << w.HighestUnit
      << ",\n  \"sides\": {\n    \"1\": " << SideJson(w.Camps[1])
      << ",\n    \"2\": " << SideJson(w.Camps[2])
      << "\n  },\n  \"player\": " << PlayerJson(Player(w));
  if (options_.units) {
    out << ",\n  \"units\": [";
    const char* separator = "\n    ";
    const int last = std::min(w.HighestUnit, kUnitSlots - 1);
    for (int i = 0; i <= last; ++i) {
      if (world::IsEmptySlot(w.Units[i])) continue;
      out << separator << UnitJson(i, w.Units[i]);
      separator = ",\n    ";
    }
    out << "]";
  }
  out << ",\n  \"TimeResult\": " << w.TimeResult << ",\n  \"DecidedFrame\": " << decidedFrame_
      << ",\n  \"TimeOver\": " << int{w.TimeOver}
      << ",\n  \"BattleOver\": " << w.BattleOver
      << ",\n  \"results\": " << ResultsJson(w, ctx_->mission, tables_.catalogue)
      << ",\n  \"counters\": " << CountersJson(w.Counters) << ",\n  \"messages\": [";
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    out << (i ? ",\n    " : "\n    ") << "{\"frame\": " << messages_[i].frame
        << ", \"text\": " << JsonString(messages_[i].text) << "}";
  }
  out << "],\n  \"missionErrors\": [";
  for (std::size_t i = 0; i < errors_.size(); ++i) {
    out << (i ? ", " : "") << JsonString(errors_[i]);
  }
  out << "],\n  \"hash\": \"" << hash << "\"\n}\n";
  return out.str();
}

}  // namespace avn::shell
