// The scene machine and the curtain between scenes.
#include "shell/game.h"

#include <cstdio>
#include <ctime>

#include "presentation/battle/results_lines.h"
#include "shell/battle_history.h"
#include "shell/play_records.h"
#include "world/results.h"

namespace avn::shell {

namespace {

constexpr int kCurtainFirstSlot = 3300;
constexpr int kCurtainLines = 240;
constexpr int kCurtainShape = 3210;
constexpr int kCurtainLayer = 16;
constexpr int kTransitionLength = 75;
constexpr int kMenuSpriteFirst = 3200;
constexpr int kMenuSpriteLast = 3240;

}  // namespace

void TForm1::SceneBootHandler() { SetScene(SceneTitle); }

void TForm1::SceneTitleHandler() {
  Background.setCell(0, 0, 0);
  ++Battle.World->BattleFrame;
  const input::InputState input = platform.pollInput();
  if (input.button(0)) {
    SetScene(SceneMenuEnter);
    Sound->PlayEffect(35, 0, false, false);
    Battle.World->BattleFrame = 0;
    platform.sleepMs(900);
  }
}

void TForm1::SceneMenuEnterHandler() {
  // Only the first entry of the run starts the menu music itself; later
  // entries come from the battle end, which has started the curtain.
  if (!Menus.FirstEntryDone) {
    Menus.FirstEntryDone = true;
    StartTransition("MENUBGM", SceneMenu, 1);
    CreateMenus();
    Resources->CutAtFirstMenuStart(menus::MenuLabels(Menus.Pages->items()));
    if (Option.ColourWarningShown && !OptionsUnreadable) {
      settings::WriteBoot32bitOK(settings.folders.OptionsFile());
    }
    Menus.Exit.Created = true;
  }
  // The menu background: a 5 x 4 grid of 128 x 120 cells.
  Background.setup(128, 120, 5, 4);
  Background.setChip(0, &Resources->pictures().avnLogo, 0, 0, false);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) Background.setCell(column, row, 0);
  }
  // The menu logo sprite.
  kit::SpriteSlot& logo = Sprites.slot(0);
  logo.shape = 3310;
  logo.x = 195;
  logo.y = 120;
  logo.visible = true;
  // The page state; the first page is not presented.
  Menus.PageReady = 0;
  platform.sleepMs(320);
  Menus.Pages->Open();
  // No request to leave is left over from the last visit.
  Menus.Exit.ExitRequest = 0;
  SetScene(SceneTransition);
}

void TForm1::SceneMenuHandler() {
  Menus.Pages->Tick(platform.pollInput());
  if (Menus.Pages->TakeBattleStart()) Menus.Exit.ExitRequest = 1;
  if (Menus.Exit.ExitRequest > 0 && Menus.Exit.Delay <= 0) {
    for (int slot = kMenuSpriteFirst; slot <= kMenuSpriteLast; ++slot) {
      Sprites.slot(slot).visible = false;
    }
    const int request = Menus.Exit.ExitRequest;
    Menus.Exit.ExitRequest = 0;
    if (request == 1) {
      // The aircraft page's portrait sheet is not kept through the battle.
      Resources->HidePortraits();
      SetScene(SceneBattleSetup);
    }
  }
}

void TForm1::SceneBattleSetupHandler() {
  // The set-up starts the curtain with the battle's tune and runs the
  // first frame.
  std::string error;
  if (!SetUpBattle(ToPlayerInput(platform.pollInput()), error)) {
    std::fprintf(stderr, "aerovane: %s\n", error.c_str());
    MessageBox(Caption, error);
    SetScene(SceneBattleEnd);
    return;
  }
  CheckPlayback();
  SetScene(SceneTransition);
}

void TForm1::SceneBattleHandler() {
  const input::InputState device = platform.pollInput();
  if (device.padPause && !Battle.Pause.padHeld) TogglePause();
  Battle.Pause.padHeld = device.padPause;
  // A paused battle runs no frame, records nothing, and its results screen
  // waits too.
  if (Battle.Pause.on) {
    RunPausedBattle(device);
    return;
  }
  // The report button opens the report page from the results screen,
  // before a replay watched could take it for the player's take-over.
  if (OpenBattleReport(device)) return;
  const world::PlayerInput live = ToPlayerInput(device);
  runner::BattleRunner& battle = Battle.Session->runner();
  if (battle.playingBack() && TakesControl(live)) TakeOverReplay();
  // Under the results screen playback keeps to one battle frame a drawn
  // frame, as the game ran them when it recorded.
  const bool over = Battle.World->BattleOver != 0;
  if (!(battle.playingBack() && Battle.Replay.paused && !over)) {
    // Fast-forward runs several battle frames for one drawn.
    const int frames = battle.playingBack() && !over ? Battle.Replay.speed : 1;
    for (int k = 0; k < frames && Scene == SceneBattle && !terminateRequested_ &&
                    (k == 0 || Battle.World->BattleOver == 0);
         ++k) {
      Battle.Session->Frame(NextControls(live));
      CheckPlayback();
    }
  }
  // The battle runs on under the results screen; a button after a second
  // and a half, or the time running out, leaves it.
  if (Scene == SceneBattle && Battle.World->BattleOver != 0 && battle.active() &&
      battle.AdvanceResults(live.Button(0))) {
    SetScene(SceneBattleEnd);
  }
}

void TForm1::DrawResults(kit::Surface& target) {
  const world::World& w = *Battle.World;
  const world::ResultsFigures figures =
      world::CurrentResults(w, Battle.Session->runner().context().mission, Records.Tables->Catalogue);
  battle::DrawResultsLines(target, *Text,
                           battle::ResultsScreenLines(battle::ResultsInput(figures, w),
                                                      Battle.Session->drawing().texts()));
  DrawReportHint(target);
}

void TForm1::SceneBattleEndHandler() {
  // Nothing of the battle stays on show (panels, labels, units, marks);
  // the curtain into the menu is started after, so it alone shows.
  for (int slot = 0; slot < kit::SpriteRegistry::kSlots; ++slot) {
    Sprites.slot(slot).visible = false;
  }
  Battle.Pause.End();
  Battle.ReportView.reset();
  SetScene(SceneMenuEnter);
  StartTransition("MENUBGM", SceneMenu, 1);
  if (Battle.World->NormalMode == 1) StorePlayRecords();
  FinishBattleRecording();
  KeepInPlayHistory();
  Battle.Session->End();
}

void TForm1::KeepInPlayHistory() {
  const runner::BattleRunner& battle = Battle.Session->runner();
  // As the play log counts them; a replay watched is no new battle.
  if (Battle.World->NormalMode != 1 || !battle.active() || battle.playingBack()) return;
  const std::string why = KeepBattleInHistory(settings.folders, battle, std::time(nullptr));
  if (!why.empty()) ReportUnsaved({settings.folders.PlayHistoryFile()}, why);
}

void TForm1::StorePlayRecords() {
  const std::string message =
      StorePlay(Records.PlayLog, *Records.Missions, Battle.World->CurrentMission,
                missions::PlayLogSection(Records.UserMissions.Current), Battle.World->TimeResult == 1,
                Battle.World->BattleTotal);
  if (!message.empty()) TellSaveFailure(settings.folders.PlayLogFile(), message);
}

void TForm1::StartTransition(const std::string& music, int targetScene, int musicAtStart) {
  for (int i = 0; i < kCurtainLines; ++i) {
    kit::SpriteSlot& line = Sprites.slot(kCurtainFirstSlot + i);
    line.shape = kCurtainShape;
    line.animOffset = 0;
    line.x = 0;
    line.y = 2 * i;
    line.z = kCurtainLayer;
    line.visible = true;
  }
  TargetScene = targetScene;
  TransitionFrames = 0;
  MusicAtStart = static_cast<std::uint8_t>(musicAtStart);
  NextMusic = music;
}

void TForm1::RunTransition(int musicAtStart) {
  if (TransitionFrames == 0 && musicAtStart == 1) StartMusic();
  for (int i = 0; i < kCurtainLines; ++i) {
    kit::SpriteSlot& line = Sprites.slot(kCurtainFirstSlot + i);
    if (line.visible && Cosmetic.below(10) == 0) line.visible = false;
  }
  ++TransitionFrames;
  if (TransitionFrames >= kTransitionLength) {
    for (int i = 0; i < kCurtainLines; ++i) Sprites.slot(kCurtainFirstSlot + i).visible = false;
    SetScene(TargetScene);
    if (musicAtStart == 0) StartMusic();
  }
}

void TForm1::StartMusic() {
  Sound->ChangeTune(NextMusic);
}

}  // namespace avn::shell
