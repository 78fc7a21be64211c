/*
 * Tests the pure helpers of the sound effect table: choosing one of kEffectChannels channels for a
 * new effect, turning the effect volume setting into an attenuation, turning attenuation and pan
 * into left and right gains, and mapping slot numbers to wave file names. Each test runs a list of
 * cases against the expected result.
 */
#include "sound/effect_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace avn::sound {
namespace {

// Marks every channel busy at the given pan; the cases give eight pans.
std::array<ChannelState, kEffectChannels> AllPlaying(std::array<int, kEffectChannels> pans) {
  std::array<ChannelState, kEffectChannels> channels;
  for (std::size_t i = 0; i < channels.size(); ++i) channels[i] = {true, pans[i]};
  return channels;
}

TEST(ChooseChannel, FollowsTheScanOrderAndTheStealRule) {
  struct Case {
    const char* what;
    std::array<ChannelState, kEffectChannels> channels;
    int pan;
    bool noSteal;
    int expected;
  };
  // One channel is idle and all the others are busy at pan 0.
  auto withIdle = [](int idle) {
    auto c = AllPlaying({0, 0, 0, 0, 0, 0, 0, 0});
    c[static_cast<std::size_t>(idle)].playing = false;
    return c;
  };
  // Distance is the absolute pan: with pan 200 and busy pans 0, 100 and -800, channel 2 at 800 is
  // the first farther away, so it is stolen. The scan runs in order, so a farther busy channel
  // before an idle one is taken first, and a no-steal sound only ever takes an idle channel.
  const Case cases[] = {
      {"all idle: the first", {}, 500, false, 0},
      {"first idle channel", withIdle(5), 0, false, 5},
      {"idle channel also for no-steal", withIdle(3), 9000, true, 3},
      {"eight busy, a nearer sound steals the first farther",
       AllPlaying({0, 100, -800, 300, 900, 0, 0, 0}), 200, false, 2},
      {"pan sign does not matter", AllPlaying({0, 100, 200, -300, 0, 0, 0, 0}), -250, false, 3},
      {"an equal distance is not farther", AllPlaying({400, -400, 400, 400, 400, 400, 400, 400}),
       -400, false, -1},
      {"eight busy and none farther: dropped", AllPlaying({0, 0, 0, 0, 0, 0, 0, 0}), 10, false, -1},
      {"no-steal is dropped when all are busy",
       AllPlaying({5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}), 0, true, -1},
      {"idle after a farther busy one: the farther is taken first",
       [] {
         auto c = AllPlaying({900, 0, 0, 0, 0, 0, 0, 0});
         c[4].playing = false;
         return c;
       }(),
       100, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseChannel(c.channels, c.pan, c.noSteal), c.expected) << c.what;
  }
}

TEST(EffectVolume, FollowsSeVolAndQuiet) {
  struct Case {
    int seVol;
    bool quiet;
    int expected;
  };
  // Each step of seVol adds 400 to a base of -1000, or -2200 when quiet, with the result held at 0
  // at most: 3 gives 0 rather than 200, and 7 or a huge value gives 0 in both modes.
  const Case cases[] = {
      {0, false, -1000}, {1, false, -600}, {2, false, -200}, {3, false, 0},
      {0, true, -2200},  {1, true, -1800}, {2, true, -1400}, {3, true, -1000},
      {7, false, 0},     {7, true, 0},     {2'000'000'000, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EffectVolume(c.seVol, c.quiet), c.expected) << c.seVol << " quiet " << c.quiet;
  }
}

TEST(ChannelGains, ConvertDecibelsAndPan) {
  // Values are hundredths of a decibel and gain is 10^(value / 2000), so -2000 is -20 dB, a gain
  // of 0.1.
  const StereoGain full = ChannelGains(0, 0);
  EXPECT_DOUBLE_EQ(full.left, 1.0);
  EXPECT_DOUBLE_EQ(full.right, 1.0);

  const StereoGain quiet = ChannelGains(-2000, 0);  // -20 dB
  EXPECT_NEAR(quiet.left, 0.1, 1e-12);
  EXPECT_NEAR(quiet.right, 0.1, 1e-12);

  // A source to the right quietens the left side only, and the other way.
  const StereoGain right = ChannelGains(-600, 600);
  // A pan of 600 is taken from the left only: -600 - 600 = -1200 on the left, while the right
  // stays at -600.
  EXPECT_NEAR(right.left, std::pow(10.0, -1200 / 2000.0), 1e-12);
  EXPECT_NEAR(right.right, std::pow(10.0, -600 / 2000.0), 1e-12);
  const StereoGain left = ChannelGains(0, -2000);
  EXPECT_NEAR(left.left, 1.0, 1e-12);
  EXPECT_NEAR(left.right, 0.1, 1e-12);

  // Far off screen one side is silent; silence stays silent.
  EXPECT_EQ(ChannelGains(0, 25000).left, 0.0);
  EXPECT_EQ(ChannelGains(0, -25000).right, 0.0);
  // -10000 gives exactly 0 rather than 10^-5.
  EXPECT_EQ(ChannelGains(-10000, 0).left, 0.0);
  // -9000 - 3000 = -12000 on the left, past -10000, which also gives exactly 0.
  EXPECT_EQ(ChannelGains(-9000, 3000).left, 0.0);
}

TEST(EffectFileName, ListsTheTableAndLeavesGapsEmpty) {
  // Names keep the backslash as their path separator.
  EXPECT_EQ(EffectFileName(0), "wav\\wav_gun77.wav");
  EXPECT_EQ(EffectFileName(8), "wav\\wav_cannon200.wav");
  EXPECT_EQ(EffectFileName(39), "wav\\wav_ok.wav");
  int filled = 0;
  // 25 of the kEffectSlots slots have names; gaps and the slots -1 and 40, which lie out of range,
  // give an empty name.
  for (int slot = 0; slot < kEffectSlots; ++slot) filled += !EffectFileName(slot).empty();
  EXPECT_EQ(filled, 25);
  for (int slot : {5, 7, 9, 21, 29, 33, 34, 36, -1, 40}) EXPECT_TRUE(EffectFileName(slot).empty()) << slot;
}

}  // namespace
}  // namespace avn::sound
