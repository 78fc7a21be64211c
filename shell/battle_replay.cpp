// The battle's replay: recorded whenever a battle is played, played back
// with --replay, paused, fast-forwarded and taken over by the player.
#include <cstdio>

#include "common/game_path.h"
#include "menus/sub_weapons.h"
#include "shell/game.h"
#include "shell/simulate.h"

namespace avn::shell {

namespace {

constexpr int kTopSpeed = 8;

// The menus' sub-weapon choice that gives these factors.
int SubWeaponChoice(const world::ActFactorSet& factors) {
  using world::TActFactor;
  if (factors.has(TActFactor::Nobomb)) return 0;
  if (factors.has(TActFactor::HaveRocket)) return 2;
  if (factors.has(TActFactor::HaveTorpedo)) return 3;
  if (factors.has(TActFactor::HaveRPack)) return 4;
  return 1;
}

std::string Hex(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

bool TakesControl(const world::PlayerInput& live) {
  if (live.AxisX != 0 || live.AxisY != 0) return true;
  for (bool down : live.Buttons) {
    if (down) return true;
  }
  return false;
}

world::BattleSettings TForm1::StartBattleRecording() {
  world::BattleSettings battle;
  battle.EasyMode = Option.EasyMode;
  battle.HScrollOn = Option.HScrollOn;
  battle.RevControl = Option.RevControl;
  battle.Autopilot = settings.autopilot;
  if (settings.playback && !Replay.playbackStarted) {
    // The set-up the replay recorded, whatever the options and the menus
    // would give now.
    const replay::ReplayHeader& h = settings.playback->Header;
    Replay.playbackStarted = true;
    Random.restore(h.RngState);
    Cosmetic.restore(h.CosmeticState);
    Battle->PlayerFactors = menus::SubWeaponFactors(h.SubWeapon);
    Choice.PlaneType = h.Plane;
    Choice.Dogfight = DogfightOfReplay(h);
    battle = replay::BattleSettingsOf(h);
    Replay.player = std::make_unique<replay::ReplayPlayer>(*settings.playback);
  }
  battle.PlayerDurability = PlayerDurability;

  Replay.recorder = std::make_unique<replay::ReplayRecorder>(BattleReplayHeader(
      Battle->CurrentMission, UserMissions.Current.FileName, Choice.PlaneType,
      SubWeaponChoice(Battle->PlayerFactors), Choice.Dogfight, battle,
      settings.playback ? settings.playback->Header.Seed : settings.seed, Random, Cosmetic));
  Replay.paused = false;
  Replay.speed = 1;
  Replay.viewToggled = false;
  Replay.controlTaken = false;
  return battle;
}

world::PlayerInput TForm1::NextBattleInput(const world::PlayerInput& live) {
  world::PlayerInput in = live;
  bool viewToggle = Replay.viewToggled;
  Replay.viewToggled = false;
  in.TakeControl = Replay.controlTaken;
  Replay.controlTaken = false;
  if (Replay.player) {
    const replay::FrameInput recorded = Replay.player->Next();
    in = recorded.ToPlayerInput();
    // The view adjustment acts only in a running battle, never at its set-up.
    viewToggle = recorded.ViewToggle() && Scene == SceneBattle && Session->active();
    if (viewToggle) ToggleHorizontalView(*Session->context());
  }
  return Replay.recorder ? Replay.recorder->Record(in, viewToggle) : in;
}

void TForm1::CheckBattleFrame() {
  const bool due = Replay.recorder && Replay.recorder->ChecksumDue();
  const std::uint64_t* expected = Replay.player ? Replay.player->ExpectedChecksum() : nullptr;
  const bool over = Replay.recorder && Battle->BattleOver != 0;
  if (due || expected || over) {
    const std::uint64_t hash = HashUnits(*Battle);
    if (over) Replay.overHash = hash;
    if (due) Replay.recorder->AddChecksum(hash);
    if (expected && *expected != hash) {
      std::fprintf(stderr,
                   "aerovane: replay %s left the recorded battle at frame %d: the unit table's "
                   "checksum is %s, recorded %s\n",
                   settings.replayFile.c_str(), Battle->BattleFrame, Hex(hash).c_str(),
                   Hex(*expected).c_str());
      exitStatus_ = 1;
      RequestTerminate();
      return;
    }
  }
  if (Replay.player && Replay.player->Done()) EndPlayback();
}

void TForm1::EndPlayback() {
  const std::uint64_t hash = HashUnits(*Battle);
  if (hash != settings.playback->FinalHash) {
    std::fprintf(stderr,
                 "aerovane: replay %s left the recorded battle at frame %d: the final hash is %s, "
                 "recorded %s\n",
                 settings.replayFile.c_str(), Battle->BattleFrame, Hex(hash).c_str(),
                 Hex(settings.playback->FinalHash).c_str());
    exitStatus_ = 1;
  } else {
    std::printf("aerovane: replay %s played back: %lld frames, final hash %s as recorded\n",
                settings.replayFile.c_str(),
                static_cast<long long>(Replay.player->played()), Hex(hash).c_str());
  }
  RequestTerminate();
}

void TForm1::TakeOverReplay() {
  std::printf("aerovane: replay %s taken over at frame %d\n", settings.replayFile.c_str(),
              Battle->BattleFrame);
  Replay.player.reset();
  Replay.paused = false;
  Replay.speed = 1;
  Replay.controlTaken = true;
}

void TForm1::FinishBattleRecording() {
  if (!Replay.recorder) return;
  // A replay watched to its end or to its first difference is not a new
  // battle: the one kept beside the program stays.
  if (!Replay.player) {
    Replay.recorder->Finish(Battle->BattleOver != 0 ? Replay.overHash : HashUnits(*Battle));
    std::string error;
    for (const std::string& path : {settings.folders.LastBattleFile(), settings.recordFile}) {
      if (!path.empty() && !replay::SaveReplayFile(path, Replay.recorder->replay(), error)) {
        TellSaveFailure(path, error);
      }
    }
  }
  Replay.recorder.reset();
  Replay.player.reset();
}

bool TForm1::ReplayKey(input::Key key) {
  if (!Replay.player || Scene != SceneBattle) return false;
  if (key == input::Key::P) {
    Replay.paused = !Replay.paused;
    return true;
  }
  if (key == input::Key::F) {
    Replay.speed = Replay.speed >= kTopSpeed ? 1 : Replay.speed * 2;
    return true;
  }
  return false;
}

void TForm1::DrawReplayState() {
  if (!Replay.player || !Text) return;
  const std::string state =
      Replay.paused ? "リプレイ 一時停止" : "リプレイ ×" + std::to_string(Replay.speed);
  const kit::Font font{kit::FontFace::Gothic, 11, true, false};
  Text->draw(BackBuffer, 520, 8, state, font, kit::TextStyle::Shadow,
             kit::MakePixel(255, 255, 255, 255), kit::MakePixel(255, 64, 64, 64));
}

}  // namespace avn::shell
