/*
 * Reads regular files into memory with a size bound and reports any failure as a status and
 * message instead of throwing. Read is behind all three entry points. ReadRegularFile returns at
 * most limit bytes and quietly stops there. ReadWholeFile refuses any file longer than maxBytes.
 * ReadFileUpTo drops the status and gives the bytes or nothing.
 */
#include "common/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace avn::common {
namespace {

FileRead Failed(ReadStatus status, std::string error) {
  FileRead read;
  read.status = status;
  read.error = std::move(error);
  return read;
}

FileRead FailedOpen(const std::string& path, int error) {
  // A missing file or a path through a non-directory counts as missing. Any other errno is
  // unreadable, with the strerror text added.
  if (error == ENOENT || error == ENOTDIR) return Failed(ReadStatus::kMissing, path + ": no such file");
  return Failed(ReadStatus::kUnreadable, path + ": cannot be read (" + std::strerror(error) + ")");
}

FileRead NotRegular(const std::string& path) {
  return Failed(ReadStatus::kNotRegular, path + ": not a regular file; it is not read");
}

FileRead TooLarge(const std::string& path, std::size_t maxBytes) {
  return Failed(ReadStatus::kTooLarge,
                path + ": larger than " + std::to_string(maxBytes) + " bytes; it is not read");
}

FileRead Read(const std::string& path, std::size_t limit, bool whole) {
  // Looked at before opening, so that no device node is ever opened;
  // looked at again through the descriptor, in case the path changed
  // between the two.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FailedOpen(path, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular(path);
  // O_NONBLOCK and O_NOCTTY keep the open from waiting or taking a terminal if the path was
  // swapped for a special file after the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailedOpen(path, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotRegular(path);
  }
  // Only whole reads check the size up front; a bounded read just stops at limit.
  if (whole && static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return TooLarge(path, limit);
  }
  // A file growing while it is read: one byte more tells.
  if (whole) ++limit;
  FileRead read;
  read.status = ReadStatus::kRead;
  std::array<char, 64 * 1024> piece;
  while (read.bytes.size() < limit) {
    const ssize_t n = ::read(fd, piece.data(), std::min(piece.size(), limit - read.bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Failed(ReadStatus::kUnreadable,
                    path + ": cannot be read (" + std::strerror(error) + ")");
    }
    if (n == 0) break;
    read.bytes.append(piece.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Example: with maxBytes 100 the loop reads up to 101 bytes, and getting all 101 means the file
  // grew past the bound, so it is reported as larger than 100.
  if (whole && read.bytes.size() == limit) return TooLarge(path, limit - 1);
  return read;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t limit) {
  return Read(path, limit, false);
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  return Read(path, maxBytes, true);
}

std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit) {
  FileRead read = ReadRegularFile(path, limit);
  // Every failure status, missing or not, becomes nullopt here.
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace avn::common
