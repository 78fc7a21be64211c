#include "common/file_write.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/game_path.h"

namespace avn::common {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The file a write to `path` must replace: a symbolic link's target (also
// one that does not exist yet), so the link stays a link.
std::string TargetOf(const std::string& path) {
  std::string target = path;
  // A loop of links ends here rather than in a hang.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
    if (n <= 0) return target;
    const std::string named(link, static_cast<std::size_t>(n));
    target = named.front() == '/' ? named : FolderOf(target) + named;
  }
  return target;
}

// errno keeps the code for callers of the plain form.
bool Fail(std::string& error, const std::string& path, int code) {
  error = "cannot write " + path + ": " + WriteFailureReason(code);
  errno = code;
  return false;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "its folder may not be written to";
    case ENOENT:
    case ENOTDIR:
      return "its folder does not exist";
    default:
      return std::strerror(error);
  }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string target = TargetOf(path);
  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    error = "cannot write " + path + ": it is not a regular file, and is left as it is";
    errno = S_ISDIR(old.st_mode) ? EISDIR : EPERM;
    return false;
  }
  // The temporary is ours alone: whatever a crash left under its name goes,
  // and it is created afresh, never opened through a link or a FIFO.
  const std::string temp = TemporaryPathFor(target);
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, path, errno);
  // A file the player keeps private stays private.
  if (replacing) ::fchmod(fd, old.st_mode & 07777);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  if (!written || !closed) {
    ::unlink(temp.c_str());
    return Fail(error, path, !written ? writeError : closeError);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp.c_str());
    return Fail(error, path, renameError);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string ignored;
  return WriteFileAtomically(path, bytes, ignored);
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace avn::common
