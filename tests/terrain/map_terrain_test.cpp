/*
 * Tests how a map string of two-byte letters is repaired and turned into block skins, sector and
 * pixel codes, rivers, scenery and water/ground runs. Each real block is 1920 pixels, made of
 * twelve 160-pixel sectors. Block 0 is the first letter, the left margin has negative indices, and
 * margin blocks past the last letter continue the edge letters. The fixture's Build clears the
 * messages and reseeds the generator on each call, so one test can build several maps in turn and
 * compare them.
 */
#include "terrain/map_terrain.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/language.h"

namespace avn::terrain {
namespace {

std::string Repeat(const std::string& letter, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += letter;
  return s;
}

class MapTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for every test, so a test that edits skins_ leaves the full table to
  // the others.
  MapTest() : terrain_(std::make_unique<MapTerrain>()) { BuildSkinTable(skins_); }

  // Builds the map and its runs; returns the repaired map string.
  std::string Build(std::string map, std::uint64_t seed = 1) {
    // The map is taken by value because BuildMapTerrain repairs it in place, and the repaired copy
    // is what the tests compare. The runs are built only after the terrain, because they are read
    // from it.
    messages_.clear();
    common::Rng rng(seed);
    BuildMapTerrain(map, skins_, *terrain_, rng,
                    [this](const common::LocalText& m) { messages_.push_back(m.Text()); });
    BuildTerrainRuns(*terrain_);
    return map;
  }

  // Shape and mirror flag of the map's real blocks, margins left out.
  std::vector<std::pair<int, int>> RealSkins() const {
    std::vector<std::pair<int, int>> skins;
    // Blocks 0 to BlockCount - 1 are the letters of the map; the margins lie outside this range.
    for (int j = 0; j < terrain_->BlockCount; ++j) {
      const BlockSkin& s = terrain_->SkinOfBlock(j);
      skins.emplace_back(s.Shape, s.Mirror);
    }
    return skins;
  }

  SkinTable skins_;
  std::unique_ptr<MapTerrain> terrain_;
  std::vector<std::string> messages_;
};

TEST(SkinTable, EveryShapeHasItsNumberAndTwelveSectorCodes) {
  SkinTable table;
  BuildSkinTable(table);
  const std::set<char> codes = {'0', '1', '2', '3', '4', '5', '6', '9'};
  for (int i = 0; i < kSkinShapes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].Number, i);
    EXPECT_FALSE(table[i].Name.empty());
    ASSERT_EQ(table[i].Pattern.size(), 12u);
    for (char c : table[i].Pattern) EXPECT_TRUE(codes.count(c)) << c;
  }
  EXPECT_EQ(table[kShapeRiver].Name, "川(一本)");
  EXPECT_EQ(table[9].Name, "市街→陸");
}

// x = (block - 1) × 1920 + (sector - 1) × 160. Block 2, sector 6 is 1920 + 800 = 2720; block 0,
// sector 0 is -2080; sector 13 runs on into the next block. The int extremes must come back as
// given, not wrapped.
TEST(BlockSectorToX, CountsBlocksAndSectorsFromOne) {
  const struct {
    int block, sector, x;
  } cases[] = {
      {1, 1, 0},     {1, 12, 1760},  {2, 1, 1920},          {2, 6, 2720},          {0, 0, -2080},
      {4, 13, 7680}, {-2, 1, -5760}, {INT_MAX, 1, INT_MAX}, {INT_MIN, 1, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlockSectorToX(c.block, c.sector), c.x) << c.block << "," << c.sector;
  }
}

TEST(MapTerrainGeometry, BlockOfXFloorsNegativePositions) {
  const std::pair<int, int> cases[] = {{0, 0},      {1919, 0},   {1920, 1},  {-1, -1},
                                       {-1920, -1}, {-1921, -2}, {-7680, -4}};
  for (const auto& [x, block] : cases) EXPECT_EQ(MapTerrain::BlockOfX(x), block) << x;
}

// Repair and classification of whole maps: the repaired string, every
// message in order, and each real block's shape and mirror flag.
TEST_F(MapTest, RepairsAndClassifiesMaps) {
  // Each case gives the map as written, the repaired string, every message in order, and one
  // (shape, mirror) pair per real block. Repairs run left to right, and later checks see the
  // repaired letters. In 陸港陸 the port has no sea beside it, so its right neighbour becomes sea and
  // the port takes shape 3 mirrored.
  const struct {
    std::string map;
    std::string repaired;
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> skins;
  } cases[] = {
      {"陸市陸", "陸市陸", {}, {{1, 0}, {7, 0}, {1, 0}}},
      {"海海港陸陸海", "海海港陸陸海", {}, {{0, 0}, {0, 0}, {3, 0}, {1, 0}, {6, 1}, {0, 0}}},
      {"海陸海", "海陸海", {}, {{0, 0}, {2, 0}, {0, 0}}},
      {"海砂陸", "海陸陸", {"「砂」は「海」と隣接できません"}, {{0, 0}, {6, 0}, {1, 0}}},
      {"雪海", "陸海", {"「雪」は「海」と隣接できません"}, {{6, 1}, {0, 0}}},
      {"陸島陸", "陸陸陸", {"「島」の両隣は「海」でなければなりません"}, {{1, 0}, {1, 0}, {1, 0}}},
      {"海島陸", "海島陸", {}, {{0, 0}, {11, 0}, {1, 0}}},
      {"陸港陸",
       "陸港海",
       {"港の左右どちらかの隣は「海」でなければなりません陸港陸"},
       {{1, 0}, {3, 1}, {0, 0}}},
      {"海港海", "海港陸", {"港の両側が「海」になっています"}, {{0, 0}, {3, 0}, {6, 1}}},
      {"陸山海", "陸海海", {"不正なマップ文字データです：山"}, {{6, 1}, {0, 0}, {0, 0}}},
      // The margins copy the invalid letter as written and get no shape.
      {"山陸", "海陸", {"不正なマップ文字データです：山"}, {{0, 0}, {6, 0}}},
      {"岸陸", "陸陸", {}, {{6, 0}, {1, 0}}},
      {"市陸", "市陸", {}, {{9, 1}, {1, 0}}},
      {"陸市市", "陸市市", {}, {{1, 0}, {9, 0}, {4, 0}}},
      {"陸砂", "陸砂", {}, {{1, 0}, {10, 0}}},
      {"雪陸雪雪", "雪陸雪雪", {}, {{14, 1}, {1, 0}, {14, 0}, {12, 0}}},
      {"陸雪陸", "陸雪陸", {}, {{1, 0}, {13, 0}, {1, 0}}},
      // A repaired island takes the letter on its left, which may be a port.
      {"海港島陸",
       "海港港海",
       {"「島」の両隣は「海」でなければなりません",
        "港の左右どちらかの隣は「海」でなければなりません港港陸"},
       {{0, 0}, {3, 0}, {3, 1}, {0, 0}}},
      // The desert is checked before the letter on its right becomes sea.
      {"砂山", "砂海", {"不正なマップ文字データです：山"}, {{10, 1}, {0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(Build(c.map), c.repaired);
    EXPECT_EQ(messages_, c.messages);
    EXPECT_EQ(RealSkins(), c.skins);
    EXPECT_EQ(terrain_->MapWidth, static_cast<int>(c.skins.size()) * kBlockWidth);
  }
}

TEST_F(MapTest, MarginsContinueTheEdgeLettersAsWritten) {
  const struct {
    std::string map;
    int leftShape, rightShape;
  } cases[] = {
      {"港陸", 0, 1},   // a port or shore at an edge has sea beyond it
      {"陸岸", 1, 0},   //
      {"川陸", 1, 1},   // a single river is not continued
      {"陸川", 1, 1},   //
      {"河陸", 1, 1},   // two rivers continue only on the right
      {"陸河", 1, 16},  //
      {"市陸", 4, 1},   // anything else is copied
      {"海島", 0, 11},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    Build(c.map);
    // The outermost margin blocks have nothing beyond them, so a city
    // there is a city edge: look at the inner two on each side.
    for (int j : {-2, -1}) EXPECT_EQ(terrain_->SkinOfBlock(j).Shape, c.leftShape) << j;
    for (int j : {2, 3}) EXPECT_EQ(terrain_->SkinOfBlock(j).Shape, c.rightShape) << j;
  }
}

// Neither input holds a whole letter, so the default three-letter map is used: 3 × 1920 = 5760.
TEST_F(MapTest, MapsWithoutAWholeLetterGetTheDefaultMap) {
  for (const std::string map : {"", "a"}) {
    SCOPED_TRACE(map);
    EXPECT_EQ(Build(map), "陸陸陸");
    EXPECT_EQ(messages_,
              std::vector<std::string>{"マップ文字データがないので「陸陸陸」を使います"});
    EXPECT_EQ(terrain_->MapWidth, 5760);
  }
}

TEST_F(MapTest, LettersAreCountedInTwoByteUnitsOfTheCodePage) {
  // "a" is one byte, so the letters after it are split across pairs; a
  // trailing odd byte is no letter.
  EXPECT_EQ(Build("海a"), "海");
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(terrain_->BlockCount, 1);

  EXPECT_EQ(Build("a海陸"), "海海");
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(terrain_->MapWidth, 2 * kBlockWidth);
}

TEST_F(MapTest, MapsLongerThanTheTablesAreCut) {
  EXPECT_EQ(Build(Repeat("陸", 21)), Repeat("陸", 21));
  EXPECT_TRUE(messages_.empty());

  // The letters past the 21-letter limit are cut with a single message. The real blocks run from 0
  // to 20, and the right margins take the last index to 23.
  EXPECT_EQ(Build(Repeat("陸", 21) + "海港"), Repeat("陸", 21));
  EXPECT_EQ(messages_,
            std::vector<std::string>{
                "マップ文字データが21文字を超えているので、22文字目から後を切り捨てます"});
  EXPECT_EQ(terrain_->MapWidth, 21 * kBlockWidth);
  EXPECT_EQ(terrain_->LastBlock(), 23);
}

// Rivers are numbered from 1. A single river sits five sectors into its block (1920 + 5 × 160 =
// 2720). A two-river block has its rivers three and nine sectors in (7680 + 480 = 8160, 7680 +
// 1440 = 9120). The pixel left of each river is bank.
TEST_F(MapTest, RiversAreNumberedFromOneWithTheirPositions) {
  Build("陸川川川河陸");
  EXPECT_TRUE(messages_.empty());
  ASSERT_EQ(terrain_->RiverCount, 5);
  const int xs[] = {2720, 4640, 6560, 8160, 9120};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(terrain_->Rivers[i].X, xs[i - 1]) << i;
    EXPECT_EQ(terrain_->CodeAt(xs[i - 1]), kCodeRiver) << i;
    EXPECT_EQ(terrain_->CodeAt(xs[i - 1] - 1), kCodeBank) << i;
  }
  EXPECT_EQ(terrain_->SkinOfBlock(1).Shape, kShapeRiver);
  EXPECT_EQ(terrain_->SkinOfBlock(4).Shape, kShapeTwoRivers);
}

// The right margin continues a final two-river letter, so its three margin blocks add two rivers
// each: 2 + 6 = 8. The last of them is in 1-based block 5, at sector 10.
TEST_F(MapTest, AFinalTwoRiverBlockAddsSixRiversInItsMargin) {
  Build("陸河");
  ASSERT_EQ(terrain_->RiverCount, 8);
  EXPECT_EQ(terrain_->Rivers[8].X, BlockSectorToX(5, 10));
}

TEST_F(MapTest, EveryRiverOfTheLongestTwoRiverMapIsKept) {
  Build(Repeat("河", kMaxMapLetters));
  ASSERT_EQ(terrain_->RiverCount, 2 * (kMaxMapLetters + 3));
  EXPECT_EQ(terrain_->Rivers[terrain_->RiverCount].X, BlockSectorToX(kMaxMapLetters + 3, 10));
}

TEST_F(MapTest, ANewBattleStartsWithUnbridgedRiversAndFreshCounts) {
  Build("陸川陸");
  terrain_->Rivers[1].Bridged = 1;
  const int land = terrain_->LandSectorCount;
  Build("陸川陸");
  EXPECT_EQ(terrain_->RiverCount, 1);
  EXPECT_EQ(terrain_->Rivers[1].Bridged, 0);
  EXPECT_EQ(terrain_->LandSectorCount, land);
}

// The count covers the real blocks and one margin block past them, so three land letters give (3 +
// 1) × 12 = 48.
TEST_F(MapTest, LandSectorsAreCountedOverBlocksZeroToN) {
  const struct {
    std::string map;
    int land;
  } cases[] = {
      // three land blocks and the first right margin block
      {"陸陸陸", 48},
      // small city: its two banks are not land
      {"陸市陸", 46},
      {"海海", 0},
      // shore and island: 7 and 2 land sectors, sea margin
      {"陸海島海", 7 + 0 + 2 + 0 + 0},
  };
  for (const auto& c : cases) {
    Build(c.map);
    EXPECT_EQ(terrain_->LandSectorCount, c.land) << c.map;
  }
}

// The mirrored shore pattern has code 3 in sectors 0–6, code 2 in sector 7 and code 0 from sector
// 8 on. So 1119 reads 3, 1120 reads 2 and 1280 reads 0. Positions far outside the map read like
// the margin beyond the nearest edge.
TEST_F(MapTest, SectorAndPixelCodesFollowTheMirroredPattern) {
  Build("陸海");  // land, with sea on its right: shore shape mirrored
  ASSERT_EQ(terrain_->SkinOfBlock(0).Shape, 6);
  ASSERT_EQ(terrain_->SkinOfBlock(0).Mirror, 1);
  const std::array<std::uint8_t, 12> mirrored = {3, 3, 3, 3, 3, 3, 3, 2, 0, 0, 0, 0};
  EXPECT_EQ(terrain_->SectorCodes[kMarginBlocks], mirrored);
  const std::pair<int, int> pixels[] = {
      {-5760, 3}, {-1, 3},   {0, 3},    {1119, 3}, {1120, 2},   {1279, 2},
      {1280, 0},  {1919, 0}, {1920, 0}, {9599, 0}, {-99999, 3}, {99999, 0},
  };
  for (const auto& [x, code] : pixels) EXPECT_EQ(terrain_->CodeAt(x), code) << x;
  EXPECT_TRUE(terrain_->IsWaterAt(1280));
  EXPECT_FALSE(terrain_->IsWaterAt(1279));
}

// 1920 + 3 × 160 is sector 3 of the port block. IsWaterAt does not follow the code names: a quay
// is water, and a river pixel is ground.
TEST_F(MapTest, QuayCountsAsWaterAndRiverAsGround) {
  Build("海港陸");
  EXPECT_EQ(terrain_->CodeAt(1920 + 3 * 160), kCodeQuay);
  EXPECT_TRUE(terrain_->IsWaterAt(1920 + 3 * 160));
  Build("陸川陸");
  EXPECT_EQ(terrain_->CodeAt(2720), kCodeRiver);
  EXPECT_FALSE(terrain_->IsWaterAt(2720));
}

// The 21-letter map's tables reach far past the one-letter map, and the rebuild must clear them.
// So x 30000, block 10 and column 60 read as sea and bare.
TEST_F(MapTest, AShorterMapDoesNotReadTheTerrainOfTheLastOne) {
  Build(Repeat("陸", kMaxMapLetters));
  Build("海");
  EXPECT_EQ(terrain_->CodeAt(30000), kCodeSea);
  EXPECT_EQ(terrain_->SkinOfBlock(10).Shape, 0);
  EXPECT_EQ(terrain_->SceneryAt(60), 0);
}

// The block keeps shape 11, but with no pattern its sectors are laid as sea. 1920 + 6 × 160 is
// sector 6 of that block.
TEST_F(MapTest, AShapeWithoutAPatternIsReportedAndLaidAsSea) {
  skins_[11].Pattern.clear();
  Build("海島海");
  EXPECT_EQ(messages_, std::vector<std::string>{"スキンシェイプ11はデータ化されていません"});
  EXPECT_EQ(terrain_->SkinOfBlock(1).Shape, 11);
  EXPECT_EQ(terrain_->CodeAt(1920 + 6 * 160), kCodeSea);
}

// SceneryDecor has six pieces per block, one per pair of sectors, with block 0 at kMarginBlocks.
// SceneryAt takes column = block × 6 + pair, so column 8 is block 1, pair 2.
TEST_F(MapTest, QuayScenerySitsOnEveryOtherPair) {
  Build("海港陸");
  const std::array<std::uint8_t, 6> quay = {0, 0, 2, 0, 2, 0};
  EXPECT_EQ(terrain_->SceneryDecor[kMarginBlocks + 1], quay);
  EXPECT_EQ(terrain_->SceneryAt(6 + 2), 2);
  EXPECT_EQ(terrain_->SceneryAt(6 + 3), 0);
}

TEST_F(MapTest, SceneryNeedsGroundOnBothSidesOfThePair) {
  Build("陸市陸");
  // Small city: the pairs touching its banks stay bare.
  const auto& city = terrain_->SceneryDecor[kMarginBlocks + 1];
  EXPECT_EQ(city[0], 0);
  EXPECT_EQ(city[1], 0);
  EXPECT_EQ(city[5], 0);
  for (int p = 2; p <= 4; ++p) EXPECT_TRUE(city[p] == 6 || city[p] == 7) << p;
  Build("海海");
  for (const auto& block : terrain_->SceneryDecor) {
    for (int piece : block) EXPECT_EQ(piece, 0);
  }
}

// 40 seeds × 84 columns give 3360 samples per letter. Each piece's share must be within 0.04 of
// its odds, and no unlisted piece may appear.
TEST_F(MapTest, SceneryPiecesFollowTheTerrainWithTheirOdds) {
  const struct {
    std::string letter;
    std::map<int, double> odds;
  } cases[] = {
      {"陸", {{0, 0.2}, {1, 0.4}, {5, 0.4}}},
      {"市", {{6, 0.5}, {7, 0.5}}},
      {"砂", {{3, 0.5}, {4, 0.5}}},
      {"雪", {{0, 0.2}, {8, 0.4}, {9, 0.4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    std::map<int, int> counts;
    int total = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      Build(Repeat(c.letter, 10), seed);
      // Blocks -2 .. 11: the outermost margins are field edges.
      for (int column = -12; column < 12 * 6; ++column) {
        ++counts[terrain_->SceneryAt(column)];
        ++total;
      }
    }
    for (const auto& [piece, count] : counts) {
      ASSERT_TRUE(c.odds.count(piece)) << "piece " << piece;
      EXPECT_NEAR(static_cast<double>(count) / total, c.odds.at(piece), 0.04) << piece;
    }
  }
}

TEST_F(MapTest, TheSameSeedGivesTheSameScenery) {
  Build("陸市砂陸雪陸", 7);
  const auto first = terrain_->SceneryDecor;
  Build("陸市砂陸雪陸", 7);
  EXPECT_EQ(terrain_->SceneryDecor, first);
  Build("陸市砂陸雪陸", 8);
  EXPECT_NE(terrain_->SceneryDecor, first);
}

// Each run's Last is the first pixel of the next stretch, and the next run starts one pixel after
// it: water -1320..2080, ground 2081..3680, water 3681..7081. The ends are -kRunMargin and
// MapWidth + kRunMargin + 1 (5760 + 1320 + 1), and any x beyond them gets the end run.
TEST_F(MapTest, RunsEndOnTheFirstPixelOfTheNextStretch) {
  Build("海陸海");  // island shape: water to 2079, ground 2080..3679, water again
  const struct {
    int x, first, last;
  } cases[] = {
      {-99999, -1320, 2080}, {-9600, -1320, 2080}, {-1320, -1320, 2080}, {2079, -1320, 2080},
      {2080, -1320, 2080},   {2081, 2081, 3680},   {3679, 2081, 3680},   {3680, 2081, 3680},
      {3681, 3681, 7081},    {7080, 3681, 7081},   {7081, 3681, 7081},   {44160, 3681, 7081},
      {99999, 3681, 7081},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terrain_->RunAt(c.x).First, c.first) << c.x;
    EXPECT_EQ(terrain_->RunAt(c.x).Last, c.last) << c.x;
  }
}

// Every x in the run area must lie in its run and share the water state of the run's First pixel.
// The exception is the Last pixel, which belongs to the next stretch; the final run's Last lies
// past `end`.
TEST_F(MapTest, RunsCoverTheMapAndBreakWhereWaterMeetsGround) {
  for (const std::string& map : std::vector<std::string>{"陸陸陸", "海港陸陸陸海", "陸川川川河陸",
                                                         "海島海陸海島海", Repeat("港海陸", 7)}) {
    SCOPED_TRACE(map);
    Build(map);
    const int end = terrain_->MapWidth + kRunMargin;
    for (int x = -kRunMargin; x <= end; ++x) {
      const TerrainRun& run = terrain_->RunAt(x);
      ASSERT_LE(run.First, x);
      ASSERT_GE(run.Last, x);
      const bool water = terrain_->IsWaterAt(run.First);
      ASSERT_EQ(terrain_->IsWaterAt(x), x == run.Last && run.Last <= end ? !water : water) << x;
    }
  }
  Build("陸陸陸");
  EXPECT_EQ(terrain_->RunAt(0).First, -kRunMargin);
  EXPECT_EQ(terrain_->RunAt(0).Last, 5760 + kRunMargin + 1);
}

// Text() keeps the Japanese message, and Tr() renders the same LocalText in the loaded catalogue's
// language with the map letters left as written. Every skin name needs an English entry.
TEST_F(MapTest, MessagesAndSkinNamesReadInTheCataloguesLanguage) {
  std::string error;
  const common::TextCatalogue english =
      common::LoadCatalogue(AVN_PROGRAM_DIR, common::kEnglish, &error);
  ASSERT_EQ(english.language(), "en") << error;

  std::vector<common::LocalText> messages;
  std::string map = "海砂陸陸港陸";
  common::Rng rng(1);
  BuildMapTerrain(map, skins_, *terrain_, rng,
                  [&](const common::LocalText& m) { messages.push_back(m); });
  ASSERT_EQ(messages.size(), 2u);
  // The letters stay as the map string must be written.
  EXPECT_EQ(english.Tr(messages[0]), "\"砂\" cannot stand next to \"海\" (sea)");
  EXPECT_EQ(english.Tr(messages[1]), "\"港\" (port) needs \"海\" (sea) on one side: 陸港陸");
  EXPECT_EQ(messages[1].Text(), "港の左右どちらかの隣は「海」でなければなりません陸港陸");

  for (const SkinShape& skin : skins_) {
    if (skin.Name.empty()) continue;
    EXPECT_TRUE(english.Has(skin.Name)) << skin.Name;
  }
  EXPECT_EQ(english.Tr(skins_[0].Name), "Sea");
}

}  // namespace
}  // namespace avn::terrain
