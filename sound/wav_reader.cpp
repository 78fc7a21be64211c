/*
 * Reads a RIFF WAVE file into 16-bit samples and resamples it to interleaved stereo. ParseWav
 * walks the chunks, accepts a PCM format chunk with one or two channels of 8 or 16 bits, and
 * converts the data chunk that follows it. ToStereo then interpolates to the output rate, and
 * LoadWavFile reads the file within the size limit and hands it to ParseWav.
 */
#include "sound/wav_reader.h"

#include <algorithm>

#include "sound/file_bytes.h"

namespace avn::sound {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened to unsigned first, so that shifting a byte of 128 or more by 24 stays
  // in range.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;
// Ten minutes at the highest rate bounds what a conversion may produce.
constexpr std::size_t kMaxFrames = 600u * kMaxRate;

}  // namespace

std::optional<Wave> ParseWav(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() > kMaxWaveFileBytes) {
    error = "file too large";
    return std::nullopt;
  }
  if (bytes.size() < 12 || !std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") ||
      !std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE")) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  bool haveFormat = false;
  std::uint16_t channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* head = bytes.data() + pos;
    // Each chunk is a four-letter id and a little-endian size, followed by its body.
    const std::size_t size = Le32(head + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = bytes.size() - body;
    if (std::equal(head, head + 4, "fmt ")) {
      if (size < 16 || size > available) {
        error = "damaged format chunk";
        return std::nullopt;
      }
      std::uint16_t tag = Le16(head + 8);
      channels = Le16(head + 10);
      rate = Le32(head + 12);
      // Offsets count from the chunk head and the body starts at 8, so the tag, channels, rate and
      // bits per sample lie at body offsets 0, 2, 4 and 14.
      bits = Le16(head + 22);
      // In the extensible form, the real tag is the first two bytes of the subformat at body
      // offset 24; it is read only when the chunk has at least 40 bytes.
      if (tag == kFormatExtensible && size >= 40) tag = Le16(head + 32);
      if (tag != kFormatPcm) {
        error = "not PCM";
        return std::nullopt;
      }
      if (channels != 1 && channels != 2) {
        error = "unsupported channel count";
        return std::nullopt;
      }
      if (bits != 8 && bits != 16) {
        error = "unsupported sample size";
        return std::nullopt;
      }
      if (rate < kMinRate || rate > kMaxRate) {
        error = "unsupported sample rate";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::equal(head, head + 4, "data")) {
      if (!haveFormat) {
        error = "data before format";
        return std::nullopt;
      }
      const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
      // A data chunk cut short keeps the whole frames that are present. frameBytes cannot be zero,
      // because the format checks allow only 1 or 2 channels and 8 or 16 bits.
      const std::size_t frames = std::min(size, available) / frameBytes;
      Wave wave;
      wave.rate = static_cast<int>(rate);
      wave.channels = channels;
      wave.samples.resize(frames * channels);
      const std::uint8_t* p = bytes.data() + body;
      for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512; 16-bit
        // samples are read as little-endian signed values.
        wave.samples[i] = bits == 8 ? static_cast<std::int16_t>((p[i] - 128) * 256)
                                    : static_cast<std::int16_t>(Le16(p + 2 * i));
      }
      return wave;
    }
    // A chunk that runs past the end of the bytes ends the walk, and then "no data chunk" is
    // reported.
    if (size > available) break;
    // A body of odd size is followed by one pad byte.
    pos = body + size + (size & 1);
  }
  error = "no data chunk";
  return std::nullopt;
}

std::vector<std::int16_t> ToStereo(const Wave& wave, int rate) {
  const std::size_t inFrames = wave.channels > 0 ? wave.samples.size() / wave.channels : 0;
  if (inFrames == 0 || wave.rate <= 0 || rate <= 0) return {};
  const std::size_t outFrames =
      std::min<std::size_t>(kMaxFrames, inFrames * static_cast<std::uint64_t>(rate) / wave.rate);
  std::vector<std::int16_t> out(outFrames * 2);
  auto sample = [&](std::size_t frame, int side) {
    // Clamped so that interpolating at the last frame reads it twice instead of reading past the
    // end; a mono wave feeds both sides from its one sample.
    const std::size_t f = std::min(frame, inFrames - 1);
    return static_cast<double>(wave.samples[f * wave.channels + (wave.channels == 2 ? side : 0)]);
  };
  const double step = static_cast<double>(wave.rate) / rate;
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Linear interpolation: from 22050 to 44100 the step is 0.5, so output frame 3 lies at t = 1.5
    // and is the mean of input frames 1 and 2.
    const double t = i * step;
    const std::size_t f = static_cast<std::size_t>(t);
    const double frac = t - f;
    for (int side = 0; side < 2; ++side) {
      const double v = sample(f, side) * (1 - frac) + sample(f + 1, side) * frac;
      out[i * 2 + side] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
  }
  return out;
}

std::optional<Wave> LoadWavFile(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, kMaxWaveFileBytes, bytes, error)) return std::nullopt;
  return ParseWav(bytes, error);
}

}  // namespace avn::sound
