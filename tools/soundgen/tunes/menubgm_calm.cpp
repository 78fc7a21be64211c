// MENUBGM, "Airfield at Rest": a calm menu theme in F major, 88 bpm. Flute
// and oboe over strings, a harp and pizzicato bass, a light side stick.
// Form: A, flute (8 bars) | A, oboe with horn (8) | B, towards D minor (8) |
// A (8); 32 bars, about 87 seconds.
#include "tools/soundgen/tunes/tunes.h"

namespace avn::soundgen {

Tune MakeMenuBgm() {
  Arranger a("MENUBGM", 88, 4);
  a.Part("flute", 0, 73, 95, 70, 60);
  a.Part("oboe", 1, 68, 90, 55, 60);
  a.Part("strings", 2, 48, 75, 40, 70);
  a.Part("harp", 3, 46, 85, 85, 60);
  a.Part("bass", 4, 45, 100, 64, 40);
  a.Part("horn", 5, 60, 75, 45, 60);
  a.Part("drums", 9, 0, 60, 64, 50);

  const char* theme = "v85 a4:6 bb4:2 c5:4 f5:4 | e5:6 d5:2 c5:8 | d5:4 f5:4 a5:4 f5:4 | d5:12 r:4 | "
                      "c5:6 a4:2 f4:4 a4:4 | g4:4 c5:4 e5:4 g5:4 | f5:4 d5:4 e5:4 g5:4 | f5:12 r:4 |";
  const char* themeChords = "F | C/E | Dm | Bb | F/C | C | Bb C | F";
  const char* middle = "v85 f5:6 e5:2 d5:4 a4:4 | c5:6 b4:2 a4:4 e4:4 | d5:4 f5:4 bb5:4 a5:4 | a5:8 f5:8 | "
                       "g5:6 f5:2 d5:4 bb4:4 | c5:6 d5:2 e5:4 g5:4 | f5:4 d5:4 bb4:4 d5:4 | e5:4 g5:4 bb5:4 c5:4 |";
  const char* middleChords = "Dm | Am | Bb | F | Gm | C | Bb | C7";
  const std::string tick = "v40 K:8 X:8 |";

  a.Notes("flute", 0, theme);
  a.Chords("strings", 0, themeChords, Comp::Pad, 57, 60);
  a.Chords("harp", 0, themeChords, Comp::Arp8, 53, 70);
  a.Chords("bass", 0, themeChords, Comp::BassHalf, 29, 90);

  a.Notes("oboe", 8, theme);
  a.Chords("horn", 8, themeChords, Comp::Pad, 53, 60);
  a.Chords("strings", 8, themeChords, Comp::Pad, 60, 60);
  a.Chords("harp", 8, themeChords, Comp::Arp8, 53, 70);
  a.Chords("bass", 8, themeChords, Comp::BassHalf, 29, 90);
  a.Notes("drums", 8, Repeat(tick, 8));

  a.Notes("strings", 16, middle);
  a.Notes("horn", 16, middle, -12);
  a.Chords("harp", 16, middleChords, Comp::Arp8, 53, 70);
  a.Chords("bass", 16, middleChords, Comp::BassHalf, 29, 90);
  a.Notes("drums", 16, Repeat(tick, 8));

  a.Notes("flute", 24, theme);
  a.Notes("oboe", 24, theme, -12);
  a.Chords("strings", 24, themeChords, Comp::Pad, 57, 62);
  a.Chords("harp", 24, themeChords, Comp::Arp8, 53, 70);
  a.Chords("bass", 24, themeChords, Comp::BassHalf, 29, 90);
  a.Notes("drums", 24, Repeat(tick, 7) + "v40 K:8 X:4 X:4 |");
  return a.Finish(32);
}

}  // namespace avn::soundgen
