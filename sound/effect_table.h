// The effect table and the rules that turn a play request into a channel,
// a volume and a pan. Volumes and pans are in hundredths of a decibel the
// DirectSound way: 0 is full, -10000 silent; a positive pan quietens the
// left side, a negative pan the right.
#pragma once

#include <array>
#include <string_view>

namespace avn::sound {

inline constexpr int kEffectSlots = 40;
inline constexpr int kEffectChannels = 8;
inline constexpr int kSilentDb = -10000;

// The file of a slot as the game names it ("wav\wav_gun77.wav"), empty for
// the slots that stay empty and for numbers outside the table.
std::string_view EffectFileName(int slot);

// What a channel scan needs to know of one channel.
struct ChannelState {
  bool playing = false;
  int pan = 0;
};

// The first channel that is idle or, unless noSteal, plays a sound panned
// farther from the centre than |pan|; -1 when none qualifies.
int ChooseChannel(const std::array<ChannelState, kEffectChannels>& channels, int pan, bool noSteal);

// The effect volume for "SeVol" (callers skip playing when it is 0 or less).
int EffectVolume(int seVol, bool quiet);

// A level in hundredths of a decibel as a linear gain 0..1.
double DbToGain(int hundredthsDb);

struct StereoGain {
  double left = 0;
  double right = 0;
};

// Volume and pan together as the two sides' linear gains.
StereoGain ChannelGains(int volume, int pan);

}  // namespace avn::sound
