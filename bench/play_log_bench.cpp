// The play log read at start-up: one section per mission ever played,
// which over years of user missions may come to tens of thousands. Parsing
// it and reading every section back must take time in proportion to the
// file (40,000 sections well under a second).
#include <benchmark/benchmark.h>

#include <string>

#include "settings/play_log.h"

namespace {

std::string PlayLogOf(int sections) {
  std::string text;
  for (int i = 0; i < sections; ++i) {
    text += "[mission" + std::to_string(i) + ".apmName " + std::to_string(i) + "]\r\n";
    text += "PlayCount=" + std::to_string(i % 7) + "\r\nSuccess=1\r\nHighScore=" +
            std::to_string(i) + "\r\n";
  }
  return text;
}

void BM_PlayLogLoadAndReadEverySection(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const std::string bytes = PlayLogOf(sections);
  for (auto _ : state) {
    const avn::settings::PlayLog log = avn::settings::PlayLog::FromBytes(bytes, "appendlog.avn");
    int total = 0;
    for (int i = 0; i < sections; ++i) {
      total += log.Read("mission" + std::to_string(i) + ".apmName " + std::to_string(i)).PlayCount;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(sections);
}
BENCHMARK(BM_PlayLogLoadAndReadEverySection)
    ->RangeMultiplier(4)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
