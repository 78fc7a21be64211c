// The built-in synthesiser: a MIDI output device on FluidSynth with a
// General MIDI soundfont.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/file_player.h"

namespace avn::sound {

inline constexpr const char* kFluidSynthDeviceName = "FluidSynth GM Synthesizer";

// Where Debian keeps General MIDI soundfonts, the full one first.
std::vector<std::string> DefaultSoundFonts();
// The first of the candidates that exists, empty when none does.
std::string FindSoundFont(const std::vector<std::string>& candidates);

// FluidSynth's messages, ours and the mixer's alike (they share the
// library), reach stderr each at most once for the run, so a synthesiser
// that fails on every block cannot flood the log.
void LimitFluidSynthLog();

// A synthesiser rendering at sampleRate with the soundfont; null with a
// reason when FluidSynth or the soundfont fails.
std::unique_ptr<MidiSynth> OpenFluidSynth(int sampleRate, const std::string& soundFont,
                                          std::string& error);

}  // namespace avn::sound
