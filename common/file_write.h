#pragma once

#include <string>
#include <string_view>

namespace avn::common {

// Writes the whole file to a temporary beside it and renames it over the
// old one, so a crash or a full disk never leaves half a file. false (and
// the old file untouched) when anything fails, with errno saying why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The temporary a save of `path` by this process writes first. It carries
// the process id: two copies of the game saving the play log at once must
// not write into one temporary, or the file renamed over the old one would
// mix both.
std::string TemporaryPathFor(const std::string& path);

// Appends bytes to a file (creating it); false on failure.
bool AppendToFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

}  // namespace avn::common
