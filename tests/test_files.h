// Files for tests: a scratch folder of the test's own (unique even when
// several test programs run side by side) and whole-file reads.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace avn::test_files {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream out;
  out << file.rdbuf();
  return out.str();
}

// Made at construction, removed with everything in it at destruction.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `check` in a child process as the user "nobody" when the tests run
// as root (root reads every file whatever its mode); true when it held.
inline bool AsOtherUser(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The files that once hung or flooded a reader, each made at `path`: a
// FIFO nobody writes to, a link to /dev/zero, a character device node of
// /dev/zero's numbers, and a sparse file of 4 GB that takes no disk.
enum class SpecialFile { kFifo, kLinkToDevZero, kDeviceNode, kSparse4GB };

inline bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path) {
  const std::string p = path.string();
  switch (kind) {
    case SpecialFile::kFifo:
      return ::mkfifo(p.c_str(), 0644) == 0;
    case SpecialFile::kLinkToDevZero:
      return ::symlink("/dev/zero", p.c_str()) == 0;
    case SpecialFile::kDeviceNode:
      return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    case SpecialFile::kSparse4GB:
      return std::ofstream(path).good() && ::truncate(p.c_str(), 4ll << 30) == 0;
  }
  return false;
}

inline const char* SpecialFileName(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::kFifo: return "a FIFO";
    case SpecialFile::kLinkToDevZero: return "a link to /dev/zero";
    case SpecialFile::kDeviceNode: return "a device node";
    case SpecialFile::kSparse4GB: return "a sparse 4 GB file";
  }
  return "";
}

inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::kFifo, SpecialFile::kLinkToDevZero,
                                                SpecialFile::kDeviceNode, SpecialFile::kSparse4GB};

}  // namespace avn::test_files
