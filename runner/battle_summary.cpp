/*
 * Turns the state of a finished or paused headless battle into a JSON text, written by hand into
 * string streams with a fixed key order. SummaryJson reads the runner's world, plan, context and
 * message log. It nests objects built by the helpers below for each side, the player, an optional
 * unit list, the results screen and the counters, and ends with HashUnits' checksum. ResultsJson
 * can also be called on its own, and gives the JSON null until the battle is over.
 */
#include "runner/battle_summary.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "runner/unit_hash.h"
#include "units/dump.h"
#include "world/results.h"

namespace avn::runner {

using units::JsonString;
using world::BattleCounters;
using world::CampCounter;
using world::kCampCounters;
using world::kUnitSlots;
using world::TAct;
using world::TCamp;
using world::World;

namespace {

// The side name is translated, then quoted. Every counter in kCampCounters follows in that table's
// order, each read through its pointer to member, so a counter added to the table appears here
// with no change to this function.
std::string SideJson(const TCamp& c, const common::TextCatalogue& texts) {
  std::ostringstream out;
  out << "{\"SideName\":" << JsonString(texts.Tr(c.SideName));
  for (const CampCounter& n : kCampCounters) out << ",\"" << n.name << "\":" << c.*n.value;
  // int{} makes narrow fields print as numbers rather than characters; the braces would reject a
  // conversion that narrows.
  out << ",\"NextWave\":" << int{c.NextWave}
      << ",\"DestinationReached\":" << int{c.DestinationReached}
      << ",\"EnemyWaiting\":" << c.EnemyWaiting.count() << "}";
  return out.str();
}

// The player's record in more detail than UnitJson gives: fuel, gauges, ammunition, weapons and
// the raw bits of its factor set.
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

// AircraftLost and GroundLost are calls on the figures, worked out from them, while the other
// values are stored fields.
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
                        const units::UnitCatalogue& catalogue, const common::TextCatalogue& texts) {
  // While BattleOver is 0 the result is the bare JSON literal null, so the summary's "results" key
  // is always present.
  if (w.BattleOver == 0) return "null";
  const world::ResultsFigures f = world::CurrentResults(w, mission, catalogue);
  std::ostringstream out;
  out << "{\"title\":" << JsonString(texts.Tr(world::ResultsTitle(f.AirBattle, w.TimeResult)))
      << ",\"DamageRate\":" << f.DamageRate << ",\"SoloKills\":" << w.Counters.SoloKills
      << ",\"SharedKills\":" << w.Counters.SharedKills << ",\"sides\":{\"1\":" << FiguresJson(f.Own)
      << ",\"2\":" << FiguresJson(f.Enemy) << "}";
  // An air battle has no reward block, so the "reward" key is left out entirely rather than
  // written as null.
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

std::string SummaryJson(const BattleRunner& battle, const SummaryOptions& options,
                        const common::TextCatalogue& texts) {
  const World& w = battle.world();
  // Three decimals through snprintf keep the figure independent of the stream's precision. For
  // example, 1234.56789 becomes "1234.568".
  char wall[32];
  std::snprintf(wall, sizeof wall, "%.3f", options.wallMs);
  char hash[20];
  // 16 zero-padded hex digits plus the terminator fit in 20 bytes; a hash of 0xabc prints as
  // "0000000000000abc".
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashUnits(w)));
  std::ostringstream out;
  // Only camps 1 and 2 are written, under the keys "1" and "2".
  out << "{\n  \"mission\": " << battle.plan().mission << ",\n  \"seed\": " << battle.plan().seed
      << ",\n  \"frames\": " << w.BattleFrame << ",\n  \"wallTimeMs\": " << wall
      << ",\n  \"highestUnit\": " << w.HighestUnit
      << ",\n  \"sides\": {\n    \"1\": " << SideJson(w.Camps[1], texts)
      << ",\n    \"2\": " << SideJson(w.Camps[2], texts)
      << "\n  },\n  \"player\": " << PlayerJson(Player(w));
  if (options.units) {
    out << ",\n  \"units\": [";
    const char* separator = "\n    ";
    // HighestUnit is clamped to the last slot index so the loop never reads past Units. A negative
    // HighestUnit runs the loop zero times.
    const int last = std::min(w.HighestUnit, kUnitSlots - 1);
    for (int i = 0; i <= last; ++i) {
      // Empty slots are skipped, but each listed unit keeps its slot index, so gaps still show.
      if (world::IsEmptySlot(w.Units[i])) continue;
      out << separator << UnitJson(i, w.Units[i]);
      // The first entry goes out with no comma; every later one is preceded by one.
      separator = ",\n    ";
    }
    out << "]";
  }
  out << ",\n  \"TimeResult\": " << w.TimeResult
      << ",\n  \"DecidedFrame\": " << battle.decidedFrame()
      << ",\n  \"TimeOver\": " << int{w.TimeOver} << ",\n  \"BattleOver\": " << w.BattleOver
      << ",\n  \"results\": "
      << ResultsJson(w, battle.context().mission, battle.context().catalogue, texts)
      << ",\n  \"counters\": " << CountersJson(w.Counters) << ",\n  \"messages\": [";
  // Messages appear in log order, each translated as it is written.
  const std::vector<LoggedMessage>& messages = battle.messages();
  for (std::size_t i = 0; i < messages.size(); ++i) {
    out << (i ? ",\n    " : "\n    ") << "{\"frame\": " << messages[i].frame
        << ", \"text\": " << JsonString(texts.Tr(messages[i].text)) << "}";
  }
  out << "],\n  \"missionErrors\": [";
  for (std::size_t i = 0; i < options.missionErrors.size(); ++i) {
    out << (i ? ", " : "") << JsonString(texts.Tr(options.missionErrors[i]));
  }
  out << "],\n  \"hash\": \"" << hash << "\"\n}\n";
  return out.str();
}

}  // namespace avn::runner
