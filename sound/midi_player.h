// The program's own MIDI file player. It keeps time in frames of the audio
// stream it plays into, so events land on exact sample offsets however the
// stream is cut into blocks.
#pragma once

#include <cstdint>

#include "sound/midi_file.h"

namespace avn::sound {

// A MIDI output device: receives channel messages as status and two data
// bytes.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void ShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
};

// Control change 120 (All Sound Off) on all 16 channels.
void AllSoundOff(MidiOutput& out);

class MidiPlayer {
 public:
  explicit MidiPlayer(int sampleRate) : rate_(sampleRate) {}

  // Replaces the song; the player is stopped at its start.
  void Load(MidiSong song);
  // Resumes where it stopped (from the start after Load).
  void Play() { playing_ = true; }
  // Stops and silences every channel.
  void Stop(MidiOutput& out);

  // Frames from now to the next event or loop point; 0 while events are
  // due; a very large number when there is nothing to wait for.
  std::int64_t FramesToNextEvent() const;
  // Moves the play position on by frames and sends every event that has
  // fallen due. At the song's end the position returns to the start with
  // All Sound Off, so the song loops; a song of no length plays once.
  void Advance(std::int64_t frames, MidiOutput& out);
  std::int64_t Position() const { return position_; }

 private:
  std::int64_t EventFrame(std::size_t i) const;
  void SendDue(MidiOutput& out);

  int rate_;
  MidiSong song_;
  std::int64_t lengthFrames_ = 0;
  std::size_t next_ = 0;
  std::int64_t position_ = 0;
  bool playing_ = false;
};

}  // namespace avn::sound
