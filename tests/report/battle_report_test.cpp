/*
 * Reports battles of the real missions from their replays and checks each report against the world
 * the recording simulation ended with. The checks cover results figures, side strengths, losses by
 * cause, gun and sub-weapon use, the player's flight and the battle's end. The tables are built
 * once for the suite from the program's data folder, with saves and state kept in a scratch
 * folder. Record runs an autopilot battle and keeps both its replay and its simulation. Further
 * tests cover replays that cannot be played or that leave their course, reporting in steps, and
 * the HTML page's escaping and English text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/language.h"
#include "report/replay_report.h"
#include "report/report_html.h"
#include "report/report_results.h"
#include "shell/battle_tables.h"
#include "shell/simulate.h"
#include "tests/test_files.h"

namespace avn::report {
namespace {

// The catalogue is loaded once, on first call, and shared by every test. An empty TextCatalogue
// elsewhere in these tests gives the Japanese texts.
const common::TextCatalogue& English() {
  static const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  return english;
}

// Battles of the real missions, recorded by simulate and reported from
// their replays.
class BattleReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saves_ = std::make_unique<test_files::ScratchFolder>("report_saves");
    shell::GameFolders folders;
    folders.data = std::string(AVN_PROGRAM_DIR) + "/";
    folders.saves = saves_->path().string() + "/";
    // State shares the scratch saves folder, so nothing the battles write lands outside it.
    folders.state = folders.saves;
    tables_ = shell::BuildBattleTables(folders);
  }
  static void TearDownTestSuite() {
    // The tables are released before the scratch folder that holds their saves is removed.
    tables_.reset();
    saves_.reset();
  }

  // The battle's replay, and the world simulate ended it with.
  struct Recorded {
    replay::Replay replay;
    std::unique_ptr<shell::Simulation> simulation;
  };
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return from the function and so
  // need a void one. A failed SetUp is reported, and the battle still runs.
  static Recorded Record(int mission, std::uint64_t seed, std::int64_t frames) {
    shell::SimulateOptions o;
    o.mission = mission;
    o.seed = seed;
    o.frames = frames;
    o.autopilot = true;
    o.toEnd = true;
    Recorded r;
    // Recorded owns the simulation, so its world stays readable after Record returns.
    r.simulation = std::make_unique<shell::Simulation>(tables_->simulation());
    std::string error;
    EXPECT_TRUE(r.simulation->SetUp(o, error)) << error;
    r.simulation->Run();
    r.replay = r.simulation->recording();
    return r;
  }

  static inline std::unique_ptr<test_files::ScratchFolder> saves_;
  static inline std::unique_ptr<shell::BattleTables> tables_;
};

// Counts the listed losses of one side with one cause, to compare them with the solo kills and the
// kill places.
int LostBy(const BattleReport& r, int side, Cause cause) {
  return static_cast<int>(std::count_if(r.Losses.begin(), r.Losses.end(), [&](const Loss& l) {
    return l.Side == side && l.By == cause;
  }));
}

TEST_F(BattleReportTest, AReplayedBattleIsReportedAsItWasFought) {
  // Decided, with losses on both sides, in 12973 frames.
  const Recorded battle = Record(915, 5, 20000);
  const world::World& w = battle.simulation->world();
  // The report is built from the replay alone, and each check below compares it with the world the
  // recording run ended in.
  const BattleReport r = ReportOfReplay(tables_->simulation(), battle.replay);
  ASSERT_EQ(r.Error, "");
  ASSERT_TRUE(r.Over);
  EXPECT_EQ(r.Divergence, "");
  EXPECT_EQ(r.Mission, 915);
  EXPECT_EQ(r.Frames, w.BattleFrame);
  EXPECT_EQ(r.Over, w.BattleOver != 0);
  EXPECT_EQ(r.TimeResult, w.TimeResult);
  const world::ResultsFigures figures =
      world::CurrentResults(w, tables_->missions[915], tables_->units.Catalogue);
  EXPECT_EQ(r.Results.DamageRate, figures.DamageRate);
  EXPECT_EQ(r.Results.Own, figures.Own);
  EXPECT_EQ(r.Results.Enemy, figures.Enemy);
  EXPECT_EQ(r.Results.Reward, figures.Reward);
  EXPECT_EQ(r.SoloKills, w.Counters.SoloKills);

  // The strength at the end is what the side records hold.
  ASSERT_FALSE(r.Strengths.empty());
  const Strength& last = r.Strengths.back();
  for (int s = 0; s < 2; ++s) {
    // Report sides 0 and 1 are camps 1 and 2 of the world, and aircraft count fighters and bombers
    // together.
    const world::TCamp& camp = w.Camps[s + 1];
    EXPECT_EQ(last.Alive[s][ucAircraft], camp.FightersAlive + camp.BombersAlive) << s;
    EXPECT_EQ(last.Alive[s][ucShips], camp.ShipsAlive) << s;
    EXPECT_EQ(last.Alive[s][ucVehicles], camp.VehiclesAlive) << s;
  }
  // Strengths must rise in frame, and no two neighbours may hold the same counts, so a strength is
  // added only when a count changes.
  for (std::size_t i = 1; i < r.Strengths.size(); ++i) {
    EXPECT_LT(r.Strengths[i - 1].Frame, r.Strengths[i].Frame);
    EXPECT_NE(r.Strengths[i - 1].Alive, r.Strengths[i].Alive);
  }

  // Every unit destroyed is listed once, with a cause; the player's solo
  // kills are among the losses the player caused.
  const world::ResultsFigures& f = r.Results;
  // Loss sides are 1 or 2, so index 0 of listed stays unused.
  int listed[3] = {};
  for (const Loss& l : r.Losses) {
    ASSERT_TRUE(l.Side == 1 || l.Side == 2) << l.Type;
    ++listed[l.Side];
    EXPECT_FALSE(l.Type.empty());
    // Only ground losses name no unit type as their cause.
    EXPECT_EQ(l.ByType.empty(), l.By == Cause::Ground) << l.Type;
  }
  EXPECT_EQ(listed[1], f.Own.AircraftLost() + f.Own.GroundLost());
  EXPECT_EQ(listed[2], f.Enemy.AircraftLost() + f.Enemy.GroundLost());
  EXPECT_GE(LostBy(r, 2, Cause::Player), r.SoloKills);
  EXPECT_GT(r.Losses.size(), 0u);

  // The player's guns: rounds were fired, and no more hit than were fired.
  EXPECT_GT(r.Guns.Spent, 0);
  EXPECT_LE(r.Guns.Hits, r.Guns.Spent);
  EXPECT_GE(r.Guns.Damage, r.Guns.Hits);

  // The flight starts where the player started and is told in order.
  ASSERT_GE(r.Path.size(), 2u);
  for (std::size_t i = 1; i < r.Path.size(); ++i) EXPECT_LE(r.Path[i - 1].Frame, r.Path[i].Frame);
  // The path must end at the player's final X position.
  EXPECT_EQ(r.Path.back().X, world::Player(w).X);
  const auto kills = std::count_if(r.Places.begin(), r.Places.end(),
                                   [](const Place& p) { return p.Kind == PlaceKind::Kill; });
  EXPECT_GE(kills, LostBy(r, 2, Cause::Player));
  EXPECT_TRUE(std::any_of(r.Moments.begin(), r.Moments.end(),
                          [](const Moment& m) { return m.Kind == MomentKind::Over; }));
  // With an empty catalogue, the first results line is the Japanese success text when TimeResult
  // is above zero and the failure text otherwise.
  EXPECT_EQ(ReportResultsLines(r, {}).front().Text, r.TimeResult > 0 ? "任務成功" : "任務失敗");
}

TEST_F(BattleReportTest, EveryBombReleasedEndsInAnImpactOrIsStillFalling) {
  // Mission 910 gives the player a bomb load by default.
  const Recorded battle = Record(910, 2, 9000);
  const BattleReport r = ReportOfReplay(tables_->simulation(), battle.replay);
  ASSERT_EQ(r.Error, "");
  ASSERT_FALSE(r.Sub.Name.empty()) << "910's aircraft carries no sub-weapon";
  const world::TAct& player = world::Player(battle.simulation->world());
  // Bombs still in flight when the run stops count as released but not yet landed. These are the
  // projectiles with owner 0 and the player's sub-weapon.
  const auto falling = std::count_if(
      battle.simulation->world().Projectiles.begin(), battle.simulation->world().Projectiles.end(),
      [&](const world::TProjectile& p) { return p.Owner == 0 && p.Weapon == player.SubWeapon; });
  const auto impacts = std::count_if(r.Places.begin(), r.Places.end(), [](const Place& p) {
    return p.Kind == PlaceKind::BombImpact || p.Kind == PlaceKind::TorpedoImpact;
  });
  EXPECT_GT(r.Sub.Spent, 0);
  // Every released round is either an impact place or still falling, so the two must add up to
  // Spent exactly.
  EXPECT_EQ(impacts + falling, r.Sub.Spent);
  EXPECT_LE(r.Sub.Hits, r.Sub.Spent);
  // Each impact lies on the map, at or above the ground.
  for (const Place& p : r.Places) {
    if (p.Kind == PlaceKind::BombImpact) {
      EXPECT_LE(p.Y, 455);
    }
  }
}

TEST_F(BattleReportTest, AReplayThatCannotBePlayedGivesAReportThatSaysSo) {
  Recorded battle = Record(915, 1, 120);
  replay::Replay lost = battle.replay;
  // Pointing the header at a user mission file that does not exist makes the replay impossible to
  // play back.
  lost.Header.Mission = world::kUserMission;
  lost.Header.MissionFile = "/nonexistent/folder/gone.apm";
  const BattleReport r = ReportOfReplay(tables_->simulation(), lost);
  EXPECT_NE(r.Error, "");
  const std::string html = ReportHtml(r, English());
  // The refusal is written in both languages, and the page holds no svg.
  EXPECT_NE(html.find("could not be played back"), std::string::npos);
  EXPECT_NE(ReportHtml(r, {}).find("この戦闘は再生できませんでした"), std::string::npos);
  EXPECT_EQ(html.find("<svg"), std::string::npos);

  // A replay file that cannot be read also fills Error.
  const BattleReport unread = ReportOfReplayFile(tables_->simulation(), "/nonexistent.avr", {});
  EXPECT_NE(unread.Error, "");
}

TEST_F(BattleReportTest, AReplayThatLeavesItsCourseIsReportedUpToThere) {
  Recorded battle = Record(915, 1, 600);
  replay::Replay changed = battle.replay;
  // Another seed's generators: the battle goes elsewhere from the start.
  changed.Header.RngState = Record(915, 2, 1).replay.Header.RngState;
  const BattleReport r = ReportOfReplay(tables_->simulation(), changed);
  EXPECT_EQ(r.Error, "");
  EXPECT_NE(r.Divergence, "");
  EXPECT_LT(r.Frames, 600);
  EXPECT_NE(ReportHtml(r, English()).find("left its recorded course"), std::string::npos);
}

TEST_F(BattleReportTest, AReportPlayedBackInStepsIsTheReportPlayedAtOnce) {
  // The game plays a replay back a few hundred frames a drawn frame.
  Recorded battle = Record(907, 5, 3000);
  const BattleReport whole = ReportOfReplay(tables_->simulation(), battle.replay);
  ReplayReporter stepped(tables_->simulation(), battle.replay);
  int lastPercent = -1;
  int steps = 0;
  // Advance returns true once the report is complete. Until then, percent may never fall and must
  // stay below 100.
  while (!stepped.Advance(97)) {
    EXPECT_GE(stepped.percent(), lastPercent);
    EXPECT_LT(stepped.percent(), 100);
    lastPercent = stepped.percent();
    ++steps;
  }
  EXPECT_GT(steps, 10);
  EXPECT_EQ(stepped.percent(), 100);
  const BattleReport& r = stepped.report();
  EXPECT_EQ(r.Error, "");
  EXPECT_EQ(r.Frames, whole.Frames);
  EXPECT_EQ(r.Strengths, whole.Strengths);
  EXPECT_EQ(r.Losses.size(), whole.Losses.size());
  EXPECT_EQ(r.Path.size(), whole.Path.size());
  EXPECT_EQ(r.Places.size(), whole.Places.size());
  // The page from stepped reporting must match the page from reporting at once, byte for byte.
  EXPECT_EQ(ReportHtml(r, {}), ReportHtml(whole, {}));
}

TEST(ReportHtml, TextsFromOutsideAreEscaped) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain 零戦", "plain 零戦"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a&b \"c\" 'd'", "a&amp;b &quot;c&quot; &#39;d&#39;"},
      {"&amp;", "&amp;amp;"},
  };
  // & is escaped even inside an existing entity, so "&amp;" becomes "&amp;amp;". Input is always
  // treated as raw text, never as markup.
  for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.in), c.out);

  BattleReport r;
  r.MissionTitle = "<img src=x onerror=alert(1)>";
  r.MissionFile = "</title><b>.apm";
  r.Plane = "<Zero>";
  r.SideNames = {"<side1>", "\"Axis\""};
  r.Sub.Name = "<bomb>";
  r.Losses.push_back({60, 2, "<Tiger>", Cause::Flak, "<gun>"});
  r.Over = true;
  r.Strengths.push_back({});
  // In both languages: the English captions around them change nothing.
  for (const common::TextCatalogue& texts : {common::TextCatalogue{}, English()}) {
    // Every field that comes from a mission or a unit must appear only in escaped form, with both
    // the empty and the English catalogue.
    const std::string html = ReportHtml(r, texts);
    for (const char* raw : {"<img", "</title><b>", "<Zero>", "<side1>", "\"Axis\"", "<bomb>",
                            "<Tiger>", "<gun>"}) {
      EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    }
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  }
}

// The page in English: its captions, the battle's result, the results
// screen's lines and the loss table's words; the figures' names stay as
// simulate prints them.
TEST(ReportHtml, InEnglish) {
  BattleReport r;
  r.Mission = 915;
  r.Plane = "Testplane";
  // The expected texts read 3600 frames as 1:00 and the wave at frame 30 as 0:00, which fits 60
  // frames a second.
  r.Frames = 3600;
  r.Over = true;
  r.TimeResult = 1;
  r.SideNames = {"Blue", "Red"};
  r.Losses.push_back({60, 2, "Tiger", Cause::Flak, ""});
  r.Moments.push_back({MomentKind::Wave, 30, 2, "2"});
  r.Strengths.push_back({});
  const std::string html = ReportHtml(r, English());
  for (const char* text :
       {"<html lang=\"en\">", "<title>Battle report: mission 915</title>",
        "<p>Mission 915, Testplane. Length 1:00 (3600 frames): <b>mission accomplished</b></p>",
        "<h2 style=\"color:#1565c0\">Side 1: Blue, units in the battle</h2>", "<title>0:00 wave 2 (side 2)</title>",
        "<h2>The player&#39;s flight</h2>", "<th>time</th><th>side</th><th>unit</th><th>by</th>",
        "<td>Red</td><td>Tiger</td><td>flak</td>", "<tr><td>guns</td>", "<h2>Losses</h2>",
        "<tr><th colspan=\"2\">side 1: Blue</th></tr>", "<th>DamageRate</th><td data-figure=\"DamageRate\">",
        "<pre>Success\n"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
  }
  // The same report with an empty catalogue comes out in Japanese, with lang set to ja.
  const std::string japanese = ReportHtml(r, {});
  EXPECT_NE(japanese.find("<html lang=\"ja\">"), std::string::npos);
  EXPECT_NE(japanese.find("<b>任務成功</b>"), std::string::npos);
  EXPECT_NE(japanese.find("<pre>任務成功\n"), std::string::npos);
}

}  // namespace
}  // namespace avn::report
