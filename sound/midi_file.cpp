/*
 * Parses a Standard MIDI file of format 0 or 1 into a MidiSong whose channel events carry absolute
 * microsecond times. ReadTrack reads each MTrk chunk through a bounds-checked TrackReader into
 * tick-stamped events, tempo changes included. ParseMidi then merges the tracks with a stable sort
 * and walks them once, converting ticks under the tempo in force. Damage ends only the track or
 * walk it occurs in, and what was read before it is kept.
 */
#include "sound/midi_file.h"

#include <algorithm>

#include "sound/file_bytes.h"

namespace avn::sound {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
// Songs longer than a day are damaged; the bound also keeps the sums far
// from overflow.
constexpr std::int64_t kMaxMicros = 86'400'000'000;
// Caps the events gathered across all tracks. ReadTrack stops once the shared list reaches this
// size.
constexpr std::size_t kMaxEvents = 1u << 20;

// One event before timing: either a tempo change with its microseconds per quarter note, or a
// channel message.
struct TickEvent {
  std::int64_t tick;
  bool tempo;
  std::uint32_t tempoValue;
  std::uint8_t status, data1, data2;
};

class TrackReader {
 public:
  TrackReader(const std::uint8_t* p, std::size_t size) : p_(p), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  bool Byte(std::uint8_t& b) {
    if (pos_ >= size_) return false;
    b = p_[pos_++];
    return true;
  }
  // Reads a variable-length quantity of at most four bytes, seven bits each, where a set high bit
  // means more follow. For example, 0x81 0x00 gives 128. A fifth byte counts as damage.
  bool Number(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!Byte(b)) return false;
      value = (value << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(std::uint32_t n) {
    // Compares against the bytes left rather than computing pos_ + n, so a huge length cannot wrap
    // around.
    if (n > size_ - pos_) return false;
    pos_ += n;
    return true;
  }
  const std::uint8_t* Here() const { return p_ + pos_; }

 private:
  const std::uint8_t* p_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

int DataBytes(std::uint8_t status) {
  const int kind = status >> 4;
  // Program change and channel pressure carry one data byte, and every other channel message
  // carries two.
  return (kind == 0xC || kind == 0xD) ? 1 : 2;
}

// Reads one track's events until its end or the first damage; returns the
// tick of its end.
std::int64_t ReadTrack(TrackReader r, std::vector<TickEvent>& out) {
  std::int64_t tick = 0;
  std::uint8_t running = 0;
  while (!r.AtEnd() && out.size() < kMaxEvents) {
    std::uint32_t delta;
    std::uint8_t b;
    if (!r.Number(delta) || !r.Byte(b)) break;
    tick += delta;
    // Meta events: end of track ends the track, a three-byte tempo is kept, and all others are
    // skipped.
    if (b == 0xFF) {
      std::uint8_t type;
      std::uint32_t len;
      if (!r.Byte(type) || !r.Number(len)) break;
      const std::uint8_t* data = r.Here();
      if (!r.Skip(len)) break;
      if (type == 0x2F) return tick;
      if (type == 0x51 && len == 3) {
        const std::uint32_t tempo = (data[0] << 16) | (data[1] << 8) | data[2];
        // A zero tempo would make num zero in advanceTo, which divides by it.
        if (tempo == 0) break;
        out.push_back({tick, true, tempo, 0, 0, 0});
      }
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      std::uint32_t len;
      if (!r.Number(len) || !r.Skip(len)) break;
      continue;
    }
    if (b >= 0xF1) break;  // no other system message belongs in a file
    std::uint8_t status = b, data1;
    // Running status: a data byte where a status is expected reuses the last status. A data byte
    // before any status is damage.
    if (b & 0x80) {
      running = b;
      if (!r.Byte(data1)) break;
    } else {
      if (running == 0) break;
      status = running;
      data1 = b;
    }
    std::uint8_t data2 = 0;
    if (DataBytes(status) == 2 && !r.Byte(data2)) break;
    out.push_back({tick, false, 0, status, static_cast<std::uint8_t>(data1 & 0x7F),
                   static_cast<std::uint8_t>(data2 & 0x7F)});
  }
  return tick;
}

}  // namespace

std::optional<MidiSong> ParseMidi(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() > kMaxMidiFileBytes) {
    error = "file too large";
    return std::nullopt;
  }
  if (bytes.size() < 14 || !std::equal(bytes.begin(), bytes.begin() + 4, "MThd") ||
      Be32(bytes.data() + 4) < 6) {
    error = "not a standard MIDI file";
    return std::nullopt;
  }
  const std::uint16_t format = Be16(bytes.data() + 8);
  const std::uint16_t trackCount = Be16(bytes.data() + 10);
  const std::uint16_t division = Be16(bytes.data() + 12);
  if (format > 1) {
    error = "unsupported MIDI format";
    return std::nullopt;
  }
  // Microseconds per tick as a fraction: tempo / ticksPerQuarter, or for
  // SMPTE time 1e6 / (frames per second × ticks per frame).
  const bool smpte = (division & 0x8000) != 0;
  // The high byte is the negative frame rate as a signed byte. For example, division 0xE728 gives
  // 25 × 40 = 1000 ticks per second.
  const std::int64_t smpteTicksPerSecond =
      smpte ? static_cast<std::int64_t>(-static_cast<std::int8_t>(division >> 8)) * (division & 0xFF) : 0;
  if ((!smpte && division == 0) || (smpte && smpteTicksPerSecond <= 0)) {
    error = "no time base";
    return std::nullopt;
  }

  std::vector<TickEvent> events;
  std::int64_t endTick = 0;
  std::size_t pos = 8 + Be32(bytes.data() + 4);
  int track = 0;
  while (track < trackCount && pos <= bytes.size() && bytes.size() - pos >= 8) {
    const std::uint8_t* head = bytes.data() + pos;
    // The chunk length is clamped to the bytes left. Chunks not named MTrk are stepped over
    // without counting as tracks.
    const std::size_t size = std::min<std::size_t>(Be32(head + 4), bytes.size() - pos - 8);
    if (std::equal(head, head + 4, "MTrk")) {
      endTick = std::max(endTick, ReadTrack(TrackReader(head + 8, size), events));
      ++track;
    }
    pos += 8 + size;
  }
  // The sort is stable, so events at one tick keep their track order, and within a track their
  // file order.
  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

  // Walk the merged list once, turning ticks into microseconds under the
  // tempo in force; the remainder carries so rounding never drifts.
  MidiSong song;
  std::int64_t lastTick = 0, micros = 0, remainder = 0;
  std::int64_t tempo = kDefaultTempo;
  auto advanceTo = [&](std::int64_t tick) {
    const std::int64_t ticks = tick - lastTick;
    lastTick = tick;
    const std::int64_t num = smpte ? 1'000'000 : tempo;
    const std::int64_t den = smpte ? smpteTicksPerSecond : division;
    const std::int64_t whole = ticks / den, part = ticks % den;
    // The check comes before the multiply, so whole * num cannot pass kMaxMicros. With tempo
    // 500000, division 480 and one tick: whole is 0 and part is 1. The remainder of 500000 adds
    // 1041 microseconds and keeps 320.
    if (whole > (kMaxMicros - micros) / num) return false;
    micros += whole * num;
    remainder += part * num;
    micros += remainder / den;
    remainder %= den;
    return micros <= kMaxMicros;
  };
  for (const TickEvent& e : events) {
    if (!advanceTo(e.tick)) break;
    if (e.tempo) {
      tempo = e.tempoValue;
    } else {
      song.events.push_back({micros, e.status, e.data1, e.data2});
    }
  }
  song.lengthMicros = song.events.empty() ? 0 : song.events.back().micros;
  // The length runs to the latest end-of-track tick when that tick lies at or past the last event
  // reached and still converts.
  if (endTick >= lastTick && advanceTo(endTick)) song.lengthMicros = micros;
  return song;
}

std::optional<MidiSong> LoadMidiFile(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, kMaxMidiFileBytes, bytes, error)) return std::nullopt;
  return ParseMidi(bytes, error);
}

}  // namespace avn::sound
