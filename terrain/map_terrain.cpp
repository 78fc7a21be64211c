#include "terrain/map_terrain.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/cp932.h"
#include "common/text_catalogue.h"

namespace avn::terrain {
namespace {

using common::N_;

enum class Letter : std::uint8_t {
  None,  // beyond the outermost margin block: equals nothing
  Invalid,
  Sea,
  Land,
  Port,
  Shore,
  Desert,
  City,
  Island,
  Snow,
  River,
  TwoRivers,
};

struct LetterForm {
  Letter letter;
  char lead;
  char trail;
  std::string_view utf8;
};

// The ten map letters with their two CP932 bytes. Map strings are written
// in these letters in every language, so messages quote them as they are.
constexpr std::array<LetterForm, 10> kLetterForms{{
    {Letter::Sea, '\x8A', '\x43', "海"},            // not shown: a map letter
    {Letter::Land, '\x97', '\xA4', "陸"},           // not shown: a map letter
    {Letter::Port, '\x8D', '\x60', "港"},           // not shown: a map letter
    {Letter::Shore, '\x8A', '\xDD', "岸"},          // not shown: a map letter
    {Letter::Desert, '\x8D', '\xBB', "砂"},         // not shown: a map letter
    {Letter::City, '\x8E', '\x73', "市"},           // not shown: a map letter
    {Letter::Island, '\x93', '\x87', "島"},         // not shown: a map letter
    {Letter::Snow, '\x90', '\xE1', "雪"},           // not shown: a map letter
    {Letter::River, '\x90', '\xEC', "川"},          // not shown: a map letter
    {Letter::TwoRivers, '\x89', '\xCD', "河"},      // not shown: a map letter
}};

// One block's letter. An invalid one keeps its bytes so that the message
// can show it.
struct MapLetter {
  Letter letter = Letter::None;
  char bytes[2] = {};

  bool operator==(Letter other) const { return letter == other; }
};

MapLetter LetterOf(Letter letter) {
  MapLetter result;
  result.letter = letter;
  for (const LetterForm& form : kLetterForms) {
    if (form.letter == letter) {
      result.bytes[0] = form.lead;
      result.bytes[1] = form.trail;
    }
  }
  return result;
}

MapLetter ReadLetter(char lead, char trail) {
  MapLetter result;
  result.letter = Letter::Invalid;
  result.bytes[0] = lead;
  result.bytes[1] = trail;
  for (const LetterForm& form : kLetterForms) {
    if (form.lead == lead && form.trail == trail) result.letter = form.letter;
  }
  return result;
}

std::string TextOf(const MapLetter& letter) {
  if (letter.letter == Letter::None) return {};
  for (const LetterForm& form : kLetterForms) {
    if (form.letter == letter.letter) return std::string(form.utf8);
  }
  return common::Cp932ToUtf8(std::string_view(letter.bytes, 2));
}

// Used when a map string holds no whole letter, as for a mission file
// that gives none.
constexpr std::string_view kDefaultMap = "陸陸陸";  // not shown: a map string

// Letters from block -4 to block n + 3: the outermost entries stay None so
// that the margin blocks have a neighbour that matches nothing.
class LetterRow {
 public:
  MapLetter& operator[](int block) { return letters_[block + kMarginBlocks + 1]; }

 private:
  std::array<MapLetter, kMaxBlocks + 2> letters_{};
};

int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int FloorMod(int a, int b) {
  return a - FloorDiv(a, b) * b;
}

// The shape numbers of a letter that may stand alone, next to its own kind
// on one side, or inside a field of its kind.
struct FieldShapes {
  int inside;
  int edge;
  int alone;
};

BlockSkin ClassifyField(const MapLetter& left, const MapLetter& right, Letter kind,
                        const FieldShapes& shapes) {
  const bool leftSame = left == kind;
  const bool rightSame = right == kind;
  if (leftSame && rightSame) return {shapes.inside, 0};
  if (leftSame || rightSame) return {shapes.edge, static_cast<std::uint8_t>(rightSame ? 0 : 1)};
  return {shapes.alone, 0};
}

void ChooseScenery(MapTerrain& terrain, common::Rng& rng) {
  for (int block = terrain.FirstBlock(); block <= terrain.LastBlock(); ++block) {
    const int index = block + kMarginBlocks;
    const auto& codes = terrain.SectorCodes[index];
    for (int p = 0; p < kSceneryPerBlock; ++p) {
      const int c = codes[2 * p];
      // The first margin block has nothing before it: no scenery at its edge.
      int l = kCodeSea;
      if (p > 0) {
        l = codes[2 * p - 1];
      } else if (block > terrain.FirstBlock()) {
        l = terrain.SectorCodes[index - 1][kSectorsPerBlock - 1];
      }
      const int r = codes[2 * p + 1];
      int piece = 0;
      if (l != kCodeSea && l != kCodeBank && r != kCodeSea && r != kCodeBank) {
        switch (c) {
          case kCodeQuay: piece = p % 2 == 0 ? 2 : 0; break;
          case kCodeLand: {
            const int roll = rng.below(5);
            piece = roll == 0 ? 0 : roll <= 2 ? 1 : 5;
            break;
          }
          case kCodeCity: piece = rng.below(2) == 0 ? 6 : 7; break;
          case kCodeDesert: piece = rng.below(2) == 0 ? 3 : 4; break;
          case kCodeSnow: {
            const int roll = rng.below(5);
            piece = roll == 0 ? 0 : roll <= 2 ? 8 : 9;
            break;
          }
          default: break;
        }
      }
      terrain.SceneryDecor[index][p] = static_cast<std::uint8_t>(piece);
    }
  }
}

}  // namespace

int BlockSectorToX(int block, int sector) {
  const std::int64_t x =
      ((static_cast<std::int64_t>(block) - 1) * kSectorsPerBlock + sector - 1) * kSectorWidth;
  return static_cast<int>(std::clamp<std::int64_t>(x, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void BuildSkinTable(SkinTable& table) {
  table = {{
      {0, N_("海"), "000000000000"},
      {1, N_("陸"), "333333333333"},
      {2, N_("島"), "023333333320"},
      {3, N_("港"), "000111111123"},
      {4, N_("市街"), "444444444444"},
      {5, N_("砂漠"), "555555555555"},
      {6, N_("海岸"), "000023333333"},
      {7, N_("小市街"), "324444444423"},
      {8, N_("小砂漠"), "325555555523"},
      {9, N_("市街→陸"), "333324444444"},
      {10, N_("砂漠→陸"), "333325555555"},
      {11, N_("小島"), "000023320000"},
      {12, N_("雪原"), "666666666666"},
      {13, N_("小雪原"), "326666666623"},
      {14, N_("雪原→陸"), "333326666666"},
      {15, N_("川(一本)"), "333329233333"},
      {16, N_("川(二本)"), "332923332923"},
  }};
}

const BlockSkin& MapTerrain::SkinOfBlock(int block) const {
  return BlockSkins[std::clamp(block, FirstBlock(), LastBlock()) + kMarginBlocks];
}

int MapTerrain::BlockOfX(int x) {
  return FloorDiv(x, kBlockWidth);
}

int MapTerrain::CodeAt(int x) const {
  const int last = std::max(kStripLeft, (LastBlock() + 1) * kBlockWidth - 1);
  return TerrainStrip[std::clamp(x, kStripLeft, last) - kStripLeft];
}

const TerrainRun& MapTerrain::RunAt(int x) const {
  return TerrainRuns[std::clamp(x, kRunsLeft, kRunsRight) - kRunsLeft];
}

int MapTerrain::SceneryAt(int column) const {
  const int block = FloorDiv(column, kSceneryPerBlock);
  if (block < FirstBlock() || block > LastBlock()) return 0;
  return SceneryDecor[block + kMarginBlocks][FloorMod(column, kSceneryPerBlock)];
}

void BuildMapTerrain(std::string& map, const SkinTable& skins, MapTerrain& terrain,
                     common::Rng& rng, const MissionErrorSink& report) {
  // Each message is a catalogue pattern; a quoted map letter is an argument
  // of its own, kept in Japanese as the map string must be written.
  const auto say = [&](const common::LocalText& message) {
    if (report) report(message);
  };

  std::string bytes = common::Utf8ToCp932(map);
  if (bytes.size() < 2) {
    say({N_("マップ文字データがないので「{0}」を使います"), {std::string(kDefaultMap)}});
    bytes = common::Utf8ToCp932(kDefaultMap);
  }
  int n = static_cast<int>(bytes.size() / 2);
  if (n > kMaxMapLetters) {
    say({N_("マップ文字データが{0}文字を超えているので、{1}文字目から後を切り捨てます"),
         {std::to_string(kMaxMapLetters), std::to_string(kMaxMapLetters + 1)}});
    n = kMaxMapLetters;
  }

  terrain.BlockCount = n;
  terrain.MapWidth = n * kBlockWidth;
  terrain.RiverCount = 0;
  terrain.LandSectorCount = 0;
  // Nothing of the last battle's map may show beyond this one's margins.
  terrain.BlockSkins.fill({});
  terrain.Rivers.fill({});
  terrain.SectorCodes = {};
  terrain.TerrainStrip.fill(kCodeSea);
  terrain.SceneryDecor = {};

  LetterRow letters;
  for (int k = 0; k < n; ++k) letters[k] = ReadLetter(bytes[2 * k], bytes[2 * k + 1]);

  // Margins continue the edge letters as written, before any repair. Only a
  // final two-river block is copied into its margin.
  const MapLetter first = letters[0];
  const MapLetter last = letters[n - 1];
  for (int m = 1; m <= kMarginBlocks; ++m) {
    letters[-m] = (first == Letter::Port || first == Letter::Shore)        ? LetterOf(Letter::Sea)
                  : (first == Letter::River || first == Letter::TwoRivers) ? LetterOf(Letter::Land)
                                                                           : first;
    letters[n - 1 + m] = (last == Letter::Port || last == Letter::Shore) ? LetterOf(Letter::Sea)
                         : last == Letter::River                         ? LetterOf(Letter::Land)
                                                                         : last;
  }

  for (int k = 0; k < n; ++k) {
    MapLetter& letter = letters[k];
    const bool seaBeside = letters[k - 1] == Letter::Sea || letters[k + 1] == Letter::Sea;
    switch (letter.letter) {
      case Letter::Invalid:
        say({N_("不正なマップ文字データです：{0}"), {TextOf(letter)}});
        letter = LetterOf(Letter::Sea);
        break;
      case Letter::Shore: letter = LetterOf(Letter::Land); break;
      case Letter::Desert:
      case Letter::City:
      case Letter::Snow:
      case Letter::River:
      case Letter::TwoRivers:
        if (seaBeside) {
          say({N_("「{0}」は「海」と隣接できません"), {TextOf(letter)}});
          letter = LetterOf(Letter::Land);
        }
        break;
      case Letter::Island:
        if (!seaBeside) {
          say(N_("「島」の両隣は「海」でなければなりません"));
          letter = letters[k - 1];
        }
        break;
      default: break;
    }
  }

  const auto addRiver = [&](int block, int sector) {
    // Rivers has room for two in every block, so this never runs out.
    River& river = terrain.Rivers[++terrain.RiverCount];
    river.X = BlockSectorToX(block, sector);
    river.Bridged = 0;
  };

  for (int j = -kMarginBlocks; j < n + kMarginBlocks; ++j) {
    const MapLetter& left = letters[j - 1];
    MapLetter& right = letters[j + 1];
    BlockSkin& skin = terrain.BlockSkins[j + kMarginBlocks];
    switch (letters[j].letter) {
      case Letter::Sea: skin = {0, 0}; break;
      case Letter::Port:
        if (!(left == Letter::Sea) && !(right == Letter::Sea)) {
          say({N_("港の左右どちらかの隣は「海」でなければなりません{0}"),
               {TextOf(left) + "港" + TextOf(right)}});  // not shown: the port's map letter
          right = LetterOf(Letter::Sea);
        }
        if (left == Letter::Sea && right == Letter::Sea) {
          say(N_("港の両側が「海」になっています"));
          right = LetterOf(Letter::Land);
        }
        skin = {3, static_cast<std::uint8_t>(right == Letter::Sea ? 1 : 0)};
        break;
      case Letter::Land:
        if (left == Letter::Sea && right == Letter::Sea) {
          skin = {2, 0};
        } else if (left == Letter::Sea || right == Letter::Sea) {
          skin = {6, static_cast<std::uint8_t>(right == Letter::Sea ? 1 : 0)};
        } else {
          skin = {1, 0};
        }
        break;
      case Letter::City: skin = ClassifyField(left, right, Letter::City, {4, 9, 7}); break;
      case Letter::Desert: skin = ClassifyField(left, right, Letter::Desert, {5, 10, 8}); break;
      case Letter::Snow: skin = ClassifyField(left, right, Letter::Snow, {12, 14, 13}); break;
      case Letter::Island: skin = {11, 0}; break;
      case Letter::River:
        addRiver(j + 1, 6);
        skin = {kShapeRiver, 0};
        break;
      case Letter::TwoRivers:
        addRiver(j + 1, 4);
        addRiver(j + 1, 10);
        skin = {kShapeTwoRivers, 0};
        break;
      // Only a margin copied from an invalid edge letter gets here; its
      // block stays sea.
      default: break;
    }
  }

  for (int j = -kMarginBlocks; j < n + kMarginBlocks; ++j) {
    const int index = j + kMarginBlocks;
    const BlockSkin& skin = terrain.BlockSkins[index];
    std::string pattern;
    if (skin.Shape >= 0 && skin.Shape < kSkinShapes &&
        skins[skin.Shape].Pattern.size() == kSectorsPerBlock) {
      pattern = skins[skin.Shape].Pattern;
    } else {
      say({N_("スキンシェイプ{0}はデータ化されていません"), {std::to_string(skin.Shape)}});
      pattern.assign(kSectorsPerBlock, '0');
    }
    if (skin.Mirror) std::reverse(pattern.begin(), pattern.end());
    for (int s = 0; s < kSectorsPerBlock; ++s) {
      const auto code = static_cast<std::uint8_t>(pattern[s] - '0');
      terrain.SectorCodes[index][s] = code;
      if (j >= 0 && j <= n && code >= kCodeLand) ++terrain.LandSectorCount;
      const auto begin = terrain.TerrainStrip.begin() + index * kBlockWidth + s * kSectorWidth;
      std::fill(begin, begin + kSectorWidth, code);
    }
  }

  ChooseScenery(terrain, rng);

  std::string repaired;
  for (int k = 0; k < n; ++k) repaired += TextOf(letters[k]);
  map = repaired;
}

void BuildTerrainRuns(MapTerrain& terrain) {
  const int end = terrain.MapWidth + kRunMargin;
  const auto runAt = [&](int x) -> TerrainRun& { return terrain.TerrainRuns[x - kRunsLeft]; };
  int x0 = -kRunMargin;
  while (true) {
    const bool water = terrain.IsWaterAt(x0);
    int x1 = x0 + 1;
    while (x1 <= end && terrain.IsWaterAt(x1) == water) ++x1;
    // The run's end is the first x of the next stretch, and that x belongs
    // to this run: movement zones have always been measured this way.
    for (int x = x0; x <= x1; ++x) runAt(x) = {x0, x1};
    if (x1 > end) break;
    x0 = x1 + 1;
  }
  std::fill(terrain.TerrainRuns.begin(), terrain.TerrainRuns.begin() + (-kRunMargin - kRunsLeft),
            runAt(-kRunMargin));
  std::fill(terrain.TerrainRuns.begin() + (end - kRunsLeft), terrain.TerrainRuns.end(), runAt(end));
}

}  // namespace avn::terrain
