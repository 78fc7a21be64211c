/*
 * Reads a whole file of at most maxBytes into a byte vector, passing on the reader's error text
 * when it fails.
 */
#include "sound/file_bytes.h"

#include "common/file_read.h"

namespace avn::sound {

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  const common::FileRead read = common::ReadWholeFile(path, maxBytes);
  if (!read.ok()) {
    error = read.error;
    return false;
  }
  bytes.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

}  // namespace avn::sound
