#pragma once

#include <string>
#include <string_view>

namespace avn::common {

// The game names its files the Windows way ("wav\wav_gun77.wav",
// "\AtlasBMP\map1.bmp"): backslashes become folders, and the name is joined
// to the program folder (which ends in '/').
std::string GamePath(const std::string& programFolder, std::string_view name);

// The folder of a file path, with a trailing '/'.
std::string FolderOf(const std::string& path);

}  // namespace avn::common
