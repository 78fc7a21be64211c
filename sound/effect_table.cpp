/*
 * Maps effect slot numbers to sound file names, and turns a play request's volume option and pan
 * into a channel choice and per-side linear gains. Levels stay in hundredths of a decibel until
 * DbToGain converts them, so attenuations combine by adding.
 */
#include "sound/effect_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace avn::sound {

namespace {

// Indexed by slot number, and sized by kEffectSlots. An empty entry has no file.
constexpr std::array<std::string_view, kEffectSlots> kFiles = {
    "wav\\wav_gun77.wav",     // 0
    "wav\\wav_gun127.wav",    // 1
    "wav\\wav_gun200.wav",    // 2
    "wav\\wav_gun300.wav",    // 3
    "wav\\wav_gun400.wav",    // 4
    "",                       // 5
    "wav\\wav_cannon75.wav",  // 6
    "",                       // 7
    "wav\\wav_cannon200.wav", // 8
    "",                       // 9
    "wav\\wav_bombfall.wav",  // 10
    "wav\\wav_rocket.wav",    // 11
    "wav\\wav_crush.wav",     // 12
    "wav\\wav_bomb.wav",      // 13
    "wav\\wav_roll.wav",      // 14
    "wav\\wav_landing.wav",   // 15
    "wav\\wav_damage.wav",    // 16
    "wav\\wav_torp.wav",      // 17
    "wav\\wav_gshot.wav",     // 18
    "wav\\wav_unload.wav",    // 19
    "wav\\wav_para.wav",      // 20
    "", "", "", "", "", "", "", "", "",  // 21-29
    "wav\\wav_cursor.wav",    // 30
    "wav\\wav_select.wav",    // 31
    "wav\\wav_cancel.wav",    // 32
    "",                       // 33
    "",                       // 34
    "wav\\wav_engine.wav",    // 35
    "",                       // 36
    "wav\\wav_succ.wav",      // 37
    "wav\\wav_fail.wav",      // 38
    "wav\\wav_ok.wav",        // 39
};

}  // namespace

std::string_view EffectFileName(int slot) {
  if (slot < 0 || slot >= kEffectSlots) return {};
  return kFiles[static_cast<std::size_t>(slot)];
}

int ChooseChannel(const std::array<ChannelState, kEffectChannels>& channels, int pan, bool noSteal) {
  const int distance = std::abs(pan);
  // Channels are scanned in index order, so an earlier idle or stealable channel wins. With pan
  // 300, channel 0 playing at -200 and channel 1 playing at 500, channel 1 is stolen.
  for (int i = 0; i < kEffectChannels; ++i) {
    const ChannelState& c = channels[static_cast<std::size_t>(i)];
    if (!c.playing) return i;
    if (!noSteal && std::abs(c.pan) > distance) return i;
  }
  return -1;
}

int EffectVolume(int seVol, bool quiet) {
  // Wide arithmetic: the option is used as read, however large.
  const long long v = static_cast<long long>(seVol) * 400 - 1000 - (quiet ? 1200 : 0);
  // For example, SeVol 2 gives 800 - 1000 = -200, or -1400 when quiet. SeVol 3 or more, when not
  // quiet, clamps to full volume.
  return static_cast<int>(std::clamp<long long>(v, kSilentDb, 0));
}

double DbToGain(int hundredthsDb) {
  if (hundredthsDb <= kSilentDb) return 0.0;
  if (hundredthsDb >= 0) return 1.0;
  // The gain is 10^(dB/20) with dB = hundredths/100, so -2000 gives 0.1 and -600 about 0.5.
  return std::pow(10.0, hundredthsDb / 2000.0);
}

StereoGain ChannelGains(int volume, int pan) {
  // Pans beyond the silent level behave as fully to one side, and the
  // attenuations add in decibels before the clamp to silence.
  const int p = std::clamp(pan, kSilentDb, -kSilentDb);
  const int v = std::clamp(volume, kSilentDb, 0);
  return {DbToGain(v - std::max(p, 0)), DbToGain(v + std::min(p, 0))};
}

}  // namespace avn::sound
