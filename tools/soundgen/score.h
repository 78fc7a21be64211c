// A small score notation for the game's tunes and the standard MIDI file
// it becomes.
//
// Notes: a pitch name with octave (c4 is middle C, f#3, bb2), or a drum
// letter (K kick, S snare, X side stick, H closed hat, P pedal hat, O open
// hat, C crash, Y ride, F floor tom, L low tom, M mid tom, T high tom),
// optionally followed by ":n", a length in sixteenths that stays in force.
// "r" rests, "a+b" sounds notes together, "vNN" sets the velocity, "|"
// marks a bar line and is checked against the metre.
//
// Chords for the accompaniment: symbols such as Bb, F/A, Gm7, Ebmaj7, D7,
// Bdim, Csus4, separated by spaces, bars by "|"; the chords of a bar share
// it equally.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace avn::soundgen {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kStepTicks = kTicksPerQuarter / 4;

struct ScoreNote {
  int tick = 0;
  int length = 0;
  int key = 0;
  int velocity = 0;
};

// Parses notation; throws std::runtime_error naming the token on a mistake
// or a bar of the wrong length.
std::vector<ScoreNote> ParseNotes(std::string_view text, int stepsPerBar, int gatePercent = 92);

enum class Comp {
  Pad,       // the chord held
  Pulse8,    // the chord repeated in eighths
  OffBeat,   // the chord short on beats 2 and 4 (march "pah")
  Arp8,      // broken chord in eighths, up and down
  Arp16,     // broken chord in sixteenths, up
  BassHold,  // the bass note held
  BassMarch, // root and fifth below on the beats
  BassDrive, // the root in eighths, octave on the off-beats of 2 and 4
  BassHalf,  // root on beat 1, fifth on beat 3
};

// Accompaniment from chord symbols; voices lie from low upward within an octave
// (bass styles: the bass note from low upward).
std::vector<ScoreNote> Accompany(std::string_view chords, Comp style, int low, int velocity,
                                 int stepsPerBar);

struct ScoreTrack {
  std::string name;
  int channel = 0;  // 9 is the drum kit
  int program = 0;  // General MIDI, from 0
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  std::vector<ScoreNote> notes;
};

struct Tune {
  std::string name;  // file name without ".mid"
  int bpm = 120;
  int beatsPerBar = 4;
  int bars = 0;      // the loop length
  std::vector<ScoreTrack> tracks;
};

// Appends notes shifted by a number of bars.
void Append(std::vector<ScoreNote>& to, const std::vector<ScoreNote>& notes, int atBar, int stepsPerBar);

// A standard MIDI file, format 1: a tempo track and one track per part,
// all ending together at the loop point.
std::vector<std::uint8_t> WriteMidi(const Tune& tune);

// Repeats a piece of notation.
std::string Repeat(std::string_view text, int times);

}  // namespace avn::soundgen
