// The game's five tunes, each written as melody, chords, bass and drums in
// the notation of score.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/score.h"

namespace avn::soundgen {

Tune MakeBgm1();     // march
Tune MakeBgm2();     // pursuit
Tune MakeBgm3();     // air raid
Tune MakeBgm4();     // night
Tune MakeMenuBgm();  // menus

std::vector<Tune> MakeTunes();

// Builds a tune section by section.
class Arranger {
 public:
  Arranger(std::string name, int bpm, int beatsPerBar);

  // Declares a part; parts are addressed by name.
  void Part(const std::string& name, int channel, int program, int volume, int pan, int reverb);
  // Notes of a part starting at a bar, shifted by semitones.
  void Notes(const std::string& part, int atBar, std::string_view text, int transpose = 0);
  void Chords(const std::string& part, int atBar, std::string_view chords, Comp style, int low,
              int velocity);
  Tune Finish(int bars);

 private:
  ScoreTrack& Find(const std::string& name);
  Tune tune_;
  int stepsPerBar_;
};

}  // namespace avn::soundgen
