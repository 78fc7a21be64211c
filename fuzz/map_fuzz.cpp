// Map strings come from user mission files: any bytes must give a map of 1
// to 21 blocks whose tables hold only valid shapes, codes and runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/cp932.h"
#include "terrain/map_terrain.h"

namespace {

using namespace avn::terrain;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool ValidCode(int code) {
  return (code >= kCodeSea && code <= kCodeSnow) || code == kCodeRiver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SkinTable skins;
  BuildSkinTable(skins);
  auto terrain = std::make_unique<MapTerrain>();
  std::string map(reinterpret_cast<const char*>(data), size);
  avn::common::Rng rng(size);
  BuildMapTerrain(map, skins, *terrain, rng,
                  [](const avn::common::LocalText& message) { Check(!message.Text().empty()); });
  BuildTerrainRuns(*terrain);

  const int n = terrain->BlockCount;
  Check(n >= 1 && n <= kMaxMapLetters);
  Check(terrain->MapWidth == n * kBlockWidth);
  // The repaired map holds only whole letters.
  Check(avn::common::Utf8ToCp932(map).size() == static_cast<std::size_t>(2 * n));
  Check(terrain->RiverCount >= 0 && terrain->RiverCount <= kMaxRivers);
  for (int i = 1; i <= terrain->RiverCount; ++i) {
    Check(terrain->CodeAt(terrain->Rivers[i].X) == kCodeRiver);
  }
  for (int j = terrain->FirstBlock(); j <= terrain->LastBlock(); ++j) {
    const int shape = terrain->SkinOfBlock(j).Shape;
    Check(shape >= 0 && shape < kSkinShapes);
  }
  for (int x = kStripLeft; x < kStripLeft + kStripLength; x += kSectorWidth) {
    Check(ValidCode(terrain->CodeAt(x)));
  }
  for (int x = -kRunMargin; x <= terrain->MapWidth + kRunMargin; ++x) {
    const TerrainRun& run = terrain->RunAt(x);
    Check(run.First <= x && x <= run.Last);
  }
  return 0;
}
