// BGM4, "Night Patrol": a night theme in A minor, 76 bpm. A clarinet over
// slow strings and a harp, a muted trumpet answering in the major middle
// part, brushed ride and soft kick. Form: intro (2 bars) | A (8) | B (8) |
// A with flute (8) | turnaround (2); 28 bars, about 88 seconds.
#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

Tune MakeBgm4() {
  Arranger a("BGM4", 76, 4);
  a.Part("clarinet", 0, 71, 100, 55, 60);
  a.Part("muted trumpet", 1, 59, 90, 75, 60);
  a.Part("strings", 2, 49, 80, 40, 70);
  a.Part("harp", 3, 46, 80, 85, 60);
  a.Part("bass", 4, 45, 100, 64, 40);
  a.Part("flute", 5, 73, 80, 70, 60);
  a.Part("drums", 9, 0, 70, 64, 50);

  const char* theme = "v90 e5:6 d5:2 c5:4 b4:4 | a4:8 c5:4 e5:4 | f5:6 e5:2 c5:4 a4:4 | b4:12 r:4 | "
                      "d5:6 e5:2 f5:4 a5:4 | e5:8 c5:4 a4:4 | b4:4 d5:4 g#4:4 b4:4 | a4:12 r:4 |";
  const char* themeChords = "Am | Am/G | Fmaj7 | E7 | Dm | Am | E7 | Am";
  const char* answer = "v90 a5:6 g5:2 f5:4 c5:4 | d5:6 e5:2 f5:4 g5:4 | e5:8 g5:4 c6:4 | c6:6 b5:2 a5:8 | "
                       "a5:4 c6:4 f5:4 a5:4 | g5:4 b5:4 d5:4 g5:4 | a5:8 e5:8 | g#5:12 r:4 |";
  const char* answerChords = "F | G | C | Am | F | G | Esus4 | E";
  const std::string brush = "v45 K+Y:4 Y:4 X+Y:4 Y:2 Y:2 |";

  a.Chords("strings", 0, "Am | E7", Comp::Pad, 57, 70);
  a.Chords("harp", 0, "Am | E7", Comp::Arp8, 57, 75);
  a.Chords("bass", 0, "Am | E7", Comp::BassHalf, 33, 90);

  a.Notes("clarinet", 2, theme);
  a.Chords("strings", 2, themeChords, Comp::Pad, 57, 65);
  a.Chords("harp", 2, themeChords, Comp::Arp8, 57, 75);
  a.Chords("bass", 2, themeChords, Comp::BassHalf, 33, 95);
  a.Notes("drums", 2, Repeat(brush, 8));

  a.Notes("muted trumpet", 10, answer, -12);
  a.Chords("strings", 10, answerChords, Comp::Pad, 57, 70);
  a.Chords("harp", 10, answerChords, Comp::Arp8, 60, 75);
  a.Chords("bass", 10, answerChords, Comp::BassHalf, 33, 95);
  a.Notes("drums", 10, Repeat(brush, 8));

  a.Notes("clarinet", 18, theme);
  a.Notes("flute", 18, theme, 12);
  a.Chords("strings", 18, themeChords, Comp::Pad, 57, 72);
  a.Chords("harp", 18, themeChords, Comp::Arp8, 57, 75);
  a.Chords("bass", 18, themeChords, Comp::BassHalf, 33, 95);
  a.Notes("drums", 18, Repeat(brush, 8));

  a.Chords("strings", 26, "Dm | E7", Comp::Pad, 57, 65);
  a.Chords("harp", 26, "Dm | E7", Comp::Arp8, 57, 70);
  a.Chords("bass", 26, "Dm | E7", Comp::BassHalf, 33, 90);
  a.Notes("clarinet", 26, "v80 f4:8 e4:8 | g#4:8 b4:8 |");
  return a.Finish(28);
}

}  // namespace avn::soundgen
