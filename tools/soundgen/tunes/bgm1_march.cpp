// BGM1, "Wings over the Front": a military march in B-flat major, 116 bpm.
// Form: fanfare intro (4 bars) | A (8) | A with trombones and strings (8) |
// B, a trio in E-flat colours (8) | A with piccolo on top (8); 36 bars,
// about 75 seconds, looping back into the fanfare.
#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

Tune MakeBgm1() {
  // With 4 beats, every bar of notation below must total 16 sixteenths, e.g. "f4:6 f4:2 bb4:4
  // d5:4" is 6+2+4+4.
  Arranger a("BGM1", 116, 4);
  a.Part("trumpet", 0, 56, 110, 70, 40);
  a.Part("horns", 1, 60, 90, 50, 50);
  a.Part("tuba", 2, 58, 105, 64, 30);
  a.Part("strings", 3, 48, 80, 40, 60);
  a.Part("trombone", 4, 57, 85, 80, 40);
  a.Part("piccolo", 5, 72, 70, 90, 50);
  // Channel 9 is the drum kit, so its program stays 0 and its notes are drum letters.
  a.Part("drums", 9, 0, 100, 64, 30);

  // Each intro bar sums to 16: 2+2+2+2+4+4, then 8+8, then 4+4+4+4.
  const char* intro = "v100 f4:2 f4:2 f4:2 f4:2 a4:4 c5:4 | f5:8 c5:8 | "
                      "f4:2 f4:2 f4:2 f4:2 a4:4 c5:4 | eb5:4 c5:4 a4:4 f4:4 |";
  // One chord per bar for the four intro bars.
  const char* introChords = "F | F | F | F7";
  const char* theme = "v100 f4:6 f4:2 bb4:4 d5:4 | f5:8 d5:4 bb4:4 | c5:6 c5:2 d5:4 eb5:4 | f5:12 r:4 | "
                      "g5:6 f5:2 eb5:4 d5:4 | c5:6 bb4:2 c5:4 d5:4 | eb5:4 c5:4 a4:4 c5:4 | bb4:12 r:4 |";
  // "F/A F" shares its bar equally between the two chords, eight sixteenths each.
  const char* themeChords = "Bb | Bb | F/A F | F | Eb | Bb/D Gm | F7 | Bb";
  const char* trio = "v95 g5:6 f5:2 eb5:4 bb4:4 | c5:4 eb5:4 g5:8 | f5:6 eb5:2 d5:4 bb4:4 | c5:12 r:4 | "
                     "g5:6 f5:2 eb5:4 g5:4 | ab5:4 g5:4 f5:4 eb5:4 | d5:4 f5:4 c5:4 a4:4 | "
                     "bb4:4 f4:4 g4:2 a4:2 bb4:2 c5:2 |";
  const char* trioChords = "Eb | Cm | Bb | F | Eb | Ab | Bb/F F7 | Bb F7";

  // A crash-and-kick opening bar plus seven repeats makes eight bars, one section; each bar is
  // 2+1+1+2+2+2+1+1+2+2 = 16.
  const std::string march = "v95 C+K:2 S:1 S:1 S:2 S:2 K+S:2 S:1 S:1 S:2 S:2 | " +
                            Repeat("K+S:2 S:1 S:1 S:2 S:2 K+S:2 S:1 S:1 S:2 S:2 |", 7);
  // A four-bar snare roll rising from v60 to v110; its last bar is eight sixteenths plus 4+4.
  const std::string roll = "v60 " + Repeat("S:1", 16) + " | v75 " + Repeat("S:1", 16) + " | v90 " +
                           Repeat("S:1", 16) + " | v110 " + Repeat("S:1", 8) + " K+S:4 K+S:4 |";

  // Intro.
  a.Notes("trumpet", 0, intro);
  // Trombones double the intro an octave below.
  a.Notes("trombone", 0, intro, -12);
  // BassHold lays the bass note from 29 upward.
  a.Chords("tuba", 0, introChords, Comp::BassHold, 29, 95);
  a.Chords("horns", 0, introChords, Comp::Pad, 53, 80);
  a.Notes("drums", 0, roll);
  // A.
  a.Notes("trumpet", 4, theme);
  a.Chords("horns", 4, themeChords, Comp::OffBeat, 55, 85);
  a.Chords("tuba", 4, themeChords, Comp::BassMarch, 34, 100);
  a.Notes("drums", 4, march);
  // A again, fuller.
  a.Notes("trumpet", 12, theme);
  a.Chords("horns", 12, themeChords, Comp::OffBeat, 55, 85);
  a.Chords("trombone", 12, themeChords, Comp::Pad, 46, 75);
  a.Chords("strings", 12, themeChords, Comp::Pad, 62, 70);
  a.Chords("tuba", 12, themeChords, Comp::BassMarch, 34, 100);
  a.Notes("drums", 12, march);
  // Trio.
  a.Notes("horns", 20, trio);
  a.Chords("strings", 20, trioChords, Comp::Arp8, 58, 70);
  a.Chords("trombone", 20, trioChords, Comp::OffBeat, 48, 75);
  a.Chords("tuba", 20, trioChords, Comp::BassMarch, 34, 95);
  a.Notes("drums", 20, march);
  // A, everyone.
  a.Notes("trumpet", 28, theme);
  // Piccolo plays the theme an octave above the trumpet.
  a.Notes("piccolo", 28, theme, 12);
  a.Chords("horns", 28, themeChords, Comp::OffBeat, 55, 90);
  a.Chords("trombone", 28, themeChords, Comp::Pad, 46, 80);
  a.Chords("strings", 28, themeChords, Comp::Pad, 62, 75);
  a.Chords("tuba", 28, themeChords, Comp::BassMarch, 34, 105);
  a.Notes("drums", 28, march);
  // 36 bars is the four-bar intro plus four eight-bar sections starting at 4, 12, 20 and 28.
  return a.Finish(36);
}

}  // namespace avn::soundgen
