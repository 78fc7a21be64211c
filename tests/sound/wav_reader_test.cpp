/*
 * Tests ParseWav and ToStereo on WAV files built byte by byte in memory. WavSpec describes a file;
 * MakeWav writes the RIFF header, an optional padded chunk, a 16-byte PCM format chunk and a data
 * chunk, using little-endian helpers. The cases cover the PCM formats that are read, a data chunk
 * that claims more bytes than it has, a set of damaged files that must each fail with a message,
 * and rate and channel conversion to stereo.
 */
#include "sound/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace avn::sound {
namespace {

// Low byte first, as every RIFF number is stored.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::vector<std::uint8_t> data;
  std::uint32_t dataSize = UINT32_MAX;  // UINT32_MAX: the real size
  bool extraChunk = false;
};

std::vector<std::uint8_t> MakeWav(const WavSpec& s) {
  std::vector<std::uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size is left at 0, and the accepted cases below still parse with it.
  Put32(b, 0);
  PutTag(b, "WAVE");
  if (s.extraChunk) {  // an odd-sized chunk with its pad byte
    PutTag(b, "LIST");
    // Size 3 plus a pad byte, so the reader must step over 4 bytes to reach the format chunk.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.tag);
  Put16(b, s.channels);
  Put32(b, s.rate);
  // Byte rate and block align come from the other fields: at 22050 Hz mono 16-bit they are 44100
  // and 2.
  Put32(b, s.rate * s.channels * s.bits / 8);
  Put16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
  Put16(b, s.bits);
  PutTag(b, "data");
  Put32(b, s.dataSize == UINT32_MAX ? static_cast<std::uint32_t>(s.data.size()) : s.dataSize);
  b.insert(b.end(), s.data.begin(), s.data.end());
  return b;
}

TEST(ParseWav, ReadsPcmFormats) {
  std::string error;
  // 8-bit unsigned mono: 128 is silence.
  auto w8 = ParseWav(MakeWav({.channels = 1, .rate = 11025, .bits = 8, .data = {128, 255, 0}}), error);
  ASSERT_TRUE(w8) << error;
  EXPECT_EQ(w8->rate, 11025);
  // 8-bit samples become (v - 128) * 256: 128 gives 0, 255 gives 127*256 and 0 gives -128*256.
  EXPECT_EQ(w8->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));

  // 16-bit stereo, after an odd chunk with padding.
  auto w16 = ParseWav(MakeWav({.channels = 2, .rate = 44100, .bits = 16,
                               .data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
                               .extraChunk = true}),
                      error);
  ASSERT_TRUE(w16) << error;
  EXPECT_EQ(w16->channels, 2);
  // The little-endian pairs read as 0x0001 = 1, 0xFFFF = -1, 0x8000 = -32768 and 0x7FFF = 32767.
  EXPECT_EQ(w16->samples, (std::vector<std::int16_t>{1, -1, -32768, 32767}));
}

TEST(ParseWav, DataPastTheEndKeepsTheWholeFrames) {
  std::string error;
  // The chunk claims 1000 bytes but holds 6; a 16-bit stereo frame is 4 bytes, so only the frame
  // (1, 2) is kept and the last 2 bytes are dropped.
  auto w = ParseWav(MakeWav({.channels = 2, .bits = 16, .data = {1, 0, 2, 0, 3, 0}, .dataSize = 1000}),
                    error);
  ASSERT_TRUE(w) << error;
  EXPECT_EQ(w->samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(ParseWav, RejectsDamagedFiles) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto badFmtSize = MakeWav({.data = {0, 0}});
  // Byte 16 is the low byte of the format chunk's size, right after "RIFF", its size, "WAVE" and
  // "fmt ".
  badFmtSize[16] = 200;  // the format chunk claims more than the file holds
  auto noData = MakeWav({.data = {}});
  // With no data bytes, cutting the last 8 bytes removes the data chunk's tag and size.
  noData.resize(noData.size() - 8);
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", std::vector<std::uint8_t>(64, 'x')},
      {"zero channels", MakeWav({.channels = 0, .data = {0, 0}})},
      {"three channels", MakeWav({.channels = 3, .data = {0, 0, 0, 0, 0, 0}})},
      {"24 bits", MakeWav({.bits = 24, .data = {0, 0, 0}})},
      {"compressed", MakeWav({.tag = 2, .data = {0, 0}})},
      {"zero rate", MakeWav({.rate = 0, .data = {0, 0}})},
      {"format chunk past the end", badFmtSize},
      {"no data chunk", noData},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWav(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ToStereo, ConvertsRateAndChannels) {
  Wave mono{.rate = 22050, .channels = 1, .samples = {0, 1000, 2000, 3000}};
  const auto out = ToStereo(mono, 44100);
  // Twice the frames, both sides equal, midpoints interpolated.
  ASSERT_EQ(out.size(), 16u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 500);
  EXPECT_EQ(out[3], 500);
  EXPECT_EQ(out[4], 1000);
  // The last frame has no later sample to blend with, so it repeats 3000.
  EXPECT_EQ(out[14], 3000);  // the last frame holds its value

  Wave stereo{.rate = 44100, .channels = 2, .samples = {1, -1, 2, -2}};
  // A stereo wave already at the target rate passes through unchanged, and an empty wave gives an
  // empty result.
  EXPECT_EQ(ToStereo(stereo, 44100), stereo.samples);
  EXPECT_TRUE(ToStereo(Wave{}, 44100).empty());
}

}  // namespace
}  // namespace avn::sound
