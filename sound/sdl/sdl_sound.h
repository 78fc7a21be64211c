// Sound on SDL2_mixer: the eight effect channels, and music either through
// the mixer's own music API (the music library) or through the program's
// MIDI file player into the built-in FluidSynth synthesiser.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/sound_system.h"

namespace avn::sound {

enum class MusicChoice {
  Automatic,   // the file player: one synthesiser, holding only the instruments it plays
  Library,     // the mixer's own music API, when its MIDI support works, else the file player
  FilePlayer,
};

struct SdlSoundConfig {
  std::string programFolder;  // ends in '/'
  MusicChoice music = MusicChoice::Automatic;
  // Soundfonts to try, in order; empty for Debian's General MIDI ones.
  std::vector<std::string> soundFonts;
};

// Opens the audio device, falling back to SDL's dummy driver when no sound
// card answers, and builds the sound system on it. Only SDL's audio
// subsystem is touched, and only when nobody started it before. Never
// null: if even the dummy driver fails, the system is silent. notes
// receives one line per decision (driver, music back end, soundfont).
std::unique_ptr<SoundSystem> OpenSdlSoundSystem(const SdlSoundConfig& config,
                                                std::vector<std::string>& notes);

}  // namespace avn::sound
