// The headless input script: any bytes must parse or give an error naming a
// line, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "presentation/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  avn::headless::InputScript script;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!avn::headless::ParseInputScript(text, "fuzz", script, error) && error.rfind("fuzz:", 0) != 0) {
    __builtin_trap();
  }
  return 0;
}
