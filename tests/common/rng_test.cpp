/*
 * Checks that Rng repeats its sequence for the same seed and changes it for another, that below(n)
 * stays within 0 to n - 1 and covers that range evenly, and that below returns 0 for n of 1, 0 or
 * less.
 */
#include "common/rng.h"

#include <gtest/gtest.h>

#include <array>

namespace avn::common {
namespace {

TEST(Rng, SameSeedSameSequenceOtherSeedOtherSequence) {
  Rng a(42);
  Rng b(42);
  Rng c(43);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    const int x = a.below(1000);
    EXPECT_EQ(x, b.below(1000));
    same += x == c.below(1000) ? 1 : 0;
  }
  // Two independent draws from 1000 values match about once in 1000, so over 100 draws fewer than
  // five matches is expected.
  EXPECT_LT(same, 5);
}

TEST(Rng, BelowStaysInRangeAndCoversIt) {
  Rng rng(1);
  std::array<int, 10> counts{};
  for (int i = 0; i < 10000; ++i) {
    const int x = rng.below(10);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 10);
    ++counts[x];
  }
  for (int n : counts) {
    // 10000 draws over 10 values average 1000 each, and the bounds allow 150 either way.
    EXPECT_GT(n, 850);
    EXPECT_LT(n, 1150);
  }
}

TEST(Rng, DegenerateRanges) {
  Rng rng(5);
  EXPECT_EQ(rng.below(0), 0);
  EXPECT_EQ(rng.below(-3), 0);
  EXPECT_EQ(rng.below(1), 0);
}

}  // namespace
}  // namespace avn::common
