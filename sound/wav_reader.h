// Reads RIFF wave files (PCM, 8 or 16 bits, mono or stereo, any common
// rate) and converts them once to the mixer's format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace avn::sound {

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxWaveFileBytes = 32u << 20;

struct Wave {
  int rate = 0;
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved
};

// A damaged file is rejected with a reason; a data chunk that runs past
// the end of the file keeps the whole frames that are there.
std::optional<Wave> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

// Interleaved stereo at the given rate (linear interpolation).
std::vector<std::int16_t> ToStereo(const Wave& wave, int rate);

// Reads and parses a file; nullopt with a reason when it is missing,
// too large or damaged.
std::optional<Wave> LoadWavFile(const std::string& path, std::string& error);

}  // namespace avn::sound
