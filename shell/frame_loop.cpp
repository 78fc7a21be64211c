// The frame: one call of the idle handler paces time, runs the current
// scene, draws in a fixed layer order and presents.
#include "shell/game.h"

namespace avn::shell {

namespace {

constexpr int kFrameRateSlot = 4270;
constexpr int kFrameRateShapes = 3810;

// The pacer's view of the platform: waiting lets window messages through,
// so hot keys can arrive in the middle of a frame's wait.
class PlatformPaceClock final : public PaceClock {
 public:
  PlatformPaceClock(platform::Platform& p, platform::EventSink& sink) : platform_(p), sink_(sink) {}
  std::int64_t readCounter() override { return platform_.readCounter(); }
  void waitForDeadline(std::int64_t deadline) override { platform_.waitForDeadline(deadline, sink_); }

 private:
  platform::Platform& platform_;
  platform::EventSink& sink_;
};

}  // namespace

void TForm1::AppIdle() {
  // The pacer waits out the frame's time, letting window messages through.
  PlatformPaceClock clock(platform, *this);
  Pacer.PaceFrame(clock);
  // Only 0 to 259 have a ready-drawn number.
  kit::SpriteSlot& rate = Sprites.slot(kFrameRateSlot);
  rate.shape = kFrameRateShapes + Pacer.FrameRate;
  rate.x = 610;
  rate.y = 460;
  rate.visible = Scene == SceneBattle && Pacer.FrameRate >= 0 && Pacer.FrameRate <= 259;

  RunSceneHandler();
  DrawScene();
  Sound->Update();
  ++FramesRun;
}

void TForm1::RunSceneHandler() {
  switch (Scene) {
    case SceneBoot: SceneBootHandler(); break;
    case SceneTitle: SceneTitleHandler(); break;
    case SceneMenuEnter: SceneMenuEnterHandler(); break;
    case SceneMenu: SceneMenuHandler(); break;
    case SceneBattleSetup: SceneBattleSetupHandler(); break;
    case SceneBattle: SceneBattleHandler(); break;
    case SceneBattleEnd: SceneBattleEndHandler(); break;
    case SceneBattleReport: SceneBattleReportHandler(); break;
    default: break;
  }
}

void TForm1::DrawScene() {
  if (DrawPausedBattle()) {
    DrawNotice();
    Present();
    WriteSnapshots();
    return;
  }
  // The first paused frame is drawn whole: it is kept for the frames after.
  const bool drawing = !Pacer.drawingSkipped() || Battle.Pause.on;
  // A skipped frame runs the scenes' drawing steps all the same, so that
  // clouds drift, smoke ages and the quad queue empties, but into a picture
  // of no pixels: nothing is cleared, drawn or flushed onto the frame.
  kit::Surface& canvas = drawing ? BackBuffer : NoPicture;
  // The background. One that covers the whole frame (the battle's sky)
  // leaves nothing of the clearing to see.
  if (drawing && !Background.opaque()) BackBuffer.fill(kit::MakePixel(255, 0, 0, 0));
  if (drawing) Background.draw(BackBuffer);

  // What lies under the sprites, by the scene the handler has left us in; the frame that leaves the
  // results screen still shows the battle.
  const bool reportShown =
      Battle.ReportView && (Scene == SceneBattleReport || Scene == SceneBattleEnd);
  const bool inBattle = !reportShown && Battle.Session->active() &&
                        (Scene == SceneBattle || Scene == SceneBattleEnd);
  const bool battleShown = inBattle || (Battle.Session->active() && Scene == SceneTransition &&
                                        TargetScene == SceneBattle);
  if (inBattle) Battle.Session->drawing().DrawBelowSprites(canvas);
  if (Scene == SceneMenu && Menus.Pages) Menus.Pages->DrawBelowSprites(canvas);
  if (Scene == SceneTransition) {
    RunTransition(MusicAtStart);
    if (battleShown) Battle.Session->drawing().DrawBehindCurtain(canvas);
  }

  // Quads lie under the sprites in texture mode and over them in surface
  // mode; the queue is flushed even on skipped frames so it never grows.
  if (!Option.SurfaceMode) Quads->flush(canvas);
  if (drawing) Sprites.drawAll(BackBuffer);
  if (Option.SurfaceMode) Quads->flush(canvas);

  // Smoke ages on every battle frame, drawn or not.
  if (battleShown) Battle.Session->drawing().DrawSmoke(canvas);

  // The results screen over the finished battle.
  if (inBattle && Battle.World->BattleOver != 0) DrawResults(canvas);
  // The side statistics panel and, with F2, the debug lines.
  if (inBattle) Battle.Session->drawing().DrawPanels(canvas, DebugOn != 0);

  // Overlays by scene.
  if (Scene == SceneTitle) DrawTitleText(kVersionText);
  if (Scene == SceneMenu && Menus.Pages) Menus.Pages->DrawOverlays(canvas);
  if (inBattle) Battle.Session->drawing().DrawOverlays(canvas);
  if (inBattle) DrawReplayState();
  if (drawing && reportShown) DrawBattleReport(BackBuffer);
  DrawPauseOverlay();
  DrawNotice();

  Present();
  if (drawing) WriteSnapshots();
}

void TForm1::Present() {
  if (Menus.PageReady == 0) {
    Menus.PageReady = 1;
    return;
  }
  if (Pacer.NoFrameSkip || Pacer.SkipCounter == 0) platform.present(BackBuffer);
}

}  // namespace avn::shell
