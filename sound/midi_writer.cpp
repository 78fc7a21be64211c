/*
 * Turns a MidiSong into a one-track format 0 file. Each event goes into a single track with a full
 * status byte and a delta in ticks equal to microseconds. A fixed tempo event comes first and an
 * end of track at the song's length comes last, and then the header and the track chunk are
 * wrapped around it.
 */
#include "sound/midi_writer.h"

#include <algorithm>

namespace avn::sound {

namespace {

// 10000 ticks a quarter note at 10000 microseconds a quarter note.
constexpr std::uint16_t kTicksPerQuarter = 10000;
constexpr std::uint32_t kMicrosPerQuarter = 10000;
// The largest delta time a variable-length number holds.
constexpr std::int64_t kMaxDelta = 0x0FFFFFFF;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Big-endian, most significant byte first, as MIDI chunk lengths are.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(static_cast<std::uint8_t>(bytes[--n] | 0x80));
  out.push_back(bytes[0]);
}

// Moves the track's time on to micros; a gap too long for one delta is
// bridged with empty text events.
void PutDelta(std::vector<std::uint8_t>& track, std::int64_t& at, std::int64_t micros) {
  // An event earlier than the track time gets a delta of 0, and at never moves back.
  std::int64_t gap = std::max<std::int64_t>(0, micros - at);
  while (gap > kMaxDelta) {
    PutNumber(track, static_cast<std::uint32_t>(kMaxDelta));
    // An empty text meta-event whose only job is to carry the long delta; a 300,000,000 µs gap
    // becomes one filler of 268,435,455 and then a delta of 31,564,545.
    track.insert(track.end(), {0xFF, 0x01, 0x00});
    gap -= kMaxDelta;
  }
  PutNumber(track, static_cast<std::uint32_t>(gap));
  at = std::max(at, micros);
}

}  // namespace

std::vector<std::uint8_t> WriteMidi(const MidiSong& song) {
  std::vector<std::uint8_t> track;
  // Delta 0 and a tempo meta-event with three data bytes, followed by the tempo itself.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  track.push_back(static_cast<std::uint8_t>(kMicrosPerQuarter >> 16));
  track.push_back(static_cast<std::uint8_t>(kMicrosPerQuarter >> 8));
  track.push_back(static_cast<std::uint8_t>(kMicrosPerQuarter));
  std::int64_t at = 0;
  for (const MidiEvent& e : song.events) {
    PutDelta(track, at, e.micros);
    track.push_back(e.status);
    track.push_back(e.data1);
    const int kind = e.status >> 4;
    // Program change (0xC) and channel pressure (0xD) take one data byte; all other kinds take
    // two.
    if (kind != 0xC && kind != 0xD) track.push_back(e.data2);
  }
  // Places the end of track at the song's length, or at the last event if that comes later.
  PutDelta(track, at, song.lengthMicros);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  Put32(file, 6);
  // Format 0 with one track.
  file.insert(file.end(), {0x00, 0x00, 0x00, 0x01});
  file.push_back(static_cast<std::uint8_t>(kTicksPerQuarter >> 8));
  file.push_back(static_cast<std::uint8_t>(kTicksPerQuarter & 0xFF));
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  Put32(file, static_cast<std::uint32_t>(track.size()));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace avn::sound
