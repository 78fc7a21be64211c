#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace avn::common {

// The first `limit` bytes of a file (all of a shorter one), read in pieces
// so that a small file costs a small buffer however large the limit.
// nullopt when the file cannot be opened or a read fails.
std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit);

}  // namespace avn::common
