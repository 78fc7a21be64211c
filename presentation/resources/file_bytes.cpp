#include "presentation/resources/file_bytes.h"

#include <filesystem>
#include <fstream>

namespace avn::resources {

bool ReadFileBytes(const std::string& path, std::uintmax_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > maxSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace avn::resources
