#include "tools/soundgen/waves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace avn::soundgen {

namespace {

constexpr double kRate = kWaveRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Signal = std::vector<double>;

// A fixed-seed xorshift, so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed | 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

Signal WhiteNoise(double seconds, std::uint32_t seed) {
  Noise n(seed);
  Signal s(Frames(seconds));
  for (double& v : s) v = n.Next();
  return s;
}

// An oscillator whose frequency follows f(t); shape 0 sine, 1 square, 2 saw, 3 triangle.
Signal Tone(double seconds, const std::function<double(double)>& freq, int shape) {
  Signal s(Frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    phase += freq(t) / kRate;
    phase -= std::floor(phase);
    switch (shape) {
      case 0: s[i] = std::sin(kTwoPi * phase); break;
      case 1: s[i] = phase < 0.5 ? 1.0 : -1.0; break;
      case 2: s[i] = 2 * phase - 1; break;
      default: s[i] = 4 * std::abs(phase - 0.5) - 1; break;
    }
  }
  return s;
}

// One-pole low-pass with a cutoff that may move: cutoff(t) in Hz.
void LowPass(Signal& s, const std::function<double(double)>& cutoff) {
  double y = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double a = 1 - std::exp(-kTwoPi * cutoff(i / kRate) / kRate);
    y += a * (s[i] - y);
    s[i] = y;
  }
}

void HighPass(Signal& s, double cutoff) {
  Signal low = s;
  LowPass(low, [cutoff](double) { return cutoff; });
  for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

// Attack then exponential decay with the given time constant.
void Envelope(Signal& s, double attack, double decay) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i / kRate;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    s[i] *= rise * std::exp(-std::max(0.0, t - attack) / decay);
  }
}

// A gentle fade over the last moments so no wave ends on a click.
void FadeTail(Signal& s, double seconds) {
  const std::size_t n = std::min(s.size(), Frames(seconds));
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / n;
}

Signal Mix(std::initializer_list<std::pair<const Signal*, double>> parts) {
  std::size_t n = 0;
  for (const auto& [s, g] : parts) n = std::max(n, s->size());
  Signal out(n, 0.0);
  for (const auto& [s, g] : parts) {
    for (std::size_t i = 0; i < s->size(); ++i) out[i] += (*s)[i] * g;
  }
  return out;
}

Signal Then(const Signal& a, double gap, const Signal& b) {
  Signal out = a;
  out.resize(a.size() + Frames(gap), 0.0);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A gun report: a noise burst through a low-pass, a short thump under it.
Signal GunShot(double length, double brightness, double thump, std::uint32_t seed) {
  Signal crack = WhiteNoise(length, seed);
  LowPass(crack, [&](double t) { return brightness * std::exp(-t * 18) + 300; });
  Envelope(crack, 0.001, length / 5);
  Signal body = Tone(length, [&](double t) { return thump * (1 + 1.5 * std::exp(-t * 40)); }, 0);
  Envelope(body, 0.002, length / 4);
  return Mix({{&crack, 1.0}, {&body, 0.7}});
}

Signal Explosion(double length, double cutoff, std::uint32_t seed) {
  Signal boom = WhiteNoise(length, seed);
  LowPass(boom, [&](double t) { return cutoff * std::exp(-t * 2.5) + 60; });
  LowPass(boom, [&](double t) { return cutoff * std::exp(-t * 2.5) + 60; });
  Envelope(boom, 0.004, length / 4);
  Signal sub = Tone(length, [](double t) { return 45 + 40 * std::exp(-t * 6); }, 0);
  Envelope(sub, 0.004, length / 5);
  return Mix({{&boom, 1.0}, {&sub, 0.8}});
}

// A short melodic figure: frequencies and their lengths, square with a soft edge.
Signal Jingle(std::initializer_list<std::pair<double, double>> notes, int shape, double decay) {
  Signal out;
  for (const auto& [freq, len] : notes) {
    Signal n = Tone(len, [freq](double) { return freq; }, shape);
    Signal octave = Tone(len, [freq](double) { return freq * 2; }, 0);
    n = Mix({{&n, 1.0}, {&octave, 0.3}});
    LowPass(n, [](double) { return 5000.0; });
    Envelope(n, 0.004, decay);
    FadeTail(n, 0.01);
    out.insert(out.end(), n.begin(), n.end());
  }
  return out;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Eight channels and the music share one output: each wave keeps well
// below full scale so that several at once still do not clip.
constexpr double kHeadroom = 0.5;

std::vector<std::int16_t> Finish(Signal s, double peak) {
  FadeTail(s, 0.02);
  double max = 0;
  for (double v : s) max = std::max(max, std::abs(v));
  const double gain = max > 0 ? kHeadroom * peak * 32767 / max : 0;
  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain, -32767.0, 32767.0)));
  }
  return out;
}

}  // namespace

std::vector<Effect> MakeEffects() {
  std::vector<Effect> e;
  auto add = [&](const char* file, Signal s, double peak) { e.push_back({file, Finish(std::move(s), peak)}); };

  // Machine guns from rifle calibre to cannon: the smaller, the brighter and shorter.
  add("wav_gun77.wav", GunShot(0.07, 9000, 220, 11), 0.55);
  add("wav_gun127.wav", GunShot(0.10, 6000, 150, 12), 0.6);
  add("wav_gun200.wav", GunShot(0.14, 3800, 105, 13), 0.7);
  add("wav_gun300.wav", GunShot(0.18, 2600, 80, 14), 0.75);
  add("wav_gun400.wav", GunShot(0.24, 1800, 62, 15), 0.8);
  {
    Signal shot = GunShot(0.35, 2400, 70, 21);
    Signal tail = WhiteNoise(0.35, 22);
    LowPass(tail, [](double) { return 500.0; });
    Envelope(tail, 0.01, 0.12);
    add("wav_cannon75.wav", Mix({{&shot, 1.0}, {&tail, 0.6}}), 0.8);
  }
  {
    Signal shot = GunShot(0.5, 1500, 48, 23);
    Signal tail = WhiteNoise(0.5, 24);
    LowPass(tail, [](double) { return 350.0; });
    Envelope(tail, 0.01, 0.18);
    add("wav_cannon200.wav", Mix({{&shot, 1.0}, {&tail, 0.8}}), 0.85);
  }
  {
    // A falling whistle, a little breath of air around it.
    Signal whistle = Tone(1.4, [](double t) { return 1800 - 700 * t; }, 0);
    Signal air = WhiteNoise(1.4, 31);
    LowPass(air, [](double t) { return 1800 - 700 * t; });
    Signal s = Mix({{&whistle, 0.8}, {&air, 0.25}});
    Envelope(s, 0.15, 3.0);
    add("wav_bombfall.wav", s, 0.5);
  }
  {
    Signal roar = WhiteNoise(0.9, 41);
    LowPass(roar, [](double t) { return 2500 + 1500 * std::sin(t * 30); });
    HighPass(roar, 200);
    Envelope(roar, 0.03, 0.4);
    Signal hiss = WhiteNoise(0.9, 42);
    HighPass(hiss, 3000);
    Envelope(hiss, 0.01, 0.15);
    add("wav_rocket.wav", Mix({{&roar, 1.0}, {&hiss, 0.4}}), 0.7);
  }
  add("wav_crush.wav", Explosion(1.3, 900, 51), 0.85);
  add("wav_bomb.wav", Explosion(1.8, 1500, 52), 0.9);
  {
    // The aircraft rolling: air rushing past, swelling and passing.
    Signal whoosh = WhiteNoise(0.7, 61);
    LowPass(whoosh, [](double t) { return 400 + 2200 * std::sin(std::numbers::pi * t / 0.7); });
    for (std::size_t i = 0; i < whoosh.size(); ++i) whoosh[i] *= std::sin(std::numbers::pi * i / whoosh.size());
    add("wav_roll.wav", whoosh, 0.55);
  }
  {
    // Wheels on the strip: a thud, a chirp of tyres, a second thud.
    Signal thud = Tone(0.25, [](double t) { return 70 + 60 * std::exp(-t * 30); }, 0);
    Envelope(thud, 0.002, 0.06);
    Signal chirp = WhiteNoise(0.15, 71);
    LowPass(chirp, [](double) { return 3000.0; });
    HighPass(chirp, 900);
    Envelope(chirp, 0.005, 0.04);
    Signal first = Mix({{&thud, 1.0}, {&chirp, 0.5}});
    add("wav_landing.wav", Then(first, 0.12, first), 0.6);
  }
  {
    // A hit: metal struck, a clank with inharmonic partials.
    Signal a = Tone(0.35, [](double) { return 523.0; }, 0);
    Signal b = Tone(0.35, [](double) { return 1287.0; }, 0);
    Signal c = Tone(0.35, [](double) { return 2113.0; }, 0);
    Signal n = WhiteNoise(0.35, 81);
    LowPass(n, [](double) { return 4000.0; });
    Envelope(n, 0.001, 0.02);
    Signal s = Mix({{&a, 0.6}, {&b, 0.4}, {&c, 0.3}});
    Envelope(s, 0.001, 0.07);
    add("wav_damage.wav", Mix({{&s, 1.0}, {&n, 0.8}}), 0.7);
  }
  {
    // A torpedo dropped: the splash, then a low motor churn.
    Signal splash = WhiteNoise(0.9, 91);
    LowPass(splash, [](double t) { return 3000 * std::exp(-t * 4) + 300; });
    Envelope(splash, 0.01, 0.18);
    Signal churn = WhiteNoise(0.9, 92);
    LowPass(churn, [](double) { return 220.0; });
    for (std::size_t i = 0; i < churn.size(); ++i) churn[i] *= 0.6 + 0.4 * std::sin(kTwoPi * 14 * i / kRate);
    Envelope(churn, 0.3, 0.6);
    add("wav_torp.wav", Mix({{&splash, 1.0}, {&churn, 1.2}}), 0.65);
  }
  {
    // A shot striking the ground: a dull thump and a spray of earth.
    Signal thump = Tone(0.25, [](double t) { return 120 * std::exp(-t * 8) + 50; }, 0);
    Envelope(thump, 0.001, 0.05);
    Signal dirt = WhiteNoise(0.25, 101);
    LowPass(dirt, [](double) { return 1500.0; });
    Envelope(dirt, 0.003, 0.06);
    add("wav_gshot.wav", Mix({{&thump, 1.0}, {&dirt, 0.7}}), 0.5);
  }
  {
    // Troops unloading: a ramp drops with a clank, boots on it.
    Signal clank = Tone(0.3, [](double) { return 310.0; }, 1);
    LowPass(clank, [](double) { return 1500.0; });
    Envelope(clank, 0.001, 0.05);
    Signal steps;
    for (int i = 0; i < 6; ++i) {
      Signal step = WhiteNoise(0.09, 110 + i);
      LowPass(step, [](double) { return 900.0; });
      Envelope(step, 0.002, 0.02);
      steps = Then(steps, 0.05 + 0.01 * (i % 2), step);
    }
    add("wav_unload.wav", Then(clank, 0.0, steps), 0.6);
  }
  {
    // A parachute opening: a snap of cloth and a billow of air.
    Signal snap = WhiteNoise(0.08, 121);
    HighPass(snap, 1200);
    Envelope(snap, 0.001, 0.02);
    Signal billow = WhiteNoise(0.8, 122);
    LowPass(billow, [](double t) { return 300 + 900 * std::exp(-t * 3); });
    Envelope(billow, 0.05, 0.3);
    add("wav_para.wav", Then(snap, 0.0, billow), 0.55);
  }
  add("wav_cursor.wav", Jingle({{Note(84), 0.045}}, 3, 0.03), 0.45);
  add("wav_select.wav", Jingle({{Note(79), 0.06}, {Note(86), 0.12}}, 1, 0.06), 0.45);
  add("wav_cancel.wav", Jingle({{Note(74), 0.06}, {Note(67), 0.12}}, 1, 0.06), 0.45);
  {
    // An engine starting: the starter whine, coughs, then a steady radial rumble.
    const double len = 2.2;
    Signal rumble = Tone(len, [](double t) { return t < 0.6 ? 12 + 20 * t : 24 + 6 * std::min(1.0, t - 0.6); }, 1);
    LowPass(rumble, [](double) { return 500.0; });
    Signal noise = WhiteNoise(len, 131);
    LowPass(noise, [](double) { return 700.0; });
    for (std::size_t i = 0; i < rumble.size(); ++i) {
      const double t = i / kRate;
      const double level = t < 0.6 ? 0.3 * (0.5 + 0.5 * std::sin(kTwoPi * 4 * t)) : std::min(1.0, 0.5 + t - 0.6);
      rumble[i] = (rumble[i] * 0.7 + noise[i] * 0.5) * level;
    }
    Signal whine = Tone(0.7, [](double t) { return 300 + 500 * t; }, 2);
    LowPass(whine, [](double) { return 2000.0; });
    Envelope(whine, 0.05, 0.3);
    Signal s = Mix({{&rumble, 1.0}, {&whine, 0.3}});
    const std::size_t fade = Frames(0.5);
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    add("wav_engine.wav", s, 0.75);
  }
  // Mission success: a rising major fanfare; failure: a falling minor figure.
  add("wav_succ.wav",
      Jingle({{Note(67), 0.14}, {Note(72), 0.14}, {Note(76), 0.14}, {Note(79), 0.5}}, 1, 0.25), 0.55);
  add("wav_fail.wav",
      Jingle({{Note(70), 0.22}, {Note(66), 0.22}, {Note(63), 0.22}, {Note(58), 0.7}}, 2, 0.35), 0.55);
  add("wav_ok.wav", Jingle({{Note(81), 0.05}, {Note(88), 0.15}}, 3, 0.08), 0.45);
  return e;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<std::uint8_t> b;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * 2), 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return b;
}

}  // namespace avn::soundgen
