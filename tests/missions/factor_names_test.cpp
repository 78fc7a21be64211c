/*
 * Checks the name tables that pair each element of the four factor enums (unit, AI, win and
 * escape) with its element name and its keyword in mission files, and the text FactorSetText makes
 * of a set. The first test ties each table's length to its enum and requires unique names and
 * unique non-empty keywords. The second spot-checks entries by bit index, including keywords whose
 * letter case differs from the element name. The third fixes the bracketed, comma-separated output
 * in bit order.
 */
#include "missions/factor_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace avn::missions {
namespace {

using world::TActFactor;
using world::TAIFactor;
using world::TCampEscFactor;
using world::TcampFactor;

// Each count is the last enumerator plus one, so the check relies on each enum starting at zero
// with no gaps up to that element; a new last element means updating this table.
TEST(FactorNames, EveryTableHasOneUniqueNameForEachElementOfItsSet) {
  struct Table {
    const char* what;
    std::span<const FactorName> names;
    int elements;
  };
  const Table tables[] = {
      {"unit", ActFactorNames(), static_cast<int>(TActFactor::PassingBridge) + 1},
      {"AI", AIFactorNames(), static_cast<int>(TAIFactor::Berserker) + 1},
      {"win", CampFactorNames(), static_cast<int>(TcampFactor::TargetEscape) + 1},
      {"escape", CampEscFactorNames(), static_cast<int>(TCampEscFactor::NoBase) + 1},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    // EXPECT rather than ASSERT, so a wrong size still lets the uniqueness checks below run over
    // whatever entries there are.
    EXPECT_EQ(static_cast<int>(t.names.size()), t.elements);
    std::set<std::string_view> elements, keywords;
    for (const FactorName& n : t.names) {
      EXPECT_TRUE(elements.insert(n.element).second) << n.element;
      // An empty keyword marks an element with no file keyword, so empty keywords may repeat and
      // are left out of the uniqueness check.
      if (!n.keyword.empty()) {
        EXPECT_TRUE(keywords.insert(n.keyword).second) << n.keyword;
      }
    }
  }
}

// Entries are reached by the enum's integer value, so each table must be stored in bit order;
// cases cover keyword spellings that differ only in case (Nogun/NoGun, Splash50Per/Splash50per)
// and elements whose keyword is empty.
TEST(FactorNames, ElementsSitAtTheirBitsWithTheFileKeywords) {
  struct Case {
    std::span<const FactorName> names;
    int bit;
    const char* element;
    const char* keyword;
  };
  const Case cases[] = {
      {ActFactorNames(), static_cast<int>(TActFactor::Nogun), "Nogun", "NoGun"},
      {ActFactorNames(), static_cast<int>(TActFactor::LessFuel), "LessFuel", "Lessfuel"},
      {ActFactorNames(), static_cast<int>(TActFactor::InVulnerable), "InVulnerable", ""},
      {ActFactorNames(), static_cast<int>(TActFactor::Target), "Target", "Target"},
      {ActFactorNames(), static_cast<int>(TActFactor::PassingBridge), "PassingBridge", ""},
      {AIFactorNames(), static_cast<int>(TAIFactor::BombTargetenemy), "BombTargetenemy",
       "BombTargetEnemy"},
      {AIFactorNames(), static_cast<int>(TAIFactor::Kamikaze), "Kamikaze", "KamiKaze"},
      {AIFactorNames(), static_cast<int>(TAIFactor::freeze), "freeze", "freeze"},
      {AIFactorNames(), static_cast<int>(TAIFactor::Noshot), "Noshot", "NoShot"},
      {CampFactorNames(), static_cast<int>(TcampFactor::TemporaryVoid), "TemporaryVoid", ""},
      {CampFactorNames(), static_cast<int>(TcampFactor::NoEnemyTarget), "NoEnemyTarget", ""},
      {CampFactorNames(), static_cast<int>(TcampFactor::OrCheck), "OrCheck", "OrCheck"},
      {CampFactorNames(), static_cast<int>(TcampFactor::Splash50Per), "Splash50Per", "Splash50per"},
      {CampFactorNames(), static_cast<int>(TcampFactor::TargetEscape), "TargetEscape",
       "TargetEscape"},
      {CampEscFactorNames(), static_cast<int>(TCampEscFactor::fail), "fail", "fail"},
      {CampEscFactorNames(), static_cast<int>(TCampEscFactor::NoBase), "NoBase", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // Span indexing is unchecked; the size check in the first test is what keeps these bit indices
    // inside each table.
    EXPECT_EQ(c.names[c.bit].element, c.element);
    EXPECT_EQ(c.names[c.bit].keyword, c.keyword);
  }
}

// Order follows bit values, not the initializer: HTF listed before NoL still prints after it.
TEST(FactorSetText, ListsTheElementsInBitOrder) {
  EXPECT_EQ(FactorSetText(world::CampEscFactorSet{TCampEscFactor::HTF, TCampEscFactor::NoL}),
            "[NoL, HTF]");
  // An empty set still prints its brackets, and kDefaultEscape is expected to hold exactly
  // Succeed, fail and HTF.
  EXPECT_EQ(FactorSetText(world::CampEscFactorSet{}), "[]");
  EXPECT_EQ(FactorSetText(world::kDefaultEscape), "[Succeed, fail, HTF]");
  EXPECT_EQ(FactorSetText(world::ActFactorSet{TActFactor::PassingBridge, TActFactor::Nogun}),
            "[Nogun, PassingBridge]");
  EXPECT_EQ(FactorSetText(world::AIFactorSet{TAIFactor::Berserker}), "[Berserker]");
  EXPECT_EQ(
      FactorSetText(world::CampFactorSet{TcampFactor::NoEnemyTank, TcampFactor::PassDestined}),
      "[NoEnemyTank, PassDestined]");
}

}  // namespace
}  // namespace avn::missions
