/*
 * Builds one Tune part by part: Part adds a named track, then Notes and Chords look that track up
 * by name, turn notation or chord symbols into notes and append them at a bar offset. Part must be
 * called for a name before any Notes or Chords that use it, or Find throws. Finish stamps the loop
 * length and hands back the tune. MakeTunes gathers the five tunes.
 */
#include <stdexcept>

#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

// Four sixteenth steps per beat, so a 4-beat bar gives 16 steps, the length every notation bar is
// checked against.
Arranger::Arranger(std::string name, int bpm, int beatsPerBar) : stepsPerBar_(beatsPerBar * 4) {
  tune_.name = std::move(name);
  tune_.bpm = bpm;
  tune_.beatsPerBar = beatsPerBar;
}

void Arranger::Part(const std::string& name, int channel, int program, int volume, int pan,
                    int reverb) {
  tune_.tracks.push_back({name, channel, program, volume, pan, reverb, {}});
}

// Linear search where the first track with the name wins; a misspelt part name throws here.
ScoreTrack& Arranger::Find(const std::string& name) {
  for (ScoreTrack& t : tune_.tracks) {
    if (t.name == name) return t;
  }
  throw std::runtime_error("score: " + tune_.name + " has no part " + name);
}

void Arranger::Notes(const std::string& part, int atBar, std::string_view text, int transpose) {
  ScoreTrack& t = Find(part);
  std::vector<ScoreNote> notes;
  try {
    // Drums on channel 9 pass a gate of 100 instead of the 92 used for every other part.
    notes = ParseNotes(text, stepsPerBar_, t.channel == 9 ? 100 : 92);
  } catch (const std::runtime_error& e) {
    // Rethrows with tune, part and bar prefixed so a parse error points at the section that caused
    // it.
    throw std::runtime_error(tune_.name + ", " + part + " at bar " + std::to_string(atBar) + ": " + e.what());
  }
  // Transposing after parsing leaves bar checks untouched; -12 drops the part one octave.
  for (ScoreNote& n : notes) n.key += transpose;
  Append(t.notes, notes, atBar, stepsPerBar_);
}

void Arranger::Chords(const std::string& part, int atBar, std::string_view chords, Comp style,
                      int low, int velocity) {
  Append(Find(part).notes, Accompany(chords, style, low, velocity, stepsPerBar_), atBar, stepsPerBar_);
}

// Returns a copy, and bars becomes the loop length at which WriteMidi ends every track.
Tune Arranger::Finish(int bars) {
  tune_.bars = bars;
  return tune_;
}

std::vector<Tune> MakeTunes() { return {MakeBgm1(), MakeBgm2(), MakeBgm3(), MakeBgm4(), MakeMenuBgm()}; }

}  // namespace avn::soundgen
