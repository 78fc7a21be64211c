/*
 * Reads a whole file through the common reader, capped at maxSize bytes, into out, and leaves out
 * empty on failure.
 */
#include "presentation/resources/file_bytes.h"

#include "common/file_read.h"

namespace avn::resources {

bool ReadFileBytes(const std::string& path, std::uintmax_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  const common::FileRead read = common::ReadWholeFile(path, static_cast<std::size_t>(maxSize));
  if (!read.ok()) return false;
  out.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

}  // namespace avn::resources
