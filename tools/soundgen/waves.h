// The game's sound effects, synthesised from noise, oscillators, filters
// and envelopes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace avn::soundgen {

inline constexpr int kWaveRate = 22050;

struct Effect {
  std::string file;                  // as the loader asks for it, e.g. "wav_gun77.wav"
  std::vector<std::int16_t> samples; // mono, kWaveRate
};

// Every wave of the effect table, normalised below full scale.
std::vector<Effect> MakeEffects();

// A 16-bit mono PCM RIFF file.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate);

}  // namespace avn::soundgen
