// Text on disk is Shift-JIS (CP932); text in memory is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace avn::common {

// Characters that have no form in the target encoding become '?'; invalid
// input bytes become '?' too, so a damaged file never stops a reader.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// A text file as players save it: CP932, or UTF-8 with or without a
// byte-order mark. UTF-8 is taken when the bytes are well-formed UTF-8 and
// hold a character beyond ASCII (Japanese CP932 text practically never
// is), or when they start with the mark; anything else is CP932.
std::string TextFileToUtf8(std::string_view bytes);

}  // namespace avn::common
