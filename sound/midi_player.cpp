/*
 * Plays a MidiSong into a MidiOutput by counting audio frames. Load turns the song's microsecond
 * times into frames at the player's rate. Advance moves the position on and sends each event whose
 * frame has been reached, and FramesToNextEvent tells the caller how far it may render before
 * calling again.
 */
#include "sound/midi_player.h"

#include <algorithm>
#include <limits>

namespace avn::sound {

namespace {
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kAllSoundOff = 120;
}  // namespace

void AllSoundOff(MidiOutput& out) {
  for (std::uint8_t channel = 0; channel < 16; ++channel) {
    out.ShortMessage(kControlChange | channel, kAllSoundOff, 0);
  }
}

void MidiPlayer::Load(MidiSong song) {
  song_ = std::move(song);
  // Whole frames, rounded down: a 2-second song at 44100 gives 88200.
  lengthFrames_ = song_.lengthMicros * rate_ / 1'000'000;
  next_ = 0;
  position_ = 0;
  playing_ = false;
}

void MidiPlayer::Stop(MidiOutput& out) {
  playing_ = false;
  AllSoundOff(out);
}

std::int64_t MidiPlayer::EventFrame(std::size_t i) const {
  return song_.events[i].micros * rate_ / 1'000'000;
}

std::int64_t MidiPlayer::FramesToNextEvent() const {
  if (!playing_) return kNever;
  std::int64_t at = next_ < song_.events.size() ? EventFrame(next_) : kNever;
  if (lengthFrames_ > 0) at = std::min(at, lengthFrames_);
  // Clamped at 0 so that an overdue event or loop point reads as due now.
  return at == kNever ? kNever : std::max<std::int64_t>(0, at - position_);
}

void MidiPlayer::SendDue(MidiOutput& out) {
  // Events are in time order, so the first one still in the future ends the loop.
  while (next_ < song_.events.size() && EventFrame(next_) <= position_) {
    const MidiEvent& e = song_.events[next_++];
    out.ShortMessage(e.status, e.data1, e.data2);
  }
}

void MidiPlayer::Advance(std::int64_t frames, MidiOutput& out) {
  if (!playing_) return;
  position_ += std::max<std::int64_t>(0, frames);
  SendDue(out);
  // A length of 0 or less has no loop point: the events run out and the song plays once.
  if (lengthFrames_ <= 0 || position_ < lengthFrames_) return;
  // Whatever the song still holds at its very end is sent before the loop.
  while (next_ < song_.events.size()) {
    const MidiEvent& e = song_.events[next_++];
    out.ShortMessage(e.status, e.data1, e.data2);
  }
  AllSoundOff(out);
  // Carries the overshoot into the next pass: with length 1000 and position 1250 this gives 250,
  // and SendDue then sends the events from the start up to frame 250.
  position_ = (position_ - lengthFrames_) % lengthFrames_;
  next_ = 0;
  SendDue(out);
}

}  // namespace avn::sound
