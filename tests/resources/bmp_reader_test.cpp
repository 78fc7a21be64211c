/*
 * Checks ReadBmp on bitmaps built in memory by MakeBmp and on one written by kit::WriteBmp24. A 5
 * x 3 gradient is read at every depth and bitfield layout, in both row orders. Smaller tests cover
 * how 5-bit channels scale, palette indices past the table, and a list of damaged headers, each of
 * which must fail with a message and leave the output surface as it was.
 */
#include "presentation/resources/bmp_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "presentation/kit/bmp_writer.h"
#include "tests/resources/bmp_bytes.h"

namespace avn::resources {
namespace {

using testing::BmpSpec;
using testing::MakeBmp;
using Bytes = std::vector<std::uint8_t>;

// Alpha 255 comes first, matching the reader's output, whose top byte is checked to be 255.
kit::Pixel Rgb(int r, int g, int b) { return kit::MakePixel(255, r, g, b); }

// A 5 x 3 picture (odd width, so rows are padded) whose pixel (x, y) is
// colour (40 x, 80 y, 0) in every format, or as near as the format can hold.
BmpSpec Gradient(int bits, bool topDown, bool bitfields = false) {
  BmpSpec s;
  s.bits = bits;
  s.width = 5;
  s.height = 3;
  s.topDown = topDown;
  s.bitfields = bitfields;
  switch (bits) {
    case 8:
      for (int y = 0; y < 3; ++y) {
        // One palette entry for each pixel, in row order, so index 5 y + x names pixel (x, y); for
        // example (2, 1) is index 7, colour (80, 80, 0).
        for (int x = 0; x < 5; ++x) s.palette.push_back(std::uint32_t(40 * x) << 16 | std::uint32_t(80 * y) << 8);
      }
      s.value = [](int x, int y) { return std::uint32_t(5 * y + x); };
      break;
    case 16:
      if (bitfields) {  // 5-6-5
        s.masks[0] = 0xF800;
        s.masks[1] = 0x07E0;
        s.masks[2] = 0x001F;
        // Red 40 x keeps its top five bits at bit 11 and green 80 y its top six bits at bit 5; for
        // x = 4, 160 >> 3 = 20 is stored.
        s.value = [](int x, int y) { return std::uint32_t((40 * x) >> 3) << 11 | std::uint32_t((80 * y) >> 2) << 5; };
      } else {  // 5-5-5
        // Both channels keep their top five bits, red at bit 10 and green at bit 5, the 5-5-5
        // layout read when no masks are given.
        s.value = [](int x, int y) { return std::uint32_t((40 * x) >> 3) << 10 | std::uint32_t((80 * y) >> 3) << 5; };
      }
      break;
    case 24:
      s.value = [](int x, int y) { return std::uint32_t(40 * x) << 16 | std::uint32_t(80 * y) << 8; };
      break;
    case 32:
      if (bitfields) {  // red in the low byte, alpha byte ignored
        s.masks[0] = 0x000000FF;
        s.masks[1] = 0x0000FF00;
        s.masks[2] = 0x00FF0000;
        // The masks put red in the low byte, so 40 x goes there and 80 y in the next byte; 0x12
        // sits outside all three masks and must reach no channel.
        s.value = [](int x, int y) { return 0x12000000u | std::uint32_t(80 * y) << 8 | std::uint32_t(40 * x); };
      } else {
        // The top byte 0x34 fills the spare byte; the checks below still expect alpha 255.
        s.value = [](int x, int y) { return 0x34000000u | std::uint32_t(40 * x) << 16 | std::uint32_t(80 * y) << 8; };
      }
      break;
  }
  return s;
}

TEST(BmpReader, ReadsEveryDepthBothWaysUp) {
  struct Case {
    int bits;
    bool bitfields;
    int tolerance;  // 5- and 6-bit channels lose the low bits
  };
  for (const Case c : {Case{8, false, 0}, Case{16, false, 8}, Case{16, true, 8}, Case{24, false, 0},
                       Case{32, false, 0}, Case{32, true, 0}}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.bits << " bits" << (c.bitfields ? " bitfields" : "")
                                        << (topDown ? " top-down" : " bottom-up"));
      kit::Surface s;
      std::string error;
      ASSERT_TRUE(ReadBmp(MakeBmp(Gradient(c.bits, topDown, c.bitfields)), s, error)) << error;
      ASSERT_EQ(s.width(), 5);
      ASSERT_EQ(s.height(), 3);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
          const kit::Pixel p = s.pixel(x, y);
          // Alpha is always 255, whatever the stored top byte was.
          EXPECT_EQ(p >> 24, 255u) << x << "," << y;
          EXPECT_NEAR(int((p >> 16) & 255), 40 * x, c.tolerance) << x << "," << y;
          EXPECT_NEAR(int((p >> 8) & 255), 80 * y, c.tolerance) << x << "," << y;
          EXPECT_EQ(p & 255, 0u) << x << "," << y;
        }
      }
    }
  }
}

TEST(BmpReader, FullChannelsScaleToWhite) {
  BmpSpec s;
  s.bits = 16;
  // 0x7FFF sets all three 5-bit fields to 31, which must read as 255; shifting 31 left by three
  // would give only 248.
  s.value = [](int, int) { return 0x7FFFu; };
  kit::Surface out;
  std::string error;
  ASSERT_TRUE(ReadBmp(MakeBmp(s), out, error));
  EXPECT_EQ(out.pixel(0, 0), Rgb(255, 255, 255));
}

TEST(BmpReader, ReadsWhatTheKitWrites) {
  kit::Surface picture(3, 2);
  picture.setPixel(0, 0, Rgb(1, 2, 3));
  picture.setPixel(2, 1, Rgb(250, 128, 7));
  // The process id keeps concurrent runs from writing the same file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("avn_bmp_reader_test_" + std::to_string(::getpid()) + ".bmp"))
                               .string();
  ASSERT_TRUE(kit::WriteBmp24(picture, path));
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before any assertion, so a failing read leaves no file behind.
  std::filesystem::remove(path);
  kit::Surface s;
  std::string error;
  ASSERT_TRUE(ReadBmp(bytes, s, error)) << error;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
  }
}

TEST(BmpReader, PaletteIndicesPastTheTableAreBlack) {
  BmpSpec s;
  s.bits = 8;
  s.width = 2;
  s.palette = {0xFFFFFF};
  // Pixel 0 uses index 0, the one white entry; pixel 1 uses index 200, past the one-entry table.
  s.value = [](int x, int) { return std::uint32_t(x * 200); };
  kit::Surface out;
  std::string error;
  ASSERT_TRUE(ReadBmp(MakeBmp(s), out, error));
  EXPECT_EQ(out.pixel(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(out.pixel(1, 0), Rgb(0, 0, 0));
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpReader, RefusesDamagedBitmaps) {
  const Bytes good24 = MakeBmp(Gradient(24, false));
  const Bytes good8 = MakeBmp(Gradient(8, false));
  // Takes the bitmap by value, so each case patches its own copy of the good one.
  auto with = [](Bytes b, std::size_t at, std::uint32_t v) {
    Put32(b, at, v);
    return b;
  };
  // Offsets: 2 file size, 10 pixel offset, 14 info size, 18 width, 22
  // height, 26 planes and bits, 30 compression, 46 colours used.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"file header only", Bytes(good24.begin(), good24.begin() + 14)},
      {"info header cut short", Bytes(good24.begin(), good24.begin() + 40)},
      {"wrong magic", with(good24, 0, 0x4D42 ^ 0x0100)},
      {"info header size below 40", with(good24, 14, 12)},
      {"info header size past the end", with(good24, 14, 0x7FFFFFFF)},
      {"zero width", with(good24, 18, 0)},
      {"negative width", with(good24, 18, 0xFFFFFFFB)},
      {"zero height", with(good24, 22, 0)},
      {"most negative height", with(good24, 22, 0x80000000)},
      {"width times height overflowing", with(with(good24, 18, 0x10000), 22, 0x10000)},
      {"huge width", with(good24, 18, 0x7FFFFFFF)},
      {"two planes", with(good24, 26, 0x00180002)},
      {"four bits a pixel", with(good24, 26, 0x00040001)},
      {"run-length compressed", with(good24, 30, 1)},
      {"bitfields on 24 bits", with(good24, 30, 3)},
      {"pixels cut short", Bytes(good24.begin(), good24.end() - 1)},
      {"pixel offset past the end", with(good24, 10, 0xFFFFFFF0)},
      {"more than 256 colours", with(good8, 46, 257)},
      {"palette past the end", Bytes(good8.begin(), good8.begin() + 54 + 20)},
      {"masks past the end", [&] {
         // Only the 54 header bytes remain, set to 32 bits with compression 3, so the 12 mask
         // bytes that must follow are absent.
         Bytes b = good24;
         b.resize(54);
         Put32(b, 26, 0x00200001);
         Put32(b, 30, 3);
         return b;
       }()},
  };
  for (const auto& [what, bytes] : cases) {
    // A 7 x 7 surface shows whether a refused read changed the output.
    kit::Surface out(7, 7);
    std::string error;
    EXPECT_FALSE(ReadBmp(bytes, out, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(out.width(), 7) << what << ": the surface is left as it was";
  }
}

}  // namespace
}  // namespace avn::resources
