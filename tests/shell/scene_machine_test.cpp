/*
 * Drives the whole program on the headless platform frame by frame and checks how it moves between
 * its scenes: title, menu entry, the curtain transition, menu, battle set-up, battle and battle
 * end. Keys come from a script timed in program frames or from FormKeyDown calls made between
 * frames. The fixture's changes_ holds one entry per scene change, with the frame and the scenes
 * before and after it. Start's third argument starts a battle straight from the command line.
 * Other tests check the music, sprites, presented frames, the virtual clock and failed start-ups,
 * where a TForm1 is built by hand so that DDDD1Init's error can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/shell/game_fixture.h"
#include "tests/test_files.h"

namespace avn::shell::testing {
namespace {

using SceneMachine = GameFixture;

TEST_F(SceneMachine, TitleButtonLeadsThroughTheCurtainIntoTheMenu) {
  Start("100 z down\n101 z up\n");
  Run(300);
  // Z goes down in frame 100, which leaves the title at once, and the menu entry hands over to the
  // curtain in the next frame. The curtain runs 74 frames, from 101 to 175.
  const std::vector<SceneChange> expected = {
      {0, SceneBoot, SceneTitle},
      {100, SceneTitle, SceneMenuEnter},
      {101, SceneMenuEnter, SceneTransition},
      {175, SceneTransition, SceneMenu},
  };
  EXPECT_EQ(changes_, expected);
  EXPECT_EQ(game_->Sound->CurrentTune(), "MENUBGM");
  EXPECT_EQ(game_->Sprites.slot(0).shape, 3310);
  EXPECT_EQ(game_->Background.columns(), 5);
  EXPECT_EQ(game_->Background.rows(), 4);
}

TEST_F(SceneMachine, CurtainCoversTheScreenAndIsGoneAtTheEnd) {
  Start("10 z down\n");
  Run(12);  // the curtain was put up in frame 11 and has run one step
  ASSERT_EQ(game_->Scene, SceneTransition);
  int visible = 0;
  // The curtain is 240 sprite lines in slots 3300 to 3539, one every two pixels down the screen,
  // so together they cover 480 rows.
  for (int i = 0; i < 240; ++i) {
    const kit::SpriteSlot& line = game_->Sprites.slot(3300 + i);
    EXPECT_EQ(line.y, 2 * i);
    EXPECT_EQ(line.z, 16);
    EXPECT_EQ(line.shape, 3210);
    visible += line.visible ? 1 : 0;
  }
  // Each line goes with probability 1/10 a frame: most are still up.
  EXPECT_GT(visible, 150);
  // Fewer than 240 means at least one line went in the one step. About 216 lines would be expected
  // to remain.
  EXPECT_LT(visible, 240);
  // Frame 91 is past the curtain's end at frame 85 (put up at 11, plus 74), and all of its lines
  // are hidden by then.
  Run(80);
  ASSERT_EQ(game_->Scene, SceneMenu);
  for (int i = 0; i < 240; ++i) EXPECT_FALSE(game_->Sprites.slot(3300 + i).visible);
}

TEST_F(SceneMachine, WholeCourseThroughABattleAndBack) {
  Start("10 z down\n11 z up\n");
  Run(200);
  ASSERT_EQ(game_->Scene, SceneMenu);
  // The exit menu's request is set directly rather than through keys, and the next frame leaves
  // for the battle set-up.
  game_->Menus.Exit.ExitRequest = 1;
  Run(1);
  EXPECT_EQ(game_->Scene, SceneBattleSetup);
  Run(1);
  EXPECT_EQ(game_->Scene, SceneTransition);
  EXPECT_EQ(game_->TargetScene, SceneBattle);
  // The battle music starts when the curtain has gone.
  EXPECT_EQ(game_->Sound->CurrentTune(), "MENUBGM");
  Run(75);
  EXPECT_EQ(game_->Scene, SceneBattle);
  EXPECT_EQ(game_->Sound->CurrentTune(), "BGM1");
  // F5 is handled as soon as the key arrives, so the scene is already the battle end before
  // another frame runs.
  game_->FormKeyDown(input::Key::F5, 0);
  EXPECT_EQ(game_->Scene, SceneBattleEnd);
  Run(1);
  EXPECT_EQ(game_->Scene, SceneMenuEnter);
  // The menu music starts with the curtain this time.
  Run(1);
  EXPECT_EQ(game_->Scene, SceneTransition);
  EXPECT_EQ(game_->Sound->CurrentTune(), "MENUBGM");
  Run(75);
  EXPECT_EQ(game_->Scene, SceneMenu);
}

TEST_F(SceneMachine, MissionFromTheCommandLineStartsItsBattleAtOnce) {
  // Mission 915 is given at start-up. The first frame goes from the set-up straight into the
  // curtain, and the battle begins at frame 74.
  Start("", 16, 915);
  Run(80);
  const std::vector<SceneChange> expected = {
      {0, SceneBattleSetup, SceneTransition},
      {74, SceneTransition, SceneBattle},
  };
  EXPECT_EQ(changes_, expected);
  EXPECT_EQ(game_->Battle.World->CurrentMission, 915);
  // The set-up chose a battle tune and it starts as the curtain goes.
  EXPECT_EQ(game_->Sound->CurrentTune().rfind("BGM", 0), 0u) << game_->Sound->CurrentTune();
  const int frameBefore = game_->Battle.World->BattleFrame;
  Run(10);
  // Once the battle is on, its frame counter advances one per program frame.
  EXPECT_EQ(game_->Battle.World->BattleFrame, frameBefore + 10);
  EXPECT_GT(game_->Battle.World->HighestUnit, 100);
  // Abandoning the battle clears the world and goes to the menus.
  game_->FormKeyDown(input::Key::F5, 0);
  Run(2);
  EXPECT_EQ(game_->Scene, SceneTransition);
  EXPECT_EQ(game_->TargetScene, SceneMenu);
  // Slot 0 is left out of the check; every slot from 1 to 255 must be empty.
  for (int slot = 1; slot < 256; ++slot) {
    ASSERT_TRUE(world::IsEmptySlot(game_->Battle.World->Units[slot])) << "slot " << slot;
  }
}

TEST_F(SceneMachine, MissionFileFromTheCommandLinePlaysItsBattle) {
  // A listed mission in the data folder's Append shows that the command-line file is not added to
  // that list.
  std::filesystem::create_directories(folder_ / "Append");
  std::ofstream(folder_ / "Append" / "listed.apm") << "[Mission]\r\nName=listed\r\n";
  // Saved as UTF-8 with LF line ends, outside "Append".
  missionFile_ = (folder_ / "mine.apm").string();
  std::ofstream(missionFile_) << "[Mission]\nName=自作の任務\nMap=海海陸陸\nPlaneSelectable=0\n"
                                 "DfPlane=Hayate\n[Camp1]\nEscape=[HTF]\n[Camp2]\nName=米軍\n"
                                 "Escape=[HTF]\nWinCond=[NoEnemyFighter]\n[PlayerUnit]\nBlock=3\n"
                                 "[UnitSet1]\ncamp=2\nUnitname=P51D\nNum=4\nBlock=4\n"
                                 "[UnitSet2]\nUnitname=Destroyer\nBlock=1\n";
  Start();
  ASSERT_EQ(game_->Records.UserMissions.Count, 1);
  EXPECT_EQ(game_->Records.UserMissions.Entries[0].FileName, "listed.apm");
  EXPECT_EQ(game_->Records.UserMissions.Current.FileName, missionFile_);
  Run(80);
  ASSERT_EQ(game_->Scene, SceneBattle);
  const world::World& w = *game_->Battle.World;
  // A mission read from a file is played under the number kUserMission, and that number's table
  // entry takes the file's title.
  EXPECT_EQ(w.CurrentMission, world::kUserMission);
  EXPECT_EQ((*game_->Records.Missions)[world::kUserMission].Title, "自作の任務");
  EXPECT_EQ(w.Camps[2].SideName, "米軍");
  EXPECT_TRUE(units::SameTypeName(w.Units[0].Name, "Hayate")) << w.Units[0].Name;
  int mustangs = 0, destroyers = 0;
  // UnitSet2 names no camp, yet its Destroyer is expected on side 2 along with the four P51D.
  for (const world::TAct& u : w.Units) {
    mustangs += units::SameTypeName(u.Name, "P51D") && u.Side == 2;
    destroyers += units::SameTypeName(u.Name, "Destroyer") && u.Side == 2;
  }
  EXPECT_EQ(mustangs, 4);
  EXPECT_EQ(destroyers, 1);
}

TEST_F(SceneMachine, UnreadableMissionFileStopsTheStartUp) {
  missionFile_ = (folder_ / "absent.apm").string();
  // The platform and TForm1 are built by hand, not with Start, because DDDD1Init is expected to
  // fail and its error text is what gets checked.
  headless::HeadlessPlatform platform;
  std::string error;
  ASSERT_TRUE(platform.start(error)) << error;
  RunSettings settings;
  settings.folders = PortableFolders(folder_.string());
  settings.headless = true;
  settings.missionFile = missionFile_;
  TForm1 game(platform, settings);
  EXPECT_FALSE(game.DDDD1Init(error));
  EXPECT_EQ(error, "the mission file " + missionFile_ + " cannot be read");
}

TEST_F(SceneMachine, AnAbandonedBattleLeavesNothingBehindAndCountsUnlessInEasyMode) {
  struct Case {
    const char* what;
    int easyMode;  // 0 is EASY
    bool counted;
  };
  for (const Case& c : {Case{"normal", 1, true}, Case{"EASY", 0, false}}) {
    SCOPED_TRACE(c.what);
    // The game is destroyed before the platform it was built on, and both are rebuilt with this
    // case's options.
    game_.reset();
    platform_.reset();
    // Removed so that the appendlog.avn check below sees only this case's battle.
    std::filesystem::remove(folder_ / "appendlog.avn");
    std::ofstream(folder_ / "Options.avn") << "[OPTION]\r\nEasyMode=" << c.easyMode << "\r\n";
    Start("", 16, 915);
    Run(80);
    ASSERT_EQ(game_->Scene, SceneBattle);
    ASSERT_TRUE(game_->Sprites.slot(1445).visible) << "the statistics panel";
    world::World& w = *game_->Battle.World;
    // The flags are set as a finished, lost battle would leave them, so the abandon can be seen to
    // reset each one.
    w.TimeResult = -1;
    w.TimeOver = 1;
    w.BattleOver = 1;
    game_->FormKeyDown(input::Key::F5, 0);
    Run(1);
    ASSERT_EQ(game_->Scene, SceneMenuEnter);
    ASSERT_EQ(game_->TargetScene, SceneMenu);
    EXPECT_EQ(w.TimeResult, 0);
    EXPECT_EQ(w.TimeOver, 0);
    EXPECT_EQ(w.BattleOver, 0);
    EXPECT_EQ(w.BattleFrame, 0);
    // Only the curtain into the menu shows; the menu puts up its own.
    for (int slot = 0; slot < kit::SpriteRegistry::kSlots; ++slot) {
      const kit::SpriteSlot& sprite = game_->Sprites.slot(slot);
      EXPECT_TRUE(!sprite.visible || sprite.shape == 3210) << "slot " << slot;
    }
    const world::TMissionData& mission = (*game_->Records.Missions)[915];
    EXPECT_EQ(mission.PlayCount, c.counted ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(folder_ / "appendlog.avn"), c.counted);
    if (c.counted) {
      const common::IniFile log = common::IniFile::Load((folder_ / "appendlog.avn").string());
      // The log's section joins "Single", the mission number and the mission title: "Single915"
      // followed by the title from the mission table.
      const std::string section = "Single915" + mission.Title;
      EXPECT_EQ(log.ReadInteger(section, "PlayCount", -1), 1);
      EXPECT_EQ(log.ReadInteger(section, "Success", -1), 0);
      EXPECT_EQ(log.ReadInteger(section, "HighScore", -1), 0);
    }
  }
}

TEST_F(SceneMachine, F4TurnsTheHorizontalViewAdjustmentInMemoryOnly) {
  Start("", 16, 1);
  Run(80);
  ASSERT_EQ(game_->Scene, SceneBattle);
  const std::string before = avn::test_files::ReadWholeFile(folder_ / "Options.avn");
  const int initial = game_->Option.HScrollOn;
  const world::MessageList& lines = game_->Battle.World->Messages;
  game_->FormKeyDown(input::Key::F4, 0);
  // HScrollOn is 0 or 1, so 1 - initial is the other value. The option changes as soon as the key
  // arrives.
  EXPECT_EQ(game_->Option.HScrollOn, 1 - initial);
  // The battle turns it with its next frame, whose input records the turn.
  Run(1);
  // The battle runner's own copy of the setting follows only after a frame has run.
  EXPECT_EQ(game_->Battle.Session->runner().context().settings.HScrollOn, 1 - initial);
  game_->FormKeyDown(input::Key::F4, 0);
  EXPECT_EQ(game_->Option.HScrollOn, initial);
  Run(1);
  EXPECT_EQ(game_->Battle.Session->runner().context().settings.HScrollOn, initial);
  // Both messages were posted, in turn.
  std::vector<std::string> texts;
  // The message list's lines are numbered from 1 to kLines.
  for (int n = 1; n <= world::MessageList::kLines; ++n) texts.push_back(lines.line(n).Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "水平方向視界調整オン"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "水平方向視界調整オフ"), texts.end());
  // The options file is byte for byte as it was before the two F4 presses.
  EXPECT_EQ(avn::test_files::ReadWholeFile(folder_ / "Options.avn"), before);
}

TEST_F(SceneMachine, UnplayableMissionFromTheCommandLineIsRefused) {
  headless::HeadlessPlatform platform;
  std::string error;
  ASSERT_TRUE(platform.start(error)) << error;
  RunSettings settings;
  settings.folders = PortableFolders(folder_.string());
  settings.headless = true;
  settings.startMission = 0;
  TForm1 game(platform, settings);
  EXPECT_FALSE(game.DDDD1Init(error));
  EXPECT_EQ(error, "mission 0 cannot be played");
}

TEST_F(SceneMachine, TitleButtonDuringTheCurtainDoesNothing) {
  // The second Z, down at frame 50, falls inside the curtain, which runs from frame 11 to frame
  // 85.
  Start("10 z down\n11 z up\n50 z down\n");
  Run(60);
  EXPECT_EQ(game_->Scene, SceneTransition);
  Run(60);
  EXPECT_EQ(game_->Scene, SceneMenu);
  // Only the four changes of the plain course are recorded, so the second Z started nothing.
  EXPECT_EQ(changes_.size(), 4u);
}

TEST_F(SceneMachine, HotKeysActOnlyInTheirScenes) {
  Start();
  Run(5);
  ASSERT_EQ(game_->Scene, SceneTitle);
  game_->FormKeyDown(input::Key::F1, 0);
  EXPECT_EQ(game_->MarkersOn, 1) << "F1 acts in the battle only";
  game_->FormKeyDown(input::Key::F5, 0);
  EXPECT_EQ(game_->Scene, SceneTitle) << "F5 acts in the battle only";
  // Ctrl+Shift+F2 turns debugging on, and LastKeyShift keeps the modifiers of the last key, so the
  // plain F2 that follows clears both.
  game_->FormKeyDown(input::Key::F2, input::kCtrl | input::kShift);
  EXPECT_EQ(game_->DebugOn, 1);
  EXPECT_EQ(game_->LastKeyShift, input::kCtrl | input::kShift);
  game_->FormKeyDown(input::Key::F2, 0);
  EXPECT_EQ(game_->DebugOn, 0);
  EXPECT_EQ(game_->LastKeyShift, 0);
  EXPECT_FALSE(game_->terminateRequested());
  // Escape on the title asks the program to end.
  game_->FormKeyDown(input::Key::Escape, 0);
  EXPECT_TRUE(game_->terminateRequested());
}

TEST_F(SceneMachine, FirstFrameIsNeverPresented) {
  Start();
  // These are the frames presented while loading. The first Run frame adds none, and each of the
  // next nine adds one.
  const std::int64_t loading = platform_->presentedFrames();
  Run(1);
  EXPECT_EQ(platform_->presentedFrames(), loading);
  Run(9);
  EXPECT_EQ(platform_->presentedFrames(), loading + 9);
}

TEST_F(SceneMachine, FirstFrameAfterTheMenuPageChangeIsNotPresented) {
  Start("10 z down\n11 z up\n");
  Run(200);
  game_->Menus.Exit.ExitRequest = 1;
  Run(80);
  ASSERT_EQ(game_->Scene, SceneBattle);
  Run(5);
  game_->FormKeyDown(input::Key::F5, 0);
  Run(1);
  ASSERT_EQ(game_->Scene, SceneMenuEnter);
  // Drawing was not skipped, so the frame that is not presented below is left out because of the
  // page change alone.
  ASSERT_FALSE(game_->Pacer.drawingSkipped());
  const std::int64_t before = platform_->presentedFrames();
  Run(1);  // the menu entry resets the page: drawn but not presented
  EXPECT_EQ(game_->Scene, SceneTransition);
  EXPECT_EQ(platform_->presentedFrames(), before);
  EXPECT_EQ(game_->Menus.PageReady, 1);
}

TEST_F(SceneMachine, VirtualClockAdvancesOneFrameTimePerFrame) {
  Start();
  const std::int64_t start = platform_->clockMs();
  Run(100);
  // 100 frames move the virtual clock by 1600 ms, which is 16 ms a frame.
  EXPECT_EQ(platform_->clockMs() - start, 1600);
  EXPECT_EQ(game_->Pacer.SkipCount, 1);
}

TEST_F(SceneMachine, CaptionAndBriefing) {
  Start();
  // The caption puts two spaces between the name and kVersionText.
  EXPECT_EQ(platform_->caption(), std::string("Aerovane  ") + kVersionText);
  EXPECT_EQ(game_->Records.BriefingText, "[T1lineT1]");
  EXPECT_TRUE(platform_->cursorVisible());
}

TEST_F(SceneMachine, MissingBriefingFileStopsTheStartUp) {
  std::filesystem::remove(folder_ / "brief.avn");
  headless::HeadlessPlatform platform;
  std::string error;
  ASSERT_TRUE(platform.start(error)) << error;
  RunSettings settings;
  settings.folders = PortableFolders(folder_.string());
  settings.headless = true;
  TForm1 game(platform, settings);
  EXPECT_FALSE(game.DDDD1Init(error));
  // The error text only needs to contain the file's name.
  EXPECT_NE(error.find("brief.avn"), std::string::npos) << error;
}

TEST_F(SceneMachine, EmptyBriefingFileGivesAnEmptyText) {
  // Opening with trunc and closing at once leaves brief.avn at zero bytes.
  std::ofstream(folder_ / "brief.avn", std::ios::trunc).close();
  Start();
  EXPECT_EQ(game_->Records.BriefingText, "");
}

}  // namespace
}  // namespace avn::shell::testing
