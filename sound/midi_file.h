// Standard MIDI files (format 0 and 1) read into one time-ordered list of
// channel events with their times in microseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace avn::sound {

inline constexpr std::size_t kMaxMidiFileBytes = 4u << 20;

struct MidiEvent {
  std::int64_t micros = 0;  // from the start of the song
  std::uint8_t status = 0;
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
};

struct MidiSong {
  std::vector<MidiEvent> events;  // by time; equal times keep file order, track by track
  std::int64_t lengthMicros = 0;  // the latest end of track
};

// A track that is damaged (cut short, a running status before any status,
// a number of more than four bytes, a zero tempo, an undefined status)
// keeps the events before the damage. A file without a MIDI header, in
// format 2 or with no usable time base is rejected with a reason.
std::optional<MidiSong> ParseMidi(std::span<const std::uint8_t> bytes, std::string& error);

std::optional<MidiSong> LoadMidiFile(const std::string& path, std::string& error);

}  // namespace avn::sound
