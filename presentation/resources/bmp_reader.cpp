/*
 * Decodes an uncompressed bitmap held in memory into an opaque Surface. ReadBmp checks the file
 * and info headers, then picks one bit mask per channel: fixed masks for plain 16- and 32-bit
 * pixels, or the three stored after a plain info header. For 8-bit pictures it builds a palette.
 * It checks that every padded row lies inside the bytes before converting any pixel, and it flips
 * bottom-up files so that row 0 is the top. On failure it writes a reason into error and leaves
 * out untouched.
 */
#include "presentation/resources/bmp_reader.h"

#include <algorithm>
#include <bit>

namespace avn::resources {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Little-endian reads; the caller must make sure 2 or 4 bytes remain at p.
std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// One colour channel of a bit-field mask, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;  // the channel's largest value

  // shift is the lowest set bit and bits is the run of ones above it, so 0x03E0 gives shift 5,
  // bits 5 and max 31; a mask with gaps keeps only its lowest run.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    const int bits = std::countr_one(mask >> shift);
    max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  }
  // Scales with rounding to nearest: with max 31, a raw 16 gives (16 * 255 + 15) / 31 = 132. The
  // min caps values from mask bits above the run, and the 64-bit product keeps c * 255 from
  // overflowing when max is large.
  std::uint32_t operator()(std::uint32_t v) const {
    if (max == 0) return 0;
    const std::uint64_t c = std::min<std::uint64_t>((v & mask) >> shift, max);
    return static_cast<std::uint32_t>((c * 255 + max / 2) / max);
  }
};

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

}  // namespace

bool ReadBmp(std::span<const std::uint8_t> bytes, kit::Surface& out, std::string& error) {
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (size < kFileHeaderSize + kInfoHeaderSize || b[0] != 'B' || b[1] != 'M') {
    return Fail(error, "not a bitmap");
  }
  const std::uint32_t pixelOffset = Le32(b + 10);
  const std::uint8_t* info = b + kFileHeaderSize;
  const std::uint32_t infoSize = Le32(info);
  // Bounding infoSize by the bytes after the file header keeps the palette offset computed from it
  // within size.
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) {
    return Fail(error, "bad info header size");
  }
  // The fields are signed 32-bit values widened to 64 bits, so negating the most negative height
  // cannot overflow.
  const std::int64_t width = static_cast<std::int32_t>(Le32(info + 4));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Le32(info + 8));
  const std::uint32_t planes = Le16(info + 12);
  const std::uint32_t bits = Le16(info + 14);
  const std::uint32_t compression = Le32(info + 16);
  const std::uint32_t coloursUsed = Le32(info + 32);

  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide || planes != 1) {
    return Fail(error, "bad picture size");
  }
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return Fail(error, "unsupported depth");

  std::uint32_t masks[3] = {0, 0, 0};
  // Plain 16-bit pixels are 5-5-5 and plain 32-bit pixels 8-8-8; 8- and 24-bit pixels use no
  // masks, and their Channels stay at zero.
  if (compression == kBiRgb) {
    if (bits == 16) {
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
    } else if (bits == 32) {
      masks[0] = 0x00FF0000;
      masks[1] = 0x0000FF00;
      masks[2] = 0x000000FF;
    }
  } else if (compression == kBiBitfields && (bits == 16 || bits == 32)) {
    // The masks follow a plain info header, or lie inside a longer one.
    const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
    if (size < at + 12) return Fail(error, "masks past the end");
    for (int i = 0; i < 3; ++i) masks[i] = Le32(b + at + 4 * i);
  } else {
    return Fail(error, "compressed bitmap");
  }

  kit::Pixel palette[256];
  if (bits == 8) {
    // coloursUsed 0 means a full palette. Entries are stored blue, green, red, then a spare byte.
    // Entries past count become opaque black, so any pixel byte indexes a defined colour.
    const std::uint32_t count = coloursUsed == 0 ? 256 : coloursUsed;
    if (count > 256) return Fail(error, "bad palette size");
    const std::size_t at = kFileHeaderSize + infoSize;
    if (at + 4 * std::size_t(count) > size) return Fail(error, "palette past the end");
    for (std::uint32_t i = 0; i < 256; ++i) {
      palette[i] = i < count ? kit::MakePixel(255, b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i])
                             : kit::MakePixel(255, 0, 0, 0);
    }
  }

  // Rows are padded to a multiple of 4 bytes: three 24-bit pixels are 72 bits, so (72 + 31) / 32 *
  // 4 = 12 bytes. The arithmetic is 64-bit, so width * bits * height cannot wrap.
  const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
  // pixelOffset is checked first so that size - pixelOffset cannot wrap below zero.
  if (pixelOffset > size || stride * std::uint64_t(height) > size - pixelOffset) {
    return Fail(error, "pixels past the end");
  }

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  kit::Surface picture(static_cast<int>(width), static_cast<int>(height));
  for (std::int64_t y = 0; y < height; ++y) {
    // Bottom-up files store the picture's last row first.
    const std::int64_t fileRow = topDown ? y : height - 1 - y;
    const std::uint8_t* src = b + pixelOffset + stride * std::uint64_t(fileRow);
    kit::Pixel* dst = picture.row(static_cast<int>(y));
    for (std::int64_t x = 0; x < width; ++x) {
      switch (bits) {
        case 8:
          dst[x] = palette[src[x]];
          break;
        case 24: {
          const std::uint8_t* p = src + 3 * x;
          dst[x] = kit::MakePixel(255, p[2], p[1], p[0]);
          break;
        }
        default: {
          const std::uint32_t v = bits == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
          dst[x] = kit::MakePixel(255, int(red(v)), int(green(v)), int(blue(v)));
          break;
        }
      }
    }
  }
  // out is only replaced here, after every check has passed.
  out = std::move(picture);
  error.clear();
  return true;
}

}  // namespace avn::resources
