#include "common/file_read.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace avn::common {

std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  std::array<char, 64 * 1024> piece;
  while (bytes.size() < limit) {
    in.read(piece.data(),
            static_cast<std::streamsize>(std::min(piece.size(), limit - bytes.size())));
    if (in.gcount() <= 0) break;
    bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace avn::common
