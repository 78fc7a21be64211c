#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "menus/page_pictures.h"
#include "presentation/resources/bmp_reader.h"
#include "presentation/resources/picture_names.h"
#include "presentation/resources/qda_archive.h"
#include "presentation/resources/sheet_layout.h"
#include "tools/assetgen/aircraft_types.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/sheets.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::assetgen {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path PlainPath(const fs::path& folder, std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return folder / name;
}

// Generates the program folder once for every test of the suite.
class GeneratedFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits{};
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    folder_ = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    sheets_ = AllSheets(*catalogue_);
    std::string error;
    ASSERT_TRUE(WriteProgramFolder(sheets_, RenderSheets(sheets_), folder_.string(), error))
        << error;
    archive_ = QdaArchiveFromFolder();
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static std::unique_ptr<resources::QdaArchive> QdaArchiveFromFolder() {
    return std::make_unique<resources::QdaArchive>(
        resources::QdaArchive::FromFile((folder_ / "avn.qda").string()));
  }

  // The picture of a name as the game would read it: an archive entry, or
  // a plain file when the name has a folder.
  static bool Load(const std::string& name, kit::Surface& out) {
    std::vector<std::uint8_t> bytes;
    if (name.find('\\') != std::string::npos) {
      bytes = ReadAll(PlainPath(folder_, name));
    } else {
      resources::EntryResult entry = archive_->read(name);
      if (!entry.ok()) return false;
      bytes = std::move(entry.bytes);
    }
    std::string error;
    return resources::ReadBmp(bytes, out, error);
  }

  static bool CellIsBlank(const kit::Surface& s, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        if ((s.pixel(x, y) & 0xFFFFFFu) != 0) return false;
      }
    }
    return true;
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::vector<Sheet> sheets_;
  static inline fs::path folder_;
  static inline std::unique_ptr<resources::QdaArchive> archive_;
};

TEST_F(GeneratedFolder, EveryPictureTheGameLoadsHasItsSize) {
  struct Expected {
    std::string name;
    int width, height;
  };
  std::vector<Expected> expected = {
      {"qmininum1.bmp", 180, 260},      {"qmininum2.bmp", 180, 260},
      {"qtx_bomber1.bmp", 256, 256},    {"qtx_bomber2.bmp", 256, 256},
      {"qtx_bomber1r.bmp", 256, 256},   {"qtx_bomber2r.bmp", 256, 256},
      {"qtx_fleet1.bmp", 512, 512},     {"qtx_fleet2.bmp", 512, 512},
      {"qdust.bmp", 256, 400},          {"qtitle.bmp", 640, 480},
      {"qavnlogo1.bmp", 128, 120},      {"qparam2.bmp", 640, 64},
      {"qnmlogo.bmp", 176, 40},         {"qoplogo.bmp", 400, 1200},
      {"qgram3.bmp", 280, 200},         {"bmp\\refer2.bmp", 640, 480},
      {"bmp\\refer3.bmp", 640, 480},    {"qstatus2.bmp", 230, 48},
      {"qsubwparam.bmp", 96, 96},       {"qtx_aac.bmp", 256, 32},
      {"qtx_para.bmp", 32, 32},         {"qplmark.bmp", 320, 640},
      {"qrules.bmp", 96, 128},          {"bmp\\smoke.bmp", 32, 32},
      {"bmp\\bom3.bmp", 32, 32},        {"bmp\\minikumo1.bmp", 128, 128},
      {"bmp\\minikumo2.bmp", 128, 128}, {"bmp\\airport.bmp", 256, 32},
      {"bmp\\Bultex.bmp", 256, 16},     {"bmp\\tx_gauge.bmp", 16, 16},
      {"bmp\\tx_mark.bmp", 32, 32},     {"bmp\\tx_medal.bmp", 128, 16},
      {"bmp\\tx_trace.bmp", 32, 32},    {"bmp\\bulsf.bmp", 96, 32},
      {"bmp\\logo2.bmp", 240, 48},
  };
  for (int i = 1; i <= 9; ++i) {
    expected.push_back({"qtx_plane" + std::to_string(i) + ".bmp", 256, 512});
    expected.push_back({"qtx_plane" + std::to_string(i) + "r.bmp", 256, 512});
  }
  for (int i = 1; i <= 8; ++i)
    expected.push_back({"qtx_tank" + std::to_string(i) + ".bmp", 128, 128});
  for (int i = 1; i <= 3; ++i) {
    expected.push_back({"qtx_back" + std::to_string(i) + ".bmp", 256, 256});
    expected.push_back({"qplanelogo" + std::to_string(i) + ".bmp", 1920, 480});
    expected.push_back({"qtx_inf" + std::to_string(i) + ".bmp", 64, 64});
    expected.push_back({"qtx_inf" + std::to_string(i) + "r.bmp", 64, 64});
  }
  for (int i = 1; i <= 4; ++i) {
    expected.push_back({"qtx_build" + std::to_string(i) + ".bmp", 256, 512});
    expected.push_back({"AtlasBMP\\map" + std::to_string(i) + ".bmp", 240, 160});
  }
  for (int i = 0; i < 5; ++i) expected.push_back({"qsora" + std::to_string(i) + ".bmp", 16, 960});
  for (std::string_view skin : resources::kSkinNames)
    expected.push_back({std::string(skin), 128, 128});

  for (const Expected& e : expected) {
    kit::Surface picture;
    ASSERT_TRUE(Load(e.name, picture)) << e.name;
    EXPECT_EQ(picture.width(), e.width) << e.name;
    EXPECT_EQ(picture.height(), e.height) << e.name;
  }
  // The archive name table itself: nothing it names is left out.
  for (int i = 0; i < resources::kArchiveNameCount; ++i) {
    const std::string name(resources::ArchiveName(i));
    if (name.empty()) continue;
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const Expected& e) {
      return e.name == name;
    })) << name;
  }
}

// The pictures with words are drawn again in English, at the size of the
// Japanese ones, with other words on them.
TEST_F(GeneratedFolder, EveryPictureWithWordsHasAnEnglishTwin) {
  std::vector<std::string> names = {"qtitle.bmp",      "qoplogo.bmp",     "qgram3.bmp",
                                    "qsubwparam.bmp",  "bmp\\refer2.bmp", "bmp\\refer3.bmp",
                                    "qdust.bmp",       "qparam2.bmp",     "qstatus2.bmp"};
  for (int i = 1; i <= 4; ++i) names.push_back("AtlasBMP\\map" + std::to_string(i) + ".bmp");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    kit::Surface japanese, english;
    ASSERT_TRUE(Load(name, japanese));
    ASSERT_TRUE(Load(resources::EnglishPictureName(name), english));
    ASSERT_EQ(english.width(), japanese.width());
    ASSERT_EQ(english.height(), japanese.height());
    int differing = 0;
    for (int y = 0; y < japanese.height(); ++y)
      for (int x = 0; x < japanese.width(); ++x) differing += japanese.pixel(x, y) != english.pixel(x, y);
    EXPECT_GT(differing, 50);
  }
}

TEST_F(GeneratedFolder, ArchiveIsPackedAndEveryEntryExpandsToItsSheet) {
  ASSERT_TRUE(archive_->error().empty()) << archive_->error();
  EXPECT_TRUE(archive_->compressed());
  std::size_t inArchive = 0;
  for (const Sheet& sheet : sheets_) {
    if (!sheet.inArchive) continue;
    ++inArchive;
    const resources::EntryResult entry = archive_->read(sheet.name);
    ASSERT_TRUE(entry.ok()) << sheet.name << ": " << entry.error;
    const std::size_t stride = (static_cast<std::size_t>(sheet.width) * 3 + 3) & ~std::size_t{3};
    EXPECT_EQ(entry.bytes.size(), 54 + stride * sheet.height) << sheet.name;
  }
  EXPECT_EQ(archive_->entries().size(), inArchive);
}

TEST_F(GeneratedFolder, SecondRunWritesTheSameBytes) {
  const fs::path again = folder_.string() + "_again";
  std::string error;
  ASSERT_TRUE(WriteProgramFolder(sheets_, RenderSheets(sheets_), again.string(), error)) << error;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path twin = again / fs::relative(entry.path(), folder_);
    EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(twin)) << entry.path();
  }
  EXPECT_GT(files, 30u);
  fs::remove_all(again);
}

TEST_F(GeneratedFolder, EveryAircraftHasAShape) {
  for (int slot = units::kFighterBase; slot < units::kVehicleBase; ++slot) {
    const units::TFig& fig = (*catalogue_)[static_cast<std::size_t>(slot)];
    if (fig.Name.empty()) continue;
    EXPECT_NE(FindAircraftType(fig.Name), nullptr) << fig.Name;
  }
}

TEST_F(GeneratedFolder, FightersFillTheirRowInEveryBankAndMirrorSheetsFlipEachCell) {
  std::vector<bool> used(16 * 9, false);
  kit::Surface sheets[9], mirrors[9];
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(Load("qtx_plane" + std::to_string(i + 1) + ".bmp", sheets[i]));
    ASSERT_TRUE(Load("qtx_plane" + std::to_string(i + 1) + "r.bmp", mirrors[i]));
  }
  for (int slot = units::kFighterBase; slot < units::kBomberBase; ++slot) {
    const units::TFig& fig = (*catalogue_)[static_cast<std::size_t>(slot)];
    if (fig.Name.empty()) continue;
    const int sheet = fig.SpriteIndex / 16, row = fig.SpriteIndex % 16;
    used[static_cast<std::size_t>(fig.SpriteIndex)] = true;
    for (int column = 0; column < 8; ++column) {
      EXPECT_FALSE(CellIsBlank(sheets[sheet], 32 * column, 32 * row, 32, 32))
          << fig.Name << " bank " << column;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          ASSERT_EQ(sheets[sheet].pixel(32 * column + x, 32 * row + y),
                    mirrors[sheet].pixel(32 * column + 31 - x, 32 * row + y))
              << fig.Name << " bank " << column;
        }
      }
    }
  }
  for (int index = 0; index < 16 * 9; ++index) {
    if (used[static_cast<std::size_t>(index)]) continue;
    EXPECT_TRUE(CellIsBlank(sheets[index / 16], 0, 32 * (index % 16), 256, 32))
        << "sprite index " << index;
  }
}

TEST_F(GeneratedFolder, BombersAndPortraitsSitInTheirCells) {
  kit::Surface bombers[2], portraits[3];
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Load("qtx_bomber" + std::to_string(i + 1) + ".bmp", bombers[i]));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(Load("qplanelogo" + std::to_string(i + 1) + ".bmp", portraits[i]));
  int bomberCount = 0;
  for (int slot = units::kBomberBase; slot < units::kVehicleBase; ++slot) {
    const units::TFig& fig = (*catalogue_)[static_cast<std::size_t>(slot)];
    if (fig.Name.empty()) continue;
    ++bomberCount;
    const int f = fig.SpriteIndex;
    EXPECT_FALSE(CellIsBlank(bombers[f / 32], 64 * ((f / 8) % 4), 32 * (f % 8), 64, 32))
        << fig.Name;
  }
  EXPECT_EQ(bomberCount, 26);
  for (int slot = 0; slot < 150; ++slot) {
    const bool selectable = !(*catalogue_)[static_cast<std::size_t>(slot)].Name.empty();
    const int cell = slot % 50;
    EXPECT_EQ(CellIsBlank(portraits[slot / 50], 192 * (cell % 10), 96 * (cell / 10), 192, 96),
              !selectable)
        << "slot " << slot;
  }
}

// The ready-drawn numbers: a number shown by shape alone must be the right
// one, so no two cells may look alike and none may be empty.
TEST_F(GeneratedFolder, NumberSheetsHoldEveryNumberOnceAndDistinct) {
  for (const char* name : {"qmininum1.bmp", "qmininum2.bmp"}) {
    kit::Surface sheet;
    ASSERT_TRUE(Load(name, sheet)) << name;
    std::vector<std::vector<std::uint32_t>> cells;
    for (int n = 0; n < 260; ++n) {
      const int x0 = 18 * (n % 10), y0 = 10 * (n / 10);
      EXPECT_FALSE(CellIsBlank(sheet, x0, y0, 18, 10)) << name << " number " << n;
      std::vector<std::uint32_t> cell;
      for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 18; ++x) cell.push_back(sheet.pixel(x, y));
      for (std::size_t other = 0; other < cells.size(); ++other)
        EXPECT_NE(cells[other], cell) << name << ": " << other << " and " << n << " look alike";
      cells.push_back(std::move(cell));
    }
  }
}

// Every aircraft shows its nation's mark; slots without one stay clear, and
// the sheet's top-left pixel, the key the loader takes, is the black key.
TEST_F(GeneratedFolder, EveryAircraftHasASideMark) {
  kit::Surface marks;
  ASSERT_TRUE(Load("qplmark.bmp", marks));
  EXPECT_EQ(marks.pixel(0, 0) & 0xFFFFFFu, 0u);
  for (int slot = 0; slot < 200; ++slot) {
    const bool aircraft = !(*catalogue_)[static_cast<std::size_t>(slot)].Name.empty();
    EXPECT_EQ(CellIsBlank(marks, 32 * (slot % 10), 32 * (slot / 10), 32, 32), !aircraft)
        << "slot " << slot;
  }
}

// Every numbered head-up shape the loader cuts has a picture.
TEST_F(GeneratedFolder, EveryHeadUpShapeIsDrawn) {
  struct Sheet {
    const char* name;
    std::vector<resources::ShapeCut> cuts;
  };
  const auto dust = resources::DustCuts();
  const auto logo = resources::NumberLogoCuts();
  std::vector<resources::ShapeCut> dustCuts(dust.begin(), dust.end());
  for (const menus::PageCut& cut : menus::ChartDigitCuts()) dustCuts.push_back({cut.shape, cut.source});
  for (int i = 0; i < 5; ++i)
    dustCuts.push_back({resources::kShapeSparkDots + i, {80 + 2 * i, 0, 2, 2}});
  std::vector<resources::ShapeCut> logoCuts(logo.begin(), logo.end());
  logoCuts.push_back({menus::kSlashCut.shape, menus::kSlashCut.source});
  const std::vector<Sheet> sheets = {
      {"qdust.bmp", dustCuts},
      {"qnmlogo.bmp", logoCuts},
      {"qparam2.bmp", {{3200, {0, 0, 640, 50}}, {3210, {0, 62, 640, 2}}}},
      {"qstatus2.bmp", {{3800, {0, 0, 230, 48}}}},
      {"qsubwparam.bmp", {resources::kSubWeaponCuts.begin(), resources::kSubWeaponCuts.end()}},
  };
  for (const Sheet& sheet : sheets) {
    kit::Surface picture;
    ASSERT_TRUE(Load(sheet.name, picture)) << sheet.name;
    for (const resources::ShapeCut& c : sheet.cuts) {
      EXPECT_FALSE(CellIsBlank(picture, c.source.x, c.source.y, c.source.w, c.source.h))
          << sheet.name << " shape " << c.shape;
    }
  }
  kit::Surface rules;
  ASSERT_TRUE(Load("qrules.bmp", rules));
  for (int strip = 0; strip < 8; ++strip)
    EXPECT_FALSE(CellIsBlank(rules, 0, 16 * strip, 96, 16)) << "rules strip " << strip;
}

// Each menu caption lies in its own row and within the width the menu
// cuts: lettering past the width would be cut off, and a row used by two
// captions would show the wrong title.
TEST_F(GeneratedFolder, EveryMenuCaptionIsLetteredInItsRowWithinItsWidth) {
  kit::Surface labels;
  ASSERT_TRUE(Load("qoplogo.bmp", labels));
  std::vector<bool> used(30, false);
  for (const MenuCaption& caption : MenuCaptions()) {
    ASSERT_GE(caption.row, 0);
    ASSERT_LT(caption.row, 30);
    EXPECT_FALSE(used[static_cast<std::size_t>(caption.row)]) << "row " << caption.row;
    used[static_cast<std::size_t>(caption.row)] = true;
    EXPECT_FALSE(CellIsBlank(labels, 0, 40 * caption.row, caption.width, 40))
        << "row " << caption.row;
    EXPECT_TRUE(CellIsBlank(labels, caption.width, 40 * caption.row, 400 - caption.width, 40))
        << "row " << caption.row << " spills past " << caption.width;
  }
  // The aircraft page's and the briefing's labels share rows no caption uses.
  for (const menus::PageCut& cut : menus::PageLabelCuts()) {
    used[static_cast<std::size_t>(cut.source.y / 40)] = true;
  }
  for (int row = 0; row < 30; ++row) {
    if (!used[static_cast<std::size_t>(row)]) {
      EXPECT_TRUE(CellIsBlank(labels, 0, 40 * row, 400, 40)) << "unused row " << row;
    }
  }
}

// Every label of the aircraft page and the briefing is drawn within its
// cell, each different from the others.
TEST_F(GeneratedFolder, EveryPageLabelIsDrawnAndTellsItsMeaningApart) {
  kit::Surface labels;
  ASSERT_TRUE(Load("qoplogo.bmp", labels));
  std::vector<std::vector<std::uint32_t>> seen;
  for (const menus::PageCut& cut : menus::PageLabelCuts()) {
    const kit::Rect r = cut.source;
    EXPECT_FALSE(CellIsBlank(labels, r.x, r.y, r.w, r.h)) << "shape " << cut.shape;
    for (const MenuCaption& caption : MenuCaptions()) {
      EXPECT_NE(r.y / 40, caption.row) << "shape " << cut.shape;
    }
    std::vector<std::uint32_t> cell;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) cell.push_back(labels.pixel(x, y));
    for (const auto& other : seen) EXPECT_NE(other, cell) << "shape " << cut.shape;
    seen.push_back(std::move(cell));
  }
}

// A caption's words span its width, as its rule does: the top menu shows
// its rows from one X, each at its own width, so words centred in a wide
// caption start further right than those of a narrow one.
TEST_F(GeneratedFolder, MenuCaptionWordsReachBothEndsOfTheirWidth) {
  kit::Surface labels;
  ASSERT_TRUE(Load("qoplogo.bmp", labels));
  for (const MenuCaption& caption : MenuCaptions()) {
    if (*caption.text == '\0') continue;
    // The words lie above the rule at 36.
    int first = caption.width;
    int last = -1;
    for (int x = 0; x < caption.width; ++x) {
      if (!CellIsBlank(labels, x, 40 * caption.row, 1, 36)) {
        first = std::min(first, x);
        last = x;
      }
    }
    EXPECT_LE(first, 8) << caption.text;
    EXPECT_GE(last, caption.width - 9) << caption.text;
  }
}

// The atlas maps show both land and sea, and no two maps are the same.
TEST_F(GeneratedFolder, AtlasMapsShowDistinctCoasts) {
  std::vector<std::vector<std::uint32_t>> maps;
  for (int i = 1; i <= 4; ++i) {
    kit::Surface map;
    ASSERT_TRUE(Load("AtlasBMP\\map" + std::to_string(i) + ".bmp", map));
    std::vector<std::uint32_t> pixels;
    int sea = 0;
    for (int y = 0; y < map.height(); ++y)
      for (int x = 0; x < map.width(); ++x) {
        pixels.push_back(map.pixel(x, y));
        sea += (map.pixel(x, y) & 0xFFFFFFu) == (map.pixel(120, 2) & 0xFFFFFFu) ? 1 : 0;
      }
    const int all = map.width() * map.height();
    EXPECT_GT(sea, all / 10) << "map " << i;
    EXPECT_LT(sea, all * 9 / 10) << "map " << i;
    for (const auto& other : maps) EXPECT_NE(other, pixels) << "map " << i;
    maps.push_back(std::move(pixels));
  }
}

// The game makes a texture of these pictures (and keys the side marks the
// same way), keyed on the colour of the top-left texel.
bool KeyedOnTopLeft(const std::string& name) {
  if (name.rfind("qtx_", 0) == 0 || name == "qplmark.bmp") return true;
  // The screen guide's pages, in both languages, are whole screens.
  for (const char* guide : {"bmp\\refer2.bmp", "bmp\\refer3.bmp"}) {
    if (name == guide || name == resources::EnglishPictureName(guide)) return false;
  }
  return name.rfind("bmp\\", 0) == 0 && name != "bmp\\logo2.bmp" && name != "bmp\\bulsf.bmp";
}

// A key colour inside a picture punches a hole in it: the top-left colour
// of a texture shows nowhere else unless it is the generator's transparent
// black, and black, the key of every surface, shows only where a keyed
// sheet is clear (its opaque black is written as (1, 1, 1)).
TEST_F(GeneratedFolder, NoKeyedPictureShowsItsKeyColourInsideThePicture) {
  int textures = 0;
  for (const Sheet& sheet : sheets_) {
    kit::Surface picture;
    ASSERT_TRUE(Load(sheet.name, picture)) << sheet.name;
    const std::uint32_t topLeft = picture.pixel(0, 0) & 0xFFFFFFu;
    const bool texture = KeyedOnTopLeft(sheet.name);
    textures += texture ? 1 : 0;
    if (texture && topLeft == 0) {
      EXPECT_TRUE(sheet.keyed) << sheet.name;
    }
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (x == 0 && y == 0) continue;
        const std::uint32_t colour = picture.pixel(x, y) & 0xFFFFFFu;
        if (texture && topLeft != 0) {
          ASSERT_NE(colour, topLeft) << sheet.name << " at " << x << ", " << y;
        }
        if (!sheet.keyed && !(texture && topLeft != 0)) {
          ASSERT_NE(colour, 0u) << sheet.name << " at " << x << ", " << y;
        }
      }
    }
  }
  EXPECT_GT(textures, 40);
}

// The game adds the clouds over the sky, magnified about three times: a
// cloud must fade out toward black at its rim (a bright texel beside a
// clear one is a hard, stepped edge) and end inside its texture.
TEST_F(GeneratedFolder, CloudsFadeToBlackAtTheirRims) {
  for (const char* name : {"bmp\\minikumo1.bmp", "bmp\\minikumo2.bmp"}) {
    kit::Surface cloud;
    ASSERT_TRUE(Load(name, cloud)) << name;
    const auto brightness = [&](int x, int y) {
      const std::uint32_t p = cloud.pixel(x, y);
      return std::max({(p >> 16) & 255u, (p >> 8) & 255u, p & 255u});
    };
    std::uint32_t brightest = 0;
    for (int y = 0; y < cloud.height(); ++y) {
      for (int x = 0; x < cloud.width(); ++x) {
        brightest = std::max(brightest, brightness(x, y));
        const bool edge = x == 0 || y == 0 || x == cloud.width() - 1 || y == cloud.height() - 1;
        if (edge) {
          ASSERT_EQ(brightness(x, y), 0u) << name << " at " << x << ", " << y;
          continue;
        }
        const bool besideClear = brightness(x - 1, y) == 0 || brightness(x + 1, y) == 0 ||
                                 brightness(x, y - 1) == 0 || brightness(x, y + 1) == 0;
        if (besideClear) {
          ASSERT_LE(brightness(x, y), 24u) << name << " at " << x << ", " << y;
        }
      }
    }
    EXPECT_GT(brightest, 240u) << name;
  }
}

// Golden pictures: the generator is deterministic, so a changed checksum
// means the art changed. When it changed on purpose, run
// `make contact-sheets`, look at the title and the fighter sheet there,
// and only then take the new checksum this test prints.
TEST_F(GeneratedFolder, TitleAndFighterSheetMatchTheirGoldenChecksums) {
  struct Golden {
    std::string name;
    std::uint64_t fnv;
  };
  for (const Golden& g : {Golden{"qtitle.bmp", 16087885708091296658ull},
                          Golden{"qtx_plane1.bmp", 14751248547822887788ull}}) {
    kit::Surface picture;
    ASSERT_TRUE(Load(g.name, picture)) << g.name;
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < picture.width() * picture.height(); ++i) {
      h = (h ^ picture.data()[i]) * 1099511628211ull;
    }
    EXPECT_EQ(h, g.fnv) << g.name << ": new checksum " << h << "ull";
  }
}

}  // namespace
}  // namespace avn::assetgen
