// BGM3, "Air Raid": a heavy theme in C minor, 84 bpm. Low brass over
// timpani and a choir, bells tolling in the intro. Form: intro (4 bars) |
// A, trombones (8) | B, strings and horns higher (8) | A with choir and
// trumpets (8); 28 bars, about 80 seconds.
#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

Tune MakeBgm3() {
  // 84 bpm in 4; bars are 16 sixteenths here too.
  Arranger a("BGM3", 84, 4);
  a.Part("trombones", 0, 57, 110, 60, 50);
  a.Part("horns", 1, 60, 95, 45, 55);
  a.Part("strings", 2, 48, 85, 35, 60);
  a.Part("choir", 3, 52, 80, 80, 70);
  a.Part("tuba", 4, 58, 105, 64, 40);
  a.Part("timpani", 5, 47, 110, 64, 50);
  a.Part("bells", 6, 14, 80, 90, 70);
  a.Part("trumpets", 7, 56, 90, 75, 50);
  a.Part("drums", 9, 0, 95, 64, 40);

  // Four intro bars, one chord each, matching the four bells and drum bars.
  const char* introChords = "Cm | Cm | Ab | G";
  const char* theme = "v105 c4:8 eb4:4 g4:4 | g4:6 f4:2 eb4:4 d4:4 | c4:8 eb4:4 ab4:4 | g4:12 r:4 | "
                      "f4:6 g4:2 ab4:4 c5:4 | b4:8 g4:4 d4:4 | eb4:4 d4:4 c4:4 g3:4 | b3:12 r:4 |";
  const char* themeChords = "Cm | Cm | Ab | Ab | Fm | G | Cm | G";
  const char* high = "v100 c5:8 eb5:4 c5:4 | bb4:8 g4:8 | ab4:6 c5:2 f5:4 eb5:4 | eb5:8 g4:8 | "
                     "c5:6 eb5:2 ab5:4 g5:4 | f5:8 d5:4 bb4:4 | b4:6 c5:2 d5:4 g5:4 | f5:4 d5:4 b4:4 g4:4 |";
  const char* highChords = "Ab | Eb | Fm | Cm | Ab | Bb | G | G7";

  // A crash bar, six repeats and a snare-roll bar give eight; each groove bar is 4+4+2+2+4 = 16,
  // and the roll climbs from v90 to v110 halfway through.
  const std::string heavy = "v100 C+K:4 S:4 K:2 K:2 S:4 | " + Repeat("K:4 S:4 K:2 K:2 S:4 |", 6) +
                            "v90 S:1 S:1 S:1 S:1 S:1 S:1 S:1 S:1 v110 S:1 S:1 S:1 S:1 S:1 S:1 S:1 S:1 |";

  // Bells toll whole bars: c5, a silent bar, c5, then b4 under the G chord.
  a.Notes("bells", 0, "v90 c5:16 | r:16 | c5:16 | b4:16 |");
  a.Chords("timpani", 0, introChords, Comp::BassMarch, 36, 95);
  a.Chords("tuba", 0, introChords, Comp::BassHold, 29, 90);
  a.Chords("choir", 0, introChords, Comp::Pad, 55, 70);
  // Three bars of "K:8 r:8", then a bar of sixteen snare strokes, four bars in all.
  a.Notes("drums", 0, "v60 " + Repeat("K:8 r:8 |", 3) + " v80 " + Repeat("S:1", 16) + " |");

  a.Notes("trombones", 4, theme);
  a.Chords("tuba", 4, themeChords, Comp::BassHalf, 29, 100);
  a.Chords("timpani", 4, themeChords, Comp::BassMarch, 36, 95);
  a.Chords("strings", 4, themeChords, Comp::Pad, 55, 65);
  a.Notes("drums", 4, heavy);

  a.Notes("strings", 12, high);
  // Horns double the strings an octave below.
  a.Notes("horns", 12, high, -12);
  a.Chords("choir", 12, highChords, Comp::Pad, 55, 70);
  a.Chords("trombones", 12, highChords, Comp::OffBeat, 48, 85);
  a.Chords("tuba", 12, highChords, Comp::BassHalf, 29, 100);
  a.Chords("timpani", 12, highChords, Comp::BassMarch, 36, 90);
  a.Notes("drums", 12, heavy);

  a.Notes("trombones", 20, theme);
  // Trumpets double the trombone theme an octave above.
  a.Notes("trumpets", 20, theme, 12);
  a.Chords("choir", 20, themeChords, Comp::Pad, 55, 80);
  a.Chords("strings", 20, themeChords, Comp::Pulse8, 60, 70);
  a.Chords("tuba", 20, themeChords, Comp::BassHalf, 29, 105);
  a.Chords("timpani", 20, themeChords, Comp::BassMarch, 36, 100);
  // Eight bars of bells spanning the final section.
  a.Notes("bells", 20, "v80 c5:16 | r:16 | c5:16 | r:16 | r:16 | r:16 | r:16 | b4:16 |");
  a.Notes("drums", 20, heavy);
  // 28 bars is the four-bar intro plus three eight-bar sections at 4, 12 and 20.
  return a.Finish(28);
}

}  // namespace avn::soundgen
