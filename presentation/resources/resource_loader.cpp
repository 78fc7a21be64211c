#include "presentation/resources/resource_loader.h"

#include <algorithm>
#include <utility>

#include "common/file_write.h"
#include "common/game_path.h"
#include "presentation/resources/bmp_reader.h"
#include "presentation/resources/file_bytes.h"
#include "presentation/resources/picture_names.h"
#include "presentation/resources/qda_archive.h"
#include "presentation/resources/sheet_layout.h"

namespace avn::resources {

namespace {

// Plain picture files are a few megabytes at most.
constexpr std::uintmax_t kMaxPictureFileSize = 64u << 20;
// Surfaces are created keyed on black, so the blank parts of a sheet (and
// a sheet that failed to load) draw nothing.
constexpr kit::Pixel kBlackKey = kit::MakePixel(255, 0, 0, 0);

// A blank surface of the stated size with the picture copied into its
// top-left corner (cut to fit when the picture's size differs).
kit::Surface Fit(const kit::Surface* picture, int width, int height) {
  kit::Surface out(width, height);
  if (picture != nullptr) {
    const int w = std::min(width, picture->width());
    const int h = std::min(height, picture->height());
    for (int y = 0; y < h; ++y) std::copy(picture->row(y), picture->row(y) + w, out.row(y));
  }
  out.setColorKey(kBlackKey);
  return out;
}

// A stored entry of the archive at archivePath as a picture; false, with
// what went wrong, when it cannot be expanded or read.
bool DecodeStored(const StoredEntry& stored, const std::string& archivePath, kit::Surface& picture,
                  std::string& problem) {
  const EntryResult entry = ExpandStored(stored);
  if (!entry.ok()) {
    problem = archivePath + ": " + entry.error;
    return false;
  }
  std::string error;
  if (ReadBmp(entry.bytes, picture, error)) return true;
  problem = "not a picture the game can read in " + archivePath + ": " + error;
  return false;
}

}  // namespace

struct ResourceLoader::Archive {
  QdaArchive qda;
  std::string path;
};

ResourceLoader::ResourceLoader(std::string programFolder, bool surfaceMode,
                               kit::SpriteRegistry& sprites, LoaderHooks hooks)
    : programFolder_(std::move(programFolder)),
      surfaceMode_(surfaceMode),
      sprites_(sprites),
      hooks_(std::move(hooks)) {}

void ResourceLoader::log(std::string_view text) {
  const bool succeeded = missing_.size() == lineStart_;
  lineStart_ = missing_.size();
  if (hooks_.bootLog) hooks_.bootLog(text, succeeded);
}

void ResourceLoader::endUnloggedStep() {
  unloggedFailure_ = unloggedFailure_ || missing_.size() != lineStart_;
  lineStart_ = missing_.size();
}

void ResourceLoader::fail(std::string_view name, std::string problem) {
  missing_.emplace_back(name);
  problems_.push_back(std::string(name) + ": " + problem);
}

void ResourceLoader::cut(int shape, const kit::Surface& surface, kit::Rect source) {
  sprites_.defineShape(shape, &surface, source);
}

void ResourceLoader::cutGrid(int firstShape, const kit::Surface& surface, int columns, int rows,
                             int cellWidth, int cellHeight, int columnStep, int rowStep) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cut(firstShape + rowStep * row + columnStep * column, surface,
          {column * cellWidth, row * cellHeight, cellWidth, cellHeight});
    }
  }
}

void ResourceLoader::archiveSurface(const Archive& archive, kit::Surface& surface, std::string_view name,
                                    int width, int height) {
  kit::Surface picture;
  const bool loaded = archivePicture(archive, name, picture);
  surface = Fit(loaded ? &picture : nullptr, width, height);
  // The palette of a picture has no effect on 32-bit surfaces.
  if (hooks_.clearPresentClear) hooks_.clearPresentClear();
}

void ResourceLoader::archiveTexture(const Archive& archive, kit::Texture& texture, std::string_view name,
                                    int width, int height) {
  kit::Surface picture;
  const bool loaded = archivePicture(archive, name, picture);
  texture = kit::Texture::FromSurface(Fit(loaded ? &picture : nullptr, width, height), true);
}

bool ResourceLoader::archivePicture(const Archive& archive, std::string_view name,
                                    kit::Surface& picture) {
  StoredEntry stored;
  return archiveStored(archive, name, stored) && decodePicture(stored, archive.path, picture);
}

bool ResourceLoader::archiveStored(const Archive& archive, std::string_view name, StoredEntry& stored) {
  std::string error;
  if (archive.qda.readStored(name, stored, error)) return true;
  fail(name, common::FileExists(archive.path) ? archive.path + ": " + error : archive.path + " is missing");
  return false;
}

bool ResourceLoader::decodePicture(const StoredEntry& stored, const std::string& archivePath,
                                   kit::Surface& picture) {
  std::string problem;
  if (DecodeStored(stored, archivePath, picture, problem)) return true;
  fail(stored.name, problem);
  return false;
}

void ResourceLoader::ShowPortrait(int type) {
  const int sheet = type >= 0 ? type / 50 : -1;
  for (std::size_t i = 0; i < pictures_.portraits.size(); ++i) {
    kit::Surface& surface = pictures_.portraits[i];
    if (static_cast<int>(i) != sheet) {
      surface = kit::Surface();
    } else if (surface.empty() && !portraitSheets_[i].bytes.empty()) {
      // Read and checked at start-up: an expansion that fails now leaves
      // the sheet blank and is not reported again.
      kit::Surface picture;
      std::string problem;
      const bool decoded = DecodeStored(portraitSheets_[i], {}, picture, problem);
      surface = Fit(decoded ? &picture : nullptr, 1920, 480);
    }
  }
}

void ResourceLoader::HidePortraits() { ShowPortrait(-1); }

void ResourceLoader::filePicture(kit::Surface& surface, std::string_view name) {
  const std::string path = common::GamePath(programFolder_, name);
  std::vector<std::uint8_t> bytes;
  kit::Surface picture;
  std::string error;
  surface = kit::Surface();
  if (!common::FileExists(path)) {
    fail(name, path + " is missing");
  } else if (!ReadFileBytes(path, kMaxPictureFileSize, bytes)) {
    fail(name, "cannot read " + path);
  } else if (!ReadBmp(bytes, picture, error)) {
    fail(name, path + " is not a picture the game can read: " + error);
  } else {
    picture.setColorKey(kBlackKey);
    surface = std::move(picture);
  }
}

void ResourceLoader::fileSurface(kit::Surface& surface, std::string_view name, int width, int height) {
  kit::Surface picture;
  filePicture(picture, name);
  surface = Fit(picture.empty() ? nullptr : &picture, width, height);
}

void ResourceLoader::fileTexture(kit::Texture& texture, std::string_view name, int width, int height) {
  kit::Surface surface;
  fileSurface(surface, name, width, height);
  texture = kit::Texture::FromSurface(surface, true);
}

void ResourceLoader::LoadAtStartup(common::Rng& random) {
  const std::string archivePath = common::GamePath(programFolder_, "avn.qda");
  const Archive archive{QdaArchive::FromFile(archivePath), archivePath};

  loadTitleAndMenuPictures(archive);
  log("タイトル画面とメニュー画面のBMPファイル読み込み");  // not shown: boot log

  loadCommonTextures(archive);
  if (surfaceMode_) {
    loadSurfaceMode(archive);
  } else {
    loadTextureMode(archive);
  }

  Pictures& p = pictures_;
  archiveSurface(archive, p.dust, ArchiveName(kNameDust), kDustWidth, kDustHeight);
  for (int i = 0; i < 5; ++i) cut(kShapeSparkDots + i, p.dust, {80 + 2 * i, 0, 2, 2});

  loadMenuPictures(archive);
  endUnloggedStep();
  if (unloggedFailure_ && hooks_.bootLog) hooks_.bootLog("その他のBMPファイル読み込み", false);  // not shown: boot log

  for (Decoration& d : decorations_) {
    d.x = random.below(640);
    d.y = random.below(400);
    d.depth = 1 + random.below(4);
    d.size = 1 + random.below(4);
  }
}

void ResourceLoader::loadTitleAndMenuPictures(const Archive& archive) {
  Pictures& p = pictures_;
  // Three sheets of 3.7 MB each, of which the aircraft page shows one
  // portrait at a time: each is read and checked now, as every picture is,
  // and kept packed, a sixth of its size.
  for (std::size_t sheet = 0; sheet < p.portraits.size(); ++sheet) {
    const std::string_view name = ArchiveName(kNamePortraits + static_cast<int>(sheet));
    StoredEntry& stored = portraitSheets_[sheet];
    kit::Surface picture;
    if (!archiveStored(archive, name, stored) || !decodePicture(stored, archive.path, picture)) {
      stored = {};
    }
    if (hooks_.clearPresentClear) hooks_.clearPresentClear();
    cutGrid(kShapePortraits + 50 * static_cast<int>(sheet), p.portraits[sheet], 10, 5, 192, 96, 1, 10);
  }
  archiveSurface(archive, p.title, ArchiveName(kNameTitle), 640, 480);
  archiveSurface(archive, p.menuLabels, ArchiveName(kNameMenuLabels), 400, 1200);
  fileSurface(p.logo2, "bmp\\logo2.bmp", 240, 48);
  for (int i = 0; i < 4; ++i) {
    filePicture(p.atlasMaps[i], "\\AtlasBMP\\map" + std::to_string(i + 1) + ".bmp");
  }
  // The screen-guide pages show these, each from a surface of its own (so
  // no blank page-sized surface is kept to load them into); read now so
  // that nothing is read later.
  fileSurface(p.guides[0], ArchiveName(kNameGuide1), 640, 480);
  fileSurface(p.guides[1], ArchiveName(kNameGuide2), 640, 480);
}

void ResourceLoader::loadCommonTextures(const Archive& archive) {
  Pictures& p = pictures_;
  // Our rasteriser needs no viewport or depth range; the line marks the step.
  log("Direct3Dの初期化");  // not shown: boot log
  for (std::size_t i = 0; i < kSkinNames.size(); ++i) fileTexture(p.ground[i], kSkinNames[i], 128, 128);
  log("地面テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.smoke, "bmp\\smoke.bmp", 32, 32);
  log("煙テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.explosion, "bmp\\bom3.bmp", 32, 32);
  log("爆炎テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.clouds[0], "bmp\\minikumo2.bmp", 128, 128);
  fileTexture(p.clouds[1], "bmp\\minikumo1.bmp", 128, 128);
  log("雲テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.airport, "bmp\\airport.bmp", 256, 32);
  log("飛行場テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.bullets, "bmp\\Bultex.bmp", 256, 16);
  log("弾丸テクスチャ読み込み");  // not shown: boot log
  fileTexture(p.gauge, "bmp\\tx_gauge.bmp", 16, 16);
  fileTexture(p.mark, "bmp\\tx_mark.bmp", 32, 32);
  fileTexture(p.medal, "bmp\\tx_medal.bmp", 128, 16);
  fileTexture(p.trace, "bmp\\tx_trace.bmp", 32, 32);
  log("色々なマークのテクスチャ読み込み");  // not shown: boot log
  archiveSurface(archive, p.avnLogo, ArchiveName(kNameAvnLogo), 128, 120);
  for (std::size_t i = 0; i < kSkyNames.size(); ++i) archiveSurface(archive, p.skies[i], kSkyNames[i], 16, 960);
  endUnloggedStep();
}

void ResourceLoader::loadTextureMode(const Archive& archive) {
  Pictures& p = pictures_;
  archiveTexture(archive, p.bomberTexture, ArchiveName(kNameBombers), 256, 256);
  log("爆撃機テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 9; ++i) archiveTexture(archive, p.fighterTextures[i], ArchiveName(kNameFighters + i), 256, 512);
  log("戦闘機テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 2; ++i) archiveTexture(archive, p.fleetTextures[i], ArchiveName(kNameFleet + i), 512, 512);
  log("艦船テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 8; ++i) archiveTexture(archive, p.tankTextures[i], ArchiveName(kNameTanks + i), 128, 128);
  log("戦車テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 3; ++i) {
    archiveTexture(archive, p.infantryTextures[i], ArchiveName(kNameInfantry + i), 64, 64);
  }
  log("歩兵テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 4; ++i) {
    archiveTexture(archive, p.buildingTextures[i], ArchiveName(kNameBuildings + i), 256, 512);
  }
  log("建造物テクスチャ読み込み");  // not shown: boot log
  archiveTexture(archive, p.antiAircraftTexture, ArchiveName(kNameAntiAircraft), 256, 32);
  log("対空砲テクスチャ読み込み");  // not shown: boot log
  for (int i = 0; i < 2; ++i) {
    archiveTexture(archive, p.backgroundTextures[i], ArchiveName(kNameBackgrounds + i), 256, 256);
  }
  log("背景テクスチャ読み込み");  // not shown: boot log
  archiveTexture(archive, p.parachuteTexture, ArchiveName(kNameParachute), 32, 32);
}

void ResourceLoader::loadSurfaceMode(const Archive& archive) {
  Pictures& p = pictures_;
  // Cell (row, column) of a mirror sheet shows cell (row, column) of its
  // sheet facing left.
  for (int i = 0; i < 9; ++i) {
    archiveSurface(archive, p.fighters[i], ArchiveName(kNameFighters + i), 256, 512);
    archiveSurface(archive, p.fighters[9 + i], ArchiveName(kNameFighterMirrors + i), 256, 512);
    cutGrid(kShapeFighters + 256 * i, p.fighters[i], 8, 16, 32, 32, 1, 16);
    cutGrid(kShapeFighters + 256 * i + 8, p.fighters[9 + i], 8, 16, 32, 32, 1, 16);
  }
  log("戦闘機サーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 2; ++i) {
    archiveSurface(archive, p.bombers[i], ArchiveName(kNameBombers + i), 256, 256);
    archiveSurface(archive, p.bombers[2 + i], ArchiveName(kNameBomberMirrors + i), 256, 256);
    cutGrid(kShapeBombers + 64 * i, p.bombers[i], 4, 8, 64, 32, 16, 2);
    cutGrid(kShapeBombers + 64 * i + 1, p.bombers[2 + i], 4, 8, 64, 32, 16, 2);
  }
  log("爆撃機サーフェス読み込み");  // not shown: boot log
  fileSurface(p.shells, "bmp\\bulsf.bmp", 96, 32);
  cutGrid(kShapeShells, p.shells, 6, 2, 16, 16, 1, 6);
  log("砲弾サーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 4; ++i) archiveSurface(archive, p.buildings[i], ArchiveName(kNameBuildings + i), 256, 512);
  log("建造物サーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 8; ++i) archiveSurface(archive, p.tanks[i], ArchiveName(kNameTanks + i), 128, 128);
  log("戦車サーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 2; ++i) archiveSurface(archive, p.fleet[i], ArchiveName(kNameFleet + i), 512, 512);
  log("艦船サーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 3; ++i) {
    archiveSurface(archive, p.infantry[i], ArchiveName(kNameInfantry + i), 64, 64);
    archiveSurface(archive, p.infantry[3 + i], ArchiveName(kNameInfantryMirrors + i), 64, 64);
  }
  log("歩兵サーフェス読み込み");  // not shown: boot log
  archiveSurface(archive, p.parachute, ArchiveName(kNameParachute), 32, 32);
  cut(kShapeParachute, p.parachute, {0, 0, 32, 32});
  log("パラシュートサーフェス読み込み");  // not shown: boot log
  for (int i = 0; i < 3; ++i) {
    archiveSurface(archive, p.backgrounds[i], ArchiveName(kNameBackgrounds + i), 256, 256);
    cutGrid(kShapeScenery + 5 * i, p.backgrounds[i], 1, 5, 256, 48, 0, 1);
  }
  log("背景サーフェス読み込み");  // not shown: boot log
  archiveSurface(archive, p.antiAircraft, ArchiveName(kNameAntiAircraft), 256, 32);
  log("対空砲サーフェス読み込み");  // not shown: boot log
}

void ResourceLoader::loadMenuPictures(const Archive& archive) {
  Pictures& p = pictures_;
  archiveSurface(archive, p.subWeapon, ArchiveName(kNameSubWeapon), 96, 96);
  archiveSurface(archive, p.sideMarks, ArchiveName(kNameSideMarks), 320, 640);
  p.sideMarks.setColorKey(p.sideMarks.pixel(0, 0));
  archiveSurface(archive, p.chart, ArchiveName(kNameChart), 280, 200);
  archiveSurface(archive, p.rules, ArchiveName(kNameRules), 96, 128);
  archiveSurface(archive, p.numberLogo, ArchiveName(kNameNumberLogo), kNumberLogoWidth, kNumberLogoHeight);
  archiveSurface(archive, p.status, ArchiveName(kNameStatus), 230, 48);
  archiveSurface(archive, p.numbers[0], ArchiveName(0), 180, 260);
  archiveSurface(archive, p.numbers[1], ArchiveName(1), 180, 260);
  archiveSurface(archive, p.param, ArchiveName(kNameParam), 640, 64);
}

void ResourceLoader::loadWordedPictures(bool english) {
  const std::string archivePath = common::GamePath(programFolder_, "avn.qda");
  const Archive archive{QdaArchive::FromFile(archivePath), archivePath};
  const auto named = [english](std::string_view name) {
    return english ? EnglishPictureName(name) : std::string(name);
  };
  // A program folder made before the English pictures shows the Japanese
  // ones in their place, quietly: nothing is missing from the game.
  const auto fromArchive = [&](kit::Surface& surface, std::string_view name) {
    const EntryResult entry = archive.qda.read(named(name));
    kit::Surface picture;
    std::string error;
    if (!entry.ok() || !ReadBmp(entry.bytes, picture, error)) return;
    surface = Fit(&picture, surface.width(), surface.height());
  };
  const auto fromFile = [&](kit::Surface& surface, std::string_view name, bool keepSize) {
    const std::string path = common::GamePath(programFolder_, named(name));
    std::vector<std::uint8_t> bytes;
    kit::Surface picture;
    std::string error;
    if (!common::FileExists(path) || !ReadFileBytes(path, kMaxPictureFileSize, bytes) ||
        !ReadBmp(bytes, picture, error)) {
      return;
    }
    if (keepSize) {
      surface = Fit(&picture, surface.width(), surface.height());
    } else {
      picture.setColorKey(kBlackKey);
      surface = std::move(picture);
    }
  };
  Pictures& p = pictures_;
  fromArchive(p.title, ArchiveName(kNameTitle));
  fromArchive(p.menuLabels, ArchiveName(kNameMenuLabels));
  fromArchive(p.chart, ArchiveName(kNameChart));
  fromArchive(p.subWeapon, ArchiveName(kNameSubWeapon));
  fromArchive(p.dust, ArchiveName(kNameDust));
  fromArchive(p.param, ArchiveName(kNameParam));
  fromArchive(p.status, ArchiveName(kNameStatus));
  fromFile(p.guides[0], ArchiveName(kNameGuide1), true);
  fromFile(p.guides[1], ArchiveName(kNameGuide2), true);
  for (int i = 0; i < 4; ++i) {
    fromFile(p.atlasMaps[static_cast<std::size_t>(i)], "\\AtlasBMP\\map" + std::to_string(i + 1) + ".bmp", false);
  }
}

void ResourceLoader::UseLanguage(std::string_view language) {
  const bool english = !language.empty() && language != "ja";
  if (english == englishShown_) return;
  englishShown_ = english;
  loadWordedPictures(english);
}

void ResourceLoader::CutAtFirstMenuStart(std::span<const MenuLabel> labels) {
  const Pictures& p = pictures_;
  for (const ShapeCut& c : kSubWeaponCuts) cut(c.shape, p.subWeapon, c.source);
  cutGrid(kShapeSideMarks, p.sideMarks, 10, 20, 32, 32, 1, 10);
  // A player drawn as a quad still owns side-mark slot 0: keep its picture
  // down to one pixel.
  if (!surfaceMode_) cut(kShapeSideMarks, p.sideMarks, {0, 0, 1, 1});
  cutGrid(kShapeRules, p.rules, 1, 8, 96, 16, 0, 1);
  for (const ShapeCut& c : NumberLogoCuts()) cut(c.shape, p.numberLogo, c.source);
  cut(kShapeStatusPanel, p.status, {0, 0, 230, 48});
  cutGrid(kShapeNumbers1, p.numbers[0], 10, 26, 18, 10, 1, 10);
  cutGrid(kShapeNumbers2, p.numbers[1], 10, 26, 18, 10, 1, 10);
  cut(kShapeTopPanel, p.param, {0, 0, 640, 50});
  cut(kShapeCurtainLine, p.param, {0, 62, 640, 2});
  for (const ShapeCut& c : DustCuts()) cut(c.shape, p.dust, c.source);

  constexpr int kLabelRows = 30;
  const int labelWidth = p.menuLabels.width();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const MenuLabel& label = labels[i];
    if (label.row < 0 || label.row >= kLabelRows || label.width <= 0) continue;
    cut(kShapeMenuLabels + static_cast<int>(i), p.menuLabels,
        {0, 40 * label.row, std::min(label.width, labelWidth), 40});
  }
}

}  // namespace avn::resources
