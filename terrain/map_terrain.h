// The battlefield of a mission: the map string of kanji, one letter per
// block of terrain, repaired and turned into the terrain tables the battle
// reads (sector and pixel codes, movement runs, rivers, scenery).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/rng.h"
#include "common/text_catalogue.h"

namespace avn::terrain {

// Receives a mission error message, to be shown in the player's language;
// the battle set-up passes the mission error box.
using MissionErrorSink = std::function<void(const common::LocalText& message)>;

inline constexpr int kBlockWidth = 1920;
inline constexpr int kSectorWidth = 160;
inline constexpr int kSectorsPerBlock = 12;
// Margin blocks added on each side of the map so that the edges have
// terrain beyond them.
inline constexpr int kMarginBlocks = 3;
// Longer maps are cut to this many letters: the tables have room for no more.
inline constexpr int kMaxMapLetters = 21;
inline constexpr int kMaxBlocks = kMaxMapLetters + 2 * kMarginBlocks;
// Every block may hold two rivers, margins included.
inline constexpr int kMaxRivers = 2 * kMaxBlocks;
// Scenery pieces per block, one per pair of sectors.
inline constexpr int kSceneryPerBlock = kSectorsPerBlock / 2;

// Pixel codes run from the left edge of the first margin block to the right
// edge of the last one of the longest map.
inline constexpr int kStripLeft = -kMarginBlocks * kBlockWidth;
inline constexpr int kStripLength = kMaxBlocks * kBlockWidth;
// Movement runs are worked out over the map and 1320 pixels beyond each
// end, and held for every x from -9600 to 44160.
inline constexpr int kRunMargin = 1320;
inline constexpr int kRunsLeft = -9600;
inline constexpr int kRunsRight = 44160;
inline constexpr int kRunsLength = kRunsRight - kRunsLeft + 1;

// Sector codes, the digits of the shape patterns.
enum SectorCode : std::uint8_t {
  kCodeSea = 0,
  kCodeQuay = 1,
  kCodeBank = 2,
  kCodeLand = 3,
  kCodeCity = 4,
  kCodeDesert = 5,
  kCodeSnow = 6,
  kCodeRiver = 9,
};

// Sea and quay are water for every water-or-land decision; all else is ground.
inline constexpr bool IsWaterCode(int code) {
  return code == kCodeSea || code == kCodeQuay;
}

// World x of a mission position: block and sector counted from 1, so block
// 1 sector 1 is x 0. Saturates instead of overflowing on absurd positions
// from mission files.
int BlockSectorToX(int block, int sector);

inline constexpr int kSkinShapes = 17;
inline constexpr int kShapeRiver = 15;
inline constexpr int kShapeTwoRivers = 16;

// One terrain shape: its name (shown to mission authors) and its 12 sector
// codes from left to right, as digits.
struct SkinShape {
  int Number = 0;
  std::string Name;
  std::string Pattern;
};
using SkinTable = std::array<SkinShape, kSkinShapes>;

// Fills the 17 terrain shapes; done once at start-up.
void BuildSkinTable(SkinTable& table);

struct BlockSkin {
  int Shape = 0;
  std::uint8_t Mirror = 0;
};

struct River {
  int X = 0;
  // Set when a bridge has been laid on this river.
  std::uint8_t Bridged = 0;
};

// A stretch of like terrain (water or ground): its first x and the x where
// it ends, which is the first x of the next stretch.
struct TerrainRun {
  int First = 0;
  int Last = 0;
};

// Everything the battle knows of its terrain. About 500 KB: the battle
// allocates one and rebuilds it in place at the start of every battle.
// Block tables are indexed from block -3 (index 0) to block n + 2.
struct MapTerrain {
  int BlockCount = 0;
  int MapWidth = 0;
  std::array<BlockSkin, kMaxBlocks> BlockSkins{};
  int RiverCount = 0;
  // Rivers 1 .. RiverCount; entry 0 is never written.
  std::array<River, kMaxRivers + 1> Rivers{};
  std::array<std::array<std::uint8_t, kSectorsPerBlock>, kMaxBlocks> SectorCodes{};
  // One sector code per pixel x, from kStripLeft.
  std::array<std::uint8_t, kStripLength> TerrainStrip{};
  std::array<std::array<std::uint8_t, kSceneryPerBlock>, kMaxBlocks> SceneryDecor{};
  // Sectors of land, city, desert or snow in blocks 0 .. n; the random tree
  // sets scale with it.
  int LandSectorCount = 0;
  // For every x from kRunsLeft to kRunsRight.
  std::array<TerrainRun, kRunsLength> TerrainRuns{};

  // Blocks that exist for this map: -3 .. n + 2.
  int FirstBlock() const { return -kMarginBlocks; }
  int LastBlock() const { return BlockCount + kMarginBlocks - 1; }

  // Block j's skin; blocks beyond the margins read as the nearest margin block.
  const BlockSkin& SkinOfBlock(int block) const;
  // The block a world x lies in, counted like the block tables (block 0
  // starts at x 0).
  static int BlockOfX(int x);
  // Sector code at world x; beyond the margins the nearest margin pixel.
  int CodeAt(int x) const;
  bool IsWaterAt(int x) const { return IsWaterCode(CodeAt(x)); }
  // The run x belongs to; beyond -9600 .. 44160 the nearest end's run.
  const TerrainRun& RunAt(int x) const;
  // Scenery piece of the 320-pixel column starting at x = column * 320;
  // 0 (none) beyond the margins.
  int SceneryAt(int column) const;
};

// Validates and repairs `map` (UTF-8; its letters are counted on the CP932
// form, two bytes each) in place, and fills every table of `terrain` except
// the runs. Each problem goes to `report` once, in the order met. The
// scenery draws from `rng`; it only shows on screen, so the caller may pass
// its cosmetic generator.
void BuildMapTerrain(std::string& map, const SkinTable& skins, MapTerrain& terrain,
                     common::Rng& rng, const MissionErrorSink& report);

// Fills the movement runs from the pixel codes of the current map.
void BuildTerrainRuns(MapTerrain& terrain);

}  // namespace avn::terrain
