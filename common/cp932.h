// Text on disk is Shift-JIS (CP932); text in memory is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace avn::common {

// Characters that have no form in the target encoding become '?'; invalid
// input bytes become '?' too, so a damaged file never stops a reader.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace avn::common
