// The benchmark's worst-case battle frame (bench/kit_frame.h) comes out
// byte-identical whatever the number of row bands.
#include <gtest/gtest.h>

#include "bench/kit_frame.h"
#include "kit_test_util.h"

namespace avn::kit {
namespace {

TEST(BattleFrame, SameBytesForOneTwoAndThreeBands) {
  bench::BattleFrame scene;
  bench::FakeFontRasterizer fonts;
  TextRenderer text(&fonts);
  for (bool bilinear : {true, false}) {
    Surface reference(640, 480);
    QuadBatcher one(1);
    one.setSampling(SamplingOptions{bilinear, 0.5f});
    scene.draw(reference, one, text);
    for (int bands : {2, 3}) {
      Surface frame(640, 480);
      QuadBatcher batch(bands);
      batch.setSampling(SamplingOptions{bilinear, 0.5f});
      scene.draw(frame, batch, text);
      scene.draw(frame, batch, text);
      EXPECT_TRUE(testing::SamePixels(reference, frame)) << bands << " bands, bilinear " << bilinear;
    }
  }
}

}  // namespace
}  // namespace avn::kit
