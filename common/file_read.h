// The one way the game reads a file from disk. Any file may be something
// else than it looks: a FIFO that blocks for ever, a link to /dev/zero that
// never ends, a device node, a sparse file of gigabytes. So a read takes
// only regular files, opens them without blocking, and stops at the
// caller's limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace avn::common {

enum class ReadStatus {
  kRead,        // bytes holds the file, or its first `limit` bytes
  kMissing,     // nothing at the path
  kNotRegular,  // a folder, FIFO, device node or socket: refused unopened
  kUnreadable,  // there, but opening or reading it failed (permissions, I/O)
  kTooLarge,    // ReadWholeFile only: larger than its limit, not read
};

struct FileRead {
  ReadStatus status = ReadStatus::kMissing;
  std::string bytes;
  // For every status but kRead: one line for the player, naming the file.
  std::string error;

  bool ok() const { return status == ReadStatus::kRead; }
  // The file is there but cannot be read: a writer must not replace it
  // with what it did not read.
  bool unreadable() const { return status != ReadStatus::kRead && status != ReadStatus::kMissing; }
};

// The first `limit` bytes of a regular file (all of a shorter one), read in
// pieces so that a small file costs a small buffer however large the limit.
FileRead ReadRegularFile(const std::string& path, std::size_t limit);

// A whole regular file of at most maxBytes: a larger one is refused
// (kTooLarge) without reading it, as far as its size tells.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);

// ReadRegularFile for callers that only need to know whether they got the bytes.
std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t limit);

}  // namespace avn::common
