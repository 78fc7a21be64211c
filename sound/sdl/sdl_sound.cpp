#include "sound/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "common/game_path.h"
#include "sound/file_player.h"
#include "sound/fluidsynth/fluid_synth_device.h"
#include "sound/midi_writer.h"
#include "sound/tune_choice.h"

namespace avn::sound {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
// One unit of the music library's fade time.
constexpr int kFadeMs = 1000;
// The library plays at volume 100 of 127, its full volume taken as half the
// mixer's so that both music back ends sound equally loud under the effects.
constexpr int kLibraryVolume = MIX_MAX_VOLUME / 2 * 100 / 127;

// The open mixer; closed when the last user lets go.
class AudioDevice {
 public:
  static std::shared_ptr<AudioDevice> Open(std::vector<std::string>& notes) {
    bool started = false;
    if (TryOpen(started)) return Made(started, notes);
    notes.push_back(std::string("sound: no audio device (") + SDL_GetError() +
                    "), using the dummy driver");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (TryOpen(started)) return Made(started, notes);
    notes.push_back(std::string("sound: the dummy driver failed too (") + SDL_GetError() + ")");
    return nullptr;
  }

  ~AudioDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts the mixer's MIDI support; false when it has none.
  static bool StartMidiLibrary() {
    return (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0 && Mix_HasMusicDecoder("MIDI");
  }

 private:
  explicit AudioDevice(bool started) : startedSubsystem_(started) {}

  static bool TryOpen(bool& started) {
    started = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
      started = true;
    }
    // No format changes allowed: the waves are converted once to exactly this.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) return true;
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started = false;
    return false;
  }

  static std::shared_ptr<AudioDevice> Made(bool started, std::vector<std::string>& notes) {
    std::shared_ptr<AudioDevice> device(new AudioDevice(started));
    notes.push_back(std::string("sound: audio driver ") + SDL_GetCurrentAudioDriver());
    Mix_AllocateChannels(kEffectChannels);
    return device;
  }

  bool startedSubsystem_;
};

class SdlChannels : public EffectChannels {
 public:
  explicit SdlChannels(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}
  ~SdlChannels() override {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  }
  SdlChannels(const SdlChannels&) = delete;
  SdlChannels& operator=(const SdlChannels&) = delete;

  int OutputRate() const override { return kRate; }

  void SetWave(int slot, std::vector<std::int16_t> stereo) override {
    if (slot < 0 || slot >= kEffectSlots) return;
    const auto i = static_cast<std::size_t>(slot);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunks_[i]);
    data_[i] = std::move(stereo);
    // The chunk borrows the samples, which live as long as this object.
    chunks_[i] = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data_[i].data()),
                                   static_cast<Uint32>(data_[i].size() * sizeof(std::int16_t)));
  }

  bool IsPlaying(int channel) override { return Mix_Playing(channel) != 0; }

  void Play(int channel, int slot, int volume, int pan) override {
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(slot)];
    if (!chunk) return;
    const StereoGain gain = ChannelGains(volume, pan);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(gain.left * 255)),
                   static_cast<Uint8>(std::lround(gain.right * 255)));
    Mix_PlayChannel(channel, chunk, 0);
  }

  void StopAll() override { Mix_HaltChannel(-1); }

 private:
  std::shared_ptr<AudioDevice> device_;
  std::array<Mix_Chunk*, kEffectSlots> chunks_{};
  std::array<std::vector<std::int16_t>, kEffectSlots> data_;
};

// A tune as the music library holds it: the clean file made from what our
// reader accepted, which must outlive the mixer's music object.
struct LibraryTune {
  std::vector<std::uint8_t> bytes;
  Mix_Music* music = nullptr;
};
using LibraryTunes = std::map<std::string, LibraryTune>;

// Gives the mixer the song as a clean MIDI file; null when it refuses.
Mix_Music* LoadIntoMixer(LibraryTune& tune, const MidiSong& song) {
  tune.bytes = WriteMidi(song);
  SDL_RWops* rw = SDL_RWFromConstMem(tune.bytes.data(), static_cast<int>(tune.bytes.size()));
  tune.music = rw != nullptr ? Mix_LoadMUSType_RW(rw, MUS_MID, 1) : nullptr;
  return tune.music;
}

// The mixer's own music API in the part of the music library.
class LibraryMusic : public MusicBackend {
 public:
  LibraryMusic(std::shared_ptr<AudioDevice> device, LibraryTunes tunes)
      : device_(std::move(device)), tunes_(std::move(tunes)) {}
  ~LibraryMusic() override { Shutdown(); }
  LibraryMusic(const LibraryMusic&) = delete;
  LibraryMusic& operator=(const LibraryMusic&) = delete;

  void Load(const std::string& name) override { current_ = name; }

  bool Start(common::LocalText& error) override {
    // A tune asked for while the old one fades out waits for the fade.
    if (Mix_FadingMusic() == MIX_FADING_OUT) {
      pending_ = true;
      return true;
    }
    return PlayNow(error);
  }

  void Stop() override {
    pending_ = false;
    playing_ = false;
    if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeMs);
  }

  bool Update(common::LocalText& error) override {
    if (playing_ && !Mix_PlayingMusic()) {
      // A looped tune never ends by itself: the library gave up on it.
      playing_ = false;
      error = TuneLoadError(current_);
      return false;
    }
    if (!pending_ || Mix_PlayingMusic()) return true;
    pending_ = false;
    return PlayNow(error);
  }

  void Shutdown() override {
    Mix_HaltMusic();
    playing_ = false;
    for (auto& [name, tune] : tunes_) Mix_FreeMusic(tune.music);
    tunes_.clear();
  }

 private:
  bool PlayNow(common::LocalText& error) {
    const auto it = tunes_.find(current_);
    Mix_VolumeMusic(kLibraryVolume);
    if (it == tunes_.end() || Mix_PlayMusic(it->second.music, -1) != 0) {
      Mix_HaltMusic();
      error = TuneLoadError(current_);
      return false;
    }
    playing_ = true;
    return true;
  }

  std::shared_ptr<AudioDevice> device_;
  LibraryTunes tunes_;
  std::string current_;
  bool pending_ = false;
  bool playing_ = false;
};

// The file player, fed to the mixer as its music stream.
class HookedFilePlayer : public MusicBackend {
 public:
  HookedFilePlayer(std::shared_ptr<AudioDevice> device, std::string folder,
                   std::unique_ptr<MidiSynth> synth)
      : device_(std::move(device)), player_(std::move(folder), kRate, std::move(synth)) {
    Mix_HookMusic(&HookedFilePlayer::Fill, &player_);
  }
  ~HookedFilePlayer() override { Mix_HookMusic(nullptr, nullptr); }
  HookedFilePlayer(const HookedFilePlayer&) = delete;
  HookedFilePlayer& operator=(const HookedFilePlayer&) = delete;

  void Load(const std::string& name) override { player_.Load(name); }
  bool Start(common::LocalText& error) override { return player_.Start(error); }
  void Stop() override { player_.Stop(); }
  void Shutdown() override {
    Mix_HookMusic(nullptr, nullptr);
    player_.Shutdown();
  }

 private:
  static void Fill(void* player, Uint8* stream, int bytes) {
    static_cast<FilePlayerMusic*>(player)->Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
  }

  std::shared_ptr<AudioDevice> device_;
  FilePlayerMusic player_;
};

// A tune counts as loaded only when our own reader accepts it and it has
// something to loop: the library never sees a damaged file.
LibraryTunes PreloadTunes(const std::string& folder) {
  LibraryTunes tunes;
  for (const auto name : kTuneNames) {
    std::string error;
    const auto song = LoadMidiFile(common::GamePath(folder, std::string(name) + ".mid"), error);
    if (!song || song->events.empty() || song->lengthMicros <= 0) continue;
    LibraryTune tune;
    if (LoadIntoMixer(tune, *song) != nullptr) tunes.emplace(name, std::move(tune));
  }
  return tunes;
}

}  // namespace

std::unique_ptr<SoundSystem> OpenSdlSoundSystem(const SdlSoundConfig& config,
                                                std::vector<std::string>& notes) {
  LimitFluidSynthLog();
  auto device = AudioDevice::Open(notes);
  if (!device) return MakeSilentSoundSystem();
  auto channels = std::make_unique<SdlChannels>(device);
  const std::string soundFont =
      FindSoundFont(config.soundFonts.empty() ? DefaultSoundFonts() : config.soundFonts);

  // The mixer's MIDI support holds a whole soundfont per synthesiser, so
  // it plays only when asked for; our own player's one synthesiser keeps
  // just the instruments the tunes use.
  if (config.music == MusicChoice::Library && AudioDevice::StartMidiLibrary()) {
    if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
    auto tunes = PreloadTunes(config.programFolder);
    notes.push_back("sound: music through the mixer's MIDI support, " + std::to_string(tunes.size()) +
                    " of " + std::to_string(kTuneNames.size()) + " tunes loaded");
    return std::make_unique<SoundSystem>(std::move(channels),
                                         std::make_unique<LibraryMusic>(device, std::move(tunes)),
                                         std::vector<std::string>{}, true);
  }

  std::vector<std::string> devices;
  std::string error;
  std::unique_ptr<MidiSynth> synth = OpenFluidSynth(kRate, soundFont, error);
  if (synth) {
    devices.emplace_back(kFluidSynthDeviceName);
    notes.push_back("sound: MIDI file player on " + devices.front() + " with " + soundFont);
  } else {
    notes.push_back("sound: no MIDI output device: " + error);
  }
  auto music = std::make_unique<HookedFilePlayer>(device, config.programFolder, std::move(synth));
  return std::make_unique<SoundSystem>(std::move(channels), std::move(music), std::move(devices),
                                       false);
}

}  // namespace avn::sound
