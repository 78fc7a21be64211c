/*
 * Checks the generated ground art. For the whole suite it builds the weapon table, then the unit
 * catalogue from that table, then draws every sheet that AllSheets lists into an Image kept in a
 * static map by sheet name. Each test reads those shared images through Picture or Archive and
 * judges pixels with the alpha threshold in Opaque. The tests cover skin edges that meet without a
 * seam, colour-keyed textures, the foot row of far scenery, ground cells that stay inside their
 * own area, mirrored left-facing pictures and the carrier deck row. The map is cleared once the
 * suite ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "presentation/resources/picture_names.h"
#include "tools/assetgen/ground_art.h"
#include "tools/assetgen/sheets.h"
#include "units/catalogue.h"
#include "units/weapons.h"

namespace avn::assetgen {
namespace {

// Draws the ground sheets once for the suite, by name.
class GroundSheets : public ::testing::Test {
 protected:
  // BuildCatalogue reads the weapon table, so the table is built first; the hit permission table
  // is filled here but not kept. A sheet with no draw function is stored as a blank image of its
  // size, and if two sheets share a name, emplace keeps the first.
  static void SetUpTestSuite() {
    weapons_ = std::make_unique<units::WeaponTable>();
    units::HitPermissionTable hits{};
    units::BuildWeaponTable(*weapons_, hits);
    catalogue_ = std::make_unique<units::UnitCatalogue>();
    units::BuildCatalogue(*catalogue_, *weapons_);
    for (const Sheet& sheet : AllSheets(*catalogue_)) {
      Image image(sheet.width, sheet.height);
      if (sheet.draw) sheet.draw(image);
      images_.emplace(sheet.name, std::move(image));
    }
  }
  static void TearDownTestSuite() { images_.clear(); }

  // map::at throws for a name that no sheet has, so a misspelt or missing sheet fails the test
  // instead of quietly adding an empty image.
  static const Image& Picture(const std::string& name) { return images_.at(name); }
  static const Image& Archive(int index) {
    return Picture(std::string(resources::ArchiveName(index)));
  }

  // Alpha sits in the top byte, and a pixel counts as opaque from alpha 96 up: 0x60RRGGBB is
  // opaque, 0x5FRRGGBB is not.
  static bool Opaque(std::uint32_t p) { return (p >> 24) >= 96; }
  // Nothing here clips the rectangle, so callers must keep x0..x0+w and y0..y0+h inside the image.
  static int OpaqueCount(const Image& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) n += Opaque(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
  }

  static inline std::unique_ptr<units::WeaponTable> weapons_;
  static inline std::unique_ptr<units::UnitCatalogue> catalogue_;
  static inline std::map<std::string, Image> images_;
};

TEST_F(GroundSheets, SkinEdgesDependOnlyOnTheEdgeSectorSoNeighboursJoinWithoutASeam) {
  // Neighbouring blocks always share the code where they meet, either way
  // round (the map mirrors blocks): then the edge columns must be identical.
  for (std::size_t a = 0; a < resources::kSkinNames.size(); ++a) {
    // Starting b at a + 1 visits each unordered pair once and never compares a skin with itself.
    for (std::size_t b = a + 1; b < resources::kSkinNames.size(); ++b) {
      const std::string pa = GroundSkinPattern(static_cast<int>(a));
      const std::string pb = GroundSkinPattern(static_cast<int>(b));
      const Image& ia = Picture(std::string(resources::kSkinNames[a]));
      const Image& ib = Picture(std::string(resources::kSkinNames[b]));
      // Columns 0 and 127 are the two outer columns of a 128-pixel skin; pattern character 0 is
      // read as the code of column 0 and character 11 as the code of column 127.
      for (int edgeA : {0, 127}) {
        for (int edgeB : {0, 127}) {
          if (pa[edgeA == 0 ? 0 : 11] != pb[edgeB == 0 ? 0 : 11]) continue;
          // A join shows column edgeA of one next to column edgeB of the
          // other: the same edges must match, and opposite ones continue
          // the same repeating texture, so they match their own kind.
          if (edgeA != edgeB) continue;
          // Rows 1 to 127 are compared, so row 0 is left out of the check.
          for (int y = 1; y < 128; ++y) {
            ASSERT_EQ(ia.pixel(edgeA, y), ib.pixel(edgeB, y))
                << resources::kSkinNames[a] << " / " << resources::kSkinNames[b] << " column "
                << edgeA << " row " << y;
          }
        }
      }
    }
  }
}

TEST_F(GroundSheets, TexturesKeyedOnTheirTopLeftTexelUseThatColourNowhereElse) {
  std::vector<std::string> names(resources::kSkinNames.begin(), resources::kSkinNames.end());
  // The airport picture is keyed the same way as the skins, so it joins the list.
  names.push_back("bmp\\airport.bmp");
  for (const std::string& name : names) {
    const Image& image = Picture(name);
    // Only the RGB part is the key: masking with 0xFFFFFF makes the alpha of the key texel
    // irrelevant.
    const std::uint32_t key = image.pixel(0, 0) & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // The key texel is the one place the key colour may appear; every other texel must be
        // opaque and differ from it in RGB.
        if (x == 0 && y == 0) continue;
        ASSERT_TRUE(Opaque(image.pixel(x, y))) << name << " at " << x << ", " << y;
        ASSERT_NE(image.pixel(x, y) & 0xFFFFFFu, key) << name << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(GroundSheets, FarSceneryPiecesStandOnOneFootSoNeighboursJoin) {
  std::uint32_t foot = 0;
  // Three consecutive background sheets of five 48-pixel strips each give fifteen pieces, numbered
  // 5 * sheet + strip + 1, so 1 to 15.
  for (int sheet = 0; sheet < 3; ++sheet) {
    const Image& image = Archive(resources::kNameBackgrounds + sheet);
    for (int strip = 0; strip < 5; ++strip) {
      // The foot is the last row of a strip: strip 2 ends at 48 * 2 + 47 = 143.
      const int bottom = 48 * strip + 47;
      // The foot colour is taken from the first piece's bottom-left pixel; both end pixels of
      // every strip must then equal it.
      if (sheet == 0 && strip == 0) foot = image.pixel(0, bottom);
      EXPECT_EQ(image.pixel(0, bottom), foot) << "piece " << 5 * sheet + strip + 1;
      EXPECT_EQ(image.pixel(255, bottom), foot) << "piece " << 5 * sheet + strip + 1;
      // Something rises above the foot.
      EXPECT_GT(OpaqueCount(image, 0, 48 * strip, 256, 40), 256) << "piece " << 5 * sheet + strip + 1;
    }
  }
}


// True when any part of the cell lies off the sheet: a cell at x 200 with w 64 ends at 264, past a
// 256-wide sheet.
bool OutsideSheet(const GroundCell& c, int width, int height) {
  return c.x < 0 || c.y < 0 || c.x + c.w > width || c.y + c.h > height;
}

TEST_F(GroundSheets, EveryGroundTypeIsDrawnInsideItsOwnCells) {
  // Which type owns each pixel of each sheet: no cell may reach into a
  // neighbour's, and every cell shows something.
  std::map<int, std::vector<int>> owner;
  for (int slot = units::kVehicleBase; slot < units::kCatalogueSlots; ++slot) {
    const std::string name = (*catalogue_)[static_cast<std::size_t>(slot)].Name;
    const std::vector<GroundCell> cells = GroundCells(*catalogue_, slot);
    // A slot has cells exactly when its catalogue entry has a name.
    EXPECT_EQ(cells.empty(), name.empty()) << "slot " << slot;
    for (const GroundCell& c : cells) {
      const Image& sheet = Archive(c.sheet);
      ASSERT_FALSE(OutsideSheet(c, sheet.width(), sheet.height())) << name;
      // More than one pixel in forty must be opaque: a 32 by 32 cell has 1024 / 40 = 25 in integer
      // division, so it needs at least 26.
      EXPECT_GT(OpaqueCount(sheet, c.x, c.y, c.w, c.h), c.w * c.h / 40) << name << " at " << c.x
                                                                           << ", " << c.y;
      std::vector<int>& pixels = owner[c.sheet];
      // Only the first resize of a sheet fills it with -1; later calls with the same size keep the
      // owners already recorded.
      pixels.resize(static_cast<std::size_t>(sheet.width() * sheet.height()), -1);
      for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) {
          int& o = pixels[static_cast<std::size_t>(y * sheet.width() + x)];
          // Cells of the same slot may overlap each other, but a pixel already claimed by another
          // slot fails the test.
          ASSERT_TRUE(o == -1 || o == slot) << name << " overlaps slot " << o;
          o = slot;
        }
      }
    }
  }
  // Nothing is drawn outside the cells, and the top-left pixel, the key of
  // the textures made from these sheets, stays transparent.
  for (const auto& [sheet, pixels] : owner) {
    const Image& image = Archive(sheet);
    // The top-left pixel of every sheet that holds cells must stay below the opacity threshold.
    EXPECT_FALSE(Opaque(image.pixel(0, 0))) << resources::ArchiveName(sheet);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (pixels[static_cast<std::size_t>(y * image.width() + x)] != -1) continue;
        ASSERT_FALSE(Opaque(image.pixel(x, y)))
            << resources::ArchiveName(sheet) << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(GroundSheets, LeftFacingPicturesAreExactMirrors) {
  // Compares cell a with cell b flipped left to right, using ca's width and height for both cells.
  auto mirrored = [](const Image& a, const GroundCell& ca, const Image& b, const GroundCell& cb) {
    for (int y = 0; y < ca.h; ++y) {
      for (int x = 0; x < ca.w; ++x) {
        if (a.pixel(ca.x + x, ca.y + y) != b.pixel(cb.x + ca.w - 1 - x, cb.y + y)) return false;
      }
    }
    return true;
  };
  for (int slot = units::kVehicleBase; slot < units::kStructureBase; ++slot) {
    const std::vector<GroundCell> c = GroundCells(*catalogue_, slot);
    const std::string name = (*catalogue_)[static_cast<std::size_t>(slot)].Name;
    // Slots without cells and the range from kAntiAirBase up to kInfantryBase are not checked.
    if (c.empty() || (slot >= units::kAntiAirBase && slot < units::kInfantryBase)) continue;
    // Below kShipBase, cell 1 mirrors cell 0; ships up to kAntiAirBase pair cells 0/1 and 2/3;
    // from kInfantryBase on, cells 0 to 4 are mirrored by 5 to 9, so those slots need ten cells.
    if (slot < units::kShipBase) {
      EXPECT_TRUE(mirrored(Archive(c[0].sheet), c[0], Archive(c[1].sheet), c[1])) << name;
    } else if (slot < units::kAntiAirBase) {
      EXPECT_TRUE(mirrored(Archive(c[0].sheet), c[0], Archive(c[1].sheet), c[1])) << name;
      EXPECT_TRUE(mirrored(Archive(c[2].sheet), c[2], Archive(c[3].sheet), c[3])) << name;
    } else {
      for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(mirrored(Archive(c[i].sheet), c[i], Archive(c[i + 5].sheet), c[i + 5])) << name;
    }
  }
}

TEST_F(GroundSheets, CarrierDecksLieWhereLandedAircraftStand) {
  // The deck level is 12 pixels above the ground line, and ships stand
  // with their bottom 6 pixels below it: the deck's top row is h - 18.
  for (const char* name : {"Carrier", "LCarrier"}) {
    const int slot = units::FindUnitType(*catalogue_, name);
    ASSERT_NE(slot, units::NoType);
    // Only the first cell of each carrier is checked.
    const GroundCell c = GroundCells(*catalogue_, slot)[0];
    const Image& sheet = Archive(c.sheet);
    // The checked span runs from a tenth to four tenths of the cell width: for w 100 that is
    // offsets 10 to 39.
    for (int x = c.x + c.w / 10; x < c.x + c.w * 4 / 10; ++x) {
      // Row h - 18 must be opaque and the row just above it clear, so the deck's top edge lies
      // exactly on that row.
      EXPECT_TRUE(Opaque(sheet.pixel(x, c.y + c.h - 18))) << name << " x " << x;
      EXPECT_FALSE(Opaque(sheet.pixel(x, c.y + c.h - 19))) << name << " x " << x;
    }
  }
}

}  // namespace
}  // namespace avn::assetgen
