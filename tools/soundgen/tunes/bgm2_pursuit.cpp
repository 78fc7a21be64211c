// BGM2, "Pursuit": a tense chase in D minor, 152 bpm. Strings drive in
// sixteenths under horn and trumpet calls. Form: ostinato intro (4 bars) |
// A (8) | A with trumpets (8) | B, in the relative major, climbing (8) |
// C, a breakdown of brass stabs (8) | A (8); 44 bars, about 70 seconds.
#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

Tune MakeBgm2() {
  // 152 bpm in 4, so each bar is 16 sixteenths.
  Arranger a("BGM2", 152, 4);
  a.Part("horns", 0, 60, 105, 50, 40);
  a.Part("trumpet", 1, 56, 95, 78, 40);
  a.Part("strings", 2, 48, 90, 40, 40);
  a.Part("cellos", 3, 42, 100, 64, 30);
  a.Part("brass", 4, 61, 95, 85, 40);
  a.Part("timpani", 5, 47, 100, 64, 40);
  a.Part("drums", 9, 0, 95, 64, 25);

  const char* introChords = "Dm | Dm | Bb | A";
  const char* theme = "v100 d5:6 a4:2 d5:4 e5:4 | f5:6 e5:2 d5:4 a4:4 | bb4:4 d5:4 f5:4 bb5:4 | a5:12 r:4 | "
                      "a5:6 g5:2 f5:4 e5:4 | d5:4 bb4:4 g4:4 bb4:4 | d5:4 f5:4 e5:4 c#5:4 | d5:12 r:4 |";
  const char* themeChords = "Dm | Dm | Bb | A | Dm | Gm | Bb A | Dm";
  const char* climb = "v100 f5:4 f5:2 g5:2 f5:4 d5:4 | e5:4 e5:2 f5:2 e5:4 c5:4 | c5:4 e5:4 a5:8 | "
                      "f5:6 e5:2 d5:8 | d5:4 f5:4 bb5:4 a5:4 | g5:4 e5:4 c5:4 e5:4 | "
                      "g#5:4 e5:4 b4:4 d5:4 | c#5:4 e5:4 a5:4 g5:4 |";
  const char* climbChords = "Bb | C | Am | Dm | Bb | C | E7 | A7";
  const char* breakChords = "Dm | Dm | Eb | Eb | Dm | Dm | Bb | A";
  // One stab bar: rests and chord hits of 2+2+4+2+2+2+2 = 16 sixteenths, the chord given as
  // "a+b+c".
  auto stabs = [](const std::string& chord) {
    return "v105 r:2 " + chord + ":2 r:4 r:2 " + chord + ":2 " + chord + ":2 r:2 |";
  };

  const std::string groove = "v90 K:2 H:2 S+H:2 H:2 K:2 K:2 S+H:2 H:2 |";
  const std::string fill = "v100 T:2 T:2 M:2 M:2 L:2 L:2 F:2 S:2 |";
  // Eight bars: a crash opening bar, six grooves and a closing fill, matching an eight-bar
  // section.
  const std::string eight = "v100 C+K:2 H:2 S+H:2 H:2 K:2 K:2 S+H:2 H:2 | " + Repeat(groove, 6) + fill;

  // Captures the arranger by reference so the three rhythm parts share one chord line and bar.
  auto rhythm = [&](int bar, const char* chords) {
    a.Chords("strings", bar, chords, Comp::Arp16, 50, 80);
    a.Chords("cellos", bar, chords, Comp::BassDrive, 38, 95);
    a.Chords("timpani", bar, chords, Comp::BassHalf, 38, 90);
  };

  rhythm(0, introChords);
  // Four intro bars: two of eight hats, one of "K:4 H:4" twice, then the fill.
  a.Notes("drums", 0, "v70 " + Repeat("H:2", 8) + " | " + Repeat("H:2", 8) + " | v85 " + Repeat("K:4 H:4", 2) +
                          " | " + fill);
  rhythm(4, themeChords);
  a.Notes("horns", 4, theme);
  a.Notes("drums", 4, eight);
  rhythm(12, themeChords);
  a.Notes("trumpet", 12, theme);
  // Horns drop an octave beneath the trumpet.
  a.Notes("horns", 12, theme, -12);
  a.Notes("drums", 12, eight);
  rhythm(20, climbChords);
  a.Notes("trumpet", 20, climb);
  a.Chords("brass", 20, climbChords, Comp::Pad, 55, 70);
  a.Notes("drums", 20, eight);
  rhythm(28, breakChords);
  // Two, two, two, one and one stab bars make eight, one per bar of breakChords.
  a.Notes("brass", 28, Repeat(stabs("d4+f4+a4"), 2) + Repeat(stabs("eb4+g4+bb4"), 2) +
                          Repeat(stabs("d4+f4+a4"), 2) + stabs("d4+f4+bb4") + stabs("c#4+e4+a4"));
  a.Notes("drums", 28, eight);
  rhythm(36, themeChords);
  a.Notes("trumpet", 36, theme);
  a.Notes("horns", 36, theme, -12);
  a.Notes("drums", 36, eight);
  // 44 bars is the four-bar intro plus five eight-bar sections at 4, 12, 20, 28 and 36.
  return a.Finish(44);
}

}  // namespace avn::soundgen
