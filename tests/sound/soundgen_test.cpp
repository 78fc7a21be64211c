// The generator's notation and what it writes: tunes that our own reader
// plays as seamless loops, and waves that never clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "sound/effect_table.h"
#include "sound/midi_file.h"
#include "sound/wav_reader.h"
#include "tools/soundgen/score.h"
#include "tools/soundgen/tunes/tunes.h"
#include "tools/soundgen/waves.h"

namespace avn::soundgen {
namespace {

TEST(ParseNotes, ReadsPitchesLengthsChordsAndDrums) {
  // The ticks imply 120 per step: c4:4 lasts 480, f#4 keeps that length, bb3:8 lasts 960, and the
  // bar ends at 1920 after 16 steps; the 4-step rest moves on to 2400, where the chord's three
  // notes start together, then the kick comes at 2880 and the snare two steps later at 3120; v80
  // replaces velocity 100 for every note.
  const auto notes = ParseNotes("v80 c4:4 f#4 bb3:8 | r:4 c4+e4+g4:4 K:2 S:6 |", 16, 100);
  ASSERT_EQ(notes.size(), 8u);
  const int keys[] = {60, 66, 58, 60, 64, 67, 36, 38};
  const int ticks[] = {0, 480, 960, 2400, 2400, 2400, 2880, 3120};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].key, keys[i]) << i;
    EXPECT_EQ(notes[i].tick, ticks[i]) << i;
    EXPECT_EQ(notes[i].velocity, 80) << i;
  }
  EXPECT_EQ(notes[1].length, 480);  // the length stays in force
  EXPECT_EQ(notes[2].length, 960);
}

TEST(ParseNotes, RejectsMistakes) {
  // "c4:4 |" closes a bar after only 4 of its 16 steps; each of the other strings is a note or
  // token that the notation does not accept.
  for (const char* text : {"c4:4 |", "h4", "c", "c4:0", "c11", "Q"}) {
    EXPECT_THROW(ParseNotes(text, 16), std::runtime_error) << text;
  }
}

TEST(Accompany, VoicesChordsAndBass) {
  // Gm7 from G3 upward, then F/A in the bass from E1 upward.
  const auto pad = Accompany("Gm7", Comp::Pad, 55, 70, 16);
  std::vector<int> keys;
  for (const auto& n : pad) keys.push_back(n.key);
  EXPECT_EQ(keys, (std::vector<int>{55, 58, 62, 65}));
  // A becomes 33, the first A at or above 28; the chord after the bar line starts 16 steps in,
  // with its Bb at 34.
  const auto bass = Accompany("F/A | Bb", Comp::BassHold, 28, 90, 16);
  ASSERT_EQ(bass.size(), 2u);
  EXPECT_EQ(bass[0].key, 33);
  EXPECT_EQ(bass[1].key, 34);
  EXPECT_EQ(bass[1].tick, 16 * kStepTicks);
  EXPECT_THROW(Accompany("Hm", Comp::Pad, 55, 70, 16), std::runtime_error);
  // An unknown chord name and a bar holding three chords are both rejected.
  EXPECT_THROW(Accompany("C D E", Comp::Pad, 55, 70, 16), std::runtime_error);
}

TEST(GeneratedTunes, LoopSeamlesslyInOurPlayer) {
  for (const Tune& tune : MakeTunes()) {
    std::string error;
    const auto song = sound::ParseMidi(WriteMidi(tune), error);
    ASSERT_TRUE(song) << tune.name << ": " << error;
    // The loop is whole bars long and between one and two minutes.
    const std::int64_t expected = std::int64_t{tune.bars} * tune.beatsPerBar * (60'000'000 / tune.bpm);
    EXPECT_EQ(song->lengthMicros, expected) << tune.name;
    EXPECT_GE(song->lengthMicros, 60'000'000) << tune.name;
    EXPECT_LE(song->lengthMicros, 120'000'000) << tune.name;
    // Every note ends by the loop point, so nothing hangs over the restart.
    std::map<int, int> sounding;
    int notes = 0;
    for (const auto& e : song->events) {
      // Channel times 128 plus key keeps the same key on different channels apart, and a note-on
      // with velocity 0 counts as a note-off.
      const int kind = e.status & 0xF0, key = (e.status & 0x0F) * 128 + e.data1;
      if (kind == 0x90 && e.data2 > 0) ++sounding[key], ++notes;
      if (kind == 0x80 || (kind == 0x90 && e.data2 == 0)) --sounding[key];
    }
    EXPECT_GT(notes, 300) << tune.name;
    for (const auto& [key, count] : sounding) EXPECT_EQ(count, 0) << tune.name << " key " << key;
  }
}

TEST(GeneratedEffects, FillTheTableAndStayBelowFullScale) {
  std::map<std::string, int> wanted;
  for (int slot = 0; slot < sound::kEffectSlots; ++slot) {
    const auto name = sound::EffectFileName(slot);
    // Keyed by the table's name past its first four characters; every generated effect must match
    // one of these, and the counts must agree.
    if (!name.empty()) wanted[std::string(name.substr(4))] = slot;
  }
  const auto effects = MakeEffects();
  EXPECT_EQ(effects.size(), wanted.size());
  for (const Effect& e : effects) {
    EXPECT_TRUE(wanted.count(e.file)) << e.file;
    std::string error;
    // Encoding and then parsing must give back exactly the generated samples.
    const auto wave = sound::ParseWav(EncodeWav(e.samples, kWaveRate), error);
    ASSERT_TRUE(wave) << e.file << ": " << error;
    EXPECT_EQ(wave->samples, e.samples) << e.file;
    const auto peak = std::max_element(e.samples.begin(), e.samples.end(),
                                       [](int a, int b) { return std::abs(a) < std::abs(b); });
    // Each peak lies between 3000 and half of full scale, and each effect is shorter than three
    // seconds.
    EXPECT_GT(std::abs(*peak), 3000) << e.file;
    EXPECT_LT(std::abs(*peak), 32767 / 2) << e.file;
    EXPECT_LT(e.samples.size(), 3u * kWaveRate) << e.file;
  }
}

}  // namespace
}  // namespace avn::soundgen
