// The game's random generator: one per purpose (the simulation's, the
// cosmetic one), seeded once, never a global source.
#pragma once

#include <cstdint>

namespace avn::common {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) { reseed(seed); }

  void reseed(std::uint64_t seed) {
    state_ = seed;
    // Warm up so that small seeds still give well-mixed first draws.
    next();
    next();
  }

  // splitmix64: tiny state, good statistics, identical on every machine.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A uniform integer in 0..n-1 (0 when n <= 0), without modulo bias.
  int below(int n) {
    if (n <= 0) return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t r;
    do {
      r = next();
    } while (r >= limit);
    return static_cast<int>(r % range);
  }

  std::uint64_t state() const { return state_; }
  // Goes back to a state() taken earlier: a replay resumes the sequence
  // where its battle found it.
  void restore(std::uint64_t state) { state_ = state; }

 private:
  std::uint64_t state_ = 0;
};

// The cosmetic generator's seed for the seed of a run: a sequence of its
// own, taken without a draw from the simulation's generator, so that
// drawing more or less never moves the battle's numbers.
constexpr std::uint64_t CosmeticSeed(std::uint64_t seed) { return seed ^ 0x5DEECE66Dull; }

}  // namespace avn::common
