// A song as a clean standard MIDI file (format 0): what the music library
// is given instead of the file on disk, so that it only ever sees a tune our
// own reader has accepted, whole and well formed.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/midi_file.h"

namespace avn::sound {

// One tick is one microsecond, so every event keeps its exact time; the end
// of the track lies at the song's length, where the library loops.
std::vector<std::uint8_t> WriteMidi(const MidiSong& song);

}  // namespace avn::sound
