// The display kit on a worst-case battle frame (see kit_frame.h), with the
// flush (and the background and sprites) in 1 and in 2 row bands. The setup
// checks that both give byte-identical frames.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/kit_frame.h"

namespace {

using namespace avn::kit;

bool SameFrames() {
  static const bool same = [] {
    bench::BattleFrame scene;
    bench::FakeFontRasterizer fonts;
    TextRenderer text(&fonts);
    Surface one(640, 480), two(640, 480);
    QuadBatcher b1(1), b2(2);
    scene.draw(one, b1, text);
    scene.draw(two, b2, text);
    return std::memcmp(one.data(), two.data(), 640u * 480u * sizeof(Pixel)) == 0;
  }();
  return same;
}

void BM_BattleFrame(benchmark::State& state) {
  if (!SameFrames()) {
    state.SkipWithError("1 and 2 bands give different frames");
    return;
  }
  bench::BattleFrame scene;
  bench::FakeFontRasterizer fonts;
  TextRenderer text(&fonts);
  Surface frame(640, 480);
  QuadBatcher batch(static_cast<int>(state.range(0)));
  SamplingOptions sampling;
  sampling.bilinear = state.range(1) != 0;
  batch.setSampling(sampling);
  for (auto _ : state) {
    scene.draw(frame, batch, text);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_BattleFrame)
    ->ArgNames({"bands", "bilinear"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
