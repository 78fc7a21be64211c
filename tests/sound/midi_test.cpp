/*
 * Tests the MIDI reader, player and writer on songs built byte by byte. ParseMidi merges a file's
 * tracks into one list of events timed in microseconds. MidiPlayer is loaded with such a song,
 * started with Play and moved on by Advance in audio frames, sending each due event as a short
 * message to a MidiOutput. WriteMidi turns a song back into file bytes. Drive and Recorder play
 * the part of the audio callback and the output, stamping each message with the frame at which it
 * was sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sound/midi_file.h"
#include "sound/midi_player.h"
#include "sound/midi_writer.h"

namespace avn::sound {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The MThd chunk has a six-byte body of format, track count and ticks per quarter, all big-endian;
// format takes only the low byte here.
Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(format),
          static_cast<std::uint8_t>(tracks >> 8), static_cast<std::uint8_t>(tracks),
          static_cast<std::uint8_t>(division >> 8), static_cast<std::uint8_t>(division)};
}

// A track chunk around body; sizeOverride claims another length.
Bytes Track(const Bytes& body, std::uint32_t sizeOverride = 0) {
  // A zero override means the real body size is used, so a length of 0 cannot be claimed.
  const std::uint32_t size = sizeOverride ? sizeOverride : static_cast<std::uint32_t>(body.size());
  Bytes b = {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(size >> 24),
             static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 8),
             static_cast<std::uint8_t>(size)};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// 480 ticks a quarter: 120 bpm for two beats, then 240 bpm for two beats.
// Track 1 uses running status (a note-on of velocity 0 ends the note).
Bytes TwoTempoSong() {
  // Deltas are variable-length numbers: 0x87 0x40 is 7 * 128 + 64 = 960 ticks and 0x83 0x60 is 3 *
  // 128 + 96 = 480. Tempo 0x07A120 is 500000 µs a quarter and 0x03D090 is 250000.
  const Bytes tempoTrack = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // 500000 us
                            0x87, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // +960: 250000 us
                            0x87, 0x40, 0xFF, 0x2F, 0x00};                   // +960: end
  const Bytes notes = {0x00, 0xC0, 0x38,              // program 56
                       0x00, 0x90, 0x3C, 0x64,        // note 60 on
                       0x83, 0x60, 0x3C, 0x00,        // +480 (running) note 60 off
                       0x83, 0x60, 0xFF, 0x01, 0x02, 'h', 'i',  // +480 a text event
                       0x00, 0x3E, 0x50,              // note 62 on, running status kept
                       0x83, 0x60, 0x80, 0x3E, 0x00,  // +480 note 62 off
                       0x83, 0x60, 0xFF, 0x2F, 0x00}; // +480 end
  // Format 1 with two tracks at 480 ticks a quarter; the tempo change falls at tick 960, and the
  // notes end at tick 1920.
  return Cat({Header(1, 2, 480), Track(tempoTrack), Track(notes)});
}

struct Sent {
  std::int64_t frame;
  std::uint8_t status, data1, data2;
  bool operator==(const Sent&) const = default;
};

class Recorder : public MidiOutput {
 public:
  // Holds a reference to the caller's clock, so each message is stamped with the clock's value at
  // the moment it is sent.
  explicit Recorder(const std::int64_t& clock) : clock_(clock) {}
  void ShortMessage(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override {
    sent.push_back({clock_, s, d1, d2});
  }
  std::vector<Sent> sent;

 private:
  const std::int64_t& clock_;
};

// Drives the player the way an audio callback does: blocks of blockFrames,
// each cut at the events.
std::vector<Sent> Drive(MidiPlayer& player, std::int64_t totalFrames, int blockFrames) {
  std::int64_t clock = 0;
  Recorder out(clock);
  while (clock < totalFrames) {
    std::int64_t left = std::min<std::int64_t>(blockFrames, totalFrames - clock);
    // Advance(0) first sends whatever is due at the current position before the block is cut up.
    player.Advance(0, out);
    while (left > 0) {
      // Each step goes at most as far as the next event, so events land on exact frames whatever
      // blockFrames is.
      const std::int64_t n = std::min(left, player.FramesToNextEvent());
      clock += n;
      left -= n;
      player.Advance(n, out);
    }
  }
  return out.sent;
}

TEST(MidiFile, MergesTracksAndFollowsTempoChanges) {
  std::string error;
  const auto song = ParseMidi(TwoTempoSong(), error);
  ASSERT_TRUE(song) << error;
  // Only the channel messages are events: the tempo, text and end-of-track metas are not kept.
  // Ticks 480 and 960 fall at 0.5 s and 1 s at 120 bpm; tick 1440 is 1 s plus 480 ticks at 240
  // bpm, which adds 0.25 s.
  const std::vector<std::int64_t> micros = {0, 0, 500000, 1000000, 1250000};
  ASSERT_EQ(song->events.size(), micros.size());
  for (std::size_t i = 0; i < micros.size(); ++i) EXPECT_EQ(song->events[i].micros, micros[i]) << i;
  // Event 3 is the running-status note-on of note 62, stored with its 0x90 status filled in.
  EXPECT_EQ(song->events[3].status, 0x90);
  EXPECT_EQ(song->events[3].data1, 0x3E);
  // The length runs to the end of track at tick 1920: 1.25 s plus a further 0.25 s.
  EXPECT_EQ(song->lengthMicros, 1500000);
}

TEST(MidiPlayer, SendsEventsAtTheirFramesAndLoops) {
  std::string error;
  MidiPlayer player(44100);
  player.Load(*ParseMidi(TwoTempoSong(), error));
  player.Play();
  // The song is 1.5 s = 66150 frames; run a little past one loop in odd blocks.
  const auto sent = Drive(player, 66150 + 10, 1000);
  // At 44100 frames a second, 0.5 s is frame 22050, 1 s is 44100 and 1.25 s is 55125. The note-on
  // of velocity 0 is passed on as it is, not turned into 0x80.
  std::vector<Sent> expected = {
      {0, 0xC0, 0x38, 0},  {0, 0x90, 60, 100},     {22050, 0x90, 60, 0},
      {44100, 0x90, 62, 80}, {55125, 0x80, 62, 0},
  };
  // At the loop point controller 120, All Sound Off in MIDI, goes to each of the 16 channels
  // before the song starts again.
  for (std::uint8_t ch = 0; ch < 16; ++ch) expected.push_back({66150, std::uint8_t(0xB0 | ch), 120, 0});
  expected.push_back({66150, 0xC0, 0x38, 0});
  expected.push_back({66150, 0x90, 60, 100});
  EXPECT_EQ(sent, expected);
  // 66160 - 66150 leaves the player 10 frames into its second pass.
  EXPECT_EQ(player.Position(), 10);
}

TEST(MidiPlayer, TimingDoesNotDependOnTheBlockSize) {
  std::string error;
  const auto song = *ParseMidi(TwoTempoSong(), error);
  MidiPlayer a(48000), b(48000);
  a.Load(song);
  b.Load(song);
  a.Play();
  b.Play();
  // Blocks of 64 and of 4096 frames must give the same stamped messages.
  EXPECT_EQ(Drive(a, 300000, 64), Drive(b, 300000, 4096));
}

TEST(MidiPlayer, StopSilencesAndPlayResumes) {
  std::string error;
  // At 1000 frames a second, one frame is one millisecond.
  MidiPlayer player(1000);
  player.Load(*ParseMidi(TwoTempoSong(), error));
  std::int64_t clock = 0;
  Recorder out(clock);
  player.Advance(100, out);  // a loaded song waits for Play
  EXPECT_TRUE(out.sent.empty());
  player.Play();
  // 600 ms covers the program change, note 60 on and note 60 off at 500 ms, which is three
  // messages; Stop then adds controller 120 on all 16 channels, the last on channel 15 (0xBF).
  player.Advance(600, out);
  player.Stop(out);
  ASSERT_EQ(out.sent.size(), 3u + 16u);
  EXPECT_EQ(out.sent.back().status, 0xBF);
  EXPECT_EQ(out.sent.back().data1, 120);
  // While stopped, Advance sends nothing.
  player.Advance(5000, out);
  EXPECT_EQ(out.sent.size(), 19u);
  player.Play();
  // Play resumes from 600 rather than from the start, so 400 more frames reach 1000 ms, where note
  // 62 starts.
  player.Advance(400, out);  // position 1000: the note at 1 s
  EXPECT_EQ(out.sent.back().data1, 62);
}

TEST(MidiPlayer, ASongOfNoLengthPlaysOnce) {
  // A note-on and the end of track fall on the same tick, so the song's length is zero.
  const Bytes body = {0x00, 0x90, 0x40, 0x40, 0x00, 0xFF, 0x2F, 0x00};
  std::string error;
  MidiPlayer player(44100);
  player.Load(*ParseMidi(Cat({Header(0, 1, 96), Track(body)}), error));
  player.Play();
  // A song of zero length is not looped: its single note-on is sent only once in 100000 frames.
  EXPECT_EQ(Drive(player, 100000, 512).size(), 1u);
}

TEST(MidiFile, KeepsWhatComesBeforeTheDamage) {
  struct Case {
    const char* what;
    Bytes file;
    std::size_t events;
  };
  // Note 64 on at tick 0 and off at tick 96 (0x60).
  const Bytes twoNotes = {0x00, 0x90, 0x40, 0x40, 0x60, 0x80, 0x40, 0x00};
  auto withTail = [&](Bytes tail) {
    Bytes b = twoNotes;
    b.insert(b.end(), tail.begin(), tail.end());
    return Cat({Header(0, 1, 96), Track(b)});
  };
  // The chunk claims 5000 bytes but holds only 8; both events before the end are kept.
  Bytes cut = Cat({Header(0, 1, 96), Track(twoNotes, 5000)});
  // Each damaged file still parses, keeping only the events read before the damage; the note 65
  // (0x41) after each damaged tail is dropped. The stray JUNK chunk is skipped, so the events of
  // both tracks, four in all, are read.
  const Case cases[] = {
      {"track past the end", cut, 2},
      {"track cut inside an event", Cat({Header(0, 1, 96), Track({0x00, 0x90, 0x40}, 99)}), 0},
      {"running status before any status", Cat({Header(0, 1, 96), Track({0x00, 0x40, 0x40})}), 0},
      {"number of five bytes", withTail({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x41, 0x40}), 2},
      {"tempo of zero", withTail({0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x10, 0x90, 0x41, 0x40}), 2},
      {"undefined status", withTail({0x00, 0xF4, 0x00, 0x90, 0x41, 0x40}), 2},
      {"meta length past the end", withTail({0x00, 0xFF, 0x01, 0x7F, 'x'}), 2},
      {"more tracks announced than present", Cat({Header(1, 9, 96), Track(twoNotes)}), 2},
      {"a stray chunk between tracks",
       Cat({Header(1, 2, 96), Track(twoNotes), Bytes{'J', 'U', 'N', 'K', 0, 0, 0, 1, 0},
            Track(twoNotes)}),
       4},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto song = ParseMidi(c.file, error);
    ASSERT_TRUE(song) << c.what << ": " << error;
    EXPECT_EQ(song->events.size(), c.events) << c.what;
  }
}

TEST(MidiFile, RejectsWhatIsNoSong) {
  struct Case {
    const char* what;
    Bytes file;
  };
  // Empty input, a wrong chunk id, format 2, a zero division and a division of 0x8000, with its
  // SMPTE top bit set, all give no song.
  const Case cases[] = {
      {"empty", {}},
      {"not a MIDI header", Bytes(20, 'x')},
      {"format 2", Cat({Header(2, 1, 96), Track({0x00, 0xFF, 0x2F, 0x00})})},
      {"zero division", Cat({Header(0, 1, 0), Track({0x00, 0xFF, 0x2F, 0x00})})},
      {"SMPTE without frames", Cat({Header(0, 1, 0x8000), Track({0x00, 0xFF, 0x2F, 0x00})})},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseMidi(c.file, error)) << c.what;
  }
}

}  // namespace
}  // namespace avn::sound

namespace avn::sound {
namespace {

// Compares the length and every event's time, status and both data bytes, in order.
bool SameSong(const MidiSong& a, const MidiSong& b) {
  if (a.lengthMicros != b.lengthMicros || a.events.size() != b.events.size()) return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const MidiEvent& x = a.events[i];
    const MidiEvent& y = b.events[i];
    if (x.micros != y.micros || x.status != y.status || x.data1 != y.data1 || x.data2 != y.data2) {
      return false;
    }
  }
  return true;
}

// What the music library is given must read back as exactly the song our
// reader accepted: every event at its microsecond, in its order, and the
// loop point at the song's length.
TEST(MidiWriter, WrittenSongsReadBackUnchanged) {
  std::string error;
  MidiSong gaps;  // equal times, one- and two-byte messages, a gap longer than one delta holds
  // 0xC3 and 0xD3 carry only one data byte, and their second byte is 0, which must still be 0
  // after the round trip.
  gaps.events = {{0, 0xC3, 19, 0},           {0, 0x93, 60, 100},      {0, 0xB3, 7, 90},
                 {1, 0xD3, 40, 0},           {999'999, 0xE3, 0, 64},  {1'000'000, 0x83, 60, 0},
                 {700'000'000, 0x93, 62, 1}, {700'000'001, 0x83, 62, 0}};
  gaps.lengthMicros = 700'500'000;
  MidiSong tail;  // silence after the last note up to the loop point
  tail.events = {{250, 0x90, 1, 2}};
  // The loop point at 4 s lies far past the last event at 250 µs, so the length must be written
  // out on its own and not taken from the last event.
  tail.lengthMicros = 4'000'000;
  // The parsed two-tempo song is included as well, so times that came from two tempos must survive
  // being written out and read back.
  for (const MidiSong& song : {*ParseMidi(TwoTempoSong(), error), gaps, tail}) {
    const auto back = ParseMidi(WriteMidi(song), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(SameSong(*back, song)) << song.events.size() << " events";
  }
}

}  // namespace
}  // namespace avn::sound
