#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace avn::sound {

// Reads a whole file of at most maxBytes; false with a reason otherwise.
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error);

}  // namespace avn::sound
