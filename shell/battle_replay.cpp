// The battle's replay in the game: every battle is recorded by the runner
// and kept when it ends; --replay plays one back, paused, fast-forwarded
// and taken over by the player.
#include <cstdio>

#include "runner/unit_hash.h"
#include "shell/game.h"

namespace avn::shell {

namespace {

// F cycles the speed through 1, 2, 4, 8 and back to 1.
constexpr int kTopSpeed = 8;

}  // namespace

// Any non-zero axis or any held button counts as the player taking over.
bool TakesControl(const world::PlayerInput& live) {
  if (live.AxisX != 0 || live.AxisY != 0) return true;
  for (bool down : live.Buttons) {
    if (down) return true;
  }
  return false;
}

bool ChooseReplay(RunSettings& settings, const std::string& path, std::string& error) {
  auto playback = std::make_shared<replay::Replay>();
  // On failure the function returns before settings is touched.
  if (!runner::LoadCheckedReplay(path, kVersionText, settings.folders.UserMissionParents(),
                                 *playback, error)) {
    return false;
  }
  // The recorded battle starts at once, as --mission would start it.
  const replay::ReplayHeader& h = playback->Header;
  settings.startMission = h.Mission;
  settings.plane = h.Plane;
  // Other missions keep whatever missionFile was set before.
  if (h.Mission == world::kUserMission) settings.missionFile = h.MissionFile;
  settings.autopilot = h.Autopilot;
  settings.playback = std::move(playback);
  settings.replayFile = path;
  return true;
}

runner::BattlePlan TForm1::ChosenBattle() const {
  runner::BattlePlan plan;
  plan.mission = Battle.World->CurrentMission;
  if (plan.mission == world::kUserMission) plan.missionFile = Records.UserMissions.Current.FileName;
  plan.plane = Battle.Choice.PlaneType;
  plan.subWeapon = runner::SubWeaponOf(Battle.World->PlayerFactors);
  plan.dogfight = Battle.Choice.Dogfight;
  plan.settings.EasyMode = Option.EasyMode;
  plan.settings.HScrollOn = Option.HScrollOn;
  plan.settings.RevControl = Option.RevControl;
  plan.settings.Autopilot = settings.autopilot;
  plan.settings.PlayerDurability = Battle.PlayerDurability;
  // Every field comes from the menus' current choices and options, and the seed from the run
  // settings.
  plan.seed = settings.seed;
  return plan;
}

bool TForm1::SetUpBattle(const world::PlayerInput& live, std::string& error) {
  // Every set-up starts unpaused at speed 1.
  Battle.Replay.paused = false;
  Battle.Replay.speed = 1;
  // playbackStarted makes only the first set-up play the recording; later set-ups go through
  // ChosenBattle.
  if (settings.playback && !Battle.Replay.playbackStarted) {
    Battle.Replay.playbackStarted = true;
    Battle.Replay.viewToggled = false;
    // The menus learn the replay's choices, for the player who takes the
    // aircraft over and plays on.
    const runner::BattlePlan plan = runner::PlanOfReplay(settings.playback->Header);
    Battle.World->PlayerFactors = runner::SubWeaponFactors(plan.subWeapon);
    Battle.Choice.PlaneType = plan.plane;
    Battle.Choice.Dogfight = plan.dogfight;
    // A playback set-up takes no live controls.
    return Battle.Session->SetUpPlayback(*settings.playback, error);
  }
  return Battle.Session->SetUp(ChosenBattle(), NextControls(live), error);
}

runner::FrameControls TForm1::NextControls(const world::PlayerInput& live) {
  const runner::FrameControls controls{live, Battle.Replay.viewToggled};
  // A view toggle applies to one frame only and is then cleared.
  Battle.Replay.viewToggled = false;
  return controls;
}

void TForm1::CheckPlayback() {
  const runner::BattleRunner& battle = Battle.Session->runner();
  // A divergence prints where the battle left the recording and ends the program with status 1.
  if (!battle.divergence().empty()) {
    std::fprintf(stderr, "aerovane: replay %s left the recorded battle at %s\n",
                 settings.replayFile.c_str(), battle.divergence().c_str());
    exitStatus_ = 1;
    RequestTerminate();
    return;
  }
  // Once the whole recording is played, the frame count and unit hash are printed and the program
  // ends with its status unchanged.
  if (!battle.playbackDone()) return;
  std::printf("aerovane: replay %s played back: %lld frames, final hash %016llx as recorded\n",
              settings.replayFile.c_str(), static_cast<long long>(battle.framesPlayedBack()),
              static_cast<unsigned long long>(runner::HashUnits(*Battle.World)));
  RequestTerminate();
}

void TForm1::TakeOverReplay() {
  std::printf("aerovane: replay %s taken over at frame %d\n", settings.replayFile.c_str(),
              Battle.World->BattleFrame);
  Battle.Session->runner().TakeOver();
  // The taken-over battle continues unpaused at normal speed.
  Battle.Replay.paused = false;
  Battle.Replay.speed = 1;
}

void TForm1::FinishBattleRecording() {
  const runner::BattleRunner& battle = Battle.Session->runner();
  // A replay watched to its end or to its first difference is not a new
  // battle: the one kept beside the program stays.
  if (!battle.active() || battle.playingBack()) return;
  const replay::Replay recording = battle.recording();
  std::string error;
  // The battle goes to the last-battle file and to the --record path; an empty path is skipped,
  // and each failed save is reported separately.
  for (const std::string& path : {settings.folders.LastBattleFile(), settings.recordFile}) {
    if (!path.empty() && !replay::SaveReplayFile(path, recording, error)) {
      TellSaveFailure(path, error);
    }
  }
}

bool TForm1::ReplayKey(input::Key key) {
  // Outside playback in the battle scene, the key is left to other handlers.
  if (!Battle.Session || !Battle.Session->runner().playingBack() || Scene != SceneBattle) return false;
  if (key == input::Key::P) {
    Battle.Replay.paused = !Battle.Replay.paused;
    return true;
  }
  if (key == input::Key::F) {
    Battle.Replay.speed = Battle.Replay.speed >= kTopSpeed ? 1 : Battle.Replay.speed * 2;
    return true;
  }
  return false;
}

void TForm1::DrawReplayState() {
  // The state is shown only during playback and only when a text renderer exists.
  if (!Battle.Session->runner().playingBack() || !Text) return;
  const std::string state =
      Battle.Replay.paused ? Texts.Tr(common::N_("リプレイ 一時停止"))
                    : common::FormatText(Texts.Tr(common::N_("リプレイ ×{0}")), {std::to_string(Battle.Replay.speed)});
  const kit::Font font{kit::FontFace::Gothic, 11, true, false};
  Text->draw(BackBuffer, 520, 8, state, font, kit::TextStyle::Shadow,
             kit::MakePixel(255, 255, 255, 255), kit::MakePixel(255, 64, 64, 64));
}

}  // namespace avn::shell
