// The main window's key-down handler: the hot keys that act in any scene
// or in the battle.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_write.h"
#include "presentation/kit/bmp_writer.h"
#include "shell/game.h"
#include "shell/simulate.h"

namespace avn::shell {

namespace {
constexpr int kMaxSnapshotNumber = 9999;
}

std::string TForm1::SnapshotPath() const {
  std::string path;
  for (int n = 0; n <= kMaxSnapshotNumber; ++n) {
    path = settings.folders.SnapshotFolder() + "snap" + std::to_string(n) + ".bmp";
    if (!common::FileExists(path)) return path;
  }
  // All ten thousand names are taken: the last one is overwritten.
  return path;
}

void TForm1::WriteSnapshots() {
  for (; SnapshotsWanted > 0; --SnapshotsWanted) {
    // The player pressed the key: a missing folder is made, not a reason to
    // save nothing.
    std::string why;
    if (!MakeWritableFolder(settings.folders.SnapshotFolder(), why)) {
      ShowNotice(common::FormatText(Texts.Tr(common::N_("スナップショットを保存できません：{0}")), {why}));
      std::fprintf(stderr, "aerovane: cannot save a snapshot: %s\n", why.c_str());
      continue;
    }
    const std::string path = SnapshotPath();
    errno = 0;
    if (kit::WriteBmp24(BackBuffer, path)) {
      ShowNotice(common::FormatText(Texts.Tr(common::N_("スナップショット：{0}")), {path}));
    } else {
      why = errno != 0 ? std::strerror(errno) : "write error";
      ShowNotice(
          common::FormatText(Texts.Tr(common::N_("スナップショットを保存できません：{0}（{1}）")), {path, why}));
      std::fprintf(stderr, "aerovane: cannot write the snapshot %s: %s\n", path.c_str(),
                   why.c_str());
    }
  }
}

void TForm1::FormKeyDown(input::Key key, std::uint8_t modifiers) {
  using input::Key;
  if (Scene == SceneMenu && Menus.Pages) Menus.Pages->KeyPressed();
  if (ReplayKey(key)) return;
  if (PauseKey(key)) {
    LastKeyShift = modifiers;
    return;
  }
  if (key == Key::Escape) RequestTerminate();
  if (key == Key::F1 && Scene == SceneBattle) {
    MarkersOn = MarkersOn ? 0 : 1;
    if (Battle.Session) Battle.Session->drawing().SetMarkerDisplay(MarkersOn != 0);
  }
  if (key == Key::F2) DebugOn = DebugOn ? 0 : 1;
  if (key == Key::F3) ++SnapshotsWanted;
  // A replay played back turns the view where its recording did.
  if (key == Key::F4 && Scene == SceneBattle && Battle.Session->active() &&
      !Battle.Session->runner().playingBack()) {
    // Kept in the options in memory; the file learns it from the menu's quit.
    Option.HScrollOn = 1 - Option.HScrollOn;
    // The battle turns it with the next frame, whose input records it;
    // pressed twice before that frame, the view stays as it was.
    Battle.Replay.viewToggled = !Battle.Replay.viewToggled;
  }
  if (key == Key::F5 && Scene == SceneBattle) SetScene(SceneBattleEnd);
  LastKeyShift = modifiers;
}

}  // namespace avn::shell
