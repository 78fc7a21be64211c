#include "shell/game.h"

namespace avn::shell {

namespace {
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
}  // namespace

TForm1::TForm1(platform::Platform& p, RunSettings s)
    : platform(p),
      settings(std::move(s)),
      BackBuffer(kScreenWidth, kScreenHeight),
      bootLog_(settings.folders.BootLogFile()) {
  ProgramFolder = settings.folders.data;
  Records.UserMissionFolders = settings.folders.UserMissionParents();
}

TForm1::~TForm1() { Shutdown(); }

void TForm1::SetScene(int scene) {
  if (scene == Scene) return;
  if (settings.trace) {
    std::fprintf(stderr, "frame %lld scene %d -> %d\n", static_cast<long long>(FramesRun), Scene,
                 scene);
  }
  Scene = scene;
}

void TForm1::Shutdown() {
  if (shutDown_ || !initialised_) return;
  shutDown_ = true;
  // The window's size as the player left it opens the next start; a folder
  // that cannot be written only costs that.
  const int windowWidth = platform.windowWidth();
  if (windowWidth > 0 && windowWidth != Option.WindowWidth && !OptionsUnreadable) {
    settings::WriteWindowWidth(settings.folders.OptionsFile(), windowWidth);
  }
  // A battle left by quitting keeps its replay too.
  if (Battle.Session && Battle.Session->active()) FinishBattleRecording();
  // The display going down: the pictures and the quad batcher go first.
  Battle.Session.reset();
  Quads.reset();
  Resources.reset();
  // Then the form: the music, the sprite manager and the background layer.
  if (Sound) {
    Sound->StopMusic();
    Sound->Shutdown();
  }
  Sprites.resetSlots();
  Text.reset();
}

}  // namespace avn::shell
