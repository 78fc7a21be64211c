// MIDI files come from the program folder and may be anything; the player
// must also survive whatever song the reader makes of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "sound/midi_file.h"
#include "sound/midi_player.h"

namespace {
class NullOutput : public avn::sound::MidiOutput {
 public:
  void ShortMessage(std::uint8_t, std::uint8_t, std::uint8_t) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto song = avn::sound::ParseMidi(std::span(data, size), error);
  if (!song) return 0;
  avn::sound::MidiPlayer player(44100);
  player.Load(std::move(*song));
  player.Play();
  NullOutput out;
  // A few seconds of audio in blocks, cut at every event as the mixer does.
  for (int block = 0; block < 200; ++block) {
    std::int64_t left = 1024;
    player.Advance(0, out);
    for (int steps = 0; left > 0 && steps < 100000; ++steps) {
      const std::int64_t n = std::min(left, player.FramesToNextEvent());
      left -= n;
      player.Advance(n, out);
    }
  }
  return 0;
}
