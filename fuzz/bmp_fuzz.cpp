// The bitmap reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "presentation/resources/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  avn::kit::Surface surface;
  std::string error;
  // Only a crash or a sanitizer report counts as a failure; the result and the error of ReadBmp
  // are ignored.
  avn::resources::ReadBmp(std::span<const std::uint8_t>(data, size), surface, error);
  return 0;
}
