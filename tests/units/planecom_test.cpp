/*
 * Checks the aircraft comment source. The file must survive a round trip through CP932, and each
 * key must name a distinct aircraft below kBomberBase. A catalogue built with those comments must
 * give a comment to exactly the named slots below that bound.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "catalogue_fixture.h"
#include "common/cp932.h"

namespace avn::units {
namespace {

// An unopened file yields an empty string, which the caller's emptiness assertion catches.
std::string ReadSource(const char* relative) {
  std::ifstream in(std::string(AVN_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(CatalogueTest, EverySelectableAircraftHasAComment) {
  const std::string utf8 = ReadSource("data-src/planecom.txt");
  ASSERT_FALSE(utf8.empty());

  // Every character must have a Shift-JIS form, or the build's conversion fails.
  const std::string cp932 = common::Utf8ToCp932(utf8);
  EXPECT_EQ(common::Cp932ToUtf8(cp932), utf8);

  // Each key names an aircraft of slots 0-149, once.
  std::istringstream lines(utf8);
  std::string line;
  std::set<int> slots;
  while (std::getline(lines, line)) {
    const std::size_t eq = line.find('=');
    // Lines without '=' and lines starting with ';' are skipped as non-entries.
    if (eq == std::string::npos || line.starts_with(";")) continue;
    const std::string key = line.substr(0, eq);
    const int slot = FindUnitType(*cat_, key);
    EXPECT_LT(slot, kBomberBase) << key;
    EXPECT_TRUE(slots.insert(slot).second) << "twice: " << key;
  }

  const common::IniFile file = common::IniFile::FromCp932(cp932);
  auto withComments = std::make_unique<UnitCatalogue>();
  BuildCatalogue(*withComments, *weapons_, PlaneComments(file));
  // Free slots must stay without a comment, and named ones must have one.
  for (int s = 0; s < kBomberBase; ++s) {
    const TFig& f = (*withComments)[s];
    EXPECT_EQ(f.Comment.empty(), f.Name.empty()) << s << " " << f.Name;
  }
}

}  // namespace
}  // namespace avn::units
