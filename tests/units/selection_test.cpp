/*
 * Builds the selection lists once per suite from the shared catalogue and checks their contents.
 * The checks cover the leading Japanese fighters, ordering by the number in each code and NoType
 * padding. They also cover the total of 132, the special aircraft kept to their own list, tie
 * order and year labels. The lists are released before the base fixture tears down, the reverse of
 * setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue_fixture.h"

namespace avn::units {
namespace {

class SelectionTest : public CatalogueTest {
 protected:
  static void SetUpTestSuite() {
    CatalogueTest::SetUpTestSuite();
    lists_ = std::make_unique<SelectionLists>();
    BuildSelectionLists(*cat_, *lists_);
  }
  static void TearDownTestSuite() {
    lists_.reset();
    CatalogueTest::TearDownTestSuite();
  }

  static std::vector<std::string> Names(char nation, char kind) {
    // Positions in kNations and kSelectableKinds index the lists; callers pass only letters those
    // strings contain.
    const std::size_t n = kNations.find(nation);
    const std::size_t k = kSelectableKinds.find(kind);
    std::vector<std::string> names;
    for (int i = 0; i < lists_->Count[n][k]; ++i)
      names.push_back((*cat_)[lists_->Entries[n][k][i]].Name);
    return names;
  }

  static inline std::unique_ptr<SelectionLists> lists_;
};

TEST_F(SelectionTest, JapaneseFightersStartWithTheOldestTypes) {
  const std::vector<std::string> names = Names('J', 'F');
  const std::vector<std::string> first = {"TYPE97", "TYPE1", "ZERO21", "SHOKI",
                                          "TORYU",  "GEKKO", "HIEN",   "ZERO52"};
  ASSERT_GE(names.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + first.size()), first);
}

TEST_F(SelectionTest, EveryListIsSortedAndPaddedWithNoType) {
  int total = 0;
  for (std::size_t n = 0; n < kNations.size(); ++n) {
    for (std::size_t k = 0; k < kSelectableKinds.size(); ++k) {
      const auto& list = lists_->Entries[n][k];
      const int count = lists_->Count[n][k];
      total += count;
      int previous = -1;
      for (int i = 0; i < count; ++i) {
        const std::string& code = (*cat_)[list[i]].Code;
        EXPECT_EQ(code[0], kNations[n]);
        EXPECT_EQ(code[1], kSelectableKinds[k]);
        // Code characters 3 to 5 hold the sort number, e.g. JFT400 gives 400. Each list must not
        // decrease in it, and characters 0 and 1 must match the list's nation and kind.
        const int number = std::stoi(code.substr(3, 3));
        EXPECT_LE(previous, number) << code;
        previous = number;
      }
      // Positions from Count up to kSelectionSlots are padding and must all hold NoType.
      for (int i = count; i < kSelectionSlots; ++i) EXPECT_EQ(list[i], NoType) << n << k << i;
    }
  }
  EXPECT_EQ(total, 132);  // every fighter and attacker, once
}

TEST_F(SelectionTest, TheSpecialAircraftAreOnlyInTheirOwnList) {
  // The Z fighter list holds exactly these two and the Z bomber list is empty. MEIRYU appears in
  // no other nation's fighter list.
  EXPECT_EQ(Names('Z', 'F'), (std::vector<std::string>{"MEIRYU", "DIDOZU0"}));
  EXPECT_TRUE(Names('Z', 'B').empty());
  for (char nation : std::string("JAGBSIE")) {
    for (const std::string& name : Names(nation, 'F')) EXPECT_NE(name, "MEIRYU");
  }
}

TEST_F(SelectionTest, EqualYearsKeepTheOrderOfTheExchangeSort) {
  // Bf109f (slot 42) and Fw190A (slot 44) share 411: the exchange sort
  // leaves Fw190A first.
  const std::vector<std::string> g = Names('G', 'F');
  const std::vector<std::string> expected = {"Bf109e", "Bf110E", "Fw190A", "Bf109f", "Bf109g",
                                             "Fw190D", "Ju88G",  "Me410",  "Me262A", "Ta152H",
                                             "Me163",  "Bf109k", "He162",  "Do335",  "Go229"};
  EXPECT_EQ(g, expected);
}

TEST_F(SelectionTest, YearLabelsComeFromTheCode) {
  struct Case {
    const char* name;
    const char* label;
  };
  // Each label is the year and a status word with padding. LRC, Track and the free slot 145 get
  // only "19  ".
  const Case cases[] = {
      {"ZERO21", "1941    量産機"},
      {"SHOKI2", "1944  少数生産機"},
      {"REPPU", "1945    試作機"},
      {"F8F", "1945  大戦未投入"},
      {"JINPU", "1944  開発中止機"},
      {"MEIRYU", "1999  　架空機　"},
      {"B36", "1946  大戦未投入"},
      {"LRC", "19  "},
      {"Track", "19  "},
  };
  for (const Case& c : cases) EXPECT_EQ(Type(c.name).YearLabel, c.label) << c.name;
  EXPECT_EQ((*cat_)[145].YearLabel, "19  ");  // a free slot
}

}  // namespace
}  // namespace avn::units
