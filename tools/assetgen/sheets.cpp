/*
 * Describes every picture the game loads as a Sheet (its name, whether it goes into the archive,
 * its size, whether it is colour keyed, its grids of numbered cells and a drawing callback), then
 * renders, writes and previews those sheets. AllSheets only builds the list. RenderSheets makes
 * one image per sheet in the same order, and the write functions pair sheets[i] with images[i].
 * WriteProgramFolder encodes every image as a BMP, collects the archived ones into a single
 * "avn.qda" and writes the rest as plain files. WriteContactSheets writes a doubled PNG of each
 * sheet with its cell frames and shape numbers drawn over it.
 */
#include "tools/assetgen/sheets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "menus/page_pictures.h"
#include "presentation/resources/picture_names.h"
#include "presentation/resources/qda_writer.h"
#include "presentation/resources/sheet_layout.h"
#include "tools/assetgen/aircraft_sheets.h"
#include "tools/assetgen/atlas_maps.h"
#include "tools/assetgen/ground_art.h"
#include "tools/assetgen/hud_parts.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/side_marks.h"
#include "tools/assetgen/title_and_guides.h"
#include "tools/assetgen/sky_and_effects.h"

namespace avn::assetgen {

namespace {

using resources::ArchiveName;

// The archive's name for picture `index`, copied into an owned string so it can be stored in a
// Sheet.
std::string Name(int index) {
  return std::string(ArchiveName(index));
}

// For example ("AtlasBMP\\map", 2, ".bmp") gives "AtlasBMP\\map2.bmp".
std::string Numbered(const char* stem, int n, const char* tail) {
  return stem + std::to_string(n) + tail;
}

// The grid starts at the sheet's corner. The cell in row r and column c carries shape firstShape +
// r * rowStep + c * columnStep. A negative firstShape makes the contact sheet number cells by
// their running index instead.
CellGrid Grid(int cellWidth, int cellHeight, int columns, int rows, int firstShape, int columnStep,
              int rowStep) {
  return {0, 0, cellWidth, cellHeight, columns, rows, firstShape, columnStep, rowStep};
}

// A single cell at the cut's source rectangle, carrying the cut's shape number.
CellGrid Cut(const resources::ShapeCut& cut) {
  return {cut.source.x, cut.source.y, cut.source.w, cut.source.h, 1, 1, cut.shape, 1, 1};
}

template <std::size_t N>
std::vector<CellGrid> Cuts(const std::array<resources::ShapeCut, N>& cuts) {
  std::vector<CellGrid> out;
  for (const resources::ShapeCut& c : cuts) out.push_back(Cut(c));
  return out;
}

// The cuts the menu makes itself, added to a sheet's own.
template <std::size_t N>
void AddPageCuts(std::vector<CellGrid>& cells, const std::array<menus::PageCut, N>& cuts) {
  // Each page cut becomes a shape cut from its shape and source rectangle, then a one-cell grid.
  for (const menus::PageCut& c : cuts) cells.push_back(Cut({c.shape, c.source}));
}

// The plain files' Windows names as paths under the program folder.
std::filesystem::path PlainPath(const std::string& folder, const std::string& name) {
  // Backslashes become slashes, so "bmp\\smoke.bmp" under folder F is written as F/bmp/smoke.bmp.
  std::string relative = name;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(folder) / relative;
}

bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
               std::string& error) {
  std::error_code ec;
  // A failure to create the folders is not reported here; it shows up as the stream failing below.
  std::filesystem::create_directories(path.parent_path(), ec);
  // Truncates any earlier file of the same name.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // This one check covers both a file that could not be opened and a write that failed.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

std::vector<Sheet> AllSheets(const units::UnitCatalogue& catalogue) {
  // The lambdas capture this pointer, so the catalogue must outlive the sheets until RenderSheets
  // has run.
  const units::UnitCatalogue* cat = &catalogue;
  std::vector<Sheet> sheets;
  // Cells default to none, and draw defaults to empty, in which case RenderSheets leaves the image
  // as it was constructed.
  auto add = [&](std::string name, bool inArchive, int w, int h, bool keyed,
                 std::vector<CellGrid> cells = {}, std::function<void(Image&)> draw = {}) {
    sheets.push_back({std::move(name), inArchive, w, h, keyed, std::move(cells), std::move(draw)});
  };

  // Two number sheets, each with 10 columns by 26 rows of 18 x 10 cells. With rowStep 10, the
  // first sheet covers shapes 3810 to 4069, and the second starts right after at 4070.
  for (int i = 0; i < 2; ++i)
    add(Name(i), true, 180, 260, true, {Grid(18, 10, 10, 26, i == 0 ? 3810 : 4070, 1, 10)},
        [i](Image& image) { DrawNumberSheet(i, image); });
  for (int i = 0; i < kFighterSheets; ++i) {
    for (bool mirror : {false, true}) {
      // With 256 shapes per sheet and a row step of 16, the plain fighters take shape columns 0 to
      // 7 of each row and the mirrors 8 to 15. For example, mirror sheet 1, row 2, column 3 is 264
      // + 32 + 3 = 299.
      add(Name((mirror ? resources::kNameFighterMirrors : resources::kNameFighters) + i), true, 256,
          512, true, {Grid(32, 32, 8, 16, 256 * i + (mirror ? 8 : 0), 1, 16)},
          [cat, i, mirror](Image& image) { DrawFighterSheet(*cat, i, mirror, image); });
    }
  }
  for (int i = 0; i < kBomberSheets; ++i) {
    for (bool mirror : {false, true}) {
      // The shape is 2400 + 64i + 16 * column + 2 * row, plus 1 for the mirror. So plain cells are
      // even and mirrored cells odd, and the 4 x 8 cells of each sheet pair fill 64 numbers.
      add(Name((mirror ? resources::kNameBomberMirrors : resources::kNameBombers) + i), true, 256,
          256, true, {Grid(64, 32, 4, 8, 2400 + 64 * i + (mirror ? 1 : 0), 16, 2)},
          [cat, i, mirror](Image& image) { DrawBomberSheet(*cat, i, mirror, image); });
    }
  }
  // No grid: the contact sheet shows the picture without cell frames or numbers.
  for (int i = 0; i < 8; ++i) {
    add(Name(resources::kNameTanks + i), true, 128, 128, true, {},
        [cat, i](Image& image) { DrawTankSheet(*cat, i, image); });
  }
  for (int i = 0; i < 2; ++i) {
    add(Name(resources::kNameFleet + i), true, 512, 512, true, {},
        [cat, i](Image& image) { DrawFleetSheet(*cat, i == 1, image); });
  }
  for (int i = 0; i < 3; ++i) {
    // Five 48-pixel strips fill 240 of the 256 rows, with shapes 4600 + 5i + row.
    add(Name(resources::kNameBackgrounds + i), true, 256, 256, true,
        {Grid(256, 48, 1, 5, 4600 + 5 * i, 1, 1)}, [i](Image& image) { DrawFarScenery(i, image); });
  }
  for (int i = 0; i < kPortraitSheets; ++i) {
    // There are 50 portraits per sheet in 10 columns, numbered 3600 + 50i + 10 * row + column.
    add(Name(resources::kNamePortraits + i), true, 1920, 480, true,
        {Grid(192, 96, 10, 5, 3600 + 50 * i, 1, 10)},
        [cat, i](Image& image) { DrawPortraitSheet(*cat, i, image); });
  }
  for (int i = 0; i < 4; ++i) {
    add(Name(resources::kNameBuildings + i), true, 256, 512, true, {},
        [cat, i](Image& image) { DrawBuildingSheet(*cat, i, image); });
  }
  for (int i = 0; i < 3; ++i) {
    add(Name(resources::kNameInfantry + i), true, 64, 64, true, {},
        [cat, i](Image& image) { DrawInfantrySheet(*cat, i, false, image); });
    add(Name(resources::kNameInfantryMirrors + i), true, 64, 64, true, {},
        [cat, i](Image& image) { DrawInfantrySheet(*cat, i, true, image); });
  }
  {
    std::vector<CellGrid> dust = Cuts(resources::DustCuts());
    // Five 2 x 2 spark dots in a row at x 80, numbered upward from kShapeSparkDots.
    dust.push_back({80, 0, 2, 2, 5, 1, resources::kShapeSparkDots, 1, 1});
    AddPageCuts(dust, menus::ChartDigitCuts());
    add(Name(resources::kNameDust), true, resources::kDustWidth, resources::kDustHeight, true,
        std::move(dust), [](Image& image) { DrawHudParts(image); });
  }
  add(Name(resources::kNameTitle), true, 640, 480, false, {},
      [cat](Image& image) { DrawTitle(*cat, image); });
  add(Name(resources::kNameAvnLogo), true, 128, 120, true, {}, DrawMenuLogoTile);
  // Two cuts: the 50-pixel-high panel as shape 3200, and the 2-pixel strip at y 62 as shape 3210.
  add(Name(resources::kNameParam), true, 640, 64, true,
      {{0, 0, 640, 50, 1, 1, 3200, 1, 1}, {0, 62, 640, 2, 1, 1, 3210, 1, 1}},
      [](Image& image) { DrawTopPanel(image); });
  {
    std::vector<CellGrid> logo = Cuts(resources::NumberLogoCuts());
    logo.push_back(Cut({menus::kSlashCut.shape, menus::kSlashCut.source}));
    add(Name(resources::kNameNumberLogo), true, resources::kNumberLogoWidth,
        resources::kNumberLogoHeight, true, std::move(logo), DrawNumberLogo);
  }
  {
    // Thirty 40-pixel caption rows fill the 1200-pixel height; with no first shape they are
    // labelled 0 to 29, and the page cuts after them carry their own shape numbers.
    std::vector<CellGrid> labels = {Grid(400, 40, 1, 30, -1, 1, 1)};
    AddPageCuts(labels, menus::PageLabelCuts());
    add(Name(resources::kNameMenuLabels), true, 400, 1200, true, std::move(labels),
        [](Image& image) { DrawMenuLabels(image); });
  }
  add(Name(resources::kNameChart), true, 280, 200, true, {}, [](Image& image) { DrawChartPanel(image); });
  // The guides and everything else added with false are written as plain files rather than into
  // the archive.
  add(Name(resources::kNameGuide1), false, 640, 480, false, {},
      [cat](Image& image) { DrawGuide(*cat, 0, image); });
  add(Name(resources::kNameGuide2), false, 640, 480, false, {},
      [cat](Image& image) { DrawGuide(*cat, 1, image); });
  add(Name(resources::kNameStatus), true, 230, 48, true, {{0, 0, 230, 48, 1, 1, 3800, 1, 1}},
      [](Image& image) { DrawStatusPanel(image); });
  add(Name(resources::kNameSubWeapon), true, 96, 96, true, Cuts(resources::kSubWeaponCuts),
      [](Image& image) { DrawSubWeaponPanel(image); });
  add(Name(resources::kNameAntiAircraft), true, 256, 32, true, {}, DrawAntiAircraftGun);
  add(Name(resources::kNameParachute), true, 32, 32, true, {{0, 0, 32, 32, 1, 1, 3275, 1, 1}},
      DrawParachute);
  add(Name(resources::kNameSideMarks), true, 320, 640, true, {Grid(32, 32, 10, 20, 2800, 1, 10)},
      [cat](Image& image) { DrawSideMarks(*cat, image); });
  // Eight 16-pixel strips, shapes 3220 to 3227, matching the eight strips DrawRules paints.
  add(Name(resources::kNameRules), true, 96, 128, true, {Grid(96, 16, 1, 8, 3220, 1, 1)},
      DrawRules);
  for (int i = 0; i < static_cast<int>(resources::kSkyNames.size()); ++i) {
    add(std::string(resources::kSkyNames[static_cast<std::size_t>(i)]), true, 16, 960, false, {},
        [i](Image& image) { DrawSky(i, image); });
  }

  // These skins are the images main picks out by name for the ground band preview.
  for (int i = 0; i < static_cast<int>(resources::kSkinNames.size()); ++i) {
    add(std::string(resources::kSkinNames[static_cast<std::size_t>(i)]), false, 128, 128, false, {},
        [i](Image& image) { DrawGroundSkin(i, image); });
  }
  add("bmp\\smoke.bmp", false, 32, 32, true, {}, DrawSmoke);
  add("bmp\\bom3.bmp", false, 32, 32, true, {}, DrawExplosion);
  add("bmp\\minikumo2.bmp", false, 128, 128, true, {}, [](Image& image) { DrawCloud(0, image); });
  add("bmp\\minikumo1.bmp", false, 128, 128, true, {}, [](Image& image) { DrawCloud(1, image); });
  add("bmp\\airport.bmp", false, 256, 32, true, {}, DrawAirfieldTexture);
  // A negative first shape, so the sixteen bullet cells are labelled 0 to 15.
  add("bmp\\Bultex.bmp", false, 256, 16, true, {Grid(16, 16, 16, 1, -1, 1, 1)},
      DrawBulletTexture);
  add("bmp\\tx_gauge.bmp", false, 16, 16, true, {}, DrawGaugeTexture);
  add("bmp\\tx_mark.bmp", false, 32, 32, true, {}, DrawMarkTexture);
  add("bmp\\tx_medal.bmp", false, 128, 16, true, {Grid(16, 16, 8, 1, -1, 1, 1)}, DrawMedals);
  add("bmp\\tx_trace.bmp", false, 32, 32, true, {}, DrawTraceTexture);
  // With rowStep 6, the two rows run 3070 to 3075 and 3076 to 3081.
  add("bmp\\bulsf.bmp", false, 96, 32, true, {Grid(16, 16, 6, 2, 3070, 1, 6)}, DrawShells);
  add("bmp\\logo2.bmp", false, 240, 48, true, {}, DrawSmallLogo);
  // The file names count from 1, while the drawing index counts from 0.
  for (int i = 1; i <= 4; ++i) {
    add(Numbered("AtlasBMP\\map", i, ".bmp"), false, 240, 160, false, {},
        [i](Image& image) { DrawAtlasMap(i - 1, image); });
  }

  // The pictures with words, again in English.
  const auto english = [](std::string_view name) { return resources::EnglishPictureName(name); };
  // The English sheets are added without cell grids, so their contact sheets carry no frames or
  // numbers.
  add(english(Name(resources::kNameTitle)), true, 640, 480, false, {},
      [cat](Image& image) { DrawTitle(*cat, image, true); });
  add(english(Name(resources::kNameMenuLabels)), true, 400, 1200, true, {},
      [](Image& image) { DrawMenuLabels(image, true); });
  add(english(Name(resources::kNameChart)), true, 280, 200, true, {},
      [](Image& image) { DrawChartPanel(image, true); });
  add(english(Name(resources::kNameSubWeapon)), true, 96, 96, true, {},
      [](Image& image) { DrawSubWeaponPanel(image, true); });
  add(english(Name(resources::kNameGuide1)), false, 640, 480, false, {},
      [cat](Image& image) { DrawGuide(*cat, 0, image, true); });
  add(english(Name(resources::kNameGuide2)), false, 640, 480, false, {},
      [cat](Image& image) { DrawGuide(*cat, 1, image, true); });
  for (int i = 1; i <= 4; ++i) {
    add(english(Numbered("AtlasBMP\\map", i, ".bmp")), false, 240, 160, false, {},
        [i](Image& image) { DrawAtlasMap(i - 1, image, true); });
  }
  add(english(Name(resources::kNameDust)), true, resources::kDustWidth, resources::kDustHeight, true, {},
      [](Image& image) { DrawHudParts(image, true); });
  add(english(Name(resources::kNameParam)), true, 640, 64, true, {},
      [](Image& image) { DrawTopPanel(image, true); });
  add(english(Name(resources::kNameStatus)), true, 230, 48, true, {},
      [](Image& image) { DrawStatusPanel(image, true); });
  return sheets;
}

std::vector<Image> RenderSheets(const std::vector<Sheet>& sheets) {
  std::vector<Image> images;
  // Reserving first means each emplace_back never moves the images already drawn.
  images.reserve(sheets.size());
  for (const Sheet& sheet : sheets) {
    images.emplace_back(sheet.width, sheet.height);
    if (sheet.draw) sheet.draw(images.back());
  }
  return images;
}

bool WriteProgramFolder(const std::vector<Sheet>& sheets, const std::vector<Image>& images,
                        const std::string& folder, std::string& error) {
  // Archived pictures are collected here and written only after every plain file has been written.
  resources::QdaWriter archive;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // The keyed flag is passed to the encoder along with each image.
    std::vector<std::uint8_t> bmp = EncodeBmp24(images[i], sheets[i].keyed);
    if (sheets[i].inArchive) {
      archive.add(sheets[i].name, std::move(bmp));
    } else if (!WriteFile(PlainPath(folder, sheets[i].name), bmp, error)) {
      return false;
    }
  }
  return WriteFile(std::filesystem::path(folder) / "avn.qda", archive.build(true), error);
}

bool WriteContactSheets(const std::vector<Sheet>& sheets, const std::vector<Image>& images,
                        const std::string& folder, std::string& error) {
  // Integer division below maps each source pixel onto a 2 x 2 block.
  constexpr int kZoom = 2;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const Sheet& sheet = sheets[i];
    const Image& image = images[i];
    Image big(sheet.width * kZoom, sheet.height * kZoom);
    for (int y = 0; y < big.height(); ++y) {
      for (int x = 0; x < big.width(); ++x) {
        std::uint32_t p = image.pixel(x / kZoom, y / kZoom);
        // A keyed sheet treats a pixel as transparent when its alpha is under 96 or its colour is
        // pure black; the check squares are 16 zoomed pixels, which is 8 source pixels.
        const bool key = sheet.keyed && ((p >> 24) < 96 || (p & 0xFFFFFFu) == 0);
        // Keyed pixels over a sky-blue check, so that sprites are seen as in a battle.
        if (key) p = ((x / 16 + y / 16) % 2) ? 0xFF9DB8D0u : 0xFFAFC6DAu;
        big.setPixel(x, y, p);
      }
    }
    cairo_surface_t* surface = big.surface();
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 9);
    cairo_set_line_width(cr, 1);
    // The running index continues across all the grids of one sheet, so unnumbered cells follow
    // the cells before them.
    int cellIndex = 0;
    for (const CellGrid& g : sheet.cells) {
      for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column, ++cellIndex) {
          const double x = (g.x + column * g.cellWidth) * kZoom,
                       y = (g.y + row * g.cellHeight) * kZoom;
          cairo_set_source_rgba(cr, 0.1, 0.1, 0.3, 0.5);
          cairo_rectangle(cr, x + 0.5, y + 0.5, g.cellWidth * kZoom - 1, g.cellHeight * kZoom - 1);
          cairo_stroke(cr);
          // For the rules grid, row 3 gives 3220 + 3 = 3223.
          const int number = g.firstShape >= 0
                                 ? g.firstShape + row * g.rowStep + column * g.columnStep
                                 : cellIndex;
          const std::string text = std::to_string(number);
          cairo_move_to(cr, x + 2, y + 10);
          cairo_text_path(cr, text.c_str());
          cairo_set_source_rgb(cr, 0, 0, 0);
          // The number is stroked 2 pixels wide in black and then filled in cream over the same
          // path; the width then goes back to 1 for the next cell frame.
          cairo_set_line_width(cr, 2);
          cairo_stroke_preserve(cr);
          cairo_set_source_rgb(cr, 1, 1, 0.8);
          cairo_fill(cr);
          cairo_set_line_width(cr, 1);
        }
      }
    }
    cairo_destroy(cr);
    // Backslashes become underscores and the last four characters are replaced, so
    // "bmp\\smoke.bmp" becomes "bmp_smoke.png".
    std::string file = sheet.name;
    for (char& c : file) {
      if (c == '\\') c = '_';
    }
    file = file.substr(0, file.size() - 4) + ".png";
    const std::string path = (std::filesystem::path(folder) / file).string();
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // The first PNG that cannot be written stops the loop and names its path in the error.
    if (status != CAIRO_STATUS_SUCCESS) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace avn::assetgen
