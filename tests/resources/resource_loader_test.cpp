/*
 * Checks ResourceLoader on a temporary folder holding an avn.qda built with QdaWriter and plain
 * bitmap files. Each is a blank 8-bit picture at its stated size unless a test swaps one in. The
 * fixture collects the boot-log lines, the failed lines and the black frames through LoaderHooks,
 * and load runs LoadAtStartup with a seeded Rng. Tests compare the log order in surface and
 * texture mode, which sprite shapes exist after start-up and after CutAtFirstMenuStart, the
 * language swap, portrait sheets expanded on demand, how failures are logged and reported,
 * decoration placement and the ArchiveName table.
 */
#include "presentation/resources/resource_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "presentation/resources/picture_names.h"
#include "presentation/resources/qda_writer.h"
#include "tests/resources/bmp_bytes.h"

namespace avn::resources {
namespace {

namespace fs = std::filesystem;
using testing::MakeBlankBmp;

// Palette entries 1 and 2 of MakeBlankBmp, as the loader should deliver them, opaque.
constexpr kit::Pixel kRed = kit::MakePixel(255, 255, 0, 0);
constexpr kit::Pixel kGreen = kit::MakePixel(255, 0, 255, 0);

struct Picture {
  std::string name;
  int width;
  int height;
};

// Every archive entry the game loads, at its stated size.
std::vector<Picture> ArchivePictures() {
  std::vector<Picture> list;
  // Indices 2 and 48 are skipped; ArchiveName gives an empty name there, as the last test shows.
  auto add = [&](int index, int w, int h) { list.push_back({std::string(ArchiveName(index)), w, h}); };
  for (int i = 0; i < 2; ++i) add(i, 180, 260);
  for (int i = 3; i <= 20; ++i) add(i, 256, 512);
  for (int i = 21; i <= 24; ++i) add(i, 256, 256);
  for (int i = 25; i <= 32; ++i) add(i, 128, 128);
  for (int i = 33; i <= 34; ++i) add(i, 512, 512);
  for (int i = 35; i <= 37; ++i) add(i, 256, 256);
  for (int i = 38; i <= 40; ++i) add(i, 1920, 480);
  for (int i = 41; i <= 44; ++i) add(i, 256, 512);
  for (int i : {45, 46, 47, 49, 50, 51}) add(i, 64, 64);
  add(kNameDust, 256, 400);
  add(kNameTitle, 640, 480);
  add(kNameAvnLogo, 128, 120);
  add(kNameParam, 640, 64);
  add(kNameNumberLogo, 176, 40);
  add(kNameMenuLabels, 400, 1200);
  add(kNameChart, 280, 200);
  add(kNameStatus, 230, 48);
  add(kNameSubWeapon, 96, 96);
  add(kNameAntiAircraft, 256, 32);
  add(kNameParachute, 32, 32);
  add(kNameSideMarks, 320, 640);
  add(kNameRules, 96, 128);
  for (std::string_view sky : kSkyNames) list.push_back({std::string(sky), 16, 960});
  return list;
}

// The plain picture files, at their stated sizes.
std::vector<Picture> PlainPictures() {
  std::vector<Picture> list = {
      {"bmp/logo2.bmp", 240, 48},      {"AtlasBMP/map1.bmp", 300, 200}, {"AtlasBMP/map2.bmp", 300, 200},
      {"AtlasBMP/map3.bmp", 300, 200}, {"AtlasBMP/map4.bmp", 320, 240}, {"bmp/refer2.bmp", 640, 480},
      {"bmp/refer3.bmp", 640, 480},    {"bmp/smoke.bmp", 32, 32},       {"bmp/bom3.bmp", 32, 32},
      {"bmp/minikumo1.bmp", 128, 128}, {"bmp/minikumo2.bmp", 128, 128}, {"bmp/airport.bmp", 256, 32},
      {"bmp/Bultex.bmp", 256, 16},     {"bmp/tx_gauge.bmp", 16, 16},    {"bmp/tx_mark.bmp", 32, 32},
      {"bmp/tx_medal.bmp", 128, 16},   {"bmp/tx_trace.bmp", 32, 32},    {"bmp/bulsf.bmp", 96, 32}};
  for (std::string_view skin : kSkinNames) {
    std::string path(skin);
    // Overwrites the character at index 3 with '/', turning the listed name into a path the test
    // can write under folder_.
    path[3] = '/';
    list.push_back({path, 128, 128});
  }
  return list;
}

// The boot-log lines both modes write first, before their mode's own steps.
const std::vector<std::string> kTitleLog = {"タイトル画面とメニュー画面のBMPファイル読み込み",
                                            "Direct3Dの初期化",
                                            "地面テクスチャ読み込み",
                                            "煙テクスチャ読み込み",
                                            "爆炎テクスチャ読み込み",
                                            "雲テクスチャ読み込み",
                                            "飛行場テクスチャ読み込み",
                                            "弾丸テクスチャ読み込み",
                                            "色々なマークのテクスチャ読み込み"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ResourceLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each test its own folder, and anything left from an
    // earlier run is removed first.
    folder_ = fs::temp_directory_path() /
              ("avn_resources_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Every picture blank at its stated size, except the marked ones.
  void writeAllPictures(const std::map<std::string, std::vector<std::uint8_t>>& special = {}) {
    QdaWriter writer;
    for (const Picture& p : ArchivePictures()) {
      const auto it = special.find(p.name);
      // A name found in special gets its given bytes and every other picture gets a blank of its
      // stated size; the archive is then written packed.
      writer.add(p.name, it != special.end() ? it->second : MakeBlankBmp(p.width, p.height));
    }
    writeFile("avn.qda", writer.build(true));
    for (const Picture& p : PlainPictures()) {
      const auto it = special.find(p.name);
      writeFile(p.name, it != special.end() ? it->second : MakeBlankBmp(p.width, p.height));
    }
  }

  std::unique_ptr<ResourceLoader> load(bool surfaceMode, std::uint64_t seed = 1) {
    LoaderHooks hooks;
    // Records every line, and separately those reported as failed.
    hooks.bootLog = [this](std::string_view line, bool succeeded) {
      log_.emplace_back(line);
      if (!succeeded) failedLines_.emplace_back(line);
    };
    // Counts the black frames the loader asks for while loading.
    hooks.clearPresentClear = [this] { ++blackFrames_; };
    // The folder is passed as a string ending in '/', which is how the expected problem texts
    // below join it to file names.
    auto loader = std::make_unique<ResourceLoader>(folder_.string() + "/", surfaceMode, sprites_, hooks);
    // Seeded from the argument, so two loads with one seed can be compared.
    common::Rng random(seed);
    loader->LoadAtStartup(random);
    return loader;
  }

  void expectShape(int n, const kit::Surface& surface, kit::Rect r) {
    const kit::SpriteShape& s = sprites_.shape(n);
    // Checks that the shape points at this very surface, not just at one with equal pixels.
    EXPECT_EQ(s.surface, &surface) << "shape " << n;
    EXPECT_EQ(s.source.x, r.x) << "shape " << n;
    EXPECT_EQ(s.source.y, r.y) << "shape " << n;
    EXPECT_EQ(s.source.w, r.w) << "shape " << n;
    EXPECT_EQ(s.source.h, r.h) << "shape " << n;
  }

  fs::path folder_;
  kit::SpriteRegistry sprites_;
  std::vector<std::string> log_;
  std::vector<std::string> failedLines_;
  int blackFrames_ = 0;
};

// Row and width pairs. Rows are 40 pixels tall in the 400 x 1200 label sheet, so row 29 is the
// last row and row 30 falls off the sheet; width 500 is cut to 400, and width 0 gives nothing.
const std::vector<MenuLabel> kLabels = {{0, 195}, {1, 335}, {29, 500}, {30, 10}, {2, 0}};

TEST_F(ResourceLoaderTest, SurfaceModeLogsEveryStepInOrderAndCutsEveryFamily) {
  writeAllPictures();
  const auto loader = load(true);
  EXPECT_EQ(log_, Concat(kTitleLog, {"戦闘機サーフェス読み込み", "爆撃機サーフェス読み込み", "砲弾サーフェス読み込み",
                                     "建造物サーフェス読み込み", "戦車サーフェス読み込み", "艦船サーフェス読み込み",
                                     "歩兵サーフェス読み込み", "パラシュートサーフェス読み込み",
                                     "背景サーフェス読み込み", "対空砲サーフェス読み込み"}));
  EXPECT_EQ(loader->missing(), std::vector<std::string>{});
  const auto& p = loader->pictures();

  // Cut at start-up.
  expectShape(0, p.fighters[0], {0, 0, 32, 32});
  // Fighter shapes run 256 to a sheet and 16 to a row, in 32 x 32 cells: 256 * 2 + 16 * 3 + 5 is
  // sheet 2, row 3, column 5, at (160, 96).
  expectShape(256 * 2 + 16 * 3 + 5, p.fighters[2], {160, 96, 32, 32});
  // Adding 8 to a number picks the sheet nine further on, at the same cell: sheet 2 becomes 11,
  // and in the next check sheet 8 becomes 17.
  expectShape(256 * 2 + 16 * 3 + 5 + 8, p.fighters[11], {160, 96, 32, 32});
  expectShape(256 * 8 + 16 * 15 + 7 + 8, p.fighters[17], {224, 480, 32, 32});
  expectShape(2400, p.bombers[0], {0, 0, 64, 32});
  expectShape(2400 + 64 + 16 * 3 + 2 * 7 + 1, p.bombers[3], {192, 224, 64, 32});
  expectShape(3070, p.shells, {0, 0, 16, 16});
  expectShape(3081, p.shells, {80, 16, 16, 16});
  expectShape(3275, p.parachute, {0, 0, 32, 32});
  expectShape(4600, p.backgrounds[0], {0, 0, 256, 48});
  expectShape(4614, p.backgrounds[2], {0, 192, 256, 48});
  // Portraits run 50 to a sheet and 10 to a row, in 192 x 96 cells; 3600 + 100 + 40 + 9 is sheet
  // 2, row 4, column 9, at (1728, 384).
  expectShape(3600, p.portraits[0], {0, 0, 192, 96});
  expectShape(3600 + 50 * 2 + 10 * 4 + 9, p.portraits[2], {1728, 384, 192, 96});
  expectShape(3004, p.dust, {88, 0, 2, 2});
  // Cut only when the menu starts.
  EXPECT_EQ(sprites_.shape(3210).surface, nullptr);
  EXPECT_EQ(sprites_.shape(2800).surface, nullptr);

  loader->CutAtFirstMenuStart(kLabels);
  expectShape(2800, p.sideMarks, {0, 0, 32, 32});
  expectShape(2999, p.sideMarks, {288, 608, 32, 32});
  expectShape(3810, p.numbers[0], {0, 0, 18, 10});
  // Numbers sit 10 to a row in 18 x 10 cells: 259 is row 25, column 9, at (162, 250). 4070 starts
  // the second sheet, 260 numbers on.
  expectShape(3810 + 259, p.numbers[0], {162, 250, 18, 10});
  expectShape(4070 + 123, p.numbers[1], {54, 120, 18, 10});
  expectShape(3299, p.numberLogo, {0, 0, 14, 14});
  // Logo digits run along the top row, 14 wide: 3308 is the tenth, at x = 126.
  expectShape(3308, p.numberLogo, {126, 0, 14, 14});
  expectShape(3207, p.numberLogo, {30, 14, 6, 10});
  expectShape(3019, p.numberLogo, {76, 14, 3, 3});
  expectShape(3256, p.numberLogo, {60, 26, 10, 10});
  expectShape(3200, p.param, {0, 0, 640, 50});
  expectShape(3210, p.param, {0, 62, 640, 2});
  expectShape(3800, p.status, {0, 0, 230, 48});
  expectShape(3220, p.rules, {0, 0, 96, 16});
  expectShape(3227, p.rules, {0, 112, 96, 16});
  expectShape(3315, p.subWeapon, {0, 0, 96, 32});
  expectShape(3316, p.subWeapon, {0, 32, 96, 64});
  expectShape(3020, p.dust, {0, 16, 32, 32});
  expectShape(3065, p.dust, {224, 112, 32, 32});
  expectShape(3104, p.dust, {232, 144, 16, 16});
  expectShape(3041, p.dust, {0, 208, 256, 32});
  expectShape(3311, p.dust, {128, 144, 40, 21});
  // Labels: row and width from the menu table, cut to the sheet; rows
  // past the sheet and empty widths give no shape.
  expectShape(3330, p.menuLabels, {0, 0, 195, 40});
  expectShape(3331, p.menuLabels, {0, 40, 335, 40});
  // Row 29 is at y = 1160, with its width of 500 cut to the sheet's 400.
  expectShape(3332, p.menuLabels, {0, 1160, 400, 40});
  EXPECT_EQ(sprites_.shape(3333).surface, nullptr);
  EXPECT_EQ(sprites_.shape(3334).surface, nullptr);
  // The texture mode's pictures are not loaded.
  EXPECT_TRUE(p.fighterTextures[0].empty());
}

TEST_F(ResourceLoaderTest, TextureModeLoadsTexturesOfTheStatedSizes) {
  writeAllPictures();
  const auto loader = load(false);
  // Texture mode writes its own step lines, in another order than surface mode.
  EXPECT_EQ(log_, Concat(kTitleLog, {"爆撃機テクスチャ読み込み", "戦闘機テクスチャ読み込み", "艦船テクスチャ読み込み",
                                     "戦車テクスチャ読み込み", "歩兵テクスチャ読み込み", "建造物テクスチャ読み込み",
                                     "対空砲テクスチャ読み込み", "背景テクスチャ読み込み"}));
  EXPECT_EQ(loader->missing(), std::vector<std::string>{});
  const auto& p = loader->pictures();
  struct Size {
    const kit::Texture& texture;
    int width, height;
  };
  for (const Size& s : {Size{p.bomberTexture, 256, 256}, Size{p.fighterTextures[8], 256, 512},
                        Size{p.fleetTextures[1], 512, 512}, Size{p.tankTextures[7], 128, 128},
                        Size{p.infantryTextures[2], 64, 64}, Size{p.buildingTextures[3], 256, 512},
                        Size{p.antiAircraftTexture, 256, 32}, Size{p.backgroundTextures[1], 256, 256},
                        Size{p.parachuteTexture, 32, 32}, Size{p.ground[16], 128, 128}, Size{p.medal, 128, 16},
                        Size{p.clouds[1], 128, 128}}) {
    EXPECT_EQ(s.texture.width(), s.width);
    EXPECT_EQ(s.texture.height(), s.height);
  }
  // Texture mode loads no fighter surfaces and cuts none of the shapes that surface mode cuts at
  // start-up.
  EXPECT_TRUE(p.fighters[0].empty());
  EXPECT_EQ(sprites_.shape(0).surface, nullptr);
  EXPECT_EQ(sprites_.shape(3275).surface, nullptr);
  EXPECT_EQ(sprites_.shape(4600).surface, nullptr);

  loader->CutAtFirstMenuStart(kLabels);
  // Side mark 0 shrinks to one pixel; the others keep their cells.
  expectShape(2800, p.sideMarks, {0, 0, 1, 1});
  expectShape(2801, p.sideMarks, {32, 0, 32, 32});
}

// The English picture of the first guide page swaps in for the Japanese
// one where it stands, so the shapes and chips made from it follow; a
// picture with no English twin stays as it is, and no twin is a failure.
TEST_F(ResourceLoaderTest, TheLanguagesPicturesWithWordsReplaceTheShownOnesInPlace) {
  const auto mark = [](std::uint32_t index) {
    // Paints palette index `index` at (5, 5) only; every other pixel is index 0, black.
    return [=](int x, int y) { return x == 5 && y == 5 ? index : 0u; };
  };
  writeAllPictures({{"bmp/refer2.bmp", MakeBlankBmp(640, 480, mark(1))},
                    {"qtitle.bmp", MakeBlankBmp(640, 480, mark(1))}});
  writeFile("bmp/refer2_en.bmp", MakeBlankBmp(640, 480, mark(2)));
  const auto loader = load(true);
  const auto& p = loader->pictures();
  const kit::Surface* guide = &p.guides[0];
  EXPECT_EQ(p.guides[0].pixel(5, 5), kRed);
  loader->UseLanguage("en");
  // The swap rewrites the same Surface object, so pointers held to it, such as sprite shapes, see
  // the English pixels.
  EXPECT_EQ(&p.guides[0], guide);
  EXPECT_EQ(p.guides[0].pixel(5, 5), kGreen);
  // The title has no English twin; it stays red and adds nothing to missing.
  EXPECT_EQ(p.title.pixel(5, 5), kRed);
  // Asking for English twice changes nothing; Japanese brings the first picture back.
  loader->UseLanguage("en");
  EXPECT_EQ(p.guides[0].pixel(5, 5), kGreen);
  loader->UseLanguage("ja");
  EXPECT_EQ(p.guides[0].pixel(5, 5), kRed);
  EXPECT_EQ(loader->missing(), std::vector<std::string>{});
}

TEST_F(ResourceLoaderTest, PicturesArriveWithTheirPixelsAndKeys) {
  auto mark = [](int mx, int my, std::uint32_t index) {
    return [=](int x, int y) { return x == mx && y == my ? index : 0u; };
  };
  writeAllPictures({
      {"qtitle.bmp", MakeBlankBmp(640, 480, mark(10, 20, 1))},
      // The side marks are keyed on their top-left pixel, whatever it is.
      {"qplmark.bmp", MakeBlankBmp(320, 640, mark(0, 0, 2))},
      // A picture of another size is fitted into the stated one.
      {"qstatus2.bmp", MakeBlankBmp(300, 10, mark(229, 9, 1))},
      {"bmp/refer3.bmp", MakeBlankBmp(640, 480, mark(639, 479, 2))},
      {"AtlasBMP/map4.bmp", MakeBlankBmp(320, 240, mark(1, 2, 1))},
  });
  const auto loader = load(true);
  const auto& p = loader->pictures();
  EXPECT_EQ(p.title.pixel(10, 20), kRed);
  // The neighbouring pixel is index 0, which comes out as opaque black.
  EXPECT_EQ(p.title.pixel(11, 20), kit::MakePixel(255, 0, 0, 0));
  // The side marks' key is green, taken from index 2 at their top-left; the dust keeps a black
  // key.
  EXPECT_EQ(p.sideMarks.colorKey(), kGreen);
  EXPECT_EQ(p.dust.colorKey(), kit::MakePixel(255, 0, 0, 0));
  EXPECT_EQ(p.status.width(), 230);
  EXPECT_EQ(p.status.height(), 48);
  // Pixel (229, 9) lies inside both the 300 x 10 file and the 230 x 48 picture, and it keeps its
  // place.
  EXPECT_EQ(p.status.pixel(229, 9), kRed);
  // refer3 is loaded as the second guide page.
  EXPECT_EQ(p.guides[1].pixel(639, 479), kGreen);
  EXPECT_EQ(p.atlasMaps[3].width(), 320);
  EXPECT_EQ(p.atlasMaps[3].pixel(1, 2), kRed);
  // Each archive picture loaded into a surface leaves the screen black.
  EXPECT_GT(blackFrames_, 50);
}

// The portrait sheets are read and checked at start-up but kept packed:
// only the sheet of the portrait shown is expanded, one at a time.
TEST_F(ResourceLoaderTest, OnlyTheShownPortraitsSheetIsExpanded) {
  // Type 57 is on the second sheet, first row, eighth column.
  writeAllPictures({{"qplanelogo2.bmp", MakeBlankBmp(1920, 480, [](int x, int y) {
                       // 57 - 50 = 7, so the mark lies in the eighth cell of sheet 1, five pixels
                       // in.
                       return x == 7 * 192 + 5 && y == 6 ? 1u : 0u;
                     })}});
  const auto loader = load(false);
  const auto& p = loader->pictures();
  EXPECT_EQ(loader->missing(), std::vector<std::string>{});
  // After start-up every sheet is empty, yet shape 3657 already points at sheet 1 with its cell.
  for (const kit::Surface& sheet : p.portraits) EXPECT_TRUE(sheet.empty());
  expectShape(3600 + 57, p.portraits[1], {7 * 192, 0, 192, 96});

  // Expands sheet 1 only, with a black colour key, and leaves the other sheets empty.
  loader->ShowPortrait(57);
  ASSERT_EQ(p.portraits[1].width(), 1920);
  ASSERT_EQ(p.portraits[1].height(), 480);
  EXPECT_EQ(p.portraits[1].pixel(7 * 192 + 5, 6), kRed);
  EXPECT_EQ(p.portraits[1].colorKey(), kit::MakePixel(255, 0, 0, 0));
  EXPECT_TRUE(p.portraits[0].empty());
  EXPECT_TRUE(p.portraits[2].empty());

  // Type 3 is on sheet 0; showing it empties sheet 1.
  loader->ShowPortrait(3);
  EXPECT_EQ(p.portraits[0].width(), 1920);
  EXPECT_TRUE(p.portraits[1].empty());

  loader->HidePortraits();
  for (const kit::Surface& sheet : p.portraits) EXPECT_TRUE(sheet.empty());
}

// A sheet that cannot be read is reported at start-up, and its portraits
// stay blank without a second report.
TEST_F(ResourceLoaderTest, AnUnreadablePortraitSheetIsReportedOnceAndStaysBlank) {
  // Four bytes: the bitmap signature with nothing after it, which the reader refuses.
  writeAllPictures({{"qplanelogo3.bmp", {'B', 'M', 0, 0}}});
  const auto loader = load(false);
  EXPECT_EQ(loader->missing(), std::vector<std::string>{"qplanelogo3.bmp"});
  loader->ShowPortrait(120);
  EXPECT_TRUE(loader->pictures().portraits[2].empty());
  // Asking for a portrait on the unreadable sheet adds no second entry.
  EXPECT_EQ(loader->missing().size(), 1u);
}

TEST_F(ResourceLoaderTest, MissingOrDamagedDataLeavesBlankPicturesAndLoadingGoesOn) {
  // The first pass uses an empty folder. The second pass uses a seven-byte archive with its magic
  // at offset 1 instead of 4, and a four-byte smoke file.
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged archive and files" : "no data at all");
    if (damaged) {
      writeFile("avn.qda", {'x', 'Q', 'D', 'A', '0', 1, 2});
      writeFile("bmp/smoke.bmp", {'B', 'M', 0, 0});
    }
    // The fixture's logs persist across passes, so each pass clears them first.
    log_.clear();
    failedLines_.clear();
    const auto loader = load(true);
    // Every step's line but the one that loads nothing says it failed, and
    // one more line follows for the pictures of the steps without a line.
    EXPECT_EQ(log_.size(), kTitleLog.size() + 11);
    EXPECT_EQ(failedLines_.size(), log_.size() - 1);
    EXPECT_EQ(loader->problems().size(), loader->missing().size());
    const auto& p = loader->pictures();
    // Failed pictures still come out blank at their stated size: the title 640 wide and opaque
    // black, fighter sheet 17 512 high, and smoke 32 wide.
    EXPECT_EQ(p.title.width(), 640);
    EXPECT_EQ(p.title.pixel(0, 0), kit::MakePixel(255, 0, 0, 0));
    EXPECT_EQ(p.fighters[17].height(), 512);
    EXPECT_EQ(p.smoke.width(), 32);
    // The atlas maps, by contrast, stay empty.
    EXPECT_TRUE(p.atlasMaps[0].empty());
    const auto& missing = loader->missing();
    // Missing names are given in the game's own form, with backslashes and, for the atlas maps, a
    // leading one.
    for (const char* name : {"qtitle.bmp", "bmp\\smoke.bmp", "\\AtlasBMP\\map1.bmp", "qtx_plane9r.bmp"}) {
      EXPECT_NE(std::find(missing.begin(), missing.end(), name), missing.end()) << name;
    }
    loader->CutAtFirstMenuStart(kLabels);
    // Cutting still works on the blank param picture.
    expectShape(3210, p.param, {0, 62, 640, 2});
  }
}

// One picture that cannot be loaded fails the boot-log line of its step,
// or a line added at the end when its step has no line of its own, and
// says which file and what is wrong with it.
TEST_F(ResourceLoaderTest, APictureThatCannotBeLoadedFailsTheLineOfItsStep) {
  // With its trailing '/', as load passes it, the folder begins the expected problem texts.
  const std::string folder = folder_.string() + "/";
  const std::string other = "その他のBMPファイル読み込み";
  struct Case {
    std::string file;  // the picture as written, or empty to leave it out
    bool removed;      // else damaged
    bool surfaceMode;
    std::string failedLine;
    std::string problem;  // the start of the one problem line
  };
  const Case cases[] = {
      {"bmp/minikumo1.bmp", false, true, "雲テクスチャ読み込み",
       "bmp\\minikumo1.bmp: " + folder + "bmp/minikumo1.bmp is not a picture the game can read: "},
      {"bmp/smoke.bmp", true, false, "煙テクスチャ読み込み",
       "bmp\\smoke.bmp: " + folder + "bmp/smoke.bmp is missing"},
      {"qtx_tank3.bmp", false, false, "戦車テクスチャ読み込み",
       "qtx_tank3.bmp: not a picture the game can read in " + folder + "avn.qda: "},
      {"qtx_tank3.bmp", false, true, "戦車サーフェス読み込み",
       "qtx_tank3.bmp: not a picture the game can read in " + folder + "avn.qda: "},
      {"qsora2.bmp", false, true, other, "qsora2.bmp: "},
      {"qstatus2.bmp", false, false, other, "qstatus2.bmp: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The picture, whether in the archive or the folder, is replaced by four bytes the reader
    // refuses; the removed cases then delete the file.
    writeAllPictures({{c.file, {'B', 'M', 0, 0}}});
    if (c.removed) fs::remove(folder_ / c.file);
    log_.clear();
    failedLines_.clear();
    const auto loader = load(c.surfaceMode);
    EXPECT_EQ(failedLines_, std::vector<std::string>{c.failedLine});
    // The trailing line appears only when it is the failed one; when every picture loads, it is
    // not logged at all.
    EXPECT_EQ(log_.back() == other, c.failedLine == other);
    ASSERT_EQ(loader->problems().size(), 1u);
    // Only the start is compared, because the rest is the reader's reason.
    EXPECT_EQ(loader->problems()[0].substr(0, c.problem.size()), c.problem);
  }
}

TEST_F(ResourceLoaderTest, DecorationsComeFromTheGivenGenerator) {
  // The folder holds no pictures here, and the decorations are made anyway.
  const auto first = load(true, 77);
  const auto again = load(true, 77);
  const auto other = load(true, 78);
  bool differs = false;
  for (std::size_t i = 0; i < first->decorations().size(); ++i) {
    const Decoration& d = first->decorations()[i];
    const Decoration& e = again->decorations()[i];
    // The same seed gives the same positions, depths and sizes.
    EXPECT_EQ(std::tie(d.x, d.y, d.depth, d.size), std::tie(e.x, e.y, e.depth, e.size));
    // Every decoration lies within 640 x 400, with depth and size each from 1 to 4.
    EXPECT_TRUE(d.x >= 0 && d.x < 640 && d.y >= 0 && d.y < 400) << i;
    EXPECT_TRUE(d.depth >= 1 && d.depth <= 4 && d.size >= 1 && d.size <= 4) << i;
    const Decoration& o = other->decorations()[i];
    // Seed 78 must move at least one decoration.
    differs = differs || std::tie(d.x, d.y) != std::tie(o.x, o.y);
  }
  EXPECT_TRUE(differs);
}

TEST(PictureNames, TableHoldsTheNamesAtTheirIndices) {
  // Indices 2, 48, 77, 78 and -1 have no name and give an empty one; 63 names a plain file with
  // its backslash.
  const std::vector<std::pair<int, std::string_view>> cases = {
      {0, "qmininum1.bmp"},   {2, ""},          {3, "qtx_plane1.bmp"}, {11, "qtx_plane9.bmp"},
      {12, "qtx_plane1r.bmp"}, {20, "qtx_plane9r.bmp"}, {24, "qtx_bomber2r.bmp"}, {32, "qtx_tank8.bmp"},
      {37, "qtx_back3.bmp"},  {40, "qplanelogo3.bmp"}, {48, ""},       {51, "qtx_inf3r.bmp"},
      {53, "qdust.bmp"},      {57, "qparam2.bmp"},  {63, "bmp\\refer3.bmp"}, {68, "qstatus2.bmp"},
      {72, "qtx_para.bmp"},   {73, "qplmark.bmp"},  {75, "qrules.bmp"},  {77, ""},
      {78, ""},               {-1, ""}};
  for (const auto& [index, name] : cases) EXPECT_EQ(ArchiveName(index), name) << index;
}

}  // namespace
}  // namespace avn::resources
