/*
 * GTK tests that drive the pre-game windows through their real widgets: the start-up dialog, the
 * rules quiz, the mission database and the play-data window. Run and run block in the GTK main
 * loop, so each test first schedules a one-shot timeout whose lambda reads, ticks and clicks
 * widgets from inside that loop, and the click that gives a response ends the loop. Input files
 * are written into the fixture's fresh folder, and the test then checks labels, tree models and
 * the files the windows wrote. The captions come from the catalogue passed in: the
 * default-constructed one gives the Japanese texts, and a loaded English catalogue gives English.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/language.h"
#include "settings/gtk/pre_game_windows.h"
#include "settings/gtk/record_windows.h"
#include "settings/gtk/rule_quiz_window.h"
#include "settings/gtk/startup_dialog_window.h"
#include "temp_folder.h"

namespace avn::settings::gtk {
namespace {

// Each test needs an X display and a toolkit that has started; without a display, every test is
// skipped.
class PreGameWindowsTest : public ProgramFolderTest {
 protected:
  // The display check and the toolkit start come before the base SetUp, so a skipped test never
  // creates the temporary folder.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    ASSERT_TRUE(InitToolkit());
    ProgramFolderTest::SetUp();
  }

  // A default-constructed catalogue; every test that passes it expects the built-in Japanese
  // captions.
  const common::TextCatalogue japanese_;
};

// The dialog opens, a box is ticked and the window button pressed through
// the widgets; the file then holds the new value.
TEST_F(PreGameWindowsTest, StartupDialogWritesWhatTheWidgetsChose) {
  // Only MaxFPS is given, so every other option takes its default. 47 frames per second is speed
  // position 1, which is why the bar reads 1.0.
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nMaxFPS=47\r\n");
  TOPTION option = LoadOptions(Path(kOptionsFileName));
  StartupDialogWindow window(option, "-Version 1.02", 24, japanese_);
  double barBefore = -1;
  bool noZoomEnabledBefore = true;
  // The lambda fires 200 ms after Run starts its loop. It captures by reference, which is fine
  // because Run does not return until Button2 inside the lambda is clicked.
  Glib::signal_timeout().connect_once(
      [&] {
        barBefore = window.SPDBar().get_value();
        // SurfaceMode is off in the file, so the fighter-size box starts out insensitive. Ticking
        // SurfaceMode on the next line is what makes ticking NoZoomFighter count.
        noZoomEnabledBefore = window.CheckBox(StartupDialog::kNoZoomFighter).get_sensitive();
        window.CheckBox(StartupDialog::kSurfaceMode).set_active(true);
        window.CheckBox(StartupDialog::kNoZoomFighter).set_active(true);
        // The clouds items are in reverse order: item 2 means Clouds = 2 − 2 = 0, which is the
        // "Clouds=0" expected in the file.
        window.CloudsItem(2).set_active(true);
        window.Button2().clicked();
      },
      200);
  EXPECT_EQ(window.Run(), DialogResult::Window);
  EXPECT_EQ(barBefore, 1.0);
  EXPECT_FALSE(noZoomEnabledBefore);
  // A colour depth of 24 gives the "(非推奨)" caption; only 16 gives the plain one.
  EXPECT_EQ(window.Button2().get_label(), "ウィンドウモードで起動(非推奨)");
  EXPECT_EQ(window.get_title(), "-Version 1.02");
  // The dialog edited option in place, so writing option saves the choices made through the
  // widgets. MaxFPS=47 survives because activating at position 1 keeps it.
  ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
  const std::string file = ReadUtf8(kOptionsFileName);
  for (const char* line : {"SurfaceMode=1", "NoZoomFighter=1", "Clouds=0", "MaxFPS=47"}) {
    // Matching the trailing CRLF stops a longer value such as "MaxFPS=470" from passing.
    EXPECT_NE(file.find(std::string(line) + "\r\n"), std::string::npos) << line;
  }
}

TEST_F(PreGameWindowsTest, StartupDialogCloseBoxAndReset) {
  TOPTION option;
  StartupDialogWindow closed(option, "v", 16, japanese_);
  // A delete-event response stands for the window's close box and maps to DialogResult::Closed.
  // Button5 maps to Reset.
  Glib::signal_timeout().connect_once([&] { closed.response(Gtk::RESPONSE_DELETE_EVENT); }, 100);
  EXPECT_EQ(closed.Run(), DialogResult::Closed);
  StartupDialogWindow reset(option, "v", 16, japanese_);
  Glib::signal_timeout().connect_once([&] { reset.Button5().clicked(); }, 100);
  EXPECT_EQ(reset.Run(), DialogResult::Reset);
}

TEST_F(PreGameWindowsTest, RuleQuizAnswersThroughTheButtons) {
  // A single question, Q1, whose answer is 1 (true), with no Right or RATotal keys yet.
  WriteUtf8(kRuleTestFileName, "[Status]\r\nintro=はじめに\r\n[Q1]\r\nQuestion=問い\r\nAnswer=1\r\nComment=解説\r\n");
  common::Rng rng(7);
  RuleQuizWindow window(Path(kRuleTestFileName), rng);
  // The reset button stays hidden until the quiz has been passed.
  EXPECT_FALSE(window.Button5().get_visible());
  Glib::signal_timeout().connect_once(
      [&] {
        // Button3 (next question) leaves the intro for Q1, the only question. Button1 (true) then
        // answers it right, which passes the one-question quiz.
        window.Button3().clicked();
        window.Button1().clicked();
        window.response(Gtk::RESPONSE_CLOSE);
      },
      100);
  window.run();
  // After the right answer: passed in this run, reset shown, answer buttons off, and RATotal=1
  // saved to the file.
  EXPECT_TRUE(window.Model().PassedInThisRun());
  EXPECT_TRUE(window.Button5().get_visible());
  EXPECT_FALSE(window.Button1().get_sensitive());
  EXPECT_NE(ReadUtf8(kRuleTestFileName).find("RATotal=1\r\n"), std::string::npos);
}

TEST_F(PreGameWindowsTest, RecordWindowsFromTheStartupDialog) {
  // Two titled missions give two rows. Mission 915's title holds HTML special characters, so the
  // export must escape them.
  auto missions = std::make_unique<world::MissionTable>();
  (*missions)[1].Title = "基本操縦";
  (*missions)[915].Title = "<b>&</b>";
  TOPTION option;
  StartupDialogWindow dialog(option, "v", 24, japanese_);
  // Both record buttons stay insensitive until EnableRecordWindows gives the dialog the mission
  // table and the database file.
  EXPECT_FALSE(dialog.Button4().get_sensitive());
  EXPECT_FALSE(dialog.Button6().get_sensitive());
  dialog.EnableRecordWindows(*missions, Path(kMissionDatabaseFile));
  EXPECT_TRUE(dialog.Button4().get_sensitive());
  EXPECT_TRUE(dialog.Button6().get_sensitive());

  MissionDatabaseWindow database(dialog, *missions, Path(kMissionDatabaseFile), japanese_);
  EXPECT_EQ(database.Grid().get_model()->children().size(), 2u);
  EXPECT_EQ(database.Grid().get_column(1)->get_title(), "ミッション名");
  EXPECT_EQ(database.Grid().get_column(10)->get_fixed_width(), 160);
  database.HtmlButton().clicked();
  const std::string html = ReadUtf8(kMissionDatabaseFile);
  EXPECT_NE(html.find("<TD>&lt;b&gt;&amp;&lt;/b&gt;</TD>"), std::string::npos) << html;

  // With no history there are still two pages, but the battle grid is empty and the note blank.
  PlayDataWindow empty(dialog, japanese_);
  EXPECT_EQ(empty.get_title(), "Aerovane プレイデータ");
  ASSERT_EQ(empty.Pages().get_n_pages(), 2);
  EXPECT_EQ(empty.Pages().get_tab_label_text(*empty.Pages().get_nth_page(1)),
            "キャンペーン戦歴");
  EXPECT_EQ(empty.Grid(0).get_model()->children().size(), 0u);
  EXPECT_EQ(empty.Note().get_text(), "");

  // A history of two battles and a damaged line: both pages filled, the
  // damage told under them.
  PlayHistory history;
  // n = 0 is the older battle (18:00:00, ZERO21, Result −1); n = 1 is the newer one (18:01:00,
  // F6F5, Result 1).
  for (int n = 0; n < 2; ++n) {
    HistoryEntry e;
    e.When = "2026-12-13 18:0" + std::to_string(n) + ":00";
    e.Mission = 915;
    e.MissionTitle = "マーケット・ガーデン作戦";
    e.Plane = n ? "F6F5" : "ZERO21";
    e.Result = n ? 1 : -1;
    e.Score = n ? 2500 : -25;
    history.Entries.push_back(e);
  }
  history.Unreadable = 1;
  PlayDataWindow playData(dialog, japanese_, history);
  ASSERT_EQ(playData.Grid(0).get_model()->children().size(), 2u);
  EXPECT_EQ(playData.Grid(0).get_column(4)->get_title(), "結果");
  // The first model row is the newest entry, so the grid shows the history in reverse order.
  const Gtk::TreeRow newest = *playData.Grid(0).get_model()->children().begin();
  Glib::ustring when;
  newest.get_value(0, when);
  EXPECT_EQ(when, "2026-12-13 18:01:00");
  // The mission's row and the two aircraft's rows.
  EXPECT_EQ(playData.Grid(1).get_model()->children().size(), 3u);
  // The Unreadable count of 1 is reported in the note under the pages.
  EXPECT_EQ(playData.Note().get_text(), "プレイ履歴の読めない行：1行");
}

// The dialog opens in Japanese; picking English loads the catalogue into
// the texts it shows, and its captions switch at once. The help window
// and the record windows speak the language they are given.
TEST_F(PreGameWindowsTest, StartupDialogSwitchesToTheLanguagePicked) {
  TOPTION option;
  option.Language = "ja";
  common::TextCatalogue texts;
  std::vector<std::string> chosen;
  // The callback records the code and replaces the catalogue the window was given. The label read
  // straight after set_active is already English, so the window re-reads its captions when the
  // language changes.
  StartupDialogWindow window(option, "v", 24, texts, [&](const std::string& code) {
    chosen.push_back(code);
    texts = common::LoadCatalogue(AVN_PROGRAM_DIR, code);
  });
  std::string before;
  std::string after;
  Glib::signal_timeout().connect_once(
      [&] {
        before = window.Button1().get_label();
        // Index 2 of the language box is English (0 is auto, 1 is Japanese).
        window.LanguageBox().set_active(2);
        after = window.Button1().get_label();
        window.Button2().clicked();
      },
      100);
  EXPECT_EQ(window.Run(), DialogResult::Window);
  EXPECT_EQ(before, "フルスクリーンで起動");
  EXPECT_EQ(after, "Play full screen");
  // The callback ran exactly once, and the pick was written into option.Language.
  EXPECT_EQ(chosen, std::vector<std::string>{"en"});
  EXPECT_EQ(option.Language, "en");
  EXPECT_EQ(window.Button2().get_label(), "Play in a window (not advised)");
  EXPECT_EQ(window.CheckBox(StartupDialog::kSkipTest).get_label(), "Skip the rules quiz at start-up");
  EXPECT_EQ(window.CloudsItem(1).get_label(), "Half");
  EXPECT_EQ(window.LanguageBox().get_active_text(), "English");

  // Windows built after the switch, from the English catalogue, show English titles, column heads
  // and notes.
  StartupHelpWindow help(window, texts);
  EXPECT_EQ(help.get_title(), "Start-up settings help");

  auto missions = std::make_unique<world::MissionTable>();
  (*missions)[915].Title = "<b>&</b>";
  MissionDatabaseWindow database(window, *missions, Path(kMissionDatabaseFile), texts);
  EXPECT_EQ(database.get_title(), "Aerovane mission database");
  EXPECT_EQ(database.Grid().get_column(1)->get_title(), "Mission name");
  PlayHistory history;
  HistoryEntry e;
  e.Plane = "ZERO21";
  e.Result = 1;
  history.Entries.push_back(e);
  history.Unreadable = 2;
  PlayDataWindow playData(window, texts, history);
  EXPECT_EQ(playData.get_title(), "Aerovane play data");
  EXPECT_EQ(playData.Grid(0).get_column(4)->get_title(), "Result");
  EXPECT_EQ(playData.Pages().get_tab_label_text(*playData.Pages().get_nth_page(1)), "Campaign record");
  EXPECT_EQ(playData.Note().get_text(), "Unreadable lines in the play history: 2");
  Glib::ustring result;
  // Column 4 is the result. Result 1 is shown as "Success".
  playData.Grid(0).get_model()->children().begin()->get_value(4, result);
  EXPECT_EQ(result, "Success");
}

TEST_F(PreGameWindowsTest, RuleQuizInEnglish) {
  // Answer=0 here, so Button1 and Button2 are labelled as the English true/false pair.
  WriteUtf8(kRuleTestFileName, "[Status]\r\nintro=はじめに\r\n[Q1]\r\nQuestion=問い\r\nAnswer=0\r\nComment=解説\r\n");
  common::Rng rng(7);
  const common::TextCatalogue english = common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish);
  // The empty braces leave the third argument at its default; the English catalogue comes fourth.
  RuleQuizWindow window(Path(kRuleTestFileName), rng, {}, english);
  EXPECT_EQ(window.get_title(), "AVN rules quiz");
  EXPECT_EQ(window.Button1().get_label(), "True");
  EXPECT_EQ(window.Button2().get_label(), "False");
  EXPECT_EQ(window.Button3().get_label(), "Next question");
  // The file has no RATotal key, so the right count starts at 0.
  EXPECT_EQ(window.Model().Counter(), "Questions: 1 / Right: 0");
}

TEST_F(PreGameWindowsTest, AHistoryRowChartsItsMissionAndOpensItsReportOrReplay) {
  // Oldest first: a kept replay, one that is gone, and a line without one.
  PlayHistory history;
  for (int n = 0; n < 3; ++n) {
    HistoryEntry e;
    e.When = "2026-12-13 20:0" + std::to_string(n) + ":00";
    e.Mission = n == 1 ? 907 : 915;
    e.MissionTitle = n == 1 ? "珊瑚海" : "マーケット・ガーデン作戦";
    e.Plane = "ZERO21";
    e.Result = 1;
    e.Score = 1000 * (n + 1);
    e.Replay = n == 2 ? "" : "battle-" + std::to_string(n) + ".avr";
    history.Entries.push_back(e);
  }
  std::filesystem::create_directories(Path(kHistoryReplayFolder));
  std::ofstream(Path(kHistoryReplayFolder) + "battle-0.avr") << "kept";
  std::vector<std::string> reported;
  // The report writer is a stub: it records the replay path it receives and returns a fixed HTML
  // path, so the test can check the path passed in and the file opened.
  HistoryActions actions{Path(kPlayHistoryFileName),
                         [&](const std::string& replay, std::string&) {
                           reported.push_back(replay);
                           return Path("battle-0.html");
                         }};
  TOPTION option;
  StartupDialogWindow dialog(option, "v", 24, japanese_);
  PlayDataWindow window(dialog, japanese_, history, actions);
  std::vector<std::string> told;
  std::vector<std::string> opened;
  // Tell and Open take the place of the message and the file opener; here they only record their
  // argument, and Open reports success.
  window.Tell = [&](const std::string& text) { told.push_back(text); };
  window.Open = [&](const std::string& file, std::string&) {
    opened.push_back(file);
    return true;
  };
  int answer = 0;
  // answer stays 0 unless the window sends a response, which shows whether a replay was chosen.
  window.signal_response().connect([&](int response) { answer = response; });
  // Selecting a row through the tree selection drives the same handler a click would; rows count
  // from the newest.
  const auto select = [&](int row) {
    auto it = window.Grid(0).get_model()->children().begin();
    std::advance(it, row);
    window.Grid(0).get_selection()->select(it);
  };

  // The newest battle is chosen at first, and its mission charted.
  EXPECT_EQ(window.Chart().series().Mission, "915 マーケット・ガーデン作戦");
  // Mission 915 has two battles, n = 0 with score 1000 and n = 2 with score 3000. Points[1] is
  // 3000, so the points run oldest first.
  ASSERT_EQ(window.Chart().series().Points.size(), 2u);
  EXPECT_EQ(window.Chart().series().Points[1].Score, 3000);
  // The newest battle has an empty Replay, so the report gives the "not saved" message and nothing
  // is written.
  window.ReportButton().clicked();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "この戦闘のリプレイは保存されていません");

  // The oldest row: its report is written from its replay and opened, and
  // its replay is chosen to be played.
  select(2);
  window.ReportButton().clicked();
  // The replay path is the history replay folder joined with the entry's file name.
  EXPECT_EQ(reported, std::vector<std::string>{Path("history/battle-0.avr")});
  EXPECT_EQ(opened, std::vector<std::string>{Path("battle-0.html")});
  window.ReplayButton().clicked();
  // Choosing a replay sends kResponsePlayReplay and keeps the full path for the caller.
  EXPECT_EQ(answer, PlayDataWindow::kResponsePlayReplay);
  EXPECT_EQ(window.ReplayChosen(), Path("history/battle-0.avr"));

  // The battle whose replay is gone: a message, nothing written or played.
  answer = 0;
  select(1);
  EXPECT_EQ(window.Chart().series().Mission, "907 珊瑚海");
  window.ReportButton().clicked();
  window.ReplayButton().clicked();
  // One earlier message plus two for the missing file, one from the report button and one from the
  // replay button. Both name the file and are identical.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_NE(told[1].find("battle-1.avr"), std::string::npos) << told[1];
  EXPECT_EQ(told[2], told[1]);
  // The report stub was not called again, and no response was sent.
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(answer, 0);
}

}  // namespace
}  // namespace avn::settings::gtk
