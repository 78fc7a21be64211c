#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace avn::resources {

// The whole file; false when it is missing, unreadable or larger than
// maxSize bytes.
bool ReadFileBytes(const std::string& path, std::uintmax_t maxSize, std::vector<std::uint8_t>& out);

}  // namespace avn::resources
