// The one way the game writes a file the player keeps. A path may name
// something else than a file of ours: a link to a file kept elsewhere, a
// device node, a FIFO, a folder. A link is written through to the file it
// names; anything else but a regular file (or nothing) is refused, never
// replaced.
#pragma once

#include <string>
#include <string_view>

namespace avn::common {

// Writes the whole file to a temporary beside it and renames it over the
// old one, so a crash or a full disk never leaves half a file. false (and
// the old file untouched) when anything fails; `error` then says why in a
// line that names the file, and errno holds the code.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The temporary a save of `path` by this process writes first. It carries
// the process id: two copies of the game saving the play log at once must
// not write into one temporary, or the file renamed over the old one would
// mix both.
std::string TemporaryPathFor(const std::string& path);

// Appends bytes to a regular file (creating it); false on failure.
bool AppendToFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

// Why a write failed, from its errno, in words for the player: a full disk
// is not a read-only folder.
std::string WriteFailureReason(int error);

}  // namespace avn::common
