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

  static const Image& Picture(const std::string& name) { return images_.at(name); }
  static const Image& Archive(int index) {
    return Picture(std::string(resources::ArchiveName(index)));
  }

  static bool Opaque(std::uint32_t p) { return (p >> 24) >= 96; }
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
    for (std::size_t b = a + 1; b < resources::kSkinNames.size(); ++b) {
      const std::string pa = GroundSkinPattern(static_cast<int>(a));
      const std::string pb = GroundSkinPattern(static_cast<int>(b));
      const Image& ia = Picture(std::string(resources::kSkinNames[a]));
      const Image& ib = Picture(std::string(resources::kSkinNames[b]));
      for (int edgeA : {0, 127}) {
        for (int edgeB : {0, 127}) {
          if (pa[edgeA == 0 ? 0 : 11] != pb[edgeB == 0 ? 0 : 11]) continue;
          // A join shows column edgeA of one next to column edgeB of the
          // other: the same edges must match, and opposite ones continue
          // the same repeating texture, so they match their own kind.
          if (edgeA != edgeB) continue;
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
  names.push_back("bmp\\airport.bmp");
  for (const std::string& name : names) {
    const Image& image = Picture(name);
    const std::uint32_t key = image.pixel(0, 0) & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (x == 0 && y == 0) continue;
        ASSERT_TRUE(Opaque(image.pixel(x, y))) << name << " at " << x << ", " << y;
        ASSERT_NE(image.pixel(x, y) & 0xFFFFFFu, key) << name << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(GroundSheets, FarSceneryPiecesStandOnOneFootSoNeighboursJoin) {
  std::uint32_t foot = 0;
  for (int sheet = 0; sheet < 3; ++sheet) {
    const Image& image = Archive(resources::kNameBackgrounds + sheet);
    for (int strip = 0; strip < 5; ++strip) {
      const int bottom = 48 * strip + 47;
      if (sheet == 0 && strip == 0) foot = image.pixel(0, bottom);
      EXPECT_EQ(image.pixel(0, bottom), foot) << "piece " << 5 * sheet + strip + 1;
      EXPECT_EQ(image.pixel(255, bottom), foot) << "piece " << 5 * sheet + strip + 1;
      // Something rises above the foot.
      EXPECT_GT(OpaqueCount(image, 0, 48 * strip, 256, 40), 256) << "piece " << 5 * sheet + strip + 1;
    }
  }
}

}  // namespace
}  // namespace avn::assetgen
