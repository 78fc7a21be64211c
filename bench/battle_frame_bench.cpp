// A whole battle frame as the program runs it, world update and drawing,
// on the headless platform with one drawing thread: mission 915 and the
// dogfight demonstration at 120 against 120, in texture and surface mode.
// The program's generated data is read from the build's program folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "missions/builtin/builtin_missions.h"
#include "presentation/headless/headless_platform.h"
#include "shell/game.h"

namespace {

using namespace avn;
namespace fs = std::filesystem;

// Past the curtain into the battle (the first battle frame is frame 75).
constexpr int kFramesBeforeMeasuring = 100;

// A program folder that shares the build's data but has its own options,
// so the display mode can be chosen without touching the build's.
std::string ProgramFolder(bool surfaceMode) {
  const fs::path from = AVN_PROGRAM_DIR;
  const fs::path folder =
      fs::temp_directory_path() / (surfaceMode ? "avn_bench_surface" : "avn_bench_texture");
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    const std::string ext = name.extension().string();
    const bool data = ext == ".avn" || ext == ".mid" || ext == ".qda" || name == "bmp" ||
                      name == "wav" || name == "AtlasBMP";
    if (data && name != "Options.avn") fs::create_symlink(entry.path(), folder / name);
  }
  std::ofstream(folder / "Options.avn")
      << "[OPTION]\r\nSurfacemode=" << (surfaceMode ? 1 : 0) << "\r\n";
  return folder.string() + "/";
}

class RunningBattle {
 public:
  RunningBattle(int mission, bool surfaceMode, const missions::DogfightSetup* dogfight,
                std::string& error) {
    if (!platform_.start(error)) return;
    shell::RunSettings settings;
    settings.folders = avn::shell::PortableFolders(ProgramFolder(surfaceMode));
    settings.headless = true;
    settings.seedGiven = true;
    settings.seed = 1;
    settings.threads = 1;
    settings.startMission = mission;
    game_ = std::make_unique<shell::TForm1>(platform_, settings);
    if (!game_->DDDD1Init(error)) return;
    if (dogfight) game_->Battle.Choice.Dogfight = *dogfight;
    for (int i = 0; i < kFramesBeforeMeasuring; ++i) Frame();
    if (game_->Scene != shell::SceneBattle) error = "the battle did not start";
  }

  void Frame() {
    platform_.beginFrame(game_->FramesRun, *game_);
    game_->AppIdle();
  }
  const shell::TForm1& game() const { return *game_; }
  std::int64_t presented() const { return platform_.presentedFrames(); }

 private:
  headless::HeadlessPlatform platform_;
  std::unique_ptr<shell::TForm1> game_;
};

void RunFrames(benchmark::State& state, int mission, const missions::DogfightSetup* dogfight) {
  const bool surfaceMode = state.range(0) != 0;
  std::string error;
  RunningBattle battle(mission, surfaceMode, dogfight, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::int64_t presentedBefore = battle.presented();
  for (auto _ : state) battle.Frame();
  if (battle.game().Scene != shell::SceneBattle) {
    state.SkipWithError("the battle ended while it was measured");
    return;
  }
  state.SetLabel(surfaceMode ? "surface mode" : "texture mode");
  state.counters["units"] = battle.game().Battle.World->HighestUnit + 1;
  // 1 when every measured frame was drawn and presented.
  state.counters["presented"] = static_cast<double>(battle.presented() - presentedBefore) /
                                static_cast<double>(state.iterations());
}

void BM_BattleFrameMission915(benchmark::State& state) { RunFrames(state, 915, nullptr); }
BENCHMARK(BM_BattleFrameMission915)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BattleFrameDogfight120(benchmark::State& state) {
  missions::DogfightSetup dogfight;
  dogfight.Sides[0] = {"ZERO21", missions::kDogfightMaxCount, true, 2};
  dogfight.Sides[1] = {"F6F5", missions::kDogfightMaxCount, true, 2};
  RunFrames(state, missions::kDogfightMission, &dogfight);
}
BENCHMARK(BM_BattleFrameDogfight120)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
