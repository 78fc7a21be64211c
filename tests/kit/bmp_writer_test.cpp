/*
 * Checks WriteBmp24 by reading each written file back into a byte vector and decoding its fields
 * with the little-endian helpers below. One test walks widths 1 to 4 over a two-row surface and
 * checks the header, the bottom-up row order, the blue-green-red byte order and the zero padding
 * that rounds each row up to four bytes. The other test expects failure for an unwritable
 * directory and for a default-constructed surface. Files are named after the process id inside the
 * gtest temp dir, and each one is removed after it is checked.
 */
#include "presentation/kit/bmp_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace avn::kit {
namespace {

// The top byte is widened to 32 bits before the shift by 24, so the shift is not done on a signed
// int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/kit_bmp_" + std::to_string(::getpid()) + "_" + name;
}

TEST(BmpWriter, WritesHeaderAndBottomUpPaddedRows) {
  // Widths 1..4 give row paddings of 1, 2, 3 and 0 bytes.
  for (int width = 1; width <= 4; ++width) {
    Surface s(width, 2);
    for (int x = 0; x < width; ++x) {
      s.setPixel(x, 0, MakePixel(0x80, 10 + x, 20 + x, 30 + x));  // top row
      s.setPixel(x, 1, MakePixel(0xFF, 40 + x, 50 + x, 60 + x));  // bottom row
    }
    const std::string path = TempPath("w.bmp");
    ASSERT_TRUE(WriteBmp24(s, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rows round up to a multiple of four bytes: width 1 gives (3 + 3) & ~3 = 4, so 1 pad byte;
    // width 4 gives (12 + 3) & ~3 = 12, so none.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    // 54 is the 14-byte file header plus the 40-byte info header, followed by the two padded rows.
    ASSERT_EQ(b.size(), 54 + 2 * rowBytes);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), static_cast<std::uint32_t>(width));
    EXPECT_EQ(Le32(b, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(Le16(b, 26), 1);
    EXPECT_EQ(Le16(b, 28), 24);
    EXPECT_EQ(Le32(b, 30), 0u);
    EXPECT_EQ(Le32(b, 34), 2 * rowBytes);
    for (int x = 0; x < width; ++x) {
      // First stored row is the bottom one, as blue, green, red.
      EXPECT_EQ(b[54 + 3 * x], 60 + x);
      EXPECT_EQ(b[54 + 3 * x + 1], 50 + x);
      EXPECT_EQ(b[54 + 3 * x + 2], 40 + x);
      EXPECT_EQ(b[54 + rowBytes + 3 * x], 30 + x);
      EXPECT_EQ(b[54 + rowBytes + 3 * x + 2], 10 + x);
    }
    // Every byte from width * 3 up to rowBytes must be zero, in both stored rows.
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad) {
      EXPECT_EQ(b[54 + pad], 0);
      EXPECT_EQ(b[54 + rowBytes + pad], 0);
    }
    std::remove(path.c_str());
  }
}

TEST(BmpWriter, FailsOnUnwritablePathOrEmptySurface) {
  EXPECT_FALSE(WriteBmp24(Surface(2, 2), "/nonexistent-dir/sub/x.bmp"));
  EXPECT_FALSE(WriteBmp24(Surface(), TempPath("empty.bmp")));
}

}  // namespace
}  // namespace avn::kit
