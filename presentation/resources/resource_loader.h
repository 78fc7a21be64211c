// Loads every picture of the game once at start-up, in the game's order,
// with its boot-log lines, and cuts the numbered sprite shapes. Owns every
// surface and texture it loads for the whole run. A missing file or entry
// is a gap on screen: the picture stays blank (black, and so transparent
// where it is keyed) and loading goes on; the boot-log line of its step says
// the step failed, and problems() says what went wrong.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/rng.h"
#include "presentation/kit/quads.h"
#include "presentation/kit/sprites.h"
#include "presentation/kit/surface.h"
#include "presentation/resources/qda_archive.h"

namespace avn::resources {

struct LoaderHooks {
  // One boot-log line (the log adds the number and "...成功", or "...失敗"
  // when a picture of the step could not be loaded).
  std::function<void(std::string_view text, bool succeeded)> bootLog;
  // Clear the back buffer to black, present it, clear it again: called after
  // every archive picture loaded into a surface, so the screen stays black.
  std::function<void()> clearPresentClear;
};

// A menu item's title picture: a row of the label sheet and its width.
struct MenuLabel {
  int row = 0;
  int width = 0;
};

// One of the 15 background decoration entries drawn at start-up.
struct Decoration {
  int x = 0;      // 0..639
  int y = 0;      // 0..399
  int depth = 0;  // 1..4
  int size = 0;   // 1..4
};

// Shape numbers of the families the loader cuts.
inline constexpr int kShapeFighters = 0;         // 256 x aircraft + 16 x row + column (+ 8 mirrored)
inline constexpr int kShapeBombers = 2400;       // + 64 x sheet + 16 x column + 2 x row (+ 1 mirrored)
inline constexpr int kShapeSideMarks = 2800;     // + 10 x row + column
inline constexpr int kShapeShells = 3070;        // 3070..3081
inline constexpr int kShapeTopPanel = 3200;
inline constexpr int kShapeCurtainLine = 3210;
inline constexpr int kShapeRules = 3220;         // 3220..3227
inline constexpr int kShapeParachute = 3275;
inline constexpr int kShapeMenuLabels = 3330;    // + menu item
inline constexpr int kShapePortraits = 3600;     // + 50 x sheet + 10 x row + column
inline constexpr int kShapeStatusPanel = 3800;
inline constexpr int kShapeNumbers1 = 3810;      // + n, n = 0..259
inline constexpr int kShapeNumbers2 = 4070;
inline constexpr int kShapeScenery = 4600;       // + 5 x sheet + strip

class ResourceLoader {
 public:
  // Every surface and texture the game loads, each of its stated size (a
  // missing one stays blank at that size; only the atlas maps take the size
  // of their files and stay empty when missing). Sets that only one display
  // mode loads stay empty in the other.
  struct Pictures {
    // Title and menu pictures.
    // 1920 x 480 each, kept packed: only the sheet of the portrait the
    // aircraft page shows is expanded (ShowPortrait), the others are empty.
    std::array<kit::Surface, 3> portraits;
    kit::Surface title;                     // 640 x 480, background chip 0
    kit::Surface menuLabels;                // 400 x 1200
    kit::Surface logo2;                     // 240 x 48
    std::array<kit::Surface, 4> atlasMaps;
    std::array<kit::Surface, 2> guides;     // "bmp\refer2.bmp", "bmp\refer3.bmp", 640 x 480
    // Loaded in both modes.
    std::array<kit::Texture, 17> ground;    // 128 x 128
    kit::Texture smoke;                     // 32 x 32
    kit::Texture explosion;                 // 32 x 32
    std::array<kit::Texture, 2> clouds;     // 128 x 128
    kit::Texture airport;                   // 256 x 32
    kit::Texture bullets;                   // 256 x 16
    kit::Texture gauge;                     // 16 x 16
    kit::Texture mark;                      // 32 x 32
    kit::Texture medal;                     // 128 x 16
    kit::Texture trace;                     // 32 x 32
    kit::Surface avnLogo;                   // 128 x 120, the menu's tiled logo
    std::array<kit::Surface, 5> skies;      // 16 x 960
    kit::Surface dust;                      // 256 x 400, the head-up parts
    // Texture mode.
    kit::Texture bomberTexture;                       // 256 x 256
    std::array<kit::Texture, 9> fighterTextures;      // 256 x 512
    std::array<kit::Texture, 2> fleetTextures;        // 512 x 512
    std::array<kit::Texture, 8> tankTextures;         // 128 x 128
    std::array<kit::Texture, 3> infantryTextures;     // 64 x 64
    std::array<kit::Texture, 4> buildingTextures;     // 256 x 512
    kit::Texture antiAircraftTexture;                 // 256 x 32
    std::array<kit::Texture, 2> backgroundTextures;   // 256 x 256
    kit::Texture parachuteTexture;                    // 32 x 32
    // Surface mode.
    std::array<kit::Surface, 18> fighters;      // 256 x 512; 9..17 the mirror sheets
    std::array<kit::Surface, 4> bombers;        // 256 x 256; 2, 3 the mirror sheets
    kit::Surface shells;                        // 96 x 32
    std::array<kit::Surface, 4> buildings;      // 256 x 512
    std::array<kit::Surface, 8> tanks;          // 128 x 128
    std::array<kit::Surface, 2> fleet;          // 512 x 512
    std::array<kit::Surface, 6> infantry;       // 64 x 64; 3..5 the mirror sheets
    kit::Surface parachute;                     // 32 x 32
    std::array<kit::Surface, 3> backgrounds;    // 256 x 256
    kit::Surface antiAircraft;                  // 256 x 32
    // Read at start-up, cut at the first menu start.
    kit::Surface subWeapon;   // 96 x 96
    kit::Surface sideMarks;   // 320 x 640, keyed by its top-left pixel
    kit::Surface chart;       // 280 x 200
    kit::Surface rules;       // 96 x 128
    kit::Surface numberLogo;  // 176 x 40
    kit::Surface status;      // 230 x 48
    std::array<kit::Surface, 2> numbers;  // 180 x 260
    kit::Surface param;       // 640 x 64
  };

  ResourceLoader(std::string programFolder, bool surfaceMode, kit::SpriteRegistry& sprites,
                 LoaderHooks hooks);
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  // Start-up, once: the title and menu pictures, the textures or surfaces
  // of the display mode, the head-up parts sheet with the spark dots, the
  // pictures of the first menu start, and the 15 decoration entries (drawn
  // from `random`). The cloud layer and the sound effects follow in the
  // caller. Reads "avn.qda" and the picture folders of the program folder.
  void LoadAtStartup(common::Rng& random);

  // At the first menu start: cuts the menu's and the head-up display's
  // shapes from the pictures read at start-up; entry i of `labels` becomes
  // shape 3330 + i. Reads no file.
  void CutAtFirstMenuStart(std::span<const MenuLabel> labels);

  // The pictures with words on them (the title, the menu labels, the chart
  // and sub-weapon panels, the screen guide, the atlas maps, the head-up
  // parts, top panel and status panel) in the set of
  // `language`: "ja" the game's own, any other the English set. Only the
  // shown set is kept: a change of language reads the other set then (a
  // choice made in the menus, never during a battle). The pictures replace
  // the shown ones in place, so every shape and background chip cut from
  // them shows the new words; one that cannot be read leaves the shown one.
  void UseLanguage(std::string_view language);

  // The aircraft page shows the portrait of this aircraft type (shape
  // kShapePortraits + type): its sheet is expanded from the packed picture
  // read at start-up, and any other sheet let go. Reads no file.
  void ShowPortrait(int type);
  // No portrait is shown (a battle begins): every sheet is let go.
  void HidePortraits();

  const Pictures& pictures() const { return pictures_; }
  const std::array<Decoration, 15>& decorations() const { return decorations_; }
  bool surfaceMode() const { return surfaceMode_; }
  // The names of the pictures that could not be loaded, in loading order.
  const std::vector<std::string>& missing() const { return missing_; }
  // One line for each of them: the picture, the file and what went wrong.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Archive;

  void loadTitleAndMenuPictures(const Archive& archive);
  void loadCommonTextures(const Archive& archive);
  void loadTextureMode(const Archive& archive);
  void loadSurfaceMode(const Archive& archive);
  void loadMenuPictures(const Archive& archive);
  void loadWordedPictures(bool english);

  void archiveSurface(const Archive& archive, kit::Surface& surface, std::string_view name, int width,
                      int height);
  void archiveTexture(const Archive& archive, kit::Texture& texture, std::string_view name, int width,
                      int height);
  void fileSurface(kit::Surface& surface, std::string_view name, int width, int height);
  void fileTexture(kit::Texture& texture, std::string_view name, int width, int height);
  // The entry's picture; false (and the failure noted) when it cannot be read.
  bool archivePicture(const Archive& archive, std::string_view name, kit::Surface& picture);
  // The entry as stored; false (and the failure noted) when it is missing.
  bool archiveStored(const Archive& archive, std::string_view name, StoredEntry& stored);
  // A stored entry's picture; false (and the failure noted) when it cannot
  // be expanded or read.
  bool decodePicture(const StoredEntry& stored, const std::string& archivePath, kit::Surface& picture);
  // The picture at its own size; empty when missing.
  void filePicture(kit::Surface& surface, std::string_view name);

  // The boot-log line of a step: failed when a picture since the last line
  // could not be loaded.
  void log(std::string_view text);
  // Pictures since the last line belong to no line of their own; their
  // failures are logged together at the end of loading.
  void endUnloggedStep();
  void fail(std::string_view name, std::string problem);
  void cut(int shape, const kit::Surface& surface, kit::Rect source);
  void cutGrid(int firstShape, const kit::Surface& surface, int columns, int rows, int cellWidth,
               int cellHeight, int columnStep, int rowStep);


  bool englishShown_ = false;
  // The portrait sheets as the archive stores them (empty when missing).
  std::array<StoredEntry, 3> portraitSheets_;

  std::string programFolder_;
  bool surfaceMode_;
  kit::SpriteRegistry& sprites_;
  LoaderHooks hooks_;
  Pictures pictures_;
  std::array<Decoration, 15> decorations_{};
  std::vector<std::string> missing_;
  std::vector<std::string> problems_;
  std::size_t lineStart_ = 0;  // missing_ before the pictures of the current line
  bool unloggedFailure_ = false;
};

}  // namespace avn::resources
