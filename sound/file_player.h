// The MIDI file player as a music back end: plays "NAME.mid" from the
// program folder through a MIDI output device that renders audio. The
// game thread calls the MusicBackend side, the audio thread Render.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "sound/midi_player.h"
#include "sound/sound_system.h"

namespace avn::sound {

// A MIDI output device whose sound is rendered into the audio stream.
class MidiSynth : public MidiOutput {
 public:
  // Writes frames of interleaved 16-bit stereo.
  virtual void Render(std::int16_t* stereo, int frames) = 0;
};

class FilePlayerMusic : public MusicBackend {
 public:
  // device may be null (no MIDI output device): then nothing plays.
  FilePlayerMusic(std::string programFolder, int sampleRate, std::unique_ptr<MidiSynth> device);

  // A tune our reader rejects (missing, not a MIDI file) leaves the player
  // silent, and Start reports it.
  void Load(const std::string& name) override;
  bool Start(common::LocalText& error) override;
  void Stop() override;
  void Shutdown() override;

  // Fills frames of interleaved stereo: the device's sound with the song's
  // events sent at their exact frames; silence without a device.
  void Render(std::int16_t* stereo, int frames);

 private:
  std::string folder_;
  std::string failedTune_;  // the current tune when it could not be read
  std::mutex mutex_;
  MidiPlayer player_;
  std::unique_ptr<MidiSynth> device_;
};

}  // namespace avn::sound
