/*
 * Ties effect channels and a music back end into the game's sound. LoadEffects resamples each
 * effect wave into its slot. PlayEffect picks a channel from each channel's busy state and last
 * pan. The tune calls go on to the music back end, and each different error text is reported at
 * most once. The silent back ends accept every call and play nothing.
 */
#include "sound/sound_system.h"

#include "common/game_path.h"
#include "sound/wav_reader.h"

namespace avn::sound {

namespace {

class SilentChannels : public EffectChannels {
 public:
  // The rate LoadEffects converts waves to; nothing is ever heard from them.
  int OutputRate() const override { return 22050; }
  void SetWave(int, std::vector<std::int16_t>) override {}
  bool IsPlaying(int) override { return false; }
  void Play(int, int, int, int) override {}
  void StopAll() override {}
};

class SilentMusic : public MusicBackend {
 public:
  void Load(const std::string&) override {}
  bool Start(common::LocalText&) override { return true; }
  void Stop() override {}
  void Shutdown() override {}
};

}  // namespace

common::LocalText TuneLoadError(const std::string& name) {
  // The text is marked for the catalogue, and {0} takes the tune name.
  return {common::N_("再生しようとした{0}.midはまだ読み込まれていないか、読み込みに失敗しています。スペルを確認してください。"),
          {name}};
}

SoundSystem::SoundSystem(std::unique_ptr<EffectChannels> channels,
                         std::unique_ptr<MusicBackend> music, std::vector<std::string> midiDevices,
                         bool usesMusicLibrary)
    : channels_(std::move(channels)),
      music_(std::move(music)),
      midiDevices_(std::move(midiDevices)),
      usesMusicLibrary_(usesMusicLibrary) {}

SoundSystem::~SoundSystem() { Shutdown(); }

int SoundSystem::LoadEffects(const std::string& programFolder) {
  if (!channels_) return 0;
  int count = 0;
  for (int slot = 0; slot < kEffectSlots; ++slot) {
    const auto name = EffectFileName(slot);
    if (name.empty()) continue;
    std::string error;
    const auto wave = LoadWavFile(common::GamePath(programFolder, name), error);
    auto stereo = wave ? ToStereo(*wave, channels_->OutputRate()) : std::vector<std::int16_t>{};
    // A slot can be played only when its wave converted to at least one stereo frame; PlayEffect
    // checks this flag instead of asking the channels.
    loaded_[static_cast<std::size_t>(slot)] = !stereo.empty();
    if (stereo.empty()) continue;
    channels_->SetWave(slot, std::move(stereo));
    ++count;
  }
  return count;
}

void SoundSystem::PlayEffect(int slot, int pan, bool noSteal, bool quiet) {
  if (seVol_ <= 0 || !channels_) return;
  if (slot < 0 || slot >= kEffectSlots || !loaded_[static_cast<std::size_t>(slot)]) return;
  // A snapshot of each channel's busy state and last pan, for ChooseChannel.
  std::array<ChannelState, kEffectChannels> states;
  for (int i = 0; i < kEffectChannels; ++i) {
    states[static_cast<std::size_t>(i)] = {channels_->IsPlaying(i), pans_[static_cast<std::size_t>(i)]};
  }
  const int channel = ChooseChannel(states, pan, noSteal);
  // A negative channel means none was chosen, so nothing plays.
  if (channel < 0) return;
  // Remembered so that the next ChooseChannel knows which side this channel sounds on.
  pans_[static_cast<std::size_t>(channel)] = pan;
  channels_->Play(channel, slot, EffectVolume(seVol_, quiet), pan);
}

void SoundSystem::SetVolumes(int seVol, int bgmVol) {
  seVol_ = seVol;
  // Only a change of bgmVol touches the music, so an unchanged value leaves it as it is even when
  // seVol changes.
  if (bgmVol == bgmVol_) return;
  bgmVol_ = bgmVol;
  if (MusicOn()) {
    StartMusic();
  } else {
    StopMusic();
  }
}

void SoundSystem::ChangeTune(const std::string& name) {
  if (!music_) return;
  channels_->StopAll();
  music_->Stop();
  currentTune_ = name;
  music_->Load(name);
  if (MusicOn()) StartMusic();
}

void SoundSystem::StartCurrentTune() {
  if (music_) StartMusic();
}

void SoundSystem::StartMusic() {
  common::LocalText error;
  if (!music_->Start(error)) Report(error);
}

void SoundSystem::Report(const common::LocalText& error) {
  // insert's second is true only for text not seen before, so each different message reaches the
  // handler once per run.
  if (onError_ && reported_.insert(error.Text()).second) onError_(error, usesMusicLibrary_);
}

void SoundSystem::StopMusic() {
  if (music_) music_->Stop();
}

void SoundSystem::Update() {
  common::LocalText error;
  if (music_ && !music_->Update(error)) Report(error);
}

void SoundSystem::Shutdown() {
  if (music_) {
    music_->Stop();
    music_->Shutdown();
  }
  // After the reset, the destructor's own call to Shutdown finds music_ null and only resets
  // again.
  music_.reset();
  channels_.reset();
}

std::unique_ptr<SoundSystem> MakeSilentSoundSystem() {
  return std::make_unique<SoundSystem>(std::make_unique<SilentChannels>(),
                                       std::make_unique<SilentMusic>(), std::vector<std::string>{},
                                       false);
}

}  // namespace avn::sound
