/*
 * Converts text between CP932 and UTF-8 through iconv, putting '?' in place of any input it cannot
 * convert instead of failing. Convert does the work for all three public functions. TextFileToUtf8
 * first picks the source encoding. A leading byte-order mark is stripped, and the rest goes
 * through a UTF-8 to UTF-8 conversion so that damaged sequences are still replaced. Well-formed
 * UTF-8 holding a non-ASCII character is returned as it is. Anything else is read as CP932.
 */
#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace avn::common {
namespace {

// How many bytes a character that cannot be converted takes: a whole UTF-8
// sequence when it is well formed, so one character gives one '?'.
std::size_t Utf8SequenceLength(const char* p, std::size_t left) {
  const auto lead = static_cast<unsigned char>(*p);
  // The lead byte alone sets the length: 0xE3 gives 3, while a stray continuation byte (0x80 to
  // 0xBF) or 0xF8 and above counts as a single byte.
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  if (length > left) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// When iconv cannot open the pair, the input comes back unchanged. Output passes through a
// 1024-byte buffer that is appended after every call, so E2BIG only means the buffer must be
// drained and the loop run again.
std::string Convert(std::string_view in, const char* to, const char* from, bool fromUtf8) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 3 / 2 + 8);
  char buffer[1024];
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst);
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
      out.push_back('?');
      const std::size_t skip = fromUtf8 ? Utf8SequenceLength(src, srcLeft) : 1;
      src += skip;
      srcLeft -= skip;
      // Resets the conversion state after a skip, so the next call does not carry over a half-read
      // sequence.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  // A final call with no input lets iconv write any closing shift sequence it still holds.
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, dst);
  iconv_close(cd);
  return out;
}

// True for well-formed UTF-8 holding at least one multi-byte character.
bool IsMultiByteUtf8(std::string_view bytes) {
  bool multiByte = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned int lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      lowest = 0x10000;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    // Keeps only the lead byte's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F.
    unsigned int code = lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3Fu);
    }
    // Rejects overlong forms, surrogates and code points past the Unicode range. For example, E0
    // 80 80 decodes to 0, which is below 0x800.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    multiByte = true;
    i += length;
  }
  return multiByte;
}

}  // namespace

std::string TextFileToUtf8(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    // Damaged sequences still become '?', as with CP932.
    return Convert(bytes.substr(kByteOrderMark.size()), "UTF-8", "UTF-8", true);
  }
  // Pure ASCII gives false here, so it goes through the CP932 conversion.
  if (IsMultiByteUtf8(bytes)) return std::string(bytes);
  return Cp932ToUtf8(bytes);
}

std::string Utf8ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8", true); }

std::string Cp932ToUtf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932", false); }

}  // namespace avn::common
