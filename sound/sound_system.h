// The game's sound: effects on eight channels and background music, over
// back ends that are real (SDL2_mixer, FluidSynth) or silent (headless runs,
// tests). Everything here is toolkit-free; the platform code lives in
// sound/sdl and sound/fluidsynth.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "sound/effect_table.h"

namespace avn::sound {

// The load error of a tune that cannot be played: "NAME.mid" was not read,
// or was damaged. Shown in the player's language.
common::LocalText TuneLoadError(const std::string& name);

// The eight effect channels of a mixer.
class EffectChannels {
 public:
  virtual ~EffectChannels() = default;
  // Waves are handed over as interleaved stereo at this rate.
  virtual int OutputRate() const = 0;
  virtual void SetWave(int slot, std::vector<std::int16_t> stereo) = 0;
  virtual bool IsPlaying(int channel) = 0;
  // Plays the slot's wave from its start; volume and pan in hundredths of
  // a decibel.
  virtual void Play(int channel, int slot, int volume, int pan) = 0;
  virtual void StopAll() = 0;
};

// A music back end: the music library or the MIDI file player.
class MusicBackend {
 public:
  virtual ~MusicBackend() = default;
  // Makes the named tune the current one (the file player stops first and
  // loads its file; a missing file leaves it silent).
  virtual void Load(const std::string& name) = 0;
  // Plays or resumes the current tune; false with the error text when the
  // tune cannot be played.
  virtual bool Start(common::LocalText& error) = 0;
  virtual void Stop() = 0;
  // Once a frame: the library starts a tune that waited for a fade here;
  // false with the error text when it cannot.
  virtual bool Update(common::LocalText& error) { return true; }
  virtual void Shutdown() = 0;
};

class SoundSystem {
 public:
  // midiDevices: the product names of the MIDI output devices (empty when
  // the music library plays).
  SoundSystem(std::unique_ptr<EffectChannels> channels, std::unique_ptr<MusicBackend> music,
              std::vector<std::string> midiDevices, bool usesMusicLibrary);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Loads every wave of the effect table from the program folder (which
  // ends in '/'); a missing or damaged file leaves its slot empty. Returns
  // the number of slots filled.
  int LoadEffects(const std::string& programFolder);
  // slot 0-39; pan and quiet as the callers compute them. Empty slots and
  // numbers outside the table are silent.
  void PlayEffect(int slot, int pan, bool noSteal, bool quiet);

  // "SeVol" and "BGMVol"; a change of "BGMVol" stops the music (1) or
  // restarts the current tune (0) at once.
  void SetVolumes(int seVol, int bgmVol);
  bool MusicOn() const { return bgmVol_ == 0; }

  // At a scene change: silences the effects and switches to the named tune,
  // which starts when the music is on.
  void ChangeTune(const std::string& name);
  void StartCurrentTune();
  void StopMusic();
  const std::string& CurrentTune() const { return currentTune_; }
  // Once a frame.
  void Update();
  // Stops the music and releases the back ends; later calls do nothing.
  void Shutdown();

  const std::vector<std::string>& MidiDevices() const { return midiDevices_; }
  bool UsesMusicLibrary() const { return usesMusicLibrary_; }
  // Receives the load error of a tune that cannot be played, once per tune
  // for the run: the game goes on silent rather than repeating it at every
  // scene change. `libraryError` is true when the music library raised it:
  // only the library's load error comes as a message box; the file player
  // plays nothing and the box never comes.
  using ErrorHandler = std::function<void(const common::LocalText& text, bool libraryError)>;
  void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

 private:
  void StartMusic();
  void Report(const common::LocalText& error);

  std::unique_ptr<EffectChannels> channels_;
  std::unique_ptr<MusicBackend> music_;
  std::vector<std::string> midiDevices_;
  bool usesMusicLibrary_;
  std::array<bool, kEffectSlots> loaded_{};
  std::array<int, kEffectChannels> pans_{};
  int seVol_ = 2;
  int bgmVol_ = 0;
  std::string currentTune_;
  ErrorHandler onError_;
  std::set<std::string> reported_;
};

// No device at all: every call is accepted and nothing is heard.
std::unique_ptr<SoundSystem> MakeSilentSoundSystem();

}  // namespace avn::sound
