// Replay files: any bytes must decode or be refused with a reason, never
// crash; whatever decodes must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  avn::replay::Replay replay;
  std::string error;
  const std::span<const std::uint8_t> bytes(data, size);
  if (!avn::replay::DecodeReplay(bytes, replay, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::string again = avn::replay::EncodeReplay(replay);
  avn::replay::Replay back;
  if (!avn::replay::DecodeReplay({reinterpret_cast<const std::uint8_t*>(again.data()), again.size()},
                                 back, error) ||
      !(back == replay)) {
    __builtin_trap();
  }
  avn::replay::ReplayPlayer player(replay);
  while (!player.Done()) {
    player.Next();
    player.ExpectedChecksum();
  }
  return 0;
}
