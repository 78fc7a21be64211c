// Renders each tune of the program folder through the built-in synthesiser
// to OUT/NAME.wav (one pass of the loop and the start of the next) and
// prints its peak and RMS level, so the music can be checked without
// listening.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_write.h"
#include "sound/file_player.h"
#include "sound/fluidsynth/fluid_synth_device.h"
#include "sound/tune_choice.h"

namespace {

constexpr int kRate = 44100;

// A 44-byte header for 16-bit PCM, two channels at kRate, then the interleaved samples; put writes
// each value little-endian, low byte first.
std::string EncodeStereoWav(const std::vector<std::int16_t>& samples) {
  std::string b;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  // The data size in bytes: two bytes per sample, with samples already counting both channels.
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  b += "RIFF";
  put(36 + data, 4);
  b += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(kRate, 4);
  // Byte rate: kRate frames times 2 channels times 2 bytes; block align below is 4 for the same
  // reason.
  put(kRate * 4, 4);
  put(4, 2);
  put(16, 2);
  b += "data";
  put(data, 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return b;
}

// Level relative to 32768 full scale; zero gives -999 in place of minus infinity so the printout
// stays numeric.
double Db(double level) { return level > 0 ? 20 * std::log10(level / 32768.0) : -999; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: music_preview PROGRAM_FOLDER OUT_FOLDER [SOUNDFONT]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::string out = argv[2];
  // Without a third argument a default sound font is searched for.
  const std::string soundFont =
      argc > 3 ? argv[3] : avn::sound::FindSoundFont(avn::sound::DefaultSoundFonts());
  std::filesystem::create_directories(out);
  int failures = 0;
  for (const auto name : avn::sound::kTuneNames) {
    std::string error;
    // The tune is loaded here only for its length and to report a load error; the player loads it
    // again by name.
    const auto song = avn::sound::LoadMidiFile(folder + std::string(name) + ".mid", error);
    // A fresh synthesiser per tune, moved into that tune's player.
    auto synth = avn::sound::OpenFluidSynth(kRate, soundFont, error);
    if (!song || !synth) {
      std::fprintf(stderr, "%s: %s\n", std::string(name).c_str(), error.c_str());
      ++failures;
      continue;
    }
    avn::sound::FilePlayerMusic player(folder, kRate, std::move(synth));
    player.Load(std::string(name));
    avn::common::LocalText unplayable;
    player.Start(unplayable);
    // The tune's length plus 3 s, so the start of the next loop pass is heard; e.g. 60 s gives 63
    // x 44100 = 2,778,300 frames.
    const auto frames = static_cast<std::size_t>((song->lengthMicros + 3'000'000) * kRate / 1'000'000);
    std::vector<std::int16_t> samples(frames * 2);
    // Renders in blocks of 1024 frames, the last block shorter; done counts frames, so the buffer
    // offset is doubled for stereo.
    for (std::size_t done = 0; done < frames; done += 1024) {
      player.Render(samples.data() + done * 2, static_cast<int>(std::min<std::size_t>(1024, frames - done)));
    }
    double peak = 0, sum = 0;
    std::size_t clipped = 0;
    for (std::int16_t s : samples) {
      peak = std::max(peak, std::abs(static_cast<double>(s)));
      sum += static_cast<double>(s) * s;
      // Samples at either 16-bit extreme are counted as clipped.
      clipped += s == 32767 || s == -32768;
    }
    // max with 1 keeps an empty render from dividing by zero.
    const double rms = std::sqrt(sum / std::max<std::size_t>(1, samples.size()));
    std::printf("%-8s %6.1f s  peak %6.1f dBFS  rms %6.1f dBFS  clipped samples %zu\n",
                std::string(name).c_str(), song->lengthMicros / 1e6, Db(peak), Db(rms), clipped);
    if (!avn::common::WriteFileAtomically(out + "/" + std::string(name) + ".wav", EncodeStereoWav(samples))) {
      std::fprintf(stderr, "cannot write %s\n", (out + "/" + std::string(name) + ".wav").c_str());
      ++failures;
    }
    // A tune also fails if it clips or its RMS is below 8, about -72 dBFS, that is, nearly silent.
    if (clipped > 0 || rms < 8) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
