// The main form: the one object that owns the state of the whole run (the
// kit objects, the frame and scene values, the start-up values). Tests
// create as many as they like.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/rng.h"
#include "presentation/kit/background.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/surface.h"
#include "presentation/kit/text.h"
#include "common/ini_file.h"
#include "common/language.h"
#include "common/text_catalogue.h"
#include "menus/tstmenu.h"
#include "missions/mission.h"
#include "missions/user/user_missions.h"
#include "presentation/platform.h"
#include "presentation/resources/resource_loader.h"
#include "settings/gtk/pre_game_windows.h"
#include "settings/options.h"
#include "settings/play_log.h"
#include "sound/sound_system.h"
#include "units/catalogue.h"
#include "units/weapons.h"
#include "world/world.h"
#include "shell/battle_pause.h"
#include "shell/battle_report_view.h"
#include "shell/battle_session.h"
#include "shell/battle_replay.h"
#include "shell/boot_log.h"
#include "shell/frame_pacer.h"
#include "shell/game_folders.h"
#include "shell/unit_tables.h"
#include "shell/version.h"

namespace avn::shell {


// Scene ids; any other value runs no handler.
enum SceneId : int {
  SceneBoot = 1,
  SceneTitle = 2,
  SceneMenuEnter = 5,
  SceneMenu = 6,
  SceneBattleSetup = 19,
  SceneBattle = 20,
  SceneBattleEnd = 22,
  // The report page, opened from the results screen.
  SceneBattleReport = 23,
  SceneTransition = 99,
};

// How the run was asked to start, from the command line.
struct RunSettings {
  // Where the data is read and the player's files are written.
  GameFolders folders;
  bool headless = false;
  // --window or --fullscreen: no quiz and no start-up dialog.
  bool displayChosen = false;
  bool fullScreen = false;
  bool seedGiven = false;
  std::uint64_t seed = 0;
  bool trace = false;
  int threads = 1;  // row bands of the quad batcher
  platform::PresentPath present = platform::PresentPath::Automatic;
  // --mission: straight into this battle, past the title and the menus.
  int startMission = -1;
  std::string plane;  // --plane: the player's aircraft for it
  // --mission-file: straight into the battle of this mission file.
  std::string missionFile;
  // --autopilot: the AI flies the player's aircraft.
  bool autopilot = false;
  // --demo-side1, --demo-side2: the demonstration's sides as its set-up
  // page would leave them.
  std::array<std::optional<missions::DogfightSide>, 2> demoSides;
  // --demo-no-observer: as the set-up page's Ctrl with OK.
  bool demoNoObserver = false;
  // --record: every battle's replay is written here too.
  std::string recordFile;
  // --lang: the language for this run, over the options' "Language".
  std::string language;
  // --replay: the replay (its version and mission file checked) whose
  // battle starts at once, and the file it came from.
  std::shared_ptr<const replay::Replay> playback;
  std::string replayFile;
};

// The replay file `path` (its version and mission file checked) as the
// run's battle, started at once; false with a reason when it cannot be
// played.
bool ChooseReplay(RunSettings& settings, const std::string& path, std::string& error);

// The menu system's request to leave the menu scene; the menus fill it.
struct MenuExit {
  int ExitRequest = 0;  // 1: start the battle
  int Delay = 0;        // frames before the request is acted on
  bool Created = false;
};

// The records the run reads once and keeps: the fixed tables, every
// mission with its play records, the play log, the player's mission files
// and the briefings.
struct FormRecords {
  std::unique_ptr<UnitTables> Tables = std::make_unique<UnitTables>();
  std::unique_ptr<world::MissionTable> Missions = std::make_unique<world::MissionTable>();
  settings::PlayLog PlayLog;
  // The folders whose "Append" holds mission files.
  std::vector<std::string> UserMissionFolders;
  // The mission files of "Append" and the one chosen for play (mission 899).
  missions::UserMissionList UserMissions;
  std::string BriefingText;
};

// The battle: its world, what the menus chose for it, the session that
// plays it, its replay and its pause.
struct FormBattle {
  std::unique_ptr<world::World> World = std::make_unique<world::World>();
  missions::MissionChoice Choice;
  std::unique_ptr<BattleSession> Session;
  // Recorded as it is played, or played back.
  BattleReplay Replay;
  // battle_pause.cpp.
  BattlePause Pause;
  // The report page while it is open (battle_report_scene.cpp), and the
  // report button as it was on the last frame of the results screen.
  std::unique_ptr<BattleReportView> ReportView;
  bool ReportButtonHeld = false;
  long double PlayerDurability = 1.2L;
};

// The menus: the menu system, created at the first entry into them, its
// request to leave, and whether the page has been presented yet.
struct FormMenus {
  std::unique_ptr<menus::MenuHost> Host;
  std::unique_ptr<menus::TSTMENU> Pages;
  MenuExit Exit;
  bool FirstEntryDone = false;
  std::uint8_t PageReady = 0;
};

class TForm1 final : public platform::EventSink {
 public:
  TForm1(platform::Platform& platform, RunSettings settings);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up; false with a one-line reason when the run cannot go on. A
  // start-up the player ended (the dialog closed or reset) returns true with
  // terminateRequested() set.
  bool DDDD1Init(std::string& error);
  // One frame: pacing, the scene, drawing and presenting.
  void AppIdle();
  // Shutdown in order.
  void Shutdown();

  // Hot keys; also called in the middle of a frame's wait.
  void FormKeyDown(input::Key key, std::uint8_t modifiers) override;
  // The bound pause key, then the hot keys.
  void KeyDown(input::KeyCode code, std::uint8_t modifiers) override;
  void RequestTerminate() override { terminateRequested_ = true; }
  // The window lost the focus: a battle pauses and waits for the player.
  void FocusLost() override;
  // The quit page's way out: the music stops, the menu's options are saved
  // and the program ends.
  void QuitSavingOptions();
  bool terminateRequested() const { return terminateRequested_; }
  // 1 when a replay played back left its recorded course.
  int exitStatus() const { return exitStatus_; }

  void BootLogLine(std::string_view text, bool succeeded = true) {
    bootLog_.write(Texts.Tr(text), succeeded, Texts);
  }
  // A modal message box: the toolkit's when it runs, else the platform's.
  void MessageBox(const std::string& caption, std::string text);
  // A file the player keeps (the play log, a replay) could not be saved:
  // said once a run as ReportUnsaved says it, and on screen too.
  void TellSaveFailure(const std::string& file, const std::string& why);
  // The mission error box: text on the screen, then a message box.
  void ShowMissionError(const std::string& text);
  // The version text on the title screen.
  void DrawTitleText(const std::string& text);

  void StartTransition(const std::string& music, int targetScene, int musicAtStart);
  void RunTransition(int musicAtStart);
  void StartMusic();

  // Every scene change goes through here, so --trace sees it.
  void SetScene(int scene);

  // F3: the first free "snapshot/snapN.bmp" in the snapshot folder.
  std::string SnapshotPath() const;
  // Writes the snapshots asked for since the last drawn frame, making the
  // folder when it is missing, and tells on the message line where each went.
  void WriteSnapshots();

  // A line over the frame for a few seconds, in any scene.
  void ShowNotice(std::string text);
  // Files that could not be saved: each said once a run, on stderr and in
  // the boot log, with the reason.
  void ReportUnsaved(const std::vector<std::string>& files, const std::string& why);

  // State of the run.
  platform::Platform& platform;
  RunSettings settings;
  common::Rng Random;    // the simulation's generator
  common::Rng Cosmetic;  // what only shows on screen
  std::int64_t TicksPerMs = 1;
  // The shipped data, read only; ends in '/'.
  std::string ProgramFolder;
  // The language the game speaks and its catalogue; a battle takes a copy
  // when it starts, so changing the language never reaches a battle in
  // progress.
  std::string LanguageCode = common::kJapanese;
  common::TextCatalogue Texts;
  // The language for the options' "Language" setting or --lang, with the
  // catalogue read again; a catalogue that cannot be read is told once.
  void ChooseLanguage(const std::string& setting);
  std::string Caption;
  bool FullScreen = false;
  bool ToolkitReady = false;
  settings::TOPTION Option;
  // "Options.avn" is there but could not be read: nothing is saved to it in
  // this run (start-up has said so once).
  bool OptionsUnreadable = false;
  FormRecords Records;
  FormBattle Battle;
  FormMenus Menus;
  // The section of the mission file being read, for the error box.
  std::string MissionErrorSection;
  // The error box for messages about mission files, each shown with the
  // section it was raised in.
  missions::MissionErrorScope MissionErrors{[this](const missions::MissionFileMessage& m) {
    MissionErrorSection = m.Section;
    ShowMissionError(Texts.Tr(m.Text));
    MissionErrorSection.clear();
  }};

  // Hot-key switches.
  std::uint8_t MarkersOn = 1;
  std::uint8_t DebugOn = 0;
  std::uint8_t LastKeyShift = 0;
  // F3 presses waiting for a drawn frame: the back buffer of a frame whose
  // drawing was skipped under load holds only part of the picture.
  int SnapshotsWanted = 0;
  // The message line and the frames it stays.
  std::string NoticeText;
  int NoticeFrames = 0;

  // Frame and scene values.
  int Scene = 0;
  int TargetScene = 0;
  int TransitionFrames = 0;
  std::uint8_t MusicAtStart = 0;
  std::string NextMusic;
  FramePacer Pacer;
  std::int64_t FramesRun = 0;

  // The kit.
  kit::Surface BackBuffer;
  // What a frame the pacer skips draws into: a picture of no pixels.
  kit::Surface NoPicture;
  kit::SpriteRegistry Sprites;
  kit::Background Background;
  std::unique_ptr<kit::QuadBatcher> Quads;
  std::unique_ptr<kit::TextRenderer> Text;
  // Effects and music; silent when headless.
  std::unique_ptr<sound::SoundSystem> Sound;
  // Every picture of the run, loaded once at start-up.
  std::unique_ptr<resources::ResourceLoader> Resources;

 private:
  void SceneBootHandler();
  void SceneTitleHandler();
  void SceneMenuEnterHandler();
  void SceneMenuHandler();
  void CreateMenus();
  void SceneBattleSetupHandler();
  void SceneBattleHandler();
  void SceneBattleEndHandler();
  // The results screen's lines over the finished battle.
  void DrawResults(kit::Surface& target);
  // The report page (battle_report_scene.cpp). The report button on the
  // results screen opens it: true when it did.
  bool OpenBattleReport(const input::InputState& device);
  void SceneBattleReportHandler();
  void DrawBattleReport(kit::Surface& target);
  // The results screen's line that names the report button.
  void DrawReportHint(kit::Surface& target);
  // The battle just ended counts in the play log (not in EASY mode).
  void StorePlayRecords();
  // The battle just ended goes into the play history with its replay, as
  // the play log counts it.
  void KeepInPlayHistory();
  // The play data window's reports and replays of the run's history
  // (report_file.cpp).
  settings::gtk::HistoryActions HistoryActionsOfRun();
  // Replays (battle_replay.cpp). The battle the menus and the command line
  // chose, as the runner sets it up.
  runner::BattlePlan ChosenBattle() const;
  // Scene 19's set-up: the chosen battle with the first frame's input, or
  // the replay given on the command line. False with a reason.
  bool SetUpBattle(const world::PlayerInput& live, std::string& error);
  // The input of the next battle frame with the view hot key's turn.
  runner::FrameControls NextControls(const world::PlayerInput& live);
  // After a battle frame in playback: the end of the run at the replay's
  // end or where the battle left the recorded one.
  void CheckPlayback();
  // The player takes the aircraft over from the replay.
  void TakeOverReplay();
  // The replay of the battle just played goes to "lastbattle.avr" (and
  // --record); playback is not written again.
  void FinishBattleRecording();
  // P and F while a replay is played back; true when the key was theirs.
  bool ReplayKey(input::Key key);
  // The replay's state over the battle while it is played back.
  void DrawReplayState();
  // A battle the player plays (not a replay watched) can pause.
  bool BattlePausable() const;
  // Escape in a battle; true when it was the pause's.
  bool PauseKey(input::Key key);
  // The pause key or button: pauses or resumes a battle; false outside one.
  bool TogglePause();
  // A paused frame: the choices read from the device, nothing stepped.
  void RunPausedBattle(const input::InputState& device);
  // The kept picture with the overlay; false until a paused frame has been
  // drawn whole.
  bool DrawPausedBattle();
  // Over a frame drawn whole: keeps it for the paused frames after, then
  // the overlay.
  void DrawPauseOverlay();
  void DrawNotice();
  // Makes the folders the player's files go to, saying which files cannot
  // be saved where a folder cannot be made or written.
  void PrepareWrittenFolders();
  // The steps of start-up (startup.cpp), in the order DDDD1Init takes them.
  void SeedGenerators();
  void StartCounter();
  void SetCaption();
  // False with the reason when the briefing file cannot be read.
  bool ReadBriefings(std::string& error);
  void LoadOptions();
  void BuildTables();
  void ReadPlayLog();
  void ListMissions();
  void BuildSelectionLists();
  void OpenSound();
  void StartKit();
  // True when the rule quiz and the start-up dialog are to be shown.
  bool StartToolkit();
  void WarnOfColourDepth(int depth);
  void OfferRuleQuiz(bool windows);
  // False when the player ended the run in the dialog, or a signal did.
  bool ChooseDisplayMode(bool windows, int depth);
  bool OpenDisplay(std::string& error);
  void ApplyDisplaySettings();
  void DrawAircraftAtCellSize();
  void LoadPictures();
  // The battle session over the run's kit, records and world.
  void StartBattleSession();
  // The title, or the battle the command line asked for; false with the
  // reason when that battle cannot be played.
  bool StartFirstScene(std::string& error);
  void RunSceneHandler();
  void DrawScene();
  void Present();

  // A file that is there but cannot be read, told at once on stderr and in
  // the boot log, and on screen once the toolkit is up.
  void TellUnreadableFile(const std::string& notice);

  BootLog bootLog_;
  std::set<std::string> unsavedReported_;
  std::vector<std::string> unreadableToShow_;
  bool terminateRequested_ = false;
  int exitStatus_ = 0;
  bool shutDown_ = false;
  bool initialised_ = false;
};

}  // namespace avn::shell
