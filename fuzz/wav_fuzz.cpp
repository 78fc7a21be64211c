// Wave files come from the program folder and may be anything.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto wave = avn::sound::ParseWav(std::span(data, size), error);
  if (wave && wave->samples.size() < 200000) avn::sound::ToStereo(*wave, 44100);
  return 0;
}
