/*
 * Serialises a surface as an uncompressed 24-bit BMP, building the 54-byte header and the padded,
 * bottom-up pixel rows in memory. The whole buffer is then written to the path in one call.
 */
#include "presentation/kit/bmp_writer.h"

#include <cstdint>
#include <vector>

#include "common/file_write.h"

namespace avn::kit {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp24(const Surface& surface, const std::string& path) {
  if (surface.empty()) return false;
  const std::uint32_t width = static_cast<std::uint32_t>(surface.width());
  const std::uint32_t height = static_cast<std::uint32_t>(surface.height());
  // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const std::uint32_t rowBytes = (width * 3u + 3u) & ~3u;
  const std::uint64_t imageBytes64 = static_cast<std::uint64_t>(rowBytes) * height;
  // The total file size must fit the header's 32-bit size field, so larger images return false.
  if (imageBytes64 + 54u > 0xFFFFFFFFull) return false;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(imageBytes64);

  std::vector<std::uint8_t> out;
  out.reserve(54u + imageBytes);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54u + imageBytes);  // file size
  Put32(out, 0);                 // reserved
  Put32(out, 54u);               // offset of the pixels
  // BITMAPINFOHEADER
  Put32(out, 40u);
  Put32(out, width);
  Put32(out, height);  // positive: bottom-up
  Put16(out, 1);       // planes
  Put16(out, 24);      // bits per pixel
  Put32(out, 0);       // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // Rows go out last to first because the positive height in the header means bottom-up storage;
  // the zero bytes after each row fill it to rowBytes.
  for (int y = surface.height() - 1; y >= 0; --y) {
    const Pixel* row = surface.row(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      out.push_back(static_cast<std::uint8_t>(row[x]));        // blue
      out.push_back(static_cast<std::uint8_t>(row[x] >> 8));   // green
      out.push_back(static_cast<std::uint8_t>(row[x] >> 16));  // red
    }
    for (std::uint32_t pad = width * 3u; pad < rowBytes; ++pad) out.push_back(0);
  }

  // The result is whether this atomic write succeeds.
  return common::WriteFileAtomically(
      path, {reinterpret_cast<const char*>(out.data()), out.size()});
}

}  // namespace avn::kit
